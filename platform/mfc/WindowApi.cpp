// Window records, the message queue and the behaviour each window class has of its own.
#include "mfc/WindowApi.h"

#include "mfc/CDC.h"
#include "mfc/CWnd.h"
#include "mfc/KvWndState.h"
#include "win/UiDriver.h"
#include "win/kvwin.h"

#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>

namespace {
// Emulates the window part of the Win32 API without a screen. A single registry holds the window
// records, the posted messages and the focus. A sent message goes straight to the record's window
// procedure, which starts as ClassProc and may be replaced through SetWindowLongPtrW, while a
// posted one waits in the queue until PeekMessageW takes it and DispatchMessageW sends it on.
// ClassProc supplies the built-in behaviour of the control classes and tells parents through
// WM_COMMAND or WM_NOTIFY. Handlers run inside these calls and may destroy windows, so a record
// pointer held across a send has to be looked up again by handle before it is used.
struct Registry {
    // The records sit behind unique_ptr, so a KvWndState pointer or reference stays valid while
    // other windows are added, and ends only when its own entry is erased.
    std::map<HWND, std::unique_ptr<KvWndState>> windows; // handles grow, so this is creation order
    std::deque<MSG> queue;
    HWND focus = nullptr;
    HWND desktop = nullptr;
    // Raised by 4 before each use and not set back by KvResetWindows, so the first window gets
    // 0x10004 and the handle of a destroyed window is not given to a later one.
    UINT_PTR nextHandle = 0x10000;
    std::vector<std::unique_ptr<CWnd>> retired; // temporaries of destroyed windows
};

// The registry is built on the first call, so windows can be created from other static
// initialisers whatever order these run in.
Registry& Reg() {
    static Registry registry;
    return registry;
}

// Window class names are compared without regard to case, so "EDIT" and "Edit" get the same
// behaviour.
bool SameClass(const KvWndState& s, LPCWSTR name) {
    return _wcsicmp(s.className.c_str(), name) == 0;
}

LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Moves FromHandle's object out of the dying record instead of deleting it, so pointers to it hold
// until PeekMessageW next finds nothing to deliver or KvResetWindows runs.
void RetireTemporary(KvWndState& s) {
    if (s.temporary) Reg().retired.push_back(std::move(s.temporary));
}

// Keeps the combo's text in step with curSel; without a valid selection the text becomes empty. A
// CBS_SIMPLE combo keeps the text it has.
void ComboTextFromSelection(KvWndState& s) {
    if ((s.style & 0x3) == CBS_DROPDOWNLIST || (s.style & 0x3) == CBS_DROPDOWN)
        s.text = s.curSel >= 0 && s.curSel < static_cast<int>(s.items.size()) ? s.items[s.curSel].text : L"";
}
} // namespace

