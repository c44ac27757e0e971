/*
 * Finds simplification candidates throughout an assembly and adds the configuration that is to
 * hold the simplified state. CollectComponents walks the component tree and has a ComponentRecord
 * search each distinct pair of part file and configuration once; further instances reuse that
 * record's results. The candidates gather in m_currentList, where the same index joins a found
 * model, its simplify item and its component name, and ShowResults turns them into rows.
 * ClearResults has to run before another collection, because the records and list entries of the
 * last one stay until then. Component references are counted by hand, so each path through the
 * tree code must release what it was given.
 */
#include "addin/nrqoxKvAssemblyDoc.h"

#include <vector>

#include "addin/CKvFeatureWalk.h"
#include "addin/ComponentRecord.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrBossExtrudeList.h"
#include "lists/nrChamferList.h"
#include "lists/nrCutExtrudeList.h"
#include "lists/nrHoleList.h"
#include "lists/nrHoleWzdList.h"
#include "lists/nrSimFilletList.h"
#include "lists/nrVarFilletList.h"
#include "model/TextLookup.h"
#include "mfc/KvFormatChecked.h"
#include "ui/sheet/ReportProgress.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"
#include "ui/sheet/SimplifyPageChoices.h"

namespace {

// A constructor has no address, so these functions stand in for the constructors in the table
// below.
template <class List> nrFeatureList* NewList() {
    return new List();
}

// The seven lists in their fixed order (the sheet addresses them by index).
nrFeatureList* (*const kAssemblyListMakers[nrqoxKvAssemblyDoc::kListCount])() = {
    &NewList<nrHoleList>,        &NewList<nrHoleWzdList>,     &NewList<nrSimFilletList>,
    &NewList<nrVarFilletList>,   &NewList<nrChamferList>,     &NewList<nrBossExtrudeList>,
    &NewList<nrCutExtrudeList>,
};

// The name a component's rows carry: its path of names from the top.
CString ComponentName(IKvComponent* component) {
    return ReadHostText(component, &IKvComponent::GetFullName);
}

void ShowStatus(const CString& text) {
    if (g_statusBar) g_statusBar->SetText(text, 0, 0);
}

// A component's children as owned references (empty when the host refuses them).
bool GetChildren(IKvComponent* component, LONG count, std::vector<IKvComponent*>& children) {
    // The slots start as null so that the failure branch can tell delivered references from empty
    // slots.
    children.assign(std::size_t(count), nullptr);
    LONG filled = 0;
    if (FAILED(component->GetChildren(count, children.data(), &filled))) {
        for (IKvComponent* child : children)
            if (child) child->Release();
        children.clear();
        return false;
    }
    // The host's figure is clamped to the array: with count 5, a filled of 7 gives 5 and -1 gives
    // 0. Entries may still be null, so callers test each one.
    children.resize(std::size_t(filled < 0 ? 0 : filled > count ? count : filled));
    return true;
}

} // namespace

nrqoxKvAssemblyDoc::nrqoxKvAssemblyDoc(IKvModelDoc* document) : CKvAssemblyDoc(document) {
    for (int i = 0; i < kListCount; ++i) m_lists[i] = kAssemblyListMakers[i]();
    const int chosen = ListIndexForTypeText(GetSheetFeatureTypeText());
    // A type text that matches none of the seven lists falls back to the first list.
    m_currentList = m_lists[chosen >= 0 ? chosen : 0];
    if (m_currentList) m_currentList->simplifyItems.RemoveAll();
}

int nrqoxKvAssemblyDoc::ListIndexForTypeText(const CString& text) {
    // The assembly keeps the part handler's lists of these slots, in the same order.
    static const int partSlots[kListCount] = {0, 1, 2, 3, 4, 7, 8};
    const int partSlot = nrqoxPartDoc::ListIndexForTypeText(text);
    for (int i = 0; i < kListCount; ++i)
        if (partSlots[i] == partSlot) return i;
    return -1;
}

nrqoxKvAssemblyDoc::~nrqoxKvAssemblyDoc() {
    for (nrFeatureList*& list : m_lists) {
        delete list;
        list = nullptr;
    }
    m_currentList = nullptr;
    for (int i = 0; i < m_recordCount; ++i) delete m_records.GetAt(i);
    m_records.RemoveAll();
    ReleaseAll(m_protectedComponents);
    ReleaseAll(m_mates);
    ReleaseAll(m_protectedFeatures);
}

