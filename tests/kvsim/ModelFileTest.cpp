// The model file reader and writer, in process: the samples read and write back
// equal, and each kind of bad file is refused with a reason that says where.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "ModelFile.h"

namespace {

using nlohmann::json;

json Sample(const std::string& name) {
    return json::parse(KvsimReadFile(KvsimSample(name)));
}

std::string Refusal(const std::string& bytes) {
    ModelDescription model;
    std::string reason;
    EXPECT_FALSE(ReadModelFile(bytes, model, reason)) << bytes.substr(0, 200);
    return reason;
}

TEST(ModelFile, SamplesReadAndWriteBackEqual) {
    for (const char* name : {"plate.json", "assembly.json"}) {
        SCOPED_TRACE(name);
        ModelDescription model, again;
        std::string reason;
        ASSERT_TRUE(ReadModelFile(KvsimReadFile(KvsimSample(name)), model, reason)) << reason;
        ASSERT_TRUE(ReadModelFile(WriteModelFile(model), again, reason)) << reason;
        EXPECT_TRUE(again == model);
    }
}

TEST(ModelFile, PlateSampleHoldsItsFeaturesWithTypedValues) {
    ModelDescription model;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(KvsimReadFile(KvsimSample("plate.json")), model, reason)) << reason;
    ASSERT_EQ(model.documents.size(), 1u);
    const ModelDocument& plate = model.documents[0];
    std::vector<std::wstring> names;
    for (const ModelFeature& f : plate.features) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Plate", L"Hole1", L"Hole2", L"Hole3", L"Hole4", L"Fillet1",
                                                 L"Fillet2", L"Fillet3", L"Fillet4", L"Chamfer1", L"Chamfer2"}));
    const ModelFeature& fillet = plate.features[5];
    EXPECT_EQ(fillet.values.Double("Radius"), 0.003);
    EXPECT_EQ(fillet.values.Long("Kind", -1), 0);
    ASSERT_EQ(fillet.values.Locators("Items").size(), 1u);
    EXPECT_EQ(fillet.values.Locators("Items")[0], (HsLocator{kvSelEdge, {0.0, 0.0, 0.005}}));
    ASSERT_EQ(plate.features[1].subFeatures.size(), 1u);
    EXPECT_TRUE(plate.features[1].subFeatures[0].hasSketch);
    EXPECT_EQ(plate.features[1].subFeatures[0].sketch.circles.size(), 1u);
}

TEST(ModelFile, ValuesOfEveryKindAndEmptyListsSurviveAWrite) {
    ModelDescription model;
    ModelDocument part;
    part.path = L"C:\\m\\P.krvprt";
    part.configurations = {L"Default", L"Light"};
    ModelFeature f;
    f.name = L"Värde";
    f.type = L"Fillet";
    f.values = HsValues{{"Radius", 0.25},  {"Kind", LONG(0)},           {"Flag", true},
                        {"Text", std::wstring(L"ä")}, {"Ds", std::vector<double>{1.0, 2.5}},
                        {"Ls", std::vector<LONG>{1, 2}}, {"Empty", std::vector<double>{}},
                        {"NoLongs", std::vector<LONG>{}}, {"NoLocators", HsLocators{}},
                        {"Face", HsLocator{kvSelFace, {0.1, 0.2, 1e-9}}}};
    f.suppressedIn = {L"Light"};
    part.features.push_back(f);
    model.main = part.path;
    model.documents.push_back(part);
    ModelDescription again;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(WriteModelFile(model), again, reason)) << reason;
    EXPECT_TRUE(again == model);
}

TEST(ModelFile, SyntaxErrorsGiveLineAndColumn) {
    EXPECT_EQ(Refusal("{\n  \"format\": \"kvsim-model\",\n  \"version\": 1,,\n}").substr(0, 33),
              "syntax error at line 3, column 16");
    const std::string truncated = KvsimReadFile(KvsimSample("plate.json")).substr(0, 100);
    EXPECT_EQ(Refusal(truncated).rfind("syntax error at line ", 0), 0u) << Refusal(truncated);
}

