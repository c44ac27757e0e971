/*
 * Keeps the description of one parameter's controls and acts on them together through the dialog
 * and their ids. Setup only stores that description, so it comes first; CreateControls then hands
 * it to the edit and its spin control. Afterwards the value is read back as a parameter whose
 * condition depends on the dialog mode.
 */
#include "ui/dialogs/nrKvQOXEditGroup.h"

#include "lists/nrListConditions.h"
#include "ui/dialogs/kvUIDialogRules.h"

#include <cmath>

void nrKvQOXEditGroup::Setup(CWnd* dialog, int mode, double minimum, int minimumMode, double maximum,
                             int maximumMode, int formatId, int editId, int spinId, int compareId, int labelId) {
    m_dialog = dialog;
    m_mode = mode;
    m_minimum = minimum;
    m_minimumMode = minimumMode;
    m_maximum = maximum;
    m_maximumMode = maximumMode;
    m_formatId = formatId;
    m_editId = editId;
    m_spinId = spinId;
    m_compareId = compareId;
    m_labelId = labelId;
    // Value and comparison are reset here, so SetValue and SetCompareMode take effect only when
    // called after Setup, and a starting value has to be set before CreateControls.
    m_value = 0.0;
    m_compareMode = 2;
}

void nrKvQOXEditGroup::InitCompareButton() {
    if (m_mode == kSearch) SetCompareCaption();
}

void nrKvQOXEditGroup::ApplyToControls(bool show, BOOL flag) {
    if (!m_dialog) return;
    // The compare button is bound only in a search dialog.
    const int ids[] = {m_editId, m_spinId, m_mode == kSearch ? m_compareId : 0, m_labelId};
    // An id of 0, or one the dialog does not have, is skipped, so a group may lack some of its
    // controls.
    for (int id : ids) {
        CWnd* control = id ? m_dialog->GetDlgItem(id) : nullptr;
        if (!control) continue;
        if (show)
            control->ShowWindow(flag ? SW_SHOW : SW_HIDE);
        else
            control->EnableWindow(flag);
    }
}

void nrKvQOXEditGroup::Show(BOOL show) {
    ApplyToControls(true, show);
}

void nrKvQOXEditGroup::Enable(BOOL enable) {
    ApplyToControls(false, enable);
}

void nrKvQOXEditGroup::SetCompareCaption() {
    if (m_mode == kSearch) SetCompareButtonCaption(m_compare, m_compareMode);
}

void nrKvQOXEditGroup::CycleCompare() {
    if (m_mode == kSearch) CycleCompareButton(m_compare, m_compareMode);
}

// In a modify dialog the condition comes from the edit's empty flag, not its window text: 7 when
// left empty, 3 when it holds a value.
int nrKvQOXEditGroup::ConditionForValue() {
    if (m_mode == kSearch) return ConditionFromComparisonChoice(m_compareMode);
    if (m_mode == kModify) return IsEmpty() ? 7 : 3;
    return 0;
}

modParam<double> nrKvQOXEditGroup::GetDoubleParam() {
    return modParam<double>(m_value, ConditionForValue());
}

// Truncation is toward zero: 2.9 gives 2 and -2.9 gives -2.
modParam<long> nrKvQOXEditGroup::GetLongParam() {
    return modParam<long>(long(std::trunc(m_value)), ConditionForValue());
}

// The condition depends on the mode alone, whatever the edit holds.
modParam<double> nrKvQOXEditGroup::GetEmptyParam() {
    return modParam<double>(0.0, m_mode == kSearch ? 0 : m_mode == kModify ? 7 : 3);
}

CString nrKvQOXEditGroup::GetEditText() const {
    CString text;
    if (m_dialog) m_dialog->GetDlgItemText(m_editId, text);
    return text;
}

// Without an active document the edit is not set up. A value is required only in a search dialog;
// elsewhere the field may stay empty.
template <class Edit> void nrKvQOXUnitGroup<Edit>::CreateControls() {
    IKvModelDoc* document = ActiveHostDocument();
    if (!document) return;
    this->m_edit.Setup(document, this->m_value, this->m_minimum, this->m_minimumMode, this->m_maximum,
                       this->m_maximumMode, this->m_formatId, &this->m_spin, this->m_mode == this->kSearch);
}

// The template body is in this source file, so each edit kind used elsewhere needs its
// instantiation here.
template class nrKvQOXUnitGroup<nrKvQOXLenEdit>;
template class nrKvQOXUnitGroup<nrKvQOXAngEdit>;

void nrKvQOXNumberGroup::CreateControls() {
    m_edit.Setup(m_value, m_minimum, m_minimumMode, m_maximum, m_maximumMode, m_formatId, &m_spin,
                 m_mode == kSearch, 1.0);
}

// Value and limits are cut toward zero before use, so a maximum of 9.5 becomes 9.
void nrKvQOXNumberGroup::CreateIntegerControls() {
    m_edit.SetupInteger(int(m_value), int(m_minimum), m_minimumMode, int(m_maximum), m_maximumMode, m_formatId,
                        &m_spin, m_mode == kSearch, 1);
}
