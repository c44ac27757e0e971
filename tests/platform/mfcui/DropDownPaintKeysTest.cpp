// Drop-down lists that a combo takes over, painting through the queue, window
// regions, key presses through PreTranslateMessage, and creation hooks.
#include "UiTestSupport.h"

#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// The tests follow messages between controls and their parents by comparing logs, so order counts
// as well as number. Frame logs the combo notifications and paints that reach it; Editor writes
// into the log of its KeyWatcher parent. TogglingCombo puts ListProc in place of its list's window
// procedure and hands it the combo and the old procedure through two static members, so only one
// such combo can be in use at a time. SetUp empties the queue and the log, so a test sees only
// what it causes itself.
const UINT kToggleCombo = 30;

// A combo that takes over its drop-down list, as check-box combos do: clicks toggle
// the item's data instead of closing the list.
class TogglingCombo : public CComboBox {
public:
    // ListProc is a plain callback without a this pointer; it finds its combo here. OnDropDown
    // sets it before a click can arrive.
    static TogglingCombo* current;
    static WNDPROC previousListProc;
    HWND listBox = nullptr;
    std::vector<UINT> measured;

    // Runs once for each item as it is added, because the combo is created with
    // CBS_OWNERDRAWVARIABLE.
    void MeasureItem(LPMEASUREITEMSTRUCT info) override {
        measured.push_back(info->itemID);
        info->itemHeight = 20;
    }

    // The list asks its combo for colours, which gives the combo its first sight of the list's
    // window. The listBox check makes the takeover happen once; a second one would store ListProc
    // as its own predecessor and recurse without end.
    HBRUSH OnCtlColor(CDC*, CWnd* wnd, UINT) {
        if (!listBox && wnd && wnd->m_hWnd != m_hWnd) {
            listBox = wnd->m_hWnd;
            previousListProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(listBox, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc)));
        }
        return reinterpret_cast<HBRUSH>(Default());
    }
    // FALSE lets the reflected notification go on to the parent, which is why Frame logs
    // "dropdown" as well.
    BOOL OnDropDown() {
        current = this;
        return FALSE;
    }

    static LRESULT ListProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_LBUTTONDOWN && current) {
            RECT item;
            const int top = static_cast<int>(CallWindowProcW(previousListProc, hwnd, LB_GETTOPINDEX, 0, 0));
            const int height =
                static_cast<int>(CallWindowProcW(previousListProc, hwnd, LB_GETITEMHEIGHT, top, 0));
            // The high word of l is the click's y. With rows 20 high and row 3 on top, y = 25
            // gives 25 / 20 + 3 = 4. Using the top row's height for all rows works because
            // MeasureItem gives each the same.
            const int index = static_cast<short>(HIWORD(l)) / height + top;
            // Serves only as a range check: a click below the last row gives LB_ERR and toggles
            // nothing. The rectangle is not used.
            if (CallWindowProcW(previousListProc, hwnd, LB_GETITEMRECT, index,
                                reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
                current->SetItemData(index, current->GetItemData(index) ? 0 : 1);
                // The click is kept from the list's own procedure, so the list will not announce a
                // change; the parent has to be told by hand.
                current->GetParent()->SendMessage(WM_COMMAND,
                                                  MAKEWPARAM(current->GetDlgCtrlID(), CBN_SELCHANGE),
                                                  reinterpret_cast<LPARAM>(current->m_hWnd));
            }
            return 0;
        }
        if (message == WM_LBUTTONUP) return 0; // the list stays open
        // -1 is LB_ERR: whoever asks the list is told that nothing is selected.
        if (message == LB_GETCURSEL) return -1;
        return CallWindowProcW(previousListProc, hwnd, message, w, l);
    }

    DECLARE_MESSAGE_MAP()
};

TogglingCombo* TogglingCombo::current = nullptr;
WNDPROC TogglingCombo::previousListProc = nullptr;

BEGIN_MESSAGE_MAP(TogglingCombo, CComboBox)
ON_WM_CTLCOLOR()
ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, &TogglingCombo::OnDropDown)
END_MESSAGE_MAP()

class Frame : public CWnd {
public:
    std::vector<std::wstring> log;
    void OnSelChange() { log.push_back(L"selchange"); }
    void OnDropDown() { log.push_back(L"dropdown"); }
    void OnPaint() {
        log.push_back(L"paint");
        // The default handling validates the window. Without it the area would stay invalid and
        // WM_PAINT would keep coming.
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
ON_CBN_SELCHANGE(kToggleCombo, &Frame::OnSelChange)
ON_CBN_DROPDOWN(kToggleCombo, &Frame::OnDropDown)
ON_WM_PAINT()
END_MESSAGE_MAP()

class DropDownPaintKeysTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            frame.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
        KvDispatchPendingMessages();
        frame.log.clear();
    }
    Frame frame;
};

