// Control contents and the text metric that width formulas rely on.
#include "UiTestSupport.h"

#include "mfc/KvWndState.h"

#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// Gives each test a visible 600 by 400 frame as the parent of its controls. The nested Parent
// class writes the notifications and scroll messages it receives into a log, so tests can compare
// both their content and their order.
class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        // The base setup must run before the frame is created. ASSERT_TRUE ends only this
        // function, but a fatal failure in SetUp keeps the test body from running.
        UiTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, 0));
    }

    // Records the notifications its controls send.
    class Parent : public CWnd {
    public:
        std::vector<std::wstring> log;
        // Returned as the answer to UDN_DELTAPOS, where a non-zero value refuses the step.
        LRESULT refuseSpin = 0;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // The notification arrives before the spin control moves, so iPos is still the old
            // position and iDelta the requested change. Returning TRUE ends handling here, while
            // the other codes are logged and passed to the base class.
            if (hdr->code == UDN_DELTAPOS) {
                auto* nm = reinterpret_cast<NMUPDOWN*>(hdr);
                log.push_back(L"delta " + std::to_wstring(nm->iPos) + L" " + std::to_wstring(nm->iDelta));
                *result = refuseSpin;
                return TRUE;
            }
            if (hdr->code == TVN_SELCHANGED) log.push_back(L"tree selected");
            if (hdr->code == NM_RELEASEDCAPTURE) log.push_back(L"released " + std::to_wstring(hdr->idFrom));
            return CWnd::OnNotify(wParam, lParam, result);
        }
        // The scroll code is logged as a raw number, so the expected strings in the tests contain
        // the codes themselves.
        void OnVScroll(UINT code, UINT pos, CScrollBar*) {
            log.push_back(L"vscroll " + std::to_wstring(code) + L" " + std::to_wstring(pos));
        }
        void OnHScroll(UINT code, UINT pos, CScrollBar*) {
            log.push_back(L"hscroll " + std::to_wstring(code) + L" " + std::to_wstring(pos));
        }
        DECLARE_MESSAGE_MAP()
    } parent;
};

BEGIN_MESSAGE_MAP(ControlsTest::Parent, CWnd)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

TEST_F(ControlsTest, TextExtentFollowsTheSelectedFont) {
    struct Case {
        LONG height;
        LONG width;
        LONG cellWidth;
        LONG cellHeight;
    };
    // A zero width gives half the height, rounded down but at least 1: -11 gives 5, and a height
    // of 1 gives 1. The sign of the height does not matter, a zero height falls back to 16, and an
    // explicit width such as 7 is used as it is.
    const Case cases[] = {{-16, 0, 8, 16}, {12, 0, 6, 12}, {-11, 0, 5, 11},
                          {1, 0, 1, 1},    {0, 0, 8, 16},  {-20, 7, 7, 20}};
    CWnd* wnd = &parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        CDC* dc = wnd->GetDC();
        CFont* old = dc->SelectObject(&font);
        // All characters share one width, so the seven letters at height -11 measure 35 by 11.
        EXPECT_EQ(dc->GetTextExtent(CString(L"Refresh")), CSize(7 * c.cellWidth, c.cellHeight));
        // Empty text has no width but keeps the line height.
        EXPECT_EQ(dc->GetTextExtent(L"", 0), CSize(0, c.cellHeight));
        // The font is destroyed at the end of each pass, so it must leave the device context
        // before that.
        dc->SelectObject(old);
        wnd->ReleaseDC(dc);
    }
    // Without a font: the system font, 16 pixels high.
    CClientDC plain(wnd);
    // Three characters of 8 pixels give 24.
    EXPECT_EQ(plain.GetTextExtent(CString(L"abc")), CSize(24, 16));
}

TEST_F(ControlsTest, ComboDroppedWidthFromItsWidestItem) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 60, 100), &parent, 1));
    CFont font;
    font.CreatePointFont(90, L"Sans"); // 12 pixels high, 6 wide
    combo.SetFont(&font);
    for (LPCWSTR text : {L"Hole", L"Variable radius fillet", L"Shell"})
        combo.AddString(text);
    // What a caller does: measure every item in the box's font and widen the list.
    CDC* dc = combo.GetDC();
    // Without selecting the box's own font, the texts would be measured with whatever font the
    // device context starts with, and the width would not fit.
    CFont* old = dc->SelectObject(combo.GetFont());
    int widest = 0;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
    }
    dc->SelectObject(old);
    combo.ReleaseDC(dc);
    combo.SetDroppedWidth(widest);
    // "Variable radius fillet" is the longest item, with 22 characters of 6 pixels, or 132.
    EXPECT_EQ(combo.GetDroppedWidth(), 22 * 6);
    // Never narrower than the box.
    combo.SetDroppedWidth(10);
    EXPECT_EQ(combo.GetDroppedWidth(), 60);
}

