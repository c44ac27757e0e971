// Dialogs from templates: controls as the template lists them, data exchange both
// ways, modal runs through the UI driver, validation failures, missing templates, and
// the file dialog.
#include "UiTestSupport.h"

#include <vector>

using namespace mfcui_test;

namespace {

// The tests drive ValuesDialog, whose public members are both the values it starts with and the
// place where results are read. OnInitDialog fills the lists and then calls the base class, whose
// loading exchange runs DoDataExchange; UpdateData(TRUE), or an IDOK that ends a modal run, goes
// through the same function the other way. Modeless tests call Create and work on the controls
// directly. Modal tests queue a script on the driver before DoModal, because the script runs
// inside that call, and afterwards check the members and what the driver recorded.
class ValuesDialog : public CDialog {
public:
    ValuesDialog() : CDialog(kValuesDialog) {}

    CString name = L"Boss";
    int count = 3;
    double ratio = 0.25;
    int enabled = BST_CHECKED;
    // A zero-based position in the group that starts at kRadioFirst, not a control id: 1 stands
    // for the button kRadioFirst + 1.
    int radio = 1;
    int kind = 0;
    CString freeText = L"Ex";
    int listIndex = -1;
    // Has no window until DDX_Control attaches it during the first exchange, so OnInitDialog has
    // to reach the same control through GetDlgItem.
    CComboBox kindCombo;
    std::vector<int> kindChanges;

    BOOL OnInitDialog() override {
        // Items first: the exchange selects among them (the free combo's come from the
        // template).
        for (LPCWSTR k : {L"Fillet", L"Chamfer", L"Hole"})
            static_cast<CComboBox*>(GetDlgItem(kKindCombo))->AddString(k);
        for (LPCWSTR k : {L"a", L"b", L"c"})
            static_cast<CListBox*>(GetDlgItem(kList))->AddString(k);
        return CDialog::OnInitDialog();
    }

    // One list serves both directions; dx says which. A line that fails while saving leaves the
    // function at once, so the order matters: members above it are already stored, those below
    // keep their old values.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kKindCombo, kindCombo);
        DDX_Text(dx, kName, name);
        DDX_Text(dx, kCount, count);
        // Has to follow the DDX_Text for count directly: it checks the value just read, and a
        // failure sends the focus to the control exchanged last.
        DDV_MinMaxInt(dx, count, 0, 100);
        DDX_Text(dx, kRatio, ratio);
        DDX_Check(dx, kEnabled, enabled);
        DDX_Radio(dx, kRadioFirst, radio);
        DDX_CBIndex(dx, kKindCombo, kind);
        DDX_CBString(dx, kFreeCombo, freeText);
        DDX_LBIndex(dx, kList, listIndex);
    }

    // Reads the combo itself because kind is brought up to date only by the next saving exchange.
    void OnKindChanged() { kindChanges.push_back(kindCombo.GetCurSel()); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ValuesDialog, CDialog)
ON_CBN_SELCHANGE(kKindCombo, &ValuesDialog::OnKindChanged)
END_MESSAGE_MAP()

std::wstring Text(HWND dialog, int id) {
    wchar_t buffer[64] = L"";
    GetWindowTextW(GetDlgItem(dialog, id), buffer, 64);
    return buffer;
}

using DialogTest = UiTest;

TEST_F(DialogTest, TemplateControlsHaveTheirClassIdTextStyleRectangleAndFont) {
    ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(kValuesDialog));
    CWnd* check = dialog.GetDlgItem(kEnabled);
    ASSERT_NE(check, nullptr);
    CString text;
    check->GetWindowText(text);
    EXPECT_STREQ(text, L"Enabled");
    // BS_TYPEMASK keeps only the bits that name the kind of button, so other styles from the
    // template cannot disturb the comparison.
    EXPECT_EQ(check->GetStyle() & (WS_CHILD | BS_TYPEMASK), static_cast<DWORD>(WS_CHILD | BS_AUTOCHECKBOX));
    CRect rect;
    check->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates; the expected rectangle is relative to the
    // dialog's client area.
    dialog.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(10, 70, 110, 80));
    // The template's 8-point font: 11 pixels high at 96 per inch, so 5 pixels a character.
    LOGFONT font{};
    check->GetFont()->GetLogFont(&font);
    // 8 points * 96 / 72 is 10.67, rounded to 11. The minus sign means character height rather
    // than cell height.
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(KvFontCell(static_cast<HFONT>(check->GetFont()->m_hObject)).cx, 5);
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_STREQ(caption, L"Values");
    // OnInitDialog answered TRUE: the first tab stop has the focus.
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog.m_hWnd, kName));
}

