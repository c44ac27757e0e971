// A feature whose values the host did not all give is not written: its write would
// put the presets in the lost values' place. Per family of feature types, each read
// the host answers is made to fail in turn: where the write puts that value back (or
// the value decides what goes back), the modify is refused with its message and the
// host's committed values stay as they were; a value read only for comparisons may
// fail, and the modify goes through. A failed query of an optional interface leaves
// the write to put nothing through it, as on a host without it; it is a failed read
// only where a value behind it decides what the write puts.
#include <set>

#include "ModelCases.h"
#include "host/FilletData.h"
#include "host/RibData.h"
#include "host/SimpleHoleData.h"
#include "hostsim/HsDocSnapshot.h"
#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "lists/nrModifyFeature.h"
#include "model/modBreakCorner.h"
#include "model/modChamfer.h"
#include "model/modCircularPattern.h"
#include "model/modCurveDrivenPattern.h"
#include "model/modDome.h"
#include "model/modDraft.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modLinearPattern.h"
#include "model/modLoft.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"
#include "model/modRevolve.h"
#include "model/modRib.h"
#include "model/modScale.h"
#include "model/modShell.h"
#include "model/modSketchPattern.h"
#include "model/modSweep.h"
#include "model/modTablePattern.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"
#include "support/ListPartTest.h"

namespace {

struct UnreadCase {
    const wchar_t* type;
    HsValues values;
    ModelMaker make;
    // Reads (by value name) whose failure leaves the feature modifiable.
    std::set<std::string> notPutBack = {};
    // The reads by value name, when they are not one per value.
    std::vector<std::string> reads = {};
    // Anything else the feature needs.
    std::function<void(HsFeature&)> setUp = nullptr;
    // The host rebuilds the feature with the replacement's values.
    bool rebuilds = true;
    // F and G act on the edges of a 100 x 80 x 60 mm box, which stays as it is.
    bool onBox = false;
    // Reads of an object that the host also hands back empty, without an error.
    std::vector<std::string> emptyReads = {};
};

// A rib with every value its read asks for, option 9 among them.
HsValues Rib() {
    return {{"Flag1", true},     {"Flag2", true},       {"Flag3", true}, {"Flag4", true}, {"Flag5", true},
            {"DraftAngle", 0.05}, {"Thickness", 0.003}, {"Param8", 1},   {"Param9", 2}};
}

HsValues SimpleHole(LONG endCondition) {
    return {{"Depth", 0.02},     {"Diameter", 0.006},          {"DraftAngle", 0.02}, {"Flag4", true},
            {"DraftFlag", true}, {"EndCondition", endCondition}, {"Flag7", true},      {"Flag8", true}};
}

// An optional interface of a feature's data whose query fails during a read.
struct InterfaceCase {
    UnreadCase feature;
    IID iid;
    // The values read through it.
    std::vector<std::string> through;
    // The write puts them through it: the read is marked. Else the feature stays
    // modifiable and the host keeps them.
    bool putBack = true;
};

class UnreadValueTest : public ListPartTest {
protected:
    // One host call that fails during a new read of F, and the values read through it.
    struct LostRead {
        std::string op;
        std::vector<std::string> values;
        bool putBack = true;
        HsFault kind = HsFault::Fail;
    };

    // For each case: the whole fixture reads clean, then each read fails in turn.
    void CheckEachRead(const std::vector<UnreadCase>& cases) {
        for (const UnreadCase& c : cases) {
            SCOPED_TRACE(Narrow(c.type));
            std::vector<std::string> reads = c.reads;
            if (reads.empty())
                for (const auto& value : c.values.All())
                    reads.push_back(value.first);
            for (const std::string& read : reads)
                CheckLostRead(c, {Narrow(c.type) + "::Get" + read, {}, c.notPutBack.count(read) == 0});
            for (const std::string& read : c.emptyReads)
                CheckLostRead(c, {Narrow(c.type) + "::Get" + read, {}, true, HsFault::NullObject});
        }
    }

