// kvsim's simplify on both samples: the candidates' rows, the page's options, and the
// suppressions --apply puts into the chosen configuration, read back from --save.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Kvsim.h"
#include "KvsimModels.h"
#include "KvsimProcess.h"
#include "ModelFile.h"
#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsDocument.h"
#include "mfc/KvTextConvert.h"
#include "platform/win/WinTestSupport.h"

namespace {

const std::string kPartHeader = "Feature\tKind\tDescription\tSize\tLimit\tStatus\n";
const std::string kAssemblyHeader = "Component\t" + kPartHeader;

std::string Candidate(const std::string& name, const std::string& size, const std::string& limit,
                      const std::string& status) {
    const bool fillet = name.rfind("Fillet", 0) == 0;
    const bool hole = name.rfind("Hole", 0) == 0;
    const std::string kind = fillet ? "Constant radius fillet\tRadius"
                             : hole ? "Simple hole\tDiameter"
                                    : "Distance-Distance Chamfer\tDistance 2";
    return name + "\t" + kind + "\t" + size + "\t" + limit + "\t" + status + "\n";
}

// The Simplify list of the plate's chamfers, both with the status.
std::string ChamferList(const std::string& status) {
    return kPartHeader + Candidate("Chamfer1", "1.00mm", "3.86mm", status) +
           Candidate("Chamfer2", "1.00mm", "3.86mm", status);
}

ModelDescription Saved(const std::string& path) {
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(KvsimReadFile(path), model, reason)) << reason;
    return model;
}

// The configuration each component of the assembly shows in one of its configurations, in order.
std::vector<std::wstring> ShownConfigurations(const ModelDocument& assembly, const std::wstring& in = L"Default") {
    std::vector<std::wstring> shown;
    for (const ModelComponent& c : assembly.components) {
        const auto other = c.configurationIn.find(in);
        shown.push_back(other == c.configurationIn.end() ? c.configuration : other->second);
    }
    return shown;
}

// Each feature of the document suppressed somewhere, with the configurations ("Name:A,B").
std::vector<std::string> Suppressions(const ModelDocument& d) {
    std::vector<std::string> out;
    for (const ModelFeature& f : d.features) {
        if (f.suppressedIn.empty()) continue;
        std::string line = KvWideToUtf8(f.name.data(), f.name.size()) + ":";
        for (size_t i = 0; i < f.suppressedIn.size(); ++i)
            line += (i ? "," : "") + KvWideToUtf8(f.suppressedIn[i].data(), f.suppressedIn[i].size());
        out.push_back(line);
    }
    return out;
}

class KvsimSimplify : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    wintest::TempFolder folder_;
};

TEST_F(KvsimSimplify, ThePlatesSmallFeaturesByFactorAndKind) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "simplify", "simplify", "--factor", "0.2", "--kinds", "fillet,hole"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, kPartHeader + Candidate("Fillet1", "3.00mm", "3.86mm", "Unsuppressed") +
                         Candidate("Fillet2", "3.00mm", "3.86mm", "Unsuppressed") +
                         Candidate("Chamfer1", "1.00mm", "3.86mm", "Unsuppressed") +
                         Candidate("Chamfer2", "1.00mm", "3.86mm", "Unsuppressed") + kPartHeader +
                         Candidate("Fillet1", "3.00mm", "7.73mm", "Unsuppressed") +
                         Candidate("Fillet2", "3.00mm", "7.73mm", "Unsuppressed") +
                         Candidate("Fillet3", "5.00mm", "7.73mm", "Unsuppressed") +
                         Candidate("Fillet4", "5.00mm", "7.73mm", "Unsuppressed") +
                         Candidate("Hole1", "6.00mm", "7.73mm", "Unsuppressed") +
                         Candidate("Hole2", "6.00mm", "7.73mm", "Unsuppressed"));
}

TEST_F(KvsimSimplify, ByVolumeOffersRevolutionsAsAKind) {
    const KvsimResult r = Run({KvsimSample("plate.json"), "simplify", "--by-volume", "--kinds", "revolution,hole"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::vector<std::string> names;
    for (const std::string& line : KvsimLines(r.out)) names.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(names, (std::vector<std::string>{"Feature", "Hole1", "Hole2", "Hole3", "Hole4"}));
    const KvsimResult area = Run({KvsimSample("plate.json"), "simplify", "--kinds", "revolution"});
    EXPECT_EQ(area.exit, 1);
    EXPECT_NE(area.err.find("kvsim: error: revolution: the Simplify page does not offer this kind"), std::string::npos)
        << area.err;
}

TEST_F(KvsimSimplify, AllKindsAreTheKindsThePageOffers) {
    // Searching by area the page offers no revolutions, by volume it does: either way
    // all is every kind offered (by volume the plate itself is not small).
    const std::vector<std::string> small{"Chamfer1", "Chamfer2", "Fillet1", "Fillet2", "Fillet3",
                                         "Fillet4",  "Hole1",    "Hole2",   "Hole3",   "Hole4"};
    for (const bool byVolume : {false, true}) {
        SCOPED_TRACE(byVolume ? "by volume" : "by area");
        std::vector<std::string> args{KvsimSample("plate.json"), "simplify", "--kinds", "all", "--factor", "0.5"};
        if (byVolume) args.push_back("--by-volume");
        const KvsimResult r = Run(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        std::vector<std::string> names;
        for (const std::string& line : KvsimLines(r.out)) names.push_back(line.substr(0, line.find('\t')));
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "Feature");
        names.erase(names.begin());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = small;
        if (!byVolume) expected.push_back("Plate");
        EXPECT_EQ(names, expected);
    }
}

TEST_F(KvsimSimplify, AnExistingConfigurationIsFoundIgnoringCase) {
    const std::string saved = folder_ / "default.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "simplify", "--kinds", "chamfer", "--apply",
                               "--config", "DEFAULT"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 1u);
    EXPECT_EQ(model.documents[0].configurations, (std::vector<std::wstring>{L"Default"}));
    EXPECT_EQ(Suppressions(model.documents[0]), (std::vector<std::string>{"Chamfer1:Default", "Chamfer2:Default"}));
}

TEST_F(KvsimSimplify, ApplyingOnThePlateSuppressesInTheNamedConfigurationOnly) {
    const std::string saved = folder_ / "light.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "simplify", "--kinds", "chamfer", "--apply",
                               "--config", "Light"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, ChamferList("Unsuppressed") + ChamferList("Suppressed"));
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 1u);
    EXPECT_EQ(model.documents[0].configurations, (std::vector<std::wstring>{L"Default", L"Light"}));
    EXPECT_EQ(Suppressions(model.documents[0]), (std::vector<std::string>{"Chamfer1:Light", "Chamfer2:Light"}));
}

// The plate with a second configuration, "Light", that is not the active one, and any more.
std::string PlateWithLight(const std::string& folder, const std::vector<std::string>& more = {}) {
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    j["documents"][0]["configurations"] = {"Default", "Light"};
    for (const std::string& name : more) j["documents"][0]["configurations"].push_back(name);
    const std::string path = folder + "/light.json";
    std::ofstream(path) << j.dump();
    return path;
}

TEST_F(KvsimSimplify, TheNamedConfigurationIsChosenWhereItExistsAndMadeWhereNot) {
    // The page's tree shows the active configuration and those derived from it; any other
    // the document has is made active first, so that the suppressions go there too.
    const struct {
        const char* config;
        std::vector<std::wstring> configurations;
        const char* suppressedIn;
    } cases[] = {
        {"Default", {L"Default", L"Light", L"Ölkonfig"}, "Default"},
        {"Light", {L"Default", L"Light", L"Ölkonfig"}, "Light"},
        {"lIGHT", {L"Default", L"Light", L"Ölkonfig"}, "Light"},
        // Found as the add-in finds it, which would refuse to make it anew.
        {"ölkonfig", {L"Default", L"Light", L"Ölkonfig"}, "Ölkonfig"},
        {"Fresh", {L"Default", L"Light", L"Ölkonfig", L"Fresh"}, "Fresh"},
    };
    const std::string model = PlateWithLight(folder_.path(), {"Ölkonfig"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        const std::string saved = folder_ / "applied.json";
        const KvsimResult r =
            Run({"--save", saved, model, "simplify", "--kinds", "chamfer", "--apply", "--config", c.config});
        ASSERT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out, ChamferList("Unsuppressed") + ChamferList("Suppressed"));
        const ModelDescription saves = Saved(saved);
        ASSERT_EQ(saves.documents.size(), 1u);
        EXPECT_EQ(saves.documents[0].configurations, c.configurations);
        const std::string in = c.suppressedIn;
        EXPECT_EQ(Suppressions(saves.documents[0]), (std::vector<std::string>{"Chamfer1:" + in, "Chamfer2:" + in}));
    }
}

