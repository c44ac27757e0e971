// The sheet commands as kvsim's user sees them: the found-feature list's rows on
// standard output, messages and progress on standard error, the host's tree after
// suppressing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "ModelFile.h"
#include "platform/win/WinTestSupport.h"

namespace {

class KvsimSheetCommands : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    // Standard error holds only what the add-in showed: messages and progress.
    static void ExpectOnlyMessagesAndProgress(const std::string& err) {
        for (const std::string& line : KvsimLines(err))
            EXPECT_TRUE(line.rfind("kvsim: progress: ", 0) == 0 || line.rfind("kvsim: message: ", 0) == 0) << line;
    }
    wintest::TempFolder folder_;
};

TEST_F(KvsimSheetCommands, FindByTypeAndByConditionPrintsTheListsRows) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "find", "Fillet", "find", "Fillet", "radius", ">", "3",
                               "find", "SketchHole", "diameter", "=", "10", "find", "Fillet", "radius", "<", "4"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "3.00mm", "Unsuppressed") + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + kKvsimFilletHeader +
                         KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") + KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") +
                         "Name\tType\tEnd Condition\tDiameter\tDepth\tDraft Angle\tDraft Direction\tStatus\n"
                         "Hole3\tSimple\tThrough All\t10.00mm\tN/A\tN/A\tN/A\tUnsuppressed\n"
                         "Hole4\tSimple\tThrough All\t10.00mm\tN/A\tN/A\tN/A\tUnsuppressed\n" +
                         kKvsimFilletHeader + KvsimFilletRow("Fillet1", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "3.00mm", "Unsuppressed"));
    ExpectOnlyMessagesAndProgress(r.err);
    EXPECT_NE(r.err.find("kvsim: progress: 4 features found 100%\n"), std::string::npos) << r.err;
}

TEST_F(KvsimSheetCommands, OtherTypesFindTheirFeaturesWithAndWithoutConditions) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "find", "Chamfer", "find", "Boss", "depth", "<", "12",
                               "find", "Boss", "depth", "<", "5"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string boss = "Name\tStart\tDirection\tEnd Condition\tDepth\tDraft Angle\tThin\tThin Type\tThickness\tStatus\n";
    EXPECT_EQ(r.out, "Name\tType\tValue 1\tValue 2\tValue 3\tTangent Propagation\tFlip Direction\tStatus\n"
                     "Chamfer1\tDistance-Distance\t1.00mm\t1.00mm\t\tNo\tNo\tUnsuppressed\n"
                     "Chamfer2\tDistance-Distance\t1.00mm\t1.00mm\t\tNo\tNo\tUnsuppressed\n" +
                         boss + "Plate\tSketch Plane\tOne Direction\tBlind\t10.00mm\tN/A\tSolid\tN/A\tN/A\tUnsuppressed\n" +
                         boss);
}

TEST_F(KvsimSheetCommands, ABossGivenOnlyItsDepthIsFoundAsABoss) {
    // The flags a boss always has are filled in, so the search sees a boss, not a cut.
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    j["documents"][0]["features"][0]["values"] = {{"Depth1", 0.01}};
    const std::string model = folder_ / "boss.json";
    std::ofstream(model) << j.dump();
    const KvsimResult r = Run({model, "find", "Boss"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "Name\tStart\tDirection\tEnd Condition\tDepth\tDraft Angle\tThin\tThin Type\tThickness\tStatus\n"
                     "Plate\tSketch Plane\tOne Direction\tBlind\t10.00mm\tN/A\tSolid\tN/A\tN/A\tUnsuppressed\n");
}

TEST_F(KvsimSheetCommands, SuppressAndUnsuppressShowInTheRowsAndInTheTree) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "suppress", "Fillet", "radius", ">", "4", "tree",
                               "unsuppress", "Fillet", "tree"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Suppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Suppressed") + KvsimPlateTree("nnyy") + kKvsimFilletHeader +
                         KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + KvsimPlateTree("nnnn"));
    // The document's suppression option was off: the add-in asked, the default answer switched it on.
    EXPECT_NE(r.err.find("kvsim: message: "), std::string::npos) << r.err;
    ExpectOnlyMessagesAndProgress(r.err);
}

