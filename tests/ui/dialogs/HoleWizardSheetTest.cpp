// The hole-wizard sheet as its list drives it: five grid pages and the list's legacy
// and all-holes pages; the page it opens on, help, titles, and a modify showing with
// one page filled from several holes.
#include "support/HoleWizardTest.h"

#include "ui/dialogs/CPageAllWzd.h"
#include "ui/dialogs/CPageLegacy.h"
#include "ui/dialogs/kvUIHoleWzdPage.h"
#include "ui/dialogs/kvUIHoleWzdSheet.h"

namespace {

// Opens the real sheet over the five records and checks page order, the remembered page, help
// requests and the grid's contents. Sheet bundles everything one sheet needs and keeps it alive
// for as long as the sheet is used; Shown opens it, optionally changes tab, closes it and reports
// where it opened. Tabs 0 to 4 are the grid pages, 5 is the legacy page and 6 the all-holes page.
// A record must be filled before the sheet runs for its values to appear in the grid.
class HoleWizardSheetTest : public HoleWizardTest {
protected:
    // A sheet of the mode over its five records, with the list's two pages added.
    struct Sheet {
        Sheet(int mode, const wchar_t* caption)
            : records(Records(mode)), pointers(Pointers(records)),
              sheet(caption, 5, pointers.data(), mode, nullptr, 0) {
            legacy.m_mode = all.m_mode = mode;
            sheet.AddPage(&legacy);
            sheet.AddPage(&all);
        }
        // The declaration order matters. The sheet is built from pointers.data(), so records and
        // pointers must be constructed before it; being last, it is also destroyed first, while
        // the pages and records it refers to still exist.
        std::vector<std::unique_ptr<CPageInfo>> records;
        std::vector<CPageInfo*> pointers;
        CPageLegacy legacy;
        CPageAllWzd all;
        kvUIHoleWzdSheet sheet;
    };
    // Returns the page the sheet opened on, read before any tab is selected. With tab left at -1
    // the sheet closes on that same page.
    int Shown(kvUIHoleWzdSheet& sheet, int closeWith, int tab = -1) {
        int active = -1;
        RunSheet(sheet, [&](HWND) {
            active = sheet.GetActiveIndex();
            if (tab >= 0) KvUiUser::SelectTab(dialog_, tab);
            KvUiUser::EndDialog(dialog_, closeWith);
        });
        return active;
    }
};

TEST_F(HoleWizardSheetTest, TheFindSheetReopensOnThePageLastConfirmed) {
    Sheet find(1, L"Find Hole Wizard Holes");
    EXPECT_EQ(Shown(find.sheet, IDOK, 1), 6); // all holes, the first time
    EXPECT_EQ(find.sheet.m_activePage, 1);
    // Opens on 1, the page confirmed before, then moves to 3 and cancels. The stored page must
    // stay 1, which the third showing confirms.
    EXPECT_EQ(Shown(find.sheet, IDCANCEL, 3), 1); // countersink
    EXPECT_EQ(find.sheet.m_activePage, 1);
    EXPECT_EQ(Shown(find.sheet, IDOK), 1);
}

TEST_F(HoleWizardSheetTest, TheSheetAndTheGridPageCanBeCreatedFromTheirClass) {
    const struct {
        CRuntimeClass* made;
        CRuntimeClass* base;
        const char* name;
    } cases[] = {{RUNTIME_CLASS(kvUIHoleWzdSheet), RUNTIME_CLASS(CPropertySheet), "kvUIHoleWzdSheet"},
                 {RUNTIME_CLASS(kvUIHoleWzdPage), RUNTIME_CLASS(CPropertyPage), "kvUIHoleWzdPage"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.made->m_lpszClassName, c.name);
        // CreateObject goes through the runtime class and returns null for a class without dynamic
        // creation, hence the assertion before the object is used.
        std::unique_ptr<CObject> object(c.made->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), c.made);
        EXPECT_TRUE(object->IsKindOf(c.base));
    }
    std::unique_ptr<CObject> page(RUNTIME_CLASS(kvUIHoleWzdPage)->CreateObject());
    EXPECT_EQ(static_cast<kvUIHoleWzdPage*>(page.get())->m_record, nullptr);
    EXPECT_EQ(static_cast<kvUIHoleWzdPage*>(page.get())->m_grid, nullptr);
}

TEST_F(HoleWizardSheetTest, PagesCarryTheRecordsCaptionsAndHelpShowsTheTopicOfTheMode) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Drops the requests of the previous mode; otherwise the second pass would count four
        // instead of two.
        ui.Clear();
        Sheet sheet(mode, L"Holes");
        RunSheet(sheet.sheet, [&](HWND) {
            CTabCtrl* tabs = sheet.sheet.GetTabControl();
            ASSERT_EQ(tabs->GetItemCount(), 7);
            const wchar_t* titles[] = {L"Counterbore", L"Countersink", L"Hole", L"Tap", L"Pipe Tap"};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(sheet.sheet.m_pages[i]->KvTitle(), CString(titles[i]));
            EXPECT_EQ(Text(IDHELP), CString(L"Help"));
            // Help is asked for in two ways, by the button and by a help request on the sheet, and
            // both must lead to the same topic.
            KvUiUser::Click(Control(IDHELP));
            KvUiUser::RequestHelp(dialog_);
            KvUiUser::EndDialog(dialog_, IDCANCEL);
        });
        ASSERT_EQ(ui.HelpRequests().size(), 2u);
        for (const KvHelpRequest& request : ui.HelpRequests()) {
            EXPECT_EQ(request.data, mode == 1 ? 1028u : 1041u);
            EXPECT_EQ(request.command, 15u);
            EXPECT_NE(request.file.find(L"QuonixKvHelp.chm"), std::wstring::npos);
        }
    }
}

TEST_F(HoleWizardSheetTest, AModifyShowingOfSeveralHolesShowsOnlyTheEndCondition) {
    Sheet modify(2, L"Modify Hole Wizard Holes");
    // As the list does: only the page the find sheet was confirmed on.
    while (modify.sheet.GetPageCount() > 0)
        modify.sheet.RemovePage(0);
    // Removing a page only takes it off the sheet, so the object in m_pages can be added again.
    kvUIHoleWzdPage* page = modify.sheet.m_pages[0];
    modify.sheet.AddPage(page);
    auto first = Hole(13, 0, {{L"Hole Dia.", 0.005}});
    modify.records[0]->FillFromFeature(first.get(), true, true, true);
    RunSheet(modify.sheet, [&](HWND) {
        EXPECT_EQ(modify.sheet.GetActiveIndex(), 0);
        CEditableListCtrl& grid = *page->m_grid;
        ASSERT_EQ(grid.GetItemCount(), 4);
        EXPECT_EQ(grid.GetItemText(0, 0), CString(L"End condition"));
        EXPECT_EQ(grid.GetItemText(0, 1), CString(L"<keep>"));
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(grid.GetItemText(r, 2), CString()) << r;
        EXPECT_EQ(grid.GetItemText(1, 1), CString());
        EXPECT_EQ(grid.GetHeaderCtrl()->GetItemCount(), 3);
        CRect placeholder;
        Wnd(1003)->GetWindowRect(&placeholder);
        // The three columns share the width of placeholder 1003, and the division is in whole
        // pixels: a width of 300 would give 132 for the first column and 81 for the third.
        EXPECT_EQ(grid.GetColumnWidth(0), placeholder.Width() * 44 / 100);
        EXPECT_EQ(grid.GetColumnWidth(2), placeholder.Width() * 27 / 100);
        // The kind's picture, and the cells' images from the strip of two.
        BITMAP picture{};
        ASSERT_NE(page->m_picture.GetBitmap(), nullptr);
        CBitmap shown;
        shown.Attach(page->m_picture.GetBitmap());
        shown.GetBitmap(&picture);
        // The handle belongs to the picture control. Without Detach, the CBitmap destructor would
        // delete the bitmap while the page still shows it.
        shown.Detach();
        EXPECT_EQ(picture.bmWidth, 64);
        EXPECT_EQ(grid.GetImageList(LVSIL_SMALL), modify.records[0]->m_imageList);
        EXPECT_EQ(modify.records[0]->m_imageList->GetImageCount(), 2);
        CRect placed;
        grid.GetWindowRect(&placed);
        // GetWindowRect gives screen coordinates, so they are converted to the page's before the
        // position is compared.
        page->ScreenToClient(&placed);
        EXPECT_EQ(placed.TopLeft(), CPoint(10, 10));
        KvUiUser::EndDialog(dialog_, IDOK);
    });
    // The index counts the pages present, and here only one was added back.
    EXPECT_EQ(modify.sheet.m_activePage, 0);
}

} // namespace