int nrqoxKvAssemblyDoc::SelectEntity(BYTE flag, IDispatch* object) {
    if (!m_document || !object) return 0;
    nrResourceGuard guard;
    nrOriginalResources resources;
    VARIANT_BOOL done = 0;
    if (flag == 1) {
        IFeature* feature = nullptr;
        if (FAILED(object->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature))) || !feature)
            return 0;
        if (FAILED(feature->Select(1, 0, &done))) done = 0;
        feature->Release();
    } else {
        IKvEntity* entity = nullptr;
        if (FAILED(object->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(&entity))) || !entity)
            return 0;
        if (FAILED(entity->SelectEntity(0, &done))) done = 0;
        entity->Release();
    }
    // Success comes back as VARIANT_TRUE, which is -1 and not 1, so callers should test for
    // nonzero.
    return done;
}

// Empties the current list only; the other six are not touched. The count is reset together with
// the records, since every loop over m_records runs to m_recordCount.
void nrqoxKvAssemblyDoc::ClearResults() {
    if (m_currentList) {
        m_currentList->DeleteSimplifyItems();
        m_currentList->DeleteFoundFeatures();
        m_currentList->ResetActionArrays();
    }
    for (int i = 0; i < m_recordCount; ++i) delete m_records.GetAt(i);
    m_records.RemoveAll();
    m_recordCount = 0;
    ReleaseAll(m_protectedComponents);
    m_componentsToPrepare.RemoveAll();
    ReleaseAll(m_mates);
    ReleaseAll(m_protectedFeatures);
    m_matesUnread = false;
}

// Doubt counts as content: a missing root or a failed query answers true. False needs a missing
// document, or a root that was read successfully and has neither a model nor children.
bool nrqoxKvAssemblyDoc::HasContent() {
    if (!m_document) return false;
    IKvComponent* root = GetRootComponent();
    if (!root) return true;
    IKvModelDoc* model = nullptr;
    LONG count = 0;
    const HRESULT hasModel = root->GetModelDoc(&model);
    if (model) model->Release();
    if (FAILED(hasModel) || FAILED(root->GetChildCount(&count))) return true;
    return model || count > 0;
}

void nrqoxKvAssemblyDoc::CollectComponents() {
    ReportProgress(kProgressBeginFind, -1);
    // The count restarts but m_records is not emptied here. Records left from an earlier run would
    // take the low indexes that loops up to m_recordCount read, hence the need for ClearResults
    // first.
    m_recordCount = 0;
    IKvAssemblyDoc* assembly = nullptr;
    if (m_document && SUCCEEDED(m_document->QueryInterface(IID_IKvAssemblyDoc, reinterpret_cast<void**>(&assembly))) &&
        assembly) {
        LONG count = 0;
        VARIANT_BOOL done = 0;
        if (SUCCEEDED(assembly->GetComponentCount(&count)) && count > 0) assembly->PrepareComponents(-1, &done);
        assembly->Release();
    }
    if (!m_document) return;
    // The distinct parts serve a single walk only; they are emptied again at the end, while the
    // records stay for later use.
    m_distinctParts.RemoveAll();
    m_candidateComponentNames.RemoveAll();
    m_candidateConfigurations.RemoveAll();
    IKvConfiguration* configuration = nullptr;
    if (SUCCEEDED(m_document->GetActiveConfiguration(&configuration)) && configuration) {
        IKvComponent* root = nullptr;
        if (SUCCEEDED(configuration->GetRootComponent(&root)) && root) {
            int count = 0;
            VisitComponent(root, count);
            root->Release();
        }
        configuration->Release();
    }
    m_distinctParts.RemoveAll();
    ReportProgress(kProgressEnd, -1);
}

// Visits a component and everything below it, leaving out skipped ones with their whole subtree.
// On return count holds the candidates of the component itself when it is a part; an assembly
// leaves it at 0.
void nrqoxKvAssemblyDoc::VisitComponent(IKvComponent* component, int& count) {
    VARIANT_BOOL skipped = 0;
    if (SUCCEEDED(component->GetSkipped(&skipped)) && skipped) return;
    // False means a part already met in this walk, whose results have just been added again for
    // this instance.
    if (!RegisterUniquePart(component, count)) return;
    if (m_mateProtection) CollectMates(component);
    LONG children = 0;
    bool named = false;
    {
        // The name is let go before the children are visited: each level of a deep nest
        // holding its path of names at once took memory growing with the depth squared.
        const CString name = ComponentName(component);
        {
            nrResourceGuard guard;
            CString text;
            if (KvFormatChecked(text, LoadResString(3066), L"s", name)) ShowStatus(text);
        }
        if (FAILED(component->GetChildCount(&children))) return;
        // An assembly without children must not be searched as a part; it drops through to the
        // return below.
        if (children == 0 && !IsAssemblyComponent(component)) {
            VisitPart(component, name, count);
            return;
        }
        named = !name.IsEmpty();
    }
    if (children <= 0) return;
    std::vector<IKvComponent*> list;
    if (!GetChildren(component, children, list)) return;
    bool noted = false;
    for (IKvComponent* child : list) {
        int childCount = 0;
        if (child) VisitComponent(child, childCount);
        // The assembly is noted once, at its first child with candidates, however many follow. A
        // component without a name is not noted, as the list holds names.
        if (childCount > 0 && !noted) {
            noted = true;
            if (named) NoteComponentToPrepare(component);
        }
    }
    for (IKvComponent* child : list)
        if (child) child->Release();
}