// The result is good only until that window is destroyed. Callers in this file therefore keep the
// handle across SendMessageW and ask again afterwards.
KvWndState* KvWndFind(HWND hwnd) {
    if (!hwnd) return nullptr;
    auto& windows = Reg().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

// Owned popups count as top-level because only their owner is set, so a combo's drop-down list
// appears here too. The desktop window is left out. The result is a copy, so the caller may
// destroy windows while walking it.
std::vector<HWND> KvWndTopLevel() {
    std::vector<HWND> out;
    for (auto& [h, s] : Reg().windows) {
        if (!s->parent && h != Reg().desktop) out.push_back(h);
    }
    return out;
}

// The desktop is created on demand by GetDesktopWindow and is not counted, so asking for it does
// not look like a leaked window.
size_t KvWndLiveCount() {
    return Reg().windows.size() - (Reg().desktop ? 1 : 0);
}

// Registers the record first, then attaches the C++ object, creates the helper windows and only
// then sends WM_CREATE and WM_SIZE, so a WM_CREATE handler already finds the list's header or the
// combo's list. Returns null for an unknown parent, an empty class name, a WM_CREATE answered with
// -1, or a window destroyed by its own handlers.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, UINT_PTR id, HINSTANCE, LPVOID param) {
    if (parent && !KvWndFind(parent)) return nullptr;
    if (!className || !*className) return nullptr;
    Registry& reg = Reg();
    reg.nextHandle += 4;
    HWND hwnd = reinterpret_cast<HWND>(reg.nextHandle);
    auto state = std::make_unique<KvWndState>();
    KvWndState& s = *state;
    s.hwnd = hwnd;
    s.className = className;
    s.text = windowName ? windowName : L"";
    s.style = style;
    s.exStyle = exStyle;
    // Children are identified by their id; top-level windows keep the value as is.
    s.id = static_cast<UINT>(id);
    // WS_CHILD decides what the parent argument means. A child is placed in the parent's
    // coordinates and listed among its children; any other window only gets an owner, which
    // destroys it along with itself but does not affect its position or visibility.
    if (style & WS_CHILD)
        s.parent = parent;
    else
        s.owner = parent;
    s.rect = RECT{x, y, x + width, y + height};
    s.proc = &ClassProc;
    if (SameClass(s, WC_EDIT)) s.readOnly = (style & ES_READONLY) != 0;
    if (SameClass(s, UPDOWN_CLASS)) {
        s.rangeLower = 100; // an up-down control starts reversed, as at home
        s.rangeUpper = 0;
    }
    reg.windows.emplace(hwnd, std::move(state));
    // The parent was found at the top and no message has been sent since, so this lookup cannot
    // fail.
    if (s.parent) KvWndFind(parent)->children.push_back(hwnd);
    // The object being created (CWnd::CreateEx) attaches first, so that it handles
    // WM_CREATE and no window created on the way takes it.
    CWnd::KvAttachHooked(hwnd);

    if (SameClass(s, WC_LISTVIEW)) {
        HWND header = CreateWindowExW(0, WC_HEADER, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, 20, hwnd, 0,
                                      nullptr, nullptr);
        // Looked up again because creating the header sends messages whose handlers could have
        // destroyed the list control.
        if (KvWndState* list = KvWndFind(hwnd)) list->header = header;
    }
    if (SameClass(s, WC_COMBOBOX) && (style & 0x3) != CBS_SIMPLE) {
        // The drop-down list: a hidden popup owned by the combo, shown while dropped.
        HWND list = CreateWindowExW(0, KV_COMBOLBOX, L"", WS_POPUP | WS_BORDER, x, y + 20, width, height,
                                    hwnd, 0, nullptr, nullptr);
        if (KvWndState* combo = KvWndFind(hwnd)) combo->dropList = list;
    }

    // CREATESTRUCT puts height before width and y before x, the reverse of this function's
    // parameters.
    CREATESTRUCTW cs{param,      nullptr,   nullptr, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // An answer of -1 to WM_CREATE vetoes the window: it is destroyed together with any helper
    // windows made above, and the caller gets null.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (KvWndFind(hwnd)) SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    return KvWndFind(hwnd) ? hwnd : nullptr;
}

namespace {
// Drops the posted messages of a window that is going away, so that the pump does not hand out
// messages for a dead handle.
void RemoveFromQueue(HWND hwnd) {
    auto& q = Reg().queue;
    q.erase(std::remove_if(q.begin(), q.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }), q.end());
}

// Climbs from hwnd through the parents. A window counts as its own descendant, owners are not
// followed, and a null or unknown hwnd gives false.
bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (KvWndState* s = KvWndFind(hwnd); s; s = KvWndFind(s->parent)) {
        if (s->hwnd == ancestor) return true;
    }
    return false;
}
} // namespace

// Takes down owned windows, then sends WM_DESTROY while the children still live, then destroys the
// children, and sends WM_NCDESTROY last. The record is erased only after that, so handlers of both
// messages can still query the window.
BOOL DestroyWindow(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || s->destroying) return FALSE;
    // Set before any message goes out: a handler that calls DestroyWindow on the same window again
    // gets FALSE instead of starting a second teardown.
    s->destroying = true;
    Registry& reg = Reg();
    // The focus is simply dropped when it is on this window or below it; no WM_KILLFOCUS is sent,
    // unlike in EnableWindow, which goes through SetFocus.
    if (reg.focus && IsDescendant(hwnd, reg.focus)) reg.focus = nullptr;
    // Owned popups go first, as at home.
    std::vector<HWND> owned;
    // The handles are collected first because each DestroyWindow erases entries from the map being
    // walked.
    for (auto& [h, w] : reg.windows) {
        if (w->owner == hwnd) owned.push_back(h);
    }
    for (HWND h : owned)
        DestroyWindow(h);
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    if ((s = KvWndFind(hwnd)) == nullptr) return TRUE;
    // A copy, since each child removes itself from the parent's list as it is destroyed.
    std::vector<HWND> children = s->children;
    for (HWND child : children)
        DestroyWindow(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    if ((s = KvWndFind(hwnd)) == nullptr) return TRUE;
    if (KvWndState* parent = KvWndFind(s->parent)) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    }
    RetireTemporary(*s);
    if (s->region) DeleteObject(s->region);
    // The C++ object may outlive the window, so its handle is cleared and it no longer refers to
    // the erased record.
    if (s->object) s->object->m_hWnd = nullptr;
    RemoveFromQueue(hwnd);
    reg.windows.erase(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return KvWndFind(hwnd) ? TRUE : FALSE;
}

