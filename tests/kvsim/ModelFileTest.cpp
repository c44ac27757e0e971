// The model file reader and writer, in process: the samples read and write back
// equal, and each kind of bad file is refused with a reason that says where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>

#include <nlohmann/json.hpp>

#include "KvsimProcess.h"
#include "ModelFile.h"

namespace {

using nlohmann::json;

// Parses afresh on each call, so a test may change its copy at will and dump it again without
// touching what another test or table row starts from.
json Sample(const std::string& name) {
    return json::parse(KvsimReadFile(KvsimSample(name)));
}

// The values of a feature of the plate sample.
json& Values(json& plate, int feature) {
    // Returns a reference into the caller's tree, valid while that tree lives. Writing to a key
    // that is absent adds it, which is how the refusal cases bring in misspelt or made-up keys.
    // Features go by position in the sample: 0 is the boss Plate, 1 to 4 the holes, 5 to 8 the
    // fillets, 9 and 10 the chamfers.
    return plate["documents"][0]["features"][feature]["values"];
}

// Hands back the whole reason for the caller to compare. A text that is read after all fails the
// test here but does not stop it, since a fatal ASSERT cannot be used in a function that returns a
// value.
std::string Refusal(const std::string& bytes) {
    ModelDescription model;
    std::string reason;
    // The message shows the first 200 bytes at most: some tests pass texts of several megabytes.
    EXPECT_FALSE(ReadModelFile(bytes, model, reason)) << bytes.substr(0, 200);
    return reason;
}

TEST(ModelFile, SamplesReadAndWriteBackEqual) {
    for (const char* name : {"plate.json", "assembly.json"}) {
        SCOPED_TRACE(name);
        ModelDescription model, again;
        std::string reason;
        ASSERT_TRUE(ReadModelFile(KvsimReadFile(KvsimSample(name)), model, reason)) << reason;
        // Models are compared, not texts, so the writer may lay out or order keys otherwise than
        // the sample does. What counts is that reading its output gives the same model.
        ASSERT_TRUE(ReadModelFile(WriteModelFile(model), again, reason)) << reason;
        EXPECT_TRUE(again == model);
    }
}

TEST(ModelFile, PlateSampleHoldsItsFeaturesWithTypedValues) {
    ModelDescription model;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(KvsimReadFile(KvsimSample("plate.json")), model, reason)) << reason;
    // The counts checked with ASSERT here and below stop the test before an index runs past the
    // end of a list.
    ASSERT_EQ(model.documents.size(), 1u);
    const ModelDocument& plate = model.documents[0];
    std::vector<std::wstring> names;
    for (const ModelFeature& f : plate.features) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Plate", L"Hole1", L"Hole2", L"Hole3", L"Hole4", L"Fillet1",
                                                 L"Fillet2", L"Fillet3", L"Fillet4", L"Chamfer1", L"Chamfer2"}));
    // Position 5 is Fillet1 in the list of names above. A feature put before it in the sample
    // would shift this index and the ones the other tests use.
    const ModelFeature& fillet = plate.features[5];
    EXPECT_EQ(fillet.values.Double("Radius"), 0.003);
    EXPECT_EQ(fillet.values.Long("Kind", -1), 0);
    ASSERT_EQ(fillet.values.Locators("Items").size(), 1u);
    EXPECT_EQ(fillet.values.Locators("Items")[0], (HsLocator{kvSelEdge, {0.0, 0.0, 0.005}}));
    ASSERT_EQ(plate.features[1].subFeatures.size(), 1u);
    EXPECT_TRUE(plate.features[1].subFeatures[0].hasSketch);
    EXPECT_EQ(plate.features[1].subFeatures[0].sketch.circles.size(), 1u);
}

