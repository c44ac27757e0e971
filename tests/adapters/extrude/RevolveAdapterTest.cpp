// The revolve adapter on revolutions the kernel builds: reads, the write with its
// status check, copies, comparisons and the leaf models.
#include <cmath>

#include "adapters/modKvRevolve.h"
#include "adapters/modKvExtrude.h"
#include "model/modRevolve.h"
#include "support/AdapterPartTest.h"
#include "support/IdMessageTexts.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

constexpr double kRadius = 0.02, kHeight = 0.01;

// Volume of a slice of a disc: angle / 2 * r * r * h. A quarter turn gives 0.7854 * 0.0004 * 0.01,
// about 3.14e-6. It holds because the rectangle touches the axis; with a gap between them the
// solid would be part of a ring.
double Sector(double angle) {
    return angle / 2 * kRadius * kRadius * kHeight;
}

class RevolveTest : public AdapterPartTest {
protected:
    // Param1 is 0, so one direction is used and Angle2 adds nothing to the solid. It is 0.5 all
    // the same, to show when it is read, put or compared.
    static HsValues RevolveValues(double angle) {
        return {{"Param1", 0},        {"Param2", true},         {"Thin", false},
                {"Param5", false},    {"Param6", true},         {"Angle1", angle},
                {"Angle2", 0.5},      {"ThinType", 0},          {"ThinThickness1", 0.001},
                {"ThinThickness2", 0.002}, {"AxisType", 5},
                {"AxisOrigin", std::vector<double>{0.05, kY / 2, 0}},
                {"AxisDirection", std::vector<double>{0, 0, 1}}};
    }
    // A rectangle beside the axis on the plane y = kY / 2, turned about the vertical
    // axis through (0.05, kY / 2): a sector of a disc on the box's top face.
    HsDocument* RevolvedPart(HsValues values) {
        return MakeWrappedPart(
            [&](HsPartBuilder& p) {
                p.Feature(L"Rev1", L"Revolution", values).ProfileSketch(L"Sketch2", [](HsSketch& s) {
                    s.SetTransform(HsFixtures::SketchPlane({0, kY / 2, 0}, {0, 1, 0}));
                    // The second axis of this sketch plane points down, hence the negative
                    // coordinates: -(kZ + kHeight) to -kZ is the layer just above the box. The
                    // left side lies at 0.05, on the axis itself.
                    HsFixtures::Rectangle(s, 0.05, -(kZ + kHeight), 0.05 + kRadius, -kZ);
                });
            });
    }
    // Null when the adapter is not a revolve adapter; the tests rely on getting one and do not
    // check.
    static modKvRevolve* Rv(modFeature& model) { return dynamic_cast<modKvRevolve*>(model.GetAdapter()); }
};

TEST_F(RevolveTest, ModifyingTheAngleChangesTheVolumeAndARefusedOneIsRestored) {
    RevolvedPart(RevolveValues(M_PI / 2));
    EXPECT_NEAR(Volume(), kBoxVolume + Sector(M_PI / 2), 1e-10);
    auto model = ModelOf<modBossRevolve>(L"Rev1");
    modKvRevolve* a = Rv(*model);
    EXPECT_DOUBLE_EQ(a->GetAngle1().value, M_PI / 2);
    EXPECT_EQ(a->GetAngle2().value, 0.5);
    a->SetAngle1(modParam<double>(M_PI, 3));
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Calls("Revolution::PutThinThickness2"), 0);
    EXPECT_NEAR(Volume(), kBoxVolume + Sector(M_PI), 1e-10);
    // The two values lie just outside what is accepted, at no turn at all and at slightly more
    // than a full one. The adapter keeps the refused angle, so a good one has to be set before the
    // next write can succeed.
    for (double refused : {0.0, 2 * M_PI + 0.1}) {
        a->SetAngle1(modParam<double>(refused, 3));
        EXPECT_FALSE(a->WriteDefinition());
    }
    a->SetAngle1(modParam<double>(M_PI / 2, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume + Sector(M_PI / 2), 1e-10);
    // Two directions.
    a->SetParam1(modParam<int>(2, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume + Sector(M_PI / 2 + 0.5), 1e-10);
    EXPECT_TRUE(a->Suppress());
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-10);
}

