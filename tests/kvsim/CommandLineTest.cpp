// The built kvsim as a user runs it: the host's tree, --save, and the refusals of
// bad model files and bad arguments with their exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "KvsimSignals.h"
#include "ModelFile.h"
#include "platform/win/WinTestSupport.h"

namespace {

using nlohmann::json;

// Runs the built kvsim as a child process and checks its exit code, standard output and standard
// error, mostly as exact text. Tests take a sample model, often edit its JSON, write it to the
// fixture's temporary folder and pass it with a chain of commands. The exit codes told apart are 0
// for a finished run, 1 for a result that cannot be saved, 2 for bad arguments, 3 for a bad model
// file and 4 for an add-in that does not load. The signal tests start or fork a process
// themselves, because they need its pid and its wait status.
class KvsimCommandLine : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_ / name); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a child process can open the file. Binary mode keeps the bytes as given, and an
        // existing file of that name is replaced.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    // The child's output files also land in this folder, as kvsim.out and kvsim.err, so a test
    // that lists the folder has to count them.
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }

    wintest::TempFolder folder_;
};

TEST_F(KvsimCommandLine, TreeShowsThePlatesFeaturesWithStatusAndSuppression) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "tree"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Sub-features follow their parent, indented by two spaces; the sketches have rows of their
    // own although the model nests them inside the plate and the holes.
    EXPECT_EQ(r.out,
              "Feature\tType\tStatus\tSuppressed\n"
              "Plate\tBoss\t0\tno\n"
              "  PlateSketch\tProfileFeature\t0\tno\n"
              "Hole1\tSketchHole\t0\tno\n"
              "  Hole1Sketch\tProfileFeature\t0\tno\n"
              "Hole2\tSketchHole\t0\tno\n"
              "  Hole2Sketch\tProfileFeature\t0\tno\n"
              "Hole3\tSketchHole\t0\tno\n"
              "  Hole3Sketch\tProfileFeature\t0\tno\n"
              "Hole4\tSketchHole\t0\tno\n"
              "  Hole4Sketch\tProfileFeature\t0\tno\n"
              "Fillet1\tFillet\t0\tno\n"
              "Fillet2\tFillet\t0\tno\n"
              "Fillet3\tFillet\t0\tno\n"
              "Fillet4\tFillet\t0\tno\n"
              "Chamfer1\tChamfer\t0\tno\n"
              "Chamfer2\tChamfer\t0\tno\n");
}

