// Dialog data exchange routines.
#include "mfc/DDX.h"

#include "mfc/AfxResources.h"
#include "mfc/Controls.h"
#include "mfc/KvWndState.h"
#include "win/kvwin.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

// The failed flag starts FALSE and the routines below only ever raise it, so one object serves one
// pass in one direction. After the first failure, the DDX_ and DDV_ calls that follow do nothing.
CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

// A null window counts the same as a missing control. Either one fails the exchange without a
// message, and last_ keeps the control prepared before it, so last_ only ever holds a handle that
// was found.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    if (!control) {
        m_bFailed = TRUE;
        return nullptr;
    }
    last_ = control;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    return PrepareCtrl(id);
}

// Until a control has been prepared last_ is null; a failure that early raises the flag but leaves
// the focus where it is.
void CDataExchange::Fail() {
    m_bFailed = TRUE;
    if (last_) ::SetFocus(last_);
}

namespace {
bool Skip(CDataExchange* dx) {
    return !dx || dx->m_bFailed;
}

// The buffer has length + 1 characters because the limit given to GetWindowTextW includes the
// terminator. The final resize cuts to what was really copied, which drops the terminator and
// gives an empty string when the call answers 0.
std::wstring ControlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, &text[0], length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// Strips blanks and tabs only. "  42 " has its first kept character at 2 and its last at 3, so two
// characters remain; text of nothing but blanks has no such position and must return before
// substr.
std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Accepts the text only when all of it is one decimal number within both bounds: "12a" stops at
// the 'a' and is refused, as is empty text. out is written on success alone.
bool ParseInteger(const std::wstring& raw, long long minValue, long long maxValue, long long& out) {
    const std::wstring text = Trimmed(raw);
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would make good input fail.
    errno = 0;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    if (errno || !end || *end || value < minValue || value > maxValue) return false;
    out = value;
    return true;
}

bool ParseReal(const std::wstring& raw, double& out) {
    const std::wstring text = Trimmed(raw);
    if (text.empty()) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double value = std::wcstod(text.c_str(), &end);
    // wcstod also reads "inf" and "nan" as numbers, so the finite test turns those away.
    if (errno == ERANGE || !end || *end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

void FailWith(CDataExchange* dx, LPCTSTR message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

// Callers pass the bounds of T, so the closing cast cannot change the number: for a short, "70000"
// is refused instead of wrapping to 4464. On failure value keeps what it held.
template <class T>
void ExchangeInteger(CDataExchange* dx, int id, T& value, long long minValue, long long maxValue) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareEditCtrl(id);
    if (!control) return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextW(control, std::to_wstring(static_cast<long long>(value)).c_str());
        return;
    }
    long long parsed = 0;
    if (!ParseInteger(ControlText(control), minValue, maxValue, parsed)) {
        FailWith(dx, L"Please enter an integer.");
        return;
    }
    value = static_cast<T>(parsed);
}

// digits counts significant digits, not decimals, because of the %g format.
void ExchangeReal(CDataExchange* dx, int id, double& value, int digits) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareEditCtrl(id);
    if (!control) return;
    if (!dx->m_bSaveAndValidate) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*g", digits, value);
        SetWindowTextW(control, text);
        return;
    }
    double parsed = 0;
    if (!ParseReal(ControlText(control), parsed)) {
        FailWith(dx, L"Please enter a number.");
        return;
    }
    value = parsed;
}

// A true answer also proves that the control has a KvWndState, which ExchangeComboString relies on
// when it dereferences its own KvWndFind result.
bool IsComboKind(HWND control, LPCWSTR className) {
    KvWndState* s = KvWndFind(control);
    return s && _wcsicmp(s->className.c_str(), className) == 0;
}
} // namespace