    void CheckEachInterface(const std::vector<InterfaceCase>& cases) {
        for (const InterfaceCase& c : cases) {
            SCOPED_TRACE(Narrow(c.feature.type));
            CheckLostRead(c.feature, {HsQueryOp(c.iid), c.through, c.putBack});
        }
    }

private:
    // On a new part of the case's feature F and a replacement G of changed values (a
    // modify that goes through changes F): the whole of F reads clean; the lost read.
    void CheckLostRead(const UnreadCase& c, const LostRead& lost) {
        SCOPED_TRACE(lost.op);
        OpenListPart([&](HsPartBuilder& p) {
            if (c.onBox) p.Feature(L"Box", L"Boss");
            p.Feature(L"F", c.type, c.values);
            if (c.setUp) c.setUp(*p.Last());
            p.Feature(L"G", c.type, Changed(c.values));
        });
        if (c.onBox) {
            const HsBrepStepFn keep = [](HsStepContext&) { return true; };
            part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{
                {L"Box", HsBrepSteps::Box(0.1, 0.08, 0.06)}, {L"F", keep}, {L"G", keep}}));
        }
        HsFeature* host = part_->FindFeatureByName(L"F");
        std::unique_ptr<modFeature> whole(c.make(host, part_));
        ASSERT_FALSE(whole->GetAdapter()->ValueReadFailed()) << "the fixture gives every value read";
        std::unique_ptr<modFeature> replacement(c.make(part_->FindFeatureByName(L"G"), part_));
        const HsDocSnapshot before = HsDocSnapshot::Of(*part_);
        const HsValues committed = host->Values();
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(lost.op, 1, lost.kind);
        std::unique_ptr<modFeature> target(c.make(host, part_));
        const int calls = HsFaults::Instance().CallCount(lost.op);
        HsFaults::Instance().Clear();
        EXPECT_EQ(target->GetAdapter()->ValueReadFailed(), lost.putBack);
        ui.Clear();
        const nrModifyResult result =
            ModifyWithRollback(replacement.get(), target.get(), [&] { return c.make(nullptr, nullptr); });
        if (!lost.putBack) {
            if (c.rebuilds) {
                EXPECT_EQ(result, nrModifyResult::Modified) << "the modify goes through";
                EXPECT_EQ(MessageTexts(), Texts{});
            } else {
                EXPECT_GE(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 1) << "the write is tried";
            }
            for (const std::string& value : lost.values) {
                const HsValue* was = committed.Find(value);
                ASSERT_NE(was, nullptr) << value;
                EXPECT_TRUE(*host->Values().Find(value) == *was) << value << " is not written";
            }
            return;
        }
        ASSERT_GE(calls, 1) << "the value is read";
        EXPECT_EQ(result, nrModifyResult::Refused);
        EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 0);
        EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*part_)), "");
        EXPECT_EQ(MessageTexts(),
                  Texts{L"The feature's values could not all be read, so it is left as it is."});
    }
};

TEST_F(UnreadValueTest, FilletsAndChamfers) {
    const HsValues filletFlags{{"Param7", true},  {"Param8", true},  {"Param9", true},
                               {"Param10", true}, {"Param11", true}, {"MultiRadius", false}};
    auto fillet = [&](std::initializer_list<std::pair<const std::string, HsValue>> more) {
        HsValues v = filletFlags;
        for (const auto& m : more)
            v.Set(m.first, m.second);
        return v;
    };
    CheckEachRead({
        // The kind and option 12 are not written but decide what is.
        {L"Fillet", fillet({{"Kind", 0}, {"Radius", 0.004}, {"Param3", 2}}), Maker<modFillet>()},
        // A multi-radius fillet's item count and each item's radius go back; an item
        // not handed back, with an error or without, leaves its radius unread.
        {L"Fillet",
         fillet({{"Kind", 0},
                 {"Radius", 0.004},
                 {"Param3", 2},
                 {"MultiRadius", true},
                 {"Items", HsLocators{HsFixtures::EdgeAt(0, 0, 0.03), HsFixtures::EdgeAt(0.1, 0, 0.03)}},
                 {"ItemRadii", std::vector<double>{0.004, 0.005}}}),
         Maker<modFillet>(),
         {},
         {"ItemCount", "Items", "ItemRadius"},
         nullptr,
         true,
         true,
         {"Items"}},
        // Option 3 goes back for kind 0 only.
        {L"Fillet",
         fillet({{"Kind", 2}, {"Radius", 0.004}, {"Param3", 2}, {"Param12", 0}}),
         Maker<modFillet>(),
         {"Param3"}},
        {L"VarFillet", {{"Param2", 1}, {"Param3", 2}, {"Param7", true}}, Maker<modVariableFillet>()},
        {L"Chamfer",
         {{"Type", 1}, {"Angle", 0.3}, {"Distance0", 0.002}, {"Param9", true}, {"Param10", true}},
         Maker<modChamfer>()},
        {L"Chamfer",
         {{"Type", 2},
          {"Distance0", 0.002},
          {"Distance1", 0.003},
          {"EqualDistance", false},
          {"Param9", true},
          {"Param10", false}},
         Maker<modChamfer>()},
        {L"Chamfer",
         {{"Type", 3},
          {"VertexDistance0", 0.001},
          {"VertexDistance1", 0.002},
          {"VertexDistance2", 0.003},
          {"EqualDistance", false},
          {"Param9", false},
          {"Param10", true}},
         Maker<modChamfer>()},
    });
}

