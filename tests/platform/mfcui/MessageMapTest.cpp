// Message maps and the window layer: notifications from the user's actions reach their
// handlers, reflection, the posted-message queue, subclassing, geometry, destruction.
#include "UiTestSupport.h"
#include "mfc/KvWndState.h"

#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// Twenty to 22 form one block because the map takes them as a range, so 21 is valid although it
// has no name. kApply and kOther have no map entry on purpose.
const UINT kOk = 10, kApply = 11, kOption1 = 20, kOption3 = 22, kCombo = 30, kEdit = 40, kOther = 41,
           kList = 50;
const UINT WM_APP_PING = WM_USER + 1;

// A top-level window whose message map records what reaches it.
class Recorder : public CWnd {
public:
    // Tests compare this list as a whole, so an extra, missing or reordered notification fails
    // them, not just a wrong one.
    std::vector<std::wstring> log;

    void Record(const std::wstring& what) { log.push_back(what); }
    void OnOk() { Record(L"ok"); }
    void OnOption(UINT id) { Record(L"option " + std::to_wstring(id)); }
    void OnComboDrop() { Record(L"dropdown"); }
    void OnComboChange() { Record(L"selchange"); }
    void OnComboClose() { Record(L"closeup"); }
    void OnComboOk() { Record(L"selendok"); }
    void OnEditChange() { Record(L"change"); }
    void OnEditKill() { Record(L"killfocus"); }
    void OnListClick(NMHDR* hdr, LRESULT* result) {
        Record(L"click " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem));
        *result = 0;
    }
    void OnListChanged(NMHDR* hdr, LRESULT*) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        // XOR keeps just the bits that differ between the two states. Going from 0 to
        // LVIS_SELECTED logs "on" and the reverse logs "off", while a change of the focused state
        // alone leaves the bit equal and logs nothing.
        if ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED)
            Record(L"item " + std::to_wstring(nm->iItem) +
                   ((nm->uNewState & LVIS_SELECTED) ? L" on" : L" off"));
    }
    void OnColumn(NMHDR* hdr, LRESULT*) {
        Record(L"column " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem));
    }
    LRESULT OnPing(WPARAM w, LPARAM) {
        Record(L"ping " + std::to_wstring(w));
        // Doubling the argument gives the sender a value it did not pass in, which proves that the
        // handler's result travels back through SendMessage.
        return static_cast<LRESULT>(w) * 2;
    }
    void OnSize(UINT, int cx, int cy) { Record(L"size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy)); }
    void OnDestroy() {
        Record(L"destroy");
        CWnd::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

// Entries are matched by notification code as well as by control id, so the four combo entries
// share kCombo and still reach separate handlers.
BEGIN_MESSAGE_MAP(Recorder, CWnd)
ON_BN_CLICKED(kOk, &Recorder::OnOk)
ON_CONTROL_RANGE(BN_CLICKED, kOption1, kOption3, &Recorder::OnOption)
ON_CBN_DROPDOWN(kCombo, &Recorder::OnComboDrop)
ON_CBN_SELCHANGE(kCombo, &Recorder::OnComboChange)
ON_CBN_CLOSEUP(kCombo, &Recorder::OnComboClose)
ON_CBN_SELENDOK(kCombo, &Recorder::OnComboOk)
ON_EN_CHANGE(kEdit, &Recorder::OnEditChange)
ON_EN_KILLFOCUS(kEdit, &Recorder::OnEditKill)
ON_NOTIFY(NM_CLICK, kList, &Recorder::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGED, kList, &Recorder::OnListChanged)
ON_NOTIFY(LVN_COLUMNCLICK, kList, &Recorder::OnColumn)
ON_MESSAGE(WM_APP_PING, &Recorder::OnPing)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class MessageMapTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The origin (100, 50) is part of the geometry test's arithmetic. WS_POPUP without a
        // border or caption also makes the client area start at the window's own corner.
        ASSERT_TRUE(frame.CreateEx(0, L"KvTestFrame", L"Frame", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300,
                                   nullptr, 0));
        // Creation can already send messages that the map records, such as WM_SIZE, so each test
        // starts from an empty log.
        frame.log.clear();
    }
    HWND Child(LPCWSTR cls, UINT id, DWORD style, LPCWSTR text = L"") {
        return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 100, 20, frame.m_hWnd, id,
                               nullptr, nullptr);
    }

    // As a fixture member the window object is still alive during TearDown and is destroyed after
    // it.
    Recorder frame;
};

