// CWnd: attachment, message routing and the window operations over the records.
#include "mfc/CWnd.h"

#include "mfc/CDC.h"
#include "mfc/CListCtrl.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/DDX.h"
#include "mfc/KvWndState.h"

#include "mfc/AfxResources.h"
#include "win/kvwin.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>

// Links window objects to the window records found by handle. CreateEx and SubclassWindow bind an
// object and put AfxWndProc in the record; messages then pass through WindowProc and OnWndMsg to
// the message map, and what stays unhandled goes to the earlier procedure in m_pfnSuper. Commands
// and notifications are offered first to the control that sent them, then to OnCmdMsg. A window
// without a bound object gets a temporary one from FromHandle. Handlers may destroy the window or
// delete the object, so the message path does not rely on either afterwards.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {
// The object waiting for the window now being created: set by CreateEx, taken by KvAttachHooked.
CWnd* hookedCreate = nullptr;
// Not owned; the destructor clears it when that object goes.
CWnd* mainWnd = nullptr;
} // namespace

CWnd* kvmsg::WndFromHandle(HWND hwnd) {
    return CWnd::FromHandle(hwnd);
}
// The casts to short keep the sign, since points left of or above the origin are negative: a low
// word of 0xFFF6 becomes -10, not 65526.
CPoint kvmsg::PointFromLParam(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

CWnd::CWnd() = default;

// Destroys the window too, but only if this object is the one bound to it; a temporary or detached
// object leaves it alone.
CWnd::~CWnd() {
    KvWndState* s = KvWndFind(m_hWnd);
    if (s && s->object == this) {
        // The object goes first: the window's last messages get the class behaviour.
        s->object = nullptr;
        s->proc = m_pfnSuper;
        HWND hwnd = m_hWnd;
        m_hWnd = nullptr;
        ::DestroyWindow(hwnd);
    }
    if (hookedCreate == this) hookedCreate = nullptr;
    if (mainWnd == this) mainWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    return s ? s->object : nullptr;
}

namespace {
// A temporary object of the class that suits the window, so that code which takes a
// GetDlgItem answer as the control it is gets an object of that class.
std::unique_ptr<CWnd> MakeTemporary(const std::wstring& className) {
    const auto is = [&](LPCWSTR name) { return _wcsicmp(className.c_str(), name) == 0; };
    if (is(WC_BUTTON)) return std::make_unique<CButton>();
    if (is(WC_EDIT)) return std::make_unique<CEdit>();
    if (is(WC_STATIC)) return std::make_unique<CStatic>();
    if (is(WC_COMBOBOX)) return std::make_unique<CComboBox>();
    if (is(WC_LISTBOX) || is(KV_COMBOLBOX)) return std::make_unique<CListBox>();
    if (is(WC_LISTVIEW)) return std::make_unique<CListCtrl>();
    if (is(WC_HEADER)) return std::make_unique<CHeaderCtrl>();
    if (is(WC_TREEVIEW)) return std::make_unique<CTreeCtrl>();
    if (is(WC_TABCONTROL)) return std::make_unique<CTabCtrl>();
    if (is(UPDOWN_CLASS)) return std::make_unique<CSpinButtonCtrl>();
    if (is(PROGRESS_CLASS)) return std::make_unique<CProgressCtrl>();
    if (is(TRACKBAR_CLASS)) return std::make_unique<CSliderCtrl>();
    if (is(STATUSCLASSNAME)) return std::make_unique<CStatusBarCtrl>();
    if (is(TOOLTIPS_CLASS)) return std::make_unique<CToolTipCtrl>();
    return std::make_unique<CWnd>();
}
} // namespace

// Prefers the bound object and otherwise makes one temporary object, which the record owns.
// Callers must not delete it or keep it beyond the window's life. A handle without a record gives
// null.
CWnd* CWnd::FromHandle(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return nullptr;
    if (s->object) return s->object;
    if (!s->temporary) {
        s->temporary = MakeTemporary(s->className);
        s->temporary->m_hWnd = hwnd;
    }
    return s->temporary.get();
}

// Binds one object to one window and refuses if either already has a partner. proc is not changed;
// SubclassWindow is what routes the messages to the object.
BOOL CWnd::Attach(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || m_hWnd || s->object) return FALSE;
    if (s->temporary) s->temporary->m_hWnd = nullptr;
    s->object = this;
    m_hWnd = hwnd;
    return TRUE;
}

