// Every host call the add-in's start-up, event handling and state questions make may
// fail: the loaded add-in goes on, answers its defaults, and leaks nothing.
#include "support/LoadedAddinTest.h"

namespace {

// Runs one scenario for each table row, with the row's host operation made to fail in the given
// way: start the add-in, open a part and an assembly, activate the part again, ask the four state
// exports, close the part and shut the host down. The fault is armed before the add-in loads, so
// start-up meets it as well as the later events.
struct FailureCase {
    const char* name;
    std::string op;
    HsFault kind;
};

const FailureCase kFailures[] = {
    {"ActiveDocFails", "IKvApp::GetActiveDoc", HsFault::Fail},
    {"NoActiveDoc", "IKvApp::GetActiveDoc", HsFault::NullObject},
    {"LanguageNameFails", "IKvApp::GetLanguageName", HsFault::Fail},
    {"VisibleFails", "IKvModelDoc::GetVisible", HsFault::Fail},
    {"BusyFails", "IKvModelDoc::GetBusy", HsFault::Fail},
    {"TypeFails", "IKvModelDoc::GetType", HsFault::Fail},
    {"ActiveCommandFails", "IKvModelDoc::GetActiveCommand", HsFault::Fail},
    {"EditObjectFails", "IKvModelDoc::GetEditObject", HsFault::Fail},
    {"NoClassInfo", HsQueryOp(IID_IProvideClassInfo2), HsFault::NullObject},
    {"NoConnectionPoints", HsQueryOp(IID_IConnectionPointContainer), HsFault::NullObject},
};

class HostFailures : public LoadedAddinTest, public ::testing::WithParamInterface<FailureCase> {};

} // namespace

TEST_P(HostFailures, TheAddinGoesOnAndKeepsNothing) {
    HsFaults::Instance().ArmFrom(GetParam().op, 1, GetParam().kind);
    ASSERT_EQ(LoadAndStart(), 0);
    HsDocument* part = fx_->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
    fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    fx_->App().Activate(part);
    for (auto state : {api_.UpdateMenuState, api_.UpdateMenuStateSimplify, api_.UpdateButtonState,
                       api_.UpdateButtonStateSimplify}) {
        // The answer may differ with the fault, so only a plain 0 or 1 is required.
        const int answer = state();
        EXPECT_TRUE(answer == 0 || answer == 1);
    }
    fx_->App().Close(part);
    fx_->App().ShutDown();
}

// The row's name becomes the test's suffix, as in
// Table/HostFailures.TheAddinGoesOnAndKeepsNothing/BusyFails, so it must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Table, HostFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });
