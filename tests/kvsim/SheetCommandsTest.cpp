// The sheet commands as kvsim's user sees them: the found-feature list's rows on
// standard output, messages and progress on standard error, the host's tree after
// suppressing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "ModelFile.h"
#include "platform/win/WinTestSupport.h"

namespace {

// Runs kvsim with argument lists a user could type and compares exit code, rows and messages with
// the text expected. The tests pass their arguments through Run, which adds the fixture's
// temporary folder, and then read the result's exit, out and err. Commands in one argument list
// work in order on the same model, so a later command or tree shows what an earlier one changed.
// Tests that need another model parse plate.json, edit the JSON, write it into the folder and give
// kvsim that path.
class KvsimSheetCommands : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    // Standard error holds only what the add-in showed: messages and progress.
    static void ExpectOnlyMessagesAndProgress(const std::string& err) {
        // rfind with start position 0 can match only at the beginning of the line, so this is a
        // prefix test. A "kvsim: error: " line therefore fails it, and because EXPECT carries on,
        // each offending line is printed.
        for (const std::string& line : KvsimLines(err))
            EXPECT_TRUE(line.rfind("kvsim: progress: ", 0) == 0 || line.rfind("kvsim: message: ", 0) == 0) << line;
    }
    // GoogleTest builds a new fixture for each test, so files written here do not reach another
    // test. Runs within one test do share the folder, and a loop that reuses a file name
    // overwrites the file.
    wintest::TempFolder folder_;
};

