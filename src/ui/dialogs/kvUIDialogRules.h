// What every feature dialog shares: compare buttons, three-way choice lists, the
// range of a field by mode, titles, help and the check of modify entries on OK.
#pragma once

#include "mfc/kvmfc.h"

class CKvModelDoc;
class nrEdit;
class nrQOXEdit;
struct IKvModelDoc;

// Dialog modes.
enum { kDialogFind = 1, kDialogModify = 2 };
// The help button's id.
constexpr int kHelpButtonId = 9;

// The caption of a compare mode (1 "greater than", 2 "less than", 3 "equal"); any other
// mode leaves the caption as it is.
void SetCompareButtonCaption(CButton& button, int mode);
// 1 -> 3 -> 2 -> 1, with the caption of the new mode; another value is left alone.
void CycleCompareButton(CButton& button, int& mode);

// A three-way list (index 0 any/keep, 1 yes, 2 no): its first entry is replaced by
// 2918 in find mode or 2813 in modify mode; the stored index is selected again.
void InitThreeWayList(CComboBox& combo, int dialogMode, int selected);
// A choice that cannot be changed in modify mode: an appended 2813 entry, selected,
// and the list disabled.
void LockChoiceForModify(CComboBox& combo);

// The range a field takes by mode, unless the dialog's own rules give another.
struct FieldRange {
    double minimum;
    int minimumMode;
    double maximum;
    int maximumMode;
    int formatId;
    bool valueRequired;
};
FieldRange LengthRangeFor(int dialogMode, double maximum);
FieldRange AngleRangeFor(int dialogMode, double modifyMinimum, double maximum);

// The host document of the active document wrapper (borrowed), or null.
IKvModelDoc* ActiveHostDocument();

// Shows or hides, enables or disables the dialog's controls of those ids (missing ones
// are passed over).
void ShowDialogControls(CWnd& dialog, std::initializer_list<int> ids, bool show);
void EnableDialogControls(CWnd& dialog, std::initializer_list<int> ids, BOOL enable);

// The window text of string `id` of the language library.
void SetDialogTitle(CWnd& dialog, int id);
// Opens the dialog's help topic in the add-in's help file.
void ShowDialogHelp(int topic);

// The thin choices of a loft or sweep modify dialog from a feature's thin kind and
// its one-side flag: kinds 0 and 1 show as 1 with the option 2 when the flag is set,
// else 1; kinds 2 and 3 as they are, any other as 0; the option is 0 but for kind 1.
void ThinChoicesFromKind(int thinKind, bool oneSide, int& kind, int& option);
// The thickness such a dialog shows: the first, plus the second for kind 3.
double ThinThicknessShown(int thinKind, double first, double second);

// An edit the check on OK looks at: a unit edit or a plain number edit.
class ModifyEntry {
public:
    ModifyEntry(nrEdit* edit);
    ModifyEntry(nrQOXEdit* edit);

    CEdit* GetEdit() const { return m_edit; }
    bool IsValueInRange() const;
    void ShowError() const;

private:
    CEdit* m_edit;
    nrEdit* m_unitEdit = nullptr;
    nrQOXEdit* m_numberEdit = nullptr;
};

// Before a modify dialog ends with OK: an edit that is shown, enabled, not empty and
// holds a value outside its range (a seed that was never validated) is refused with
// its range message and focused; answers false then, and the dialog stays open.
bool CheckModifyEntries(std::initializer_list<ModifyEntry> entries);