// Builds the model in memory instead of starting from a sample, so one write and one read carry
// flags, codes, numbers, texts, locators and lists together. The features must still satisfy the
// reader's own checks, or the test stops at the reading.
TEST(ModelFile, ValuesOfEveryKindAndEmptyListsSurviveAWrite) {
    ModelDescription model;
    ModelDocument part;
    part.path = L"C:\\m\\P.krvprt";
    part.configurations = {L"Default", L"Light"};
    ModelFeature fillet;
    // A letter outside ASCII, here and in the hole's Text1, has to survive the way from wide
    // characters to the file's UTF-8 and back.
    fillet.name = L"Värde";
    fillet.type = L"Fillet";
    // An empty list is the delicate value: in JSON brackets with nothing between them do not tell
    // numbers from locators. ItemRadii has to come back as a list of doubles and Param12Entities
    // as a list of locators, or the final comparison fails.
    fillet.values = HsValues{{"Radius", 0.25},
                             {"Kind", LONG(0)},
                             {"MultiRadius", true},
                             {"ItemRadii", std::vector<double>{}},
                             {"SetCounts", std::vector<LONG>{1, 2}},
                             {"Items", HsLocators{{kvSelEdge, {0.1, 0.2, 1e-9}}, {kvSelEdge, {0.3, 0.2, 0}}}},
                             {"Vertex", HsLocator{kvSelVertex, {0.1, 0.2, 1e-9}}},
                             {"Param12Entities", HsLocators{}}};
    // Light has to be among the part's configurations set above: the reader refuses a feature
    // suppressed in one the document does not have.
    fillet.suppressedIn = {L"Light"};
    ModelFeature hole;
    hole.name = L"Wizard";
    hole.type = L"HoleWzd";
    hole.values = HsValues{{"Type", LONG(0)},
                           {"Text1", std::wstring(L"ä")},
                           {"Diameter", 0.005},
                           {"Depth", 0.01},
                           {"EndCondition", LONG(0)}};
    ModelFeature chamfer;
    chamfer.name = L"Chamfer";
    chamfer.type = L"Chamfer";
    chamfer.values = HsValues{{"Type", LONG(2)}, {"FlagsA", std::vector<LONG>{}}};
    ModelFeature shell;
    shell.name = L"Shell";
    shell.type = L"Shell";
    shell.values = HsValues{{"Thickness", 0.001}, {"FaceThicknesses", std::vector<double>{0.002, 2.5e-3}}};
    // The deepest the writer nests: locators of a sub-feature, and an empty list of its kind.
    ModelFeature sub = fillet;
    // A copy of the fillet, so its locators are written again further down. A coordinate list of
    // Items then sits 11 levels deep: file, documents, document, features, feature, subFeatures,
    // sub-feature, values, Items, locator, coordinates. The reader refuses anything deeper than
    // 12.
    sub.name = L"Sub";
    sub.suppressedIn.clear();
    shell.subFeatures = {sub};
    part.features = {fillet, hole, chamfer, shell};
    // The main document is found by its path, so this has to equal the path of a document in the
    // list; otherwise the file is refused.
    model.main = part.path;
    model.documents.push_back(part);
    ModelDescription again;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(WriteModelFile(model), again, reason)) << reason;
    EXPECT_TRUE(again == model);
}

// What a file may leave to the keys' kinds: each value as the host keeps it.
TEST(ModelFile, ValuesAreReadAsTheirKeysKinds) {
    json j = Sample("plate.json");
    json& features = j["documents"][0]["features"];
    features[0]["values"].erase("Flag4");             // a boss is one: filled in
    features[5]["values"]["Radius"] = 3;              // millimetres meant, a number all the same
    // The JSON library takes a braced list of pairs that each begin with a text as an object, so
    // this is one locator object and not a list holding one.
    features[5]["values"]["Items"] = {{"edge", {0, 0, 0.005}}}; // a single locator for a list
    features[5]["values"]["ItemRadii"] = json::array(); // an empty list its key types
    features[6]["values"]["SetCounts"] = {1, 2};
    ModelDescription model;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(j.dump(), model, reason)) << reason;
    const std::vector<ModelFeature>& read = model.documents[0].features;
    EXPECT_EQ(*read[0].values.Find("Flag4"), HsValue(true));
    // The file gives 3 as a whole number. The value has to come back as the double 3.0, because
    // the key decides the kind and not the way the number is written.
    EXPECT_EQ(*read[5].values.Find("Radius"), HsValue(3.0));
    EXPECT_EQ(*read[5].values.Find("Items"), HsValue(HsLocators{{kvSelEdge, {0, 0, 0.005}}}));
    EXPECT_EQ(*read[5].values.Find("ItemRadii"), HsValue(std::vector<double>{}));
    EXPECT_EQ(*read[6].values.Find("SetCounts"), HsValue(std::vector<LONG>{1, 2}));
}