TEST_F(ControlsTest, ComboAndListBoxItemsSearchAndData) {
    CComboBox sorted;
    // CBS_SORT orders the items without regard to case, so the indexes used below follow the
    // sorted order and not the order of the AddString calls.
    ASSERT_TRUE(sorted.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 80, 80), &parent, 2));
    for (LPCWSTR text : {L"chamfer", L"Boss", L"cut", L"Axis"})
        sorted.AddString(text);
    std::vector<std::wstring> order;
    for (int i = 0; i < sorted.GetCount(); ++i) {
        CString text;
        sorted.GetLBText(i, text);
        order.push_back(text.GetString());
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Axis", L"Boss", L"chamfer", L"cut"}));
    // The search begins after the given index, so -1 covers the list from its first item. It
    // matches beginnings and ignores case: "C" finds chamfer at 2, and continuing from 2 finds cut
    // at 3.
    EXPECT_EQ(sorted.FindString(-1, L"C"), 2);
    EXPECT_EQ(sorted.FindString(2, L"C"), 3);
    EXPECT_EQ(sorted.FindString(3, L"C"), 2); // the search wraps
    EXPECT_EQ(sorted.FindStringExact(-1, L"CUT"), 3);
    // The exact search needs the whole text, so the beginning "cu" is not enough.
    EXPECT_EQ(sorted.FindStringExact(-1, L"cu"), CB_ERR);
    sorted.SetItemData(1, 77);
    sorted.SetCurSel(3);
    // Removing Axis shifts everything down by one. Boss takes its 77 from index 1 to 0, and the
    // selected cut moves from 3 to 2.
    sorted.DeleteString(0);
    EXPECT_EQ(sorted.GetItemData(0), 77u);
    EXPECT_EQ(sorted.GetCurSel(), 2);
    // An index past the end fails and also clears the selection that was there.
    EXPECT_EQ(sorted.SetCurSel(9), CB_ERR);
    EXPECT_EQ(sorted.GetCurSel(), -1);

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 0, 80, 80), &parent, 3));
    for (LPCWSTR text : {L"a", L"b", L"c"})
        list.AddString(text);
    list.SetSel(2);
    list.SetSel(0);
    int selected[3] = {};
    // The items were selected as 2 and then 0, but they are returned in index order.
    ASSERT_EQ(list.GetSelItems(3, selected), 2);
    EXPECT_EQ(selected[0], 0);
    EXPECT_EQ(selected[1], 2);
    list.DeleteString(1);
    EXPECT_EQ(list.GetSel(1), 1); // "c" moved up and stays selected
}