// Breaks the link without destroying the window, which is then the caller's concern. proc stays as
// it is; UnsubclassWindow restores that as well.
HWND CWnd::Detach() {
    HWND hwnd = m_hWnd;
    KvWndState* s = KvWndFind(hwnd);
    if (s && s->object == this) s->object = nullptr;
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    // Runs with m_hWnd already set but before proc is switched. An override may detach or destroy
    // the window, hence the check that follows.
    PreSubclassWindow();
    KvWndState* s = KvWndFind(hwnd);
    if (!s || s->object != this) return FALSE;
    // The earlier procedure is saved before it is replaced, for DefWindowProc to call and
    // UnsubclassWindow to put back.
    m_pfnSuper = s->proc;
    s->proc = &CWnd::AfxWndProc;
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s || s->object != this) return nullptr;
    s->proc = m_pfnSuper;
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::KvHookCreate(CWnd* wnd) {
    hookedCreate = wnd;
}

// Takes the waiting object once and clears the hook before subclassing, so windows created by the
// object's own handlers are not bound to it.
void CWnd::KvAttachHooked(HWND hwnd) {
    CWnd* wnd = hookedCreate;
    hookedCreate = nullptr;
    if (wnd) wnd->SubclassWindow(hwnd);
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    // Turns the rectangle into position and size: 10, 20, 110, 70 becomes a window at 10, 20 of
    // 100 by 50.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, UINT_PTR id, LPVOID param) {
    if (m_hWnd) return FALSE;
    // The values follow CREATESTRUCT's field order, where height comes before width and y before
    // x. The control id travels in hMenu, as CreateWindowEx expects for child windows.
    CREATESTRUCT cs{param,
                    nullptr,
                    reinterpret_cast<HANDLE>(id),
                    parent,
                    height,
                    width,
                    y,
                    x,
                    static_cast<LONG>(style),
                    windowName,
                    className ? className : L"KvWnd",
                    exStyle};
    // An override may change cs, and the creation below takes its values from there. The hook is
    // set only after this, so a refusal leaves none behind.
    if (!PreCreateWindow(cs)) return FALSE;
    KvHookCreate(this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                  cs.y, cs.cx, cs.cy, cs.hwndParent, reinterpret_cast<UINT_PTR>(cs.hMenu),
                                  nullptr, cs.lpCreateParams);
    // If creation failed before the hook was taken, it must be cleared, or the next window created
    // would be bound to this object.
    if (hookedCreate == this) hookedCreate = nullptr;
    return hwnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // The object may delete itself in PostNcDestroy: nothing of it is touched afterwards.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    // A post with a null window handle would go to the thread's queue instead of failing.
    return m_hWnd ? ::PostMessageW(m_hWnd, message, wParam, lParam) : FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// The procedure of subclassed windows: finds the object by handle and gives it the message. With
// no object bound the message gets the system's default handling; with no record the answer is 0.
LRESULT CWnd::AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return 0;
    CWnd* wnd = s->object;
    if (!wnd) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    // The object may be gone when this returns, so wnd is then only compared with the record's
    // object, and used only if they still match.
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // The last message: the object lets go of the window (and may delete itself).
    if (message == WM_NCDESTROY && (s = KvWndFind(hwnd)) != nullptr && s->object == wnd) wnd->OnNcDestroy();
    return result;
}

