// The check-box combo driven like a user: clicks in its drop-down list toggle items
// (the all item leading and following the others), the space bar, the text of the
// checked items under different list separators, and the window text protocol.
#include "support/ScriptedWindowTest.h"

#include "ui/sheet/CCheckComboBox.h"
#include "mfc/KvUiUser.h"
#include "win/kvwin.h"

#include <string>
#include <vector>

namespace {

// The message map below listens to this id alone, so a combo created with another id is not
// counted.
const UINT kCombo = 1087;

// Parent of the combos. It counts the selection-change notifications, the one sign a real dialog
// would get that a check has changed.
class Frame : public CWnd {
public:
    int selChanges = 0;
    void OnSelChange() { ++selChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CWnd)
ON_CBN_SELCHANGE(kCombo, &Frame::OnSelChange)
END_MESSAGE_MAP()

class CheckComboBoxTest : public ScriptedWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    }
    void TearDown() override {
        // The separator is set outside the fixture and would carry over into later tests. TearDown
        // resets it even after a test that ended at a failed ASSERT.
        KvSetLocaleListSeparator(L",");
        ScriptedWindowTest::TearDown();
    }
    // All, then the kinds; the all item at 0.
    void Make(CCheckComboBox& combo, UINT id = kCombo) {
        ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_CHILD | CBS_DROPDOWN, CRect(10, 10, 160, 200), &frame, id));
        for (LPCWSTR kind : {L"All", L"Fillets", L"Chamfers", L"Holes"})
            combo.AddString(kind);
        // The style has no CBS_SORT, so the items keep the order in which they were added and
        // index 0 is the All item.
        combo.SetAllIndex(0);
    }
    // Reads one number per item in list order, so a whole state can be compared at once; {1, 1, 1,
    // 1} means All and its three kinds.
    static std::vector<int> Checks(const CCheckComboBox& combo) {
        std::vector<int> checks;
        for (int i = 0; i < combo.GetCount(); ++i)
            checks.push_back(combo.GetCheck(i));
        return checks;
    }
    static CString Text(const CCheckComboBox& combo) {
        CString text;
        combo.GetWindowText(text);
        return text;
    }
    Frame frame;
};

TEST_F(CheckComboBoxTest, CreateForcesAnOwnerDrawnDropDownListWithStrings) {
    CCheckComboBox combo;
    // CBS_SORT is kept, while the asked-for CBS_SIMPLE gives way to the drop-down list type.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_CHILD | CBS_SORT | CBS_SIMPLE, CRect(0, 0, 100, 100), &frame, 5));
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(combo.m_hWnd, GWL_STYLE));
    // The mask covers the combo box style bits and leaves out the general window styles. The two
    // type bits are compared as one value, since CBS_SIMPLE (1) is contained in CBS_DROPDOWNLIST
    // (3).
    EXPECT_EQ(style & 0x3FF, DWORD(CBS_SORT | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS));
    combo.AddString(L"One");
    // The font's cell height plus 2, for the items and the selection field alike.
    CClientDC dc(&combo);
    // A fresh device context has the system font; without the combo's own font the metrics would
    // belong to the wrong text.
    if (CFont* font = combo.GetFont()) dc.SelectObject(font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    EXPECT_EQ(combo.GetItemHeight(0), metrics.tmHeight + metrics.tmExternalLeading + 2);
    // Index -1 asks for the selection field, whose height is kept apart from that of the items.
    EXPECT_EQ(combo.GetItemHeight(-1), combo.GetItemHeight(0));
}

