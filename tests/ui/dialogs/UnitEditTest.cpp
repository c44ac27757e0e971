// The unit edits and the plain number edit, worked like a user: typing, leaving the
// field, Return, spinning; bounds, modes, empty fields and the range message.
#include "support/UiPartTest.h"

#include "ui/dialogs/nrKvLengthEdit.h"
#include "ui/dialogs/nrQOXEdit.h"

#include "mfc/KvUiUser.h"
#include "mfc/KvWndState.h"

#include <cmath>

namespace {

// A second edit and spin pair living beside this one in the same parent takes 200 and 201 instead,
// so that the control ids stay distinct.
constexpr int kUnitEdit = 100, kUnitSpin = 101, kOther = 102;

// Leaving a field is what ends an entry, so the fixture keeps a second, plain edit under the same
// parent just to take the focus.
class UnitEditTest : public UiPartTest {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(other_.Create(WS_VISIBLE, CRect(0, 40, 100, 60), &parent_, kOther));
        // These factors lead from the shown unit to the held value: 3.5 typed as millimetres
        // becomes 3.5 * 0.001 = 0.0035, and 10 degrees are held as 10 * pi / 180.
        fx_->App().DoublePrefs()[4] = 0.001;
        fx_->App().DoublePrefs()[6] = 3.14159265358979323846 / 180;
        doc_ = Doc();
    }
    void TearDown() override {
        // doc_ is still null when SetUp stopped at a failed ASSERT, and gtest runs TearDown even
        // then. The reference is given back before the base class takes its own part down.
        if (doc_) doc_->Release();
        UiPartTest::TearDown();
    }
    template <class Edit, class Spin> void Create(Edit& edit, Spin& spin) {
        // A failed ASSERT returns from this helper only; the calling test goes on. The two windows
        // are mere siblings here: an edit learns of its spin through the pointer passed to its
        // Setup.
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &parent_, kUnitEdit));
        ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(80, 0, 90, 20), &parent_, kUnitSpin));
    }
    void Load(nrEdit& edit, double value) {
        // FALSE makes the exchange run from the value to the control. The exchange works on the
        // helper's own copy of the value, so the caller's variable cannot change.
        CDataExchange dx(&parent_, FALSE);
        edit.DataExchange(&dx, value);
    }
    void Load(nrQOXEdit& edit, double value) {
        CDataExchange dx(&parent_, FALSE);
        edit.DataExchange(&dx, value);
    }
    // Types the text and leaves the field.
    void Enter(CWnd& edit, const wchar_t* text) {
        // Validation, the message box and the focus going back all happen inside the Focus call,
        // so a test can check the outcome on its next line.
        KvUiUser::TypeText(edit.m_hWnd, text);
        KvUiUser::Focus(other_.m_hWnd);
    }
    static CString Text(CWnd& edit) {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    std::wstring LastMessage() const {
        // With no box shown this gives an empty text, so a comparison fails plainly instead of
        // back() being called on an empty list.
        return ui.MessageBoxes().empty() ? std::wstring() : ui.MessageBoxes().back().request.text;
    }

    // The edits and spins are locals of the test bodies, so they are destroyed before the parent
    // and the other field.
    CWnd parent_;
    CEdit other_;
    // An owned reference: taken at the end of SetUp and released in TearDown.
    IKvModelDoc* doc_ = nullptr;
};

// Mode 1 includes its bound, mode 0 excludes it, and a mode of 2 or -1 refuses even 3 mm, the
// middle of the range. The tolerance lies between the probes: with mode 1, 0.001 - 5e-13 still
// passes and 0.001 - 2e-12 does not; with mode 0, 0.001 itself fails and 0.001 + 2e-12 passes.
TEST_F(UnitEditTest, BoundsHoldWithinATolerancePerMode) {
    struct Case {
        int minimumMode, maximumMode;
        double value;
        bool inRange;
    };
    // Minimum 1 mm, maximum 5 mm.
    const Case cases[] = {
        {1, 1, 0.001 - 5e-13, true}, {1, 1, 0.005 + 5e-13, true}, {1, 1, 0.001 - 2e-12, false},
        {0, 0, 0.001, false},        {0, 0, 0.005, false},        {0, 0, 0.001 + 2e-12, true},
        {0, 1, 0.005, true},         {2, 1, 0.003, false},        {1, -1, 0.003, false},
    };
    // No window is created: Setup and IsInRange have to work without one. Setup is called again
    // for each case and replaces the bounds and modes of the case before.
    nrKvLengthEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimumMode << "/" << c.maximumMode << " " << c.value);
        edit.Setup(doc_, 0.002, 0.001, c.minimumMode, 0.005, c.maximumMode, 2810);
        EXPECT_EQ(edit.IsInRange(c.value), c.inRange);
    }
}

