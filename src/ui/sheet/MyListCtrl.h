// MyListCtrl: the found-feature list below the command sheet's pages. The search
// lists fill its rows (a row's item data is the index of its model in the current
// list's found array); the control turns row selection into host selection and the
// list's action arrays, and sorts by a clicked column, numerically or as text by a
// table per list type. Host preference 64 is on while a control exists.
#pragma once

#include "mfc/kvmfc.h"

#include <vector>

class CKvToggleGuard;
class nrFeatureList;

class MyListCtrl : public CListCtrl {
public:
    static constexpr int kListTypeCount = 23;
    static constexpr int kTableColumns = 15;
    static constexpr int kSimplifyListType = 22;

    MyListCtrl();
    ~MyListCtrl() override;

    // Fills the list's items to act on and selected-row indexes from the selected rows;
    // 0 when no row is selected. Rows that designate no found model are skipped.
    int CollectSelection(nrFeatureList* list);
    void DeselectAll();
    // -1, 0 or 1: the numbers the texts start with (0.0 for none or the "none" text).
    static int CompareRows(const CString& first, const CString& second);
    // The row of the column-kind table for a list's class name.
    static int ListTypeIndex(const CString& className);
    // 1: the column compares as text for that list type, 0 as numbers.
    static int ColumnKind(int listType, int column);

    // Sorts by the column as a header click does, then flips its direction.
    void SortByColumn(int column);
    static int SortDirection(int column);
    static int CurrentListType();

    BOOL PreTranslateMessage(MSG* msg) override;
    bool LastKeyWasArrow() const { return m_lastKeyArrow; }

protected:
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnKillFocus(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    static int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM context);
    // The part handler's current list in a part sheet (the open sheet's handler, or the
    // active part's without a sheet); null otherwise.
    static nrFeatureList* PartList();
    // What a click does: the question of a switched document, the host selection of
    // the selected rows and the action arrays, the sheet's buttons.
    void HandleClick();
    // The assembly sheet's selection of the selected rows' features in their components.
    void SelectInAssembly();

    bool m_lastKeyArrow = false;
    CKvToggleGuard* m_preferenceScope = nullptr;
};
