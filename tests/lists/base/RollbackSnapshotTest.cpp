// Rollback of a failed write puts back every value the write writes: for each model
// class a list modifies, a feature with non-default values is modified, its write
// made to fail, and the restore written; the host's committed values are then the
// ones it had, key for key.
#include <map>

#include "ModelCases.h"
#include "hostsim/HsDocSnapshot.h"
#include "lists/nrModifyFeature.h"
#include "model/modBreakCorner.h"
#include "model/modChamfer.h"
#include "model/modCircularPattern.h"
#include "model/modDome.h"
#include "model/modDraft.h"
#include "model/modExtrude.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modLinearPattern.h"
#include "model/modRevolve.h"
#include "model/modRib.h"
#include "model/modScale.h"
#include "model/modShell.h"
#include "model/modSweep.h"
#include "support/ListPartTest.h"

namespace {

// One feature type as the host names it, the values its feature is given, and the maker of the
// model class that reads and writes it.
struct ClassCase {
    const wchar_t* type;
    HsValues values;
    ModelMaker make;
};

// Both tests draw on this table. A new entry needs values that differ from the model's presets,
// since a key the restore misses shows only if its value differs from what is left there. Whole
// numbers such as a kind, type or count are the same in the replacement, because Changed alters
// only doubles and flags.
std::vector<ClassCase> Cases() {
    return {
        {L"Chamfer",
         {{"Type", 2}, {"Angle", 0.3}, {"Distance0", 0.002}, {"Distance1", 0.003}, {"EqualDistance", false},
          {"Param9", true}, {"Param10", true}},
         Maker<modChamfer>()},
        {L"Dome", {{"Param1", true}, {"Param2", true}, {"Distance", 0.004}}, Maker<modDome>()},
        {L"Draft",
         {{"Kind", 3}, {"Kind3Option", 2}, {"Kind1Flag", true}, {"Option", 1}, {"Flag", true}, {"Angle", 0.1}},
         Maker<modDraft>()},
        {L"Rib",
         {{"Flag1", true}, {"Flag2", true}, {"Flag3", true}, {"Flag4", true}, {"Flag5", true}, {"DraftAngle", 0.05},
          {"Thickness", 0.003}, {"Param8", 1}, {"Param9", 2}},
         Maker<modRib>()},
        {L"Fillet",
         {{"Kind", 0}, {"Radius", 0.004}, {"Param3", 2}, {"MultiRadius", true}, {"Param7", true}, {"Param8", true},
          {"Param9", true}, {"Param10", true}, {"Param11", true}},
         Maker<modFillet>()},
        {L"SketchHole",
         {{"Depth", 0.02}, {"Diameter", 0.006}, {"DraftAngle", 0.02}, {"Flag4", true}, {"DraftFlag", true},
          {"EndCondition", 5}, {"Flag7", true}, {"Flag8", true}},
         Maker<modHole>()},
        {L"Boss",
         {{"EndCondition1", 0}, {"Depth1", 0.02}, {"EndCondition2", 0}, {"Depth2", 0.01}, {"DraftFlag1", true},
          {"DraftAngle1", 0.05}, {"Flag1", true}, {"Flag2", true}, {"Flag5", false}, {"ThinType", 0},
          {"ThinThickness1", 0.002}, {"DirectionOption1", true}, {"DirectionOption2", true}, {"DraftAngle2", 0.03},
          {"DraftFlag2", true}, {"Flag6", true}, {"Flag14", true}},
         Maker<modBossExtrude>()},
        {L"Revolution",
         {{"Param1", 1}, {"Param2", true}, {"Thin", false}, {"Angle1", 1.0}, {"Angle2", 0.5}, {"Param5", true},
          {"Param6", true}, {"ThinType", 0}, {"ThinThickness1", 0.002}},
         Maker<modBossRevolve>()},
        {L"Sweep",
         {{"ControlCode", 2}, {"ControlAngle", 0.2}, {"Param4", true}, {"Param5", true}, {"Param12", true},
          {"Param14", true}, {"Param15", true}, {"Param17", 1}, {"Param21", true}, {"StartConstraint", 1},
          {"EndConstraint", 2}},
         Maker<modSweep>()},
        {L"Shell", {{"Thickness", 0.002}, {"Param2", 1}}, Maker<modShell>()},
        {L"Scale",
         {{"Factor1", 1.5}, {"Factor2", 2.0}, {"Factor3", 2.5}, {"Uniform", false}, {"ScaleAbout", 1}},
         Maker<modScale>()},
        {L"BreakCornerFeat", {{"CornerType", 2}, {"Size", 0.003}}, Maker<modBreakCorner>()},
        {L"LPattern",
         {{"Param3", true}, {"Param4", true}, {"Param9", true}, {"Param10", true}, {"Param22", true}, {"Count1", 3},
          {"Count2", 2}, {"Spacing1", 0.01}, {"Spacing2", 0.02}, {"SecondDirection", true},
          {"Skipped", std::vector<LONG>{2}}},
         Maker<modLinearPattern>()},
        {L"CirPattern",
         {{"Param3", true}, {"Param4", true}, {"Param5", true}, {"Param6", true}, {"Count", 4}, {"Angle", 1.2},
          {"Skipped", std::vector<LONG>{1}}},
         Maker<modCircularPattern>()},
    };
}

class RollbackSnapshotTest : public ListPartTest {};

TEST_F(RollbackSnapshotTest, AFailedWriteIsRolledBackKeyForKey) {
    for (ClassCase& c : Cases()) {
        SCOPED_TRACE(Narrow(c.type));
        // F is the feature to modify and G supplies the replacement. Changed turns a distance of
        // 0.002 into 0.002 * 1.5 + 0.001 = 0.004 and flips each flag, so a value the restore
        // leaves out differs from the one F had.
        OpenListPart([&](HsPartBuilder& p) {
            p.Feature(L"F", c.type, c.values);
            p.Feature(L"G", c.type, Changed(c.values));
        });
        HsFeature* feature = part_->FindFeatureByName(L"F");
        // Taken of the whole part, so a change to G would show in the comparison as well as one to
        // F.
        const HsDocSnapshot before = HsDocSnapshot::Of(*part_);
        // Both models live only until the end of this pass and are gone before the next
        // OpenListPart.
        std::unique_ptr<modFeature> target(c.make(feature, part_));
        // The other feature's values as the replacement, every one set.
        std::unique_ptr<modFeature> replacement(c.make(part_->FindFeatureByName(L"G"), part_));
        ui.Clear();
        // Armed once both models are built. Call 1 is the write and fails; call 2 is the restore
        // and succeeds, as only the one call is armed.
        HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
        // The last argument makes a model of the same class with no feature and no document behind
        // it, so ModifyWithRollback, which does not know the class, can get a blank one.
        const nrModifyResult result =
            ModifyWithRollback(replacement.get(), target.get(), [&] { return c.make(nullptr, nullptr); });
        HsFaults::Instance().Clear();
        EXPECT_EQ(result, nrModifyResult::RolledBack);
        EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*part_)), "");
        // One message means that only the write failed. A restore that fails as well tells the
        // user a second time.
        EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    }
}