TEST_F(UnitEditTest, TypedTextIsValidatedWhenTheFieldIsLeft) {
    nrKvQOXLenEdit edit;
    nrSpinCtrl spin;
    Create(edit, spin);
    edit.Setup(doc_, 0.002, 0.001, 1, 0.005, 1, 2810, &spin, true);
    // The formatted value is there straight after Setup, before any exchange has loaded the field.
    EXPECT_EQ(edit.GetText(), CString(L"2.00mm"));
    Load(edit, 0.002);
    EXPECT_EQ(Text(edit), CString(L"2.00mm"));

    Enter(edit, L"3.5");
    // A bare number is read in the document's length unit, 3.5 * 0.001 = 0.0035, and the field
    // then shows it anew with two decimals and the unit.
    EXPECT_EQ(edit.GetValue(), 0.0035);
    EXPECT_EQ(Text(edit), CString(L"3.50mm"));
    EXPECT_TRUE(ui.MessageBoxes().empty());

    // Four ways to be refused: 9 mm is above 5 mm, .5 mm is below 1 mm, abc is no number, and the
    // empty text fails because the last argument of Setup requires a value. Each time value and
    // text fall back to the 3.5 mm accepted before.
    for (const wchar_t* text : {L"9", L".5", L"abc", L""}) {
        SCOPED_TRACE(testing::Message() << CString(text).GetString());
        ui.Clear();
        Enter(edit, text);
        EXPECT_EQ(edit.GetValue(), 0.0035);
        EXPECT_EQ(Text(edit), CString(L"3.50mm"));
        // The bounds are written with eight decimals rather than the document's two; with two, a
        // bound of 1.004 mm would read 1.00mm and mislead the user.
        EXPECT_EQ(LastMessage(), L"Enter a value from 1.00000000mm to 5.00000000mm.");
        EXPECT_EQ(GetFocus(), edit.m_hWnd);
        // The text put back counts as untouched, not as a new entry of the user.
        EXPECT_FALSE(edit.GetModify());
        EXPECT_EQ(part_->IntPrefs()[49], 2); // the document's decimals are its own again
    }
    // TRUE turns the exchange round, from the edit into the variable. saved starts at 0.0, so an
    // exchange that wrote nothing would show.
    CDataExchange save(&parent_, TRUE);
    double saved = 0.0;
    edit.DataExchange(&save, saved);
    EXPECT_EQ(saved, 0.0035);
}

TEST_F(UnitEditTest, AnExclusiveRangeUsesItsOwnMessage) {
    nrKvAngleEdit edit;
    nrSpinCtrl spin;
    Create(edit, spin);
    const double degree = 3.14159265358979323846 / 180;
    edit.SetupWithSpin(doc_, 10 * degree, 0.0, 1, 90 * degree, 1, 2810, &spin);
    // Replaces the modes and the message given to SetupWithSpin and leaves the bounds alone. The
    // 90 entered below equals the maximum: mode 1 would take it, mode 0 refuses it.
    edit.SetBoundModes(0, 0, 2809);
    Load(edit, 10 * degree);
    Enter(edit, L"90");
    EXPECT_EQ(LastMessage(), L"Enter a value greater than 0.00000000deg and less than 90.00000000deg.");
    EXPECT_EQ(Text(edit), CString(L"10.00deg"));
    // The angle decimals have a preference apart from the one for lengths at 49, and they too are
    // back at 2 after the message was built.
    EXPECT_EQ(part_->IntPrefs()[52], 2);
}