TEST_F(KvsimSheetCommands, FindByTypeAndByConditionPrintsTheListsRows) {
    // The number in a condition is compared in millimetres and strictly: "> 3" drops the two
    // 3.00mm fillets and keeps the 5.00mm ones, while "< 4" does the reverse.
    const KvsimResult r = Run({KvsimSample("plate.json"), "find", "Fillet", "find", "Fillet", "radius", ">", "3",
                               "find", "SketchHole", "diameter", "=", "10", "find", "Fillet", "radius", "<", "4"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // Each find prints its own header and only its own rows, so the fillet header comes three
    // times, with four, two and two rows.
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
    // The count belongs to the first find, the one without a condition; the other three list two
    // rows each. Progress lines are mixed with others, so the text is searched for, not compared
    // whole.
    EXPECT_NE(r.err.find("kvsim: progress: 4 features found 100%\n"), std::string::npos) << r.err;
}

TEST_F(KvsimSheetCommands, OtherTypesFindTheirFeaturesWithAndWithoutConditions) {
    // The plate's boss is 10 mm deep, so "< 12" finds it and "< 5" finds nothing. An empty result
    // is still a success: exit code 0 and a header with no rows under it.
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
    // Replaces the whole values object, so nothing but the depth is left of the boss. The model
    // file holds metres: 0.01 here is the 10.00mm in the expected row.
    j["documents"][0]["features"][0]["values"] = {{"Depth1", 0.01}};
    const std::string model = folder_ / "boss.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before kvsim opens it.
    std::ofstream(model) << j.dump();
    const KvsimResult r = Run({model, "find", "Boss"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, "Name\tStart\tDirection\tEnd Condition\tDepth\tDraft Angle\tThin\tThin Type\tThickness\tStatus\n"
                     "Plate\tSketch Plane\tOne Direction\tBlind\t10.00mm\tN/A\tSolid\tN/A\tN/A\tUnsuppressed\n");
}

TEST_F(KvsimSheetCommands, AFeatureGivenOnlyTheValuesItNeedsIsFoundAndModified) {
    // The host answers every other value as a new feature of the type has it, so the
    // add-in reads the feature whole and writes it back with the new value.
    const nlohmann::json plate = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    const nlohmann::json& features = plate["documents"][0]["features"];
    const nlohmann::json holeSketch = features[1]["subFeatures"];
    const nlohmann::json corner = {{"edge", {0.0, 0.0, 0.005}}};
    // Lengths in values are metres, while those in set are millimetres. Each set value differs
    // from the start, so there is a real change to make: a depth of 0.005 is 5 mm and becomes 4, a
    // radius of 0.002 is 2 mm and becomes 1. A null subFeatures marks a type that is given no
    // sketch.
    const struct {
        const char* type;
        nlohmann::json values;
        nlohmann::json subFeatures;
        const char* set;
    } cases[] = {
        {"Boss", {{"Depth1", 0.005}}, nullptr, "depth=4"},
        {"Cut", {{"Depth1", 0.005}}, nullptr, "depth=4"},
        {"SketchHole", {{"Diameter", 0.004}, {"Depth", 0.005}}, holeSketch, "diameter=3"},
        {"Fillet", {{"Radius", 0.002}, {"Items", {corner}}}, nullptr, "radius=1"},
        {"Chamfer", {{"Type", 2}, {"Distance0", 0.001}, {"Distance1", 0.001}}, nullptr, "distance=0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        nlohmann::json j = plate;
        nlohmann::json feature = {{"name", "X"}, {"type", c.type}, {"values", c.values}};
        if (!c.subFeatures.is_null()) {
            feature["subFeatures"] = c.subFeatures;
            feature["subFeatures"][0]["name"] = "XSketch";
        }
        // The plate's body stays as the first feature and the one under test replaces all the
        // rest. In the Boss case both are bosses, which is why the command needs --only X.
        j["documents"][0]["features"] = {features[0], feature};
        const std::string model = folder_ / "least.json";
        std::ofstream(model) << j.dump();
        const KvsimResult r = Run({model, "modify", c.type, "set", c.set, "--only", "X"});
        ASSERT_EQ(r.exit, 0) << r.err;
        const std::vector<std::string> lines = KvsimLines(r.out);
        // back() on an empty vector is undefined, so the test must stop here if nothing was
        // printed.
        ASSERT_FALSE(lines.empty());
        // X is the last feature of the model, so its row is the last line even when the body is
        // listed too.
        EXPECT_EQ(lines.back().rfind("X\t", 0), 0u) << r.out;
        // The status is the last column, so the text after the last tab is compared; this works
        // for each type, however many columns it has.
        EXPECT_EQ(lines.back().substr(lines.back().rfind('\t') + 1), "Modified") << r.out;
    }
}

TEST_F(KvsimSheetCommands, SuppressAndUnsuppressShowInTheRowsAndInTheTree) {
    // The condition picks Fillet3 and Fillet4, and the first tree shows them suppressed. The
    // unsuppress has no condition, yet its list holds just these two, not the fillets that were
    // never suppressed.
    const KvsimResult r = Run({KvsimSample("plate.json"), "suppress", "Fillet", "radius", ">", "4", "tree",
                               "unsuppress", "Fillet", "tree"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Suppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Suppressed") + KvsimPlateTree("nnyy") + kKvsimFilletHeader +
                         KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + KvsimPlateTree("nnnn"));
    // The document's suppression option was off: the add-in asked, the default answer switched it on.
    EXPECT_NE(r.err.find("kvsim: message: "), std::string::npos) << r.err;
    // The question about the suppression option has to arrive as a message; an error line would
    // fail here even though the exit code is 0.
    ExpectOnlyMessagesAndProgress(r.err);
}

TEST_F(KvsimSheetCommands, SuppressingNamedRowsLeavesTheOthers) {
    // Names are compared ignoring case, as everywhere else.
    const KvsimResult r = Run({KvsimSample("plate.json"), "suppress", "Fillet", "--only", "fillet2,FILLET4", "tree"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // A condition shortens the list, but --only does not: all four fillets are printed and only
    // the named ones change status.
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "3.00mm", "Suppressed") + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Suppressed") + KvsimPlateTree("nyny"));
}

// Only the ASCII letters are compared ignoring their case: "Ö" and "ö" are two letters,
// so two names differing in them are two names, and a name given in the other case
// of such a letter names neither.
TEST_F(KvsimSheetCommands, NamesDifferingOnlyInTheCaseOfAnotherLetterThanAsciiAreDistinct) {
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    // Features 5 to 7 are the plate's first three fillets; the fourth keeps its name.
    j["documents"][0]["features"][5]["name"] = "Ölwanne-Rundung";
    j["documents"][0]["features"][6]["name"] = "ölwanne-rundung";
    j["documents"][0]["features"][7]["name"] = "Ärmel";
    const std::string model = folder_ / "umlaut.json";
    std::ofstream(model) << j.dump();
    // The ASCII letters differ in case from the first name and still match, while "Ö" has to match
    // exactly. If "Ö" and "ö" were taken as equal, the second row would be suppressed too.
    const KvsimResult r = Run({model, "suppress", "Fillet", "--only", "ÖLWANNE-RUNDUNG"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Ölwanne-Rundung", "3.00mm", "Suppressed") +
                         KvsimFilletRow("ölwanne-rundung", "3.00mm", "Unsuppressed") +
                         KvsimFilletRow("Ärmel", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
    // Here the only difference from "Ärmel" is the first letter, so no row matches and the run
    // fails, naming what it was given.
    const KvsimResult none = Run({model, "suppress", "Fillet", "--only", "ärmel"});
    EXPECT_EQ(none.exit, 1);
    EXPECT_NE(none.err.find("ärmel"), std::string::npos) << none.err;
}

// The radius of each fillet in a saved model, in the plate's order.
std::vector<double> SavedRadii(const std::string& path) {
    ModelDescription model;
    std::string reason;
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded and
    // the code goes on; the check for empty documents below then protects documents[0].
    EXPECT_TRUE(ReadModelFile(KvsimReadFile(path), model, reason)) << reason;
    std::vector<double> radii;
    if (model.documents.empty()) return radii;
    for (const ModelFeature& f : model.documents[0].features)
        if (f.type == L"Fillet") radii.push_back(f.values.Double("Radius"));
    return radii;
}

TEST_F(KvsimSheetCommands, ModifiedRadiiAreSavedAndReadBack) {
    const std::string saved = folder_ / "modified.json";
    // The first modify changes Fillet1 and Fillet2 from 3 to 2 mm. The second has no condition, so
    // it lists all four but sets only Fillet3.
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "modify", "Fillet", "radius", "<", "4", "set",
                               "radius=2", "modify", "Fillet", "set", "radius=2.5", "--only", "Fillet3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // "Modified" belongs to the command that made the change: in the second list Fillet1 and
    // Fillet2 show their new radius but are back to "Unsuppressed".
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "2.00mm", "Modified") + KvsimFilletRow("Fillet2", "2.00mm", "Modified") +
                         kKvsimFilletHeader + KvsimFilletRow("Fillet1", "2.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet2", "2.00mm", "Unsuppressed") + KvsimFilletRow("Fillet3", "2.50mm", "Modified") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
    // The vectors are compared exactly, without a tolerance, so 2 mm must come back from the file
    // as the same double as 0.002.
    EXPECT_EQ(SavedRadii(saved), (std::vector<double>{0.002, 0.002, 0.0025, 0.005}));
}

TEST_F(KvsimSheetCommands, AModifyWhoseRebuildFailsKeepsTheFeatureAndEndsWithOne) {
    // 31 mm fits Fillet1 and Fillet2 on the plate's long side; Fillet4 shares the 60 mm
    // side with Fillet1, so its rebuild fails and the add-in gives it its old values
    // back. The command has failed, though it ran: its list is printed, the feature
    // left as it was named, nothing after it runs and nothing is saved.
    const std::string saved = folder_ / "refused.json";
    // With Fillet1 already at 31 mm, Fillet4 would need 31 + 31 = 62 mm of the 60 mm side. The
    // trailing tree is there to show that it does not run: the expected output ends with the list.
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "modify", "Fillet", "--only",
                               "Fillet1,Fillet2,Fillet4", "set", "radius=31", "tree"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out, kKvsimFilletHeader + KvsimFilletRow("Fillet1", "31.00mm", "Modified") +
                         KvsimFilletRow("Fillet2", "31.00mm", "Modified") + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
    EXPECT_NE(r.err.find("kvsim: message: The feature could not be rebuilt with the new values. Its previous values "
                         "are restored.\n"),
              std::string::npos)
        << r.err;
    // Collecting the error lines and comparing them as a whole shows that there is exactly one, so
    // neither the two modified fillets nor the unnamed Fillet3 is reported.
    std::vector<std::string> errors;
    for (const std::string& line : KvsimLines(r.err))
        if (line.rfind("kvsim: error: ", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "kvsim: error: Fillet4: the add-in did not modify it (its row shows Unsuppressed)"}));
    EXPECT_FALSE(std::filesystem::exists(saved));
}

TEST_F(KvsimSheetCommands, ACommandTheSheetCannotCarryOutExitsWithOneAndSaysWhy) {
    const std::string plate = KvsimSample("plate.json"), assembly = KvsimSample("assembly.json");
    const std::string sheetOfAssembly = ": an assembly's command sheet offers only the Simplify page (the simplify command)";
    // The error is given without its "kvsim: error: " prefix; it also labels the case in a
    // failure's trace.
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
        // No case may create this file, so one name serves them all, and its absence after each
        // run shows that a failed command saves nothing.
        const std::string saved = folder_ / "never.json";
        std::vector<std::string> args{"--save", saved};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KvsimResult r = Run(args);
        EXPECT_EQ(r.exit, 1);
        // The prefix and the line end are part of the search, so the message must match to its
        // last character, not merely begin this way.
        EXPECT_NE(r.err.find("kvsim: error: " + c.error + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("control "), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

} // namespace