// A query that fails during the read but not at the write: the write must not put the
// presets through the interface, and leaves its values to the host as a host without
// it does. Only a kind-2 fillet is left alone: its option 12, behind the interface,
// decides whether its radius goes back.
TEST_F(UnreadValueTest, OptionalInterfacesTheReadCouldNotQuery) {
    const HsValues hole = SimpleHole(5), blindHole = SimpleHole(0);
    const HsValues filletOptions{{"Param7", true}, {"Param8", true},  {"Param9", true},
                                 {"Param10", true}, {"Param11", true}, {"MultiRadius", false}};
    auto fillet = [&](LONG kind) {
        HsValues v = filletOptions;
        v.Set("Kind", kind);
        v.Set("Radius", 0.004);
        v.Set("Param12", 2);
        return v;
    };
    CheckEachInterface({
        {{L"Chamfer",
          {{"Type", 2},
           {"Distance0", 0.002},
           {"Distance1", 0.003},
           {"EqualDistance", true},
           {"Param9", true},
           {"Param10", true}},
          Maker<modChamfer>()},
         IID_IKvChamferDataEx,
         {"EqualDistance", "Param9", "Param10"},
         false},
        {{L"Chamfer",
          {{"Type", 1}, {"Angle", 0.3}, {"Distance0", 0.002}, {"Param9", true}, {"Param10", true}},
          Maker<modChamfer>()},
         IID_IKvChamferDataEx,
         {"Param9", "Param10"},
         false},
        // Option 12 above 0 keeps a kind-2 radius from being written; its preset is 0.
        {{L"Fillet", fillet(2), Maker<modFillet>()}, IID_IKvFilletData2, {"Param9", "Param10", "Param11", "Param12"}},
        {{L"Fillet", fillet(0), Maker<modFillet>()}, IID_IKvFilletData2, {"Param9", "Param10", "Param11"}, false},
        {{L"Fillet", fillet(3), Maker<modFillet>()}, IID_IKvFilletData2, {"Param9", "Param10", "Param11"}, false},
        {{L"Rib", Rib(), Maker<modRib>()},
         IID_IKvRibData2,
         {"Param8", "Param9"},
         false},
        {{L"SketchHole", hole, Maker<modHole>()}, IID_IKvSimpleHoleData2, {"Flag8"}, false},
        {{L"SketchHole", blindHole, Maker<modHole>()}, IID_IKvSimpleHoleData2, {"Flag8"}, false},
    });
}