TEST_F(DropDownPaintKeysTest, ComboTakesOverItsDropDownListAndMeasuresItsItems) {
    TogglingCombo combo;
    // CBS_HASSTRINGS is needed as well: without it AddString would store the text pointer as the
    // item data, which the toggling uses as its 0 or 1.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                             CRect(10, 10, 110, 110), &frame, kToggleCombo));
    for (LPCWSTR kind : {L"Fillets", L"Chamfers", L"Holes"})
        combo.AddString(kind);
    EXPECT_EQ(combo.measured, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(combo.GetItemHeight(1), 20);

    // Item 1 is clicked twice and returns to 0, item 2 once and ends at 1. The list stays open in
    // between, so the log has one "dropdown" for three "selchange".
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 1));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 2));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 1));
    EXPECT_EQ(combo.listBox, KvUiUser::DropList(combo.m_hWnd));
    EXPECT_TRUE(combo.GetDroppedState()); // releasing the button did not close it
    EXPECT_EQ(combo.GetItemData(0), 0u);
    EXPECT_EQ(combo.GetItemData(1), 0u);
    EXPECT_EQ(combo.GetItemData(2), 1u);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"dropdown", L"selchange", L"selchange", L"selchange"}));
    EXPECT_TRUE(KvUiUser::CloseDropDown(combo.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(combo.listBox));
}

TEST_F(DropDownPaintKeysTest, PlainDropDownListSelectsOnClickAndClosesOnRelease) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 110, 110), &frame, kToggleCombo));
    combo.AddString(L"One");
    combo.AddString(L"Two");
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 1));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"dropdown", L"selchange"}));
}

TEST_F(DropDownPaintKeysTest, InvalidatedWindowsArePaintedOnceByTheQueueOrAtOnceByUpdate) {
    frame.Invalidate();
    frame.Invalidate();
    EXPECT_TRUE(frame.log.empty());
    // Two invalidations merge into one paint, so a single message is dispatched.
    EXPECT_EQ(KvDispatchPendingMessages(), 1u);
    EXPECT_EQ(frame.log, std::vector<std::wstring>{L"paint"});
    frame.UpdateWindow(); // nothing left to paint
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(frame.log, (std::vector<std::wstring>{L"paint", L"paint"}));
    EXPECT_EQ(KvDispatchPendingMessages(), 0u);
}

TEST_F(DropDownPaintKeysTest, RegionsCombineCompareAndBelongToTheWindowOnceSet) {
    CRgn area, hole, result;
    area.CreateRectRgn(-36, -36, 336, 236);
    hole.CreateRectRgn(10, 10, 110, 40);
    // CombineRgn overwrites an existing region and does not create one, so the target starts as an
    // empty rectangle.
    result.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(result.CombineRgn(&area, &hole, RGN_DIFF), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(result.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(-36, -36, 336, 236));

    // The same area built another way is equal; a different one is not.
    CRgn left, right, rebuilt;
    // Right edges are exclusive, so the two parts meet at x = 10 without gap or overlap and
    // together cover the same area.
    left.CreateRectRgn(-36, -36, 10, 236);
    right.CreateRectRgn(10, -36, 336, 236);
    rebuilt.CreateRectRgn(0, 0, 0, 0);
    rebuilt.CombineRgn(&left, &right, RGN_OR);
    CRgn cut;
    cut.CreateRectRgn(10, 10, 110, 40);
    rebuilt.CombineRgn(&rebuilt, &cut, RGN_DIFF);
    EXPECT_TRUE(rebuilt.EqualRgn(&result));
    EXPECT_FALSE(area.EqualRgn(&result));

    CRgn current;
    current.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(frame.GetWindowRgn(current), ERROR);
    EXPECT_NE(frame.SetWindowRgn(result, TRUE), 0);
    // GetWindowRgn copies into current. The copy is compared with rebuilt because result now
    // belongs to the window.
    ASSERT_NE(frame.GetWindowRgn(current), ERROR);
    EXPECT_TRUE(current.EqualRgn(&rebuilt));
    // The window took the region over; deleting the caller's handle again is harmless.
    EXPECT_FALSE(result.DeleteObject());
}

// A dialog-like window whose editor keeps Return from its parent.
class Editor : public CEdit {
public:
    // Must be set before Create, since PreSubclassWindow already writes to it during creation.
    std::vector<std::wstring>* log = nullptr;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            // TranslateMessage posts the WM_CHAR that OnChar logs. Returning TRUE ends the walk up
            // the parents, so KeyWatcher never sees these two keys.
            TranslateMessage(msg);
            DispatchMessageW(msg);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(msg);
    }
    void OnChar(UINT ch, UINT, UINT) { log->push_back(L"char " + std::to_wstring(ch)); }
    void PreSubclassWindow() override {
        log->push_back(L"presubclass");
        CEdit::PreSubclassWindow();
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style |= ES_AUTOHSCROLL;
        return CEdit::PreCreateWindow(cs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Editor, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

class KeyWatcher : public CWnd {
public:
    std::vector<std::wstring> log;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN) log.push_back(L"parent saw " + std::to_wstring(msg->wParam));
        // FALSE lets the key go on to normal translation and dispatch after it has been logged.
        return FALSE;
    }
};

TEST_F(DropDownPaintKeysTest, KeysGoThroughPreTranslateInnermostFirstAndTypeCharacters) {
    KeyWatcher parent;
    ASSERT_TRUE(parent.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    Editor editor;
    editor.log = &parent.log;
    ASSERT_TRUE(editor.Create(WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 1000912));
    EXPECT_TRUE(editor.GetStyle() & ES_AUTOHSCROLL);
    KvUiUser::PressKey(editor.m_hWnd, VK_RETURN);
    KvUiUser::PressKey(editor.m_hWnd, 'A');
    // 65 is the virtual key of 'A' and 97 the character 'a', typed without Shift. The parent's
    // entry comes first because it looks before the key is translated.
    EXPECT_EQ(parent.log,
              (std::vector<std::wstring>{L"presubclass", L"char 13", L"parent saw 65", L"char 97"}));
}

} // namespace
