/*
 * Moves the page's values between controls and members through DoDataExchange, so a handler calls
 * UpdateData(TRUE) before it reads a member, and a member set in code needs UpdateData(FALSE) to
 * reach the screen. OnInitDialog fills the kind combo, loads the stored settings over it and then
 * fills the tree; OnDestroy writes the same three settings back. UpdateResultList reads the states
 * of the found features into the status column, and UpdateRunButtons counts those cells to decide
 * which run buttons are usable, so the column has to be current first.
 */
#include "ui/sheet/CSimplifyPage.h"

#include "addin/CSettingsKey.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

#include <algorithm>

// The page's settings, the kind combo and its search option, the enabling of its
// controls and the status column. The tree and its labels are in
// CSimplifyPageTree.cpp, the four run buttons in CSimplifyPageRuns.cpp.

namespace {

// The index in this table is also the row in the kind combo and the index in m_kindTexts, so the
// combo must keep insertion order. Row 0 stands for all kinds, and row 5 is offered under search
// option 1 alone.
const UINT kKindTextIds[CSimplifyPage::kKindTextCount] = {2812, 2995, 2996, 2997, 2998, 3060};
const UINT kFactorFormat = 2852;
const UINT kNewAssemblyConfigurationText = 3051;
const UINT kStatusTitle = 2712;
const UINT kSuppressedText = 2738;
const UINT kUnsuppressedText = 3035;

const wchar_t kSearchOptionSetting[] = L"Simplified features search option";
const wchar_t kKindsSetting[] = L"Simplified features to find";
const wchar_t kFactorSetting[] = L"Simplification factor";

nrqoxSettings* Settings() {
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetSettings() : nullptr;
}

// The feature's state in the named configuration of its part; false when the host
// does not tell.
bool IsSuppressedIn(modFeature* model, const CString& configuration, bool* suppressed) {
    IFeature* feature = model->GetHostFeature();
    if (!feature || configuration.IsEmpty()) return false;
    BSTR name = SysAllocString(configuration);
    VARIANT_BOOL state = 0;
    const HRESULT hr = feature->GetSuppression(kvConfigSpecific, 1, &name, &state);
    SysFreeString(name);
    if (FAILED(hr)) return false;
    *suppressed = state != 0;
    return true;
}

void EnableItem(CWnd* page, int id, bool enable) {
    if (CWnd* item = page->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

} // namespace

IMPLEMENT_DYNCREATE(CSimplifyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSimplifyPage, CPropertyPage)
ON_BN_CLICKED(1031, &CSimplifyPage::OnSuppressAll)
ON_BN_CLICKED(1030, &CSimplifyPage::OnSuppressSelected)
ON_WM_DESTROY()
ON_BN_CLICKED(1032, &CSimplifyPage::OnUnsuppressSelected)
ON_BN_CLICKED(1033, &CSimplifyPage::OnUnsuppressAll)
ON_BN_CLICKED(182, &CSimplifyPage::OnNewConfigurationCheck)
ON_BN_CLICKED(684, &CSimplifyPage::OnSearchOption0)
ON_BN_CLICKED(686, &CSimplifyPage::OnSearchOption1)
ON_NOTIFY(TVN_BEGINLABELEDIT, 721, &CSimplifyPage::OnBeginLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDIT, 721, &CSimplifyPage::OnEndLabelEdit)
ON_NOTIFY(TVN_SELCHANGED, 721, &CSimplifyPage::OnTreeSelectionChanged)
END_MESSAGE_MAP()

CSimplifyPage::CSimplifyPage() : CPropertyPage(380) {}

CMyPropertySheet* CSimplifyPage::Sheet() const {
    return dynamic_cast<CMyPropertySheet*>(GetParent());
}

bool CSimplifyPage::IsAssemblyMode() const {
    CMyPropertySheet* sheet = Sheet();
    return sheet && sheet->m_assemblyMode;
}

nrFeatureList* CSimplifyPage::CurrentList() const {
    CMyPropertySheet* sheet = Sheet();
    if (!sheet) return nullptr;
    if (sheet->m_assemblyMode) return sheet->m_assemblyHandler ? sheet->m_assemblyHandler->GetCurrentList() : nullptr;
    return sheet->m_partHandler ? sheet->m_partHandler->GetCurrentList() : nullptr;
}

void CSimplifyPage::UpdateFromControls() {
    if (GetSafeHwnd()) UpdateData(TRUE);
}

void CSimplifyPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 1032, m_unsuppressSelectedButton);
    DDX_Control(dx, 1033, m_unsuppressAllButton);
    DDX_Control(dx, 1030, m_suppressSelectedButton);
    DDX_Control(dx, 1031, m_suppressAllButton);
    DDX_Control(dx, 1087, m_kindCombo);
    DDX_Check(dx, 182, m_newConfiguration);
    DDX_Check(dx, 658, m_componentOption);
    // 684 is the first button of the radio group, so the member becomes the button's zero-based
    // place: 0 for 684, 1 for 686.
    DDX_Radio(dx, 684, m_searchOption);
    DDX_Control(dx, 721, m_configurationTree);
    DDX_Text(dx, 159, m_newConfigurationName);
    DDX_Control(dx, 655, m_factorSpin);
    DDX_Control(dx, 654, m_factorEdit);
    m_factorEdit.DataExchange(dx, m_factor);
}

