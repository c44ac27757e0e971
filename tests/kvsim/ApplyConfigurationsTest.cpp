// The configurations simplify --apply suppresses in: those the host makes start with
// every feature's own suppression, a sketch's under a suppressed hole included; an
// assembly configuration named by --config that exists takes the suppressions in the
// part configurations its components show there, which other configurations share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KvsimModels.h"
#include "KvsimProcess.h"
#include "platform/win/WinTestSupport.h"

namespace {

using nlohmann::json;

const char* const kHoledPlate = "C:\\h\\Plate.krvprt";
const char* const kHoledTop = "C:\\h\\Top.krvasm";

// Plate (Default, Heavy, opening in Heavy): a block Base with a round F1 on a corner and a
// hole H1 whose sketch H1-pt is suppressed on its own in Heavy, where H1 is too unless
// `holeBuilt`.
json HoledPlate(bool holeBuilt) {
    json sketch = {{"origin", json::array({0.05, 0.03, 0.01})},
                   {"normal", json::array({0.0, 0.0, 1.0})},
                   {"circles", json::array({json::array({0.0, 0.0, 0.003})})}};
    json hole = {{"name", "H1"},
                 {"type", "SketchHole"},
                 {"values", {{"Diameter", 0.006}, {"Depth", 0.01}, {"EndCondition", 1}}},
                 {"subFeatures", json::array({json{{"name", "H1-pt"},
                                                   {"type", "ProfileFeature"},
                                                   {"suppressedIn", json::array({"Heavy"})},
                                                   {"sketch", sketch}}})}};
    if (!holeBuilt) hole["suppressedIn"] = json::array({"Heavy"});
    const json base = Extruded("Base", {{"rectangles", json::array({json::array({0.0, 0.0, 0.1, 0.06})})}}, 0.01);
    const json round = {{"name", "F1"}, {"type", "Fillet"}, {"values", {{"Radius", 0.003}, {"Items", EdgeAt(0.0, 0.0, 0.005)}}}};
    return {{"path", kHoledPlate},
            {"type", "part"},
            {"configurations", json::array({"Default", "Heavy"})},
            {"active", "Heavy"},
            {"features", json::array({base, round, hole})}};
}

// Top (Default, T2) over the plate: Plate-1 shows `first` in Default and Default in T2,
// Plate-2 shows Default in both.
json TopOfHoledPlates(const std::string& first) {
    const json plate1 = {{"name", "Plate-1"},
                         {"document", kHoledPlate},
                         {"configuration", first},
                         {"configurationIn", {{"T2", "Default"}}}};
    const json plate2 = {{"name", "Plate-2"}, {"document", kHoledPlate}};
    return {{"path", kHoledTop},
            {"type", "assembly"},
            {"configurations", json::array({"Default", "T2"})},
            {"components", json::array({plate1, plate2})}};
}

json HoledModel(const std::string& main, const std::vector<json>& documents) {
    return ModelOf(main, json(documents));
}

std::string WriteHoled(const std::string& folder, const std::string& name, const json& model) {
    return WriteModelFile(folder + "/" + name, model);
}

json& PlateIn(json& model) {
    for (json& d : model["documents"])
        if (d["path"] == kHoledPlate) return d;
    return model["documents"][0];
}

json& FeatureOf(json& plate, const std::string& name) {
    for (json& f : plate["features"])
        if (f["name"] == name) return f;
    return plate["features"][0];
}

json& SubFeatureOf(json& plate, const std::string& parent, const std::string& name) {
    json& f = FeatureOf(plate, parent);
    for (json& s : f["subFeatures"])
        if (s["name"] == name) return s;
    return f;
}

std::string SuppressedIn(const json& feature) {
    std::string text;
    for (const json& c : feature.value("suppressedIn", json::array())) text += (text.empty() ? "" : ",") + c.get<std::string>();
    return text;
}

struct OwnSuppressionCase {
    const char* what;
    json model;
    std::vector<std::string> commands;
    std::string made;     // the plate's configuration the apply made and suppressed in
    std::string holeIn;   // H1's suppressedIn, saved
    std::string sketchIn; // H1-pt's
};

class KvsimApplyConfigurations : public ::testing::Test {
protected:
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    wintest::TempFolder folder_;
};

// The sketch the user suppressed stays suppressed in the configuration made from the
// one it was suppressed in, through its hole or not: unsuppressing the hole there in the
// saved file leaves it out.
TEST_F(KvsimApplyConfigurations, EachFeatureKeepsItsOwnSuppressionInTheConfigurationsTheRunMakes) {
    const std::vector<std::string> apply{"simplify", "--kinds", "fillet", "--factor", "1", "--apply"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = apply;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const OwnSuppressionCase cases[] = {
        {"a part, the proposed configuration", HoledModel(kHoledPlate, {HoledPlate(false)}), apply, "Simplified_1",
         "Heavy,Simplified_1", "Heavy,Simplified_1"},
        {"a part, a new configuration named", HoledModel(kHoledPlate, {HoledPlate(false)}), with({"--config", "Fresh"}),
         "Fresh", "Heavy,Fresh", "Heavy,Fresh"},
        {"a part, the sketch suppressed under a built hole", HoledModel(kHoledPlate, {HoledPlate(true)}), apply,
         "Simplified_1", "", "Heavy,Simplified_1"},
        // Plate-1's configuration is made from Heavy, Plate-2's from Default.
        {"an assembly, the proposed configuration", HoledModel(kHoledTop, {HoledPlate(false), TopOfHoledPlates("Heavy")}),
         apply, "Simplified_1", "Heavy,Simplified_1", "Heavy,Simplified_1"},
        {"an assembly, a new configuration named",
         HoledModel(kHoledTop, {HoledPlate(false), TopOfHoledPlates("Heavy")}), with({"--config", "Fresh"}),
         "Fresh", "Heavy,Fresh", "Heavy,Fresh"},
    };
    for (const OwnSuppressionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = folder_ / "saved.json";
        std::vector<std::string> args{"--save", saved, WriteHoled(folder_.path(), "model.json", c.model)};
        args.insert(args.end(), c.commands.begin(), c.commands.end());
        const KvsimResult r = Run(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        json written = json::parse(KvsimReadFile(saved));
        json& plate = PlateIn(written);
        EXPECT_EQ(SuppressedIn(FeatureOf(plate, "H1")), c.holeIn);
        EXPECT_EQ(SuppressedIn(SubFeatureOf(plate, "H1", "H1-pt")), c.sketchIn);

        // The plate opened on its own in the configuration made, the hole unsuppressed there.
        json& hole = FeatureOf(plate, "H1");
        json in = json::array();
        for (const json& name : hole.value("suppressedIn", json::array()))
            if (name != c.made) in.push_back(name);
        hole["suppressedIn"] = in;
        plate["active"] = c.made;
        written["main"] = kHoledPlate;
        const KvsimResult tree = Run({WriteHoled(folder_.path(), "unsuppressed.json", written), "tree"});
        ASSERT_EQ(tree.exit, 0) << tree.err;
        EXPECT_NE(tree.out.find("\nH1\tSketchHole\t0\tno\n  H1-pt\tProfileFeature\t0\tyes\n"), std::string::npos)
            << tree.out;
    }
}

// The rows of the assembly's last list, "Component Feature".
std::vector<std::string> LastRowsOf(const std::string& out) {
    std::vector<std::string> rows;
    for (const std::string& line : KvsimLines(out)) {
        if (line.rfind("Component\tFeature\t", 0) == 0)
            rows.clear();
        else
            rows.push_back(line.substr(0, line.find('\t', line.find('\t') + 1)));
    }
    return rows;
}

// As the host suppresses a part's features: in T2 both plates show the part's Default,
// which takes the suppression, so Default, where Plate-1 shows Heavy and Plate-2 the
// part's Default, lists only Plate-1's round afterwards; no configuration is made.
TEST_F(KvsimApplyConfigurations, AnExistingAssemblyConfigurationSuppressesInThePartConfigurationsItShows) {
    const json model = HoledModel(kHoledTop, {HoledPlate(false), TopOfHoledPlates("Heavy")});
    const std::string file = WriteHoled(folder_.path(), "top.json", model);
    const std::vector<std::string> search{"simplify", "--kinds", "fillet", "--factor", "1"};
    std::vector<std::string> args{file};
    args.insert(args.end(), search.begin(), search.end());
    const KvsimResult before = Run(args);
    ASSERT_EQ(before.exit, 0) << before.err;
    EXPECT_EQ(LastRowsOf(before.out), (std::vector<std::string>{"Plate-1\tF1", "Plate-2\tF1"}));

    const std::string saved = folder_ / "saved.json";
    const KvsimResult r = Run({"--save", saved, file, "simplify", "--kinds", "fillet", "--factor", "1", "--apply",
                               "--config", "T2"});
    ASSERT_EQ(r.exit, 0) << r.err;
    json written = json::parse(KvsimReadFile(saved));
    EXPECT_EQ(PlateIn(written)["configurations"], json({"Default", "Heavy"}));
    EXPECT_EQ(SuppressedIn(FeatureOf(PlateIn(written), "F1")), "Default");
    for (json& d : written["documents"])
        if (d["path"] == kHoledTop) {
            EXPECT_EQ(d["configurations"], json({"Default", "T2"}));
            EXPECT_EQ(d.value("active", ""), "T2");
            d.erase("active");
        }
    args[0] = WriteHoled(folder_.path(), "in-default.json", written);
    const KvsimResult after = Run(args);
    ASSERT_EQ(after.exit, 0) << after.err;
    EXPECT_EQ(LastRowsOf(after.out), (std::vector<std::string>{"Plate-1\tF1"}));
}

} // namespace