TEST(ModelFile, SyntaxErrorsGiveLineAndColumn) {
    // In the third line the value 1 stands at column 14, its comma at 15 and the stray second
    // comma at 16, where the parser stops. The expected text is 33 characters long; what follows
    // is the JSON library's wording, which is left out of the comparison.
    EXPECT_EQ(Refusal("{\n  \"format\": \"kvsim-model\",\n  \"version\": 1,,\n}").substr(0, 33),
              "syntax error at line 3, column 16");
    // Where the first 100 bytes end depends on the sample's text, so only the beginning of the
    // reason is checked; rfind from position 0 serves as a test for a prefix.
    const std::string truncated = KvsimReadFile(KvsimSample("plate.json")).substr(0, 100);
    EXPECT_EQ(Refusal(truncated).rfind("syntax error at line ", 0), 0u) << Refusal(truncated);
    // Numbers beyond a double's range are syntax errors placed at their first character.
    EXPECT_EQ(Refusal("{\n  \"version\": 1e999}"),
              "syntax error at line 2, column 14: number overflow parsing '1e999'");
    // The minus sign belongs to the number, so the place is column 1 and not the first digit.
    EXPECT_EQ(Refusal("[\n-1e400]"), "syntax error at line 2, column 1: number overflow parsing '-1e400'");
    // The largest double is about 1.8e308, so this number is too large although its exponent alone
    // would still fit.
    EXPECT_EQ(Refusal("[1,\n  2.5e308, 7]"), "syntax error at line 2, column 3: number overflow parsing '2.5e308'");
}

// The JSON library would keep the last of a key given twice; the reader names the
// object, as it names every place.
TEST(ModelFile, AKeyGivenTwiceInAnObjectIsRefusedWithItsPlace) {
    // dump() writes no spaces and puts the keys in sorted order, so the search texts below must be
    // spelt without spaces, and 0.0 has to be written as such. A search in the sample file itself
    // would depend on its layout.
    const std::string plate = Sample("plate.json").dump();
    // Works on text because a json object cannot hold one key twice. The addition goes right after
    // the first match, inside the same object, so a search text must stop before that object's
    // closing brace, as the one for the edge does. Every call starts from the unchanged plate
    // text.
    auto twice = [&](const std::string& first, const std::string& added) {
        std::string text = plate;
        const std::size_t at = text.find(first);
        EXPECT_NE(at, std::string::npos) << first;
        return text.insert(at + first.size(), "," + added);
    };
    // The first case repeats the same value as well as the same key: being equal does not excuse a
    // second entry. The others show that the place is followed through lists and objects down to a
    // locator.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {twice("\"version\":1", "\"version\":1"), "the file: the key \"version\" is given twice"},
        {twice("\"name\":\"Fillet1\"", "\"name\":\"Fillet9\""),
         "documents[0].features[5]: the key \"name\" is given twice"},
        {twice("{\"edge\":[0.0,0.0,0.005]", "\"edge\":[1,1,1]"),
         "documents[0].features[5].values.Items[0]: the key \"edge\" is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Refusal(c.text), c.reason);
    }
    // Keys that differ in case are two keys (the unknown one is refused as such).
    EXPECT_EQ(Refusal(twice("\"name\":\"Fillet1\"", "\"Name\":\"Fillet9\"")),
              "documents[0].features[5]: unknown key \"Name\"");
}