void nrqoxKvAssemblyDoc::VisitPart(IKvComponent* component, const CString& name, int& count) {
    component->AddRef(); // the record keeps its own reference
    auto* record = new ComponentRecord(component, this);
    if (!record->GetComponent()) {
        delete record;
        return;
    }
    // The rows name the component by its path of names while collecting.
    record->SetPath(name);
    record->CollectCandidates();
    // From here on the record carries the file path, because RegisterUniquePart compares it with
    // the paths of later instances. Setting it before CollectCandidates would put the file path in
    // the rows instead of the component name.
    record->SetPath(ReadHostText(component, &IKvComponent::GetPathName));
    record->SetConfiguration(ReadHostText(component, &IKvComponent::GetReferencedConfiguration));
    m_records.Add(record);
    ++m_recordCount;
    // The tail is this part's own entry: RegisterUniquePart appended it just before and nothing
    // has been added since.
    if (!m_distinctParts.IsEmpty() && record->GetCandidateCount() > 0) {
        m_distinctParts.GetTail().m_candidateCount = record->GetCandidateCount();
        count = record->GetCandidateCount();
        NoteComponentToPrepare(component);
    }
}

// True tells the caller to go on into the component. Path and configuration together make the key,
// so one file used in two configurations is searched twice.
bool nrqoxKvAssemblyDoc::RegisterUniquePart(IKvComponent* component, int& count) {
    count = 0;
    const CString name = ComponentName(component);
    const CString path = ReadHostText(component, &IKvComponent::GetPathName);
    const CString configuration = ReadHostText(component, &IKvComponent::GetReferencedConfiguration);
    for (POSITION at = m_distinctParts.GetHeadPosition(); at;) {
        const CxComponentInfo& entry = m_distinctParts.GetNext(at);
        if (!(entry.m_path == path && entry.m_configuration == configuration)) continue;
        // A repeated assembly is walked again, because each instance holds components with names
        // of their own.
        if (IsAssemblyComponent(component)) return true;
        for (int r = 0; r < m_recordCount; ++r) {
            ComponentRecord* record = m_records.GetAt(r);
            if (!(record->GetPath() == path && record->GetConfiguration() == configuration)) continue;
            // The stored results are added again under this instance's name. A part with 3 found
            // models used twice thus fills 6 entries, though it was searched once.
            for (int j = 0; j < record->GetFoundModels().GetSize(); ++j) {
                if (m_currentList) {
                    m_currentList->simplifyItems.Add(record->GetCandidates().GetAt(j));
                    m_currentList->found.Add(record->GetFoundModels().GetAt(j));
                }
                m_candidateComponentNames.Add(name);
                m_candidateConfigurations.Add(configuration);
            }
            count = record->GetCandidateCount();
            if (count > 0) NoteComponentToPrepare(component);
            break;
        }
        // Also reached when no record matches, for instance when the first instance gave no
        // component; the part is then not tried again in this walk.
        return false;
    }
    CxComponentInfo info;
    info.m_path = path;
    info.m_configuration = configuration;
    m_distinctParts.AddTail(info);
    return true;
}

void nrqoxKvAssemblyDoc::NoteComponentToPrepare(IKvComponent* component) {
    if (!component) return;
    IKvComponentEx* extended = nullptr;
    if (FAILED(component->QueryInterface(IID_IKvComponentEx, reinterpret_cast<void**>(&extended))) || !extended)
        return;
    VARIANT_BOOL flag = 0;
    // Only a component whose flag was read and is off gets listed; a failed read leaves it out.
    // The name is stored rather than the pointer, so no reference is held.
    if (SUCCEEDED(extended->GetStateFlag(&flag)) && !flag) m_componentsToPrepare.AddTail(ComponentName(component));
    extended->Release();
}

