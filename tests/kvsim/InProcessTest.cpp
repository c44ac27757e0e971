// A whole kvsim run made in this process: the host, the add-in loaded and unloaded,
// every reference given back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "KvsimProcess.h"
#include "Kvsim.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "mfc/kvmfc.h"
#include "platform/win/WinTestSupport.h"

namespace {

TEST(KvsimInProcess, AWholeRunLeavesACleanAuditAndTheRegistrySettingAsItWas) {
    setenv("KV_REGISTRY_FILE", "/nonexistent/outer.kvreg", 1);
    std::ostringstream out, err;
    EXPECT_EQ(KvsimMain({KvsimSample("assembly.json"), "tree", "tree"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(KvsimLines(out.str()).size(), 16u) << out.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
    // The sheet's commands open windows, dialogs and message boxes of the add-in.
    std::ostringstream sheetOut, sheetErr;
    EXPECT_EQ(KvsimMain({KvsimSample("plate.json"), "find", "Fillet", "radius", ">", "3", "suppress", "Chamfer",
                         "unsuppress", "Chamfer", "modify", "Fillet", "set", "radius=2", "simplify", "--apply", "tree"},
                        sheetOut, sheetErr),
              0)
        << sheetErr.str();
    EXPECT_NE(sheetOut.str().find("Fillet3\tConstant radius"), std::string::npos) << sheetOut.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
    // A modify whose rebuild fails: the add-in's message box, and the command failed.
    std::ostringstream refusedOut, refusedErr;
    EXPECT_EQ(KvsimMain({KvsimSample("plate.json"), "modify", "Fillet", "--only", "Fillet2", "set", "radius=70"},
                        refusedOut, refusedErr),
              1)
        << refusedErr.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
    EXPECT_STREQ(std::getenv("KV_REGISTRY_FILE"), "/nonexistent/outer.kvreg");
    unsetenv("KV_REGISTRY_FILE");
}

TEST(KvsimInProcess, TheAddinLoadedAgainWithoutItsLanguageLibraryFindsNoFreedResourceModule) {
    const HINSTANCE before = AfxGetResourceHandle();
    std::ostringstream out, err;
    ASSERT_EQ(KvsimMain({KvsimSample("plate.json"), "find", "Fillet"}, out, err), 0) << err.str();
    // The add-in made its language library the current resource module; unloaded, it gives it back.
    EXPECT_EQ(AfxGetResourceHandle(), before);
    // Without a host language the add-in finds no library, says so, and reads its texts from none.
    HsFaults::Instance().Clear();
    HsFaults::Instance().Arm("IKvApp::GetLanguageName", 1);
    std::ostringstream againOut, againErr;
    EXPECT_EQ(KvsimMain({KvsimSample("plate.json"), "tree"}, againOut, againErr), 0) << againErr.str();
    HsFaults::Instance().Clear();
    EXPECT_NE(againErr.str().find("Resource DLL could not be found"), std::string::npos) << againErr.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

TEST(KvsimInProcess, AValueADialogRefusesEndsTheCommandWithAnErrorAndChangesNothing) {
    // A dialog or page says why it refuses a typed value, in a message box, and keeps
    // its earlier value, which kvsim must not go on with: the host cannot read the
    // typed text (the n-th conversion lost), or the value is outside what the page
    // takes (no conversion lost).
    struct Case {
        std::vector<std::string> commands;
        int lostConversion;
        std::string message;
        std::string error;
    };
    const std::string valueMessage = "kvsim: message: Enter a value greater than";
    const std::string factorMessage = "kvsim: message: Enter a factor greater than 0.000000 and at most 1.000000.\n";
    const Case cases[] = {
        {{"find", "Fillet", "radius", ">", "3"}, 1, valueMessage,
         "kvsim: error: find: the find dialog does not take this condition\n"},
        {{"modify", "Fillet", "--only", "Fillet4", "set", "radius=2", "tree"}, 2, valueMessage,
         "kvsim: error: set: the modify dialog does not take this value\n"},
        {{"simplify", "--factor", "5", "--apply", "tree"}, 0, factorMessage,
         "kvsim: error: 5: the Simplify page does not take this factor\n"},
        {{"simplify", "--factor", "0", "--apply"}, 0, factorMessage,
         "kvsim: error: 0: the Simplify page does not take this factor\n"},
        {{"simplify", "--factor", "-1", "--apply"}, 0, factorMessage,
         "kvsim: error: -1: the Simplify page does not take this factor\n"},
        {{"simplify", "--factor", "nan", "--apply"}, 0, factorMessage,
         "kvsim: error: nan: the Simplify page does not take this factor\n"},
    };
    wintest::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands[0] + " " + c.commands[2]);
        const std::string saved = folder / "never.json";
        std::vector<std::string> args{"--save", saved, KvsimSample("plate.json")};
        args.insert(args.end(), c.commands.begin(), c.commands.end());
        HsFaults::Instance().Clear();
        if (c.lostConversion > 0) HsFaults::Instance().Arm("IKvUserUnits::TextToValue", c.lostConversion);
        std::ostringstream out, err;
        EXPECT_EQ(KvsimMain(args, out, err), 1);
        HsFaults::Instance().Clear();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        // Nothing ran on: no list reports a change, and nothing was saved.
        for (const char* changed : {"Modified", "Suppressed"})
            EXPECT_EQ(out.str().find(changed), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(saved));
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

// The error lines of a run's standard error.
std::vector<std::string> Errors(const std::string& err) {
    std::vector<std::string> errors;
    for (const std::string& line : KvsimLines(err))
        if (line.rfind("kvsim: error: ", 0) == 0) errors.push_back(line);
    return errors;
}

TEST(KvsimInProcess, ATargetTheAddinLeavesAsItWasEndsTheCommandWithOneNamingIt) {
    // The add-in refuses a feature whose values it could not all read, gives a feature
    // its old values back when the host refuses the new ones, and a suppression the host
    // refuses leaves its rows as they were: the command ran, and failed.
    const std::string unread = "kvsim: message: The feature's values could not all be read, so it is left as it is.\n";
    const std::string restored =
        "kvsim: message: The feature could not be rebuilt with the new values. Its previous values are restored.\n";
    const struct {
        std::vector<std::string> command;
        const char* failing;
        int call;
        std::string message;
        std::string error;
    } cases[] = {
        {{"modify", "Fillet", "set", "radius=2"}, "Fillet::GetParam9", 2, unread,
         "Fillet2: the add-in did not modify it (its row shows Unsuppressed)"},
        {{"modify", "Fillet", "--only", "Fillet3", "set", "radius=2"}, "IFeature::ApplyDefinition", 1, restored,
         "Fillet3: the add-in did not modify it (its row shows Unsuppressed)"},
        {{"suppress", "Fillet", "--only", "fillet3"}, "IKvModelDoc::SuppressSelection", 1, "",
         "Fillet3: the add-in did not suppress it (its row shows Unsuppressed)"},
    };
    wintest::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        const std::string saved = folder / "never.json";
        std::vector<std::string> args{"--save", saved, KvsimSample("plate.json")};
        args.insert(args.end(), c.command.begin(), c.command.end());
        args.push_back("tree");
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(c.failing, c.call);
        std::ostringstream out, err;
        EXPECT_EQ(KvsimMain(args, out, err), 1);
        HsFaults::Instance().Clear();
        if (!c.message.empty()) {
            EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        }
        EXPECT_EQ(Errors(err.str()), (std::vector<std::string>{"kvsim: error: " + c.error})) << out.str();
        // The list is printed; the tree after it did not run, and nothing was saved.
        EXPECT_EQ(out.str().rfind(kKvsimFilletHeader, 0), 0u) << out.str();
        EXPECT_EQ(out.str().find("Feature\tType\tStatus"), std::string::npos) << out.str();
        EXPECT_FALSE(std::filesystem::exists(saved));
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

TEST(KvsimInProcess, MatesTheHostCannotListKeepTheAssemblyFromBeingSimplified) {
    // Which fillets the mates hold is unknown: none is offered, and the user is told.
    HsFaults::Instance().Clear();
    HsFaults::Instance().Arm("IFeature::GetFirstSubFeature", 1);
    std::ostringstream out, err;
    EXPECT_EQ(KvsimMain({KvsimSample("assembly.json"), "simplify", "--kinds", "fillet", "--keep-mated", "--apply"},
                        out, err),
              1);
    HsFaults::Instance().Clear();
    EXPECT_EQ(out.str(), "Component\tFeature\tKind\tDescription\tSize\tLimit\tStatus\n");
    EXPECT_NE(err.str().find("kvsim: message: The assembly's mates could not all be read, so no feature can be kept "
                             "for them: nothing is simplified.\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// The assembly's fillet candidates after `simplify --keep-mated --apply --config Light`,
// listed before the run and after it with the given statuses of Plate-1..3.
std::string AssemblyApplyOutput(const char* const (&after)[3]) {
    const std::string header = "Component\tFeature\tKind\tDescription\tSize\tLimit\tStatus\n";
    std::string before = header, shown = header;
    for (int i = 0; i < 3; ++i) {
        const std::string row =
            "Plate-" + std::to_string(i + 1) + "\tFillet2\tConstant radius fillet\tRadius\t3.00mm\t3.86mm\t";
        before += row + "Unsuppressed\n";
        shown += row + after[i] + "\n";
    }
    return before + shown;
}

int RunAssemblyApply(const char* failing, int call, std::ostringstream& out, std::ostringstream& err) {
    HsFaults::Instance().Clear();
    HsFaults::Instance().Arm(failing, call);
    const int exit = KvsimMain({KvsimSample("assembly.json"), "simplify", "--kinds", "fillet", "--keep-mated",
                                "--apply", "--config", "Light"},
                               out, err);
    HsFaults::Instance().Clear();
    return exit;
}

TEST(KvsimInProcess, AComponentTheHostWillNotSwitchToANewConfigurationStopsTheAssemblysSuppression) {
    // Suppressing in the configuration the component still references would change the
    // user's own part configuration: nothing is suppressed, and the user is told.
    // The first component's switch: its derived configuration (the second added, after
    // the assembly's), its reference, the active document brought up to date after it.
    const struct {
        const char* failing;
        int call;
    } kCases[] = {{"IKvComponent::SetReferencedConfiguration", 1},
                  {"IKvConfigurationManager::AddConfiguration", 2},
                  {"IKvApp::GetActiveDoc", 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.failing);
        std::ostringstream out, err;
        EXPECT_EQ(RunAssemblyApply(c.failing, c.call, out, err), 1);
        const char* const after[3] = {"Unsuppressed", "Unsuppressed", "Unsuppressed"};
        EXPECT_EQ(out.str(), AssemblyApplyOutput(after));
        EXPECT_NE(err.str().find("kvsim: message: The components could not all be given configurations of their own "
                                 "for the new configuration, so nothing is suppressed.\n"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(Errors(err.str()), (std::vector<std::string>{"kvsim: error: --apply: the Simplify page did not carry "
                                                               "out the suppression (its message says why)"}));
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

TEST(KvsimInProcess, AnAssemblysRowsShowEachInstanceInItsOwnConfiguration) {
    // The plates share one part and one model: Plate-1's fillet, which the host failed to
    // select or suppress, stays unsuppressed in its configuration while the others' are
    // suppressed in theirs, and each row says so.
    for (const char* failing : {"IFeature::Select", "IKvModelDoc::SuppressSelection", "IKvComponent::FindFeature"}) {
        SCOPED_TRACE(failing);
        std::ostringstream out, err;
        EXPECT_EQ(RunAssemblyApply(failing, 1, out, err), 1);
        const char* const after[3] = {"Unsuppressed", "Suppressed", "Suppressed"};
        EXPECT_EQ(out.str(), AssemblyApplyOutput(after));
        EXPECT_EQ(Errors(err.str()), (std::vector<std::string>{"kvsim: error: Fillet2 in Plate-1: the add-in did not "
                                                               "suppress it (its row shows Unsuppressed)"}));
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

} // namespace
