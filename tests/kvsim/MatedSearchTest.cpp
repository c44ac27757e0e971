// kvsim's simplify with --keep-mated on assemblies: which features the mates hold, read
// where the search runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KvsimModels.h"
#include "KvsimProcess.h"
#include "platform/win/WinTestSupport.h"

// Its own namespace: the area's tests are built as one unit.
namespace mated {

using nlohmann::json;

const std::string kAssemblyHeader = "Component\tFeature\tKind\tDescription\tSize\tLimit\tStatus\n";
const std::string kMatesUnread = "kvsim: message: The assembly's mates could not all be read, so no feature "
                                 "can be kept for them: nothing is "
                                 "simplified.\n";

class KvsimMated : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    wintest::TempFolder folder_;
};

// A search that keeps mated features reads the faces the mates hold: after rebuilds of
// the mated parts (an apply's suppressions, the by-volume walk's rollbacks), on a part
// the file opens in a configuration without the mated feature, on a component the top
// places below a sub-assembly's that brings in one of the same name, and in the
// configuration each component is shown in where the search runs, at every level, whatever
// configuration a sub-assembly's document is in; the run ends as it should and lists what
// it should.
struct MatedAfterRebuilds {
    const char* what;
    std::string (*model)();
    std::vector<std::string> commands;
    size_t lists;                      // the lists the run prints
    std::vector<std::string> lastRows; // the last list's rows, "Component\tFeature"
    bool unread = false;               // the user is told the mates could not all be read
    int exit = 0;
};

void PrintTo(const MatedAfterRebuilds& c, std::ostream* out) {
    *out << c.what;
}

class KvsimMatedAfterRebuilds : public KvsimMated,
                                public ::testing::WithParamInterface<MatedAfterRebuilds> {};

TEST_P(KvsimMatedAfterRebuilds, KeepsTheMatedFeaturesAfterTheRebuilds) {
    const MatedAfterRebuilds& c = GetParam();
    std::vector<std::string> args{c.model()};
    args.insert(args.end(), c.commands.begin(), c.commands.end());
    const KvsimResult r = Run(args);
    ASSERT_EQ(r.exit, c.exit) << r.err;
    std::vector<std::string> lists;
    for (const std::string& line : KvsimLines(r.out)) {
        if (line + "\n" == kAssemblyHeader)
            lists.emplace_back();
        else if (!lists.empty())
            lists.back() += line.substr(0, line.find('\t', line.find('\t') + 1)) + "\n";
    }
    ASSERT_EQ(lists.size(), c.lists) << r.out;
    std::string last;
    for (const std::string& row : c.lastRows)
        last += row + "\n";
    EXPECT_EQ(lists.back(), last) << r.out;
    EXPECT_EQ(r.err.find(kMatesUnread) != std::string::npos, c.unread) << r.err;
}

std::string AssemblySample() {
    return KvsimSample("assembly.json");
}

std::string MatedBlocks() {
    return KvsimTestModel("mated-blocks.json");
}

// Mated-blocks with Round1 of Block-1 as the first end, Block opening in NoRound, which
// suppresses it; the components show Default.
std::string MatedInTheShownConfiguration() {
    return KvsimTestModel("mated-shown-configuration.json");
}

// The first end Round1 of the top's Block-1 placed below Sub-1, whose Sub brings in a
// Block-1 of a plate without it.
std::string MatedPlacedBelow() {
    return KvsimTestModel("mated-placed-below.json");
}

const char* const kPlate = "C:\\m\\Plate.krvprt";
const char* const kSub = "C:\\m\\Sub.krvasm";
const char* const kTop = "C:\\m\\Top.krvasm";

// Plate: a 40 x 30 x 10 mm block Base with a 2 mm round F1 of an upright edge and a 1 mm
// bevel C1 of a top edge, which Lite suppresses.
json Plate() {
    const json block = {{"rectangles", json::array({json::array({0.0, 0.0, 0.04, 0.03})})}};
    return {{"path", kPlate},
            {"type", "part"},
            {"configurations", {"Default", "Lite"}},
            {"features", json::array({Extruded("Base", block, 0.01),
                                      {{"name", "F1"},
                                       {"type", "Fillet"},
                                       {"values", {{"Radius", 0.002}, {"Items", EdgeAt(0.04, 0.0, 0.005)}}}},
                                      {{"name", "C1"},
                                       {"type", "Chamfer"},
                                       {"values",
                                        {{"Type", 2},
                                         {"Distance0", 0.001},
                                         {"Distance1", 0.001},
                                         {"ListA", EdgeAt(0.02, 0.03, 0.01)}}},
                                       {"suppressedIn", json::array({"Lite"})}}})}};
}

