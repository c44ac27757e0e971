// The state exports of the loaded add-in in each state of the host and of the
// administered tools.
#include "support/LoadedAddinTest.h"

#include <functional>

namespace {

// Pairs states of the host and of the administered tools with the answers expected from the state
// exports. For each row the test loads the module, starts the application unless the row says
// otherwise, applies the row's preparation and then asks the exports. Preparation follows
// start-up, so the answers must reflect the state at the time of the call. A separate test checks
// that they fall to 0 once the host has closed.
struct StateCase {
    const char* name;
    // Prepares the host and the administered tools after start-up.
    std::function<void(HsFixture&, nrkvAdminInterface*)> prepare;
    bool start;
    int menu, menuSimplify, button, buttonSimplify;
};

HsDocument* IdlePart(HsFixture& fx) {
    return fx.OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder&) {});
}

// Opens an idle part first, which alone would answer 1 everywhere, so the zeros expected in these
// rows come from the running tool. The number is captured by value because the function runs long
// after this call has returned.
std::function<void(HsFixture&, nrkvAdminInterface*)> ToolRunning(int tool) {
    return [tool](HsFixture& fx, nrkvAdminInterface* admin) {
        IdlePart(fx);
        admin->SetToolRunning(tool);
    };
}

const StateCase kCases[] = {
    {"NoDocument", [](HsFixture&, nrkvAdminInterface*) {}, true, 0, 0, 0, 0},
    {"IdlePart", [](HsFixture& fx, nrkvAdminInterface*) { IdlePart(fx); }, true, 1, 1, 1, 1},
    {"BusyPart", [](HsFixture& fx, nrkvAdminInterface*) { IdlePart(fx)->SetBusy(true); }, true, 0, 0, 0, 0},
    {"PartRunningACommand", [](HsFixture& fx, nrkvAdminInterface*) { IdlePart(fx)->SetActiveCommand(12); }, true,
     0, 0, 0, 0},
    {"EditObject",
     [](HsFixture& fx, nrkvAdminInterface*) {
         // The same part as in the IdlePart row; only the edit object set on it turns the answers
         // to 0.
         HsDocument* part = IdlePart(fx);
         part->SetEditObject(static_cast<IKvModelDoc*>(part));
     },
     true, 0, 0, 0, 0},
    {"Assembly",
     [](HsFixture& fx, nrkvAdminInterface*) { fx.OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {}); },
     true, 1, 1, 0, 1},
    {"Drawing", [](HsFixture& fx, nrkvAdminInterface*) { fx.App().New(kvDocDrawing); }, true, 1, 0, 0, 0},
    {"Tool0Running", ToolRunning(0), true, 0, 0, 0, 0},
    {"Tool1Running", ToolRunning(1), true, 0, 0, 0, 0},
    {"Tool2Running", ToolRunning(2), true, 0, 0, 0, 0},
    {"Tool5Running", ToolRunning(5), true, 0, 0, 0, 0},
    {"OtherToolRunning", ToolRunning(-1), true, 0, 0, 0, 0},
    {"NoApplication", [](HsFixture& fx, nrkvAdminInterface*) { IdlePart(fx); }, false, 0, 0, 0, 0},
};

// Takes only the parameter interface, because LoadedAddinTest already brings the test base class
// and TestWithParam would add a second one.
class StateExports : public LoadedAddinTest, public ::testing::WithParamInterface<StateCase> {};

} // namespace

TEST_P(StateExports, AnswerByHostAndToolState) {
    const StateCase& c = GetParam();
    if (c.start) {
        ASSERT_EQ(LoadAndStart(), 0);
    } else {
        ASSERT_TRUE(Load());
    }
    c.prepare(*fx_, admin_);
    EXPECT_EQ(api_.UpdateMenuState(), c.menu);
    EXPECT_EQ(api_.UpdateMenuStateSimplify(), c.menuSimplify);
    EXPECT_EQ(api_.UpdateButtonState(), c.button);
    EXPECT_EQ(api_.UpdateButtonStateSimplify(), c.buttonSimplify);
    EXPECT_EQ(api_.GreyUpdateFunc(), 0);
    // Commands without an application do nothing.
    if (!c.start) api_.FindFeatures();
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, StateExports, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(LoadedAddinTest, StateExportsAnswerZeroAfterTheHostClosed) {
    ASSERT_EQ(LoadAndStart(), 0);
    IdlePart(*fx_);
    // The 1 shows that the zeros below come from the host closing and not from the document.
    EXPECT_EQ(api_.UpdateMenuState(), 1);
    fx_->App().ShutDown();
    EXPECT_EQ(api_.UpdateMenuState(), 0);
    EXPECT_EQ(api_.UpdateMenuStateSimplify(), 0);
    // Has no result to check: with the application gone but the module still loaded, the command
    // only has to return.
    api_.SimplifyFeatures();
}