TEST_F(RevolveTest, AWriteFailsOnAFailedPutOrAStatusOtherThan0AfterTheModify) {
    RevolvedPart(RevolveValues(M_PI / 2));
    // Angle2 is in the list although Param1 is 0: the revolve write puts it even for one
    // direction, or its fault would not make the write fail. The second thickness is not put, as
    // the test before shows.
    const char* ops[] = {"Revolution::PutParam1", "Revolution::PutParam5", "Revolution::PutAngle1",
                         "Revolution::PutAngle2", "Revolution::PutThinType", "Revolution::PutParam6",
                         "Revolution::PutThinThickness1", "IFeature::ApplyDefinition", "IFeature::GetStatus"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        auto model = ModelOf<modBossRevolve>(L"Rev1");
        modKvRevolve* a = Rv(*model);
        a->SetAngle1(modParam<double>(M_PI, 3));
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        // A failed status read comes after a modify that went through.
        const double expected = std::string(op) == "IFeature::GetStatus" ? M_PI : M_PI / 2;
        EXPECT_DOUBLE_EQ(Committed(L"Rev1").Double("Angle1"), expected);
        // Brings the part back to M_PI / 2 for the next round. After the status case this is a
        // real change, so the expected angle of a later entry would be wrong without it.
        auto restore = ModelOf<modBossRevolve>(L"Rev1");
        Rv(*restore)->SetAngle1(modParam<double>(M_PI / 2, 3));
        EXPECT_TRUE(Rv(*restore)->WriteDefinition());
    }
    // A failed direction-2 read keeps its own preset.
    HsFaults::Instance().Arm("Revolution::GetAngle2", 1);
    auto model = ModelOf<modBossRevolve>(L"Rev1");
    EXPECT_EQ(Rv(*model)->GetAngle2().value, 0.0);
}