BOOL CSimplifyPage::OnInitDialog() {
    // Set up ahead of the base call, because CPropertyPage::OnInitDialog runs DoDataExchange, and
    // with it the edit's own exchange of the factor.
    m_factorEdit.Setup(m_factor, 0.0, 0, 1.0, 1, kFactorFormat, &m_factorSpin, true, 0.1);
    CPropertyPage::OnInitDialog();
    {
        nrResourceGuard guard;
        m_kindCombo.ResetContent();
        for (int i = 0; i < kKindTextCount; ++i) {
            m_kindTexts[i] = LoadResString(kKindTextIds[i]);
            const int index = m_kindCombo.AddString(m_kindTexts[i]);
            if (index >= 0) m_kindCombo.SetCheck(index, 0);
        }
        m_kindCombo.SetAllIndex(0);
        // Needs all six rows in place: it calls a search option handler, and the one for option 0
        // removes row 5 again.
        LoadSettings();
        FillConfigurationTree();
        if (IsAssemblyMode()) {
            m_newConfiguration = 0;
            if (CWnd* check = GetDlgItem(658)) check->ShowWindow(SW_SHOW);
            SetDlgItemText(182, LoadResString(kNewAssemblyConfigurationText));
        } else if (CWnd* check = GetDlgItem(658)) {
            check->ShowWindow(SW_HIDE);
        }
    }
    // Brings the loaded factor, the proposed configuration name and the check's state to the
    // controls; otherwise the next UpdateData(TRUE) would overwrite these members with the old
    // control contents.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CSimplifyPage::OnSetActive() {
    return CPropertyPage::OnSetActive();
}

void CSimplifyPage::LoadSettings() {
    nrqoxSettings* settings = Settings();
    if (settings) settings->GetInt(kSearchOptionSetting, m_searchOption);
    // The radio buttons must show the loaded option first, since both handlers begin with
    // UpdateData(TRUE) and would read the old choice back over it.
    UpdateData(FALSE);
    if (m_searchOption == 1)
        OnSearchOption1();
    else
        OnSearchOption0();

    CString stored;
    if (settings) settings->GetString(kKindsSetting, stored);
    if (stored.IsEmpty()) {
        m_kindCombo.SetCheck(0, 1);
    } else {
        const int last = m_searchOption == 1 ? 5 : 4;
        for (int i = 0; i <= last && i < m_kindCombo.GetCount(); ++i) {
            // The stored string is the combo's window text, so a kind counts as checked when its
            // text occurs in it. Text 0 checks all rows and ends the scan.
            if (m_kindTexts[i].IsEmpty() || stored.Find(m_kindTexts[i]) < 0) continue;
            if (i == 0) {
                m_kindCombo.SetAllChecks(1);
                break;
            }
            m_kindCombo.SetCheck(i, 1);
        }
    }

    // -1.0 marks that nothing was loaded. With no settings object factor stays -1.0 and m_factor
    // keeps its default of 0.1.
    double factor = -1.0;
    if (settings) settings->GetDouble(kFactorSetting, factor);
    if (factor != -1.0) m_factor = factor;
}