json Mate(const std::string& first, const std::string& firstFeature, const std::string& second,
          const std::string& secondFeature) {
    return json::array({{{"name", "M"},
                         {"type", "MateCoincident"},
                         {"ends", json::array({{{"component", first}, {"feature", firstFeature}},
                                               {{"component", second}, {"feature", secondFeature}}})}}});
}

json Component(const std::string& name, const std::string& document, const std::string& configuration,
               const json& configurationIn = json::object()) {
    json c = {{"name", name}, {"document", document}, {"configuration", configuration}};
    if (!configurationIn.empty()) c["configurationIn"] = configurationIn;
    return c;
}

// The model written to a file of the run's own, the main document the last.
std::string Written(const std::string& name, const json& documents) {
    static const wintest::TempFolder folder;
    return WriteModelFile(folder.path() + "/" + name + ".json",
                          ModelOf(documents.back()["path"].get<std::string>(), documents));
}

// Sub (Default, SA, opening in `active`) holds P, shown as P's states say, and Q (Plate),
// mated on P's C1 and Q's Base; Top holds S, Sub shown in `shown` (S-1, S-2, ... for more
// than one), with `nested` entries.
std::string SubMatedOnTheBevel(const std::string& name, const json& p, const std::string& active,
                               const std::vector<std::string>& shown, const json& nested = json::array()) {
    json sub = {{"path", kSub},
                {"type", "assembly"},
                {"configurations", {"Default", "SA"}},
                {"components", json::array({p, Component("Q", kPlate, "Default")})},
                {"mates", Mate("P", "C1", "Q", "Base")}};
    if (!active.empty()) sub["active"] = active;
    json top = {{"path", kTop}, {"type", "assembly"}, {"components", json::array()}};
    for (size_t i = 0; i < shown.size(); ++i)
        top["components"].push_back(
            Component(shown.size() == 1 ? "S" : "S-" + std::to_string(i + 1), kSub, shown[i]));
    if (!nested.empty()) top["nested"] = nested;
    return Written(name, json::array({Plate(), sub, top}));
}

// P shows Lite, but Default in Sub's SA, which Top shows: P has its bevel there.
std::string BevelShownInSA(const std::string& active) {
    return SubMatedOnTheBevel("bevel-in-sa-" + active, Component("P", kPlate, "Lite", {{"SA", "Default"}}),
                              active, {"SA"});
}

std::string BevelShownInSubsSA() {
    return BevelShownInSA("");
}

std::string BevelShownInSubsSAOpenInSA() {
    return BevelShownInSA("SA");
}

// P shows Default, but Lite in Sub's SA, which Top shows: P has no bevel there.
std::string NoBevelInSA(const std::string& active) {
    return SubMatedOnTheBevel("no-bevel-in-sa-" + active, Component("P", kPlate, "Default", {{"SA", "Lite"}}),
                              active, {"SA"});
}

std::string NoBevelInSubsSA() {
    return NoBevelInSA("");
}

std::string NoBevelInSubsSAOpenInSA() {
    return NoBevelInSA("SA");
}

// Sub, opening in SA, twice: S-1 in Default, where P has no bevel, and S-2 in SA.
std::string SubShownTwice() {
    return SubMatedOnTheBevel("sub-shown-twice", Component("P", kPlate, "Lite", {{"SA", "Default"}}), "SA",
                              {"Default", "SA"});
}

// Top's entry shows Sub's P in Lite, where Sub shows it in Default.
std::string TopsEntryTakesTheBevel() {
    return SubMatedOnTheBevel("entry-takes-the-bevel", Component("P", kPlate, "Default"), "", {"Default"},
                              json::array({{{"component", "S/P"}, {"configuration", "Lite"}}}));
}

// Top's entry shows Sub's P in Default, where Sub shows it in Lite.
std::string TopsEntryGivesTheBevel() {
    return SubMatedOnTheBevel("entry-gives-the-bevel", Component("P", kPlate, "Lite"), "", {"Default"},
                              json::array({{{"component", "S/P"}, {"configuration", "Default"}}}));
}

// Top (Default, T2, opening in `active`) holds R and Q (Plates, Q shown in Lite in T2),
// mated on R's Base and Q's C1.
std::string TopMated(const std::string& active) {
    const json top = {{"path", kTop},
                      {"type", "assembly"},
                      {"configurations", {"Default", "T2"}},
                      {"active", active},
                      {"components", json::array({Component("R", kPlate, "Default"),
                                                  Component("Q", kPlate, "Default", {{"T2", "Lite"}})})},
                      {"mates", Mate("R", "Base", "Q", "C1")}};
    return Written("top-mated-" + active, json::array({Plate(), top}));
}

std::string TopMatedOpenInDefault() {
    return TopMated("Default");
}

std::string TopMatedOpenInT2() {
    return TopMated("T2");
}