TEST_F(ControlsTest, ListControlColumnsItemsFindAndSort) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &parent, 4));
    list.InsertColumn(0, L"Feature", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"Size", LVCFMT_LEFT, 60);
    const wchar_t* names[] = {L"Fillet2", L"Boss", L"fillet1", L"Cut"};
    for (int i = 0; i < 4; ++i) {
        list.InsertItem(i, names[i]);
        // The sizes run 40, 30, 20, 10 and the item data 4, 3, 2, 1, so sorting by data later
        // reverses the insertion order.
        list.SetItemText(i, 1, std::to_wstring(10 * (4 - i)).c_str());
        list.SetItemData(i, static_cast<DWORD_PTR>(4 - i));
    }
    // Only columns 0 and 1 exist, so setting a text in column 2 must fail.
    EXPECT_FALSE(list.SetItemText(0, 2, L"no such column"));
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    wchar_t text[256];
    HDITEM item{};
    // The mask selects the text. The buffer and its length are supplied by the caller and must be
    // set before the call.
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    ASSERT_TRUE(header->GetItem(1, &item));
    EXPECT_STREQ(text, L"Size");

    struct Find {
        UINT flags;
        LPCWSTR text;
        LPARAM data;
        int start;
        int expected;
    };
    // LVFI_STRING compares the whole text without regard to case, while LVFI_PARTIAL accepts a
    // beginning. The start index itself is skipped: from 0, "fil" finds item 2 and not Fillet2 at
    // 0. From 2 nothing is left, unless LVFI_WRAP continues at the top and reaches 0. LVFI_PARAM
    // ignores the text and finds the data value 1 at item 3.
    const Find finds[] = {{LVFI_STRING, L"FILLET1", 0, -1, 2},
                          {LVFI_STRING, L"fillet", 0, -1, -1},
                          {LVFI_PARTIAL, L"fil", 0, 0, 2},
                          {LVFI_PARTIAL, L"fil", 0, 2, -1},
                          {LVFI_PARTIAL | LVFI_WRAP, L"fil", 0, 2, 0},
                          {LVFI_PARAM, nullptr, 1, -1, 3}};
    for (const Find& f : finds) {
        SCOPED_TRACE(testing::Message() << f.flags << " " << (f.text ? f.text : L"") << " from " << f.start);
        LVFINDINFO info{f.flags, f.text, f.data, POINT{0, 0}, 0};
        EXPECT_EQ(list.FindItem(&info, f.start), f.expected);
    }

    // Sorting by item data, ascending.
    ASSERT_TRUE(list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0));
    std::vector<std::wstring> order;
    for (int i = 0; i < list.GetItemCount(); ++i)
        order.push_back(list.GetItemText(i, 0).GetString());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Cut", L"fillet1", L"Boss", L"Fillet2"}));
    // The second column moved with its item: Cut was inserted last with size 10 and is now first.
    EXPECT_STREQ(list.GetItemText(0, 1), L"10");

    // Removing the first column keeps the items; the rest go with theirs.
    ASSERT_TRUE(list.DeleteColumn(1));
    EXPECT_EQ(list.GetItemCount(), 4);
    // Reading a column that no longer exists gives an empty text.
    EXPECT_STREQ(list.GetItemText(0, 1), L"");
    list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(list.GetColumnWidth(0), 7 * 8 + 12); // "Feature"/"Fillet2" in the 16-pixel system font
}

TEST_F(ControlsTest, ListControlGeometryAndHitTest) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &parent, 5));
    list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"B", LVCFMT_LEFT, 50);
    for (int i = 0; i < 10; ++i)
        list.InsertItem(i, L"x");
    // The 20-pixel header is taken off the height first, and the remaining 80 pixels hold five
    // rows of 16.
    EXPECT_EQ(list.GetCountPerPage(), (100 - 20) / 16);
    CRect rect;
    ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, rect));
    // Row 2 starts below the header and two rows, at 52, and ends at 68. Column 1 begins where the
    // 100-pixel first column ends.
    EXPECT_EQ(rect, CRect(100, 20 + 2 * 16, 150, 20 + 3 * 16));
    // The point lies at y 39, which is 19 pixels below the header and so in row 1. Its x of 120
    // falls into the second column, which spans 100 to 150.
    LVHITTESTINFO hit{POINT{120, 20 + 16 + 3}, 0, 0, 0};
    EXPECT_EQ(list.SubItemHitTest(&hit), 1);
    EXPECT_EQ(hit.iSubItem, 1);
    // A y of 5 is inside the header, so no item is hit.
    EXPECT_EQ(list.HitTest(CPoint(10, 5)), -1);
    list.EnsureVisible(9, FALSE);
    // Five rows fit, so showing item 9 as the last of them puts item 5 at the top.
    EXPECT_EQ(list.GetTopIndex(), 5);
}

TEST_F(ControlsTest, StatusBarPanesSpinAndProgress) {
    CStatusBarCtrl status;
    ASSERT_TRUE(status.Create(WS_VISIBLE | CCS_BOTTOM, CRect(0, 380, 600, 400), &parent, 8519));
    // The values are the right edges of the panes, and -1 extends the last pane to the end of the
    // bar, here 600.
    int edges[] = {300, -1};
    ASSERT_TRUE(status.SetParts(2, edges));
    status.SetText(L"Ready", 0, 0);
    EXPECT_STREQ(status.GetText(0), L"Ready");
    CRect pane;
    ASSERT_TRUE(status.GetRect(1, &pane));
    EXPECT_EQ(pane, CRect(300, 0, 600, 20));
    EXPECT_FALSE(status.GetRect(2, &pane));

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, pane, &status, 8909));
    progress.SetRange32(0, 100);
    // SetPos returns the previous position, which is 0, while the new 150 is limited to 100.
    EXPECT_EQ(progress.SetPos(150), 0);
    EXPECT_EQ(progress.GetPos(), 100);
    progress.SetPos(95);
    // The default step of 10 would take 95 to 105, beyond the upper limit.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 0); // past the end starts again

    CEdit buddy;
    // The edit must be created right before the spin control, because UDS_AUTOBUDDY picks the
    // preceding window as the buddy.
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 20));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_AUTOBUDDY, CRect(50, 0, 60, 20), &parent, 21));
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(0, 10);
    // UDS_SETBUDDYINT makes the control write its position into the buddy as text.
    spin.SetPos(9);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_STREQ(text, L"9");
    parent.log.clear();
    ASSERT_TRUE(KvUiUser::Spin(spin.m_hWnd, 1));
    // The parent is asked even when the position cannot change, so a second delta entry with
    // position 10 is logged.
    ASSERT_TRUE(KvUiUser::Spin(spin.m_hWnd, 1)); // held at the top of the range
    EXPECT_EQ(spin.GetPos(), 10);
    parent.refuseSpin = 1;
    ASSERT_TRUE(KvUiUser::Spin(spin.m_hWnd, -1));
    EXPECT_EQ(spin.GetPos(), 10);
    // An accepted step logs the question and then two scroll messages with the resulting position.
    // The refused step logs only the question, since nothing follows it.
    EXPECT_EQ(parent.log,
              (std::vector<std::wstring>{L"delta 9 1", L"vscroll 4 10", L"vscroll 8 10", L"delta 10 1",
                                         L"vscroll 4 10", L"vscroll 8 10", L"delta 10 -1"}));
}

