// Edit groups in a search and a modify window: conditions, compare cycling, empty
// fields, shown and enabled controls.
#include "support/UiPartTest.h"

#include "ui/dialogs/nrKvQOXEditGroup.h"

#include "mfc/KvUiUser.h"

namespace {

// The tests tie an edit group to four plain child windows and check the value and condition it
// hands out as parameters. Bind holds the needed order: Setup passes the mode, limits and control
// ids, then the controls are created, loaded by a data exchange and the compare button is
// captioned. In search mode the condition comes from the compare button; in modify mode it depends
// on whether the field is empty.
constexpr int kEdit = 100, kSpin = 101, kCompare = 102, kLabel = 103;

class EditGroupTest : public UiPartTest {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        // Plain windows, as a template makes them; the groups bind them.
        CEdit edit;
        CSpinButtonCtrl spin;
        CButton compare;
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &parent_, kEdit));
        ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(80, 0, 90, 20), &parent_, kSpin));
        ASSERT_TRUE(compare.Create(L"", WS_VISIBLE, CRect(100, 0, 150, 20), &parent_, kCompare));
        // An MFC window object destroys its window when it goes out of scope. Detaching the three
        // local objects keeps the windows alive under the parent for the group to bind.
        edit.Detach();
        spin.Detach();
        compare.Detach();
        label_.Create(L"Radius", WS_VISIBLE, CRect(0, 30, 80, 50), &parent_, kLabel);
    }
    void Bind(nrKvQOXEditGroup& group, int mode) {
        group.Setup(&parent_, mode, 0.0, 1, 1.0, 1, 2810, kEdit, kSpin, kCompare, kLabel);
        group.CreateControls();
        // FALSE loads the controls from the group; a save in the other direction passes TRUE.
        CDataExchange dx(&parent_, FALSE);
        group.DoDataExchange(&dx);
        group.InitCompareButton();
    }
    CString CompareText() {
        CString text;
        parent_.GetDlgItemText(kCompare, text);
        return text;
    }

    CWnd parent_;
    CStatic label_;
};

TEST_F(EditGroupTest, SearchGroupsCompareLessThanUntilCycled) {
    nrKvQOXLenGroup group;
    Bind(group, nrKvQOXEditGroup::kSearch);
    EXPECT_EQ(CompareText(), CString(L"less than"));
    EXPECT_EQ(group.GetDoubleParam().condition, 1);
    struct Step {
        const wchar_t* caption;
        int condition;
    };
    // The third step checks the wrap: the conditions run 1, 2, 3 and then 1 again.
    for (const Step& s : {Step{L"greater than", 2}, Step{L"equal", 3}, Step{L"less than", 1}}) {
        group.CycleCompare();
        EXPECT_EQ(CompareText(), CString(s.caption));
        EXPECT_EQ(group.GetDoubleParam().condition, s.condition);
    }
    EXPECT_EQ(group.GetEmptyParam().condition, 0);
    // Search entries are required.
    KvUiUser::TypeText(group.GetEdit().m_hWnd, L"");
    EXPECT_FALSE(group.GetEdit().Validate());
}

TEST_F(EditGroupTest, ModifyGroupsLeftEmptyKeepEachFeaturesValue) {
    nrKvQOXLenGroup group;
    Bind(group, nrKvQOXEditGroup::kModify);
    EXPECT_EQ(CompareText(), CString(L"")); // never bound in modify mode
    group.SetEmpty(true);
    CString text;
    parent_.GetDlgItemText(kEdit, text);
    EXPECT_EQ(text, CString(L""));
    EXPECT_TRUE(group.GetEdit().Validate());
    // Condition 7 stands for a field left empty in modify mode; once a value has been typed and
    // saved the condition is 3.
    EXPECT_EQ(group.GetDoubleParam().condition, 7);
    EXPECT_EQ(group.GetEmptyParam().condition, 7);
    KvUiUser::TypeText(group.GetEdit().m_hWnd, L"3");
    EXPECT_TRUE(group.GetEdit().Validate());
    // The saving exchange takes the typed 3 into the group as millimetres, giving 0.003 m.
    CDataExchange save(&parent_, TRUE);
    group.DoDataExchange(&save);
    EXPECT_EQ(group.GetDoubleParam().value, 0.003);
    EXPECT_EQ(group.GetDoubleParam().condition, 3);
    // Hiding leaves the compare button alone in modify mode.
    group.Show(FALSE);
    EXPECT_FALSE(parent_.GetDlgItem(kEdit)->IsWindowVisible());
    EXPECT_FALSE(parent_.GetDlgItem(kLabel)->IsWindowVisible());
    EXPECT_TRUE(parent_.GetDlgItem(kCompare)->IsWindowVisible());
    group.Enable(FALSE);
    EXPECT_FALSE(parent_.GetDlgItem(kSpin)->IsWindowEnabled());
    EXPECT_TRUE(parent_.GetDlgItem(kCompare)->IsWindowEnabled());
}

TEST_F(EditGroupTest, LongParametersTruncateTowardZero) {
    nrKvQOXNumberGroup group;
    group.Setup(&parent_, nrKvQOXEditGroup::kSearch, -10, 1, 10, 1, 2810, kEdit, kSpin, kCompare, kLabel);
    // The negative value tells truncation from rounding down, which would turn -2.9 into -3.
    for (double value : {2.9, -2.9}) {
        group.SetValue(value);
        const modParam<long> param = group.GetLongParam();
        EXPECT_EQ(param.value, value > 0 ? 2 : -2);
        EXPECT_EQ(param.condition, 1);
    }
    // The integer controls are created after the values were set, so the field shows the last one,
    // -2.9, as -2.
    group.CreateIntegerControls();
    CDataExchange dx(&parent_, FALSE);
    group.DoDataExchange(&dx);
    CString text;
    parent_.GetDlgItemText(kEdit, text);
    EXPECT_EQ(text, CString(L"-2"));
    nrKvQOXNumberGroup other;
    // With mode 5 the answers differ from search mode: condition 0 with a value and 3 for the
    // empty parameter.
    other.Setup(&parent_, 5, 0, 1, 1, 1, 2810, kEdit, kSpin, kCompare, kLabel);
    EXPECT_EQ(other.GetDoubleParam().condition, 0);
    EXPECT_EQ(other.GetEmptyParam().condition, 3);
}

TEST_F(EditGroupTest, WithoutAnActiveDocumentTheUnitGroupRefusesEveryText) {
    // Closing the application takes the active document away, so even a text starting with a digit
    // finds no unit to be read in.
    app_->OnAppClose();
    app_ = nullptr;
    nrKvQOXAngGroup group;
    Bind(group, nrKvQOXEditGroup::kSearch);
    KvUiUser::TypeText(group.GetEdit().m_hWnd, L"5");
    EXPECT_FALSE(group.GetEdit().Validate());
}

} // namespace
