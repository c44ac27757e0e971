// Fixture for the search pages of the command sheet: a part with three chamfers (1, 2
// and 3 mm, named C1 to C3) active, the command sheet opened as the Find, Modify or
// Suppress command opens it, and the pages' controls reached as the user sees them.
#pragma once

#include "adapters/modKvChamfer.h"
#include "model/modChamfer.h"
#include "addin/nrqoxApp.h"
#include "lists/nrChamferList.h"
#include "model/TextLookup.h"
#include "support/ListDialogTest.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

#include <vector>

class SearchPagesTest : public ListDialogTest {
protected:
    enum { kFind = 0, kModify = 1, kSuppress = 2 };

    void SetUp() override {
        ListDialogTest::SetUp();
        g_stopRequested = 0;
        g_runCancelled = 0;
        OpenListPart([](HsPartBuilder& p) {
            p.Config(L"Default");
            for (int mm : {1, 2, 3})
                p.Feature((L"C" + std::to_wstring(mm)).c_str(), L"Chamfer", Chamfer(2, mm / 1000.0));
        });
    }
    void TearDown() override {
        if (g_commandSheet) g_commandSheet->DestroyWindow();
        g_stopRequested = 0;
        g_runCancelled = 0;
        ListDialogTest::TearDown();
    }

    // The sheet as a command opens it on page `mode`.
    CMyPropertySheet* Open(int mode) {
        ShowCommandSheet(mode);
        CMyPropertySheet* sheet = g_commandSheet;
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }
    CMyPropertySheet* Sheet() const { return g_commandSheet; }
    CPropertyPage* Page(int page) const {
        switch (page) {
        case kFind:
            return &Sheet()->m_findPage;
        case kModify:
            return &Sheet()->m_replacePage;
        default:
            return &Sheet()->m_suppPage;
        }
    }
    // The user clicks the page's tab.
    void Show(int page) {
        ASSERT_TRUE(KvUiUser::SelectTab(Sheet()->GetSafeHwnd(), Sheet()->GetPageIndex(Page(page))));
    }
    static HWND Control(CPropertyPage* page, int id) {
        return KvUiUser::FindControl(page->GetSafeHwnd(), id);
    }
    HWND Item(int page, int id) const { return Control(Page(page), id); }
    bool Usable(int page, int id) const { return KvUiUser::IsUsable(Item(page, id)); }

    static Texts ComboTexts(HWND combo) {
        auto* c = static_cast<CComboBox*>(CWnd::FromHandle(combo));
        Texts texts;
        for (int i = 0; i < c->GetCount(); ++i) {
            CString text;
            c->GetLBText(i, text);
            texts.emplace_back(text.GetString());
        }
        return texts;
    }
    static std::wstring Selected(HWND combo) {
        auto* c = static_cast<CComboBox*>(CWnd::FromHandle(combo));
        CString text;
        if (c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), text);
        return text.GetString();
    }
    static std::wstring TextOf(int id) {
        nrResourceGuard guard;
        return LoadResString(id).GetString();
    }
    static bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

    std::vector<CPropertyPage*> Pages() const {
        std::vector<CPropertyPage*> pages;
        for (int i = 0; i < Sheet()->GetPageCount(); ++i)
            pages.push_back(Sheet()->GetPage(i));
        return pages;
    }
    std::wstring CurrentListName() const {
        CString name;
        if (Handler() && Handler()->GetCurrentList()) Handler()->GetCurrentList()->GetClassName(name);
        return name.GetString();
    }
    // Chamfers (category 2, entry 4) chosen on the page.
    void ChooseChamfers(int page) {
        ASSERT_TRUE(KvUiUser::SelectComboItem(Item(page, 596), 2));
        ASSERT_TRUE(KvUiUser::SelectComboItem(Item(page, 1087), 4));
    }
    // The sheet's own controls (Run 1234, Refresh 1235, Stop 1236) and its list.
    HWND SheetControl(int id) const { return KvUiUser::FindControl(Sheet()->GetSafeHwnd(), id); }
    HWND List() const { return Sheet()->m_listCtrl->GetSafeHwnd(); }
    Texts ListColumn(int column) const {
        Texts texts;
        for (int i = 0; i < Sheet()->m_listCtrl->GetItemCount(); ++i)
            texts.emplace_back(Sheet()->m_listCtrl->GetItemText(i, column).GetString());
        return texts;
    }
    Texts Statuses() const { return ListColumn(7); }
    // Chamfers chosen on the page, every chamfer asked for (the find dialog confirmed
    // as it opens) and Run pressed.
    void FindAllChamfers(int page) {
        ChooseChamfers(page);
        Answer(nullptr);
        ASSERT_TRUE(KvUiUser::Click(Item(page, 1019)));
        ASSERT_TRUE(KvUiUser::Click(SheetControl(1234)));
    }
    bool Suppressed(const wchar_t* name) const {
        return part_->FindFeatureByName(name)->IsSuppressedIn(L"Default");
    }
    double HostDistance(const wchar_t* name) const {
        return part_->FindFeatureByName(name)->Values().Double("Distance0");
    }
    nrChamferList* Chamfers() const { return dynamic_cast<nrChamferList*>(Handler()->GetCurrentList()); }
    double ChamferCriteriaDistance() const {
        return static_cast<modKvChamfer*>(Chamfers()->criteria->GetAdapter())->GetDistance1().value;
    }
};
