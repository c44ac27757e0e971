// Property sheets: pages added, removed and activated in order, refusals, tab clicks
// through the sheet's notifications, modal runs, titles and buttons.
#include "UiTestSupport.h"

#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// Pages and sheet write to one shared log, so the tests can check how their calls interleave. An
// entry is written before the base class acts.
class TracingPage : public CPropertyPage {
public:
    TracingPage(UINT templateId, std::vector<std::wstring>& log, LPCWSTR name)
        : CPropertyPage(templateId), log_(log), name_(name) {}

    bool refuseToLeave = false;
    CString value;

    BOOL OnSetActive() override {
        log_.push_back(name_ + L" set");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        log_.push_back(name_ + L" kill");
        // A refusal skips the base call, and with it the saving of the controls. The "kill" entry
        // is written either way, so it shows an attempt to leave, not a success.
        return refuseToLeave ? FALSE : CPropertyPage::OnKillActive();
    }
    void OnOK() override { log_.push_back(name_ + L" ok"); }
    void OnReset() override { log_.push_back(name_ + L" reset"); }
    // One line serves both directions: the exchange object decides whether the edit fills the
    // value or the value fills the edit.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kPageEdit, value); }

private:
    std::vector<std::wstring>& log_;
    std::wstring name_;
};

// A sheet that watches its tab control, as sheets that react to page changes do.
class WatchingSheet : public CPropertySheet {
public:
    explicit WatchingSheet(std::vector<std::wstring>& log) : CPropertySheet(L"Sheet"), log_(log) {}
    // The base class is called last because it does the page switching; the sheet's own entries
    // therefore come before those of the pages.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // At this point the switch has not happened yet, so the active index still names the page
        // being left.
        if (hdr->code == TCN_SELCHANGING)
            log_.push_back(L"changing from " + std::to_wstring(GetActiveIndex()));
        if (hdr->code == TCN_SELCHANGE) log_.push_back(L"changed");
        return CPropertySheet::OnNotify(wParam, lParam, result);
    }

private:
    std::vector<std::wstring>& log_;
};

class PropertySheetTest : public UiTest {
protected:
    // The log must stay declared above the pages: members are built in declaration order, and the
    // pages take a reference to it.
    std::vector<std::wstring> log;
    TracingPage a{kPageA, log, L"A"};
    TracingPage b{kPageB, log, L"B"};
    TracingPage c{kPageC, log, L"C"};

    std::vector<std::wstring> TabTexts(CPropertySheet& sheet) {
        std::vector<std::wstring> out;
        CTabCtrl* tab = sheet.GetTabControl();
        // A sheet without a tab control gives an empty list instead of a null access.
        for (int i = 0; tab && i < tab->GetItemCount(); ++i)
            out.push_back(tab->GetItemText(i).GetString());
        return out;
    }
};

TEST_F(PropertySheetTest, PagesAreAddedRemovedAndReactivatedInOrder) {
    WatchingSheet sheet(log);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetPageCount(), 3);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(TabTexts(sheet), (std::vector<std::wstring>{L"Alpha", L"Beta", L"Gamma"}));
    // Only the active page has a window yet.
    EXPECT_NE(a.m_hWnd, nullptr);
    EXPECT_EQ(b.m_hWnd, nullptr);

    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActivePage(), &c);
    // Page B was never shown, so removing it calls nothing on any page; the indexes behind it just
    // move down by one, taking C from 2 to 1.
    sheet.RemovePage(1);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetActiveIndex(), 1); // still C, one place earlier
    EXPECT_EQ(TabTexts(sheet), (std::vector<std::wstring>{L"Alpha", L"Gamma"}));
    sheet.AddPage(&b);
    // Adding puts the page at the end whatever place it had before, so B comes back behind C.
    EXPECT_EQ(sheet.GetPageIndex(&b), 2);
    EXPECT_TRUE(sheet.SetActivePage(&b));
    EXPECT_TRUE(sheet.SetActivePage(0));
    EXPECT_TRUE(sheet.SetActivePage(0)); // already active: nothing happens
    // Three pages make 0 to 2 valid. A refused index must leave the active page alone, which the
    // log below confirms by having no extra entries.
    EXPECT_FALSE(sheet.SetActivePage(3));
    EXPECT_FALSE(sheet.SetActivePage(-1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // Each real switch gives a pair, the old page's kill and then the new page's set. Creation
    // gives the lone first entry, and removing B or repeating page 0 gives none.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A set", L"A kill", L"C set", L"C kill", L"B set", L"B kill",
                                              L"A set"}));
    // Only the active page is visible.
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(b.IsWindowVisible());
    EXPECT_FALSE(c.IsWindowVisible());
}

TEST_F(PropertySheetTest, RemovingTheActivePageActivatesTheOneInItsPlace) {
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);
    ASSERT_TRUE(sheet.Create());
    sheet.SetActivePage(1);
    log.clear();
    // With B gone, C slides into index 1 and becomes active.
    sheet.RemovePage(&b);
    EXPECT_EQ(b.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &c);
    // Now the last page is removed and nothing follows to take its place, so the one before it, A,
    // is activated.
    sheet.RemovePage(1);
    EXPECT_EQ(sheet.GetActivePage(), &a);
    // There is no "B kill" or "C kill": a page being removed is not asked whether it may be left.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"C set", L"A set"}));
}

