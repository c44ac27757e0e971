/*
 * Builds a box part with one sketched hole and checks how modKvHole reads, writes, copies and
 * scores it. MakeHole sets the hole's values and its profile sketch separately: the parameter
 * tests depend on the values, the geometry tests on where the sketch and its circle lie. Write
 * tests change the adapter, call WriteDefinition and look at the committed values and the volume.
 * The scoring tests build criteria without a part through Hole, Drafted and EndOptions, and expect
 * passed tests divided by counted tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "adapters/modKvHole.h"
#include "model/modHole.h"
#include "support/AdapterPartTest.h"
#include "support/IdMessageTexts.h"
#include "support/OwnedReport.h"

namespace {

const double kPi = std::acos(-1.0);

class SimpleHoleAdapter : public AdapterPartTest {
protected:
    // The draft angle is 0.1 although the draft flag is off, and both end options are on although
    // the end condition is 0. Tests can thus see whether such inactive values are read or
    // overwritten.
    static HsValues Blind(double diameter, double depth) {
        return {{"Diameter", diameter}, {"Depth", depth},   {"DraftAngle", 0.1},      {"Flag4", true},
                {"DraftFlag", false},   {"EndCondition", LONG(0)}, {"Flag7", true}, {"Flag8", true}};
    }
    // A hole whose profile circle lies at model (x, y) on the top face, its sketch
    // placed at sketchOrigin on that face.
    void MakeHole(HsValues values, double x = 0.05, double y = 0.04, std::array<double, 3> sketchOrigin = {0, 0, kZ}) {
        // The origin is subtracted because curves are drawn in sketch coordinates. For x = 0.05
        // and an origin at 0.05 the circle is drawn at 0, which keeps its place in the model. The
        // captures are by value, so the inner lambda does not depend on this call's arguments
        // staying alive.
        MakeWrappedPart([=](HsPartBuilder& p) {
            p.Feature(L"Hole1", L"SketchHole", values).ProfileSketch(L"Sketch1", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane(sketchOrigin, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(x - sketchOrigin[0], y - sketchOrigin[1], 0.01));
            });
        });
    }
    const HsValues& Committed() const { return Feature(L"Hole1")->Values(); }
    // Everything gets condition 3 except the end condition, whose condition is a separate argument
    // so that a test can leave it out (0) or use another comparison (4).
    static std::unique_ptr<modHole> Hole(double diameter, double depth, int end, int endCondition = 3) {
        auto model = Criteria<modHole>();
        auto* a = Adapter<modKvHole>(model);
        a->SetParameters(modParam<double>(diameter, 3), modParam<double>(depth, 3), modParam<double>(0.0, 3),
                         modParam<bool>(false, 3), modParam<bool>(false, 3), modParam<int>(end, endCondition));
        return model;
    }
    // Takes the model over and returns it, so that calls can be nested inside a table row.
    // EndOptions works the same way.
    static std::unique_ptr<modHole> Drafted(std::unique_ptr<modHole> model, double angle, bool flag4) {
        auto* a = Adapter<modKvHole>(model);
        a->SetDraftFlag(modParam<bool>(true, 3));
        a->SetDraftAngle(modParam<double>(angle, 3));
        a->SetParam4(modParam<bool>(flag4, 3));
        return model;
    }
    static std::unique_ptr<modHole> EndOptions(std::unique_ptr<modHole> model, bool flag7, bool flag8) {
        Adapter<modKvHole>(model)->SetParam7(modParam<bool>(flag7, 3));
        Adapter<modKvHole>(model)->SetParam8(modParam<bool>(flag8, 3));
        return model;
    }
};

TEST_F(SimpleHoleAdapter, ReadsEveryParameter) {
    MakeHole(Blind(0.02, 0.03));
    auto model = ModelOf<modHole>(L"Hole1");
    auto* a = Adapter<modKvHole>(model);
    EXPECT_DOUBLE_EQ(a->GetDiameter().value, 0.02);
    EXPECT_DOUBLE_EQ(a->GetDepth().value, 0.03);
    // The angle is read even though the draft flag is off.
    EXPECT_DOUBLE_EQ(a->GetDraftAngle().value, 0.1);
    EXPECT_TRUE(a->GetParam4().value);
    EXPECT_FALSE(a->GetDraftFlag().value);
    EXPECT_EQ(a->GetEndCondition().value, 0);
    EXPECT_TRUE(a->GetParam7().value);
    EXPECT_TRUE(a->GetParam8().value);
}

TEST_F(SimpleHoleAdapter, DiameterWriteChangesTheVolumeAndLeavesTheEndOptionsOfOtherEnds) {
    MakeHole(Blind(0.02, 0.03));
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * 0.01 * 0.01 * 0.03, 1e-9);
    auto model = ModelOf<modHole>(L"Hole1");
    auto* a = Adapter<modKvHole>(model);
    a->SetDiameter(modParam<double>(0.03, 3));
    // With end condition 3 the hole runs through the full height, so the volume below uses kZ
    // instead of the depth. It also follows the Diameter value, since the profile circle keeps its
    // radius of 0.01.
    a->SetEndCondition(modParam<int>(3, 3));
    a->SetParam7(modParam<bool>(false, 3));
    a->SetParam8(modParam<bool>(false, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * 0.015 * 0.015 * kZ, 1e-9) << "end condition 3 goes through";
    EXPECT_TRUE(Committed().Bool("Flag7"));
    EXPECT_TRUE(Committed().Bool("Flag8"));
    // The adapter still holds false for both options from the first write, which did not pass them
    // on. End condition 5 is what lets them through, so the same values are committed now.
    a->SetEndCondition(modParam<int>(5, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_FALSE(Committed().Bool("Flag7"));
    EXPECT_FALSE(Committed().Bool("Flag8"));
}

TEST_F(SimpleHoleAdapter, FailedHostCallsOfTheWriteLeaveTheCommittedValues) {
    for (const char* op : {"SketchHole::PutDiameter", "SketchHole::PutDraftFlag", "SketchHole::PutFlag4",
                           "SketchHole::PutDraftAngle", "SketchHole::PutEndCondition", "SketchHole::PutDepth",
                           "SketchHole::PutFlag7", "SketchHole::PutFlag8", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        MakeHole(Blind(0.02, 0.03));
        const double before = Volume();
        auto model = ModelOf<modHole>(L"Hole1");
        auto* a = Adapter<modKvHole>(model);
        a->SetDiameter(modParam<double>(0.03, 3));
        // End condition 5 is needed for the write to reach PutFlag7 and PutFlag8; with another end
        // their faults would not fire and the write would succeed.
        a->SetEndCondition(modParam<int>(5, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        EXPECT_DOUBLE_EQ(Committed().Double("Diameter"), 0.02);
        EXPECT_NEAR(Volume(), before, 1e-12);
    }
    MakeHole(Blind(0.02, 0.03));
    auto model = ModelOf<modHole>(L"Hole1");
    Adapter<modKvHole>(model)->SetDiameter(modParam<double>(0.0, 3));
    EXPECT_FALSE(model->GetAdapter()->WriteDefinition()) << "the host refuses a diameter not above 0";
}

TEST_F(SimpleHoleAdapter, FailedReadsKeepWhatWasThere) {
    MakeHole(Blind(0.02, 0.03));
    // The failed diameter stays at 0.0, and the depth is still read, so one lost value does not
    // stop the rest of the read.
    HsFaults::Instance().Arm("SketchHole::GetDiameter", 1);
    auto model = ModelOf<modHole>(L"Hole1");
    HsFaults::Instance().Clear();
    EXPECT_DOUBLE_EQ(Adapter<modKvHole>(model)->GetDiameter().value, 0.0);
    EXPECT_DOUBLE_EQ(Adapter<modKvHole>(model)->GetDepth().value, 0.03);
}

TEST_F(SimpleHoleAdapter, ParametersByEndCondition) {
    // Supplies texts for the two message ids that label the end options, so the expected labels
    // are known strings.
    IdMessageTexts texts{{1301, L"M1301"}, {1302, L"M1302"}};
    struct Case {
        const char* name;
        std::unique_ptr<modHole> criterion, candidate;
        double score;
        std::vector<std::wstring> labels;
    };
    // Diameter, draft flag and end condition make three tests. A blind hole adds the depth, so one
    // difference gives 3/4. Draft on both sides adds the angle and flag 4, giving 3/5 when both
    // differ. End 5 adds an offset, taken from the depth but labelled M455, and two options,
    // giving 3/6. Condition 4 turns the end test round: equal codes fail, hence 2/3.
    Case cases[] = {
        {"blind, depths differ", Hole(0.02, 0.03, 0), Hole(0.02, 0.04, 0), 3.0 / 4.0, {L"M57"}},
        {"end 1 ignores depth", Hole(0.02, 0.03, 1), Hole(0.02, 0.04, 1), 1.0, {}},
        {"end condition not evaluated", Hole(0.02, 0.03, 1, 0), Hole(0.02, 0.03, 2), 1.0, {}},
        {"end condition 4 with equal codes", Hole(0.02, 0.03, 1, 4), Hole(0.02, 0.03, 1), 2.0 / 3.0, {L"M62"}},
        {"draft on both, angle and flag 4 differ", Drafted(Hole(0.02, 0.03, 1), 0.1, true),
         Drafted(Hole(0.02, 0.03, 1), 0.2, false), 3.0 / 5.0, {L"M59", L"M60"}},
        {"draft on one side only", Drafted(Hole(0.02, 0.03, 1), 0.1, true), Hole(0.02, 0.03, 1), 2.0 / 3.0,
         {L"M61"}},
        {"end 5, offset and both options differ", EndOptions(Hole(0.02, 0.03, 5), true, true),
         EndOptions(Hole(0.02, 0.04, 5), false, false), 3.0 / 6.0, {L"M455", L"M1301", L"M1302"}},
        {"end 5, all equal", EndOptions(Hole(0.02, 0.03, 5), true, false),
         EndOptions(Hole(0.02, 0.03, 5), true, false), 1.0, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedReport report;
        EXPECT_DOUBLE_EQ(c.criterion->GetAdapter()->CompareParameters(c.candidate.get(), &report.list), c.score);
        std::vector<std::wstring> labels;
        for (int i = 0; i < report.Size(); ++i)
            labels.push_back(report.Label(i));
        EXPECT_EQ(labels, c.labels);
        // The quick score must agree with the full one in every case, as both have to count the
        // same tests.
        EXPECT_DOUBLE_EQ(c.criterion->GetAdapter()->QuickCompare(c.candidate.get()), c.score);
    }
}

TEST_F(SimpleHoleAdapter, CopyKeepsTheEndConditionAndSkipsConditionSeven) {
    auto target = Hole(0.02, 0.03, 0);
    auto replacement = Hole(0.04, 0.05, 5);
    // Condition 7 marks the depth as not to be copied, so the target keeps 0.03 while the diameter
    // changes to 0.04.
    Adapter<modKvHole>(replacement)->SetDepth(modParam<double>(0.05, 7));
    target->GetAdapter()->CopyParameters(replacement.get());
    auto* a = Adapter<modKvHole>(target);
    EXPECT_DOUBLE_EQ(a->GetDiameter().value, 0.04);
    EXPECT_DOUBLE_EQ(a->GetDepth().value, 0.03);
    EXPECT_EQ(a->GetEndCondition().value, 0);
}

TEST_F(SimpleHoleAdapter, GeometryComparesCentresAndNormalsInModelSpace) {
    MakeHole(Blind(0.02, 0.03));
    auto first = ModelOf<modHole>(L"Hole1");
    // The same circle drawn in a sketch placed elsewhere on the face.
    MakeHole(Blind(0.02, 0.03), 0.05, 0.04, {0.05, 0.04, kZ});
    auto same = ModelOf<modHole>(L"Hole1");
    MakeHole(Blind(0.02, 0.03), 0.03, 0.04);
    auto moved = ModelOf<modHole>(L"Hole1");
    // The sketch coordinates of the two circles differ, (0.05, 0.04) against (0, 0), so a full
    // match shows that the centres are compared after the sketch transform.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(same.get(), nullptr), 1.0);
    OwnedReport report;
    // Two tests count, the centre and the direction. Moving the hole by 0.02 in x fails the first
    // and leaves the second, which gives 0.5.
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(moved.get(), &report.list), 0.5);
    // A hole without a profile: no position test, and its direction matches nothing.
    auto none = Criteria<modHole>();
    EXPECT_DOUBLE_EQ(first->GetAdapter()->CompareGeometry(none.get(), &report.list), 0.0);
    // The report was not cleared after the comparison before, so the entry to check is the last
    // one.
    EXPECT_EQ(report.Label(report.Size() - 1), L"M65");
    EXPECT_EQ(report.Label2(report.Size() - 1), L"M66");
}

TEST_F(SimpleHoleAdapter, NormalsMatchWithinTheToleranceButNotOpposite) {
    // The circle sits at the sketch origin, so tilting or turning the sketch plane leaves its
    // centre in place and the direction test alone decides the outcome.
    auto holeWithNormal = [this](std::array<double, 3> normal) {
        MakeWrappedPart([=](HsPartBuilder& p) {
            p.Feature(L"Hole1", L"SketchHole", Blind(0.02, 0.03)).ProfileSketch(L"Sketch1", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0.05, 0.04, kZ}, normal));
                s.AddCurve(HsFixtures::Circle(0, 0, 0.01));
            });
        });
        return ModelOf<modHole>(L"Hole1");
    };
    auto straight = holeWithNormal({0, 0, 1});
    // Tilted by 1e-5 rad: the dot product is 1 - 5e-11, off 1.0 only by rounding.
    auto rounding = holeWithNormal({1e-5, 0, 1});
    auto opposite = holeWithNormal({0, 0, -1});
    EXPECT_DOUBLE_EQ(straight->GetAdapter()->CompareGeometry(rounding.get(), nullptr), 1.0);
    // Opposite normals give a dot product of -1, so the direction fails while the shared centre
    // still passes: one of two tests.
    EXPECT_DOUBLE_EQ(straight->GetAdapter()->CompareGeometry(opposite.get(), nullptr), 0.5);
}

TEST_F(SimpleHoleAdapter, ProfileHelpersFindTheSketchArcAndCentre) {
    MakeHole(Blind(0.02, 0.03));
    IFeature* feature = Feature(L"Hole1");
    ISketchPoint* centre = GetHoleCentrePoint(feature);
    ASSERT_NE(centre, nullptr);
    double xyz[3] = {};
    centre->GetCoords(xyz);
    EXPECT_DOUBLE_EQ(xyz[0], 0.05);
    // The helper returns a reference that the caller has to release.
    centre->Release();
    // A null feature, or one that is not a hole such as Extrude1, yields a null result, so callers
    // can test the pointer.
    EXPECT_EQ(GetHoleProfileSketch(nullptr), nullptr);
    EXPECT_EQ(GetHoleProfileArc(Feature(L"Extrude1")), nullptr);
}

} // namespace