TEST_F(DialogTest, ValuesRoundTripThroughDataExchange) {
    ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(kValuesDialog));
    dialog.ShowWindow(SW_SHOW); // the template does not say WS_VISIBLE
    HWND hwnd = dialog.m_hWnd;
    // Loading put the members into the controls.
    EXPECT_EQ(Text(hwnd, kName), L"Boss");
    EXPECT_EQ(Text(hwnd, kCount), L"3");
    EXPECT_EQ(Text(hwnd, kRatio), L"0.25");
    EXPECT_EQ(dialog.IsDlgButtonChecked(kEnabled), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioFirst, kRadioFirst + 2), static_cast<int>(kRadioFirst + 1));
    EXPECT_EQ(dialog.kindCombo.GetCurSel(), 0);
    EXPECT_EQ(Text(hwnd, kFreeCombo), L"Extrude"); // the first item starting with "Ex"

    // A user changes every control; saving reads them back.
    KvUiUser::TypeText(GetDlgItem(hwnd, kName), L"Cut-Extrude1");
    // TypeText replaces the old text, and blanks around a number are accepted: " 42 " is saved as
    // 42.
    KvUiUser::TypeText(GetDlgItem(hwnd, kCount), L" 42 ");
    KvUiUser::TypeText(GetDlgItem(hwnd, kRatio), L"1e-3");
    KvUiUser::SetCheck(GetDlgItem(hwnd, kEnabled), false);
    KvUiUser::Click(GetDlgItem(hwnd, kRadioFirst + 2));
    KvUiUser::SelectComboItem(GetDlgItem(hwnd, kKindCombo), 2);
    KvUiUser::TypeText(GetDlgItem(hwnd, kFreeCombo), L"Sweep");
    KvUiUser::SelectListBoxItem(GetDlgItem(hwnd, kList), 1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_STREQ(dialog.name, L"Cut-Extrude1");
    EXPECT_EQ(dialog.count, 42);
    EXPECT_DOUBLE_EQ(dialog.ratio, 0.001);
    EXPECT_EQ(dialog.enabled, BST_UNCHECKED);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_EQ(dialog.kind, 2);
    EXPECT_STREQ(dialog.freeText, L"Sweep");
    EXPECT_FALSE(KvUiUser::TypeText(GetDlgItem(hwnd, kKindCombo), L"no edit part"));
    EXPECT_EQ(dialog.listIndex, 1);
    // A single entry: loading kind = 0 selected an item without a notification, and only the
    // user's choice of item 2 sent one.
    EXPECT_EQ(dialog.kindChanges, std::vector<int>{2});

    // And the saved values load again unchanged.
    dialog.ratio = 1.0 / 3.0;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(Text(hwnd, kRatio), L"0.333333333333333");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    // The text holds 15 digits, so the value read back is about 3e-16 below 1/3. That is within
    // the tolerance, but an exact comparison would fail.
    EXPECT_NEAR(dialog.ratio, 1.0 / 3.0, 1e-15);
}