// Each case changes the plate sample; the reason names the place or the name at fault.
TEST(ModelFile, BadDescriptionsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        // Changes the parsed tree in place before it is dumped. A case should leave the rest of
        // the file valid, since the reader gives a single reason and another fault might be met
        // first.
        std::function<void(json&)> change;
        const char* reason;
    };
    // Reasons are compared whole, so wording and place are both fixed here. Two number cases look
    // alike but differ: 1 << 40 is 1099511627776, still a whole number to the JSON library but too
    // large for a LONG, hence out of range. The 31-digit one does not fit 64 bits, so the library
    // keeps it as a floating-point number and the reason speaks of the wrong kind.
    const Case cases[] = {
        {"wrong type", [](json& j) { j["documents"][0]["features"][0]["name"] = 5; },
         "documents[0].features[0].name: a text expected, found a whole number"},
        {"unknown feature type", [](json& j) { j["documents"][0]["features"][5]["type"] = "Frobnicate"; },
         "documents[0].features[5].type: unknown feature type \"Frobnicate\""},
        {"duplicate name", [](json& j) { j["documents"][0]["features"][6]["name"] = "fillet1"; },
         "documents[0]: duplicate feature name \"fillet1\""},
        // The add-in ignores the case of every letter: it would take one for the other.
        {"configurations one to the add-in",
         [](json& j) { j["documents"][0]["configurations"] = {"Default", "Ölkonfig", "ölkonfig"}; },
         "documents[0]: duplicate configuration \"ölkonfig\""},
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
        {"active configuration the document lacks", [](json& j) { j["documents"][0]["active"] = "Light"; },
         "documents[0].active: \"Light\" is no configuration of the document"},
        {"components' states in a part", [](json& j) { j["documents"][0]["nested"] = json::array(); },
         "documents[0]: a part has no components or mates"},
        // The host's texts end at \u0000: a name holding one would be cut short.
        {"name holding \\u0000",
         [](json& j) { j["documents"][0]["features"][5]["name"] = std::string("Fil\0let1", 8); },
         "documents[0].features[5].name: a text holding \\u0000, where the host's texts end"},
        {"configuration holding \\u0000",
         [](json& j) { j["documents"][0]["configurations"] = {"Default", std::string("Li\0ght", 6)}; },
         "documents[0].configurations[1]: a text holding \\u0000, where the host's texts end"},
        // Feature values, against the keys each type declares.
        {"misspelt value key", [](json& j) { Values(j, 1)["endcondition"] = 0; },
         "documents[0].features[1].values: unknown key \"endcondition\" of SketchHole (the key is \"EndCondition\")"},
        {"made-up value key", [](json& j) { Values(j, 5)["Colour"] = "red"; },
         "documents[0].features[5].values: unknown key \"Colour\" of Fillet (kvsim --values Fillet lists its keys)"},
        {"values of a type that keeps none",
         [](json& j) { j["documents"][0]["features"][0]["subFeatures"][0]["values"] = {{"Depth1", 0.01}}; },
         "documents[0].features[0].subFeatures[0].values: unknown key \"Depth1\" of ProfileFeature, which keeps no "
         "values"},
        {"flag for a code", [](json& j) { Values(j, 1)["EndCondition"] = true; },
         "documents[0].features[1].values.EndCondition: a whole number expected, found true or false"},
        {"31-digit code", [](json& j) { Values(j, 5)["Kind"] = json::parse("1234567890123456789012345678901"); },
         "documents[0].features[5].values.Kind: a whole number expected, found a number"},
        {"fillet kind the host does not know", [](json& j) { Values(j, 5)["Kind"] = 7; },
         "documents[0].features[5].values.Kind: code 7 is not one the host knows (0 to 3)"},
        {"chamfer type the host does not know", [](json& j) { Values(j, 9)["Type"] = 4; },
         "documents[0].features[9].values.Type: code 4 is not one the host knows (1, 2, 3, 18, 19)"},
        {"end condition the host does not know", [](json& j) { Values(j, 0)["EndCondition1"] = 8; },
         "documents[0].features[0].values.EndCondition1: code 8 is not one the host knows (0 to 7)"},
        {"a boss marked as a cut", [](json& j) { Values(j, 0)["Flag4"] = false; },
         "documents[0].features[0].values.Flag4: always true for a Boss"},
        {"whole number for a flag", [](json& j) { Values(j, 0)["Flag1"] = 0; },
         "documents[0].features[0].values.Flag1: true or false expected, found a whole number"},
        {"text for a number", [](json& j) { Values(j, 5)["Radius"] = "3"; },
         "documents[0].features[5].values.Radius: a number expected, found a text"},
        {"list for a single locator", [](json& j) { Values(j, 5)["Vertex"] = {{{"vertex", {0, 0, 0}}}}; },
         "documents[0].features[5].values.Vertex: a locator ({\"edge\"|\"face\"|\"vertex\": [x, y, z]}) expected"},
        {"numbers for whole numbers", [](json& j) { Values(j, 5)["SetCounts"] = {1.5}; },
         "documents[0].features[5].values.SetCounts[0]: a whole number expected, found a number"},
        {"a document object",
         [](json& j) {
             // Hole3 becomes a Scale, and its values are replaced as a whole, not added to: the
             // keys of a hole would otherwise remain as further grounds for refusal beside
             // Reference.
             j["documents"][0]["features"][3]["type"] = "Scale";
             Values(j, 3) = {{"Reference", "Plate"}};
         },
         "documents[0].features[3].values.Reference: the host holds a document object here, which a model file "
         "cannot give"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sample for each case keeps one change from spoiling the next.
        json j = Sample("plate.json");
        c.change(j);
        EXPECT_EQ(Refusal(j.dump()), c.reason);
    }
}

