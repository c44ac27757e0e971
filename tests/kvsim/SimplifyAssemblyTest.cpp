// kvsim's simplify applied on assemblies: the configurations made for it, and the saved
// file opening as the run left it, sub-assemblies' components included.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Kvsim.h"
#include "KvsimModels.h"
#include "KvsimProcess.h"
#include "KvsimSimplify.h"
#include "ModelFile.h"
#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsDocument.h"
#include "platform/win/WinTestSupport.h"

namespace {

// The configuration each component of the assembly shows in one of its configurations, in order.
std::vector<std::wstring> ShownConfigurations(const ModelDocument& assembly, const std::wstring& in = L"Default") {
    std::vector<std::wstring> shown;
    for (const ModelComponent& c : assembly.components) {
        const auto other = c.configurationIn.find(in);
        shown.push_back(other == c.configurationIn.end() ? c.configuration : other->second);
    }
    return shown;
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
                                    nlohmann::json::array({Component("Board-1", kBoard, ShownIn("Alt", "Bare")),
                                                           Component("Pin-1", kPin)}));
    nlohmann::json top = AssemblyOf("C:\\b\\Top.krvasm", {"Default", "T2"},
                                    nlohmann::json::array({Component("Sub-1", kSub, ShownIn("T2", "Alt")),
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