TEST_F(UnitEditTest, LeftEmptyOnlyWithoutValueRequired) {
    struct Case {
        bool required;
        const wchar_t* text;
        bool leftEmpty;
        const wchar_t* shown;
        bool message;
    };
    // An optional field may be left empty without a message, but a single blank is not empty: it
    // is text that holds no number and is refused. With a value required the empty text is refused
    // as well, and 2.00mm comes back.
    const Case cases[] = {{false, L"", true, L"", false},
                          {false, L" ", false, L"2.00mm", true},
                          {false, L"4", false, L"4.00mm", false},
                          {true, L"", false, L"2.00mm", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.required << " '" << CString(c.text).GetString() << "'");
        ui.Clear();
        nrKvQOXLenEdit edit;
        nrSpinCtrl spin;
        Create(edit, spin);
        edit.Setup(doc_, 0.002, 0.001, 1, 0.005, 1, 2810, &spin, c.required);
        Load(edit, 0.002);
        Enter(edit, c.text);
        EXPECT_EQ(edit.IsLeftEmpty(), c.leftEmpty);
        EXPECT_EQ(Text(edit), CString(c.shown));
        EXPECT_EQ(ui.MessageBoxes().size(), c.message ? 1u : 0u);
        // The next round creates its pair with the same ids in the same place, so this round's
        // windows go first.
        edit.DestroyWindow();
        spin.DestroyWindow();
    }
}

TEST_F(UnitEditTest, SpinningStepsWithinTheRangeAndFillsAnEmptyFieldFirst) {
    nrKvQOXLenEdit edit;
    nrSpinCtrl spin;
    Create(edit, spin);
    edit.Setup(doc_, 0.002, 0.001, 1, 0.005, 1, 2810, &spin, false);
    Load(edit, 0.002);
    // The field is emptied but not left, so no validation has run when the spin is pressed.
    KvUiUser::TypeText(edit.m_hWnd, L"");
    // A negative delta steps up and a positive one down, as the texts below show: -1 leads from
    // 2.00mm to 3.00mm.
    ASSERT_TRUE(KvUiUser::Spin(spin.m_hWnd, -1));
    EXPECT_EQ(Text(edit), CString(L"2.00mm")); // shown, not stepped
    EXPECT_FALSE(edit.IsLeftEmpty());
    KvUiUser::Spin(spin.m_hWnd, -1);
    EXPECT_EQ(Text(edit), CString(L"3.00mm"));
    KvUiUser::Spin(spin.m_hWnd, 1);
    KvUiUser::Spin(spin.m_hWnd, 1);
    // From 3.00mm two steps already reach 1.00mm. This third one would give 0 mm and is dropped,
    // just like the one that follows.
    KvUiUser::Spin(spin.m_hWnd, 1);
    EXPECT_EQ(Text(edit), CString(L"1.00mm"));
    KvUiUser::Spin(spin.m_hWnd, 1); // below the minimum: dropped without a message
    EXPECT_EQ(Text(edit), CString(L"1.00mm"));
    EXPECT_TRUE(ui.MessageBoxes().empty());
    // A typed, not yet validated value is where the step starts.
    KvUiUser::TypeText(edit.m_hWnd, L"4");
    // A delta of 0 steps up as a negative one does: the typed 4 mm is taken over first, then 1 mm
    // is added. The sum of doubles need not be exactly 0.005, hence the tolerance in the check.
    KvUiUser::Spin(spin.m_hWnd, 0);
    EXPECT_NEAR(edit.GetValue(), 0.005, 1e-15);
    KvUiUser::TypeText(edit.m_hWnd, L"x");
    // x cannot be read, so the entry is refused with the one message and 5.00mm comes back. A step
    // from there to 6 mm would lie past the maximum anyway.
    KvUiUser::Spin(spin.m_hWnd, -1);
    EXPECT_EQ(Text(edit), CString(L"5.00mm"));
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
}