TEST_F(MessageMapTest, ButtonClicksReachCommandAndRangeHandlers) {
    HWND ok = Child(WC_BUTTON, kOk, BS_PUSHBUTTON);
    // The id is 21, inside the range but at neither end, and the handler must receive that very
    // id.
    HWND option = Child(WC_BUTTON, kOption1 + 1, BS_AUTOCHECKBOX);
    HWND unmapped = Child(WC_BUTTON, kApply, BS_PUSHBUTTON);
    EXPECT_TRUE(KvUiUser::Click(ok));
    EXPECT_TRUE(KvUiUser::Click(option));
    // Click reports that the button took the click, not that someone handled it, so it succeeds
    // here although the log gains no entry.
    EXPECT_TRUE(KvUiUser::Click(unmapped));
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"ok", L"option 21"}));
    // BS_AUTOCHECKBOX toggles its own check mark; the parent's handler does nothing to the state.
    EXPECT_EQ(SendMessageW(option, BM_GETCHECK, 0, 0), BST_CHECKED);

    // A disabled button cannot be clicked.
    EnableWindow(ok, FALSE);
    EXPECT_FALSE(KvUiUser::Click(ok));
    EXPECT_EQ(frame.log.size(), 2u);
}

TEST_F(MessageMapTest, ComboSelectionSendsNotificationsInOrder) {
    HWND combo = Child(WC_COMBOBOX, kCombo, CBS_DROPDOWNLIST);
    auto* box = static_cast<CComboBox*>(CWnd::FromHandle(combo));
    box->AddString(L"Fillet");
    box->AddString(L"Chamfer");
    ASSERT_TRUE(KvUiUser::SelectComboItem(combo, 1));
    // The order is part of the contract: the selection change is reported before the list closes,
    // and the accepting selendok comes last.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"dropdown", L"selchange", L"closeup", L"selendok"}));
    EXPECT_EQ(box->GetCurSel(), 1);
    CString text;
    box->GetWindowText(text);
    EXPECT_STREQ(text, L"Chamfer");
    // Two strings were added, so the valid indexes are 0 and 1, and 2 is the first one past the
    // end.
    EXPECT_FALSE(KvUiUser::SelectComboItem(combo, 2));
}

TEST_F(MessageMapTest, EditTypingChangesAndFocusLeavingKillsFocus) {
    HWND edit = Child(WC_EDIT, kEdit, WS_TABSTOP);
    HWND other = Child(WC_EDIT, kOther, WS_TABSTOP);
    ASSERT_TRUE(KvUiUser::TypeText(edit, L"12.5"));
    // Four typed characters give a single change entry, because TypeText replaces the content as
    // one edit here.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"change"}));
    EXPECT_TRUE(static_cast<CEdit*>(CWnd::FromHandle(edit))->GetModify());
    ASSERT_TRUE(KvUiUser::Focus(other));
    // Focusing the second edit adds one entry for the edit that loses the focus. Notifications
    // from kOther would not show, since the map has no entry for it.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"change", L"killfocus"}));
    EXPECT_EQ(GetFocus(), other);
}

TEST_F(MessageMapTest, ListControlClicksAndColumnClicksReachNotifyHandlers) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &frame, kList));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"Status", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"Boss");
    list.InsertItem(1, L"Cut");
    // Inserting items may notify the parent as well; clearing here leaves just what the clicks
    // cause.
    frame.log.clear();

    ASSERT_TRUE(KvUiUser::ClickListItem(list.m_hWnd, 1));
    ASSERT_TRUE(KvUiUser::ClickListItem(list.m_hWnd, 0));
    ASSERT_TRUE(KvUiUser::ClickListColumn(list.m_hWnd, 1));
    EXPECT_FALSE(KvUiUser::ClickListColumn(list.m_hWnd, 2));
    // The second click shows the order inside one selection: the old item goes off, the new one
    // goes on, and then the click itself is reported. The refused click on column 2 leaves no
    // entry, as the list has columns 0 and 1.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"item 1 on", L"click 1", L"item 1 off", L"item 0 on",
                                                    L"click 0", L"column 1"}));
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    // Starting at -1 makes the search include item 0, which a start at 0 would skip.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