TEST_F(KvsimCommandLine, TreeOfTheAssemblyListsMatesAndComponents) {
    const KvsimResult r = Run({KvsimSample("assembly.json"), "tree"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // An assembly prints two tables one after the other, each with its own header: first the
    // features with the mates under their group, then the components with the configuration each
    // one shows.
    EXPECT_EQ(r.out,
              "Feature\tType\tStatus\tSuppressed\n"
              "Mates\tMateGroup\t0\tno\n"
              "  Coincident1\tMateCoincident\t0\tno\n"
              "Component\tDocument\tConfiguration\tSkipped\n"
              "Plate-1\tPlate\tDefault\tno\n"
              "Plate-2\tPlate\tDefault\tno\n"
              "Plate-3\tPlate\tLight\tno\n"
              "Pin-1\tPin\tDefault\tno\n");
}

TEST_F(KvsimCommandLine, AFailedRebuildShowsInTheTreeStatus) {
    json j = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    // Index 5 is Fillet1: the plate is 0 and the four holes are 1 to 4, while sketches sit inside
    // their parents and do not count. Other tests here rely on the same order of the sample.
    j["documents"][0]["features"][5]["values"]["Radius"] = 0.07; // wider than the plate
    const KvsimResult r = Run({Write("wide.json", j.dump()), "tree"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // A feature that fails to rebuild gets status 1 in its own row; the run still exits with 0 and
    // the next fillet keeps status 0.
    EXPECT_NE(r.out.find("Fillet1\tFillet\t1\tno\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Fillet2\tFillet\t0\tno\n"), std::string::npos) << r.out;
}

TEST_F(KvsimCommandLine, AValueInMillimetresIsReadAsGivenAndTheFeatureItBreaksIsNotHidden) {
    // 3 metres meant as 3 mm: legal, the fillet does not rebuild, the tree shows it in
    // error and a search that passes over it says so.
    json j = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    j["documents"][0]["features"][5]["values"]["Radius"] = 3;
    // Three commands in one run: tree, find and suppress. Their outputs follow each other in that
    // order, which is how the expected text below is put together.
    const KvsimResult r = Run({Write("millimetres.json", j.dump()), "tree", "find", "Fillet", "suppress", "Fillet",
                               "--only", "Fillet2"});
    EXPECT_EQ(r.exit, 0) << r.err;
    // Fillet1 has no row here, although find was given no condition: a feature in error is passed
    // over.
    const std::string fillets = kKvsimFilletHeader + KvsimFilletRow("Fillet2", "3.00mm", "Unsuppressed") +
                                KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                                KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed");
    std::string tree = KvsimPlateTree("nnnn");
    // The 16 characters replaced are the name, the type, the two tabs and the status digit, so
    // only the status changes from 0 to 1.
    tree.replace(tree.find("Fillet1\tFillet\t0"), 16, "Fillet1\tFillet\t1");
    EXPECT_EQ(r.out, tree + fillets + kKvsimFilletHeader + KvsimFilletRow("Fillet2", "3.00mm", "Suppressed") +
                         KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                         KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
    const std::string note =
        "kvsim: note: Fillet: 1 feature the host reports in error was passed over (tree shows the status)\n";
    size_t notes = 0;
    for (size_t at = r.err.find(note); at != std::string::npos; at = r.err.find(note, at + 1)) ++notes;
    // One note from find and one from suppress, since each does its own search; tree lists the
    // feature and adds none.
    EXPECT_EQ(notes, 2u) << r.err;
}

TEST_F(KvsimCommandLine, ValuesListsEachTypesKeysWithKindUnitAndCodes) {
    // No model file is given: the listing comes from the types alone.
    const KvsimResult hole = Run({"--values", "SketchHole"});
    EXPECT_EQ(hole.exit, 0) << hole.err;
    EXPECT_EQ(hole.out,
              "Type\tKey\tKind\tUnit\tValues\tNote\n"
              "SketchHole\tDepth\ta number\tmetres\t\tof a blind hole\n"
              "SketchHole\tDiameter\ta number\tmetres\t\t\n"
              "SketchHole\tDraftAngle\ta number\tradians\t\t\n"
              "SketchHole\tFlag4\ttrue or false\t\t\tthe draft's direction\n"
              "SketchHole\tDraftFlag\ttrue or false\t\t\tdrafted by DraftAngle\n"
              "SketchHole\tEndCondition\ta whole number\t\t0 to 6\t0 blind, 1 through all; 2 to 6, the other end "
              "conditions, go through all here\n"
              "SketchHole\tFlag7\ttrue or false\t\t\tan option of end condition 5\n"
              "SketchHole\tFlag8\ttrue or false\t\t\ta second option of end condition 5\n");
    // Every type: the flags a type fixes, and codes listed where they are not a run.
    const KvsimResult all = Run({"--values"});
    EXPECT_EQ(all.exit, 0) << all.err;
    // Samples from the full listing. The Chamfer row stops after the tab that follows its codes,
    // so its note is not checked.
    for (const char* row : {"Boss\tFlag4\ttrue or false\t\ttrue\tboss (true) or cut\n",
                            "CutThin\tFlag5\ttrue or false\t\ttrue\tthin\n",
                            "Chamfer\tType\ta whole number\t\t1, 2, 3, 18, 19\t",
                            "Fillet\tRadius\ta number\tmetres\t\t\n"})
        EXPECT_NE(all.out.find(row), std::string::npos) << row;
    // The rows for SketchHole, without the header line, must stand in the full listing as one
    // unbroken block with the same text.
    EXPECT_NE(all.out.find(hole.out.substr(hole.out.find('\n') + 1)), std::string::npos);
    // A type the format knows that keeps no values has no rows.
    EXPECT_EQ(Run({"--values", "RefPlane"}).out, "Type\tKey\tKind\tUnit\tValues\tNote\n");
}

TEST_F(KvsimCommandLine, SaveWritesTheModelThatReadsBackEqual) {
    json plate = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    plate["documents"][0]["configurations"] = {"Default", "Light"};
    // Index 1 is Hole1. Only the hole is marked, not its sketch, so a save that also wrote the
    // suppression the sketch takes from its hole would not read back equal.
    plate["documents"][0]["features"][1]["suppressedIn"] = {"Light"};
    const struct {
        const char* what;
        std::string model;
    } cases[] = {
        {"plate", KvsimSample("plate.json")},
        {"assembly", KvsimSample("assembly.json")},
        // Each feature's own state: the hole's sketch is suppressed only through it.
        {"a hole suppressed in a configuration", Write("light.json", plate.dump())},
    };
    // The saved file has the mode any new file of the user gets, not the temporary's.
    const mode_t mask = umask(027);
    // Numbers the output files so that no case overwrites another's, and serves as the expected
    // number of files at the end of each round.
    size_t saves = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = Path("saved-" + std::to_string(++saves) + ".json");
        const KvsimResult r = Run({"--save", out, c.model, "tree"});
        ASSERT_EQ(r.exit, 0) << r.err;
        struct stat info {};
        ASSERT_EQ(stat(out.c_str(), &info), 0);
        // The child inherits the umask set above: 0666 without the bits of 027 leaves 0640.
        EXPECT_EQ(info.st_mode & 0777, 0640u);
        ModelDescription original, saved;
        std::string reason;
        ASSERT_TRUE(ReadModelFile(KvsimReadFile(c.model), original, reason)) << reason;
        const std::string text = KvsimReadFile(out);
        ASSERT_TRUE(ReadModelFile(text, saved, reason)) << reason;
        // The parsed descriptions are compared, not the texts, because the saved file is laid out
        // differently from the sample it came from.
        EXPECT_TRUE(saved == original) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "written compactly, on one line";
        // Only the file itself is left: the temporary one was renamed.
        size_t files = 0;
        // Searching backwards from position 0 tests for a prefix. The second prefix, with a
        // leading dot, counts a temporary file left behind, which would make the total exceed the
        // number of saves.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            files += entry.path().filename().string().rfind("saved-", 0) == 0 ||
                     entry.path().filename().string().rfind(".saved-", 0) == 0;
        EXPECT_EQ(files, saves);
    }
    umask(mask);
}

TEST_F(KvsimCommandLine, AResultKvsimWouldNotReadBackIsNotSavedAndExitsWithOne) {
    // Numbers are written back in their own form ("1e14" as "100000000000000.0"): a 5 MB
    // file whose result is more than a model file may hold.
    json j = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    // An empty list gives a place to insert the numbers as text. Put in through the JSON library,
    // they would already be written in their long form and the input itself would be too large.
    j["documents"][0]["features"][5]["values"]["ItemRadii"] = json::array();
    std::string text = j.dump();
    std::string radii;
    // One million entries of about 5 bytes make 5 MB. Written back, each takes 17 characters and a
    // comma, about 18 MB in all, which is above the 16 MiB limit of 16777216 bytes.
    for (int i = 0; i < 1000000; ++i) radii += i ? ",1e14" : "1e14";
    // The 13 characters skipped are the quoted key, the colon and the opening bracket, so the
    // numbers land inside the list.
    text.insert(text.find("\"ItemRadii\":[") + 13, radii);
    const std::string out = Path("out.json");
    const KvsimResult r = Run({"--save", out, Write("grows.json", text), "tree"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err,
              "kvsim: error: " + out + ": kvsim would not read the result back (the file is larger than 16 MiB)\n");
    // The save comes after the commands, so the tree is printed in full although the run then
    // fails.
    EXPECT_EQ(r.out, KvsimPlateTree("nnnn"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        files.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison.
    // Neither out.json nor a temporary file may be among them.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"grows.json", "kvsim.err", "kvsim.out"}));
}

TEST_F(KvsimCommandLine, BrokenModelFilesExitWithThreeAndOneErrorLineNamingTheFile) {
    const std::string plate = KvsimReadFile(KvsimSample("plate.json"));
    const std::string assembly = KvsimReadFile(KvsimSample("assembly.json"));
    // Edits the parsed model and writes it out again, for faults that JSON can still express. A
    // number like 1e999 or a repeated key would not survive the parser, so those cases edit the
    // text directly.
    auto changed = [](const std::string& text, const std::function<void(json&)>& change) {
        json j = json::parse(text);
        change(j);
        return j.dump(1);
    };
    // Each case should fail for its own reason only. The oversized text is the valid plate
    // followed by spaces, and the deep one has as many closing brackets as opening ones. The name
    // with a null character needs its length, 8, because a plain C string would end after "Fil".
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", plate.substr(0, plate.size() / 2)},
        {"wrong type", changed(plate, [](json& j) { j["documents"][0]["features"] = "none"; })},
        {"unknown feature type", changed(plate, [](json& j) { j["documents"][0]["features"][1]["type"] = "Gear"; })},
        {"duplicate name", changed(plate, [](json& j) { j["documents"][0]["features"][2]["name"] = "Hole1"; })},
        {"missing document",
         changed(assembly, [](json& j) { j["documents"][2]["components"][0]["document"] = "C:\\x.krvprt"; })},
        {"self-containing assembly",
         changed(assembly, [](json& j) { j["documents"][2]["components"][1]["document"] = j["main"]; })},
        {"value the host refuses",
         changed(plate, [](json& j) { j["documents"][0]["features"][1]["values"]["Diameter"] = 0.0; })},
        {"misspelt value key",
         changed(plate, [](json& j) { j["documents"][0]["features"][1]["values"]["endcondition"] = 0; })},
        {"code the host does not know",
         changed(plate, [](json& j) { j["documents"][0]["features"][5]["values"]["Kind"] = 7; })},
        {"number out of range", std::string(plate).replace(plate.find("\"version\": 1"), 12, "\"version\": 1e999")},
        {"key given twice", std::string(plate).insert(plate.find("\"version\""), "\"main\": \"C:\\\\x\", ")},
        {"name holding \\u0000",
         changed(plate, [](json& j) { j["documents"][0]["features"][5]["name"] = std::string("Fil\0let1", 8); })},
        {"oversized", plate + std::string(kModelFileMaxBytes, ' ')},
        {"too deep", std::string(13, '[') + std::string(13, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Write("broken.json", c.text);
        const std::string save = Path("never.json");
        // Asking for a save as well shows that a refused model leaves no output file, not even an
        // empty one.
        const KvsimResult r = Run({"--save", save, file, "tree"});
        EXPECT_EQ(r.exit, 3);
        EXPECT_EQ(r.out, "");
        const std::vector<std::string> lines = KvsimLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        // Only the start of the line is fixed, up to the file's path; the reason after it differs
        // by case and is not compared.
        EXPECT_EQ(lines[0].rfind("kvsim: error: " + file + ": ", 0), 0u) << lines[0];
        EXPECT_FALSE(std::filesystem::exists(save));
    }
    const KvsimResult missing = Run({Path("absent.json"), "tree"});
    EXPECT_EQ(missing.exit, 3);
    EXPECT_EQ(missing.err, "kvsim: error: " + Path("absent.json") + ": no such file\n");
}

TEST_F(KvsimCommandLine, BadArgumentsExitWithTwo) {
    const std::string plate = KvsimSample("plate.json");
    // Where a model is needed the valid sample is used, so the only fault is in the arguments. The
    // last case is an output path in a folder that does not exist: it counts as a bad argument,
    // with exit code 2 and not the 1 of a failed save.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{}, "kvsim: error: MODEL: no model file given"},
        {{plate}, "kvsim: error: COMMAND: no command given"},
        {{plate, "fold"}, "kvsim: error: fold: unknown command"},
        {{"--frobnicate", plate, "tree"}, "kvsim: error: --frobnicate: unknown option"},
        {{plate, "find"}, "kvsim: error: find: a feature type is missing"},
        {{plate, "find", "Gear"}, "kvsim: error: Gear: unknown feature type"},
        {{plate, "find", "Fillet", "depth", ">", "1"}, "kvsim: error: depth: no parameter of Fillet (known: radius)"},
        {{plate, "find", "Fillet", "--only", "Fillet1"}, "kvsim: error: --only: find takes no --only"},
        {{plate, "find", "Fillet", "radius", "~", "2"}, "kvsim: error: ~: the compare mode is <, > or ="},
        {{plate, "find", "Fillet", "radius", ">"}, "kvsim: error: radius: a condition is PARAM OP VALUE"},
        {{plate, "modify", "Fillet"}, "kvsim: error: modify: set PARAM=VALUE is missing"},
        {{plate, "modify", "Fillet", "set", "radius"}, "kvsim: error: radius: PARAM=VALUE expected"},
        {{plate, "simplify", "--kinds", "gear"},
         "kvsim: error: gear: kinds are fillet, chamfer, hole, extrusion, revolution or all"},
        {{plate, "simplify", "--factor", "big"}, "kvsim: error: big: the factor is a number"},
        {{plate, "simplify", "--config", "Light"}, "kvsim: error: --config: only with --apply"},
        {{plate, "simplify", "--apply", "--config", ""}, "kvsim: error: --config: the value is empty"},
        {{"--save"}, "kvsim: error: --save: a value is missing"},
        {{"--save", "", plate, "tree"}, "kvsim: error: --save: the value is empty"},
        {{"--addin", "", plate, "tree"}, "kvsim: error: --addin: the value is empty"},
        {{"--values", "Gear"}, "kvsim: error: Gear: unknown feature type"},
        {{"--values", "Fillet", plate}, "kvsim: error: " + plate + ": --values takes one feature type"},
        {{"--save", "/no/such/folder/out.json", plate, "tree"},
         "kvsim: error: /no/such/folder/out.json: cannot be written there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const KvsimResult r = Run(c.args);
        EXPECT_EQ(r.exit, 2);
        EXPECT_EQ(r.err, c.line + "\n");
        // Nothing may be printed before the refusal, even when a valid tree command stands on the
        // line: all arguments and the save path are checked before the first command writes its
        // output.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(KvsimCommandLine, TypeNamesAreTakenInAnyCase) {
    const KvsimResult values = Run({"--values", "fillet"});
    EXPECT_EQ(values.exit, 0) << values.err;
    EXPECT_EQ(values.out, Run({"--values", "Fillet"}).out);
    // The value is in millimetres and the comparison is strict: the fillets of 5 mm match and
    // those of 3 mm do not.
    const KvsimResult find = Run({KvsimSample("plate.json"), "find", "FILLET", "radius", ">", "4"});
    EXPECT_EQ(find.exit, 0) << find.err;
    EXPECT_EQ(find.out, kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
                            KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"));
}

// A name may hold a tab or a line break; each row stays one line of its cells, and a
// modify of every row finds the row of that name.
TEST_F(KvsimCommandLine, TabsLineBreaksAndBackslashesInNamesAreWrittenAsEscapesInRows) {
    json j = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    // Holds a real tab, line feed, carriage return and backslash. Printed raw, the tab would add a
    // cell and the line feed would split the row.
    j["documents"][0]["features"][5]["name"] = "Fil\tlet\n1\r\\x";
    const KvsimResult r = Run({Write("names.json", j.dump()), "tree", "modify", "Fillet", "set", "radius=2"});
    EXPECT_EQ(r.exit, 0) << r.err;
    const std::string name = "Fil\\tlet\\n1\\r\\\\x";
    std::string tree = KvsimPlateTree("nnnn");
    // Replaces the 7 characters of the name and keeps the tab after it, which separates the cells.
    tree.replace(tree.find("Fillet1\t"), 7, name);
    EXPECT_EQ(r.out, tree + kKvsimFilletHeader + KvsimFilletRow(name, "2.00mm", "Modified") +
                         KvsimFilletRow("Fillet2", "2.00mm", "Modified") +
                         KvsimFilletRow("Fillet3", "2.00mm", "Modified") +
                         KvsimFilletRow("Fillet4", "2.00mm", "Modified"));
}

// A part that takes seconds to regenerate: a plate with a thousand small holes.
std::string SlowPlate() {
    json j = json::parse(KvsimReadFile(KvsimSample("plate.json")));
    json& features = j["documents"][0]["features"];
    // A copy, not a reference, because the feature list it comes from is replaced at the end.
    const json hole = features[1];
    json slow = json::array({features[0]});
    for (int i = 0; i < 1000; ++i) {
        json h = hole;
        // Hole and sketch names carry the index because a model with a duplicate name is refused.
        h["name"] = "H" + std::to_string(i);
        h["values"]["Diameter"] = 0.0008;
        json& sketch = h["subFeatures"][0];
        sketch["name"] = "H" + std::to_string(i) + "Sketch";
        // Lays the holes out in rows of 60, with a pitch of 1.5 mm against a diameter of 0.8 mm,
        // so that neighbours do not touch. Hole 999 falls in column 39 of row 16, at x 0.0635 and
        // y 0.029. The row relies on integer division.
        sketch["sketch"]["origin"] = {0.005 + (i % 60) * 0.0015, 0.005 + (i / 60) * 0.0015, 0.01};
        // The sketched circle's radius is half the Diameter set above, so the two agree.
        sketch["sketch"]["circles"] = {{0, 0, 0.0004}};
        slow.push_back(h);
    }
    features = slow;
    return j.dump();
}

TEST_F(KvsimCommandLine, SigintAndSigtermEndTheRunAsKilledWithoutLeavingItsRegistryFolder) {
    namespace fs = std::filesystem;
    const std::string slow = Write("slow.json", SlowPlate());
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const fs::path temp = Path("temp" + std::to_string(signal));
        fs::create_directory(temp);
        // TMPDIR points the run at a folder of its own, where the test can see the registry folder
        // appear and later check that it has gone.
        const pid_t pid = StartKvsim({slow, "tree"}, folder_.path(), {{"TMPDIR", temp.string()}});
        ASSERT_GT(pid, 0);
        // Once the add-in has written its settings to the run's store, well before the
        // part has regenerated.
        int status = 0;
        bool stored = false, ended = false;
        // Polls every 20 ms, up to 3000 times, so for about a minute at most.
        for (int wait = 0; wait < 3000 && !stored && !ended; ++wait) {
            for (const auto& entry : fs::directory_iterator(temp))
                stored = stored || fs::exists(entry.path() / "registry.kvreg");
            // With WNOHANG the call returns 0 while the child still runs. It is skipped once the
            // store has been seen, so a child that ends just then is not reaped here and the
            // blocking wait below still gets its status.
            ended = !stored && waitpid(pid, &status, WNOHANG) == pid;
            if (!stored && !ended) usleep(20000);
        }
        ASSERT_TRUE(stored) << "the run ended before its registry store was written";
        kill(pid, signal);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The child must die from the signal itself: cleaning up and then leaving through an
        // ordinary exit would give a status that fails here.
        EXPECT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_TRUE(fs::is_empty(temp));
    }
}

// A signal that comes while the run makes and registers its registry folder, or
// unregisters and removes it, waits until that is done: the folder never outlives the
// run, and the run still ends as killed.
TEST_F(KvsimCommandLine, ASignalWhileTheRegistryFolderIsMadeOrRemovedWaitsUntilItIsDone) {
    namespace fs = std::filesystem;
    for (bool making : {true, false}) {
        SCOPED_TRACE(making ? "making" : "removing");
        const std::string folder = Path(making ? "made" : "removed");
        if (!making) fs::create_directory(folder);
        // The signal is raised in a forked child, so that it ends the child and not the test
        // program.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A signal set to be ignored is inherited across fork, so the default action is
            // restored first.
            signal(SIGTERM, SIG_DFL);
            KvsimRemoveOnSignals();
            if (!making) KvsimSignalFolder(folder);
            {
                // Signals are held for the length of this block. One raised inside takes effect
                // when the block ends, by which time the folder is registered, or already removed.
                KvsimSignalsHeld held;
                if (making)
                    mkdir(folder.c_str(), 0700);
                else
                    KvsimSignalFolder("");
                // Raised at the worst moment: the folder exists but is not registered, so a signal
                // acting at once would leave it behind.
                raise(SIGTERM);
                if (making)
                    KvsimSignalFolder(folder);
                else
                    rmdir(folder.c_str());
            }
            // Reached only if the held signal did not end the process, and the status check below
            // then fails. _exit also keeps the child from running the test program's own exit
            // handlers.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_FALSE(fs::exists(folder));
    }
}

TEST_F(KvsimCommandLine, AnAddinThatDoesNotLoadExitsWithFour) {
    // The fixture's folder exists but holds no add-in library, so the path is valid and only the
    // loading fails. The message names the file looked for in that folder.
    const KvsimResult r = Run({"--addin", folder_.path(), KvsimSample("plate.json"), "tree"});
    EXPECT_EQ(r.exit, 4);
    EXPECT_EQ(r.err, "kvsim: error: " + folder_.path() + "/QuonixKvu.dll: the add-in does not load\n");
    EXPECT_EQ(r.out, "");
}

} // namespace