TEST_F(RevolveTest, ThicknessesSumPerSideAndDirectionsCountAsOneItem) {
    HsValues a = RevolveValues(1.0), b = RevolveValues(1.0);
    // Side a has thin type 3, where both thicknesses add up. Side b has type 2 and still stores
    // 0.002 as its second thickness, but that must not be added, or its total would be 0.005.
    a.Set("Thin", true);
    a.Set("ThinType", 3);
    b.Set("Thin", true);
    b.Set("ThinType", 2);
    b.Set("ThinThickness1", 0.003);
    HsDocument* pa = RevolvedPart(a);
    HsDocument* pb = RevolvedPart(b);
    auto ma = ModelOf<modBossRevolve>(L"Rev1", pa), mb = ModelOf<modBossRevolve>(L"Rev1", pb);
    OwnedReport report;
    // 0.001 + 0.002 against 0.003: the totals agree; only the thin type differs.
    EXPECT_DOUBLE_EQ(ma->GetAdapter()->CompareParameters(mb.get(), &report.list), 6.0 / 7.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M222");
    // The Find page's criterion: Param5 open, direction 2 can hold the angle.
    auto criteria = Criteria<modCutRevolve>();
    modKvRevolve* k = Rv(*criteria);
    k->SetParam1(modParam<int>(0, 0));
    k->SetParam2(modParam<bool>(false, 0));
    k->SetParam4(modParam<bool>(false, 0));
    k->SetParam5(modParam<bool>(false, 0));
    // Both angles ask for 0.5. The first candidate has 1.0 in direction 1, and its stored Angle2
    // of 0.5 does not help because its Param1 is 0.
    k->SetAngle1(modParam<double>(0.5, 3));
    k->SetAngle2(modParam<double>(0.5, 3));
    EXPECT_DOUBLE_EQ(k->CompareParameters(ma.get(), nullptr), 0.0);
    HsValues c = RevolveValues(1.0);
    // Now direction 2 is in use and its 0.5 meets the criterion. Direction 1 still fails with 1.0,
    // yet the score is 1.0: the two directions are one item, met when either holds the value.
    c.Set("Param1", 2);
    HsDocument* pc = RevolvedPart(c);
    auto mc = ModelOf<modBossRevolve>(L"Rev1", pc);
    EXPECT_DOUBLE_EQ(k->CompareParameters(mc.get(), nullptr), 1.0);
    int compared = -1, matched = -1;
    k->CountForwardValueMatch(Rv(*mc), &compared, &matched);
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(matched, 0);
    // The counters are overwritten by each call, so compared stays at 1.
    k->CountReverseValueMatch(Rv(*mc), &compared, &matched);
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(matched, 1);
}

TEST_F(RevolveTest, GeometryComparesSketchAndAxis) {
    IdMessageTexts texts{{1303, L"M1303"}, {1304, L"M1304"}};
    // Two lines of a sketch beside the box, for axes of type 10.
    std::vector<IDispatch*> lines;
    // Builds a new part on every call and returns the model of its revolution. The argument axis,
    // 0 or 1, picks one of two lines for type 10 and one of two vertical edges for other types.
    auto revolved = [&](LONG type, int axis) {
        HsDocument* part = MakeWrappedPart([&](HsPartBuilder& p) {
            p.Sketch(L"AxisSketch", [&](HsSketch& s) {
                // The list keeps the lines of the latest part only, so that the index below refers
                // to the part just built.
                lines.clear();
                for (double length : {0.01, 0.02}) {
                    HsCurveData line;
                    line.points = {{0.3, 0.3, 0}, {0.3 + length, 0.3, 0}};
                    lines.push_back(static_cast<IKvSketchCurve*>(s.AddCurve(line)));
                }
            });
            HsValues v = RevolveValues(1.0);
            v.Set("AxisType", type);
            p.Feature(L"Rev1", L"Revolution", v).ProfileSketch(L"Sketch2", [](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, kY / 2, 0}, {0, 1, 0}));
                HsFixtures::Rectangle(s, 0.05, -(kZ + kHeight), 0.05 + kRadius, -kZ);
            });
        });
        // The axis is set on the finished part because its lines and edges can be picked only
        // then, and before the model is made, which reads it.
        HsValues& v = part->FindFeatureByName(L"Rev1")->Values();
        if (type == 10)
            v.Set("Axis", lines[size_t(axis)]);
        else
            v.Set("Axis", HsFixtures::EdgeAt(axis == 0 ? 0 : kX, 0, kZ / 2));
        return ModelOf<modBossRevolve>(L"Rev1", part);
    };
    struct Case {
        const char* name;
        LONG type;
        int axis2;
        double score;
        std::vector<Entry> entries;
    };
    // Param6, the sketch, the axis type, then the axes: by type and shape (edges) or
    // by kind and shape (lines).
    const Case cases[] = {
        {"the same edge", 1, 0, 1.0, {}},
        {"another edge", 1, 1, 4.0 / 5.0, {{L"-", L"-", L"M1304", L"M39"}}},
        {"the same line", 10, 0, 1.0, {}},
        {"a longer line", 10, 1, 4.0 / 5.0, {{L"-", L"-", L"M1304", L"M39"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = revolved(c.type, 0);
        auto b = revolved(c.type, c.axis2);
        OwnedReport report;
        EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), c.score);
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i)
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
    }
    // Axis types that differ: the type alone is compared.
    auto edge = revolved(1, 0);
    auto line = revolved(10, 0);
    OwnedReport report;
    EXPECT_DOUBLE_EQ(edge->GetAdapter()->CompareGeometry(line.get(), &report.list), 2.0 / 3.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M860", L"M867", L"M1303", L""}));
    // A flagged sub-object on either side answers 1.0 whatever the references.
    Feature(L"Rev1")->AddSubObject(true, nullptr);
    EXPECT_DOUBLE_EQ(edge->GetAdapter()->CompareGeometry(line.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(line->GetAdapter()->CompareGeometry(edge.get(), nullptr), 1.0);
    // Without the other's adapter: 0.0.
    EXPECT_DOUBLE_EQ(edge->GetAdapter()->CompareGeometry(nullptr, nullptr), 0.0);
}

TEST_F(RevolveTest, MultiBodySettingsCountOnTwoSolidParts) {
    // The host feature's own flag (Param3) is off, so the settings count.
    auto twoSolids = [](bool multiBody) {
        // The flag is captured by value, since the returned function runs after this call has
        // ended.
        return [multiBody](HsPartBuilder& p) {
            HsValues v = RevolveValues(1.0);
            v.Set("MultiBody", multiBody);
            v.Set("MultiBodyCount", 2);
            p.Feature(L"Rev1", L"Revolution", v).ProfileSketch(L"Sketch2", [](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, kY / 2, 0}, {0, 1, 0}));
                HsFixtures::Rectangle(s, 0.05, -(kZ + kHeight), 0.05 + kRadius, -kZ);
            });
            // Set once the feature exists and before any model is made from the part.
            p.Doc().FindFeatureByName(L"Rev1")->SetFlag(false);
            p.Feature(L"Boss2", L"Boss", {{"Depth1", 0.01}, {"EndCondition1", 0}})
                .ProfileSketch(L"Sketch3", [](HsSketch& s) {
                    s.SetTransform(TopFace());
                    s.AddCurve(HsFixtures::Circle(0.3, 0.3, 0.01));
                });
        };
    };
    HsDocument* p1 = MakeWrappedPart(twoSolids(true));
    HsDocument* p2 = MakeWrappedPart(twoSolids(false));
    auto a = ModelOf<modBossRevolve>(L"Rev1", p1), b = ModelOf<modBossRevolve>(L"Rev1", p2);
    // The settings are compared on parts of more than one solid, so the test stops here if the
    // boss did not come out as a body of its own.
    ASSERT_EQ(modKvExtrude::SolidBodyCount(p1), 2);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    OwnedReport report;
    // Param6, the sketch, the axis type, then the multi-body flags differ.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 3.0 / 4.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M778");
    // With the flag on, the settings are left out.
    p1->FindFeatureByName(L"Rev1")->SetFlag(true);
    auto flagged = ModelOf<modBossRevolve>(L"Rev1", p1);
    EXPECT_DOUBLE_EQ(flagged->GetAdapter()->CompareGeometry(b.get(), nullptr), 1.0);
}