TEST_F(UnitEditTest, ReturnIsEatenOnlyByARefusedEntry) {
    nrKvLengthEdit edit;
    nrSpinCtrl spin;
    Create(edit, spin);
    edit.SetupWithSpin(doc_, 0.002, 0.001, 1, 0.005, 1, 2810, &spin);
    Load(edit, 0.002);
    MSG msg{};
    msg.hwnd = edit.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 13;
    // FALSE lets the key travel on to the dialog, TRUE swallows it. The focus stays in the field,
    // so Return has to validate the entry by itself.
    EXPECT_FALSE(edit.PreTranslateMessage(&msg)); // unchanged: the dialog's default button
    KvUiUser::TypeText(edit.m_hWnd, L"4");
    EXPECT_FALSE(edit.PreTranslateMessage(&msg));
    EXPECT_EQ(edit.GetValue(), 0.004);
    KvUiUser::TypeText(edit.m_hWnd, L"40");
    // 40 mm is above the maximum of 5 mm. Were the key passed on, the dialog's default button
    // would act although the entry was refused.
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    EXPECT_EQ(edit.GetValue(), 0.004);
    // The field counts as unchanged again, the state in which the first Return of this test was
    // let through.
    EXPECT_FALSE(edit.GetModify());
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
}

// Both kinds end an entry alike; what differs is each one's own: the plain unit edit
// shows its range message in a box of its own and its refused text comes back selected
// whole, the number edit's message goes to the application's box.
TEST_F(UnitEditTest, ARefusedEntryTakesTheFocusBackWithEachKindsOwnMessageBox) {
    // The unit is handed over by address and declared before the edit, so it outlives it.
    nrKvLengthUnit millimetres;
    millimetres.SetDocument(doc_);
    nrEdit unit;
    nrSpinCtrl unitSpin;
    // The spin is made only because the helper creates pairs; the Setup below is not given it.
    Create(unit, unitSpin);
    unit.Setup(&millimetres, 0.002, 0.001, 1, 0.005, 1, 2810);
    Load(unit, 0.002);
    Enter(unit, L"9");
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    // The box belongs to the edit itself. For the number edit further down the owner is null,
    // which is how the two kinds are told apart here.
    EXPECT_EQ(ui.MessageBoxes().back().request.owner, unit.m_hWnd);
    EXPECT_EQ(ui.MessageBoxes().back().request.caption, L"Korvane");
    EXPECT_EQ(GetFocus(), unit.m_hWnd);
    int start = -1, end = -1;
    unit.GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, -1)); // all of it

    ui.Clear();
    nrQOXEdit number;
    nrQOXspinCtrl numberSpin;
    // The first pair is still alive, so this one goes lower in the parent and uses other ids.
    ASSERT_TRUE(number.Create(WS_VISIBLE, CRect(0, 80, 80, 100), &parent_, 200));
    ASSERT_TRUE(numberSpin.Create(WS_VISIBLE, CRect(80, 80, 90, 100), &parent_, 201));
    // The plain number edit has no unit: bounds and value are the numbers as typed. The last
    // argument is the spin's step.
    number.Setup(2.0, 1.0, 1, 10.0, 1, 2810, &numberSpin, true, 1.0);
    Load(number, 2.0);
    Enter(number, L"12");
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes().back().request.owner, nullptr);
    EXPECT_EQ(LastMessage(), L"Enter a value from 1.000000 to 10.000000.");
    EXPECT_EQ(GetFocus(), number.m_hWnd);
    EXPECT_FALSE(number.GetModify());

    MSG msg{};
    msg.hwnd = number.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 13;
    KvUiUser::TypeText(number.m_hWnd, L"4");
    EXPECT_FALSE(number.PreTranslateMessage(&msg));
    EXPECT_EQ(number.GetValue(), 4.0);
    KvUiUser::TypeText(number.m_hWnd, L"x");
    EXPECT_TRUE(number.PreTranslateMessage(&msg));
    // The text goes back to the 4 that Return has just accepted, not to the 2 loaded at the start.
    EXPECT_EQ(Text(number), CString(L"4.000000"));
    EXPECT_FALSE(number.GetModify());
    // One box for 12 and one for x; the recorder was not cleared in between.
    EXPECT_EQ(ui.MessageBoxes().size(), 2u);
}