void nrqoxKvAssemblyDoc::ShowResults(CListCtrl* list) {
    ReportProgress(kProgressBeginFind, -1);
    if (m_recordCount == 0) {
        ReportProgress(kProgressEnd, 0);
        return;
    }
    // Done before the rows are made, so the loop below reads the list as it stands after the mates
    // were processed.
    if (m_mateProtection) ProcessMates();
    ReportProgress(kProgressBeginFind, -1);
    if (m_currentList) {
        for (int i = 0; i < m_currentList->found.GetSize(); ++i) {
            // Each row is added (row mode 0): a row mode of i would only rewrite rows
            // that are not there yet and leave all but the first candidate unshown. The
            // rows are shown in the search's mode, so that volumes read as volumes.
            m_currentList->AddAssemblySimplifyRow(GetCandidateComponentName(i), list,
                                                  m_currentList->simplifyItems.GetAt(i), i, kRowNew,
                                                  GetSimplifyPageSearchOption());
            ReportProgress(kProgressAddResult, -1);
        }
    }
    ReportProgress(kProgressEnd, 0);
}

// A non-null result carries a reference that the caller must release.
IKvComponent* nrqoxKvAssemblyDoc::FindComponent(const CString& name) {
    if (!m_document) return nullptr;
    IKvConfiguration* configuration = nullptr;
    if (FAILED(m_document->GetActiveConfiguration(&configuration)) || !configuration) return nullptr;
    IKvComponent* root = nullptr;
    IKvComponent* found = nullptr;
    if (SUCCEEDED(configuration->GetRootComponent(&root)) && root) {
        found = FindComponentInTree(name, root);
        // When the root itself is the match, its reference is the one handed to the caller. In
        // every other case, including no match, it is released here.
        if (found != root) root->Release();
    }
    configuration->Release();
    return found;
}

// The component itself (its reference passed on) or one below it; the references of
// children off the path are released.
IKvComponent* nrqoxKvAssemblyDoc::FindComponentInTree(const CString& name, IKvComponent* component) {
    if (ComponentName(component) == name) return component;
    LONG count = 0;
    std::vector<IKvComponent*> children;
    if (FAILED(component->GetChildCount(&count)) || count <= 0 || !GetChildren(component, count, children))
        return nullptr;
    IKvComponent* found = nullptr;
    for (IKvComponent* child : children) {
        if (!child) continue;
        // After a match the remaining children are no longer searched, only released. A child that
        // merely leads to the match is released too, since the component found below it has its
        // own reference.
        if (!found) found = FindComponentInTree(name, child);
        if (child != found) child->Release();
    }
    return found;
}

bool nrqoxKvAssemblyDoc::CreateSimplifiedConfig() {
    nrResourceGuard guard;
    CString name(GetSimplifyPageConfigName().c_str());
    name.Trim(L" ");
    // The name is tested after trimming, so "  Light " is taken as "Light" and blanks alone are
    // refused. "@" and "/" are refused anywhere in the name.
    if (name.IsEmpty() || HasConfiguration(name) || name.Find(L'@') >= 0 || name.Find(L'/') >= 0) {
        MessageBoxW(nullptr, LoadResString(3065), L"", MB_OK);
        return false;
    }
    ShowStatus(LoadResString(3039));
    ReportProgress(kProgressBeginQuiet, -1);
    // The total must equal the number of step reports below: two at once, one after the active
    // configuration is read and one after the add.
    ReportProgress(kProgressSetTotal, 4);
    ReportProgress(kProgressStep, -1);
    ReportProgress(kProgressStep, -1);
    // The configuration active at this moment is passed to AddConfiguration as the parent of the
    // new one.
    const CString parent = GetActiveConfigName();
    ReportProgress(kProgressStep, -1);
    IKvConfiguration* configuration = nullptr;
    const bool added = AddConfiguration(name, CString(), CString(), 64, &configuration, parent, CString());
    if (g_commandSheet) {
        g_commandSheet->Invalidate(TRUE);
        // Paints the sheet at once instead of waiting for the message loop, which does not run
        // until this function returns.
        g_commandSheet->UpdateWindow();
    }
    ReportProgress(kProgressStep, -1);
    // The object is not used further; only its reference has to be given back. Success is judged
    // by added, not by this pointer.
    if (configuration) configuration->Release();
    Refresh();
    ReportProgress(kProgressEnd, -1);
    // Without a new configuration the candidates would be suppressed in the user's own.
    return added;
}
