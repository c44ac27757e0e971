// A modeless sheet shaped like the add-in's command sheet: it lives on the heap, adds a
// button column in OnInitDialog measured with its own font, reacts to its buttons and
// tab changes, closes through a posted WM_CLOSE and deletes itself at the end.
#include "UiTestSupport.h"

#include <string>
#include <vector>

using namespace mfcui_test;

namespace {

// The two control ids and the private message number tie the controls, the posted message and the
// message map together.
const UINT kRun = 1234, kClose = 8;
const UINT WM_PAGE_REDIRECT = 1125;

// A sheet that owns its pages and button as members and itself ends with its window. Callers must
// create it with new and must not use the pointer once the window is destroyed.
class HeapSheet : public CPropertySheet {
public:
    // Both references point to variables of the test fixture, which outlive the sheet and can be
    // read after it has deleted itself.
    HeapSheet(std::vector<std::wstring>& log, bool& deleted)
        : CPropertySheet(L"Features"), log_(log), deleted_(deleted) {
        AddPage(&a_);
        AddPage(&b_);
    }
    ~HeapSheet() override { deleted_ = true; }

    int buttonWidth = 0;

    BOOL OnInitDialog() override {
        const BOOL result = CPropertySheet::OnInitDialog();
        // A button as wide as its caption in the sheet's font, plus 4.
        CDC* dc = GetDC();
        // The old font goes back into the device context before the context is released, so that
        // the sheet's font does not stay selected in it.
        CFont* old = dc->SelectObject(GetFont());
        buttonWidth = dc->GetTextExtent(CString(L"Refresh")).cx + 4;
        dc->SelectObject(old);
        ReleaseDC(dc);
        CRect rect;
        GetWindowRect(&rect);
        // SWP_NOMOVE makes the two zero coordinates irrelevant: the window only grows to the
        // right, and the button goes into the added strip.
        SetWindowPos(nullptr, 0, 0, rect.Width() + buttonWidth, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
        run_.Create(L"Run", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    CRect(rect.Width(), 10, rect.Width() + buttonWidth, 30), this, kRun);
        run_.SetFont(GetFont());
        // Ends on page 0 again. The test's log shows no redirect from these calls, so changing
        // pages from code does not go through the tab notifications.
        SetActivePage(1);
        SetActivePage(0);
        return result;
    }
    // This is the last call the window makes on its object, so deleting here is possible only if
    // nothing uses the sheet afterwards.
    void PostNcDestroy() override { delete this; }

    void OnRun() { log_.push_back(L"run on page " + std::to_wstring(GetActiveIndex())); }
    // Reached from the close command, from WM_CLOSE and from Escape. The log entry must come
    // first, because DestroyWindow leads to the deletion of the object.
    void OnClose() {
        log_.push_back(L"close");
        DestroyWindow();
    }
    LRESULT OnRedirect(WPARAM previous, LPARAM) {
        log_.push_back(L"redirect from " + std::to_wstring(previous));
        return 0;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // TCN_SELCHANGING arrives while the old page is still active, so its index has to be saved
        // now. The redirect is posted rather than sent, so it runs after the base class has
        // finished the switch.
        if (hdr->code == TCN_SELCHANGING) previous_ = GetActiveIndex();
        if (hdr->code == TCN_SELCHANGE) PostMessage(WM_PAGE_REDIRECT, static_cast<WPARAM>(previous_), 0);
        return CPropertySheet::OnNotify(wParam, lParam, result);
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        const BOOL eaten = CPropertySheet::PreTranslateMessage(msg);
        // The base class sees the message first. OnClose deletes the sheet, so after it only a
        // constant is returned and no member is read.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            OnClose();
            return TRUE;
        }
        return eaten;
    }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::wstring>& log_;
    bool& deleted_;
    CPropertyPage a_{kPageA};
    CPropertyPage b_{kPageB};
    CButton run_;
    int previous_ = 0;
};

BEGIN_MESSAGE_MAP(HeapSheet, CPropertySheet)
ON_BN_CLICKED(kRun, &HeapSheet::OnRun)
ON_COMMAND(kClose, &HeapSheet::OnClose)
ON_WM_CLOSE()
ON_MESSAGE(WM_PAGE_REDIRECT, &HeapSheet::OnRedirect)
END_MESSAGE_MAP()

class CommandSheetShapeTest : public UiTest {
protected:
    std::vector<std::wstring> log;
    bool deleted = false;
};

TEST_F(CommandSheetShapeTest, ButtonColumnMeasuredTabChangesPostedAndSelfDeletingClose) {
    auto* sheet = new HeapSheet(log, deleted);
    ASSERT_TRUE(sheet->Create(nullptr, 0x90CA0080));
    // The handle is saved because the sheet pointer cannot be used after closing, while IsWindow
    // still accepts the old handle.
    HWND hwnd = sheet->m_hWnd;
    // "Refresh" in the pages' 8-point font: 7 characters of 5 pixels, plus 4.
    EXPECT_EQ(sheet->buttonWidth, 39);
    CRect rect;
    sheet->GetWindowRect(&rect);
    // The pieces add up to 241, of which the last 39 are the button column added in OnInitDialog.
    EXPECT_EQ(rect.Width(), 180 + 2 * 7 + 8 + 39);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    EXPECT_TRUE(sheet->IsWindowVisible());

    ASSERT_TRUE(KvUiUser::Click(KvUiUser::FindControl(hwnd, kRun)));
    ASSERT_TRUE(KvUiUser::SelectTab(hwnd, 1));
    ASSERT_TRUE(KvUiUser::Click(KvUiUser::FindControl(hwnd, kRun)));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"run on page 0", L"redirect from 0", L"run on page 1"}));

    // Closing later, as a busy sheet does: the posted WM_CLOSE ends it.
    sheet->PostMessage(WM_CLOSE);
    // Posting only queues the message, so the sheet still exists until the pending messages are
    // dispatched.
    EXPECT_FALSE(deleted);
    KvDispatchPendingMessages();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(log.back(), L"close");
}

TEST_F(CommandSheetShapeTest, EscapeReachesTheSheetThroughPreTranslateFromAPageControl) {
    auto* sheet = new HeapSheet(log, deleted);
    ASSERT_TRUE(sheet->Create(nullptr, 0x90CA0080));
    HWND edit = KvUiUser::FindControl(sheet->m_hWnd, kPageEdit);
    ASSERT_NE(edit, nullptr);
    KvUiUser::PressKey(edit, VK_ESCAPE);
    // From here on only fixture variables are checked, as the sheet pointer is no longer valid.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(log, std::vector<std::wstring>{L"close"});
}

} // namespace