// Calls the window's current procedure directly and returns its answer, without touching the
// queue. A dead or null handle gives 0, so callers may send to a window that a handler has just
// destroyed.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || !s->proc) return 0;
    return s->proc(hwnd, message, wParam, lParam);
}

// A null window is accepted and queues a message that belongs to no window, which is how
// PostQuitMessage works. An unknown handle is refused.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !KvWndFind(hwnd)) return FALSE;
    Reg().queue.push_back(MSG{hwnd, message, wParam, lParam, 0, POINT{0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    PostMessageW(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

namespace {
// The first waiting message for the filters, or a paint that is due.
BOOL TakeMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    auto& q = Reg().queue;
    // A window filter also lets through messages for that window's descendants. A message range of
    // 0 to 0 means no range filter; otherwise both ends are included.
    const auto wanted = [&](HWND target, UINT message) {
        if (hwnd && !IsDescendant(hwnd, target)) return false;
        return (!filterMin && !filterMax) || (message >= filterMin && message <= filterMax);
    };
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!wanted(it->hwnd, it->message)) continue;
        *msg = *it;
        // The message was copied out above, so erasing it is harmless to the caller. Without
        // PM_REMOVE it stays queued and the next call finds it again.
        if (removeMsg & PM_REMOVE) q.erase(it);
        return TRUE;
    }
    // With nothing posted, a window waiting to be painted gets WM_PAINT. Taking the
    // message validates the window: nothing draws, so nothing would validate it later.
    for (auto& [h, s] : Reg().windows) {
        if (!s->needsPaint || !wanted(h, WM_PAINT)) continue;
        *msg = MSG{h, WM_PAINT, 0, 0, 0, POINT{0, 0}};
        if (removeMsg & PM_REMOVE) s->needsPaint = false;
        return TRUE;
    }
    return FALSE;
}
} // namespace

// Tries the queue and due paints, then the UI driver, then gives up. Only a call with PM_REMOVE
// counts as a pump that has run dry, so merely peeking does not set the driver off.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg) return FALSE;
    if (TakeMessage(msg, hwnd, filterMin, filterMax, removeMsg)) return TRUE;
    // A pump that finds nothing left is where a UI driver may act; what it posted is
    // looked at once more.
    if (removeMsg & PM_REMOVE) {
        KvUiDriver* driver = KvGetUiDriver();
        // The driver gets one chance per call. If it reports that it acted but nothing matches the
        // filters, the call still answers FALSE.
        if (driver && driver->OnIdlePump() && TakeMessage(msg, hwnd, filterMin, filterMax, removeMsg)) return TRUE;
    }
    // An idle moment: temporaries of destroyed windows can go.
    Reg().retired.clear();
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    // The keys that type a character post it, as the keyboard layout would.
    const UINT key = static_cast<UINT>(msg->wParam);
    UINT ch = 0;
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == ' ')
        ch = key;
    else if (key >= '0' && key <= '9')
        ch = key;
    else if (key >= 'A' && key <= 'Z')
        ch = key - 'A' + 'a';
    if (!ch) return FALSE;
    PostMessageW(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

size_t KvPendingMessageCount() {
    return Reg().queue.size();
}

// Pumps until nothing is posted, no paint is due and the driver adds nothing more. WM_QUIT does
// not stop the loop; it is discarded and the rest is still delivered. The count leaves out WM_QUIT
// and the messages KvPreTranslate consumed.
size_t KvDispatchPendingMessages() {
    size_t delivered = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        if (KvPreTranslate(&msg)) continue;
        // Translated before dispatch, but WM_CHAR goes to the end of the queue, so the window
        // handles WM_KEYDOWN first and the character in a later round.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++delivered;
    }
    return delivered;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(s->proc);
    case GWL_ID:
        return static_cast<LONG_PTR>(s->id);
    case GWL_STYLE:
        return static_cast<LONG_PTR>(s->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(s->exStyle);
    case -21:
        return s->userData; // GWLP_USERDATA
    default:
        return 0;
    }
}

// Returns the previous value, which a subclasser needs to pass on to CallWindowProcW. Changing the
// style here sends no message and repaints nothing. An unsupported index changes nothing and gives
// 0.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return 0;
    const LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        // A null procedure is ignored, so the window keeps one that can be called.
        if (value) s->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_ID:
        s->id = static_cast<UINT>(value);
        break;
    case GWL_STYLE:
        s->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        s->exStyle = static_cast<DWORD>(value);
        break;
    case -21:
        s->userData = value;
        break;
    default:
        return 0;
    }
    return old;
}