TEST_F(KvsimSimplify, ANameThePageRefusesEndsWithOneAndSavesNothing) {
    const std::string model = PlateWithLight(folder_.path());
    for (const char* name : {"a/b", "at@home"}) {
        SCOPED_TRACE(name);
        const std::string saved = folder_ / "never.json";
        const KvsimResult r =
            Run({"--save", saved, model, "simplify", "--kinds", "chamfer", "--apply", "--config", name, "tree"});
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("kvsim: message: Enter a new configuration name without '@' or '/'."), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("kvsim: error: --apply: the Simplify page did not carry out the suppression (its message "
                             "says why)\n"),
                  std::string::npos)
            << r.err;
        // The list after the refusal shows nothing suppressed, and the tree did not run.
        EXPECT_EQ(r.out, ChamferList("Unsuppressed") + ChamferList("Unsuppressed"));
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

TEST_F(KvsimSimplify, EachApplySuppressesItsOwnCandidatesOnly) {
    // The second run's targets are selected alone: the first run's, which the host kept
    // selected, are not suppressed again in the second configuration.
    const std::string saved = folder_ / "two.json";
    const KvsimResult r = Run({"--save", saved, PlateWithLight(folder_.path()), "simplify", "--kinds", "chamfer",
                               "--apply", "--config", "Light", "simplify", "--kinds", "fillet", "--apply", "--config",
                               "Default"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 1u);
    EXPECT_EQ(Suppressions(model.documents[0]),
              (std::vector<std::string>{"Fillet1:Default", "Fillet2:Default", "Chamfer1:Light", "Chamfer2:Light"}));
}

TEST_F(KvsimSimplify, TheAssemblyKeepsTheMatedFilletAndSuppressesInLightOnly) {
    const std::string saved = folder_ / "assembly-light.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("assembly.json"), "simplify", "--kinds", "fillet",
                               "simplify", "--kinds", "fillet", "--keep-mated", "--apply", "--config", "Light"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::string all = kAssemblyHeader, kept = kAssemblyHeader, suppressed = kAssemblyHeader;
    for (const char* plate : {"Plate-1", "Plate-2", "Plate-3"}) {
        for (const char* fillet : {"Fillet1", "Fillet2"})
            all += std::string(plate) + "\t" + Candidate(fillet, "3.00mm", "3.86mm", "Unsuppressed");
        kept += std::string(plate) + "\t" + Candidate("Fillet2", "3.00mm", "3.86mm", "Unsuppressed");
        suppressed += std::string(plate) + "\t" + Candidate("Fillet2", "3.00mm", "3.86mm", "Suppressed");
    }
    EXPECT_EQ(r.out, all + kept + suppressed);

    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 3u);
    const ModelDocument& top = model.documents[2];
    EXPECT_EQ(top.configurations, (std::vector<std::wstring>{L"Default", L"Light"}));
    // In Light the plates show configurations made for the simplification; only those suppress.
    EXPECT_EQ(ShownConfigurations(top, L"Light"),
              (std::vector<std::wstring>{L"Simplified_1", L"Simplified_2", L"Simplified_3", L"Default"}));
    EXPECT_EQ(ShownConfigurations(top), (std::vector<std::wstring>{L"Default", L"Default", L"Light", L"Default"}));
    EXPECT_EQ(Suppressions(model.documents[0]),
              (std::vector<std::string>{"Fillet2:Simplified_1,Simplified_2,Simplified_3"}));
    EXPECT_TRUE(Suppressions(model.documents[1]).empty());
}

TEST_F(KvsimSimplify, ApplyingOnTheAssemblyWithoutAConfigurationMakesThePagesProposedOne) {
    // As on a part: the suppressions go into a new assembly configuration, whose
    // components show part configurations made for it; the user's own stay as they were.
    const std::string saved = folder_ / "assembly-new.json";
    const KvsimResult r =
        Run({"--save", saved, KvsimSample("assembly.json"), "simplify", "--kinds", "fillet", "--keep-mated", "--apply"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 3u);
    const ModelDocument& top = model.documents[2];
    EXPECT_EQ(top.configurations, (std::vector<std::wstring>{L"Default", L"Simplified_1"}));
    EXPECT_EQ(top.active, L"Simplified_1");
    EXPECT_EQ(ShownConfigurations(top, L"Simplified_1"),
              (std::vector<std::wstring>{L"Simplified_1", L"Simplified_2", L"Simplified_3", L"Default"}));
    EXPECT_EQ(ShownConfigurations(top), (std::vector<std::wstring>{L"Default", L"Default", L"Light", L"Default"}));
    EXPECT_EQ(model.documents[0].configurations,
              (std::vector<std::wstring>{L"Default", L"Light", L"Simplified_1", L"Simplified_2", L"Simplified_3"}));
    EXPECT_EQ(Suppressions(model.documents[0]),
              (std::vector<std::string>{"Fillet2:Simplified_1,Simplified_2,Simplified_3"}));
}

// Two plates (the second in the user's configuration "Plain") in a sub-assembly shown
// twice by the level above it, `levels` assemblies deep; the top is the main document.
std::string NestedPlates(const std::string& folder, int levels) {
    nlohmann::json plate = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")))["documents"][0];
    plate["configurations"] = {"Default", "Plain"};
    nlohmann::json documents = nlohmann::json::array({plate});
    std::string below = plate["path"];
    for (int level = levels; level >= 1; --level) {
        const std::string path = "C:\\n\\Level" + std::to_string(level) + ".krvasm";
        const bool last = level == levels;
        // Names differ from level to level: the add-in takes a component for another
        // instance of one it made a configuration for by its name.
        const std::string name = last ? "Plate" : level == levels - 1 ? "Sub" : "Mid";
        documents.push_back({{"path", path},
                             {"type", "assembly"},
                             {"components",
                              {{{"name", name + "-1"}, {"document", below}},
                               {{"name", name + "-2"}, {"document", below}, {"configuration", last ? "Plain" : "Default"}}}}});
        below = path;
    }
    const nlohmann::json model = {{"format", "kvsim-model"}, {"version", 1}, {"main", below}, {"documents", documents}};
    const std::string file = folder + "/nested" + std::to_string(levels) + ".json";
    std::ofstream(file) << model.dump();
    return file;
}

const char* const kSub = "C:\\b\\Sub.krvasm";

nlohmann::json Component(const std::string& name, const std::string& document, const nlohmann::json& more = {}) {
    nlohmann::json c = {{"name", name}, {"document", document}};
    if (more.is_object()) c.update(more);
    return c;
}

// A component's "configurationIn" of one configuration.
nlohmann::json Shown(const std::string& in, const std::string& shown) {
    return nlohmann::json::object({{"configurationIn", nlohmann::json::object({{in, shown}})}});
}

nlohmann::json AssemblyOf(const std::string& path, const nlohmann::json& configurations,
                          const nlohmann::json& components) {
    return {{"path", path}, {"type", "assembly"}, {"configurations", configurations}, {"components", components}};
}

// Sub, in "Default" and "Alt": Board-1 shows Bare in Alt, Board-2 is left out there.
nlohmann::json SubWithAlt(nlohmann::json components = nlohmann::json::array()) {
    components.push_back(Component("Board-1", kBoard, Shown("Alt", "Bare")));
    components.push_back(Component("Board-2", kBoard, nlohmann::json::object({{"skippedIn", nlohmann::json::array({"Alt"})}})));
    return AssemblyOf(kSub, {"Default", "Alt"}, components);
}

// The Board and Pin parts, the documents given and the main one, written to the folder.
std::string WriteModel(const std::string& folder, const std::string& name, const nlohmann::json& documents,
                       const std::string& main) {
    nlohmann::json all = BoardAndPin();
    for (const nlohmann::json& d : documents) all.push_back(d);
    const nlohmann::json model = {{"format", "kvsim-model"}, {"version", 1}, {"main", main}, {"documents", all}};
    const std::string file = folder + "/" + name + ".json";
    std::ofstream(file) << model.dump();
    return file;
}

// Two parts made of the plate (Pin, and Board with `boardConfigurations`) whose
// components share a name: a sub-assembly's Pin `Body-1` and the top's Board `Body-1`
// showing `bodyShows`; with `boardFive`, a Board-5 shows Board's user-made Simplified_1.
std::string ShadowedBodies(const std::string& folder, const std::vector<std::string>& boardConfigurations,
                           const std::string& bodyShows, bool boardFive) {
    const nlohmann::json plate = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")))["documents"][0];
    nlohmann::json pin = plate, board = plate;
    pin["path"] = "C:\\s\\Pin.krvprt";
    board["path"] = "C:\\s\\Board.krvprt";
    board["configurations"] = boardConfigurations;
    nlohmann::json sub = {{"path", "C:\\s\\Sub.krvasm"}, {"type", "assembly"}};
    sub["components"] = nlohmann::json::array({{{"name", "Body-1"}, {"document", pin["path"]}}});
    nlohmann::json top = {{"path", "C:\\s\\Top.krvasm"}, {"type", "assembly"}};
    top["components"] = nlohmann::json::array({{{"name", "Sub-1"}, {"document", sub["path"]}},
                                               {{"name", "Body-1"}, {"document", board["path"]}, {"configuration", bodyShows}}});
    if (boardFive)
        top["components"].push_back({{"name", "Board-5"}, {"document", board["path"]}, {"configuration", "Simplified_1"}});
    const nlohmann::json model = {{"format", "kvsim-model"}, {"version", 1}, {"main", top["path"]},
                                  {"documents", nlohmann::json::array({pin, board, sub, top})}};
    const std::string file = folder + "/shadowed.json";
    std::ofstream(file) << model.dump();
    return file;
}

// A top whose Sub-1 shows Sub's Alt in T2 and Sub-2 shows it everywhere; Sub's Board-1 shows
// Bare in Alt, and Sub holds a Pin-1.
std::string TopOfTwoSubs(const std::string& folder) {
    nlohmann::json sub = AssemblyOf(kSub, {"Default", "Alt"},
                                    nlohmann::json::array({Component("Board-1", kBoard, Shown("Alt", "Bare")),
                                                           Component("Pin-1", kPin)}));
    nlohmann::json top = AssemblyOf("C:\\b\\Top.krvasm", {"Default", "T2"},
                                    nlohmann::json::array({Component("Sub-1", kSub, Shown("T2", "Alt")),
                                                           Component("Sub-2", kSub, nlohmann::json::object({{"configuration", "Alt"}}))}));
    return WriteModel(folder, "two-subs", nlohmann::json::array({sub, top}), "C:\\b\\Top.krvasm");
}

// Board-1 in Default beside Board-2 in Bare.
std::string TwoBoards(const std::string& folder) {
    nlohmann::json top = AssemblyOf("C:\\b\\Boards.krvasm", nlohmann::json::array({"Default"}),
                                    nlohmann::json::array({Component("Board-1", kBoard),
                                                           Component("Board-2", kBoard, nlohmann::json::object({{"configuration", "Bare"}}))}));
    return WriteModel(folder, "two-boards", nlohmann::json::array({top}), "C:\\b\\Boards.krvasm");
}

// The top's own Extra, a Board in Bare, under Sub-1, whose sub-assembly brings a Pin
// Extra in Short: the full name Sub-1/Extra leads to the Pin.
std::string ShadowedExtra(const std::string& folder) {
    nlohmann::json sub = AssemblyOf(kSub, nlohmann::json::array({"Default"}),
                                    nlohmann::json::array({Component("Extra", kPin, nlohmann::json::object({{"configuration", "Short"}}))}));
    nlohmann::json top = AssemblyOf(
        "C:\\b\\Shadow.krvasm", nlohmann::json::array({"Default"}),
        nlohmann::json::array({Component("Sub-1", kSub),
                               Component("Extra", kBoard, {{"configuration", "Bare"}, {"parent", "Sub-1"}})}));
    return WriteModel(folder, "shadow", nlohmann::json::array({sub, top}), "C:\\b\\Shadow.krvasm");
}

// Top holds Sub-1, a Sub with a Board-3 beside its two, and Mid-1, a Mid holding a Sub-1
// of its own showing Alt (which leaves Board-2 out); the Mid first with midFirst.
std::string SubBesideMidOfSub(const std::string& folder, bool midFirst) {
    const nlohmann::json mid = AssemblyOf("C:\\b\\Mid.krvasm", nlohmann::json::array({"Default"}),
                                          nlohmann::json::array({Component("Sub-1", kSub, {{"configuration", "Alt"}})}));
    nlohmann::json components =
        nlohmann::json::array({Component("Sub-1", kSub), Component("Mid-1", "C:\\b\\Mid.krvasm")});
    if (midFirst) std::swap(components[0], components[1]);
    const nlohmann::json top = AssemblyOf("C:\\b\\Top.krvasm", nlohmann::json::array({"Default"}), components);
    const nlohmann::json sub = SubWithAlt(nlohmann::json::array({Component("Board-3", kBoard)}));
    return WriteModel(folder, "sub-beside-mid", nlohmann::json::array({sub, mid, top}), "C:\\b\\Top.krvasm");
}

// Each configuration of the main assembly, a line per component below it: its full name,
// the configuration it shows there, "skipped" where suppressed, and the features its
// part has suppressed in that configuration; the active configuration first.
std::string ComponentStates(HsApplication& app, const std::wstring& main) {
    const HsDocument* top = app.FindByPath(main);
    if (!top || !top->Root()) return "no assembly";
    auto narrow = [](const std::wstring& w) { return std::string(w.begin(), w.end()); };
    std::string text = "active " + narrow(top->ActiveConfigName()) + "\n";
    for (const std::wstring& config : top->ConfigNames()) {
        std::function<void(const HsComponent&)> line = [&](const HsComponent& c) {
            const std::wstring& shown = c.ConfigurationIn(config);
            text += narrow(config) + "\t" + narrow(c.FullName()) + "\t" + narrow(shown) +
                    (c.IsSkippedIn(config) ? " skipped" : "");
            if (c.Model() && !c.Model()->Root())
                for (const auto& f : c.Model()->Features())
                    if (f->IsSuppressedIn(shown)) text += " " + narrow(f->Name());
            text += "\n";
            for (const auto& child : c.Children()) line(*child);
        };
        for (const auto& child : top->Root()->Children()) line(*child);
    }
    return text;
}

// A component's line of ComponentStates: its configuration, whether it is skipped, and
// the features its part suppresses there, by full name.
struct StateLine {
    bool skipped = false;
    std::set<std::string> suppressed;
};

std::map<std::string, StateLine> StateLinesOf(const std::string& states, const std::string& config) {
    std::map<std::string, StateLine> out;
    for (const std::string& line : KvsimLines(states)) {
        if (line.rfind(config + "\t", 0) != 0) continue;
        const size_t name = config.size() + 1, shown = line.find('\t', name);
        StateLine& s = out[line.substr(name, shown - name)];
        std::istringstream words(line.substr(shown + 1));
        std::string word;
        words >> word; // the configuration shown
        while (words >> word)
            if (word == "skipped")
                s.skipped = true;
            else
                s.suppressed.insert(word);
    }
    return out;
}

// The lines of one configuration.
std::string LinesOf(const std::string& states, const std::string& config) {
    std::string out;
    for (const std::string& line : KvsimLines(states))
        if (line.rfind(config + "\t", 0) == 0) out += line + "\n";
    return out;
}

struct ApplyRoundTrip {
    const char* what;
    std::function<std::string(const std::string&)> model; // the file, made in a folder
    std::vector<std::string> commands;
    std::string applied;   // the configuration the apply suppresses in
    int suppressingLeaves; // components showing suppressions there
};

void PrintTo(const ApplyRoundTrip& c, std::ostream* out) {
    *out << c.what;
}

class KvsimApplyRoundTrip : public ::testing::TestWithParam<ApplyRoundTrip> {
protected:
    struct Seen {
        std::string states; // the component states the run left
        std::string out;    // what it printed
    };
    // A whole run in this process.
    Seen RunInProcess(const std::vector<std::string>& args, const std::wstring& main) {
        std::ostringstream out, err;
        Seen seen;
        const int exit =
            KvsimMain(args, out, err, [&](HsApplication& app) { seen.states = ComponentStates(app, main); });
        EXPECT_EQ(exit, 0) << err.str();
        seen.out = out.str();
        return seen;
    }
    // The saved file with its main document opening in its first configuration.
    std::string InDefault(const std::string& saved) {
        nlohmann::json j = nlohmann::json::parse(KvsimReadFile(saved));
        for (nlohmann::json& d : j["documents"])
            if (d["path"] == j["main"]) d.erase("active");
        const std::string file = folder_ / "saved-default.json";
        std::ofstream(file) << j.dump();
        return file;
    }
    wintest::TempFolder folder_;
};

// What the run reports is what its saved file opens to, sub-assemblies' components
// included: the states, the tree and a search after it, in the run's configuration
// and in Default, which is as it was before the run; the other documents open in the
// configurations they were read with.
TEST_P(KvsimApplyRoundTrip, TheSavedFileOpensAsTheRunLeftItAndDefaultAsItWas) {
    const ApplyRoundTrip& c = GetParam();
    const std::string model = c.model(folder_.path());
    ModelDescription described;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(KvsimReadFile(model), described, reason)) << reason;
    const std::wstring main = described.main;
    const std::vector<std::string> look{"tree", "simplify", "--kinds", "all", "--factor", "1"};
    std::vector<std::string> args{model};
    args.insert(args.end(), look.begin(), look.end());
    const Seen before = RunInProcess(args, main);
    const std::string saved = folder_ / "saved.json";
    args = {"--save", saved, model};
    args.insert(args.end(), c.commands.begin(), c.commands.end());
    args.insert(args.end(), look.begin(), look.end());
    const Seen run = RunInProcess(args, main);
    args = {saved};
    args.insert(args.end(), look.begin(), look.end());
    const Seen reopened = RunInProcess(args, main);
    args[0] = InDefault(saved);
    const Seen reopenedInDefault = RunInProcess(args, main);

    EXPECT_EQ(reopened.states, run.states);
    ASSERT_GE(run.out.size(), reopened.out.size());
    EXPECT_EQ(run.out.substr(run.out.size() - reopened.out.size()), reopened.out);
    EXPECT_EQ(LinesOf(run.states, "Default"), LinesOf(before.states, "Default"));
    EXPECT_EQ(reopenedInDefault.out, before.out);
    EXPECT_EQ(KvsimLines(run.states).front(), "active " + c.applied);
    int suppressing = 0;
    for (const std::string& line : KvsimLines(LinesOf(run.states, c.applied)))
        suppressing += line.find_first_of(' ') != std::string::npos;
    EXPECT_EQ(suppressing, c.suppressingLeaves) << run.states;
    // The configuration applied to differs from the one it was made from (or from what it
    // was) by suppressed features only.
    const std::string source = LinesOf(before.states, c.applied).empty()
                                   ? KvsimLines(before.states).front().substr(std::string("active ").size())
                                   : c.applied;
    const std::map<std::string, StateLine> was = StateLinesOf(before.states, source),
                                           now = StateLinesOf(run.states, c.applied);
    ASSERT_EQ(now.size(), was.size()) << run.states;
    for (const auto& [name, line] : was) {
        SCOPED_TRACE(name);
        ASSERT_EQ(now.count(name), 1u);
        EXPECT_EQ(now.at(name).skipped, line.skipped);
        EXPECT_TRUE(std::includes(now.at(name).suppressed.begin(), now.at(name).suppressed.end(),
                                  line.suppressed.begin(), line.suppressed.end()));
    }
    const ModelDescription written = Saved(saved);
    for (const ModelDocument& d : described.documents) {
        const ModelDocument* again = written.Find(d.path);
        ASSERT_NE(again, nullptr);
        if (!SameName(d.path, main)) {
            EXPECT_EQ(again->active, d.active) << std::string(d.path.begin(), d.path.end());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    KvsimSimplify, KvsimApplyRoundTrip,
    ::testing::Values(
        ApplyRoundTrip{"proposed", [](const std::string&) { return KvsimSample("assembly.json"); },
                       {"simplify", "--kinds", "fillet", "--keep-mated", "--apply"}, "Simplified_1", 3},
        ApplyRoundTrip{"named", [](const std::string&) { return KvsimSample("assembly.json"); },
                       {"simplify", "--kinds", "fillet", "--keep-mated", "--apply", "--config", "Light"}, "Light", 3},
        ApplyRoundTrip{"two_levels", [](const std::string& folder) { return NestedPlates(folder, 2); },
                       {"simplify", "--kinds", "chamfer", "--apply"}, "Simplified_1", 4},
        ApplyRoundTrip{"three_levels", [](const std::string& folder) { return NestedPlates(folder, 3); },
                       {"simplify", "--kinds", "chamfer", "--apply"}, "Simplified_1", 8},
        ApplyRoundTrip{"sub_assemblies_in_their_configurations", TopOfTwoSubs,
                       {"simplify", "--kinds", "chamfer", "--factor", "1", "--apply", "tree"}, "Simplified_1", 3},
        ApplyRoundTrip{"a_search_alone", TwoBoards, {"simplify", "--kinds", "fillet", "--factor", "1"}, "Default", 1},
        ApplyRoundTrip{"a_shadowed_name", ShadowedExtra, {"tree"}, "Default", 1},
        // A component named as a sub-assembly's component of another part gets a
        // configuration of its own part: the user's Simplified_1 of Board stays as it was.
        ApplyRoundTrip{"same_name_other_part",
                       [](const std::string& folder) {
                           return ShadowedBodies(folder, {"Default", "Bare", "Simplified_1"}, "Default", true);
                       },
                       {"simplify", "--kinds", "chamfer", "--apply"}, "Simplified_1", 3},
        ApplyRoundTrip{"same_name_showing_the_users_configuration",
                       [](const std::string& folder) {
                           return ShadowedBodies(folder, {"Default", "Simplified_1"}, "Simplified_1", false);
                       },
                       {"simplify", "--kinds", "chamfer", "--apply"}, "Simplified_1", 2},
        ApplyRoundTrip{"same_name_part_without_that_configuration",
                       [](const std::string& folder) { return ShadowedBodies(folder, {"Default"}, "Default", false); },
                       {"simplify", "--kinds", "chamfer", "--apply"}, "Simplified_1", 2},
        // Each Sub component is given a configuration made from the one it shows: the
        // Mid's Sub-1 one made from Alt, which leaves Board-2 out, whichever comes first.
        ApplyRoundTrip{"a_sub_assembly_of_one_name_in_two_configurations",
                       [](const std::string& folder) { return SubBesideMidOfSub(folder, false); },
                       {"simplify", "--kinds", "fillet", "--factor", "1", "--apply", "tree"}, "Simplified_1", 6},
        ApplyRoundTrip{"a_sub_assembly_of_one_name_in_two_configurations_the_other_first",
                       [](const std::string& folder) { return SubBesideMidOfSub(folder, true); },
                       {"simplify", "--kinds", "fillet", "--factor", "1", "--apply", "tree"}, "Simplified_1", 6}),
    [](const ::testing::TestParamInfo<ApplyRoundTrip>& info) { return std::string(info.param.what); });

// A top of one sub-assembly component Sub-1 showing Sub in `shown`.
nlohmann::json TopShowingSub(const std::string& shown) {
    return AssemblyOf("C:\\b\\Top.krvasm", nlohmann::json::array({"Default"}),
                      nlohmann::json::array({Component("Sub-1", kSub, nlohmann::json::object({{"configuration", shown}}))}));
}

// A nested entry of one configuration and whether it suppresses the component there.
nlohmann::json Entry(const std::string& component, const std::string& in, const std::string& shown,
                     bool skipped = false) {
    nlohmann::json e = {{"component", component}};
    if (!shown.empty()) e["configurationIn"] = {{in, shown}};
    if (skipped) e["skippedIn"] = nlohmann::json::array({in});
    return e;
}

// Mid (Default, Lean) holds Inner-1, an assembly of one Board P1, and its own entry
// for Inner-1/P1: Bare in Lean.
nlohmann::json InnerAndMid() {
    const nlohmann::json inner =
        AssemblyOf("C:\\b\\Inner.krvasm", nlohmann::json::array({"Default"}), nlohmann::json::array({Component("P1", kBoard)}));
    nlohmann::json mid = AssemblyOf("C:\\b\\Mid.krvasm", {"Default", "Lean"},
                                    nlohmann::json::array({Component("Inner-1", "C:\\b\\Inner.krvasm")}));
    mid["nested"] = nlohmann::json::array({Entry("Inner-1/P1", "Lean", "Bare")});
    return nlohmann::json::array({inner, mid});
}

// Mid (Default, MA) holds S1, a Sub showing Alt in MA, and places its own Board X below
// S1, in Bare in MA.
nlohmann::json MidPlacingBelowSub() {
    nlohmann::json mid = AssemblyOf(
        "C:\\b\\Mid.krvasm", {"Default", "MA"},
        nlohmann::json::array({Component("S1", kSub, Shown("MA", "Alt")),
                               Component("X", kBoard, {{"parent", "S1"}, {"configurationIn", {{"MA", "Bare"}}}})}));
    return nlohmann::json::array({SubWithAlt(), mid});
}

// Top (Default, T2) holds M1, a Mid of one Sub S1, whose G1 is a Pin showing Short in
// Sub's Alt; its entries, in this order.
nlohmann::json TopOverMidAndSub(const nlohmann::json& entries) {
    const nlohmann::json mid = AssemblyOf("C:\\b\\Mid.krvasm", nlohmann::json::array({"Default"}),
                                          nlohmann::json::array({Component("S1", kSub)}));
    nlohmann::json top = AssemblyOf("C:\\b\\Top.krvasm", {"Default", "T2"},
                                    nlohmann::json::array({Component("M1", "C:\\b\\Mid.krvasm")}));
    top["nested"] = entries;
    top["active"] = "T2";
    return nlohmann::json::array({SubWithAlt(nlohmann::json::array({Component("G1", kPin, Shown("Alt", "Short"))})), mid, top});
}

// The components' states as `tree` prints them in the main document's configuration, and
// the search's R1 rows: what each document holds gives them at every depth, whatever the
// order of its entries, and a saved file opens to the same.
struct ShownStates {
    const char* what;
    std::function<nlohmann::json()> documents; // besides Board and Pin
    const char* main;
    std::vector<std::string> components;
    int rounds; // R1 rows the search offers
};

class KvsimShownStates : public ::testing::TestWithParam<ShownStates> {
protected:
    wintest::TempFolder folder_;
};

void PrintTo(const ShownStates& c, std::ostream* out) {
    *out << c.what;
}

TEST_P(KvsimShownStates, TreeAndSearchShowWhatEachDocumentHolds) {
    const ShownStates& c = GetParam();
    const std::string model = WriteModel(folder_.path(), "states", c.documents(), c.main);
    const std::string saved = folder_ / "saved.json";
    const std::vector<std::string> look{"tree", "simplify", "--kinds", "fillet", "--factor", "1"};
    std::vector<std::string> args{"--save", saved, model};
    args.insert(args.end(), look.begin(), look.end());
    const KvsimResult r = RunKvsim(args, folder_.path());
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::vector<std::string> lines = KvsimLines(r.out);
    const auto header = std::find(lines.begin(), lines.end(), "Component\tDocument\tConfiguration\tSkipped");
    ASSERT_NE(header, lines.end()) << r.out;
    const auto end = std::find(header, lines.end(), kAssemblyHeader.substr(0, kAssemblyHeader.size() - 1));
    EXPECT_EQ(std::vector<std::string>(header + 1, end), c.components) << r.out;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("\tR1\t") != std::string::npos; }),
              c.rounds)
        << r.out;
    args = {saved};
    args.insert(args.end(), look.begin(), look.end());
    const KvsimResult reopened = RunKvsim(args, folder_.path());
    ASSERT_EQ(reopened.exit, 0) << reopened.err;
    EXPECT_EQ(reopened.out, r.out);
}