// A list that handles its own clicks; only the _EX form lets the parent see them too.
class SelfSortingList : public CListCtrl {
public:
    int clicks = 0;
    int columns = 0;
    void OnClick(NMHDR*, LRESULT*) { ++clicks; }
    // FALSE means "not handled to the end", so the notification goes on to the parent after the
    // control has counted it. TRUE would stop it here.
    BOOL OnColumn(NMHDR*, LRESULT*) {
        ++columns;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

// The plain reflect entry ends the routing once its handler has run; the _EX entry lets the
// handler's return value decide.
BEGIN_MESSAGE_MAP(SelfSortingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, &SelfSortingList::OnClick)
ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, &SelfSortingList::OnColumn)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ReflectedNotificationsReachTheControlFirst) {
    SelfSortingList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &frame, kList));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"Boss");
    frame.log.clear();
    KvUiUser::ClickListItem(list.m_hWnd, 0);
    KvUiUser::ClickListColumn(list.m_hWnd, 0);
    EXPECT_EQ(list.clicks, 1);
    EXPECT_EQ(list.columns, 1);
    // The parent saw the item change and the column click, not the reflected click.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"item 0 on", L"column 0"}));
}

TEST_F(MessageMapTest, PostedMessagesAreDispatchedInOrderAndSentOnesAtOnce) {
    // A sent message bypasses the queue: the handler has run and its result, 21 * 2 = 42, is back
    // before the next line.
    EXPECT_EQ(frame.SendMessage(WM_APP_PING, 21), 42);
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"ping 21"}));
    frame.log.clear();
    for (WPARAM i = 1; i <= 3; ++i)
        frame.PostMessage(WM_APP_PING, i);
    // Posting just queues, so no handler has run yet and all three messages are still pending.
    EXPECT_TRUE(frame.log.empty());
    EXPECT_EQ(KvPendingMessageCount(), 3u);

    // A filter takes a later message out of order; the rest keep theirs.
    MSG msg;
    // PM_NOREMOVE looks at the oldest match, ping 1, and leaves it queued. That is why the
    // dispatch below still counts three.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP_PING, WM_APP_PING, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // No WM_CLOSE is queued, so the filter finds nothing, and PM_REMOVE must not take one of the
    // pings instead.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(KvDispatchPendingMessages(), 3u);
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"ping 1", L"ping 2", L"ping 3"}));
}

TEST_F(MessageMapTest, MessagesPostedToADestroyedWindowAreDropped) {
    HWND button = Child(WC_BUTTON, kOk, BS_PUSHBUTTON);
    // The queue now holds a click for the button and, after the next line, a ping for the frame.
    // Destroying the button removes its message alone, so the count falls from two to one.
    PostMessageW(button, BM_CLICK, 0, 0);
    frame.PostMessage(WM_APP_PING, 5);
    DestroyWindow(button);
    EXPECT_EQ(KvPendingMessageCount(), 1u);
    // The handle no longer names a window, so the post is refused at once instead of being queued
    // and dropped later.
    EXPECT_FALSE(PostMessageW(button, BM_CLICK, 0, 0));
    KvDispatchPendingMessages();
    // An "ok" entry here would mean that the stale click was still delivered.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"ping 5"}));
}

namespace {
// A window procedure is a plain function with no object behind it, so the procedure to chain to
// and the counter have to live at namespace scope.
WNDPROC previousProc = nullptr;
int swallowed = 0;
LRESULT CALLBACK_Filter(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CHAR && w == L'x') {
        ++swallowed;
        return 0;
    }
    // Whatever is not swallowed has to be passed on, or the edit would lose its built-in
    // behaviour, including storing its text.
    return CallWindowProcW(previousProc, hwnd, message, w, l);
}
} // namespace

TEST_F(MessageMapTest, SubclassedProcedureSeesMessagesFirstAndChainsToThePrevious) {
    HWND edit = Child(WC_EDIT, kEdit, 0);
    // The counter outlives a test, so a repeated run in the same process would otherwise start
    // from the old count.
    swallowed = 0;
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CALLBACK_Filter)));
    ASSERT_NE(previousProc, nullptr);
    // The swallowed character never reaches the edit, so it neither alters the text nor sends a
    // change. The single "change" expected below comes from SetWindowTextW, which passes through
    // the filter.
    SendMessageW(edit, WM_CHAR, L'x', 0);
    SetWindowTextW(edit, L"kept");
    EXPECT_EQ(swallowed, 1);
    wchar_t text[16];
    // The returned length leaves out the terminating null: "kept" gives 4.
    EXPECT_EQ(GetWindowTextW(edit, text, 16), 4);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"change"}));
}

