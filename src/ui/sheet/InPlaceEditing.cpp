/*
 * Carries the end of an in-place edit from the editor window to the grid's parent and closes
 * numeric editors. CommitNumberEntry validates the entry, stores it in the cell and then calls
 * NotifyEditEnded, so the cell is up to date when the notification arrives.
 */
#include "ui/sheet/InPlaceEditing.h"

#include "ui/dialogs/nrEdit.h"
#include "ui/sheet/CEditDoubleCell.h"

#include <string>

void NotifyEditEnded(CWnd& editor, int row, int column, const CString* text) {
    CWnd* grid = editor.GetParent();
    CWnd* page = grid ? grid->GetParent() : nullptr;
    if (!page) return;
    // pszText needs a writable buffer; SendMessage returns only after the handling, so this local
    // copy lives long enough.
    std::wstring buffer = text ? text->GetString() : L"";
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = grid->m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(editor.GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = text ? buffer.data() : nullptr;
    info.item.cchTextMax = editor.GetWindowTextLength();
    page->SendMessage(WM_NOTIFY, static_cast<WPARAM>(grid->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

void TakeGridFontAndFocus(CWnd& editor) {
    if (CWnd* grid = editor.GetParent()) editor.SetFont(grid->GetFont(), TRUE);
    editor.SetFocus();
}

bool DispatchEditorKeys(MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
        return false;
    ::TranslateMessage(msg);
    ::DispatchMessage(msg);
    return true;
}

void CommitNumberEntry(nrEdit& edit, const CInPlaceNumberEditor& entry, CEditDoubleCell* cell, int row,
                       int column, bool escape) {
    if (!escape && cell) {
        if (edit.Validate()) {
            cell->m_value.value = edit.GetValue();
            cell->EndEdit();
            CString text;
            if (!entry.IsEntryLeftEmpty()) edit.GetWindowText(text);
            // An entry left empty still passes a pointer to an empty text; a null pointer would
            // mean that no text was given.
            NotifyEditEnded(edit, row, column, &text);
        } else {
            edit.PostMessage(kShowRangeMessage);
        }
    }
    // Posted messages keep their order, so a range message posted above is handled before the
    // editor closes.
    edit.PostMessage(WM_CLOSE);
}