namespace {
// The message being handled, for Default. Kept outside the object: a handler may
// destroy its window and delete the object before the handling ends.
struct CurrentMessage {
    CWnd* wnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage currentMessage;

// Saves the outer message and restores it on leaving. A handler may send a message that comes back
// into WindowProc, and Default in the outer handler must still find its own message.
struct CurrentMessageScope {
    CurrentMessage saved = currentMessage;
    CurrentMessageScope(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
        currentMessage = CurrentMessage{wnd, message, wParam, lParam};
    }
    ~CurrentMessageScope() { currentMessage = saved; }
};
} // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessageScope scope(this, message, wParam, lParam);
    LRESULT result = 0;
    // Nothing of the object is used after a handler ran: it may have deleted it.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // If the saved procedure is AfxWndProc itself, calling it would bring the message back here
    // without end.
    if (m_pfnSuper && m_pfnSuper != &CWnd::AfxWndProc)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived, not the values a handler was called with. A call made
// outside this object's own message handling gives 0.
LRESULT CWnd::Default() {
    if (currentMessage.wnd != this) return 0;
    return DefWindowProc(currentMessage.message, currentMessage.wParam, currentMessage.lParam);
}

// Returns FALSE when nothing handled the message, and WindowProc then does the default handling.
// WM_COMMAND and WM_NOTIFY have their own routes; the others are looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (!result) result = &ignored;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT answer = 0;
        if (!OnNotify(wParam, lParam, &answer)) return FALSE;
        *result = answer;
        return TRUE;
    }
    UINT lookup = message;
    UINT ctlColor = 0;
    // The control colour messages are consecutive and share one map entry; ctlColor tells the kind
    // as an offset from the first, so WM_CTLCOLORLISTBOX gives 2.
    if (message >= WM_CTLCOLORLISTBOX - 2 && message <= WM_CTLCOLORSTATIC) {
        lookup = KV_WM_CTLCOLOR;
        ctlColor = message - (WM_CTLCOLORLISTBOX - 2);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), lookup, 0, 0);
    if (!e) return FALSE;
    KvMsgArgs args{message, wParam, lParam, result, ctlColor, nullptr};
    return e->pfn(this, args);
}

// Only a bound object is asked, as a temporary one has no handlers of its own to offer. A window
// named as its own sender is skipped, so the message takes the normal route.
BOOL CWnd::SendChildNotifyLastMsg(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* control = FromHandlePermanent(child);
    if (!control || control == this) return FALSE;
    return control->OnChildNotify(message, wParam, lParam, result);
}

// The low word is the command id and the high word the notification code. lParam is null for menu
// commands, which have no control to ask first.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control && SendChildNotifyLastMsg(control, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    return OnCmdMsg(id, code, nullptr, nullptr);
}

// If the sending control declines, the notification goes on through OnCmdMsg, and AFX_NOTIFY
// carries result along so that the handler can store its answer.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    if (SendChildNotifyLastMsg(hdr->hwndFrom, WM_NOTIFY, hdr->idFrom, lParam, result)) return TRUE;
    AFX_NOTIFY notify{result, hdr};
    return OnCmdMsg(static_cast<UINT>(hdr->idFrom), static_cast<int>(hdr->code), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks in the control's own map for an entry under the message number raised by WM_REFLECT_BASE,
// with the notification code. FALSE lets the parent handle it. Messages other than WM_COMMAND and
// WM_NOTIFY are not reflected.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (!result) result = &ignored;
    UINT code = 0;
    NMHDR* hdr = nullptr;
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
    } else if (message == WM_NOTIFY) {
        hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!hdr) return FALSE;
        code = hdr->code;
    } else {
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + message, code, 0);
    if (!e) return FALSE;
    KvMsgArgs args{WM_REFLECT_BASE + message, wParam, lParam, result, static_cast<UINT>(GetDlgCtrlID()), hdr};
    return e->pfn(this, args);
}

// --- Text ---

void CWnd::SetWindowText(LPCTSTR text) {
    ::SetWindowTextW(m_hWnd, text);
}

int CWnd::GetWindowText(LPTSTR buffer, int bufferMax) const {
    return ::GetWindowTextW(m_hWnd, buffer, bufferMax);
}

void CWnd::GetWindowText(CString& text) const {
    const int length = GetWindowTextLength();
    // One character more than the length, for the terminating null; this also keeps &buffer[0]
    // usable for an empty text.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, &buffer[0], length + 1);
    buffer.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    text = buffer.c_str();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
}