TEST_F(MessageMapTest, ChildrenAreWalkedInCreationOrder) {
    HWND first = Child(WC_STATIC, 1, 0);
    HWND second = Child(WC_EDIT, 2, 0);
    // The grandchild is created last but hangs below the first child, which separates creation
    // order from tree order.
    HWND grandchild = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD, 0, 0, 1, 1, first, 3, nullptr, nullptr);
    EXPECT_EQ(frame.GetWindow(GW_CHILD)->m_hWnd, first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
    std::vector<HWND> seen;
    EnumChildWindows(
        frame.m_hWnd,
        [](HWND hwnd, LPARAM data) {
            // The vector travels through the LPARAM because a callback without captures has no
            // other access to it. Returning TRUE keeps the enumeration going.
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // The walk goes down before it goes sideways, so the grandchild comes before the second child
    // although it was created later.
    EXPECT_EQ(seen, (std::vector<HWND>{first, grandchild, second}));
}

TEST_F(MessageMapTest, GeometryIsBookkeptInParentAndScreenCoordinates) {
    HWND child = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, 15, 25, 60, 30, frame.m_hWnd, 7,
                                 nullptr, nullptr);
    CRect rect;
    GetWindowRect(child, &rect);
    // Screen position is the parent's origin plus the child's offset: 100 + 15 = 115 and 50 + 25 =
    // 75. Adding the size 60 x 30 gives 175 and 105.
    EXPECT_EQ(rect, CRect(115, 75, 175, 105));
    GetClientRect(child, &rect);
    EXPECT_EQ(rect, CRect(0, 0, 60, 30));
    CPoint point(120, 80);
    ScreenToClient(child, &point);
    // The child's screen origin is subtracted: 120 - 115 = 5 and 80 - 75 = 5.
    EXPECT_EQ(point, CPoint(5, 5));

    frame.MoveWindow(0, 0, 640, 480);
    // SWP_NOSIZE makes the two zeros meaningless, so the window moves but keeps 640 x 480 and no
    // second size entry appears. The right and bottom edges become 10 + 640 and 10 + 480.
    frame.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"size 640x480"}));
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(10, 10, 650, 490));
}

// A heap window that deletes itself after its last message.
class SelfDeleting : public CWnd {
public:
    // The log is held by reference and written to in the destructor, so it has to outlive the
    // window object.
    explicit SelfDeleting(std::vector<std::wstring>& log) : log_(log) {}
    ~SelfDeleting() override { log_.push_back(L"deleted"); }
    // Objects of this class must come from new, and a caller must not touch the pointer once
    // DestroyWindow has been called.
    void PostNcDestroy() override { delete this; }
    void OnDestroy() {
        // The comparison is written as 1 or 0, so "destroy 1" records that the child with id 3
        // could still be found at this moment.
        log_.push_back(L"destroy " + std::to_wstring(CWnd::FromHandle(::GetDlgItem(m_hWnd, 3)) != nullptr));
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::wstring>& log_;
};

BEGIN_MESSAGE_MAP(SelfDeleting, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, DestroyingSendsDestroyBeforeChildrenGoAndEndsWithPostNcDestroy) {
    std::vector<std::wstring> log;
    auto* wnd = new SelfDeleting(log);
    ASSERT_TRUE(wnd->CreateEx(0, L"KvTestFrame", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    // The handle is copied now because the object is gone after DestroyWindow and its m_hWnd can
    // no longer be read.
    HWND hwnd = wnd->m_hWnd;
    HWND child = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD, 0, 0, 1, 1, hwnd, 3, nullptr, nullptr);
    const size_t before = KvWndLiveCount();
    wnd->DestroyWindow();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"destroy 1", L"deleted"}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(child));
    // Two windows leave the registry, the top-level one and its child.
    EXPECT_EQ(KvWndLiveCount(), before - 2);
}

