// Suppress in assembly context: each target's component is switched to a
// configuration of its part derived for the purpose, so that the suppress run that
// follows changes that configuration only. A derived configuration is made once per
// component, part document and configuration and reused (the assembly handler's
// records). A target whose component cannot be switched (no derived configuration, a
// refused reference, no document to bring up to date) ends the preparation: the run
// suppresses nothing.
#include "lists/nrFeatureList.h"

#include <memory>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addin/CKvModelDoc.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "model/ComponentPathWalk.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/sheet/SheetConfigurationName.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

const int kDerivedOption = 64;

CString TakeText(BSTR text) {
    CString copy(text);
    SysFreeString(text);
    return copy;
}

CString ComponentName(IKvComponent* component) {
    BSTR name = nullptr;
    component->GetName(&name);
    return TakeText(name);
}

// After a component's referenced configuration changed: the active document is
// brought up to date and the sheet redrawn. False without an active document.
bool UpdateActiveDocument() {
    nrqoxApp* app = GetAddinApp();
    CKvModelDoc* active = app ? app->GetActiveDoc() : nullptr;
    IKvModelDoc* document = active ? active->GetModelDoc() : nullptr;
    if (!document) return false;
    VARIANT_BOOL done = 0;
    document->Update(&done);
    if (g_commandSheet) g_commandSheet->Invalidate();
    return true;
}

bool Reference(IKvComponent* component, const CString& configuration) {
    BSTR name = SysAllocString(configuration.GetString());
    VARIANT_BOOL done = 0;
    const HRESULT hr = component->SetReferencedConfiguration(name, &done);
    SysFreeString(name);
    return SUCCEEDED(hr) && done;
}

// The configuration names of the parts a run derives configurations in, read from the
// host once per part and kept up to date with the names the run adds. A flat assembly
// gives a part one configuration per component, so reading every name for each
// component made the run grow with the square of the components. A part whose count
// differs from what was kept (changed by someone else) is read again. Answers are those
// of CKvModelDoc::HasConfiguration and MakeUniqueConfigName: case ignored, "%s_%d" with
// the first free number from 1 (names are only added while the names are kept, so a
// number found taken stays taken and each base's search goes on from its last answer).
class PartConfigurationNames {
public:
    bool Has(CKvModelDoc& part, const CString& name) {
        if (name.IsEmpty()) return false;
        const Names& names = Of(part);
        return names.count >= 1 && names.folded.count(NoCaseKey(name)) != 0;
    }
    CString Unique(CKvModelDoc& part, const CString& base) {
        Names& names = Of(part);
        int& n = names.next[NoCaseKey(base)];
        CString unique;
        for (n = std::max(n, 1);; ++n) {
            unique.Format(L"%s_%d", static_cast<LPCWSTR>(base), n);
            if (!names.folded.count(NoCaseKey(unique))) return unique;
        }
    }
    // After the host added the name: the kept names follow without reading them again.
    void Added(CKvModelDoc& part, const CString& name) {
        const auto found = parts_.find(part.GetModelDoc());
        if (found == parts_.end() || found->second.count < 1) return;
        found->second.folded.insert(NoCaseKey(name));
        ++found->second.count;
    }

private:
    struct Names {
        int count = -1;
        std::unordered_set<std::wstring> folded;
        std::unordered_map<std::wstring, int> next;
    };

    Names& Of(CKvModelDoc& part) {
        Names& names = parts_[part.GetModelDoc()];
        const int count = part.GetConfigurationCount();
        if (count == names.count && count >= 1) return names;
        names = Names();
        names.count = count;
        if (count < 1) return names;
        std::vector<CString> texts(static_cast<size_t>(count));
        int filled = count;
        part.GetConfigurationNames(&filled, texts.data());
        for (int i = 0; i < filled; ++i)
            names.folded.insert(NoCaseKey(texts[static_cast<size_t>(i)]));
        // Fewer names than the count: kept as unknown, so the next question reads them again.
        if (filled != count) names.count = -2;
        return names;
    }

    std::unordered_map<IKvModelDoc*, Names> parts_;
};