// --- Family ---

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
int CWnd::SetDlgCtrlID(int id) {
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWL_ID, id));
}

// A popup's parent is its owner, as at home.
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

// Moves the handle from the old parent's children list to the end of the new one's and updates
// s->parent; the two sides must agree. A null newParent leaves the window without a parent. Style
// bits are not changed.
CWnd* CWnd::SetParent(CWnd* newParent) {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return nullptr;
    CWnd* old = FromHandle(s->parent);
    if (KvWndState* p = KvWndFind(s->parent)) {
        auto& list = p->children;
        list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    }
    s->parent = newParent ? newParent->m_hWnd : nullptr;
    if (KvWndState* p = KvWndFind(s->parent)) p->children.push_back(m_hWnd);
    return old;
}

CWnd* CWnd::GetOwner() const {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return nullptr;
    return FromHandle(s->owner ? s->owner : s->parent);
}

void CWnd::SetOwner(CWnd* owner) {
    if (KvWndState* s = KvWndFind(m_hWnd)) s->owner = owner ? owner->m_hWnd : nullptr;
}

// Follows parents only, not owners, so an owned window without a parent is its own answer.
CWnd* CWnd::GetTopLevelParent() const {
    KvWndState* s = KvWndFind(m_hWnd);
    while (s && s->parent)
        s = KvWndFind(s->parent);
    return s ? FromHandle(s->hwnd) : nullptr;
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
    return wnd ? ::IsChild(m_hWnd, wnd->m_hWnd) : FALSE;
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    CWnd* item = GetDlgItem(id);
    if (!item) return 0;
    item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    wchar_t buffer[32];
    // The same bits are read in two ways: 0xFFFFFFFF shows as -1 when signed and as 4294967295
    // when not.
    if (isSigned)
        std::swprintf(buffer, 32, L"%d", static_cast<int>(value));
    else
        std::swprintf(buffer, 32, L"%u", value);
    SetDlgItemText(id, buffer);
}

// Accepts a decimal number with spaces or tabs around it. Text such as 12a, an empty control or a
// value out of range gives 0 with *translated FALSE, which is how a caller tells failure from a
// real 0.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated) *translated = FALSE;
    CString text;
    if (!GetDlgItem(id)) return 0;
    GetDlgItemText(id, text);
    std::wstring t = text.GetString();
    size_t start = t.find_first_not_of(L" \t");
    size_t end = t.find_last_not_of(L" \t");
    if (start == std::wstring::npos) return 0;
    t = t.substr(start, end - start + 1);
    wchar_t* stop = nullptr;
    errno = 0;
    const long long value = std::wcstoll(t.c_str(), &stop, 10);
    // *stop is nonzero when characters are left over; errno, cleared above, reports a number too
    // large for long long.
    if (!stop || *stop || errno) return 0;
    // Checked in 64 bits before narrowing: -5 passes as signed and is returned as 0xFFFFFFFB, but
    // fails as unsigned.
    if (isSigned ? (value < INT32_MIN || value > INT32_MAX) : (value < 0 || value > UINT32_MAX)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, check, 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    return static_cast<UINT>(::SendMessageW(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    // Sets every id in the inclusive range, so a checkId outside it leaves them all unchecked.
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

// The first checked id wins, and 0 means that none is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
    }
    return 0;
}

// --- State ---

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

DWORD CWnd::GetStyle() const {
    KvWndState* s = KvWndFind(m_hWnd);
    return s ? s->style : 0;
}

DWORD CWnd::GetExStyle() const {
    KvWndState* s = KvWndFind(m_hWnd);
    return s ? s->exStyle : 0;
}

// Bits in both remove and add end up set, as adding comes last. FALSE also means that the style
// already was as asked.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return FALSE;
    const DWORD updated = (s->style & ~remove) | add;
    if (updated == s->style) return FALSE;
    s->style = updated;
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return FALSE;
    const DWORD updated = (s->exStyle & ~remove) | add;
    if (updated == s->exStyle) return FALSE;
    s->exStyle = updated;
    if (flags)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

// Hands back the earlier icon without destroying it, so its fate is left to the caller.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return nullptr;
    HICON& slot = bigIcon ? s->bigIcon : s->smallIcon;
    HICON old = slot;
    slot = icon;
    return old;
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
    KvWndState* s = KvWndFind(m_hWnd);
    return s ? (bigIcon ? s->bigIcon : s->smallIcon) : nullptr;
}