TEST_F(DialogTest, ModalDialogRunByScriptReturnsOkWithTheValuesItSet) {
    ValuesDialog dialog;
    std::wstring seenName;
    // The lambda holds references to locals and runs inside DoModal, so everything it captures
    // must live until that call returns.
    driver.QueueDialogScript([&](HWND hwnd) {
        seenName = Text(hwnd, kName); // the script runs after OnInitDialog
        KvUiUser::TypeText(KvUiUser::FindControl(hwnd, kName), L"Fillet7");
        KvUiUser::TypeText(KvUiUser::FindControl(hwnd, kCount), L"9");
        KvUiUser::SelectComboItem(KvUiUser::FindControl(hwnd, kKindCombo), 1);
        KvUiUser::EndDialog(hwnd, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seenName, L"Boss");
    EXPECT_STREQ(dialog.name, L"Fillet7");
    EXPECT_EQ(dialog.count, 9);
    EXPECT_EQ(dialog.kind, 1);
    // The window is gone when DoModal returns; the saved values remain because they live in the
    // C++ object.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    ASSERT_EQ(driver.ModalDialogs().size(), 1u);
    EXPECT_EQ(driver.ModalDialogs()[0].templateId, static_cast<UINT>(kValuesDialog));
    EXPECT_EQ(driver.ModalDialogs()[0].caption, L"Values");
}

TEST_F(DialogTest, ModalDialogWithoutScriptEndsWithCancelAndKeepsTheMembers) {
    ValuesDialog dialog;
    // With no script queued the driver cancels the dialog. Cancel skips the saving exchange, so
    // the members stay as constructed.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.name, L"Boss");
    EXPECT_EQ(dialog.count, 3);
    EXPECT_EQ(driver.ModalDialogs().size(), 1u);
    // No window is left behind.
    EXPECT_EQ(KvUiUser::FindDialog(kValuesDialog), nullptr);
}

TEST_F(DialogTest, UnreadableOrOutOfRangeValuesKeepTheDialogOpen) {
    struct Case {
        LPCWSTR typed;
        LPCWSTR message;
    };
    // The first three texts fail in DDX_Text; 99999999999 is among them because it exceeds the int
    // maximum of 2147483647. 101 is a readable integer and gets as far as DDV_MinMaxInt, hence the
    // other message.
    const Case cases[] = {{L"abc", L"Please enter an integer."},
                          {L"12x", L"Please enter an integer."},
                          {L"99999999999", L"Please enter an integer."},
                          {L"101", L"Please enter an integer between 0 and 100."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        // The driver keeps its records from one case to the next, and each case expects exactly
        // one message box.
        driver.Clear();
        ValuesDialog dialog;
        // Starts as true so that a script that never ran would fail the check below.
        bool endedAfterBadValue = true;
        int focusAfterBadValue = 0;
        driver.QueueDialogScript([&](HWND hwnd) {
            KvUiUser::TypeText(GetDlgItem(hwnd, kCount), c.typed);
            KvUiUser::TypeText(GetDlgItem(hwnd, kName), L"changed");
            // This IDOK runs the saving exchange, which fails on count, so the dialog stays open
            // and the script can go on. Only the second EndDialog, after 7 is typed, lets DoModal
            // return.
            KvUiUser::EndDialog(hwnd, IDOK);
            endedAfterBadValue = dialog.KvIsEnded();
            focusAfterBadValue = GetDlgCtrlID(GetFocus());
            KvUiUser::TypeText(GetDlgItem(hwnd, kCount), L"7");
            KvUiUser::EndDialog(hwnd, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(endedAfterBadValue);
        EXPECT_EQ(focusAfterBadValue, static_cast<int>(kCount));
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].request.text, c.message);
        EXPECT_EQ(dialog.count, 7);
        EXPECT_STREQ(dialog.name, L"changed");
    }
}

TEST_F(DialogTest, FailedExchangeLeavesLaterMembersAndFocusesTheBadControl) {
    ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(kValuesDialog));
    dialog.ShowWindow(SW_SHOW);
    KvUiUser::TypeText(GetDlgItem(dialog.m_hWnd, kCount), L"");
    KvUiUser::TypeText(GetDlgItem(dialog.m_hWnd, kRatio), L"2.5");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // The control shows 2.5, but the empty count failed first and DoDataExchange never came to
    // ratio.
    EXPECT_DOUBLE_EQ(dialog.ratio, 0.25);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, kCount));
}

TEST_F(DialogTest, KeysEndAModalDialogThroughItsButtons) {
    struct Case {
        UINT key;
        INT_PTR result;
        LPCWSTR name;
    };
    // Return acts as OK and saves the typed name; Escape acts as Cancel and leaves "Boss". Each
    // case builds a new dialog, so nothing carries over.
    const Case cases[] = {{VK_RETURN, IDOK, L"typed"}, {VK_ESCAPE, IDCANCEL, L"Boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ValuesDialog dialog;
        driver.QueueDialogScript([&](HWND hwnd) {
            KvUiUser::TypeText(GetDlgItem(hwnd, kName), L"typed");
            KvUiUser::PressKey(GetDlgItem(hwnd, kName), c.key);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_STREQ(dialog.name, c.name);
    }
}

TEST_F(DialogTest, TabMovesTheFocusToTheNextTabStop) {
    ValuesDialog dialog;
    int focused = 0;
    driver.QueueDialogScript([&](HWND hwnd) {
        KvUiUser::PressKey(GetDlgItem(hwnd, kName), VK_TAB);
        // Read inside the script, while the dialog still exists. The script does not end the
        // dialog, so DoModal finishes by itself afterwards.
        focused = GetDlgCtrlID(GetFocus());
    });
    dialog.DoModal();
    EXPECT_EQ(focused, static_cast<int>(kCount));
}

TEST_F(DialogTest, MissingTemplateFailsAsAtHome) {
    CDialog missing(kMissingTemplate);
    // -1 means that no dialog could be created, as opposed to a button id from one that ran; the
    // driver therefore has no record of it either.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(missing.Create(kMissingTemplate));
    EXPECT_TRUE(driver.ModalDialogs().empty());
    // Without a resource module no template is found either.
    AfxSetResourceHandle(nullptr);
    ValuesDialog dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerWhileItRuns) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, L"KvTestFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, 0));
    ValuesDialog dialog;
    // The constructor passes no parent, so the owner is set by hand, and it must be set before
    // DoModal.
    dialog.m_pParentWnd = &owner;
    // Starts as TRUE so that the later check passes only if the script ran and saw the owner
    // disabled.
    BOOL ownerEnabledDuring = TRUE;
    driver.QueueDialogScript([&](HWND) { ownerEnabledDuring = owner.IsWindowEnabled(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, FileDialogAsksTheDriverAndAddsTheDefaultExtension) {
    // Answers are used up in order, one for each DoModal: the first goes to save, the second to
    // cancelled.
    driver.QueueFileDialogAnswer(L"C:\\out\\report");
    driver.QueueFileDialogAnswer(L"");
    CFileDialog save(FALSE, L"zip", L"simplified", 0x281800, L"Archives (*.zip)|*.zip||");
    ASSERT_EQ(save.DoModal(), IDOK);
    // The answer has no extension, so the default "zip" is added: "report" becomes "report.zip".
    // GetFileTitle gives the name without it.
    EXPECT_STREQ(save.GetPathName(), L"C:\\out\\report.zip");
    EXPECT_STREQ(save.GetFileName(), L"report.zip");
    EXPECT_STREQ(save.GetFileTitle(), L"report");
    EXPECT_STREQ(save.GetFileExt(), L"zip");
    EXPECT_STREQ(save.GetFolderPath(), L"C:\\out");
    ASSERT_EQ(driver.FileDialogs().size(), 1u);
    EXPECT_FALSE(driver.FileDialogs()[0].open);
    EXPECT_EQ(driver.FileDialogs()[0].flags, 0x281800u);
    // The driver records the name the caller proposed, not the one it answered with.
    EXPECT_EQ(driver.FileDialogs()[0].fileName, L"simplified");

    CFileDialog cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());

    CString folder;
    // No folder answer is queued yet, so the call reports a cancel; the same call succeeds once
    // there is one.
    EXPECT_EQ(KvBrowseForFolder(nullptr, L"Pick", nullptr, folder), IDCANCEL);
    driver.QueueFolderDialogAnswer(L"/tmp/work");
    EXPECT_EQ(KvBrowseForFolder(nullptr, L"Pick", nullptr, folder), IDOK);
    EXPECT_STREQ(folder, L"/tmp/work");
}

} // namespace