TEST_F(ControlsTest, SliderKeepsItsPositionInRangeAndReportsADrag) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE, CRect(0, 0, 200, 30), &parent, 30));
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 100);
    // A new slider runs from 0 to 100, so 140 is held at 100.
    slider.SetPos(140);
    EXPECT_EQ(slider.GetPos(), 100);
    // The counter is kept as a baseline to tell which range calls repaint: SetRange without a
    // redraw argument does not, and SetRangeMin with TRUE adds exactly one.
    const int repaints = KvWndFind(slider.m_hWnd)->redrawCount;
    slider.SetRange(10, 50);
    EXPECT_EQ(slider.GetPos(), 50); // moved to the nearer end of the new range
    EXPECT_EQ(KvWndFind(slider.m_hWnd)->redrawCount, repaints);
    slider.SetRangeMin(20, TRUE);
    EXPECT_EQ(KvWndFind(slider.m_hWnd)->redrawCount, repaints + 1);
    // The lower limit is now 20, so -5 ends there.
    slider.SetPos(-5);
    EXPECT_EQ(slider.GetPos(), 20);
    // A temporary object of the window sees the same slider.
    auto* seen = dynamic_cast<CSliderCtrl*>(CWnd::FromHandle(slider.m_hWnd));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->GetPos(), 20);

    parent.log.clear();
    // The range is 20 to 50, so 70 becomes 50. The log then holds three scroll messages followed
    // by the release notification, which carries the control id 30.
    ASSERT_TRUE(KvUiUser::MoveSlider(slider.m_hWnd, 70)); // let go at the end of the range
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_EQ(GetFocus(), slider.m_hWnd);
    EXPECT_EQ(parent.log, (std::vector<std::wstring>{L"hscroll 5 50", L"hscroll 4 50", L"hscroll 8 50",
                                                     L"released 30"}));

    CSliderCtrl upright;
    ASSERT_TRUE(upright.Create(WS_VISIBLE | TBS_VERT, CRect(0, 40, 30, 200), &parent, 31));
    parent.log.clear();
    ASSERT_TRUE(KvUiUser::MoveSlider(upright.m_hWnd, 3));
    // A vertical slider reports through the vertical scroll message instead of the horizontal one.
    EXPECT_EQ(parent.log.front(), L"vscroll 5 3");
    upright.EnableWindow(FALSE);
    // A disabled slider refuses the user's drag and keeps its position.
    EXPECT_FALSE(KvUiUser::MoveSlider(upright.m_hWnd, 9));
    EXPECT_EQ(upright.GetPos(), 3);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 210, 50, 230), &parent, 32));
    // The helper also refuses a window that is not a slider.
    EXPECT_FALSE(KvUiUser::MoveSlider(edit.m_hWnd, 9));
}