TEST_F(KvsimSheetCommands, SuppressingNamedRowsLeavesTheOthers) {
    // Names are compared ignoring case, as everywhere else.
    const KvsimResult r = Run({KvsimSample("plate.json"), "suppress", "Fillet", "--only", "fillet2,FILLET4", "tree"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "3.00mm", "Suppressed") + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Suppressed") + KvsimPlateTree("nyny"));
}

// The radius of each fillet in a saved model, in the plate's order.
std::vector<double> SavedRadii(const std::string& path) {
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(KvsimReadFile(path), model, reason)) << reason;
    std::vector<double> radii;
    if (model.documents.empty()) return radii;
    for (const ModelFeature& f : model.documents[0].features)
        if (f.type == L"Fillet") radii.push_back(f.values.Double("Radius"));
    return radii;
}

TEST_F(KvsimSheetCommands, ModifiedRadiiAreSavedAndReadBack) {
    const std::string saved = folder_ / "modified.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "modify", "Fillet", "radius", "<", "4", "set",
                               "radius=2", "modify", "Fillet", "set", "radius=2.5", "--only", "Fillet3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "2.00mm", "Modified") + KvsimFilletRow("Fillet2", "2.00mm", "Modified") +
                         kKvsimFilletHeader + KvsimFilletRow("Fillet1", "2.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "2.00mm", "Unsuppressed") + KvsimFilletRow("Fillet3", "2.50mm", "Modified") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
    EXPECT_EQ(SavedRadii(saved), (std::vector<double>{0.002, 0.002, 0.0025, 0.005}));
}

TEST_F(KvsimSheetCommands, AModifyWhoseRebuildFailsKeepsTheFeatureAndSaysSo) {
    const std::string saved = folder_ / "refused.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "modify", "Fillet", "--only", "Fillet2", "set",
                               "radius=70", "tree"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "3.00mm", "Unsuppressed") + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + KvsimPlateTree("nnnn"));
    EXPECT_NE(r.err.find("kvsim: message: The feature could not be rebuilt with the new values. Its previous values "
                         "are restored.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(SavedRadii(saved), (std::vector<double>{0.003, 0.003, 0.005, 0.005}));
}

TEST_F(KvsimSheetCommands, ACommandTheSheetCannotCarryOutExitsWithOneAndSaysWhy) {
    const std::string plate = KvsimSample("plate.json"), assembly = KvsimSample("assembly.json");
    const std::string sheetOfAssembly = ": an assembly's command sheet offers only the Simplify page (the simplify command)";
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        // A row that is not in the list cannot be selected.
        {{plate, "suppress", "Fillet", "--only", "Fillet9"}, "Fillet9: no row of the found-feature list has this name"},
        {{assembly, "find", "Fillet"}, "find" + sheetOfAssembly},
        {{assembly, "modify", "Fillet", "set", "radius=2"}, "modify" + sheetOfAssembly},
        {{assembly, "suppress", "Fillet"}, "suppress" + sheetOfAssembly},
        {{assembly, "unsuppress", "Fillet"}, "unsuppress" + sheetOfAssembly},
        {{plate, "simplify", "--kinds", "hole", "--factor", "0.01", "--apply"}, "--apply: the search found nothing to apply"},
        {{assembly, "simplify", "--kinds", "chamfer", "--factor", "0.01", "--apply", "--config", "Light"},
         "--apply: the search found nothing to apply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string saved = folder_ / "never.json";
        std::vector<std::string> args{"--save", saved};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KvsimResult r = Run(args);
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("kvsim: error: " + c.error + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("control "), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

} // namespace
