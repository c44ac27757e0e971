// CCheckComboBox: a drop-down list combo whose items carry check boxes (the item data
// holds the state: 1 checked, 0 not). One item may be the all item, which checks or
// unchecks every item and follows the others. Its text (and window text) is the
// checked items joined by the user's list separator. The drop-down list box of the
// combo opened last is subclassed so that clicks toggle items and keep it open.
#pragma once

#include "mfc/kvmfc.h"

class CCheckComboBox : public CComboBox {
public:
    CCheckComboBox() = default;
    ~CCheckComboBox() override;

    // The style's lowest four bits become a drop-down list, owner-drawn with
    // variable items and strings.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int SetCheck(int index, int state);
    int GetCheck(int index) const;
    void SetAllChecks(int state);
    void SetAllIndex(int index) { m_allIndex = index; }
    const CString& GetText();

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

    static constexpr DWORD kStyleMask = 0xF;
    static constexpr DWORD kStyles = CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;

    // The combo whose drop-down list was opened last (null when none or it is gone).
    static CCheckComboBox* Current();

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    afx_msg LRESULT OnGetText(WPARAM size, LPARAM buffer);
    afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
    afx_msg void OnDropDown();

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
    void BuildText();
    void RepaintListItem(int index);
    void NotifySelChange();

    int m_allIndex = -1;
    HWND m_listBox = nullptr;
    CString m_text;
    bool m_textValid = false;
    bool m_itemHeightSet = false;
};