TEST_F(CheckComboBoxTest, TheAllItemChecksEverythingAndFollowsTheOthers) {
    CCheckComboBox combo;
    Make(combo);
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 0));
    EXPECT_EQ(Checks(combo), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(combo.GetDroppedState()) << "releasing the button keeps the list open";

    // Unchecking one kind takes All with it, since All stands for every kind being checked.
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 2));
    EXPECT_EQ(Checks(combo), (std::vector<int>{0, 1, 0, 1}));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 2));
    EXPECT_EQ(Checks(combo), (std::vector<int>{1, 1, 1, 1})) << "the last unchecked one checks All again";

    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 0));
    EXPECT_EQ(Checks(combo), (std::vector<int>{0, 0, 0, 0}));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 3));
    EXPECT_EQ(Checks(combo), (std::vector<int>{0, 0, 0, 1}));

    // Five clicks, five notifications: the changes that a click brings to the other items are not
    // reported one by one.
    EXPECT_EQ(frame.selChanges, 5);
    EXPECT_EQ(combo.GetCurSel(), -1) << "no item becomes the selection";
    EXPECT_EQ(SendMessageW(KvUiUser::DropList(combo.m_hWnd), LB_GETCURSEL, 0, 0), -1);
}

TEST_F(CheckComboBoxTest, WithoutAnAllItemClicksToggleOnlyTheirItem) {
    CCheckComboBox combo;
    Make(combo);
    // With -1 no item leads the others, and item 0 is toggled like any other in spite of its text.
    combo.SetAllIndex(-1);
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 0));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 1));
    EXPECT_EQ(Checks(combo), (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(CheckComboBoxTest, TheSpaceBarTogglesTheListsSelectionWithoutTheAllItem) {
    CCheckComboBox combo;
    Make(combo);
    combo.SetCheck(1, 1);
    combo.SetCheck(2, 1);
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 3)); // every kind: All follows
    ASSERT_EQ(Checks(combo), (std::vector<int>{1, 1, 1, 1}));
    HWND list = KvUiUser::DropList(combo.m_hWnd);
    // A click leaves no selection behind, so the list gets one here for the space bar to act on.
    combo.SetCurSel(2);
    const int before = frame.selChanges;
    EXPECT_EQ(SendMessageW(list, WM_CHAR, L' ', 0), 0);
    // Item 2 is unchecked but All stays at 1: the space bar toggles just the selected item, while
    // a click would have unchecked All too.
    EXPECT_EQ(Checks(combo), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(frame.selChanges, before + 1);
}

TEST_F(CheckComboBoxTest, TextJoinsTheCheckedItemsByTheListSeparator) {
    // A comma gets a blank behind it when the texts are joined, while a separator that already
    // ends in a blank is used as it stands. One checked item shows no separator, and All is listed
    // like the others when it is checked.
    struct Case {
        LPCWSTR separator;
        std::vector<int> checked;
        LPCWSTR text;
    } cases[] = {
        {L",", {1, 2, 3}, L"Fillets, Chamfers, Holes"},
        {L"", {1, 3}, L"Fillets; Holes"},
        {L";", {2}, L"Chamfers"},
        {L" ;; ", {1, 2}, L"Fillets ;; Chamfers"},
        {L",", {}, L""},
        {L",", {0, 1, 2, 3}, L"All, Fillets, Chamfers, Holes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "separator \"" << CString(c.separator) << "\"");
        KvSetLocaleListSeparator(c.separator);
        CCheckComboBox combo;
        Make(combo);
        for (int i : c.checked)
            combo.SetCheck(i, 1);
        EXPECT_EQ(Text(combo), CString(c.text));
        // The length message, the text message and GetText must agree, because a caller sizes its
        // buffer by the first before asking for the second.
        EXPECT_EQ(combo.GetWindowTextLength(), static_cast<int>(std::wstring(c.text).size()));
        EXPECT_EQ(combo.GetText(), CString(c.text));
        combo.DestroyWindow();
    }
}

TEST_F(CheckComboBoxTest, TheTextFollowsLaterChecks) {
    CCheckComboBox combo;
    Make(combo);
    combo.SetCheck(1, 1);
    EXPECT_EQ(Text(combo), CString(L"Fillets"));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(combo.m_hWnd, 3));
    EXPECT_EQ(Text(combo), CString(L"Fillets, Holes"));
    combo.SetAllChecks(0);
    EXPECT_EQ(Text(combo), CString(L""));
    // A negative result reports an index past the end; the combo has four items.
    EXPECT_LT(combo.SetCheck(9, 1), 0) << "no such item";
}

