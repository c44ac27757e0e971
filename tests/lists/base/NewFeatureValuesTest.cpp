// A feature of each type the host declares values of, given only the values its type
// needs (a size, a count, the profiles only the host can hold), is read whole and
// modified by the model class its list makes: the host answers every other value as a
// new feature of the type has it, and the values written back are the ones its
// geometry step reads for a value left out.
#include <array>

#include "ModelCases.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsDocSnapshot.h"
#include "hostsim/HsFeature.h"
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

struct LeastCase {
    const wchar_t* type;
    HsValues values;
    ModelMaker make;
    // Values only the host can hold (document objects): sketches the part is given.
    std::function<void(HsPartBuilder&, HsValues&)> objects = nullptr;
};

IDispatch* LastSketch(HsPartBuilder& p) {
    return static_cast<IDispatch*>(static_cast<IFeature*>(p.Last()));
}

IDispatch* CircleSketch(HsPartBuilder& p, const std::wstring& name, std::array<double, 3> origin,
                        std::array<double, 3> normal) {
    p.Sketch(name, [=](HsSketch& s) {
        s.SetTransform(HsFixtures::SketchPlane(origin, normal));
        s.AddCurve(HsFixtures::Circle(0, 0, 0.005));
    });
    return LastSketch(p);
}

// A loft's two profiles, one above the other.
void LoftProfiles(HsPartBuilder& p, HsValues& values) {
    values.Set("Profiles", std::vector<IDispatch*>{CircleSketch(p, L"S1", {0, 0, 0}, {0, 0, 1}),
                                                   CircleSketch(p, L"S2", {0, 0, 0.02}, {0, 0, 1})});
}

// A sweep's profile across x and its straight path along x.
void SweepProfileAndPath(HsPartBuilder& p, HsValues& values) {
    values.Set("Profile", CircleSketch(p, L"S1", {0, 0, 0}, {1, 0, 0}));
    p.Sketch(L"S2", [](HsSketch& s) {
        s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
        HsCurveData line;
        line.points = {{0, 0, 0}, {0.05, 0, 0}};
        s.AddCurve(line);
    });
    values.Set("Path", LastSketch(p));
}

std::vector<LeastCase> LeastCases() {
    const HsValues depth{{"Depth1", 0.01}}, thin{{"Depth1", 0.01}, {"ThinThickness1", 0.001}};
    return {
        {L"Boss", depth, Maker<modBossExtrude>()},
        {L"Cut", depth, Maker<modCutExtrude>()},
        {L"BossThin", thin, Maker<modBossThin>()},
        {L"CutThin", thin, Maker<modCutThin>()},
        {L"Revolution", {}, Maker<modBossRevolve>()},
        {L"RevCut", {}, Maker<modCutRevolve>()},
        {L"RevolutionThin", {{"ThinThickness1", 0.001}}, Maker<modBossRevolveThin>()},
        {L"RevCutThin", {{"ThinThickness1", 0.001}}, Maker<modCutRevolveThin>()},
        {L"Sweep", {}, Maker<modSweep>(), SweepProfileAndPath},
        {L"SweepCut", {}, Maker<modCutSweep>(), SweepProfileAndPath},
        {L"Blend", {}, Maker<modLoft>(), LoftProfiles},
        {L"BlendCut", {}, Maker<modCutLoft>(), LoftProfiles},
        {L"SketchHole", {{"Diameter", 0.006}, {"Depth", 0.01}}, Maker<modHole>()},
        {L"HoleWzd", {{"Type", 0}, {"Diameter", 0.006}, {"Depth", 0.01}}, Maker<modWzdHole>()},
        {L"Fillet", {{"Radius", 0.002}}, Maker<modFillet>()},
        {L"VarFillet", {}, Maker<modVariableFillet>()},
        {L"Chamfer", {{"Type", 2}, {"Distance0", 0.001}, {"Distance1", 0.001}}, Maker<modChamfer>()},
        {L"Draft", {}, Maker<modDraft>()},
        {L"Rib", {{"Thickness", 0.002}}, Maker<modRib>()},
        {L"Dome", {{"Distance", 0.002}}, Maker<modDome>()},
        {L"Shell", {{"Thickness", 0.001}}, Maker<modShell>()},
        {L"Scale", {}, Maker<modScale>()},
        {L"BreakCornerFeat", {{"Size", 0.001}}, Maker<modBreakCorner>()},
        {L"LPattern", {{"Count1", 2}}, Maker<modLinearPattern>()},
        {L"CirPattern", {{"Count", 2}}, Maker<modCircularPattern>()},
        {L"CurvePattern", {{"Count1", 2}}, Maker<modCurveDrivenPattern>()},
        {L"SketchPattern", {}, Maker<modSketchPattern>()},
        {L"TablePattern", {}, Maker<modTablePattern>()},
        {L"MirrorPattern", {}, Maker<modMirrorPattern>()},
        {L"MirrorSolid", {}, Maker<modMirrorSolid>()},
    };
}

class NewFeatureValuesTest : public ListPartTest {};

TEST_F(NewFeatureValuesTest, EveryTypeGivenOnlyWhatItNeedsIsReadWholeAndModified) {
    for (LeastCase& c : LeastCases()) {
        SCOPED_TRACE(Narrow(c.type));
        OpenListPart([&](HsPartBuilder& p) {
            HsValues values = c.values;
            if (c.objects) c.objects(p, values);
            p.Feature(L"F", c.type, values);
        });
        HsFeature* feature = part_->FindFeatureByName(L"F");
        ASSERT_EQ(feature->Status(), 0);
        std::unique_ptr<modFeature> target(c.make(feature, part_));
        ASSERT_FALSE(target->GetAdapter()->ValueReadFailed());
        // The feature's own values as the replacement: each value read goes back.
        std::unique_ptr<modFeature> replacement(c.make(feature, part_));
        ui.Clear();
        EXPECT_EQ(ModifyWithRollback(replacement.get(), target.get(), [&] { return c.make(nullptr, nullptr); }),
                  nrModifyResult::Modified);
        EXPECT_TRUE(ui.MessageBoxes().empty());
        EXPECT_EQ(feature->Status(), 0);
    }
}

} // namespace