// --- Geometry ---

void CWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}
// Converts the corners as two points, which relies on RECT laying out left, top, right and bottom
// in that order.
void CWnd::ScreenToClient(LPRECT rect) const {
    if (!rect) return;
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}
void CWnd::ClientToScreen(LPRECT rect) const {
    if (!rect) return;
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    KvWndState* s = KvWndFind(m_hWnd);
    if (!s) return;
    CRect area;
    // Without an alternate owner the parent comes first, then the owner. A window with a parent is
    // centred in a client area, another one against a screen rectangle, with the desktop as the
    // last resort.
    HWND around = alternateOwner ? alternateOwner->m_hWnd : (s->parent ? s->parent : s->owner);
    if (s->parent)
        ::GetClientRect(around, &area);
    else
        ::GetWindowRect(around ? around : ::GetDesktopWindow(), &area);
    CRect mine;
    GetWindowRect(&mine);
    // For an area 400 wide and a window 100 wide the offset is 150; a window larger than the area
    // gets a negative offset, which is not clamped.
    SetWindowPos(nullptr, area.left + (area.Width() - mine.Width()) / 2,
                 area.top + (area.Height() - mine.Height()) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::BringWindowToTop() {
    return IsWindow(m_hWnd);
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(m_hWnd);
}
BOOL CWnd::SetForegroundWindow() {
    return IsWindow(m_hWnd);
}
int CWnd::SetWindowRgn(HRGN region, BOOL redraw) {
    return ::SetWindowRgn(m_hWnd, region, redraw);
}
int CWnd::GetWindowRgn(HRGN region) const {
    return ::GetWindowRgn(m_hWnd, region);
}

// --- Painting ---

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
    return ::RedrawWindow(m_hWnd, rect, nullptr, flags);
}
void CWnd::SetRedraw(BOOL redraw) {
    SendMessage(WM_SETREDRAW, redraw, 0);
}

// Allocated with new: the caller must give it back to ReleaseDC, which deletes it, so a device
// context on the stack must not be passed there.
CDC* CWnd::GetDC() {
    return m_hWnd ? new CWindowDC(this) : nullptr;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc) return 0;
    delete dc;
    return 1;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBoxW(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

// --- Data exchange ---

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // One DoDataExchange override serves both directions: the flag in dx chooses between reading
    // the controls and filling them. A failure is reported through m_bFailed.
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// --- Default handlers ---

int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
// Unbinds the object and puts the earlier procedure back. AfxWndProc calls it once WM_NCDESTROY
// has been handled, if the object is still bound by then.
void CWnd::OnNcDestroy() {
    KvWndState* s = KvWndFind(m_hWnd);
    if (s && s->object == this) {
        s->object = nullptr;
        s->proc = m_pfnSuper;
    }
    m_hWnd = nullptr;
    // Comes last, because an override may delete this object.
    PostNcDestroy();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}
BOOL CWnd::OnHelpInfo(HELPINFO*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}

CWnd* AfxGetMainWnd() {
    return mainWnd;
}
void KvSetMainWnd(CWnd* wnd) {
    mainWnd = wnd;
}

// Offers the message to the target window's object, then to those of its parents up to the
// top-level window. TRUE means one of them took it.
BOOL KvPreTranslate(MSG* msg) {
    if (!msg) return FALSE;
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
        // Looked up after the call, as PreTranslateMessage may have destroyed the window.
        KvWndState* s = KvWndFind(hwnd);
        if (!s || !s->parent) break; // owners are not asked
    }
    return FALSE;
}
