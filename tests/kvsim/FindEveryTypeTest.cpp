// A search without conditions of each feature type kvsim takes lists exactly the
// features of that type the host built, on a part holding one or two of every kind:
// solid and thin extrusions and revolutions side by side, holes through all without a
// depth, patterns without seed features, the two mirror types of one sheet entry, and
// types a model file cannot give the host the objects to build. The same part also
// shows that a feature given only the values it needs builds what the values the host
// shows for the others describe, as when each is given as shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Kvsim.h"
#include "KvsimProcess.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFeature.h"
#include "support/PartMeasures.h"
#include "platform/win/WinTestSupport.h"

namespace {

std::string EveryTypeModel() {
    return KvsimTestModel("every-type.json");
}

KvsimResult RunInProcess(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    KvsimResult r;
    r.exit = KvsimMain(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Each printed list: the first column of its rows (a list's header starts "Name").
std::vector<std::vector<std::string>> ListedNames(const std::string& out) {
    std::vector<std::vector<std::string>> lists;
    for (const std::string& line : KvsimLines(out)) {
        const std::string first = line.substr(0, line.find('\t'));
        if (first == "Name")
            lists.emplace_back();
        else if (!lists.empty())
            lists.back().push_back(first);
    }
    return lists;
}

// The status column of each row of the printed lists, "name status", in order.
std::vector<std::string> RowStatuses(const std::string& out) {
    std::vector<std::string> rows;
    for (const std::string& line : KvsimLines(out))
        if (line.rfind("Name\t", 0) != 0 && line.rfind("Feature\t", 0) != 0)
            rows.push_back(line.substr(0, line.find('\t')) + " " + line.substr(line.rfind('\t') + 1));
    return rows;
}

struct TypeCase {
    const char* type;
    std::vector<std::string> names;
};

// Sweeps and curve-driven patterns read document objects a model file cannot hold, so
// the host reports them in error; lofts are refused without them, so the file has none.
const TypeCase kEveryType[] = {
    {"Boss", {"Plate"}},
    {"BossThin", {"Wall"}},
    {"Cut", {"Pocket"}},
    {"CutThin", {"Slot"}},
    {"Revolution", {"Knob"}},
    {"RevolutionThin", {"Ring"}},
    {"RevCut", {"Groove"}},
    {"RevCutThin", {"Recess"}},
    {"Sweep", {}},
    {"SweepCut", {}},
    {"Blend", {}},
    {"BlendCut", {}},
    {"SketchHole", {"Hole1", "Hole2", "BlindHole"}},
    {"HoleWzd", {"Drill", "Counterbore"}},
    {"Fillet", {"Fillet1", "FaceRound"}},
    {"VarFillet", {"Taper"}},
    {"Chamfer", {"Chamfer1", "Bevel"}},
    {"Draft", {"Slope"}},
    {"Rib", {"Brace"}},
    {"Dome", {"Cap"}},
    {"Shell", {"Hollow"}},
    {"Scale", {"Resize"}},
    {"LPattern", {"Row", "Grid2"}},
    {"CirPattern", {"Wheel"}},
    {"CurvePattern", {}},
    // One entry of the sheet lists both mirror types.
    {"MirrorSolid", {"Flip", "Twin"}},
    {"MirrorPattern", {"Flip", "Twin"}},
    {"TablePattern", {"Grid"}},
    {"SketchPattern", {"Dots"}},
};

TEST(KvsimFindEveryType, ABareSearchListsTheBuiltFeaturesOfItsTypeWhateverRanBefore) {
    // Every type once, then again in the reverse order: a list's find dialog keeps its
    // criteria between runs (the thin check box among them), so the solid type of an
    // entry is searched after its thin one and the other way round.
    std::vector<const TypeCase*> order;
    for (const TypeCase& c : kEveryType) order.push_back(&c);
    for (auto it = std::rbegin(kEveryType); it != std::rend(kEveryType); ++it) order.push_back(&*it);
    std::vector<std::string> args{EveryTypeModel()};
    for (const TypeCase* c : order) args.insert(args.end(), {"find", c->type});
    const KvsimResult r = RunInProcess(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const auto lists = ListedNames(r.out);
    ASSERT_EQ(lists.size(), order.size()) << r.out;
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(lists[i], order[i]->names) << order[i]->type;
    for (const char* type : {"Sweep", "SweepCut", "CurvePattern"})
        EXPECT_NE(r.err.find(std::string("kvsim: note: ") + type +
                             ": 1 feature the host reports in error was passed over (tree shows the status)\n"),
                  std::string::npos)
            << r.err;
    EXPECT_NE(r.err.find("kvsim: note: MirrorSolid: the sheet has one entry for MirrorSolid and MirrorPattern, and "
                         "its list holds the features of both\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("kvsim: error"), std::string::npos) << r.err;
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

TEST(KvsimFindEveryType, SuppressAndUnsuppressActOnTheFeaturesOfTheTypeNamed) {
    // The thin type's search finds the thin boss alone; a mirror type's rows of the other
    // mirror type are listed and left as they are. A mirror type has no Modify page, so
    // the sheet makes its later pages anew when the next type has one.
    const KvsimResult r = RunInProcess({EveryTypeModel(), "suppress", "BossThin", "suppress", "MirrorSolid",
                                        "unsuppress", "MirrorPattern", "unsuppress", "BossThin", "unsuppress",
                                        "MirrorSolid", "suppress", "HoleWzd", "unsuppress", "HoleWzd"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(RowStatuses(r.out), (std::vector<std::string>{"Wall Suppressed", "Flip Unsuppressed", "Twin Suppressed",
                                                            "Twin Suppressed", "Wall Unsuppressed", "Twin Unsuppressed",
                                                            "Drill Suppressed", "Counterbore Suppressed",
                                                            "Drill Unsuppressed", "Counterbore Unsuppressed"}));
    EXPECT_EQ(r.err.find("kvsim: error"), std::string::npos) << r.err;

    // A named row of the other mirror type is refused before anything changes.
    const KvsimResult other = RunInProcess({EveryTypeModel(), "suppress", "MirrorSolid", "--only", "flip"});
    EXPECT_EQ(other.exit, 1);
    EXPECT_NE(other.err.find("kvsim: error: flip: a MirrorPattern feature, not a MirrorSolid\n"), std::string::npos)
        << other.err;
    EXPECT_EQ(other.out.find("Suppressed"), std::string::npos) << other.out;
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

TEST(KvsimFindEveryType, ModifyChangesTheSolidOrTheThinExtrusionAsNamed) {
    // Without the features in error, whose failed rebuilds would refuse any change; after
    // a search of the mirrors, which leaves the sheet without its Modify page.
    nlohmann::json model = nlohmann::json::parse(KvsimReadFile(EveryTypeModel()));
    nlohmann::json built = nlohmann::json::array();
    for (const nlohmann::json& f : model["documents"][0]["features"])
        if (f["type"] != "Sweep" && f["type"] != "SweepCut" && f["type"] != "CurvePattern") built.push_back(f);
    model["documents"][0]["features"] = built;
    wintest::TempFolder folder;
    const std::string path = folder / "built.json";
    std::ofstream(path) << model.dump();
    const KvsimResult r = RunInProcess(
        {path, "find", "MirrorSolid", "modify", "BossThin", "set", "depth=4", "modify", "Boss", "set", "depth=10"});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string header =
        "Name\tStart\tDirection\tEnd Condition\tDepth\tDraft Angle\tThin\tThin Type\tThickness\tStatus\n";
    const std::string mirrors = "Name\tSeed Type\tStatus\nFlip\tFaces only\tUnsuppressed\nTwin\tBodies\tUnsuppressed\n";
    EXPECT_EQ(r.out, mirrors + header + "Wall\tSketch Plane\tOne Direction\tBlind\t4.00mm\tN/A\tThin\tOne-Direction\t" +
                         "1.00mm\tModified\n" + header +
                         "Plate\tSketch Plane\tOne Direction\tBlind\t10.00mm\tN/A\tSolid\tN/A\tN/A\tModified\n");
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// What the host made of the model: the part's volume and faces, each feature's status.
struct Opened {
    double volume = -1;
    long faces = -1;
    std::map<std::wstring, LONG> statuses;
};

Opened Open(const ModelDescription& model) {
    // Through the file, as a user gives it: the reader checks the values too.
    ModelDescription read;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(WriteModelFile(model), read, reason)) << reason;
    Opened opened;
    HsFixture fx;
    RegisterModel(fx, read);
    HsDocument* part = fx.App().Open(read.main);
    if (!part) return opened;
    opened.volume = PartVolume(part);
    opened.faces = part->Geometry() ? part->Geometry()->FaceCount() : -1;
    for (const ModelFeature& f : read.documents[0].features)
        opened.statuses[f.name] = part->FindFeatureByName(f.name)->Status();
    return opened;
}

// The values a feature shows for the keys it leaves out: the new feature's, except
// entities (none is shown selected).
HsValues Shown(const ModelFeature& feature) {
    HsValues shown = feature.values;
    const HsFeatureType* type = HsFeatureTypes::Find(feature.type);
    for (const HsValueKey& key : type->Keys()) {
        if (feature.values.Has(key.key)) continue;
        if (key.kind == HsValueKind::Locator || key.kind == HsValueKind::Locators ||
            key.kind == HsValueKind::Reference || key.kind == HsValueKind::Object)
            continue;
        shown.Set(key.key, *type->DefaultValues().Find(key.key));
    }
    return shown;
}

struct LeastCase {
    const wchar_t* feature;
    // Values of the sample's feature left out beyond those it leaves out already.
    std::set<std::string> leftOut = {};
};

// Each type the sample holds (every type --values lists but lofts, which need profiles
// only the host holds), with the sizes, counts and entities it needs; a chamfer also
// without its type, angle and distance, and a break corner added after the plate, as the
// sample has none.
const LeastCase kLeastCases[] = {
    {L"Plate"}, {L"Hollow"}, {L"Hole1"}, {L"BlindHole"}, {L"Fillet1"}, {L"FaceRound"},
    {L"Chamfer1"}, {L"Bevel", {"Type", "Angle"}}, {L"Bevel", {"Type", "Angle", "Distance0"}},
    {L"Wall"}, {L"Pocket"}, {L"Slot"}, {L"Knob"}, {L"Ring"}, {L"Groove"}, {L"Recess"},
    {L"Drill"}, {L"Counterbore"}, {L"Taper"}, {L"Cap"}, {L"Slope"}, {L"Brace"}, {L"Row"},
    {L"Grid2"}, {L"Wheel"}, {L"Track"}, {L"Dots"}, {L"Grid"}, {L"Flip"}, {L"Twin"},
    {L"Path"}, {L"PathCut"}, {L"Resize", {"Factor1", "ScaleAbout", "Uniform"}}, {L"Corner"},
};

ModelDescription EveryType() {
    ModelDescription model;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(KvsimReadFile(EveryTypeModel()), model, reason)) << reason;
    ModelFeature corner;
    corner.name = L"Corner";
    corner.type = L"BreakCornerFeat";
    corner.values.Set("Size", 0.001);
    corner.values.Set("Entities", HsLocators{{kvSelEdge, {0.0, 0.06, 0.005}}});
    auto& features = model.documents[0].features;
    features.insert(features.begin() + 1, corner);
    return model;
}

ModelFeature& Feature(ModelDescription& model, const std::wstring& name) {
    for (ModelFeature& f : model.documents[0].features)
        if (f.name == name) return f;
    ADD_FAILURE() << "no feature " << std::string(name.begin(), name.end());
    return model.documents[0].features[0];
}

// The model up to the feature named, which is its last.
ModelDescription UpTo(const ModelDescription& model, const std::wstring& name) {
    ModelDescription prefix = model;
    auto& features = prefix.documents[0].features;
    auto it = std::find_if(features.begin(), features.end(), [&](const ModelFeature& f) { return f.name == name; });
    if (it != features.end()) features.erase(it + 1, features.end());
    return prefix;
}

TEST(KvsimNewFeatureValues, EachTypeGivenOnlyWhatItNeedsBuildsWhatItsShownValuesDescribe) {
    const ModelDescription sample = EveryType();
    const Opened asGiven = Open(sample);
    std::set<std::wstring> types;
    for (const LeastCase& c : kLeastCases) {
        SCOPED_TRACE(std::string(c.feature, c.feature + wcslen(c.feature)));
        ModelDescription least = UpTo(sample, c.feature);
        ModelFeature& feature = Feature(least, c.feature);
        types.insert(feature.type);
        HsValues kept;
        for (const auto& [key, value] : feature.values.All())
            if (!c.leftOut.count(key)) kept.Set(key, value);
        feature.values = kept;
        ModelDescription shown = least;
        Feature(shown, c.feature).values = Shown(feature);

        const Opened leastOpened = Open(least), shownOpened = Open(shown);
        // What the sample builds, it builds without the values left out.
        EXPECT_EQ(leastOpened.statuses.at(c.feature), asGiven.statuses.at(c.feature));
        EXPECT_EQ(shownOpened.statuses, leastOpened.statuses);
        EXPECT_GT(leastOpened.volume, 0);
        EXPECT_NEAR(shownOpened.volume, leastOpened.volume, 1e-9 * leastOpened.volume);
        EXPECT_EQ(shownOpened.faces, leastOpened.faces);
        EXPECT_EQ(HsAudit::Instance().Report(), "");
    }
    // Every type whose values --values lists, but lofts.
    for (const std::wstring& type : KnownFeatureTypes()) {
        const HsFeatureType* declared = HsFeatureTypes::Find(type);
        if (!declared || declared->Keys().empty() || type == L"Blend" || type == L"BlendCut") continue;
        EXPECT_TRUE(types.count(type)) << std::string(type.begin(), type.end()) << " has no case";
    }
}

// The sample's rib stands across the cavity under the 3 mm top, from wall to wall of
// the plate shelled from its bottom: it adds its 1 mm wall there and nothing else.
TEST(KvsimEveryTypePart, TheRibAddsItsWallAcrossTheCavity) {
    const ModelDescription sample = EveryType();
    const Opened before = Open(UpTo(sample, L"Slope")), with = Open(UpTo(sample, L"Brace"));
    EXPECT_EQ(with.statuses.at(L"Brace"), 0);
    EXPECT_NEAR(with.volume - before.volume, 0.001 * (0.1 - 2 * 0.003) * (0.01 - 0.003), 1e-12);
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// A 1 mm break corner on the outer edge at x = 0.1, y = 0 after every other feature:
// its bevel runs on along the edges tangent to it (the taper's end and the end face's
// top edge), so it takes at most a 1 mm bevel along the end face's front and top.
TEST(KvsimEveryTypePart, ABreakCornerAfterEveryFeatureTakesOnlyItsBevel) {
    ModelDescription sample = EveryType();
    const Opened before = Open(sample);
    ModelFeature corner;
    corner.name = L"EndCorner";
    corner.type = L"BreakCornerFeat";
    const double size = 0.001;
    corner.values.Set("Size", size);
    corner.values.Set("Entities", HsLocators{{kvSelEdge, {0.1, 0.0, 0.005}}});
    sample.documents[0].features.push_back(corner);
    const Opened after = Open(sample);
    EXPECT_EQ(after.statuses.at(L"EndCorner"), 0);
    EXPECT_GT(after.volume, 0);
    EXPECT_LT(after.volume, before.volume);
    EXPECT_LE(before.volume - after.volume, size * size / 2 * (0.06 + 0.01));
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

// The chamfer the sample gives as angle-distance, left without type and angle: the host
// shows a 45-degree bevel, and the part has one, as when they are given.
TEST(KvsimNewFeatureValues, AChamferWithoutTypeAndAngleIsTheBevelItShows) {
    const ModelDescription given = UpTo(EveryType(), L"Bevel");
    ModelDescription least = given, none = given;
    HsValues& bevel = least.documents[0].features.back().values;
    HsValues distanceAndEdge;
    distanceAndEdge.Set("Distance0", bevel.Double("Distance0"));
    distanceAndEdge.Set("ListA", bevel.Locators("ListA"));
    bevel = distanceAndEdge;
    none.documents[0].features.pop_back();
    const Opened withBevel = Open(given), withoutType = Open(least), withoutBevel = Open(none);
    EXPECT_NEAR(withoutType.volume, withBevel.volume, 1e-9 * withBevel.volume);
    EXPECT_EQ(withoutType.faces, withBevel.faces);
    EXPECT_LT(withoutType.volume, withoutBevel.volume - 1e-10);
}

} // namespace