// Attaches in both directions. A control object that already has a handle is left alone, so a
// later pass over the same members does not subclass it again.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (Skip(dx) || control.m_hWnd) return;
    HWND hwnd = dx->PrepareCtrl(id);
    if (!hwnd) return;
    if (!control.SubclassWindow(hwnd)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareEditCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate)
        value = ControlText(control).c_str();
    else
        SetWindowTextW(control, value.GetString());
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    ExchangeInteger(dx, id, value, INT_MIN, INT_MAX);
}
// The lower bound of 0 makes "-1" fail rather than wrap to 4294967295.
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    ExchangeInteger(dx, id, value, 0, UINT_MAX);
}
void DDX_Text(CDataExchange* dx, int id, long& value) {
    ExchangeInteger(dx, id, value, LONG_MIN, LONG_MAX);
}
void DDX_Text(CDataExchange* dx, int id, short& value) {
    ExchangeInteger(dx, id, value, SHRT_MIN, SHRT_MAX);
}
void DDX_Text(CDataExchange* dx, int id, double& value) {
    ExchangeReal(dx, id, value, 15);
}
// Six digits hide the noise that widening brings in: 0.1f becomes 0.100000001490116 as a double
// but is shown as 0.1.
void DDX_Text(CDataExchange* dx, int id, float& value) {
    double wide = value;
    ExchangeReal(dx, id, wide, 6);
    if (!dx->m_bFailed) value = static_cast<float>(wide);
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Counts only radio buttons, so a label between them uses up no index. With buttons A, B and C and
// B checked, saving gives 1; loading -1 unchecks all three.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    if (Skip(dx)) return;
    HWND first = dx->PrepareCtrl(id);
    if (!first) return;
    KvWndState* parent = KvWndFind(GetParent(first));
    if (!parent) return;
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), first);
    // Reset first, so that a group with nothing checked saves as -1 and the value < 0 test below
    // takes just the first checked button.
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (; it != siblings.end(); ++it) {
        KvWndState* b = KvWndFind(*it);
        if (!b) continue;
        // The first button may carry WS_GROUP itself and must not end its own group. This test
        // precedes the class test, so a WS_GROUP control of any class ends the walk.
        if (*it != first && (b->style & WS_GROUP)) break;
        if (_wcsicmp(b->className.c_str(), WC_BUTTON) != 0) continue;
        const DWORD kind = b->style & BS_TYPEMASK;
        if (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON) continue;
        if (dx->m_bSaveAndValidate) {
            if (b->check == BST_CHECKED && value < 0) value = index;
        } else {
            b->check = index == value ? BST_CHECKED : BST_UNCHECKED;
        }
        ++index;
    }
}

// With nothing selected, saving stores CB_ERR, which is -1; loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
void ExchangeComboString(CDataExchange* dx, int id, CString& value, bool exact) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    CComboBox* combo = static_cast<CComboBox*>(CWnd::FromHandle(control));
    if (dx->m_bSaveAndValidate) {
        value = ControlText(control).c_str();
        return;
    }
    // Starting at -1 searches from the first item. FindString matches a prefix, so "Re" selects
    // "Red", while FindStringExact needs the whole text.
    const int found = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
    if (found >= 0) {
        combo->SetCurSel(found);
        return;
    }
    // The old selection is cleared first, so that it cannot stand for a value the list does not
    // have.
    combo->SetCurSel(-1);
    // A drop-down shows the text in its edit part; a drop-down list cannot.
    if (IsComboKind(control, WC_COMBOBOX) && (combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        KvWndFind(control)->text = value.GetString();
}
} // namespace

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    ExchangeComboString(dx, id, value, false);
}
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
    ExchangeComboString(dx, id, value, true);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
    else
        SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    if (Skip(dx)) return;
    HWND control = dx->PrepareCtrl(id);
    if (!control) return;
    CListBox* list = static_cast<CListBox*>(CWnd::FromHandle(control));
    if (dx->m_bSaveAndValidate) {
        list->GetText(list->GetCurSel(), value);
        return;
    }
    // When no item matches, FindString answers -1 and SetCurSel then clears the selection.
    list->SetCurSel(list->FindString(-1, value));
}

// Belongs right after the DDX_ call for the same member, because Fail focuses the last prepared
// control. Both limits are themselves allowed. The member is already written by then: with limits
// 1 to 100, an entered 150 stays in it although the exchange fails.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    if (Skip(dx) || !dx->m_bSaveAndValidate) return;
    if (value < minValue || value > maxValue) {
        CString message;
        message.Format(L"Please enter an integer between %d and %d.", minValue, maxValue);
        FailWith(dx, message);
    }
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
    if (Skip(dx) || !dx->m_bSaveAndValidate) return;
    if (value < minValue || value > maxValue) {
        CString message;
        message.Format(L"Please enter an integer between %u and %u.", minValue, maxValue);
        FailWith(dx, message);
    }
}

void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue) {
    if (Skip(dx) || !dx->m_bSaveAndValidate) return;
    if (value < minValue || value > maxValue) {
        CString message;
        message.Format(L"Please enter a number between %g and %g.", minValue, maxValue);
        FailWith(dx, message);
    }
}

// Text of exactly maxChars characters passes.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    if (Skip(dx)) return;
    if (!dx->m_bSaveAndValidate) return;
    if (value.GetLength() > maxChars) {
        CString message;
        message.Format(L"Please enter no more than %d characters.", maxChars);
        FailWith(dx, message);
    }
}