LONG GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Default handling and the built-in class behaviour are the same function, so a replaced procedure
// reaches it equally through DefWindowProcW or by calling the original procedure.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ClassProc(hwnd, message, wParam, lParam);
}

// Answers the owner for a window without a parent, so a popup dialog leads to the window that
// opened it. Code that needs the real parent, such as the coordinate functions, reads the record's
// parent instead.
HWND GetParent(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return nullptr;
    return s->parent ? s->parent : s->owner;
}

HWND GetWindow(HWND hwnd, UINT command) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return nullptr;
    if (command == GW_CHILD) return s->children.empty() ? nullptr : s->children.front();
    if (command == GW_OWNER) return s->owner;
    // Siblings are the parent's children or, for a window without a parent, the top-level windows,
    // in creation order either way. The desktop is not in that list, so asking for its siblings
    // gives null.
    std::vector<HWND> siblings = s->parent ? KvWndFind(s->parent)->children : KvWndTopLevel();
    auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    if (self == siblings.end()) return nullptr;
    switch (command) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return self + 1 == siblings.end() ? nullptr : *(self + 1);
    case GW_HWNDPREV:
        return self == siblings.begin() ? nullptr : *(self - 1);
    default:
        return nullptr;
    }
}

namespace {
// Visits each child before that child's own children. A false answer from the callback travels up
// through the recursion and ends the whole walk, not just the current branch.
bool EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM data) {
    KvWndState* s = KvWndFind(parent);
    if (!s) return true;
    const std::vector<HWND> children = s->children; // the callback may change the family
    for (HWND child : children) {
        // An earlier callback may have destroyed this child, which is still in the copied list.
        if (!KvWndFind(child)) continue;
        if (!callback(child, data)) return false;
        if (!EnumDescendants(child, callback, data)) return false;
    }
    return true;
}
} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM data) {
    if (!callback || !KvWndFind(parent)) return FALSE;
    EnumDescendants(parent, callback, data);
    return TRUE;
}