TEST_F(UnreadValueTest, ExtrusionsRevolutionsAndHoles) {
    // A solid extrusion with an offset start and two directions, the first ending at
    // an offset: its start plays no part in the write, while its thin type and first
    // thickness go back as read even though it is not thin.
    const HsValues solid{{"Flag1", true},
                         {"Flag2", true},
                         {"Flag3", false},
                         {"Flag4", true},
                         {"Flag5", false},
                         {"Flag6", true},
                         {"Flag14", true},
                         {"DirectionOption1", true},
                         {"DirectionOption2", true},
                         {"DraftFlag1", true},
                         {"DraftFlag2", true},
                         {"EndCondition1", 5},
                         {"EndCondition2", 0},
                         {"EndOptionA1", true},
                         {"EndOptionB1", true},
                         {"Depth1", 0.02},
                         {"Depth2", 0.01},
                         {"DraftAngle1", 0.05},
                         {"DraftAngle2", 0.03},
                         {"StartCondition", 3},
                         {"Value31", 0.001},
                         {"Flag32", true},
                         {"ThinType", 0},
                         {"ThinThickness1", 0.002}};
    // A thin one-direction extrusion with its options 7 and 28: the second direction's
    // values play no part.
    const HsValues thin{{"Flag1", false},
                        {"Flag2", false},
                        {"Flag3", true},
                        {"Flag4", false},
                        {"Flag5", true},
                        {"Flag6", false},
                        {"Flag7", true},
                        {"Value28", 0.004},
                        {"Flag14", false},
                        {"DirectionOption1", false},
                        {"DirectionOption2", true},
                        {"DraftFlag1", false},
                        {"DraftFlag2", true},
                        {"EndCondition1", 0},
                        {"EndCondition2", 0},
                        {"Depth1", 0.02},
                        {"Depth2", 0.01},
                        {"DraftAngle1", 0.0},
                        {"DraftAngle2", 0.03},
                        {"ThinType", 3},
                        {"ThinThickness1", 0.002},
                        {"ThinThickness2", 0.001}};
    HsValues wizard{{"Type", 10},         {"Text1", L"M5"},         {"Text2", L"Normal"},
                    {"Text3", L"Socket"}, {"EndCondition", 0},      {"HoleDiameter", 0.005},
                    {"HoleDepth", 0.02},  {"CBoreDiameter", 0.009}, {"CBoreDepth", 0.005},
                    {"DrillAngle", 2.0},  {"HeadClearance", 0.001}};
    const HsValues hole = SimpleHole(5), blindHole = SimpleHole(0);
    CheckEachRead({
        {L"Boss",
         solid,
         Maker<modBossExtrude>(),
         {"Flag3", "Flag4", "StartCondition", "Value31", "Flag32"}},
        {L"BossThin",
         thin,
         Maker<modBossThin>(),
         {"Flag3", "Flag4", "DirectionOption2", "DraftFlag2", "EndCondition2", "Depth2", "DraftAngle2"}},
        {L"Revolution",
         {{"Param1", 2},
          {"Param2", true},
          {"Thin", true},
          {"Param5", true},
          {"Param6", true},
          {"Angle1", 1.0},
          {"Angle2", 0.5},
          {"ThinType", 3},
          {"ThinThickness1", 0.002},
          {"ThinThickness2", 0.001}},
         Maker<modBossRevolve>(),
         {"Param2"}},
        // A solid revolution's thin type and first thickness go back as read too.
        {L"Revolution",
         {{"Param1", 2},
          {"Param2", true},
          {"Thin", false},
          {"Param5", true},
          {"Param6", true},
          {"Angle1", 1.0},
          {"Angle2", 0.5},
          {"ThinType", 0},
          {"ThinThickness1", 0.002}},
         Maker<modBossRevolve>(),
         {"Param2"}},
        {L"SketchHole", hole, Maker<modHole>()},
        // Flags 7 and 8 go back only with end condition 5.
        {L"SketchHole", blindHole, Maker<modHole>(), {"Flag7", "Flag8"}},
        {L"HoleWzd", wizard, Maker<modWzdHole>()},
    });
}

TEST_F(UnreadValueTest, DraftsDomesAndRibs) {
    CheckEachRead({
        // The kind is never written; the kind-1 flag only compared.
        {L"Draft",
         {{"Kind", 3}, {"Kind3Option", 2}, {"Option", 1}, {"Flag", true}, {"Angle", 0.1}},
         Maker<modDraft>(),
         {"Kind"}},
        {L"Draft",
         {{"Kind", 1}, {"Kind1Flag", true}, {"Option", 1}, {"Flag", true}, {"Angle", 0.1}},
         Maker<modDraft>(),
         {"Kind", "Kind1Flag"}},
        {L"Dome", {{"Param1", true}, {"Param2", true}, {"Distance", 0.004}}, Maker<modDome>()},
        {L"Rib", Rib(), Maker<modRib>()},
    });
}