// A part shown by assemblies nested `documents - 1` deep, the top one first.
json Nest(int documents) {
    // The order is relied on by index later. Nest(3) gives Sub1 showing Sub2 as C2, Sub2 showing
    // Leaf as C3, and Leaf, at documents[0], [1] and [2]. At least 2 documents are needed, since
    // main names Sub1 and the loop makes no assembly for 1.
    json docs = json::array();
    auto path = [](int level) { return "C:\\n\\Sub" + std::to_string(level) + ".krvasm"; };
    for (int level = 1; level < documents; ++level)
        docs.push_back({{"path", path(level)},
                        {"type", "assembly"},
                        {"components", {{{"name", "C" + std::to_string(level + 1)},
                                         {"document", level + 1 < documents ? path(level + 1) : "C:\\n\\Leaf.krvprt"}}}}});
    // One part closes the chain, so the depth counts it too: Nest(5000) is 4999 assemblies and
    // this part.
    docs.push_back({{"path", "C:\\n\\Leaf.krvprt"}, {"type", "part"}});
    return {{"format", "kvsim-model"}, {"version", 1}, {"main", path(1)}, {"documents", docs}};
}

// The types the format knows are the ones the host's registry names, those without
// values or geometry among them, and follow it when a type is declared or forgotten.
TEST(ModelFile, FeatureTypesAreTheOnesTheHostNames) {
    for (const wchar_t* type : {L"Stock", L"Cavity", L"PLine", L"RefAxis", L"OriginProfileFeature"}) {
        // Narrowing character by character is enough because the type names in the list are plain
        // ASCII.
        SCOPED_TRACE(std::string(type, type + std::wcslen(type)));
        EXPECT_TRUE(IsKnownFeatureType(type));
        EXPECT_FALSE(MakesGeometry(type));
    }
    EXPECT_TRUE(IsKnownFeatureType(L"Fillet"));
    EXPECT_TRUE(MakesGeometry(L"Fillet"));
    // Type names are matched with their case, unlike the names of features, configurations and
    // components, where the reader ignores it.
    EXPECT_FALSE(IsKnownFeatureType(L"fillet")); // the format's spelling only
    // Taken before the registry is changed, to be compared with the list after the reset.
    const std::vector<std::wstring> known = KnownFeatureTypes();
    EXPECT_NE(std::find(known.begin(), known.end(), L"RefPlane"), known.end());

    // The registry is shared by the whole process, so a change made here would reach the tests
    // that run later. The checks up to the reset are EXPECTs: an ASSERT that failed would leave
    // the test with Gear declared or Stock forgotten.
    HsFeatureTypes::Declare(L"Gear");
    EXPECT_TRUE(IsKnownFeatureType(L"Gear"));
    HsFeatureTypes::Forget(L"Stock");
    EXPECT_FALSE(IsKnownFeatureType(L"Stock"));
    HsFeatureTypes::Reset();
    EXPECT_FALSE(IsKnownFeatureType(L"Gear"));
    // Comparing the whole lists shows that Stock is back, in its old place, and that nothing of
    // Gear is left.
    EXPECT_EQ(KnownFeatureTypes(), known);
}