TEST_F(UnitEditTest, WithoutADocumentEveryTextIsRefusedQuietlyInTheUnit) {
    nrKvQOXLenEdit edit;
    nrSpinCtrl spin;
    Create(edit, spin);
    edit.Setup(nullptr, 0.002, 0.001, 1, 0.005, 1, 2810, &spin, true);
    Load(edit, 0.002);
    // Without a document the unit formats nothing. The field stays empty, and the message further
    // down has gaps where its two bounds belong.
    EXPECT_EQ(Text(edit), CString(L""));
    Enter(edit, L"3");
    EXPECT_EQ(edit.GetValue(), 0.002);
    EXPECT_EQ(LastMessage(), L"Enter a value from  to .");
    KvUiUser::Spin(spin.m_hWnd, -1);
    // The spin cannot move the value either; it is still the one given to Setup.
    EXPECT_EQ(edit.GetValue(), 0.002);
}

// Slider positions over 1 mm .. 1 m: three decades on 0..100, truncated.
TEST_F(UnitEditTest, SliderPositionsFollowTheValueOnALogScale) {
    nrKvLengthEdit edit;
    edit.Setup(doc_, 0.01, 0.001, 1, 1.0, 1, 2810);
    // The position is 100 * log10(value / minimum) / 3, cut to an integer: 0.01 gives 100 / 3 =
    // 33.3 and so 33, 0.1 gives 66.7 and so 66. Values outside the bounds stop at 0 or 100; zero
    // and negative values have no logarithm and give -1.
    const struct {
        double value;
        int position;
    } cases[] = {{0.001, 0},   {0.01, 33},  {0.0316227766016838, 50}, {0.1, 66}, {1.0, 100},
                 {0.0005, 0},  {2.0, 100},  {0.0, -1},                 {-0.1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(edit.SliderPosition(c.value), c.position);
    }
    EXPECT_DOUBLE_EQ(edit.SliderValue(0), 0.001);
    // The way back is minimum * 1000^(position / 100): half of three decades is a factor of 31.6,
    // so 1 mm becomes 31.6 mm.
    EXPECT_DOUBLE_EQ(edit.SliderValue(50), 0.0316227766016838);
    EXPECT_DOUBLE_EQ(edit.SliderValue(100), 1.0);
    // Every position survives the way to a value and back.
    for (int position = 0; position <= 100; ++position) {
        SCOPED_TRACE(position);
        // The computed logarithm may come out a hair below the whole position, and cutting it off
        // would then lose one. The conversion has to absorb that, or the slider would creep down
        // by itself.
        EXPECT_EQ(edit.SliderPosition(edit.SliderValue(position)), position);
    }
    // Without positive, distinct bounds there is no scale.
    edit.Setup(doc_, 0.01, 0.0, 1, 1.0, 1, 2810);
    // A minimum of 0 has no logarithm. The missing scale is reported as -1 for a position and as
    // NaN for a value.
    EXPECT_EQ(edit.SliderPosition(0.01), -1);
    EXPECT_TRUE(std::isnan(edit.SliderValue(10)));
    edit.Setup(doc_, 0.01, 0.01, 1, 0.01, 1, 2810);
    // With both bounds at 10 mm the logarithm of their ratio is 0, and the position would be
    // divided by it.
    EXPECT_EQ(edit.SliderPosition(0.01), -1);
}

// Adds a slider to the parent and the other field of the base fixture. Positions come from the
// logarithmic scale checked above, here with 1 mm at 0 and 1 m at 100.
class SliderEditTest : public UnitEditTest {
protected:
    void SetUp() override {
        UnitEditTest::SetUp();
        ASSERT_TRUE(slider_.Create(WS_VISIBLE, CRect(0, 80, 200, 100), &parent_, kSlider));
        // An odd range on purpose: a trackbar starts with 0 to 100, so without this the check in
        // SetUp(edit) would pass even if the setup set no range.
        slider_.SetRange(-50, 300);
        // Counted after SetRange, so that its own repaints do not count against the edit's setup.
        repaints_ = KvWndFind(slider_.m_hWnd)->redrawCount;
    }
    // 1 mm .. 1 m, shown from 10 mm.
    template <class Edit> void SetUp(Edit& edit) {
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &parent_, kUnitEdit));
        // Ties edit and slider to each other. The value is loaded only after the range checks,
        // since loading moves the slider to position 33.
        edit.SetupWithSlider(doc_, 0.01, 0.001, 1, 1.0, 1, 2810, &slider_);
        // The setup alone puts the slider on 0..100, without a repaint.
        EXPECT_EQ(slider_.GetRangeMin(), 0);
        EXPECT_EQ(slider_.GetRangeMax(), 100);
        EXPECT_EQ(KvWndFind(slider_.m_hWnd)->redrawCount, repaints_);
        Load(edit, 0.01);
    }

    static constexpr int kSlider = 103;
    // Outlives the edits, which are locals of the tests.
    nrSliderCtrl slider_;
    int repaints_ = 0;
};