INSTANTIATE_TEST_SUITE_P(
    KvsimSimplify, KvsimShownStates,
    ::testing::Values(
        // Sub's configuration Alt shows Board-1 in Bare and leaves Board-2 out: the
        // components it brings show so wherever Sub is shown in Alt, and the search
        // passes over what Alt suppresses, as it does in Sub on its own.
        ShownStates{"in_Alt", [] { return nlohmann::json::array({SubWithAlt(), TopShowingSub("Alt")}); },
                    "C:\\b\\Top.krvasm",
                    {"Sub-1\tSub\tAlt\tno", "Sub-1/Board-1\tBoard\tBare\tno", "Sub-1/Board-2\tBoard\tDefault\tyes"},
                    0},
        ShownStates{"in_Default", [] { return nlohmann::json::array({SubWithAlt(), TopShowingSub("Default")}); },
                    "C:\\b\\Top.krvasm",
                    {"Sub-1\tSub\tDefault\tno", "Sub-1/Board-1\tBoard\tDefault\tno",
                     "Sub-1/Board-2\tBoard\tDefault\tno"},
                    2},
        ShownStates{"Sub_alone_in_Alt",
                    [] {
                        nlohmann::json sub = SubWithAlt();
                        sub["active"] = "Alt";
                        return nlohmann::json::array({sub, TopShowingSub("Default")});
                    },
                    kSub, {"Board-1\tBoard\tBare\tno", "Board-2\tBoard\tDefault\tyes"}, 0},
        ShownStates{"Sub_alone_in_Default", [] { return nlohmann::json::array({SubWithAlt(), TopShowingSub("Alt")}); },
                    kSub, {"Board-1\tBoard\tDefault\tno", "Board-2\tBoard\tDefault\tno"}, 2},
        // A sub-assembly's own entries hold wherever it is shown: what a save of it
        // simplified on its own writes.
        ShownStates{"a_sub_assemblys_entry_seen_from_above",
                    [] {
                        nlohmann::json documents = InnerAndMid();
                        documents.push_back(AssemblyOf("C:\\b\\Top.krvasm", nlohmann::json::array({"Default"}),
                                                       nlohmann::json::array({Component(
                                                           "Mid-1", "C:\\b\\Mid.krvasm", {{"configuration", "Lean"}})})));
                        return documents;
                    },
                    "C:\\b\\Top.krvasm",
                    {"Mid-1\tMid\tLean\tno", "Mid-1/Inner-1\tInner\tDefault\tno", "Mid-1/Inner-1/P1\tBoard\tBare\tno"},
                    0},
        ShownStates{"the_sub_assembly_alone",
                    [] {
                        nlohmann::json documents = InnerAndMid();
                        documents[1]["active"] = "Lean";
                        return documents;
                    },
                    "C:\\b\\Mid.krvasm", {"Inner-1\tInner\tDefault\tno", "Inner-1/P1\tBoard\tBare\tno"}, 0},
        // X shows what Mid holds for it in the configuration Mid is shown in (MA), not in
        // the one its parent S1 shows (Sub's Alt).
        ShownStates{"placed_below_a_sub_assemblys_component",
                    [] {
                        nlohmann::json documents = MidPlacingBelowSub();
                        documents.push_back(AssemblyOf("C:\\b\\Top.krvasm", nlohmann::json::array({"Default"}),
                                                       nlohmann::json::array({Component(
                                                           "M1", "C:\\b\\Mid.krvasm", {{"configuration", "MA"}})})));
                        return documents;
                    },
                    "C:\\b\\Top.krvasm",
                    {"M1\tMid\tMA\tno", "M1/S1\tSub\tAlt\tno", "M1/S1/Board-1\tBoard\tBare\tno",
                     "M1/S1/Board-2\tBoard\tDefault\tyes", "M1/S1/X\tBoard\tBare\tno"},
                    0},
        ShownStates{"placed_below_alone",
                    [] {
                        nlohmann::json documents = MidPlacingBelowSub();
                        documents[1]["active"] = "MA";
                        return documents;
                    },
                    "C:\\b\\Mid.krvasm",
                    {"S1\tSub\tAlt\tno", "S1/Board-1\tBoard\tBare\tno", "S1/Board-2\tBoard\tDefault\tyes",
                     "S1/X\tBoard\tBare\tno"},
                    0},
        // An entry for the first configuration leaves the others as the sub-assembly
        // shows them: Sub's Alt leaves Board-2 out in T2.
        ShownStates{"an_entry_for_the_first_configuration_only",
                    [] {
                        nlohmann::json top = AssemblyOf("C:\\b\\Top.krvasm", {"Default", "T2"},
                                                        nlohmann::json::array({Component("Sub-1", kSub, Shown("T2", "Alt"))}));
                        top["nested"] = nlohmann::json::array({Entry("Sub-1/Board-2", "Default", "Bare")});
                        top["active"] = "T2";
                        return nlohmann::json::array({SubWithAlt(), top});
                    },
                    "C:\\b\\Top.krvasm",
                    {"Sub-1\tSub\tAlt\tno", "Sub-1/Board-1\tBoard\tBare\tno", "Sub-1/Board-2\tBoard\tDefault\tyes"},
                    0},
        // The top's entry for G1 decides over what the configuration its entry gives S1
        // shows it in, whichever comes first.
        ShownStates{"entries_the_component_first",
                    [] {
                        return TopOverMidAndSub(nlohmann::json::array(
                            {Entry("M1/S1/G1", "T2", "Default"), Entry("M1/S1", "T2", "Alt")}));
                    },
                    "C:\\b\\Top.krvasm",
                    {"M1\tMid\tDefault\tno", "M1/S1\tSub\tAlt\tno", "M1/S1/G1\tPin\tDefault\tno",
                     "M1/S1/Board-1\tBoard\tBare\tno", "M1/S1/Board-2\tBoard\tDefault\tyes"},
                    0},
        ShownStates{"entries_the_sub_assembly_first",
                    [] {
                        return TopOverMidAndSub(nlohmann::json::array(
                            {Entry("M1/S1", "T2", "Alt"), Entry("M1/S1/G1", "T2", "Default")}));
                    },
                    "C:\\b\\Top.krvasm",
                    {"M1\tMid\tDefault\tno", "M1/S1\tSub\tAlt\tno", "M1/S1/G1\tPin\tDefault\tno",
                     "M1/S1/Board-1\tBoard\tBare\tno", "M1/S1/Board-2\tBoard\tDefault\tyes"},
                    0},
        // An entry suppressing alone leaves the configuration to what the sub-assembly shows.
        ShownStates{"a_suppression_alone",
                    [] {
                        return TopOverMidAndSub(nlohmann::json::array(
                            {Entry("M1/S1/G1", "T2", "", true), Entry("M1/S1", "T2", "Alt")}));
                    },
                    "C:\\b\\Top.krvasm",
                    {"M1\tMid\tDefault\tno", "M1/S1\tSub\tAlt\tno", "M1/S1/G1\tPin\tShort\tyes",
                     "M1/S1/Board-1\tBoard\tBare\tno", "M1/S1/Board-2\tBoard\tDefault\tyes"},
                    0}),
    [](const ::testing::TestParamInfo<ShownStates>& info) { return std::string(info.param.what); });