TEST(ModelFile, AssembliesMustNameDocumentsOfTheFileAndNotContainThemselvesNorNestBeyondTheHost) {
    // In the assembly sample documents[2] is the assembly Fixture, and its component at index 3 is
    // Pin-1.
    json missing = Sample("assembly.json");
    missing["documents"][2]["components"][3]["document"] = "C:\\models\\Gone.krvprt";
    EXPECT_EQ(Refusal(missing.dump()),
              "documents[2]: component \"Pin-1\" shows \"C:\\models\\Gone.krvprt\", which is not in the file");
    // The shortest cycle there is: the assembly's first component shows the assembly's own
    // document. The depth of such a nest has no end, so the reader has to notice it apart from the
    // depth limit.
    json self = Sample("assembly.json");
    self["documents"][2]["components"][0]["document"] = "C:\\models\\Fixture.krvasm";
    EXPECT_EQ(Refusal(self.dump()), "documents: assembly \"C:\\models\\Fixture.krvasm\" contains itself");
    // The host loads 5,000 documents one within the other and no more.
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(Nest(5000).dump(), model, reason)) << reason;
    // The limit counts documents along the chain, the top one included: 5000 assemblies and the
    // part make 5001.
    EXPECT_EQ(Refusal(Nest(5001).dump()),
              "documents: assembly \"C:\\n\\Sub1.krvasm\" nests documents 5001 deep, more than the host loads (5000)");
    // Far deeper than a walk with one call per level could take (9 MB, under the size limit).
    EXPECT_EQ(Refusal(Nest(85000).dump()), "documents: assembly \"C:\\n\\Sub80000.krvasm\" nests documents 5001 deep, "
                                           "more than the host loads (5000)");
    json mate = Sample("assembly.json");
    mate["documents"][2]["mates"][0]["ends"][1]["feature"] = "Fillet9";
    EXPECT_EQ(Refusal(mate.dump()),
              "documents[2]: mate \"Coincident1\" names no feature \"Fillet9\" of component \"Plate-2\"");
}

// Sub1 (Default, Light) shows Sub2 as C2, which shows Leaf (Default, Small) as C3.
json NestWithConfigurations() {
    // Sub2, at documents[1], is given no configurations. The tests below still show it in Default,
    // which the reader accepts for a document that lists none.
    json j = Nest(3);
    j["documents"][0]["configurations"] = {"Default", "Light"};
    j["documents"][2]["configurations"] = {"Default", "Small"};
    return j;
}

TEST(ModelFile, ComponentStatesPerConfigurationReadAndWriteBackEqual) {
    json j = NestWithConfigurations();
    json& top = j["documents"][0];
    top["active"] = "Light";
    top["components"][0]["configurationIn"] = {{"Light", "Default"}};
    // The path begins with c2 while the component is called C2: names are matched ignoring case,
    // but the entry keeps the spelling of the file, as the comparison below expects. Light appears
    // both with a configuration and as skipped, and the two are kept side by side.
    top["nested"] = {{{"component", "c2/C3"},
                      {"configuration", "Small"},
                      {"configurationIn", {{"Light", "Default"}}},
                      {"skippedIn", {"Light"}}}};
    ModelDescription model, again;
    std::string reason;
    ASSERT_TRUE(ReadModelFile(j.dump(), model, reason)) << reason;
    const ModelDocument& read = model.documents[0];
    EXPECT_EQ(read.active, L"Light");
    EXPECT_EQ(read.components[0].configurationIn, (ModelShownIn{{L"Light", L"Default"}}));
    ASSERT_EQ(read.nested.size(), 1u);
    EXPECT_TRUE(read.nested[0] == (ModelNested{L"c2/C3", L"Small", {{L"Light", L"Default"}}, {L"Light"}}));
    ASSERT_TRUE(ReadModelFile(WriteModelFile(model), again, reason)) << reason;
    EXPECT_TRUE(again == model);
    // Without the keys each component has one state for every configuration.
    ASSERT_TRUE(ReadModelFile(NestWithConfigurations().dump(), model, reason)) << reason;
    // A file without an active configuration leaves the text empty; the reader does not fill in a
    // name.
    EXPECT_EQ(model.documents[0].active, L"");
    EXPECT_TRUE(model.documents[0].components[0].configurationIn.empty());
    EXPECT_TRUE(model.documents[0].nested.empty());
}

