// The Simplify page's four run buttons: suppress or unsuppress the selected or all
// candidates, in the configuration chosen in the tree or in a new one, for a part or
// an assembly. Whatever way a run ends, the sheet's controls come back.
#include "ui/sheet/CSimplifyPage.h"

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"

#include "ui/sheet/SheetGlobals.h"

#include <vector>

namespace {

const UINT kConfirmOption = 3041;
const UINT kManyTargets = 3047;
const UINT kPrepareComponents = 3048;
const UINT kComponentsNotSwitched = 3099;
// Above this many targets an assembly run asks before it makes a new configuration.
const int kManyTargetsLimit = 500;

// The sheet's busy scope for one run.
class RunBusyScope {
public:
    explicit RunBusyScope(CMyPropertySheet* sheet) { CMyPropertySheet::EnterBusy(sheet); }
    ~RunBusyScope() { CMyPropertySheet::LeaveBusy(); }
    RunBusyScope(const RunBusyScope&) = delete;
    RunBusyScope& operator=(const RunBusyScope&) = delete;
};

void EnableWindowOf(CWnd* window, bool enable) {
    if (window && window->GetSafeHwnd()) window->EnableWindow(enable ? TRUE : FALSE);
}

} // namespace

void CSimplifyPage::OnSuppressSelected() {
    RunButton(true, false);
}

void CSimplifyPage::OnSuppressAll() {
    RunButton(true, true);
}

void CSimplifyPage::OnUnsuppressSelected() {
    RunButton(false, false);
}

void CSimplifyPage::OnUnsuppressAll() {
    RunButton(false, true);
}

void CSimplifyPage::RunButton(bool suppress, bool allRows) {
    CMyPropertySheet* sheet = Sheet();
    if (!sheet || !GetSafeHwnd()) return;
    RunBusyScope busy(sheet);
    EnableWindowOf(&sheet->m_findPage.m_parametersButton, false);
    if (sheet->m_replacePage.GetSafeHwnd()) sheet->m_replacePage.EnableActionButtons(false);
    if (sheet->m_suppPage.GetSafeHwnd()) sheet->m_suppPage.EnableActionButtons(false);
    for (CButton* button :
         {&m_suppressSelectedButton, &m_suppressAllButton, &m_unsuppressSelectedButton, &m_unsuppressAllButton})
        EnableWindowOf(button, false);
    EnableWindowOf(sheet->m_refreshButton, false);
    EnableWindowOf(sheet->m_helpButton, false);
    EnableWindowOf(sheet->m_listCtrl, false);
    sheet->EnableStop(true);
    if (nrFeatureList* list = CurrentList()) list->RefreshDocument(0);
    sheet->RedrawAll();

    nrResourceGuard guard;
    UpdateFromControls();
    g_runCancelled = 0;
    m_runControlsRestored = false;
    m_createdConfiguration = false;
    const bool done = sheet->m_assemblyMode ? SuppressInAssembly(suppress, allRows)
                                            : SuppressCandidates(suppress, allRows);
    // A run that ends early (a cancelled preparation, a refused configuration) leaves
    // the sheet usable as a finished one does.
    if (!m_runControlsRestored && GetSafeHwnd()) AfterRunButtons();
    if (!done || !GetSafeHwnd()) return;

    if (m_newConfiguration && m_createdConfiguration) {
        m_newConfiguration = 0;
        const HTREEITEM parent = m_rememberedItem ? m_rememberedItem : TVI_ROOT;
        const HTREEITEM item = m_configurationTree.InsertItem(m_createdConfigurationName, parent);
        if (m_rememberedItem) m_configurationTree.Expand(m_rememberedItem, TVE_EXPAND);
        if (item) {
            m_configurationTree.SelectItem(item);
            m_rememberedItem = item;
        }
        if (m_documentHandler)
            m_newConfigurationName = m_documentHandler->MakeUniqueConfigName(LoadResString(kNewConfigurationBase));
        UpdateData(FALSE);
        OnNewConfigurationCheck();
    }
}

void CSimplifyPage::AfterRunButtons() {
    m_runControlsRestored = true;
    CMyPropertySheet* sheet = Sheet();
    if (!sheet) return;
    sheet->EnableStop(false);
    UpdateRunButtons();
    if (sheet->m_replacePage.GetSafeHwnd()) sheet->m_replacePage.UpdateActionButtons();
    EnableWindowOf(sheet->m_refreshButton, true);
    EnableWindowOf(sheet->m_helpButton, true);
    if (sheet->m_listCtrl && sheet->m_listCtrl->GetSafeHwnd()) {
        sheet->m_listCtrl->EnableWindow(TRUE);
        sheet->m_listCtrl->SetFocus();
    }
}

void CSimplifyPage::FocusConfigurationName() {
    if (CWnd* edit = GetDlgItem(159)) edit->SetFocus();
}

// Activates the configuration selected in the tree when it is not the active one;
// it becomes the one the page works in.
void CSimplifyPage::ActivateSelectedConfiguration(CKvModelDoc* document) {
    const HTREEITEM selected = m_configurationTree.GetSelectedItem();
    if (!document || !selected) return;
    const CString name = m_configurationTree.GetItemText(selected);
    if (name.CompareNoCase(document->GetActiveConfigName()) != 0) document->ShowConfiguration(name);
    m_rememberedItem = selected;
}

