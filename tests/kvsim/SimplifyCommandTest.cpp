// kvsim's simplify on the plate: the candidates' rows, the page's options, and the
// suppressions --apply puts into the chosen configuration, read back from --save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "KvsimSimplify.h"
#include "ModelFile.h"

namespace {

// The Simplify list of the plate's chamfers, both with the status.
std::string ChamferList(const std::string& status) {
    // Both rows carry the limit of a search run without --factor. It is 3.86mm, half of the 7.73mm
    // that --factor 0.2 gives, so a test that passes a factor cannot use this list.
    return kPartHeader + Candidate("Chamfer1", "1.00mm", "3.86mm", status) +
           Candidate("Chamfer2", "1.00mm", "3.86mm", status);
}

TEST_F(KvsimSimplify, ThePlatesSmallFeaturesByFactorAndKind) {
    // The command stands twice in one run. The options belong to the second simplify alone, so the
    // first shows what the defaults list.
    const KvsimResult r = Run({KvsimSample("plate.json"), "simplify", "simplify", "--factor", "0.2", "--kinds", "fillet,hole"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The output is two complete lists, each under its own header. A row appears when its size is
    // within the limit: Fillet3 at 5.00mm misses 3.86mm but passes 7.73mm. Chamfers drop out of
    // the second list because --kinds leaves them out, not because of their size.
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
    // The text before the first tab is the feature's name. The header line is cut the same way and
    // yields "Feature", which is why that word leads the expected names.
    for (const std::string& line : KvsimLines(r.out)) names.push_back(line.substr(0, line.find('\t')));
    // No revolution is listed although the kind was accepted, so this checks that the option is
    // allowed and not that it finds anything.
    EXPECT_EQ(names, (std::vector<std::string>{"Feature", "Hole1", "Hole2", "Hole3", "Hole4"}));
    // The same kind without --by-volume must fail the command with exit 1, not give an empty list.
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
        // This has to be an ASSERT, since calling front() on an empty vector below would be
        // undefined.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "Feature");
        // The header goes before the sort; otherwise "Feature" would land between Chamfer2 and
        // Fillet1.
        names.erase(names.begin());
        // Sorting leaves the order of the rows out of this test. The expected names are already
        // written in sorted order.
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = small;
        // Appending keeps the expected list sorted, because "Plate" comes after "Hole4".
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
    // DEFAULT neither adds a second configuration nor changes the spelling of the one that exists.
    EXPECT_EQ(model.documents[0].configurations, (std::vector<std::wstring>{L"Default"}));
    // Each entry reads feature:configuration, with the configuration spelled as the document has
    // it and not as typed after --config.
    EXPECT_EQ(Suppressions(model.documents[0]), (std::vector<std::string>{"Chamfer1:Default", "Chamfer2:Default"}));
}

TEST_F(KvsimSimplify, ApplyingOnThePlateSuppressesInTheNamedConfigurationOnly) {
    const std::string saved = folder_ / "light.json";
    const KvsimResult r = Run({"--save", saved, KvsimSample("plate.json"), "simplify", "--kinds", "chamfer", "--apply",
                               "--config", "Light"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // With --apply the list is printed twice, before and after the suppression, so the same rows
    // change only in their status.
    EXPECT_EQ(r.out, ChamferList("Unsuppressed") + ChamferList("Suppressed"));
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 1u);
    // Light is not in the plate, so applying creates it and puts it after Default.
    EXPECT_EQ(model.documents[0].configurations, (std::vector<std::wstring>{L"Default", L"Light"}));
    EXPECT_EQ(Suppressions(model.documents[0]), (std::vector<std::string>{"Chamfer1:Light", "Chamfer2:Light"}));
}

// The plate with a second configuration, "Light", that is not the active one, and any more.
std::string PlateWithLight(const std::string& folder, const std::vector<std::string>& more = {}) {
    nlohmann::json j = nlohmann::json::parse(KvsimReadFile(KvsimSample("plate.json")));
    // This replaces the sample's whole list. Two plain strings become a JSON array here; nlohmann
    // builds an object only when every element is itself a pair led by a string.
    j["documents"][0]["configurations"] = {"Default", "Light"};
    for (const std::string& name : more) j["documents"][0]["configurations"].push_back(name);
    const std::string path = folder + "/light.json";
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before its path is handed to a run.
    std::ofstream(path) << j.dump();
    return path;
}

TEST_F(KvsimSimplify, TheNamedConfigurationIsChosenWhereItExistsAndMadeWhereNot) {
    // The page's tree shows the active configuration and those derived from it; any other
    // the document has is made active first, so that the suppressions go there too.
    const struct {
        const char* config;
        // The order counts: existing names keep their places and a new one, such as Fresh, comes
        // last.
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
    // One model file serves all the cases. Each run saves to a different path, so a configuration
    // made or suppressed in one case does not reach the next.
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
        // A std::string is needed here, because a literal and a const char* cannot be joined with
        // +.
        const std::string in = c.suppressedIn;
        EXPECT_EQ(Suppressions(saves.documents[0]), (std::vector<std::string>{"Chamfer1:" + in, "Chamfer2:" + in}));
    }
}

TEST_F(KvsimSimplify, ANameThePageRefusesEndsWithOneAndSavesNothing) {
    const std::string model = PlateWithLight(folder_.path());
    // One name for each of the two characters the message forbids.
    for (const char* name : {"a/b", "at@home"}) {
        SCOPED_TRACE(name);
        const std::string saved = folder_ / "never.json";
        // The closing tree command is there to be skipped: if the run went on after the refusal,
        // its output would break the exact comparison below.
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
        // The refusal also cancels the save, although --save was given ahead of the commands.
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}

TEST_F(KvsimSimplify, EachApplySuppressesItsOwnCandidatesOnly) {
    // The second run's targets are selected alone: the first run's, which the host kept
    // selected, are not suppressed again in the second configuration.
    const std::string saved = folder_ / "two.json";
    // Both applies happen in one process on one open model, so the selection left by the first is
    // still there when the second begins.
    const KvsimResult r = Run({"--save", saved, PlateWithLight(folder_.path()), "simplify", "--kinds", "chamfer",
                               "--apply", "--config", "Light", "simplify", "--kinds", "fillet", "--apply", "--config",
                               "Default"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const ModelDescription model = Saved(saved);
    ASSERT_EQ(model.documents.size(), 1u);
    // The fillets come first although they were applied last, so the list does not follow the
    // order of the commands. A leftover selection would show up as an extra Chamfer1:Default and
    // Chamfer2:Default.
    EXPECT_EQ(Suppressions(model.documents[0]),
              (std::vector<std::string>{"Fillet1:Default", "Fillet2:Default", "Chamfer1:Light", "Chamfer2:Light"}));
}

} // namespace