TEST_F(RevolveTest, LeafModelsAnswerCodesAndTypeNames) {
    struct Case {
        std::unique_ptr<modFeature> model;
        int code;
        CString name;
        const wchar_t* expected;
    };
    // Made without a part or feature, the models must still answer. The first entry is the base
    // class, with code 13 and an empty type name.
    Case cases[] = {
        {std::make_unique<modRevolve>(nullptr, nullptr), 13, CString(), L""},
        {std::make_unique<modCutRevolve>(nullptr, nullptr), 14, modCutRevolve::GetTypeName(), L"RevCut"},
        {std::make_unique<modCutRevolveThin>(nullptr, nullptr), 15, modCutRevolveThin::GetTypeName(), L"RevCutThin"},
        {std::make_unique<modBossRevolve>(nullptr, nullptr), 16, modBossRevolve::GetTypeName(), L"Revolution"},
        {std::make_unique<modBossRevolveThin>(nullptr, nullptr), 17, modBossRevolveThin::GetTypeName(),
         L"RevolutionThin"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.model->GetFeatureType(), c.code);
        EXPECT_EQ(c.name, CString(c.expected));
        EXPECT_NE(Adapter<modKvRevolve>(c.model), nullptr);
        // The leaf models must also be reachable as modRevolve, the base they share.
        EXPECT_NE(dynamic_cast<modRevolve*>(c.model.get()), nullptr);
    }
}

} // namespace