// Searches direct children only, and the first in creation order wins when ids repeat. The id is
// compared unsigned, so -1 matches a control whose stored id is 0xFFFFFFFF.
HWND GetDlgItem(HWND dialog, int id) {
    KvWndState* s = KvWndFind(dialog);
    if (!s) return nullptr;
    for (HWND child : s->children) {
        KvWndState* c = KvWndFind(child);
        if (c && c->id == static_cast<UINT>(id)) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    return s ? static_cast<int>(s->id) : 0;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    return parent != hwnd && IsDescendant(parent, hwnd) ? TRUE : FALSE;
}

// Made on first use and made again if it was destroyed. It takes part in no list of top-level
// windows.
HWND GetDesktopWindow() {
    Registry& reg = Reg();
    if (!KvWndFind(reg.desktop))
        reg.desktop =
            CreateWindowExW(0, L"#32769", L"", WS_VISIBLE, 0, 0, 1920, 1080, nullptr, 0, nullptr, nullptr);
    return reg.desktop;
}

// Records the new focus before sending anything, so GetFocus already gives the new window inside
// the WM_KILLFOCUS handler. Setting the focus where it already is sends nothing.
HWND SetFocus(HWND hwnd) {
    Registry& reg = Reg();
    if (hwnd && !KvWndFind(hwnd)) return nullptr;
    HWND previous = reg.focus;
    if (previous == hwnd) return previous;
    reg.focus = hwnd;
    if (KvWndFind(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere or destroyed the new window, reg.focus
    // no longer matches and the outdated WM_SETFOCUS is left out.
    if (hwnd && reg.focus == hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() {
    return KvWndFind(Reg().focus) ? Reg().focus : nullptr;
}

// Returns whether the window was disabled before, not whether the call worked.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return FALSE;
    const BOOL wasDisabled = (s->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        s->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        s->style |= WS_DISABLED;
    // A disabled window must not keep the focus, for itself or for a control inside it; SetFocus
    // lets the control losing it send its kill-focus notification.
    if (!enable && Reg().focus && IsDescendant(hwnd, Reg().focus)) SetFocus(nullptr);
    // Sent only on a real change: enabling an already enabled window compares 0 with 0 and stays
    // silent.
    if (wasDisabled != !enable) SendMessageW(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    return s && !(s->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int command) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return FALSE;
    const BOOL wasVisible = (s->style & WS_VISIBLE) ? TRUE : FALSE;
    // Minimizing counts as hiding; every other command shows the window. The return value is the
    // visibility before the call.
    const bool show = command != SW_HIDE && command != SW_MINIMIZE;
    if (show)
        s->style |= WS_VISIBLE;
    else
        s->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (wasVisible != (show ? TRUE : FALSE)) SendMessageW(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
    return wasVisible;
}

// A window is visible only if each parent up the chain is too. The last lookup matters for an
// unknown handle, for which the loop does not run at all.
BOOL IsWindowVisible(HWND hwnd) {
    for (KvWndState* s = KvWndFind(hwnd); s; s = KvWndFind(s->parent)) {
        if (!(s->style & WS_VISIBLE)) return FALSE;
    }
    return KvWndFind(hwnd) ? TRUE : FALSE;
}

namespace {
// Adds up the offsets of the window and its parents. There are no borders or captions, so the
// client area starts at the window's own corner: a child at (10, 20) in a dialog at (100, 50) has
// its origin at (110, 70).
POINT ClientOrigin(HWND hwnd) {
    POINT origin{0, 0};
    for (KvWndState* s = KvWndFind(hwnd); s; s = KvWndFind(s->parent)) {
        origin.x += s->rect.left;
        origin.y += s->rect.top;
    }
    return origin;
}
} // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || !rect) return FALSE;
    // The rectangle is already relative to the parent, so only the parent's origin is added; for a
    // top-level window that is (0, 0).
    const POINT origin = ClientOrigin(s->parent);
    *rect = s->rect;
    rect->left += origin.x;
    rect->right += origin.x;
    rect->top += origin.y;
    rect->bottom += origin.y;
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || !rect) return FALSE;
    *rect = RECT{0, 0, s->rect.right - s->rect.left, s->rect.bottom - s->rect.top};
    return TRUE;
}

// Fills in the parts the flags leave alone, lets the window adjust the result, then stores it and
// reports it. WM_MOVE and WM_SIZE follow only if the position or size really differs from before.
// The z-order argument is ignored.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return FALSE;
    WINDOWPOS pos{hwnd, nullptr, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = s->rect.left;
        pos.y = s->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = s->rect.right - s->rect.left;
        pos.cy = s->rect.bottom - s->rect.top;
    }
    // The handler may change pos, and the changed values are what gets stored; this is how a
    // window can restrict its own size or position.
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(s = KvWndFind(hwnd))) return FALSE;
    const RECT old = s->rect;
    s->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(s = KvWndFind(hwnd))) return TRUE;
    if (old.left != s->rect.left || old.top != s->rect.top)
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(s->rect.left, s->rect.top));
    if (!(s = KvWndFind(hwnd))) return TRUE;
    const int w = s->rect.right - s->rect.left, h = s->rect.bottom - s->rect.top;
    if (old.right - old.left != w || old.bottom - old.top != h)
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) return FALSE;
    if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!KvWndFind(hwnd) || !point) return FALSE;
    const POINT origin = ClientOrigin(hwnd);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    if (!KvWndFind(hwnd) || !point) return FALSE;
    const POINT origin = ClientOrigin(hwnd);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// The whole window is marked whatever rectangle is given. The mark lasts until UpdateWindow or a
// removing PeekMessageW turns it into WM_PAINT.
BOOL InvalidateRect(HWND hwnd, LPCRECT, BOOL) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return FALSE;
    ++s->redrawCount;
    s->needsPaint = true;
    s->drawnLines.clear(); // what was drawn is drawn again
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return FALSE;
    if (s->needsPaint) {
        // Cleared before the message is sent, so an invalidation made by the WM_PAINT handler
        // itself survives and leads to another paint.
        s->needsPaint = false;
        SendMessageW(hwnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags) {
    if (!IsWindow(hwnd)) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

// Text goes through messages rather than the record, so a replaced window procedure sees it and an
// edit sends its change notifications.
int SetWindowTextW(HWND hwnd, LPCWSTR text) {
    return static_cast<int>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int bufferMax) {
    return static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferMax), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return 0;
    // The window takes the region over, as at home: it keeps a copy of its own and the
    // caller's handle goes, so a caller that deletes it again does no harm.
    HRGN own = nullptr;
    if (region) {
        own = CreateRectRgn(0, 0, 0, 0);
        if (CombineRgn(own, region, nullptr, RGN_COPY) == ERROR) {
            DeleteObject(own);
            return 0;
        }
        DeleteObject(region);
    }
    // Reached only once the new copy exists, so a region that cannot be copied leaves the old one
    // in place. A null region ends here too and leaves the window without one.
    if (s->region) DeleteObject(s->region);
    s->region = own;
    if (redraw) ++s->redrawCount;
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s || !s->region || !region) return ERROR;
    return CombineRgn(region, s->region, nullptr, RGN_COPY);
}