TEST_F(CheckComboBoxTest, GetTextWithNoRoomWritesNothingAndTruncatesToTheBuffer) {
    CCheckComboBox combo;
    Make(combo);
    combo.SetCheck(1, 1);
    wchar_t buffer[8];
    // Filled with x, so that even a lone terminator written by mistake would show.
    std::fill(std::begin(buffer), std::end(buffer), L'x');
    EXPECT_EQ(SendMessageW(combo.m_hWnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], L'x');
    EXPECT_EQ(SendMessageW(combo.m_hWnd, WM_GETTEXT, 5, 0), 0) << "no buffer";
    // The room of 5 includes the terminator, which leaves four characters of Fillets; the result
    // counts the characters without it.
    EXPECT_EQ(SendMessageW(combo.m_hWnd, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, L"Fill");
}

TEST_F(CheckComboBoxTest, TheComboOpenedLastServesItsListAndIsForgottenWhenItGoes) {
    // Held by a pointer so that it can be destroyed in the middle of the test while the second one
    // lives on.
    auto first = std::make_unique<CCheckComboBox>();
    CCheckComboBox second;
    Make(*first);
    Make(second, kCombo + 1);
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(first->m_hWnd, 1));
    // Current() names the combo whose drop-down was opened last, and clicks in the list have to
    // reach that one.
    EXPECT_EQ(CCheckComboBox::Current(), first.get());
    ASSERT_TRUE(KvUiUser::CloseDropDown(first->m_hWnd));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(second.m_hWnd, 2));
    EXPECT_EQ(CCheckComboBox::Current(), &second);
    EXPECT_EQ(Checks(*first), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(Checks(second), (std::vector<int>{0, 0, 1, 0}));

    ASSERT_TRUE(KvUiUser::CloseDropDown(second.m_hWnd));
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(first->m_hWnd, 3));
    EXPECT_EQ(Checks(*first), (std::vector<int>{0, 1, 0, 1}));
    first->DestroyWindow();
    first.reset();
    // Left as it was, the pointer would refer to a deleted object when the next list message
    // arrives.
    EXPECT_EQ(CCheckComboBox::Current(), nullptr);
    ASSERT_TRUE(KvUiUser::ClickDroppedItem(second.m_hWnd, 1));
    EXPECT_EQ(CCheckComboBox::Current(), &second);
    EXPECT_EQ(Checks(second), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(CheckComboBoxTest, DrawnItemsCarryTheirCheckBoxAndTheFieldShowsTheText) {
    CCheckComboBox combo;
    Make(combo);
    combo.SetCheck(2, 1);
    CClientDC dc(&combo);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Describes item 2 as selected in the rectangle 0, 20, 150, 40, with 1 as item data, matching
    // the check set above.
    DRAWITEMSTRUCT item{ODT_COMBOBOX, kCombo, 2, 0, ODS_SELECTED, combo.m_hWnd, dc.m_hDC, {0, 20, 150, 40}, 1};
    combo.DrawItem(&item);
    ASSERT_EQ(dc.m_kvFrames.size(), 1u);
    // The box is one pixel inside the item at top and bottom, 21 to 39, and as wide as the font's
    // cell height plus 6: 22 for a cell of 16.
    EXPECT_EQ(CRect(dc.m_kvFrames[0].first), CRect(0, 21, metrics.tmHeight + metrics.tmExternalLeading + 6, 39));
    EXPECT_EQ(dc.m_kvFrames[0].second, UINT(DFCS_BUTTONCHECK | DFCS_CHECKED));

    // Item -1 stands for the selection field. It adds no frame, so the count stays at the one
    // drawn for item 2.
    DRAWITEMSTRUCT field{ODT_COMBOBOX, kCombo, UINT(-1), 0, 0, combo.m_hWnd, dc.m_hDC, {0, 0, 150, 20}, 0};
    combo.DrawItem(&field);
    EXPECT_EQ(dc.m_kvFrames.size(), 1u) << "no check box in the selection field";
    EXPECT_EQ(combo.GetText(), CString(L"Chamfers"));
}

} // namespace