TEST_F(UnreadValueTest, Patterns) {
    CheckEachRead({
        // The direction kinds are only shown; the second-direction flag is not written.
        {L"LPattern",
         {{"Param3", true},
          {"Param4", true},
          {"Skipped", std::vector<LONG>{2, 4}},
          {"Direction1Kind", 0},
          {"Count1", 3},
          {"Param9", true},
          {"Spacing1", 0.01},
          {"Direction2Kind", 1},
          {"SecondDirection", true},
          {"Count2", 2},
          {"Param10", true},
          {"Spacing2", 0.02},
          {"Param22", true}},
         Maker<modLinearPattern>(),
         {"Direction1Kind", "Direction2Kind", "SecondDirection"}},
        {L"CirPattern",
         {{"Param3", true},
          {"Param4", true},
          {"Param5", true},
          {"Param6", true},
          {"AxisKind", 1},
          {"Count", 4},
          {"Skipped", std::vector<LONG>{1}},
          {"Angle", 1.2}},
         Maker<modCircularPattern>(),
         {"AxisKind"}},
        {L"CurvePattern",
         {{"Param4", true},
          {"Param5", true},
          {"Skipped", std::vector<LONG>{1}},
          {"Count1", 3},
          {"Param6", true},
          {"Param8", false},
          {"Spacing1", 0.01},
          {"Param10", 1},
          {"Param11", 2},
          {"SecondDirection", true},
          {"Param12", true},
          {"Count2", 2},
          {"Param14", false},
          {"Spacing2", 0.02},
          {"Param16", true}},
         Maker<modCurveDrivenPattern>(),
         {"SecondDirection"}},
        {L"MirrorPattern",
         {{"Param3", true}, {"MirrorReferenceKind", 1}},
         Maker<modMirrorPattern>(),
         {"MirrorReferenceKind"}},
        {L"TablePattern",
         {{"Param3", true}, {"Param4", true}, {"ReferenceKind", 2}},
         Maker<modTablePattern>(),
         {"Param4", "ReferenceKind"}},
        {L"SketchPattern",
         {{"Param4", true}, {"ReferenceFlag", true}, {"ReferenceKind", 2}},
         Maker<modSketchPattern>(),
         {"ReferenceFlag", "ReferenceKind"}},
        // Nothing of a mirror solid is written.
        {L"MirrorSolid", {{"Param3", true}, {"Param4", true}}, Maker<modMirrorSolid>(), {"Param3", "Param4"}},
    });
}

TEST_F(UnreadValueTest, ShellsScalesLoftsSweepsAndBreakCorners) {
    // A sweep guided by one curve that is no edge, with code 17 at 1: flag 15 is read
    // because of them, and written whatever they say.
    const HsValues guided{{"GuideCurveTypes", std::vector<LONG>{0}},
                          {"ControlCode", 8},
                          {"ControlAngle", 0.2},
                          {"Param4", true},
                          {"Param21", true},
                          {"StartConstraint", 1},
                          {"EndConstraint", 2},
                          {"Thin", true},
                          {"Param12", true},
                          {"Param14", true},
                          {"Param17", 1},
                          {"Param15", true},
                          {"ThinType", 3},
                          {"Thickness1", 0.002},
                          {"Thickness2", 0.001}};
    CheckEachRead({
        {L"Shell", {{"Thickness", 0.002}, {"Param2", 1}}, Maker<modShell>()},
        {L"Scale",
         {{"Factor1", 1.5}, {"Factor2", 2.0}, {"Factor3", 2.5}, {"Uniform", false}, {"ScaleAbout", 1}},
         Maker<modScale>(),
         {},
         {"Factors", "ScaleAbout"}},
        {L"Blend",
         {{"Boss", true},
          {"Thin", true},
          {"Param4", true},
          {"Closed", true},
          {"Param6", true},
          {"ThinType", 3},
          {"Thickness1", 0.002},
          {"Thickness2", 0.001},
          {"StartConstraint", 1},
          {"StartFactor", 0.5},
          {"StartConstraintFlag", false},
          {"StartOption", true},
          {"StartAngle", 0.2},
          {"StartAngleFlag", true},
          {"EndConstraint", 2},
          {"EndFactor", 0.7},
          {"EndConstraintFlag", false},
          {"EndOption", true},
          {"EndAngle", 0.3},
          {"EndAngleFlag", true},
          {"GuideCurveMode", 1}},
         Maker<modLoft>(),
         {"Boss", "Thin", "StartOption", "StartAngle", "StartAngleFlag", "EndOption", "EndAngle",
          "EndAngleFlag", "GuideCurveMode"},
         {},
         nullptr,
         false}, // no profiles: the host refuses to rebuild it
        {L"Sweep", guided, Maker<modSweep>(), {"ControlAngle", "Param21", "Thin", "Param12"}},
        // No guide curves and the feature's own flag not set: flag 5 is read and written.
        {L"Sweep",
         {{"ControlCode", 2},
          {"Param4", true},
          {"Param5", true},
          {"StartConstraint", 1},
          {"EndConstraint", 2},
          {"Thin", false},
          {"Param12", true},
          {"Param14", true},
          {"Param17", 0},
          {"Param22", 1}},
         Maker<modSweep>(),
         {"Thin", "Param12", "Param22"},
         {},
         [](HsFeature& f) { f.SetFlag(false); }},
        {L"BreakCornerFeat", {{"CornerType", 2}, {"Size", 0.003}}, Maker<modBreakCorner>()},
    });
}

} // namespace