// Goes to the parent only, not to an owner, so a control without a parent tells nobody. The id
// fills the low word and the code the high word: id 1000 (0x3E8) with EN_CHANGE (0x0300) gives
// 0x030003E8.
void KvNotifyParentCommand(HWND control, UINT code) {
    KvWndState* s = KvWndFind(control);
    if (!s || !s->parent) return;
    SendMessageW(s->parent, WM_COMMAND, MAKEWPARAM(s->id, code), reinterpret_cast<LPARAM>(control));
}

// Fills in the sender fields; the caller sets the code beforehand. The parent's answer is returned
// so that a caller can honour a refusal.
LRESULT KvNotifyParent(HWND control, NMHDR* hdr) {
    KvWndState* s = KvWndFind(control);
    if (!s || !s->parent || !hdr) return 0;
    hdr->hwndFrom = control;
    hdr->idFrom = s->id;
    return SendMessageW(s->parent, WM_NOTIFY, s->id, reinterpret_cast<LPARAM>(hdr));
}

void KvResetWindows() {
    Registry& reg = Reg();
    // The list is a snapshot, so it may name popups that went with their owner in an earlier step;
    // DestroyWindow just answers FALSE for those.
    for (HWND top : KvWndTopLevel())
        DestroyWindow(top);
    if (reg.desktop) DestroyWindow(reg.desktop);
    reg.desktop = nullptr;
    // Windows whose parent refused to go (none should be left) are dropped as they are.
    for (auto& [h, s] : reg.windows) {
        if (s->object) s->object->m_hWnd = nullptr;
        RetireTemporary(*s);
    }
    reg.windows.clear();
    reg.queue.clear();
    reg.focus = nullptr;
    // Last, after the loop above has moved the leftover temporaries here and the records are gone.
    reg.retired.clear();
}

// --- What each window class does by itself ---