void CSimplifyPage::OnSearchOption0() {
    UpdateData(TRUE);
    // With six rows the count is 6, so row 5 goes; a second click finds 5 rows and deletes
    // nothing.
    if (m_searchOption == 0 && m_kindCombo.GetCount() > 5) {
        m_kindCombo.SetCheck(5, 0);
        m_kindCombo.DeleteString(5);
    }
    WidenKindList();
}

void CSimplifyPage::OnSearchOption1() {
    UpdateData(TRUE);
    if (m_searchOption == 1 && m_kindCombo.FindStringExact(-1, m_kindTexts[5]) == CB_ERR) {
        const int index = m_kindCombo.AddString(m_kindTexts[5]);
        // The returning row takes over the state of row 0, so a checked first row still means that
        // all kinds are checked.
        if (index >= 0) m_kindCombo.SetCheck(index, m_kindCombo.GetCheck(0) == 1 ? 1 : 0);
    }
    WidenKindList();
}

// The drop-down list is made as wide as its longest text with its check box.
void CSimplifyPage::WidenKindList() {
    if (!m_kindCombo.GetSafeHwnd()) return;
    CClientDC dc(&m_kindCombo);
    if (CFont* font = m_kindCombo.GetFont()) dc.SelectObject(font);
    int widest = 0;
    for (int i = 0; i < m_kindCombo.GetCount(); ++i) {
        CString text;
        m_kindCombo.GetLBText(i, text);
        widest = std::max(widest, int(dc.GetTextExtent(text).cx));
    }
    // The check box is as high as a line; a margin on both sides.
    const int width = widest + dc.GetTextExtent(CString(L"M")).cy + 12;
    // The width only grows. With a longest text of 180 and a line height of 16 the list needs 180
    // + 16 + 12 = 208: a width of 150 becomes 208, while one of 250 stays.
    if (width > m_kindCombo.GetDroppedWidth()) m_kindCombo.SetDroppedWidth(UINT(width));
}

void CSimplifyPage::EnableRunControls(bool enable) {
    if (!GetSafeHwnd()) return;
    m_kindCombo.EnableWindow(enable);
    for (int id : {653, 654, 655, 656, 182, 1030, 1031, 684, 686})
        EnableItem(this, id, enable);
    EnableItem(this, 658, false);
}

// Does nothing while the result list is missing or empty. The last call reads check 182 and gives
// either the name edit or the tree back to the user.
void CSimplifyPage::AfterRun(bool enable) {
    CMyPropertySheet* sheet = Sheet();
    if (!GetSafeHwnd() || !sheet || !sheet->m_listCtrl || !sheet->m_listCtrl->GetSafeHwnd() ||
        sheet->m_listCtrl->GetItemCount() == 0)
        return;
    EnableItem(this, 182, enable);
    EnableItem(this, 1031, enable);
    EnableItem(this, 658, false);
    OnNewConfigurationCheck();
}

// The search controls and the four run buttons take opposite states. Check 182 follows the run
// buttons for a part and stays disabled for an assembly. The name edit and the tree are disabled
// either way, until OnNewConfigurationCheck enables one of them.
void CSimplifyPage::EnableControlsOnRefresh(bool on) {
    if (!GetSafeHwnd()) return;
    m_kindCombo.EnableWindow(on);
    for (int id : {653, 656, 654, 655, 684, 686})
        EnableItem(this, id, on);
    for (int id : {1030, 1031, 1032, 1033})
        EnableItem(this, id, !on);
    EnableItem(this, 182, IsAssemblyMode() ? false : !on);
    EnableItem(this, 658, true);
    for (int id : {719, 159, 721})
        EnableItem(this, id, false);
}

