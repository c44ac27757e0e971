/*
 * Holds the behaviour the feature dialogs share, so that they treat modes, choice lists and
 * entries alike. A dialog asks for a range by mode when it sets up an edit, sets captions and
 * lists once its controls are attached, and calls CheckModifyEntries from OnOK. Most helpers
 * quietly do nothing when a control is missing or has no window yet.
 */
#include "ui/dialogs/kvUIDialogRules.h"

#include "addin/CKvHelp.h"
#include "addin/CKvModelDoc.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "model/TextLookup.h"
#include "ui/dialogs/nrEdit.h"
#include "ui/dialogs/nrQOXEdit.h"

namespace {
// The unused 0 in front lets a mode index the table directly.
constexpr int kCompareCaptions[] = {0, 2858, 2857, 2859}; // by mode 1..3
constexpr int kAnyEntry = 2918, kKeepEntry = 2813, kHelpFile = 2679;
constexpr int kHelpContext = 15;
constexpr double kModifyMinimumLength = 1e-6;
} // namespace

void SetCompareButtonCaption(CButton& button, int mode) {
    // The mode test keeps the table index in bounds. The window test means a call before
    // DDX_Control has attached the button changes nothing.
    if (mode < 1 || mode > 3 || !button.m_hWnd) return;
    nrResourceGuard guard;
    button.SetWindowText(LoadResString(kCompareCaptions[mode]));
}

void CycleCompareButton(CButton& button, int& mode) {
    switch (mode) {
    case 1: mode = 3; break;
    case 2: mode = 1; break;
    case 3: mode = 2; break;
    default: return;
    }
    SetCompareButtonCaption(button, mode);
}

void InitThreeWayList(CComboBox& combo, int dialogMode, int selected) {
    if (!combo.m_hWnd) return;
    nrResourceGuard guard;
    combo.DeleteString(0);
    combo.InsertString(0, LoadResString(dialogMode == kDialogModify ? kKeepEntry : kAnyEntry));
    // Selecting comes last, because deleting the selected entry clears the list's selection.
    combo.SetCurSel(selected);
}

void LockChoiceForModify(CComboBox& combo) {
    if (!combo.m_hWnd) return;
    nrResourceGuard guard;
    // AddString returns the place where the entry landed, so the right one is selected even in a
    // sorted list.
    combo.SetCurSel(combo.AddString(LoadResString(kKeepEntry)));
    combo.EnableWindow(FALSE);
}

FieldRange LengthRangeFor(int dialogMode, double maximum) {
    // Modify mode puts a length of 0 below its minimum and does not require a value, so an edit
    // may be left empty; find mode starts at 0.0 and requires one.
    if (dialogMode == kDialogModify) return {kModifyMinimumLength, 1, maximum, 1, 2810, false};
    return {0.0, 1, maximum, 1, 2810, true};
}

FieldRange AngleRangeFor(int dialogMode, double modifyMinimum, double maximum) {
    if (dialogMode == kDialogModify) return {modifyMinimum, 1, maximum, 1, 2810, false};
    return {0.0, 1, maximum, 1, 2810, true};
}

IKvModelDoc* ActiveHostDocument() {
    nrqoxApp* app = GetAddinApp();
    CKvModelDoc* doc = app ? app->GetCurrentDoc() : nullptr;
    return doc ? doc->GetModelDoc() : nullptr;
}

void ShowDialogControls(CWnd& dialog, std::initializer_list<int> ids, bool show) {
    for (int id : ids)
        if (CWnd* control = dialog.GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableDialogControls(CWnd& dialog, std::initializer_list<int> ids, BOOL enable) {
    for (int id : ids)
        if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(enable);
}

void SetDialogTitle(CWnd& dialog, int id) {
    nrResourceGuard guard;
    dialog.SetWindowText(LoadResString(id));
}

void ShowDialogHelp(int topic) {
    const CString file = GetLanguageFilePath(kHelpFile);
    if (CKvHelp* help = CKvHelp::GetInstance()) help->ShowHtmlHelp(topic, file, kHelpContext);
}

void ThinChoicesFromKind(int thinKind, bool oneSide, int& kind, int& option) {
    option = 0;
    switch (thinKind) {
    case 0:
    case 1:
        kind = 1;
        option = oneSide ? 2 : 1;
        break;
    case 2: kind = 2; break;
    case 3: kind = 3; break;
    default: kind = 0; break;
    }
}

double ThinThicknessShown(int thinKind, double first, double second) {
    // With a first thickness of 0.002 and a second of 0.003, kind 3 shows 0.005 and any other kind
    // 0.002.
    return first + (thinKind == 3 ? second : 0.0);
}

// The constructors convert implicitly, so dialogs can list plain edit pointers. Each sets one of
// the two typed pointers, and that choice decides which range check and message are used.
ModifyEntry::ModifyEntry(nrEdit* edit) : m_edit(edit), m_unitEdit(edit) {}

ModifyEntry::ModifyEntry(nrQOXEdit* edit) : m_edit(edit), m_numberEdit(edit) {}

bool ModifyEntry::IsValueInRange() const {
    if (m_unitEdit) return m_unitEdit->IsValueInRange();
    return !m_numberEdit || m_numberEdit->IsValueInRange();
}

void ModifyEntry::ShowError() const {
    if (m_unitEdit) m_unitEdit->ShowError();
    else if (m_numberEdit) m_numberEdit->ShowRangeError();
}

bool CheckModifyEntries(std::initializer_list<ModifyEntry> entries) {
    for (const ModifyEntry& entry : entries) {
        CEdit* edit = entry.GetEdit();
        if (!edit || !edit->m_hWnd || !edit->IsWindowVisible() || !edit->IsWindowEnabled()) continue;
        // Empty text passes; a dialog that needs a value must test for it before this call.
        if (edit->GetWindowTextLength() == 0 || entry.IsValueInRange()) continue;
        entry.ShowError();
        edit->SetFocus();
        return false;
    }
    return true;
}