namespace {
// Cuts the text to the buffer and always ends it with a null, which the returned length leaves
// out: seven characters into a buffer of 5 copy 4 and return 4.
LRESULT CopyText(const std::wstring& text, WPARAM bufferMax, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || bufferMax == 0) return 0;
    const size_t n = std::min(text.size(), static_cast<size_t>(bufferMax) - 1);
    std::wmemcpy(out, text.c_str(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

// A combo box's drop-down list shows the combo's items: a click selects one (the
// combo's parent hears CBN_SELCHANGE), releasing the button closes the list.
LRESULT DropListProc(KvWndState& list, UINT message, WPARAM wParam, LPARAM lParam) {
    // The list holds no items of its own. Count, selection, scroll position and heights are all
    // read from the owning combo, so the two cannot drift apart.
    KvWndState* combo = KvWndFind(list.owner);
    if (!combo) return LB_ERR;
    const int count = static_cast<int>(combo->items.size());
    auto heightOf = [&](int i) {
        return combo->items[i].height > 0 ? combo->items[i].height : combo->itemHeight;
    };
    switch (message) {
    case LB_GETCOUNT:
        return count;
    case LB_GETCURSEL:
        return combo->curSel;
    case LB_GETTOPINDEX:
        return combo->topIndex;
    case LB_GETITEMHEIGHT: {
        const int index = static_cast<int>(wParam);
        return index >= 0 && index < count ? heightOf(index) : combo->itemHeight;
    }
    case LB_GETITEMRECT: {
        const int index = static_cast<int>(wParam);
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || index < 0 || index >= count) return LB_ERR;
        int top = 0;
        // Positions are measured from the first item in view. With topIndex 2 and items 16 high,
        // item 4 gets top 32 and bottom 48.
        for (int i = combo->topIndex; i < index; ++i)
            top += heightOf(i);
        *rect = RECT{0, top, list.rect.right - list.rect.left, top + heightOf(index)};
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Read as signed, so a point above the list is negative and hits no item. A point below
        // the last item also leaves the selection alone.
        const int y = static_cast<short>(HIWORD(lParam));
        int top = 0;
        for (int i = combo->topIndex; i < count; ++i) {
            if (y >= top && y < top + heightOf(i)) {
                combo->curSel = i;
                // The text is updated before the parent hears CBN_SELCHANGE, so its handler reads
                // the new one. The combo is not touched after the notification, as the handler may
                // destroy it.
                ComboTextFromSelection(*combo);
                KvNotifyParentCommand(combo->hwnd, CBN_SELCHANGE);
                break;
            }
            top += heightOf(i);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        // Closing the list sends CBN_CLOSEUP, whose handler may destroy the combo, so the handle
        // is kept and checked before CBN_SELENDOK is sent.
        HWND comboHwnd = combo->hwnd;
        SendMessageW(comboHwnd, CB_SHOWDROPDOWN, FALSE, 0);
        if (KvWndFind(comboHwnd)) KvNotifyParentCommand(comboHwnd, CBN_SELENDOK);
        return 0;
    }
    default:
        return 0;
    }
}

// The first procedure of every window and the end of default handling. Cases that notify the
// parent change the record first and do not use it afterwards, because the parent's handler may
// destroy the control.
LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    KvWndState* s = KvWndFind(hwnd);
    if (!s) return 0;
    const bool isEdit = SameClass(*s, WC_EDIT);
    const bool isCombo = SameClass(*s, WC_COMBOBOX);
    const bool isList = SameClass(*s, WC_LISTBOX);
    const bool isButton = SameClass(*s, WC_BUTTON);
    switch (message) {
    case WM_SETTEXT: {
        s->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        if (isEdit) {
            // Text set by the program counts as unmodified, though the parent still hears of it.
            // The flag is cleared before the notifications, so a handler may set it again and that
            // stays.
            s->modified = false;
            KvNotifyParentCommand(hwnd, EN_UPDATE);
            KvNotifyParentCommand(hwnd, EN_CHANGE);
        }
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(s->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(s->text.size());
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (lParam) ++s->redrawCount;
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_CLOSE:
        if (SameClass(*s, WC_DIALOG))
            SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        else
            DestroyWindow(hwnd);
        return 0;
    case WM_HELP:
        // Unhandled help goes up to the parent, as at home.
        if (s->parent) return SendMessageW(s->parent, WM_HELP, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
        if (isEdit)
            KvNotifyParentCommand(hwnd, EN_SETFOCUS);
        else if (isCombo)
            KvNotifyParentCommand(hwnd, CBN_SETFOCUS);
        else if (isList)
            KvNotifyParentCommand(hwnd, LBN_SETFOCUS);
        else if (SameClass(*s, WC_LISTVIEW) || SameClass(*s, WC_TREEVIEW)) {
            NMHDR hdr{};
            hdr.code = NM_SETFOCUS;
            KvNotifyParent(hwnd, &hdr);
        }
        return 0;
    case WM_KILLFOCUS:
        if (isEdit)
            KvNotifyParentCommand(hwnd, EN_KILLFOCUS);
        else if (isCombo)
            KvNotifyParentCommand(hwnd, CBN_KILLFOCUS);
        else if (isList)
            KvNotifyParentCommand(hwnd, LBN_KILLFOCUS);
        else if (SameClass(*s, WC_LISTVIEW) || SameClass(*s, WC_TREEVIEW)) {
            NMHDR hdr{};
            hdr.code = NM_KILLFOCUS;
            KvNotifyParent(hwnd, &hdr);
        }
        return 0;
    case LB_GETTOPINDEX:
    case LB_GETITEMHEIGHT:
    case LB_GETITEMRECT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (SameClass(*s, KV_COMBOLBOX)) return DropListProc(*s, message, wParam, lParam);
        if (message == WM_LBUTTONDOWN && SameClass(*s, WC_LISTVIEW)) return KvListViewButtonDown(hwnd, lParam);
        if (message == LB_GETTOPINDEX) return s->topIndex;
        if (message == LB_GETITEMHEIGHT) return s->itemHeight;
        return 0;
    case BM_GETCHECK:
        return isButton ? s->check : 0;
    case BM_SETCHECK:
        // Only stores the state: the parent is not told and other radio buttons keep their check.
        // BM_CLICK does both.
        if (isButton) s->check = static_cast<int>(wParam);
        return 0;
    case BM_CLICK:
        if (!isButton || (s->style & WS_DISABLED)) return 0;
        switch (s->style & BS_TYPEMASK) {
        case BS_AUTOCHECKBOX:
            s->check = s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            break;
        case BS_AUTO3STATE:
            // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
            s->check = (s->check + 1) % 3;
            break;
        case BS_AUTORADIOBUTTON: {
            // The other automatic radio buttons of the group lose their check.
            KvWndState* parent = KvWndFind(s->parent);
            if (parent) {
                auto& sib = parent->children;
                auto self = std::find(sib.begin(), sib.end(), hwnd);
                auto first = self;
                // Goes back to the nearest button with WS_GROUP, or to the first child if there is
                // none; a clicked button that itself has WS_GROUP stops at once.
                while (first != sib.begin()) {
                    KvWndState* f = KvWndFind(*first);
                    if (f && (f->style & WS_GROUP)) break;
                    --first;
                }
                for (auto it = first; it != sib.end(); ++it) {
                    KvWndState* b = KvWndFind(*it);
                    if (!b) continue;
                    // The next WS_GROUP starts another group. With children A (WS_GROUP), B, C, D
                    // (WS_GROUP), a click on C starts at A, clears A, B and C, stops at D, and C
                    // is then checked.
                    if (it != first && (b->style & WS_GROUP)) break;
                    if (SameClass(*b, WC_BUTTON) && (b->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                        b->check = BST_UNCHECKED;
                }
            }
            s->check = BST_CHECKED;
            break;
        }
        default:
            break;
        }
        // Sent after the check has changed, so the handler reads the new state. Buttons without
        // automatic behaviour send it too, with their check untouched.
        KvNotifyParentCommand(hwnd, BN_CLICKED);
        return 0;
    case EM_GETMODIFY:
        return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_LIMITTEXT:
        s->textLimit = static_cast<int>(wParam);
        return 0;
    case EM_SETSEL:
        s->selStart = static_cast<int>(wParam);
        s->selEnd = static_cast<int>(lParam);
        return 0;
    case CB_GETCOUNT:
    case LB_GETCOUNT:
        if (SameClass(*s, KV_COMBOLBOX)) return DropListProc(*s, message, wParam, lParam);
        return static_cast<LRESULT>(s->items.size());
    case CB_GETCURSEL:
    case LB_GETCURSEL:
        if (SameClass(*s, KV_COMBOLBOX)) return DropListProc(*s, message, wParam, lParam);
        return s->curSel;
    case CB_SETCURSEL:
    case LB_SETCURSEL: {
        const int index = static_cast<int>(wParam);
        // An index outside the list clears the selection. The answer tells the cases apart: 0 for
        // a deliberate -1, -1 for any other bad index. No selection notification is sent for a
        // change made by the program.
        if (index < 0 || index >= static_cast<int>(s->items.size())) {
            s->curSel = -1;
            if (isCombo) ComboTextFromSelection(*s);
            return index == -1 ? 0 : -1;
        }
        s->curSel = index;
        if (isCombo) ComboTextFromSelection(*s);
        return index;
    }
    case CB_SHOWDROPDOWN: {
        const bool drop = wParam != 0;
        if (drop == s->droppedState) return TRUE;
        // Set before the parent is told, so a handler that asks for the same state again returns
        // early instead of notifying twice.
        s->droppedState = drop;
        HWND list = s->dropList;
        if (drop) {
            // Sent before the list is shown, which lets the parent fill in the items at this
            // point. Its handler may also destroy the list, hence the check that follows.
            KvNotifyParentCommand(hwnd, CBN_DROPDOWN);
            if (!KvWndFind(list)) return TRUE;
            ShowWindow(list, SW_SHOW);
            // The list asks the combo for its colours as it paints: the combo learns
            // the list's handle this way.
            SendMessageW(hwnd, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(list));
        } else {
            if (KvWndFind(list)) ShowWindow(list, SW_HIDE);
            KvNotifyParentCommand(hwnd, CBN_CLOSEUP);
        }
        return TRUE;
    }
    case SB_SETTEXTW: {
        // Only the low byte names the part; the bits above it carry drawing flags. A wParam of
        // 0x0102 sets the text of part 2.
        const size_t part = static_cast<size_t>(wParam & 0xFF);
        if (part >= 256) return FALSE;
        if (s->items.size() <= part) s->items.resize(part + 1);
        s->items[part].text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        ++s->redrawCount;
        return TRUE;
    }
    case SB_GETTEXTW: {
        const size_t part = static_cast<size_t>(wParam);
        if (part >= s->items.size()) return 0;
        const std::wstring& text = s->items[part].text;
        if (lParam) {
            std::wmemcpy(reinterpret_cast<LPWSTR>(lParam), text.c_str(), text.size() + 1);
        }
        return static_cast<LRESULT>(text.size());
    }
    case SB_SETPARTS: {
        const int n = static_cast<int>(wParam);
        if (n < 0 || n > 256) return FALSE;
        const int* edges = reinterpret_cast<const int*>(lParam);
        // A null array gives an empty range and so clears the edges. The items only grow, so texts
        // already set for higher parts are kept.
        s->parts.assign(edges, edges + (edges ? n : 0));
        if (s->items.size() < static_cast<size_t>(n)) s->items.resize(static_cast<size_t>(n));
        return TRUE;
    }
    case PBM_SETPOS: {
        const int old = s->pos;
        // The range may be stored reversed, and std::clamp needs its lower bound first, hence min
        // and max. With a range of 0 to 100, position 150 is stored as 100, and the previous
        // position is returned.
        s->pos = std::clamp(static_cast<int>(wParam), std::min(s->rangeLower, s->rangeUpper),
                            std::max(s->rangeLower, s->rangeUpper));
        return old;
    }
    case PBM_SETRANGE32:
        s->rangeLower = static_cast<int>(wParam);
        s->rangeUpper = static_cast<int>(lParam);
        return 0;
    default:
        return 0;
    }
}
} // namespace
