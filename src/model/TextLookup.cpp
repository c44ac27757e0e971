/*
 * Turns ids into display text and supplies small combo box, comparison and sorting helpers. An
 * enum value goes through its table to a message id and then through the published message map to
 * text, while string ids are read from the resource module. A failed string load, an absent map or
 * an unknown enum value gives an empty string, not an error.
 */
#include "model/TextLookup.h"

#include "addin/CKvResourcePath.h"
#include "addin/nrMessageMap.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "model/EnumTextTable.h"

#include <algorithm>

CString LoadResString(int id) {
    CString text;
    if (!text.LoadString(static_cast<UINT>(id))) text.Empty();
    return text;
}

CString GetMessageText(int id) {
    nrMessageMap* map = nrqoxApp::GetPublishedMessageMap();
    if (!map) return CString();
    return map->GetText(id);
}

CString GetEnumText(int value, const EnumTextTable* table) {
    int messageId = -1;
    // A negative message id counts as no text and never reaches the message map.
    if (!table || !table->Lookup(value, messageId) || messageId < 0) return CString();
    return GetMessageText(messageId);
}

CString GetLanguageFilePath(int id) {
    // The guard stays in force until the return, so it covers the string load for an id that
    // belongs to the language resource library.
    nrResourceGuard guard;
    const CString name = LoadResString(id);
    return CKvResourcePath(GetAddinApp()).GetLanguageFolder() + name;
}

modParam<bool> MakeBoolParamFromChoice(int choice, int mode) {
    // False with condition 3 (equal) already answers choice 2. A blank choice changes only the
    // condition: 0 is not tested in a search, and 7 makes CopyIfSet leave the target alone.
    modParam<bool> param(false, 3);
    if (choice == 1) {
        param.value = true;
    } else if (choice == 0) {
        if (mode == 0)
            param.condition = 0;
        else if (mode == 1)
            param.condition = 7;
    }
    return param;
}

void SetComboDroppedWidth(CComboBox* combo) {
    if (!combo) return;
    CDC* dc = combo->GetDC();
    if (!dc) return;
    LOGFONT logFont = {};
    if (CFont* own = combo->GetFont()) own->GetLogFont(&logFont);
    CFont font;
    if (!font.CreateFontIndirect(&logFont)) {
        combo->ReleaseDC(dc);
        return;
    }
    CFont* previous = dc->SelectObject(&font);
    int width = 0;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString item;
        combo->GetLBText(i, item);
        const CSize extent = dc->GetTextExtent(item);
        if (extent.cx > width) width = extent.cx;
    }
    // The earlier font goes back first, because GDI does not delete a font that is still selected
    // into a device context.
    dc->SelectObject(previous);
    font.DeleteObject();
    combo->ReleaseDC(dc);
    // A widest item of 120 gives 130; an empty list gives 10.
    combo->SetDroppedWidth(static_cast<UINT>(width + 10));
}

int StringsEqual(const CString& a, const CString& b) {
    return a.Compare(b) == 0 ? 1 : 0;
}

std::wstring NoCaseKey(const CString& text) {
    CString key(text);
    key.MakeLower();
    return std::wstring(key.GetString());
}

int CompareIntsDescending(const int* a, const int* b) {
    if (*a < *b) return 1;
    if (*a > *b) return -1;
    return 0;
}

void SortIntsDescending(int* values, int n) {
    if (!values || n < 2) return;
    // For 3 and 7 the comparison gives 1, so 3 is not placed before 7. Equal values give 0, hence
    // false, as the strict ordering of std::sort requires.
    std::sort(values, values + n, [](int a, int b) { return CompareIntsDescending(&a, &b) < 0; });
}
