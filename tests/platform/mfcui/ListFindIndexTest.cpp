// A whole-text search of a list control answers from an index of first texts; every
// change of the rows must leave it answering as a walk along the rows would.
#include "UiTestSupport.h"

#include <random>
#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// Find asks the control and Walk rereads the rows as the reference. The first test checks
// positions that can be worked out by hand, including the lookup before each append; the second
// applies random changes and, after each one, compares the two for every name, with and without
// wrapping. A new way to change rows needs a step of its own there to be covered.
class ListFindIndex : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            frame.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, 0));
    }

    // What a walk along the rows finds (the control's rows read one by one).
    static int Walk(const CListCtrl& list, const std::wstring& text, int start, bool wrap) {
        const int n = list.GetItemCount();
        // The search begins after start, so 17 begins at row 18 and -1 at row 0.
        const int first = std::max(start + 1, 0);
        // With wrapping all n rows are visited, start itself last: for n = 5 and start = 3 the
        // order is 4, 0, 1, 2, 3. Without it only row 4 is.
        for (int k = 0; k < (wrap ? n : n - first); ++k) {
            const int i = (first + k) % std::max(n, 1);
            if (_wcsicmp(list.GetItemText(i, 0), text.c_str()) == 0) return i;
        }
        return -1;
    }
    static int Find(CListCtrl& list, const std::wstring& text, int start, bool wrap) {
        LVFINDINFO info{UINT(LVFI_STRING | (wrap ? LVFI_WRAP : 0)), text.c_str(), 0, POINT{0, 0}, 0};
        return list.FindItem(&info, start);
    }

    CWnd frame;
};

TEST_F(ListFindIndex, AppendedRowsAreFoundByWholeTextIgnoringCase) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &frame, 1));
    list.InsertColumn(0, L"Feature", LVCFMT_LEFT, 100);
    for (int i = 0; i < 5000; ++i) {
        // Names repeat after 2500 rows: row 2517 is "Chamfer17" again, and the lookup before it is
        // appended finds row 17.
        const std::wstring name = L"Chamfer" + std::to_wstring(i % 2500);
        // A run looks a name up before it appends its row.
        EXPECT_EQ(Find(list, name, -1, false), i < 2500 ? -1 : i - 2500);
        ASSERT_EQ(list.InsertItem(list.GetItemCount(), name.c_str()), i);
    }
    EXPECT_EQ(Find(list, L"CHAMFER17", -1, false), 17);
    EXPECT_EQ(Find(list, L"chamfer17", 17, false), 2517);
    EXPECT_EQ(Find(list, L"chamfer17", 2517, false), -1);
    EXPECT_EQ(Find(list, L"chamfer17", 2517, true), 17);
    EXPECT_EQ(Find(list, L"Chamfer", -1, false), -1) << "a whole text, not a prefix";
    // Removes row 4999, the second "Chamfer2499"; the first must still be found and the second no
    // longer.
    ASSERT_TRUE(list.DeleteItem(list.GetItemCount() - 1));
    EXPECT_EQ(Find(list, L"Chamfer2499", -1, false), 2499);
    EXPECT_EQ(Find(list, L"Chamfer2499", 2499, false), -1);
}

TEST_F(ListFindIndex, EveryChangeOfRowsKeepsTheSearchEqualToAWalk) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 100), &frame, 2));
    list.InsertColumn(0, L"Feature", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"Kind", LVCFMT_LEFT, 60);
    // The fixed seed gives the same steps on each run, so a failing round can be repeated.
    std::mt19937 random(25);
    // "Boss1" and "boss1" count as the same text, so a search for either must stop at whichever
    // comes first.
    const std::vector<std::wstring> names{L"Boss1", L"boss1", L"Fillet1", L"Cut2", L"Hole3", L""};
    // Gives 0 to n - 1, and 0 for an empty list, so some steps address a row that does not exist.
    auto any = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
    const char* steps[] = {"append", "insert", "delete", "text", "item", "sort", "column", "clear"};
    for (int round = 0; round < 3000; ++round) {
        const int n = list.GetItemCount();
        const std::wstring name = names[size_t(any(int(names.size())))];
        const int step = any(8);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << steps[step]);
        switch (step) {
        case 0:
            list.InsertItem(n, name.c_str());
            // The sort step orders by this value.
            list.SetItemData(n, DWORD_PTR(any(100)));
            break;
        case 1:
            list.InsertItem(any(n + 1), name.c_str());
            break;
        case 2:
            list.DeleteItem(any(n));
            break;
        case 3:
            list.SetItemText(any(n), any(2), name.c_str());
            break;
        case 4: {
            LVITEM item{};
            item.mask = LVIF_TEXT;
            item.iItem = any(n);
            item.pszText = const_cast<LPWSTR>(name.c_str());
            list.SetItem(&item);
            break;
        }
        case 5:
            list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return int(a - b); }, 0);
            break;
        case 6:
            // A column put in front moves every first text to the second column.
            if (list.InsertColumn(0, L"Front", LVCFMT_LEFT, 40) == 0) list.DeleteColumn(any(2) == 0 ? 0 : 1);
            break;
        default:
            // Clears in about one of twenty such steps, so the list has time to grow.
            if (any(20) == 0) list.DeleteAllItems();
            break;
        }
        for (const std::wstring& probe : names) {
            // Ranges from -1, before the first row, to the last row: with 4 rows, -1 to 3.
            const int start = any(list.GetItemCount() + 1) - 1;
            for (bool wrap : {false, true})
                ASSERT_EQ(Find(list, probe, start, wrap), Walk(list, probe, start, wrap))
                    << "probe \"" << std::string(probe.begin(), probe.end()) << "\" from " << start;
        }
    }
}

} // namespace