// Each case changes the plate sample; the reason names the place or the name at fault.
TEST(ModelFile, BadDescriptionsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"wrong type", [](json& j) { j["documents"][0]["features"][0]["name"] = 5; },
         "documents[0].features[0].name: a text expected, found a whole number"},
        {"unknown feature type", [](json& j) { j["documents"][0]["features"][5]["type"] = "Frobnicate"; },
         "documents[0].features[5].type: unknown feature type \"Frobnicate\""},
        {"duplicate name", [](json& j) { j["documents"][0]["features"][6]["name"] = "fillet1"; },
         "documents[0]: duplicate feature name \"fillet1\""},
        {"missing main document", [](json& j) { j["main"] = "C:\\models\\Other.krvprt"; },
         "main: \"C:\\models\\Other.krvprt\" is no document of the file"},
        {"value the host refuses", [](json& j) { j["documents"][0]["features"][5]["values"]["Radius"] = -0.001; },
         "documents[0].features[5]: the host does not accept the values of \"Fillet1\" (status 21)"},
        {"unknown version", [](json& j) { j["version"] = 2; },
         "version: version 2 is not known (this kvsim reads version 1)"},
        {"sub-feature of a sub-feature",
         [](json& j) { j["documents"][0]["features"][0]["subFeatures"][0]["subFeatures"] = json::array(); },
         "documents[0].features[0].subFeatures[0].subFeatures: sub-features have no sub-features of their own"},
        {"suppressed in no configuration",
         [](json& j) { j["documents"][0]["features"][5]["suppressedIn"] = {"Light"}; },
         "documents[0]: \"Fillet1\" is suppressed in \"Light\", which is no configuration of the document"},
        {"number out of range", [](json& j) { j["documents"][0]["features"][5]["values"]["Kind"] = 1LL << 40; },
         "documents[0].features[5].values.Kind: the number is out of range"},
        {"unknown key", [](json& j) { j["documents"][0]["extra"] = 1; }, "documents[0]: unknown key \"extra\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = Sample("plate.json");
        c.change(j);
        EXPECT_EQ(Refusal(j.dump()), c.reason);
    }
}

TEST(ModelFile, AssembliesMustNameDocumentsOfTheFileAndNotContainThemselves) {
    json missing = Sample("assembly.json");
    missing["documents"][2]["components"][3]["document"] = "C:\\models\\Gone.krvprt";
    EXPECT_EQ(Refusal(missing.dump()),
              "documents[2]: component \"Pin-1\" shows \"C:\\models\\Gone.krvprt\", which is not in the file");
    json self = Sample("assembly.json");
    self["documents"][2]["components"][0]["document"] = "C:\\models\\Fixture.krvasm";
    EXPECT_EQ(Refusal(self.dump()), "documents: assembly \"C:\\models\\Fixture.krvasm\" contains itself");
    json mate = Sample("assembly.json");
    mate["documents"][2]["mates"][0]["ends"][1]["feature"] = "Fillet9";
    EXPECT_EQ(Refusal(mate.dump()),
              "documents[2]: mate \"Coincident1\" names no feature \"Fillet9\" of component \"Plate-2\"");
}

TEST(ModelFile, SizeAndNestingBeyondTheFormatAreRefusedBeforeParsing) {
    EXPECT_EQ(Refusal(std::string(kModelFileMaxBytes + 1, ' ')), "the file is larger than 16 MiB");
    EXPECT_EQ(Refusal(std::string(100000, '[')),
              "lists and objects nest deeper than the format has (12)");
    // Brackets inside texts do not count.
    json j = Sample("plate.json");
    j["documents"][0]["features"][5]["values"]["Note"] = std::string(50, '[');
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(j.dump(), model, reason)) << reason;
}

} // namespace
