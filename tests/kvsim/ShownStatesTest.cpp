// The components' states kvsim shows at every depth of an assembly: what each document
// holds for its sub-assemblies' components, in the tree and the simplify search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KvsimModels.h"
#include "KvsimProcess.h"
#include "KvsimSimplify.h"
#include "platform/win/WinTestSupport.h"

namespace {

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
        nlohmann::json::array({Component("S1", kSub, ShownIn("MA", "Alt")),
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
    return nlohmann::json::array({SubWithAlt(nlohmann::json::array({Component("G1", kPin, ShownIn("Alt", "Short"))})), mid, top});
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
                                                        nlohmann::json::array({Component("Sub-1", kSub, ShownIn("T2", "Alt"))}));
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

} // namespace