TEST(ModelFile, ComponentStatesNameConfigurationsAndComponentsOfTheFile) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* reason;
    };
    // Replaces the whole list by one holding just this entry. json::array is spelt out so that the
    // braces cannot be taken for an object or for the entry itself.
    auto nested = [](json& j, json entry) { j["documents"][0]["nested"] = json::array({entry}); };
    const Case cases[] = {
        {"nested naming the assembly's own component",
         [&](json& j) { nested(j, {{"component", "C2"}}); },
         "documents[0]: nested \"C2\" is a component of the assembly itself (its states go with it in components)"},
        {"nested naming no component", [&](json& j) { nested(j, {{"component", "C2/C9"}}); },
         "documents[0]: nested \"C2/C9\" names no component"},
        {"nested below a part", [&](json& j) { nested(j, {{"component", "C2/C3/C4"}}); },
         "documents[0]: nested \"C2/C3/C4\" names no component"},
        {"nested configuration its document lacks",
         [&](json& j) { nested(j, {{"component", "C2/C3"}, {"configuration", "Light"}}); },
         "documents[0]: component \"C2/C3\" uses configuration \"Light\", which its document does not have"},
        {"nested state in no configuration of the assembly",
         [&](json& j) { nested(j, {{"component", "C2/C3"}, {"configurationIn", {{"Heavy", "Small"}}}}); },
         "documents[0]: component \"C2/C3\" has a configuration in \"Heavy\", which is no configuration of the "
         "document"},
        {"nested skipped in no configuration of the assembly",
         [&](json& j) { nested(j, {{"component", "C2/C3"}, {"skippedIn", {"Heavy"}}}); },
         "documents[0]: component \"C2/C3\" is skipped in \"Heavy\", which is no configuration of the document"},
        {"a configuration the component's document lacks",
         [](json& j) { j["documents"][0]["components"][0]["configurationIn"] = {{"Light", "Small"}}; },
         "documents[0]: component \"C2\" uses configuration \"Small\" in \"Light\", which its document does not "
         "have"},
        {"one configuration named twice",
         [](json& j) {
             // To JSON these are two different keys, so the check for a key given twice lets them
             // pass, and the names have to be compared again ignoring case. Capitals sort first in
             // the dump, so LIGHT is read before Light, and Light is the one reported as repeated.
             j["documents"][0]["components"][0]["configurationIn"] = {{"Light", "Default"}, {"LIGHT", "Default"}};
         },
         "documents[0].components[0].configurationIn: configuration \"Light\" is given twice (names are compared "
         "ignoring case)"},
        {"components one to the add-in",
         [](json& j) {
             // The second component is a full copy that differs only in the case of its first
             // letter. That letter lies outside ASCII, so a comparison folding only a to z would
             // take the two for different names.
             json& components = j["documents"][0]["components"];
             components[0]["name"] = "Öse-1";
             json other = components[0];
             other["name"] = "öse-1";
             components.push_back(other);
         },
         "documents[0]: duplicate component name \"öse-1\""},
        // Placed below a sub-assembly's component beside one it brings in: the host takes
        // the two for two, the add-in for one.
        {"a component one to the add-in with one a sub-assembly brings",
         [](json& j) {
             // The two names stand in different documents, so comparing the components of one list
             // would not bring them together. They meet only as the full paths C2/Öse and C2/öse,
             // once the parent has placed the second below C2.
             j["documents"][1]["components"][0]["name"] = "Öse";
             j["documents"][0]["components"].push_back(
                 {{"name", "öse"}, {"document", "C:\\n\\Leaf.krvprt"}, {"parent", "C2"}});
         },
         "documents[0]: component \"C2/öse\" and \"C2/Öse\", which \"C:\\n\\Sub2.krvasm\" brings in, are one name to "
         "the add-in and two to the host"},
        {"a component below one showing a part",
         [](json& j) {
             // Inside Sub2 the component C3 shows Leaf, a part, so there is nothing a further
             // component could be placed into.
             j["documents"][1]["components"].push_back(
                 {{"name", "C4"}, {"document", "C:\\n\\Leaf.krvprt"}, {"parent", "C3"}});
         },
         "documents[1]: component \"C4\" names a parent \"C3\", which shows a part"},
        {"a list for the states", [](json& j) { j["documents"][0]["components"][0]["configurationIn"] = {"Light"}; },
         "documents[0].components[0].configurationIn: an object expected, found a list"},
        {"an empty configuration",
         [](json& j) { j["documents"][0]["components"][0]["configurationIn"] = {{"Light", ""}}; },
         "documents[0].components[0].configurationIn.Light: an empty text"},
        {"one nested component given twice, in another case",
         [](json& j) {
             // The two entries give different keys and could be joined without conflict. They are
             // refused all the same: a component below gets one entry, and paths are compared
             // ignoring case.
             j["documents"][0]["nested"] = json::array({json{{"component", "C2/C3"}, {"configuration", "Small"}},
                                                        json{{"component", "c2/c3"}, {"skippedIn", json::array({"Light"})}}});
         },
         "documents[0]: nested \"c2/c3\" is given twice"},
        // The add-in finds components by paths it splits at both.
        {"a component name holding '/'", [](json& j) { j["documents"][1]["components"][0]["name"] = "C3/1"; },
         "documents[1]: component name \"C3/1\" holds a '/' or '@'"},
        {"a component name holding '@'", [](json& j) { j["documents"][0]["components"][0]["name"] = "C2@Sub1"; },
         "documents[0]: component name \"C2@Sub1\" holds a '/' or '@'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = NestWithConfigurations();
        c.change(j);
        EXPECT_EQ(Refusal(j.dump()), c.reason);
    }
}