// A new configuration of the component's part derived from the one it references;
// empty when it cannot be made (no name to give it, no part, the host refuses).
CString MakeDerivedConfiguration(IKvComponent* component, PartConfigurationNames& names) {
    // Trimmed as the assembly's own simplified configuration is, so both carry one name.
    CString name = GetSheetConfigurationName();
    name.Trim(L" ");
    if (name.IsEmpty()) return CString();
    IKvModelDoc* partDoc = nullptr;
    if (FAILED(component->GetModelDoc(&partDoc)) || !partDoc) return CString();
    // The add-in's wrapper of the part when it has one, else a wrapper for the call
    // (the part of a component is usually loaded hidden); either way partDoc's
    // reference is given back once.
    nrqoxApp* app = GetAddinApp();
    CKvModelDoc* part = app ? app->FindDocByModel(partDoc) : nullptr;
    std::unique_ptr<CKvModelDoc> local;
    if (part) {
        partDoc->Release();
    } else {
        local = std::make_unique<CKvModelDoc>(partDoc);
        part = local.get();
    }
    if (names.Has(*part, name)) {
        nrResourceGuard::UseAddinResources();
        const CString base = LoadResString(3016);
        nrResourceGuard::UseOriginalResources();
        name = names.Unique(*part, base);
        if (name.IsEmpty()) return CString();
    }
    BSTR referenced = nullptr;
    component->GetReferencedConfiguration(&referenced);
    const CString parent = TakeText(referenced);
    IKvConfiguration* configuration = nullptr;
    if (!part->AddConfiguration(name, CString(), CString(), kDerivedOption, &configuration, parent, CString()))
        return CString();
    if (configuration) configuration->Release();
    names.Added(*part, name);
    return name;
}

// The handler's records of derived configurations, looked up by component name: a
// flat assembly gives one record per component, and every target looked through all
// of them. The records of one name keep their order. Beside each record the handler
// keeps the file path of the part document it was made for (the record's own fields
// stay as they are): components of one name may show different parts (a
// sub-assembly's component and one of the top), whose configurations are not
// interchangeable.
class DerivedRecords {
public:
    using Documents = std::unordered_map<POSITION, nrqoxKvAssemblyDoc::DerivedRecordDocument>;
    struct Entry {
        POSITION at;
        CString document; // empty when not known: the record is never taken
    };

    explicit DerivedRecords(nrqoxKvAssemblyDoc& assembly)
        : records_(assembly.GetDistinctParts()), documents_(assembly.GetDerivedRecordDocuments()) {}
    // The records of that exact name, in order.
    const std::vector<Entry>& Named(const CString& name) {
        Index();
        static const std::vector<Entry> none;
        const auto found = byName_.find(std::wstring(name.GetString()));
        return found == byName_.end() ? none : found->second;
    }
    const CxComponentInfo& At(POSITION at) const { return records_.GetAt(at); }
    void Append(const CxComponentInfo& record, const CString& document) {
        Index();
        tail_ = records_.AddTail(record);
        byName_[std::wstring(record.m_name.GetString())].push_back({tail_, document});
        documents_[tail_] = {record, document};
        ++indexed_;
    }

private:
    static bool SameRecord(const CxComponentInfo& a, const CxComponentInfo& b) {
        return a.m_name == b.m_name && a.m_path == b.m_path && a.m_configuration == b.m_configuration &&
               a.m_derived == b.m_derived;
    }

    // Made again when the list changed behind the index (an earlier run, or a refresh at a
    // cancel point); documents of positions no longer holding their record are dropped.
    void Index() {
        if (indexed_ == records_.GetCount() && tail_ == records_.GetTailPosition()) return;
        byName_.clear();
        Documents kept;
        indexed_ = 0;
        for (POSITION at = records_.GetHeadPosition(); at; ++indexed_) {
            const POSITION here = at;
            const CxComponentInfo& record = records_.GetNext(at);
            CString document;
            const auto known = documents_.find(here);
            if (known != documents_.end() && SameRecord(known->second.record, record)) {
                document = known->second.document;
                kept.emplace(here, known->second);
            }
            byName_[std::wstring(record.m_name.GetString())].push_back({here, document});
        }
        documents_ = std::move(kept);
        tail_ = records_.GetTailPosition();
    }

    CList<CxComponentInfo>& records_;
    Documents& documents_;
    std::unordered_map<std::wstring, std::vector<Entry>> byName_;
    INT_PTR indexed_ = 0;
    POSITION tail_ = nullptr;
};

// The configuration the component references once prepared, made or found in the
// records; empty when it could not be switched. A record is taken only when it was made
// for the component's own part document (its file path, compared as the component
// walk tells distinct parts apart); instances of one part share its derived one.
CString PrepareComponentConfiguration(DerivedRecords& records, PartConfigurationNames& names, const CString& path,
                                      IKvComponent* component, const CString& held) {
    const CString name = ComponentName(component);
    BSTR file = nullptr;
    if (FAILED(component->GetPathName(&file))) {
        SysFreeString(file);
        return CString();
    }
    const CString document = TakeText(file);
    for (const DerivedRecords::Entry& entry : records.Named(name)) {
        if (entry.document.IsEmpty() || !(entry.document == document)) continue;
        const CxComponentInfo& record = records.At(entry.at);
        if (record.m_configuration == held) {
            if (record.m_path == path) return record.m_derived;
            // Another instance of the same part: it takes the derived configuration too.
            if (!Reference(component, record.m_derived)) return CString();
            if (!UpdateActiveDocument()) return CString();
            return record.m_derived;
        }
        // The component references a derived configuration already.
        if (record.m_derived == held) return held;
    }
    const CString derived = MakeDerivedConfiguration(component, names);
    if (derived.IsEmpty() || !Reference(component, derived)) return CString();
    if (!UpdateActiveDocument()) return CString();
    CxComponentInfo record;
    record.m_name = name;
    record.m_path = path;
    record.m_configuration = held;
    record.m_derived = derived;
    records.Append(record, document);
    return derived;
}

