// kvsim's simplify on both samples: the candidates' rows, the page's options, and the
// suppressions --apply puts into the chosen configuration, read back from --save.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "ModelFile.h"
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

// The configuration each component of the assembly shows, in order.
std::vector<std::wstring> ShownConfigurations(const ModelDocument& assembly) {
    std::vector<std::wstring> shown;
    for (const ModelComponent& c : assembly.components) shown.push_back(c.configuration);
    return shown;
}

// Each feature of the document suppressed somewhere, with the configurations ("Name:A,B").
std::vector<std::string> Suppressions(const ModelDocument& d) {
    std::vector<std::string> out;
    for (const ModelFeature& f : d.features) {
        if (f.suppressedIn.empty()) continue;
        std::string line(f.name.begin(), f.name.end());
        line += ":";
        for (size_t i = 0; i < f.suppressedIn.size(); ++i)
            line += (i ? "," : "") + std::string(f.suppressedIn[i].begin(), f.suppressedIn[i].end());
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

// The plate with a second configuration, "Light", that is not the active one.
std::string PlateWithLight(const std::string& folder) {
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    j["documents"][0]["configurations"] = {"Default", "Light"};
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
        {"Default", {L"Default", L"Light"}, "Default"},
        {"Light", {L"Default", L"Light"}, "Light"},
        {"lIGHT", {L"Default", L"Light"}, "Light"},
        {"Fresh", {L"Default", L"Light", L"Fresh"}, "Fresh"},
    };
    const std::string model = PlateWithLight(folder_.path());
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
    // The plates show configurations made for the simplification; only those suppress.
    EXPECT_EQ(ShownConfigurations(top),
              (std::vector<std::wstring>{L"Simplified_1", L"Simplified_2", L"Simplified_3", L"Default"}));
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
    EXPECT_EQ(ShownConfigurations(top),
              (std::vector<std::wstring>{L"Simplified_1", L"Simplified_2", L"Simplified_3", L"Default"}));
    EXPECT_EQ(model.documents[0].configurations,
              (std::vector<std::wstring>{L"Default", L"Light", L"Simplified_1", L"Simplified_2", L"Simplified_3"}));
    EXPECT_EQ(Suppressions(model.documents[0]),
              (std::vector<std::string>{"Fillet2:Simplified_1,Simplified_2,Simplified_3"}));
}

} // namespace
