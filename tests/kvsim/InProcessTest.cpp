// A whole kvsim run made in this process: the host, the add-in loaded and unloaded,
// every reference given back.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "Kvsim.h"
#include "hostsim/HsApplication.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsDocument.h"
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

// A plate 24 x 20 x 4 (metres) and holes sketched on its top, through or blind; then a
// bevel (a chamfer) or a round (a fillet) of an edge, and more holes after it.
struct PlateRow {
    std::vector<std::array<double, 4>> before, after; // x, y, diameter, depth (0: through)
    const char* edgeFeature;                          // "Chamfer" or "Fillet"
    std::array<double, 3> edge = {7.0, 5.5, 4.0};     // a point nearest the edge (a rim)
    double size = 0.2;
    double volume = 0.0; // the part's, where known, within this
    double within = 1e-9;
};

std::string PlateModel(const std::string& folder, const PlateRow& row, bool withEdgeFeature) {
    using nlohmann::json;
    // A profile sketched on the plane z = height, of one kind of curve ("rectangles", "circles").
    const auto sketch = [](const std::string& name, const std::array<double, 3>& origin, const char* kind,
                           const std::vector<double>& curve) {
        json s = {{"origin", origin}, {"normal", {0.0, 0.0, 1.0}}};
        s[kind] = json::array({curve});
        return json{{"name", name}, {"type", "ProfileFeature"}, {"sketch", s}};
    };
    json features = json::array();
    features.push_back({{"name", "Plate"},
                        {"type", "Boss"},
                        {"values", {{"Depth1", 4.0}, {"EndCondition1", 0}}},
                        {"subFeatures", json::array({sketch("PlateSketch", {0, 0, 0}, "rectangles", {0, 0, 24, 20})})}});
    int holes = 0;
    const auto hole = [&](const std::array<double, 4>& h) {
        const std::string name = "Hole" + std::to_string(++holes);
        const bool through = h[3] == 0;
        features.push_back(
            {{"name", name},
             {"type", "SketchHole"},
             {"values", {{"Diameter", h[2]}, {"Depth", through ? 4.0 : h[3]}, {"EndCondition", through ? 1 : 0}}},
             {"subFeatures", json::array({sketch(name + "Sketch", {h[0], h[1], 4}, "circles", {0, 0, h[2] / 2})})}});
    };
    for (const auto& h : row.before)
        hole(h);
    const std::string kind = row.edgeFeature;
    const json rim = {{{"edge", row.edge}}};
    if (withEdgeFeature)
        features.push_back(
            kind == "Fillet"
                ? json{{"name", "Edge"}, {"type", kind}, {"values", {{"Kind", 0}, {"Radius", row.size}, {"Items", rim}}}}
                : json{{"name", "Edge"},
                       {"type", kind},
                       {"values", {{"Type", 2}, {"Distance0", row.size}, {"Distance1", row.size}, {"ListA", rim}}}});
    for (const auto& h : row.after)
        hole(h);
    const json model = {{"format", "kvsim-model"},
                        {"version", 1},
                        {"main", "C:\\m\\Plate.krvprt"},
                        {"documents",
                         {{{"path", "C:\\m\\Plate.krvprt"},
                           {"type", "part"},
                           {"configurations", {"Default"}},
                           {"features", features}}}}};
    const std::string file = folder + "/plate" + std::to_string(withEdgeFeature) + ".json";
    std::ofstream(file) << model.dump();
    return file;
}

// The part's volume and solids after a run of `tree`, and the status of its feature "Edge".
struct PlateResult {
    double volume = 0.0;
    LONG solids = 0, edgeStatus = -1;
};

PlateResult RunPlate(const std::string& file) {
    PlateResult result;
    std::ostringstream out, err;
    EXPECT_EQ(KvsimMain({file, "tree"}, out, err,
                        [&](HsApplication& app) {
                            HsDocument* part = app.FindByPath(L"C:\\m\\Plate.krvprt");
                            ASSERT_NE(part, nullptr);
                            double mass[12] = {};
                            if (part->Geometry()->MassProperties(mass)) result.volume = mass[3];
                            result.solids = part->Geometry()->BodyCount(0);
                            if (HsFeature* edge = part->FindFeatureByName(L"Edge")) result.edgeStatus = edge->Status();
                        }),
              0)
        << err.str();
    return result;
}

TEST(KvsimInProcess, ARoundOrBevelTheKernelLeavesUnsoundFailsAndThePartIsThePartWithoutIt) {
    // A blind hole breaks into the bore whose top rim is bevelled or rounded: the kernel
    // marks an unsound shape done (a bevel taking 3 where at most 0.134 belongs). A round
    // of the top front edge whose band holds a through hole's rim leaves the shell open:
    // the holes after it cut the plate as before it.
    const std::vector<std::array<double, 4>> bore{{6, 4.5, 1, 2}, {6, 5.5, 2, 0}};
    std::vector<std::array<double, 4>> more = bore;
    more.push_back({6, 3, 2, 0});
    const std::vector<std::array<double, 4>> after{{19.5, 1, 2, 0}, {6.5, 7, 3, 0}};
    const std::array<double, 3> front{4, 0, 4};
    const PlateRow rows[] = {{bore, {}, "Chamfer", {7, 5.5, 4}, 0.2, 1906.5643662787},
                             {bore, {}, "Fillet", {7, 5.5, 4}, 0.2, 1906.5643662787},
                             {more, after, "Chamfer"},
                             {more, after, "Fillet"},
                             {{{8, 0.3, 0.4, 0}}, {}, "Fillet", front, 0.5, 1919.4973451754, 1e-6},
                             {{{18, 12, 1, 0}, {8, 0.3, 0.4, 0}}, {{3, 15, 1, 0}}, "Fillet", front, 0.5, 1913.2141598682, 1e-6}};
    wintest::TempFolder folder;
    for (const PlateRow& row : rows) {
        SCOPED_TRACE(std::string(row.edgeFeature) + " of " + std::to_string(row.size) + " after " +
                     std::to_string(row.before.size()) + " holes");
        const PlateResult with = RunPlate(PlateModel(folder.path(), row, true));
        const PlateResult without = RunPlate(PlateModel(folder.path(), row, false));
        EXPECT_EQ(with.edgeStatus, 1);
        EXPECT_EQ(with.solids, 1);
        EXPECT_EQ(without.solids, 1);
        EXPECT_NEAR(with.volume, without.volume, 1e-9 * without.volume);
        if (row.volume > 0) {
            EXPECT_NEAR(with.volume, row.volume, row.within);
        }
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
}

} // namespace