TEST_F(SliderEditTest, MovingTheSliderSetsTheEditAndTypingMovesTheSlider) {
    nrKvLengthEdit edit;
    SetUp(edit);
    EXPECT_EQ(slider_.GetEdit(), &edit);
    EXPECT_EQ(edit.GetSlider(), &slider_);
    EXPECT_EQ(slider_.GetPos(), 33);

    ASSERT_TRUE(KvUiUser::MoveSlider(slider_.m_hWnd, 66));
    // Position 66 on three decades from 1 mm is 10^(-3 + 3 * 0.66) = 10^-1.02, about 0.0955 m or
    // 95.50mm.
    EXPECT_DOUBLE_EQ(edit.GetValue(), std::pow(10.0, -1.02));
    EXPECT_EQ(Text(edit), CString(L"95.50mm"));
    // A value set by the slider does not count as typed, so there is no entry left to validate.
    EXPECT_FALSE(edit.GetModify());

    // A valid entry moves the slider when the field is left; a refused one does not.
    Enter(edit, L"1000");
    EXPECT_EQ(slider_.GetPos(), 100);
    // 0.5 mm is below the minimum of 1 mm: the 1000 mm accepted before stays, and so does the
    // slider's place at 100.
    Enter(edit, L"0.5");
    EXPECT_EQ(edit.GetValue(), 1.0);
    EXPECT_EQ(slider_.GetPos(), 100);
    EXPECT_EQ(ui.MessageBoxes().size(), 1u);

    // Typed, then straight to the slider: the entry is validated as the edit loses the
    // focus, then the slider's value is taken.
    KvUiUser::TypeText(edit.m_hWnd, L"2");
    ASSERT_TRUE(KvUiUser::MoveSlider(slider_.m_hWnd, 0));
    EXPECT_DOUBLE_EQ(edit.GetValue(), 0.001);
    EXPECT_EQ(Text(edit), CString(L"1.00mm"));
}

TEST_F(SliderEditTest, APositionOutOfTheRangeChangesNothing) {
    nrKvLengthEdit edit;
    SetUp(edit);
    edit.SetBoundModes(0, 1, 2809); // the minimum itself is excluded
    ASSERT_TRUE(KvUiUser::MoveSlider(slider_.m_hWnd, 0));
    slider_.SetRange(0, 200);
    // Widening the slider's range by hand allows a position past the scale: 150 stands for 0.001 *
    // 1000^1.5, about 31.6 m, far above 1 m. It is dropped without a message, unlike a typed
    // value.
    ASSERT_TRUE(KvUiUser::MoveSlider(slider_.m_hWnd, 150));
    EXPECT_EQ(edit.GetValue(), 0.01);
    EXPECT_EQ(Text(edit), CString(L"10.00mm"));
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

TEST_F(SliderEditTest, AFieldLeftEmptyIsFilledFromTheSlider) {
    nrKvQOXLenEdit edit;
    SetUp(edit);
    // Set up again with the last argument false, so that the field may be left empty. The tie to
    // the slider made by the first setup holds on.
    edit.SetupWithoutSpin(doc_, 0.01, 0.001, 1, 1.0, 1, 2810, false);
    Enter(edit, L"");
    ASSERT_TRUE(edit.IsLeftEmpty());
    ASSERT_TRUE(KvUiUser::MoveSlider(slider_.m_hWnd, 100));
    EXPECT_FALSE(edit.IsLeftEmpty());
    EXPECT_EQ(Text(edit), CString(L"1000.00mm"));
}

TEST_F(UnitEditTest, NumbersParseWithThePointOnly) {
    struct Case {
        const wchar_t* text;
        bool parsed;
        double value;
    };
    // Blanks and tabs around the number are skipped, but text behind it refuses the whole.
    // Hexadecimal, inf and nan, which strtod would take, are refused. Zero is read from 0 and 0.0
    // but not from -0, .0 or +0, although the same signs and the leading point are fine in front
    // of other numbers.
    const Case cases[] = {{L" \t12\t ", true, 12},  {L"12a", false, 0},  {L"1e3", true, 1000}, {L"0", true, 0},
                          {L"0.0", true, 0},         {L"-0", false, 0},   {L".0", false, 0},    {L"+0", false, 0},
                          {L"-2.5", true, -2.5},     {L"+3", true, 3},    {L".5", true, 0.5},   {L"0x10", false, 0},
                          {L"inf", false, 0},        {L"nan", false, 0},  {L"1,5", false, 0},   {L"", false, 0}};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // setlocale returns null when the system lacks the locale, and the test stops there
        // instead of passing without having tried a decimal comma.
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << locale << " '" << CString(c.text).GetString() << "'");
            // No case expects -7, so a parser that reports success without writing the value is
            // noticed.
            double value = -7;
            EXPECT_EQ(nrQOXEdit::ParseNumber(c.text, &value), c.parsed);
            if (c.parsed) {
                EXPECT_EQ(value, c.value);
            }
        }
    }
}