TEST_F(ControlsTest, TreeWithCheckBoxesSelectionAndDeletion) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &parent, 9));
    HTREEITEM root = tree.InsertItem(L"Part");
    HTREEITEM first = tree.InsertItem(L"Fillet1", root);
    // TVI_FIRST puts Boss ahead of Fillet1 although it was inserted later, so it becomes the first
    // child.
    HTREEITEM second = tree.InsertItem(L"Boss", root, TVI_FIRST);
    EXPECT_EQ(tree.GetChildItem(root), second);
    EXPECT_EQ(tree.GetNextSiblingItem(second), first);
    EXPECT_FALSE(tree.GetCheck(first));
    ASSERT_TRUE(KvUiUser::CheckTreeItem(tree.m_hWnd, first, true));
    EXPECT_TRUE(tree.GetCheck(first));
    ASSERT_TRUE(KvUiUser::SelectTreeItem(tree.m_hWnd, first));
    EXPECT_EQ(tree.GetSelectedItem(), first);
    // Ticking the box before the selection left no entry, so only the change of selection is
    // reported as such.
    EXPECT_EQ(parent.log, (std::vector<std::wstring>{L"tree selected"}));
    // Deleting the root removes its children too. The selected item was one of them, so the
    // selection becomes null.
    ASSERT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(ControlsTest, PicturesOfTheResourceModuleFeedImageListsIconsAndStatics) {
    CImageList strip;
    ASSERT_TRUE(strip.Create(kStripBitmap, 16, 1, RGB(255, 255, 255)));
    // The bitmap is 48 pixels wide and is cut into pieces of 16, which gives three images.
    EXPECT_EQ(strip.GetImageCount(), 3);
    int cx = 0, cy = 0;
    ASSERT_TRUE(strip.GetIconSize(&cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    // A resource id without a bitmap makes Create fail instead of giving an empty list.
    EXPECT_FALSE(CImageList().Create(kMissingTemplate, 16, 1, 0));

    HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCEW(kAppIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCEW(kStripBitmap)),
              nullptr); // bitmaps are not icons
    parent.SetIcon(icon, FALSE);
    EXPECT_EQ(parent.GetIcon(FALSE), icon);

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kStripBitmap));
    BITMAP info{};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 48);
    EXPECT_EQ(info.bmHeight, 16);
    CStatic picture;
    ASSERT_TRUE(picture.Create(L"", WS_VISIBLE | SS_BITMAP, CRect(0, 0, 48, 16), &parent));
    picture.SetBitmap(bitmap);
    // The control returns the very handle it was given, not one of a copy.
    EXPECT_EQ(picture.GetBitmap(), static_cast<HBITMAP>(bitmap));
    EXPECT_TRUE(DestroyIcon(icon));

    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), &parent, 7));
    // SetImageList returns the list set before, and there was none.
    EXPECT_EQ(list.SetImageList(&strip, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &strip);
}

TEST_F(ControlsTest, ToolTipsKeepATextPerTool) {
    CButton run;
    ASSERT_TRUE(run.Create(L"Run", WS_VISIBLE, CRect(0, 0, 40, 20), &parent, 1234));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    ASSERT_TRUE(tips.AddTool(&run, L"Start the search"));
    CString text;
    tips.GetText(text, &run);
    EXPECT_STREQ(text, L"Start the search");
    // The tool is identified by its window, so this replaces the text of the existing entry and
    // the count stays at 1.
    tips.UpdateTipText(L"Searching", &run);
    tips.GetText(text, &run);
    EXPECT_STREQ(text, L"Searching");
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.DelTool(&run);
    EXPECT_EQ(tips.GetToolCount(), 0);
}

TEST_F(ControlsTest, ListLabelEditingAskedAndAcceptedByTheParent) {
    class Owner : public CWnd {
    public:
        BOOL accept = TRUE;
        BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
            // The cast is applied to every notification, but only the header is read until the
            // code is known. The item part is used only for LVN_ENDLABELEDIT.
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            if (info->hdr.code == LVN_ENDLABELEDIT)
                *result = info->item.pszText ? accept : FALSE;
            else
                *result = FALSE;
            return TRUE;
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 100), &owner, 6));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
    list.InsertItem(0, L"Old");
    ASSERT_TRUE(KvUiUser::EditListLabel(list.m_hWnd, 0, L"New"));
    EXPECT_STREQ(list.GetItemText(0, 0), L"New");
    // The last argument cancels the edit, so the label stays "New".
    ASSERT_TRUE(KvUiUser::EditListLabel(list.m_hWnd, 0, L"Ignored", true));
    owner.accept = FALSE;
    // The call succeeds because the edit took place. The owner's refusal only keeps the new text
    // from being stored.
    ASSERT_TRUE(KvUiUser::EditListLabel(list.m_hWnd, 0, L"Refused"));
    EXPECT_STREQ(list.GetItemText(0, 0), L"New");
    // The edit control exists only while a label is being edited.
    EXPECT_EQ(list.GetEditControl(), nullptr);
}

} // namespace