void CSimplifyPage::UpdateRunButtons() {
    CMyPropertySheet* sheet = Sheet();
    nrFeatureList* list = CurrentList();
    if (!GetSafeHwnd() || !sheet || !list) return;
    if (list->GetSimplifyItems().GetSize() == 0) {
        for (int id : {1030, 1031, 1032, 1033})
            EnableItem(this, id, false);
        return;
    }
    int selectedSuppressed = 0, selectedUnsuppressed = 0, allSuppressed = 0, allUnsuppressed = 0;
    // Mode 1 counts the selected rows and mode 2 all rows. With one suppressed row selected out of
    // two suppressed and one unsuppressed, 1031, 1032 and 1033 are enabled and 1030 is not, as the
    // selection holds nothing to suppress.
    list->CountStatusCells(sheet->m_listCtrl, 1, &selectedSuppressed, &selectedUnsuppressed);
    list->CountStatusCells(sheet->m_listCtrl, 2, &allSuppressed, &allUnsuppressed);
    EnableItem(this, 1030, selectedUnsuppressed > 0);
    EnableItem(this, 1032, selectedSuppressed > 0);
    EnableItem(this, 1031, allUnsuppressed > 0);
    EnableItem(this, 1033, allSuppressed > 0);
}

// Rewrites the status cells from the features' present states. For a part the host is asked about
// configurationName; for an assembly that name does not choose the states, because each row is
// read in the configuration noted for its own component.
void CSimplifyPage::UpdateResultList(const CString& configurationName) {
    nrResourceGuard guard;
    CMyPropertySheet* sheet = Sheet();
    if (!sheet) return;
    CListCtrl* control = sheet->m_listCtrl;
    const int column =
        control && control->GetSafeHwnd() ? nrFeatureList::FindColumnByTitle(control, LoadResString(kStatusTitle)) : -1;
    if (column < 0) return;
    nrFeatureList* list = CurrentList();
    if (!list) return;
    const bool assembly = sheet->m_assemblyMode;
    IKvConfiguration* configuration = nullptr;
    if (assembly && sheet->m_assemblyHandler) {
        // The configuration is looked up as the host would be asked for it; the rows
        // are then read in their components.
        configuration = FindHostConfiguration(sheet->m_assemblyHandler, configurationName);
    }
    const CString suppressedText = LoadResString(kSuppressedText);
    const CString unsuppressedText = LoadResString(kUnsuppressedText);
    // The control and the found list can differ in length, so the shorter one bounds the loop.
    // FoundIndexOfRow then translates the row, whose place need not be the place in the list.
    const int rows = std::min(control->GetItemCount(), list->GetFound().GetSize());
    for (int row = 0; row < rows; ++row) {
        const int index = list->FoundIndexOfRow(control, row);
        if (index < 0 || index >= list->GetFound().GetSize()) continue;
        modFeature* model = list->GetFound().GetAt(index);
        if (!model) continue;
        if (assembly) {
            IFeature* feature = model->GetFeatureInComponent(control->GetItemText(row, 0));
            if (!feature) continue;
            model->SetHostFeature(feature);
            feature->Release();
            // The instances of one part share a model: each row is read in the
            // configuration its own component references.
            const CString held =
                sheet->m_assemblyHandler ? sheet->m_assemblyHandler->GetCandidateConfiguration(index) : CString();
            model->SetConfigurationName(held);
            model->SetReferencedConfiguration(held);
        }
        bool suppressed = false;
        // A part asks the host first and falls back to the model when the host gives no answer; an
        // assembly goes straight to the model, whose configuration was set just above. If neither
        // sets the flag, the row reads as unsuppressed.
        if (assembly || !IsSuppressedIn(model, configurationName, &suppressed)) model->IsSuppressed(&suppressed);
        control->SetItemText(row, column, suppressed ? suppressedText : unsuppressedText);
    }
    if (configuration) configuration->Release();
    if (list->GetFound().GetSize() > 0) UpdateRunButtons();
}

void CSimplifyPage::OnDestroy() {
    // The child controls still exist while the page handles WM_DESTROY, so they are read here,
    // before the settings are written and the base call ends the page.
    UpdateFromControls();
    if (nrqoxSettings* settings = Settings()) {
        // The window text: the checked kinds as they stand now.
        CString kinds;
        if (m_kindCombo.GetSafeHwnd()) m_kindCombo.GetWindowText(kinds);
        settings->SetString(kKindsSetting, kinds);
        settings->SetDouble(kFactorSetting, m_factor);
        settings->SetInt(kSearchOptionSetting, m_searchOption);
    }
    CPropertyPage::OnDestroy();
}