// Each level of the component path, from the top, is prepared; the deepest level's
// configuration is the target's (*name). False when a level could not be switched; true
// with an empty name when the target's state needs no change.
bool SwitchTargetComponent(DerivedRecords& records, PartConfigurationNames& names, modFeature* target,
                           bool suppress, const CString& path, CString* name) {
    name->Empty();
    bool suppressed = false;
    target->IsSuppressed(&suppressed);
    if (suppressed == suppress) return true;
    const CString held = target->GetConfigurationName();
    // One walk down the path: each level is selected by the name of the level above
    // with its own added, rather than looked up from the top again.
    ComponentPathWalk walk(path);
    while (!walk.Done()) {
        IKvComponent* component = walk.Next();
        walk.RestoreSelection();
        if (!component) return false;
        // A sub-assembly level is compared by the configuration it references (the one
        // its derived configuration is made from): the target's own configuration is one
        // of its part, and a record of another component of that name made from another
        // configuration of the sub-assembly shows other components.
        CString source = held;
        if (!walk.Done()) {
            BSTR referenced = nullptr;
            const HRESULT hr = component->GetReferencedConfiguration(&referenced);
            source = TakeText(referenced);
            if (FAILED(hr) || source.IsEmpty()) {
                component->Release();
                return false;
            }
        }
        *name = PrepareComponentConfiguration(records, names, walk.Levels(), component, source);
        component->Release();
        if (name->IsEmpty()) return false;
    }
    return true;
}

// The list's rows by their first text (the component path, case ignored), in row
// order; made when first asked: the rows stay as they are while a run goes on.
class RowsByComponent {
public:
    explicit RowsByComponent(CListCtrl* list) : list_(list) {}
    const std::vector<int>& Of(const CString& path) {
        static const std::vector<int> none;
        if (!made_) Make();
        const auto found = rows_.find(NoCaseKey(path));
        return found == rows_.end() ? none : found->second;
    }

private:
    void Make() {
        made_ = true;
        const int count = list_ ? list_->GetItemCount() : 0;
        for (int r = 0; r < count; ++r)
            rows_[NoCaseKey(list_->GetItemText(r, 0))].push_back(r);
    }

    CListCtrl* list_;
    bool made_ = false;
    std::unordered_map<std::wstring, std::vector<int>> rows_;
};

} // namespace

bool nrFeatureList::SuppressInAssemblyContext(bool suppress, CListCtrl* list, bool all) {
    nrListRunScope run;
    if (!run.Active()) return false;
    const int count = all ? found.GetSize() : std::min(actOn.GetSize(), selectedRows.GetSize());
    nrResourceGuard guard;
    ReportProgress(kProgressBeginQuiet, -1);
    ReportProgress(kProgressSetTotal, count);
    const CString preparing = LoadResString(3049);
    nrqoxKvAssemblyDoc* assembly = ListsActiveAssemblyDoc();
    bool switched = assembly != nullptr;
    if (!switched) {
        ReportProgress(kProgressEnd, -1);
        return false;
    }
    DerivedRecords records(*assembly);
    RowsByComponent rowsOf(list);
    PartConfigurationNames partNames;
    for (int i = 0; i < count && switched; ++i) {
        ReportProgress(kProgressStep, -1);
        modFeature* target = all ? found.GetAt(i) : actOn.GetAt(i);
        const int key = all ? i : FoundIndexOfRow(list, selectedRows.GetAt(i));
        if (target) {
            const CString path = assembly->GetCandidateComponentName(key);
            if (g_statusBar) g_statusBar->SetText(preparing, 0, 0);
            target->SetConfigurationName(assembly->GetCandidateConfiguration(key));
            nrResourceGuard::UseOriginalResources();
            CString name;
            switched = SwitchTargetComponent(records, partNames, target, suppress, path, &name);
            nrResourceGuard::UseAddinResources();
            if (switched && !name.IsEmpty()) {
                target->SetConfigurationName(name);
                assembly->SetCandidateConfiguration(key, name);
                // Every row of the same component now stands in that configuration.
                for (int r : rowsOf.Of(path)) {
                    const int k = FoundIndexOfRow(list, r);
                    if (k < 0 || k >= found.GetSize()) continue;
                    if (found.GetAt(k)) found.GetAt(k)->SetConfigurationName(name);
                    assembly->SetCandidateConfiguration(k, name);
                }
            }
        }
        if (PumpMessagesAndCheckCancel()) break;
    }
    ReportProgress(kProgressEnd, -1);
    return switched;
}