// A file written before assemblies kept states per configuration: each component shows
// its configuration in every one, and a save that changed nothing writes none.
TEST_F(KvsimSimplify, AFileWithOneStateForAllConfigurationsOpensAsBefore) {
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("assembly.json")));
    j["documents"][2]["configurations"] = {"Default", "Light"};
    j["documents"][2]["components"][3]["skippedIn"] = {"Light"};
    const std::string model = folder_ / "old.json";
    std::ofstream(model) << j.dump();
    std::ostringstream out, err;
    std::string states;
    const std::string saved = folder_ / "same.json";
    ASSERT_EQ(KvsimMain({"--save", saved, model, "tree"}, out, err,
                        [&](HsApplication& app) { states = ComponentStates(app, L"C:\\models\\Fixture.krvasm"); }),
              0)
        << err.str();
    const std::string plates = "\tPlate-1\tDefault\n{}\tPlate-2\tDefault\n{}\tPlate-3\tLight\n";
    auto in = [&](const std::string& config, const char* pin) {
        std::string lines = config + plates;
        for (size_t at; (at = lines.find("{}")) != std::string::npos;) lines.replace(at, 2, config);
        return lines + config + "\tPin-1\tDefault" + pin + "\n";
    };
    EXPECT_EQ(states, "active Default\n" + in("Default", "") + in("Light", " skipped"));
    const ModelDescription written = Saved(saved);
    ASSERT_EQ(written.documents.size(), 3u);
    for (const ModelDocument& d : written.documents) {
        EXPECT_EQ(d.active, L"");
        EXPECT_TRUE(d.nested.empty());
        for (const ModelComponent& c : d.components) EXPECT_TRUE(c.configurationIn.empty());
    }
}

} // namespace