// A feature whose size the host did not give when it was read is not written: a failed
// write's rollback would put the made-up value back. The user is told.
TEST_F(RollbackSnapshotTest, AFeatureWithAnUnreadSizeIsLeftAsItIs) {
    // For each type, the host call that reads its size. The keys are strings and not pointers, so
    // the lookup by a case's type compares the text.
    const std::map<std::wstring, const char*> lostReads = {{L"Fillet", "Fillet::GetRadius"},
                                                           {L"Chamfer", "Chamfer::GetDistance0"},
                                                           {L"SketchHole", "SketchHole::GetDiameter"},
                                                           {L"Boss", "Boss::GetDepth1"}};
    for (ClassCase& c : Cases()) {
        const auto lost = lostReads.find(c.type);
        // The table is shared with the test above, and only the four types that have an entry in
        // the map are tried here.
        if (lost == lostReads.end()) continue;
        SCOPED_TRACE(lost->second);
        OpenListPart([&](HsPartBuilder& p) {
            p.Feature(L"F", c.type, c.values);
            p.Feature(L"G", c.type, Changed(c.values));
        });
        const HsDocSnapshot before = HsDocSnapshot::Of(*part_);
        // The model reads its values while it is being made, so the fault has to be armed before
        // that. The first call is then the target's own read of its size.
        HsFaults::Instance().Arm(lost->second, 1);
        std::unique_ptr<modFeature> target(c.make(part_->FindFeatureByName(L"F"), part_));
        // Shows that the read took place and met the fault. Without it the target would be whole,
        // and the checks below would say nothing about a lost value.
        ASSERT_EQ(HsFaults::Instance().CallCount(lost->second), 1);
        // Disarmed before the replacement is made, so that G is read whole and the target is the
        // only model with a lost value.
        HsFaults::Instance().Clear();
        std::unique_ptr<modFeature> replacement(c.make(part_->FindFeatureByName(L"G"), part_));
        ui.Clear();
        const nrModifyResult result =
            ModifyWithRollback(replacement.get(), target.get(), [&] { return c.make(nullptr, nullptr); });
        EXPECT_EQ(result, nrModifyResult::Refused);
        // The equal snapshots below could also come from a write that was rolled back. No call at
        // all shows that the refusal comes before anything is applied.
        EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 0);
        EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*part_)), "");
        EXPECT_EQ(MessageTexts(), Texts{L"The feature's values could not all be read, so it is left as it is."});
    }
}

} // namespace