TEST_F(UnitEditTest, NumberEditsShowRealsAndIntegersAndKeepTheirRange) {
    // The German locale writes a decimal comma; the texts expected below still have the point.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    nrQOXEdit edit;
    nrQOXspinCtrl spin;
    Create(edit, spin);
    edit.Setup(1.0, 1.0, 1, 100.0, 1, 2810, &spin, true, 1.0);
    Load(edit, 1.0);
    EXPECT_EQ(Text(edit), CString(L"1.000000"));
    struct Case {
        const wchar_t* text;
        double value;
        const wchar_t* shown;
        bool message;
    };
    // The cases build on each other: a refused one shows the value accepted before it. 100.0000001
    // and 0.9999999 would round to the bounds in six decimals, yet they are refused by their exact
    // values.
    const Case cases[] = {{L"2.5", 2.5, L"2.500000", false},      {L"100", 100, L"100.000000", false},
                          {L"100.0000001", 100, L"100.000000", true}, {L"1", 1, L"1.000000", false},
                          {L"0.9999999", 1, L"1.000000", true},   {L"", 1, L"1.000000", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CString(c.text).GetString());
        ui.Clear();
        Enter(edit, c.text);
        EXPECT_EQ(edit.GetValue(), c.value);
        EXPECT_EQ(Text(edit), CString(c.shown));
        EXPECT_EQ(ui.MessageBoxes().size(), c.message ? 1u : 0u);
    }
    EXPECT_EQ(LastMessage(), L"Enter a value from 1.000000 to 100.000000.");
    KvUiUser::Spin(spin.m_hWnd, -1);
    EXPECT_EQ(Text(edit), CString(L"2.000000"));

    nrQOXEdit count;
    nrQOXspinCtrl countSpin;
    ASSERT_TRUE(count.Create(WS_VISIBLE, CRect(0, 80, 80, 100), &parent_, 200));
    ASSERT_TRUE(countSpin.Create(WS_VISIBLE, CRect(80, 80, 90, 100), &parent_, 201));
    count.SetupInteger(3, 1, 1, 10, 1, 2810, &countSpin, false, 1);
    Load(count, 3.0);
    EXPECT_EQ(Text(count), CString(L"3"));
    Enter(count, L"3.7");
    // The integer edit keeps the value as typed and cuts it just for display: 3.7 is held, 3 is
    // shown.
    EXPECT_EQ(count.GetValue(), 3.7);
    EXPECT_EQ(Text(count), CString(L"3"));
    Enter(count, L"");
    EXPECT_TRUE(count.IsEmpty());
    // As with the unit edits, the first press on an empty field only brings the value back; the
    // next one steps.
    KvUiUser::Spin(countSpin.m_hWnd, -1);
    EXPECT_EQ(Text(count), CString(L"3"));
    EXPECT_FALSE(count.IsEmpty());
    KvUiUser::Spin(countSpin.m_hWnd, -1);
    EXPECT_EQ(Text(count), CString(L"4"));
}

} // namespace