bool CSimplifyPage::CreateNewConfiguration() {
    CString name = m_newConfigurationName;
    name.Trim(L" ");
    bool added = false;
    if (IsAcceptableConfigurationName(m_documentHandler, name)) {
        IKvConfiguration* configuration = nullptr;
        // A child of the active configuration, where the tree shows it.
        added = m_documentHandler->AddConfiguration(name, CString(), CString(), 64, &configuration,
                                                    m_documentHandler->GetActiveConfigName(), CString());
        if (configuration) configuration->Release();
    }
    if (!added) {
        // A refused add fails like a refused name: nothing is suppressed in the
        // configuration the user works in.
        AfxMessageBox(LoadResString(kBadConfigurationName), MB_ICONEXCLAMATION);
        return false;
    }
    m_createdConfiguration = true;
    m_createdConfigurationName = name;
    return true;
}

bool CSimplifyPage::SuppressCandidates(bool suppress, bool allRows) {
    CMyPropertySheet* sheet = Sheet();
    nrqoxPartDoc* part = sheet ? sheet->m_partHandler : nullptr;
    nrFeatureList* list = part ? part->GetCurrentList() : nullptr;
    if (!list) return true;
    CListCtrl* control = sheet->m_listCtrl;
    if (list->CountBySuppressState(control, 2, !suppress) == 0) return true;
    // The host suppresses its whole selection: it must hold this run's targets only, not
    // an earlier run's (kept selected in the host) nor the user's. A selection the host
    // could not clear is not acted on; the rows keep their states.
    if (!list->ClearSelection(0, 0)) return false;
    if (!m_newConfiguration) {
        part->WarnAndEnableOption(LoadResString(kConfirmOption));
        ActivateSelectedConfiguration(part);
    } else if (!CreateNewConfiguration()) {
        AfterRunButtons();
        FocusConfigurationName();
        return false;
    }
    list->PrepareSuppress(control, suppress, allRows);
    list->RunSuppress(suppress, control, allRows);
    UpdateData(FALSE);
    return true;
}

bool CSimplifyPage::SuppressInAssembly(bool suppress, bool allRows) {
    CMyPropertySheet* sheet = Sheet();
    nrqoxKvAssemblyDoc* assembly = sheet ? sheet->m_assemblyHandler : nullptr;
    nrFeatureList* list = assembly ? assembly->GetCurrentList() : nullptr;
    if (!list) return true;
    CListCtrl* control = sheet->m_listCtrl;
    if (suppress) assembly->Refresh();
    if (m_newConfiguration) {
        const int targets = allRows ? list->GetFound().GetSize() : list->GetActOn().GetSize();
        bool create = true;
        if (targets > kManyTargetsLimit) {
            const int answer =
                MessageBoxW(nullptr, LoadResString(kManyTargets), L"Check", MB_YESNOCANCEL | MB_ICONINFORMATION);
            if (answer == IDCANCEL) return false;
            create = answer != IDNO;
        }
        if (create) {
            if (!PrepareComponents(assembly)) return false;
            assembly->SetStateFlag(false);
            if (!assembly->CreateSimplifiedConfig()) {
                AfterRunButtons();
                FocusConfigurationName();
                return false;
            }
            m_createdConfiguration = true;
            m_createdConfigurationName = m_newConfigurationName;
            m_createdConfigurationName.Trim(L" ");
            assembly->GetDistinctParts().RemoveAll();
            const bool switched = list->SuppressInAssemblyContext(suppress, control, allRows);
            assembly->Refresh();
            if (!switched) {
                // The configurations made so far stay; the user's own are left unchanged.
                AfxMessageBox(LoadResString(kComponentsNotSwitched), MB_ICONEXCLAMATION);
                if (nrqoxApp* app = GetAddinApp()) app->FinishAssemblyRun(assembly);
                if (GetSafeHwnd()) UpdateData(FALSE);
                return true;
            }
        }
    } else {
        ActivateSelectedConfiguration(assembly);
    }
    int suppressed = 0, unsuppressed = 0;
    list->CountStatusCells(control, 2, &suppressed, &unsuppressed);
    assembly->SetSuppressedCount(suppressed);
    list->RunSuppress(suppress, control, allRows);
    if (nrqoxApp* app = GetAddinApp()) app->FinishAssemblyRun(assembly);
    if (GetSafeHwnd()) UpdateData(FALSE);
    return true;
}

// The components the handler noted are prepared in the active configuration before
// the new one is derived from it. False when the user stopped the run.
bool CSimplifyPage::PrepareComponents(nrqoxKvAssemblyDoc* assembly) {
    const CString configuration = assembly->GetActiveConfigName();
    const CString text = LoadResString(kPrepareComponents);
    // A copy: the cancel point may let a Refresh empty the handler's list.
    std::vector<CString> names;
    CStringList& noted = assembly->GetComponentsToPrepare();
    for (POSITION at = noted.GetHeadPosition(); at;)
        names.push_back(noted.GetNext(at));
    for (const CString& name : names) {
        IKvComponent* component = assembly->FindComponent(name);
        IKvComponentEx* extended = nullptr;
        if (component) component->QueryInterface(IID_IKvComponentEx, reinterpret_cast<void**>(&extended));
        const bool goOn = !extended || assembly->PrepareComponent(extended, configuration, text);
        if (extended) extended->Release();
        if (component) component->Release();
        if (!goOn) break;
        if (CMyPropertySheet* sheet = Sheet()) sheet->RedrawAll();
        if (PumpMessagesAndCheckCancel()) {
            assembly->SetStateFlag(false);
            return false;
        }
    }
    return true;
}