// A part with one wizard hole whose text makes the saved text `size` bytes long.
ModelDescription ModelSavedAs(std::size_t size) {
    // The size wanted must not be below that of the model with an empty text, since the difference
    // is taken in unsigned arithmetic and would wrap around.
    ModelDescription model;
    ModelDocument part;
    part.path = model.main = L"C:\\m\\Big.krvprt";
    ModelFeature hole;
    hole.name = L"Wizard";
    hole.type = L"HoleWzd";
    hole.values = HsValues{{"Type", LONG(0)}, {"Diameter", 0.005}, {"Depth", 0.01}, {"Text1", std::wstring()}};
    part.features = {hole};
    model.documents = {part};
    // Measured with Text1 present but empty, so its key and quotes are already counted and each
    // byte of text adds exactly one to the result.
    const std::size_t bare = WriteModelFile(model).size();
    // Four bytes a character in UTF-8, so that the text is a quarter as long in memory.
    std::wstring text((size - bare) % 4, L'x');
    // The remainder goes in as one-byte letters and the rest as four-byte characters. With 103
    // bytes to fill, that is 3 letters and 25 characters: 3 + 100. One wchar_t has to hold the
    // whole character, which takes 32 bits.
    text.append((size - bare) / 4, wchar_t(0x1F600));
    model.documents[0].features[0].values.Set("Text1", text);
    return model;
}

TEST(ModelFile, WhatIsSavedReadsBackAndWhatWouldNotIsRefused) {
    std::string text, reason;
    // The limit itself is still allowed; one byte more, in the next call, is not.
    ASSERT_TRUE(SaveModelText(ModelSavedAs(kModelFileMaxBytes), text, reason)) << reason;
    EXPECT_EQ(text.size(), kModelFileMaxBytes);
    EXPECT_FALSE(SaveModelText(ModelSavedAs(kModelFileMaxBytes + 1), text, reason));
    EXPECT_EQ(reason, "kvsim would not read the result back (the file is larger than 16 MiB)");
    // The text still held the 16 MiB of the call before, so a refused save has to empty it; a
    // caller is not left with an older result.
    EXPECT_EQ(text, "");
    // Not only its size: a number the format cannot hold.
    ModelDescription model = ModelSavedAs(1000);
    // JSON has no NaN and the library writes null in its place, so the fault shows only when the
    // result is read back. At 1000 bytes the size cannot be the reason.
    model.documents[0].features[0].values.Set("Diameter", std::nan(""));
    EXPECT_FALSE(SaveModelText(model, text, reason));
    EXPECT_EQ(reason, "kvsim would not read the result back (documents[0].features[0].values.Diameter: a number "
                      "expected, found null)");
}

TEST(ModelFile, SizeAndNestingBeyondTheFormatAreRefusedBeforeParsing) {
    // Spaces alone are no JSON either, so getting the size as the reason shows that it is checked
    // before the syntax.
    EXPECT_EQ(Refusal(std::string(kModelFileMaxBytes + 1, ' ')), "the file is larger than 16 MiB");
    // The brackets are never closed, which would be a syntax error, but the depth is counted
    // first. That keeps the parser from following 100000 levels.
    EXPECT_EQ(Refusal(std::string(100000, '[')),
              "lists and objects nest deeper than the format has (12)");
    // Brackets inside texts do not count.
    json j = Sample("plate.json");
    // 50 brackets are well over the 12 levels allowed, so a count that did not skip texts would
    // refuse this file.
    j["documents"][0]["features"][5]["name"] = std::string(50, '[');
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(j.dump(), model, reason)) << reason;
}

} // namespace
