// The check of seeded values when a modify dialog ends with OK: unit edits and plain
// number edits alike, in the pattern, scale, sweep and loft dialogs.
#include "support/FeatureDialogTest.h"

#include "adapters/modKvCircularPattern.h"
#include "adapters/modKvCurveDrivenPattern.h"
#include "adapters/modKvLinearPattern.h"
#include "adapters/modKvLoft.h"
#include "adapters/modKvScale.h"
#include "adapters/modKvSweep.h"
#include "model/modCircularPattern.h"
#include "model/modCurveDrivenPattern.h"
#include "model/modLinearPattern.h"
#include "model/modLoft.h"
#include "model/modScale.h"
#include "model/modSweep.h"
#include "ui/dialogs/CCirPatternDlg.h"
#include "ui/dialogs/CLinPatternDlg.h"
#include "ui/dialogs/CScaleDlg.h"
#include "ui/dialogs/kvUICurveDrivenPattern.h"
#include "ui/dialogs/kvUILoft.h"
#include "ui/dialogs/kvUISweep.h"

#include <functional>
#include <memory>

namespace {

// Builds a model, seeds it through its adapter and lets the dialog read it with FillFromFeature.
// The model is destroyed on return, so the dialog that comes back has to run on what the fill took
// over. The counts and spacings land in the dialog unchecked, and the range check waits for OK.
std::unique_ptr<CDialog> LinearReplace(long count1, long count2, double spacing1, double spacing2 = 0.0) {
    auto model = std::make_unique<modLinearPattern>(nullptr, nullptr);
    AdapterOf<modKvLinearPattern>(model)->SetCount1(modParam<long>(count1, 3));
    AdapterOf<modKvLinearPattern>(model)->SetCount2(modParam<long>(count2, 3));
    AdapterOf<modKvLinearPattern>(model)->SetSpacing1(modParam<double>(spacing1, 3));
    AdapterOf<modKvLinearPattern>(model)->SetSpacing2(modParam<double>(spacing2, 3));
    auto dialog = std::make_unique<CRepLinPatternDlg>();
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

// Works like LinearReplace for one count and one angle in radians. The wholeTurn flag travels
// through SetParam6, separately from the angle, so a whole turn needs both kTwoPi and true.
std::unique_ptr<CDialog> CircularReplace(long count, double angle, bool wholeTurn) {
    auto model = std::make_unique<modCircularPattern>(nullptr, nullptr);
    AdapterOf<modKvCircularPattern>(model)->SetCount(modParam<long>(count, 3));
    AdapterOf<modKvCircularPattern>(model)->SetAngle(modParam<double>(angle, 3));
    AdapterOf<modKvCircularPattern>(model)->SetParam6(modParam<bool>(wholeTurn, 3));
    auto dialog = std::make_unique<CRepCirPatternDlg>();
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

// The third factor is fixed at 1.0, inside the range of 0.1 to 50, so a refusal can come only from
// the values a case passes in.
std::unique_ptr<CDialog> ScaleModify(bool uniform, double factor1, double factor2) {
    auto model = std::make_unique<modScale>(nullptr, nullptr);
    AdapterOf<modKvScale>(model)->SetUniform(modParam<bool>(uniform, 3));
    AdapterOf<modKvScale>(model)->SetFactor1(modParam<double>(factor1, 3));
    AdapterOf<modKvScale>(model)->SetFactor2(modParam<double>(factor2, 3));
    AdapterOf<modKvScale>(model)->SetFactor3(modParam<double>(1.0, 3));
    auto dialog = std::make_unique<CScaleDlg>(nullptr, kDialogModify);
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

std::unique_ptr<CDialog> SweepModify(double thickness) {
    auto model = std::make_unique<modSweep>(nullptr, nullptr);
    AdapterOf<modKvSweep>(model)->SetParam9(modParam<short>(2, 3));
    AdapterOf<modKvSweep>(model)->SetParam10(modParam<double>(thickness, 3));
    auto dialog = std::make_unique<kvUIModifySweep>();
    // Set before the fill, so that FillFromFeature already meets a thin sweep when it takes over
    // the thickness.
    dialog->m_thin = true;
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

std::unique_ptr<CDialog> CurveDrivenModify(long count1) {
    auto model = std::make_unique<modCurveDrivenPattern>(nullptr, nullptr);
    AdapterOf<modKvCurveDrivenPattern>(model)->SetCount1(modParam<long>(count1, 3));
    // A spacing of 4 mm lies in range, which leaves the count as the one value that OK can refuse.
    AdapterOf<modKvCurveDrivenPattern>(model)->SetSpacing1(modParam<double>(0.004, 3));
    auto dialog = std::make_unique<kvUIModifyCurveDrivenPattern>();
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

std::unique_ptr<CDialog> LoftModify(double endValue) {
    auto model = std::make_unique<modLoft>(nullptr, nullptr);
    AdapterOf<modKvLoft>(model)->SetParam15(modParam<short>(1, 3));
    AdapterOf<modKvLoft>(model)->SetParam17(modParam<double>(endValue, 3));
    auto dialog = std::make_unique<kvUIModifyLoft>();
    dialog->FillFromFeature(model.get(), false);
    return dialog;
}

struct SeedCase {
    const char* name;
    // A function and not a finished dialog, because the table is a namespace-scope constant. Each
    // model and dialog is thus built inside the running test, not while the table is set up.
    std::function<std::unique_ptr<CDialog>()> make;
    // The range message of the first OK; empty when the seeds pass.
    const wchar_t* message;
    // The control that must have the focus after the refusal and then receives the fix. It is 0 in
    // the passing cases, where nothing reads it.
    int fixId;
    // Text in the units the user sees, such as 5 for 5 mm. It is null in the passing cases, which
    // return before it is used.
    const wchar_t* fix;
};

const wchar_t* const kCountRange = L"Enter a value from 1 to 1000.";

// Seeds are in metres while the messages speak of millimetres: a spacing of 2000 m is 2000000 mm
// against a limit of 1000000, and a thickness of 20000 m is 20000000 mm against 10000000. Each
// refused case must be curable by one entry, since the test types one fix and expects no second
// message. The first case passes although its second count and second spacing are both 0.
const SeedCase kCases[] = {
    {"linear counts of 1 pass", [] { return LinearReplace(1, 0, 0.01); }, L"", 0, nullptr},
    {"linear count 2000", [] { return LinearReplace(2000, 2, 0.01); }, kCountRange, 1001, L"3"},
    {"linear count 0", [] { return LinearReplace(0, 2, 0.01); }, kCountRange, 1001, L"1"},
    {"linear spacing 2000 m", [] { return LinearReplace(3, 2, 2000.0, 0.01); },
     L"Enter a value greater than 0.00000000mm and less than 1000000.00000000mm.", 1004, L"5"},
    {"circular whole turn with its check passes", [] { return CircularReplace(4, kTwoPi, true); }, L"", 0, nullptr},
    {"circular count 0", [] { return CircularReplace(0, 1.0, false); }, kCountRange, 1001, L"6"},
    {"scale uniform 0.05", [] { return ScaleModify(true, 0.05, 0.05); },
     L"Enter a value from 0.100000 to 50.000000.", 499, L"2"},
    {"scale per axis 80", [] { return ScaleModify(false, 2.0, 80.0); },
     L"Enter a value from 0.100000 to 50.000000.", 504, L"3"},
    {"sweep thickness 20000 m", [] { return SweepModify(20000.0); },
     L"Enter a value from 0.00010000mm to 10000000.00000000mm.", 159, L"2"},
    {"curve-driven count 0", [] { return CurveDrivenModify(0); }, L"Enter a value from 1 to 1000.", 621, L"2"},
    {"loft end value 25", [] { return LoftModify(25.0); }, L"Enter a value from 0.100000 to 10.000000.", 160, L"2"},
};

class SeedCheckTest : public FeatureDialogTest {};

TEST_F(SeedCheckTest, ModifyDialogsRefuseASeedOutOfRangeOnOK) {
    for (const SeedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDialog> dialog = c.make();
        // Message boxes pile up over the cases, as nothing clears them in the loop, so each case
        // measures the growth from here.
        const size_t before = ui.MessageBoxes().size();
        bool stayedOpen = false;
        std::wstring message;
        EXPECT_EQ(Run(*dialog,
                      [&](HWND) {
                          // The first OK comes before any typing, so what it judges is the seeds
                          // alone.
                          KvUiUser::EndDialog(dialog_, IDOK);
                          stayedOpen = !dialog->KvIsEnded();
                          // Read only when a box was added. Otherwise LastMessage could hand back
                          // the text of an earlier case.
                          if (ui.MessageBoxes().size() > before) message = LastMessage();
                          // A passing case has already ended its dialog here, and its fixId and
                          // fix hold nothing usable.
                          if (!stayedOpen) return;
                          EXPECT_EQ(GetFocus(), Control(c.fixId));
                          Enter(c.fixId, c.fix);
                          // This OK must succeed, because Run is expected to return IDOK in the
                          // refused cases too.
                          KvUiUser::EndDialog(dialog_, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(message, std::wstring(c.message));
        // The first character of the expected message decides: an empty string means that the
        // first OK had to close the dialog.
        EXPECT_EQ(stayedOpen, *c.message != 0);
        // Counted after the whole run, so this also proves that neither typing the fix nor the
        // second OK raised another message.
        EXPECT_EQ(ui.MessageBoxes().size(), before + (*c.message ? 1u : 0u));
    }
}

TEST_F(SeedCheckTest, RefusedCountIsNotHandedOut) {
    auto dialog = LinearReplace(2000, 2, 0.01);
    // The cast is valid because LinearReplace creates exactly this type behind the CDialog
    // pointer.
    auto& linear = static_cast<CRepLinPatternDlg&>(*dialog);
    EXPECT_EQ(Run(linear,
                  [&](HWND) {
                      KvUiUser::EndDialog(dialog_, IDOK);
                      Enter(1001, L"7");
                      KvUiUser::EndDialog(dialog_, IDOK);
                  }),
              IDOK);
    // The refused 2000 must leave no trace: the first count is the 7 typed after the refusal,
    // while the second is still its seed of 2.
    EXPECT_EQ(linear.m_count1, 7.0);
    EXPECT_EQ(linear.m_count2, 2.0);
}

} // namespace