TEST_F(MessageMapTest, DestroyingTheParentTakesTheFocusAwayFromItsChildren) {
    HWND edit = Child(WC_EDIT, kEdit, 0);
    KvUiUser::Focus(edit);
    frame.DestroyWindow();
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(frame.m_hWnd, nullptr);
    // Just the last entry is compared, so whatever the loss of focus logs beforehand does not
    // matter.
    EXPECT_EQ(frame.log.back(), L"destroy");
}

} // namespace

namespace {

// A window with a smallest size, as resizable sheets have.
class MinimumSized : public CWnd {
public:
    int helpRequests = 0;
    void OnGetMinMaxInfo(MINMAXINFO* info) { info->ptMinTrackSize = POINT{300, 200}; }
    BOOL OnHelpInfo(HELPINFO* info) {
        // Adding the id checks two things in one number: which control asked, and that the request
        // arrived once. A second delivery would give 34.
        helpRequests += info->iCtrlId;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MinimumSized, CWnd)
ON_WM_GETMINMAXINFO()
ON_WM_HELPINFO()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, UserResizingStopsAtTheMinimumTrackingSize) {
    MinimumSized wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 0, 0, 400, 300,
                             nullptr, 0));
    // The width 100 is below the minimum and is raised to 300, while the height 250 is above 200
    // and stays as asked.
    ASSERT_TRUE(KvUiUser::Resize(wnd.m_hWnd, 100, 250));
    CRect rect;
    wnd.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(300, 250));
    // A program may still make it smaller.
    wnd.MoveWindow(0, 0, 50, 50);
    wnd.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(50, 50));
}

TEST_F(MessageMapTest, HelpOnAControlGoesUpToTheWindowThatHandlesIt) {
    MinimumSized wnd;
    ASSERT_TRUE(wnd.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
    HWND group = CreateWindowExW(0, WC_STATIC, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, wnd.m_hWnd, 5,
                                 nullptr, nullptr);
    HWND edit =
        CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, group, 17, nullptr, nullptr);
    // The static group does not handle help, so the request climbs from the edit past it to the
    // top window. The id reported stays 17, the edit's, not 5, the group's.
    ASSERT_TRUE(KvUiUser::RequestHelp(edit));
    EXPECT_EQ(wnd.helpRequests, 17);
}

// An edit that refuses to lose the focus while its text is not a number, as unit
// edits do on the reflected EN_KILLFOCUS.
class NumberEdit : public CEdit {
public:
    int refusals = 0;
    void OnKillFocus() {
        CString text;
        GetWindowText(text);
        // An unmodified edit may always be left. The search finds nothing both for digits alone
        // and for empty text, so either lets the focus go.
        if (!GetModify() ||
            std::wstring(text.GetString()).find_first_not_of(L"0123456789") == std::wstring::npos)
            return;
        ++refusals;
        // Clearing the flag before taking the focus back means the same text is refused once. The
        // next attempt to leave passes unless the user has typed again, so nobody gets trapped in
        // the control.
        SetModify(FALSE);
        SetFocus();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NumberEdit, CEdit)
ON_CONTROL_REFLECT(EN_KILLFOCUS, &NumberEdit::OnKillFocus)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ReflectedKillFocusCanTakeTheFocusBack) {
    HWND raw = Child(WC_EDIT, kEdit, WS_TABSTOP);
    HWND other = Child(WC_EDIT, kOther, WS_TABSTOP);
    NumberEdit edit;
    // The control already exists, so the object is attached to it; from here on reflected
    // notifications reach NumberEdit's map.
    ASSERT_TRUE(edit.SubclassWindow(raw));
    KvUiUser::TypeText(raw, L"12a");
    KvUiUser::Focus(other);
    EXPECT_EQ(GetFocus(), raw);
    EXPECT_EQ(edit.refusals, 1);
    // The parent did not hear the reflected kill-focus.
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"change"}));
    // Typing sets the modified flag again, but the text is now all digits, so the handler returns
    // early and the focus moves on.
    KvUiUser::TypeText(raw, L"12");
    KvUiUser::Focus(other);
    EXPECT_EQ(GetFocus(), other);
    // The control belongs to the frame and outlives this local object, so the two are separated
    // before the object goes out of scope.
    edit.UnsubclassWindow();
}

} // namespace