const std::vector<std::string> kBevelSearch{"simplify",       "--keep-mated", "--kinds",
                                            "fillet,chamfer", "--factor",     "1"};
std::vector<std::string> ApplyIn(const char* configuration) {
    return {"simplify", "--keep-mated", "--kinds",  "all",        "--factor",
            "1",        "--apply",      "--config", configuration};
}

// After an apply the active configuration is the new one, where every candidate is suppressed
// (the sample's mated fillets too, so its mates have no faces there).
// Where the mated bevel has a face, C1 is kept in every instance of Plate; where it has none,
// nothing is offered.
INSTANTIATE_TEST_SUITE_P(
    KvsimSimplify, KvsimMatedAfterRebuilds,
    ::testing::Values(
        MatedAfterRebuilds{"sample_after_apply",
                           AssemblySample,
                           {"simplify", "--apply", "simplify", "--keep-mated"},
                           3,
                           {},
                           true},
        MatedAfterRebuilds{
            "blocks_after_apply",
            MatedBlocks,
            {"simplify", "--factor", "1", "--kinds", "hole", "--apply", "simplify", "--keep-mated"},
            3,
            {}},
        MatedAfterRebuilds{
            "blocks_by_volume",
            MatedBlocks,
            {"simplify", "--by-volume", "simplify", "--kinds", "all", "--by-volume", "--keep-mated"},
            2,
            {"Block-1\tHole1", "Block-1\tRound1", "Block-1\tBevel1", "Block-2\tHole1", "Block-2\tRound1",
             "Block-2\tBevel1"}},
        // Round1 and the Block it stands on are kept in every instance of the part.
        MatedAfterRebuilds{"the_face_of_the_configuration_shown",
                           MatedInTheShownConfiguration,
                           {"simplify", "--kinds", "all", "--factor", "1", "--keep-mated"},
                           1,
                           {"Block-1\tBevel1", "Block-1\tHole1", "Block-2\tBevel1", "Block-2\tHole1"}},
        MatedAfterRebuilds{"a_component_placed_below_a_sub_assemblys",
                           MatedPlacedBelow,
                           {"simplify", "--kinds", "all", "--factor", "1", "--keep-mated"},
                           1,
                           {"Sub-1/Block-1\tBore", "Sub-1/Block-1\tSlab", "Sub-1/Block-1\tBevel1",
                            "Sub-1/Block-1\tHole1", "Block-2\tBevel1", "Block-2\tHole1"}},
        MatedAfterRebuilds{"a_sub_assemblys_mate_as_the_top_shows_it",
                           BevelShownInSubsSA,
                           kBevelSearch,
                           1,
                           {"S/P\tF1", "S/Q\tF1"}},
        MatedAfterRebuilds{"the_same_with_the_sub_assembly_open_in_it",
                           BevelShownInSubsSAOpenInSA,
                           kBevelSearch,
                           1,
                           {"S/P\tF1", "S/Q\tF1"}},
        MatedAfterRebuilds{
            "a_sub_assemblys_mate_without_its_face_where_shown", NoBevelInSubsSA, kBevelSearch, 1, {}, true},
        MatedAfterRebuilds{"the_same_with_the_sub_assembly_open_in_it_too",
                           NoBevelInSubsSAOpenInSA,
                           kBevelSearch,
                           1,
                           {},
                           true},
        MatedAfterRebuilds{"each_instance_of_a_sub_assembly_as_it_is_shown", SubShownTwice, kBevelSearch, 1, {},
                           true},
        MatedAfterRebuilds{"the_tops_entry_shows_the_end_without_its_face",
                           TopsEntryTakesTheBevel,
                           kBevelSearch,
                           1,
                           {},
                           true},
        MatedAfterRebuilds{"the_tops_entry_shows_the_end_with_its_face",
                           TopsEntryGivesTheBevel,
                           kBevelSearch,
                           1,
                           {"S/P\tF1", "S/Q\tF1"}},
        MatedAfterRebuilds{"the_tops_mate_in_the_configuration_it_opens_in",
                           TopMatedOpenInT2,
                           {"simplify", "--keep-mated", "--kinds", "all", "--factor", "1"},
                           1,
                           {},
                           true},
        MatedAfterRebuilds{"the_tops_mate_in_the_configuration_applied_without_its_face",
                           TopMatedOpenInDefault,
                           ApplyIn("T2"),
                           1,
                           {},
                           true,
                           1},
        MatedAfterRebuilds{"the_tops_mate_in_the_configuration_applied_with_its_face",
                           TopMatedOpenInT2,
                           ApplyIn("Default"),
                           2,
                           {"R\tF1", "Q\tF1"}}),
    [](const ::testing::TestParamInfo<MatedAfterRebuilds>& info) { return std::string(info.param.what); });

} // namespace mated