TEST_F(PropertySheetTest, StartPageChosenBeforeTheWindowExists) {
    CPropertySheet sheet(L"Sheet", nullptr, 0);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    // Without a window the choice is just remembered for Create, yet the index is already checked
    // against the two pages added so far.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_FALSE(sheet.SetActivePage(2));
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActivePage(), &b);
    // The start page is shown directly, without passing through page 0, so A gets no window.
    EXPECT_EQ(a.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, PageThatRefusesToLeaveStaysActive) {
    WatchingSheet sheet(log);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    a.refuseToLeave = true;
    EXPECT_FALSE(sheet.SetActivePage(1));
    // The same refusal has to hold for a user's tab click, and the tab control must not end up
    // showing a tab that differs from the active page.
    EXPECT_FALSE(KvUiUser::SelectTab(sheet.m_hWnd, 1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(b.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, TabClicksReachTheSheetsNotifyOverrideAndSwitchPages) {
    WatchingSheet sheet(log);
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    log.clear();
    ASSERT_TRUE(KvUiUser::SelectTab(sheet.m_hWnd, 1));
    EXPECT_EQ(sheet.GetActivePage(), &b);
    // A's kill falls between the two notifications because that is where the page can still stop
    // the switch; B is set after the tab has changed.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"changing from 0", L"A kill", L"changed", L"B set"}));
}

TEST_F(PropertySheetTest, PagesKeepTheirValuesAcrossActivations) {
    CPropertySheet sheet(L"Sheet");
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    KvUiUser::TypeText(a.GetDlgItem(kPageEdit)->m_hWnd, L"kept");
    sheet.SetActivePage(1); // leaving saves the controls
    EXPECT_STREQ(a.value, L"kept");
    // The member is changed while A is inactive, so the edit still holds "kept". Seeing "reloaded"
    // later proves that activation copies the member to the control.
    a.value = L"reloaded";
    sheet.SetActivePage(0); // coming back loads them again
    CString text;
    a.GetDlgItem(kPageEdit)->GetWindowText(text);
    EXPECT_STREQ(text, L"reloaded");
}

TEST_F(PropertySheetTest, ModalSheetOkAppliesCreatedPagesAndCancelResetsThem) {
    {
        CPropertySheet sheet(L"Options");
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        // DoModal does not return until the sheet is closed, so the user's actions are queued
        // beforehand and run while it is open.
        driver.QueueDialogScript([&](HWND hwnd) {
            KvUiUser::TypeText(KvUiUser::FindControl(hwnd, kPageEdit), L"typed");
            KvUiUser::EndDialog(hwnd, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_STREQ(a.value, L"typed");
        // B never had a window, so it was not applied.
        EXPECT_EQ(log, (std::vector<std::wstring>{L"A set", L"A kill", L"A ok"}));
        ASSERT_EQ(driver.ModalDialogs().size(), 1u);
        EXPECT_EQ(driver.ModalDialogs()[0].caption, L"Options");
    }
    log.clear();
    {
        CPropertySheet sheet(L"Options");
        sheet.AddPage(&a);
        // No script is queued for this run, so the sheet ends as cancelled.
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        // Cancelling does not ask the page whether it may be left; a "kill" here would mean that
        // its controls were saved.
        EXPECT_EQ(log, (std::vector<std::wstring>{L"A set", L"A reset"}));
    }
}

TEST_F(PropertySheetTest, TitlesAndButtons) {
    CPropertySheet modeless(L"Sheet");
    // The title is set before AddPage and replaces the template's caption "Gamma" on the tab;
    // without the flag the string would be ignored.
    c.m_psp.dwFlags |= PSP_USETITLE;
    c.m_psp.pszTitle = L"Own title";
    modeless.AddPage(&a);
    modeless.AddPage(&c);
    ASSERT_TRUE(modeless.Create(nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE));
    EXPECT_EQ(TabTexts(modeless), (std::vector<std::wstring>{L"Alpha", L"Own title"}));
    // PSH_PROPTITLE puts "Properties for" in front of the given text.
    modeless.SetTitle(L"Bracket", PSH_PROPTITLE);
    CString caption;
    modeless.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Properties for Bracket");
    // A modeless sheet keeps its buttons hidden.
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        SCOPED_TRACE(id);
        ASSERT_NE(modeless.GetDlgItem(id), nullptr);
        EXPECT_FALSE(modeless.GetDlgItem(id)->IsWindowVisible());
    }
    // Unlike the other three buttons, Help is not even created unless PSH_HASHELP is set.
    EXPECT_EQ(modeless.GetDlgItem(IDHELP), nullptr);

    // A modal one shows them; Apply waits for a change.
    CPropertySheet modal(L"Sheet");
    modal.m_psh.dwFlags |= PSH_HASHELP;
    modal.AddPage(&b);
    // The flags start at the opposite of what is expected, so a script that never ran would fail
    // the checks below.
    bool applyEnabledBefore = true, applyEnabledAfter = false, helpVisible = false;
    driver.QueueDialogScript([&](HWND hwnd) {
        applyEnabledBefore = IsWindowEnabled(GetDlgItem(hwnd, ID_APPLY_NOW));
        b.SetModified();
        applyEnabledAfter = IsWindowEnabled(GetDlgItem(hwnd, ID_APPLY_NOW));
        helpVisible = IsWindowVisible(GetDlgItem(hwnd, IDHELP));
    });
    // The script looks but does not close the sheet, hence the cancelled result.
    EXPECT_EQ(modal.DoModal(), IDCANCEL);
    EXPECT_FALSE(applyEnabledBefore);
    EXPECT_TRUE(applyEnabledAfter);
    EXPECT_TRUE(helpVisible);
}

} // namespace
