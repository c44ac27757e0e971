/*
 * Tests the adapters of table driven and sketch driven patterns against a simulated host. Each
 * fixture builds the box with its seed hole, adds the pattern under test and hands out typed
 * adapters for models of it. The tests then change host values, or values in the model alone, and
 * look at the score of a comparison together with the entries it leaves in a report. Scores are
 * mostly shares of matching parts, so a value such as 2 / 3 tells how many parts took part as well
 * as how many agreed.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvSketchPattern.h"
#include "adapters/modKvTablePattern.h"
#include "model/modSketchPattern.h"
#include "model/modTablePattern.h"

namespace {

using Table = modKvTablePattern;
using SketchDriven = modKvSketchPattern;

class TablePatternTest : public PatternTest {
protected:
    // TablePattern1: Hole1 from its centre (20, 20) to two more points; TablePattern2
    // the same with other values where a test says so. Two sketches, Place1 on the top
    // face and Place2 above it, serve as transform entities.
    void MakeTables(const std::function<void(HsValues&)>& second = nullptr) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            // Both sketches come before the patterns and hold no entities; the tests use them only
            // for their placements.
            p.Sketch(L"Place1", [](HsSketch& s) { s.SetTransform(TopFace()); });
            p.Sketch(L"Place2", [](HsSketch& s) { s.SetTransform(HsFixtures::SketchPlane({0, 0, 0.1}, {0, 0, 1})); });
            // The point values are one flat list of x, y, z, so these six numbers are the two
            // points (40, 20) and (60, 50) in mm.
            HsValues v{{"SeedFeatures", Seeds(hole)},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param3", true},
                       {"Param4", false},
                       {"ReferenceKind", LONG(2)},
                       {"ReferenceEntity", HsFixtures::VertexAt(0, 0, kZ)},
                       {"TransformEntity", static_cast<IDispatch*>(nullptr)},
                       {"FirstPoint", std::vector<double>{0.02, 0.02, 0.0}},
                       {"PointValues", std::vector<double>{0.04, 0.02, 0.0, 0.06, 0.05, 0.0}}};
            p.Feature(L"TablePattern1", L"TablePattern", v);
            // Runs after the first pattern has been added, so a change reaches TablePattern2 only.
            // Without one the two patterns have equal definitions.
            if (second) second(v);
            p.Feature(L"TablePattern2", L"TablePattern", v);
        });
    }
    Table* A(const std::unique_ptr<modTablePattern>& m) { return AdapterOf<Table>(m); }
};

TEST_F(TablePatternTest, EachTablePointCutsOneHoleAndOnlyParam3IsWritten) {
    // The seventh number starts a third point but does not complete it, and must not be counted.
    MakeTables([](HsValues& v) {
        v.Set("PointValues", std::vector<double>{0.04, 0.02, 0.0, 0.06, 0.05, 0.0, 0.5});
    });
    // Leaves TablePattern1 as the only active pattern, so the volume speaks for it alone: the seed
    // and two copies make three holes.
    Feature(L"TablePattern2")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    auto model = ModelOf<modTablePattern>(L"TablePattern1");
    auto seven = ModelOf<modTablePattern>(L"TablePattern2");
    // The first point counts too: 6 / 3 + 1 = 3, and for seven values 7 / 3 rounds down to 2,
    // which again gives 3.
    EXPECT_EQ(A(model)->GetParam5().value, 3) << "6 point values";
    EXPECT_EQ(A(seven)->GetParam5().value, 3) << "7 point values";
    EXPECT_EQ(A(model)->GetReferenceMode().value, 1);

    auto replacement = Criteria<modTablePattern>();
    // The value goes over only when its second argument allows it: with 7 the copy leaves Param3
    // true, with 3 further down it becomes false and reaches the host.
    A(replacement)->SetParam3(modParam<bool>(false, 7));
    A(model)->CopyParameters(replacement.get());
    EXPECT_TRUE(A(model)->GetParam3().value);
    A(replacement)->SetParam3(modParam<bool>(false, 3));
    A(model)->CopyParameters(replacement.get());
    ASSERT_TRUE(A(model)->WriteDefinition());
    EXPECT_FALSE(Feature(L"TablePattern1")->Values().Bool("Param3"));
    HsFaults::Instance().Arm("TablePattern::PutParam3", 1);
    EXPECT_FALSE(A(model)->WriteDefinition());
}

TEST_F(TablePatternTest, PointsCompareUpToTheShorterTable) {
    MakeTables([](HsValues& v) {
        v.Set("PointValues",
              std::vector<double>{0.04, 0.03, 0.0, 0.06, 0.05, 0.0, 0.07, 0.07, 0.0, 0.08, 0.02, 0.0});
    });
    auto three = ModelOf<modTablePattern>(L"TablePattern1");
    auto five = ModelOf<modTablePattern>(L"TablePattern2");
    OwnedReport report;
    // The tables hold 3 and 5 points, so three pairs are compared. (20, 20) and (60, 50) agree
    // while (40, 20) meets (40, 30), hence 2 / 3; the two extra points cost nothing. The label's
    // index 1 is the second point, counted from 0.
    EXPECT_DOUBLE_EQ(A(three)->ComparePoints(five.get(), &report.list), 2.0 / 3.0);
    // Three entries are kept per point: 3 * 3 = 9 here and 5 * 3 = 15 for the longer table, whose
    // surplus points are kept as well.
    EXPECT_EQ(A(three)->Points().GetSize(), 9);
    EXPECT_EQ(A(five)->Points().GetSize(), 15);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M756[1]");
    EXPECT_EQ(report.At(0)->tag, 10);

    // A first point that cannot be read stays in its place and does not match.
    HsFaults::Instance().Arm("TablePattern::GetFirstPoint", 1);
    // The table is compared with itself and the first point's read fails once, so one side lacks
    // it and two of three pairs match. The list keeps its nine places, with null at the front, so
    // later points do not shift against their partners.
    EXPECT_DOUBLE_EQ(A(three)->ComparePoints(three.get(), nullptr), 2.0 / 3.0);
    EXPECT_EQ(A(three)->Points().GetSize(), 9);
    EXPECT_EQ(A(three)->Points().GetAt(0), nullptr);
}

TEST_F(TablePatternTest, ReferenceEntitiesByModeAndKind) {
    // Param4 decides the reference mode: true reads as mode 0, false as mode 1.
    MakeTables([](HsValues& v) { v.Set("Param4", true); });
    auto free = ModelOf<modTablePattern>(L"TablePattern1");
    auto fixed = ModelOf<modTablePattern>(L"TablePattern2");
    EXPECT_EQ(A(fixed)->GetReferenceMode().value, 0);
    OwnedReport report;
    A(free)->CompareParameters(fixed.get(), &report.list);
    ASSERT_EQ(report.Size(), 1) << "Param4 is never reported";
    EXPECT_EQ(report.Entry(0), (Entry{L"M133", L"M132", L"M139", L""}));
    // The modes differ, which the parameters have already reported, so the entities are left out
    // and the result is a full score.
    EXPECT_DOUBLE_EQ(A(free)->CompareReferenceEntities(fixed.get(), nullptr), 1.0) << "never compared";

    auto same = ModelOf<modTablePattern>(L"TablePattern1");
    EXPECT_DOUBLE_EQ(A(free)->CompareGeometry(same.get(), nullptr), 1.0) << "transforms, vertices, points";

    // Changes only this model and leaves the host feature as it is. The modes now agree, so the
    // kinds are looked at: 2 against 0 scores 0, with the calling side's text first in the entry.
    A(same)->SetReferenceKind(modParam<long>(0, 3));
    report.Clear();
    EXPECT_DOUBLE_EQ(A(free)->CompareReferenceEntities(same.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M201", L"M199", L"M133", L""}));
}

TEST_F(TablePatternTest, TransformEntitiesCompareByTheirPlacements) {
    MakeTables();
    auto place = [this](const wchar_t* pattern, const wchar_t* sketch) {
        // The inner cast picks the feature's IFeature interface, and the outer one turns that into
        // the dispatch pointer which the value stores.
        Feature(pattern)->Values().Set("TransformEntity", static_cast<IDispatch*>(static_cast<IFeature*>(Feature(sketch))));
    };
    place(L"TablePattern1", L"Place1");
    place(L"TablePattern2", L"Place2");
    auto first = ModelOf<modTablePattern>(L"TablePattern1");
    auto second = ModelOf<modTablePattern>(L"TablePattern2");
    OwnedReport report;
    // The translations differ; the vertices and the points agree.
    EXPECT_DOUBLE_EQ(A(first)->CompareGeometry(second.get(), &report.list), 2.0 / 3.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M213", L"M422 M424"}));
    // The first model was made with Place1, so moving the second pattern to the same sketch makes
    // the placements equal again.
    place(L"TablePattern2", L"Place1");
    auto same = ModelOf<modTablePattern>(L"TablePattern2");
    // This comparison takes the other adapter itself, unlike CompareGeometry, which takes the
    // other model.
    EXPECT_DOUBLE_EQ(A(first)->CompareTransformEntities(A(same), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(A(first)->CompareGeometry(same.get(), nullptr), 1.0);
}

class SketchPatternTest : public PatternTest {
protected:
    // SketchPattern1: Hole1 at the other points of its sketch on the top face.
    void MakeSketchPattern(const std::vector<std::array<double, 3>>& points, bool withSubObject = true) {
        MakeHolePart([&](HsPartBuilder& p, IDispatch* hole) {
            p.Feature(L"SketchPattern1", L"SketchPattern",
                      {{"SeedFeatures", Seeds(hole)},
                       {"SeedFaces", HsLocators{}},
                       {"Bodies", HsLocators{}},
                       {"Param4", false},
                       {"ReferenceFlag", false},
                       {"ReferenceKind", LONG(1)},
                       {"ReferenceEntity", HsFixtures::VertexAt(0, 0, kZ)},
                       {"Triple", std::vector<double>{0.01, 0.02, 0.03}}});
            // Kept before the sketch is added, because Last() then returns the sketch, and the
            // pattern must still be given it as a sub-object.
            HsFeature* pattern = p.Last();
            p.ProfileSketch(L"Sketch2", [&](HsSketch& s) {
                s.SetTransform(TopFace());
                std::vector<double> data;
                for (const auto& point : points) {
                    s.AddPoint(point);
                    data.insert(data.end(), point.begin(), point.end());
                }
                // The points are also stored as one flat list under kvSketchPoints, three numbers
                // each, so two points give six. Both forms are filled from the same input and must
                // stay in step.
                s.SetEntityData(kvSketchPoints, data);
            });
            auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(p.Last()->SpecificObject()));
            if (withSubObject) pattern->AddSubObject(false, static_cast<ISketch*>(sketch));
        });
    }
    SketchDriven* A(const std::unique_ptr<modSketchPattern>& m) { return AdapterOf<SketchDriven>(m); }
    // The first point of the driving sketch, as an entity.
    IDispatch* FirstSketchPoint() {
        // Looks in the current part, so it has to be called after MakeSketchPattern, and the
        // sketch needs at least one point for front() to be valid.
        auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(Feature(L"Sketch2")->SpecificObject()));
        return static_cast<ISketchPoint*>(sketch->Points().front());
    }
};

TEST_F(SketchPatternTest, HolesGoFromTheFirstSketchPointToEachOther) {
    // The seed sits on the first point, so the copies are shifted by (30, 0) and (60, 40) mm.
    // Three points thus give three holes, not four.
    MakeSketchPattern({{0.02, 0.02, 0}, {0.05, 0.02, 0}, {0.08, 0.06, 0}});
    EXPECT_NEAR(Volume(), kBoxVolume - 3 * HoleVolume(), 1e-9);
    auto model = ModelOf<modSketchPattern>(L"SketchPattern1");
    EXPECT_EQ(A(model)->GetParam3().value, 3);
    A(model)->SetParam4(modParam<bool>(true, 3));
    ASSERT_TRUE(A(model)->WriteDefinition());
    EXPECT_TRUE(Feature(L"SketchPattern1")->Values().Bool("Param4"));
    EXPECT_EQ(Feature(L"SketchPattern1")->Values().Long("ReferenceKind"), 1) << "nothing else is written";
}

TEST_F(SketchPatternTest, WithoutADrivingSketchThePointCountIsZeroAndSketchesScoreOne) {
    MakeSketchPattern({{0.02, 0.02, 0}}, false);
    auto model = ModelOf<modSketchPattern>(L"SketchPattern1");
    EXPECT_EQ(A(model)->GetParam3().value, 0);
    // Neither side has a sketch, which counts as agreement, while the criteria model below has no
    // feature at all and scores 0.
    EXPECT_DOUBLE_EQ(A(model)->CompareDrivingSketch(model.get(), nullptr), 1.0);
    auto criteria = Criteria<modSketchPattern>();
    EXPECT_DOUBLE_EQ(A(criteria)->CompareGeometry(model.get(), nullptr), 0.0);
}

TEST_F(SketchPatternTest, GeometryComparesSketchesReferencesAndTheTriple) {
    MakeSketchPattern({{0.02, 0.02, 0}, {0.05, 0.02, 0}});
    auto first = ModelOf<modSketchPattern>(L"SketchPattern1");
    auto second = ModelOf<modSketchPattern>(L"SketchPattern1");
    EXPECT_DOUBLE_EQ(A(first)->CompareGeometry(second.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(A(first)->GetParam6().value, 0.02) << "the triple is kept in Param5 to Param7";

    Feature(L"SketchPattern1")->Values().Set("Triple", std::vector<double>{0.01, 0.025, 0.03});
    auto changed = ModelOf<modSketchPattern>(L"SketchPattern1");
    OwnedReport report;
    // Only the middle number differs, 0.02 against 0.025, so two of three match and the entry's
    // tag is that number's index, 1.
    EXPECT_DOUBLE_EQ(A(first)->CompareTripleValues(changed.get(), &report.list), 2.0 / 3.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M135");
    EXPECT_EQ(report.At(0)->tag, 1);

    // Set in the model alone: the kinds are now 1 and 2, and that is enough for 0.
    A(second)->SetParam8(modParam<long>(2, 3));
    EXPECT_DOUBLE_EQ(A(first)->CompareReferenceEntities(second.get(), nullptr), 0.0)
        << "only the kinds count";
    // With Param9 at 0 on one side the same unequal kinds no longer count, and the score goes back
    // to 1.
    A(second)->SetParam9(modParam<int>(0, 3));
    EXPECT_DOUBLE_EQ(A(first)->CompareReferenceEntities(second.get(), nullptr), 1.0);
}

TEST_F(SketchPatternTest, DrivingSketchesAndReferencesOfOneKindDifferByTheirPlaces) {
    struct Case {
        const char* name;
        LONG kind;
        // A function, because a sketch point can be fetched only once the part of that side has
        // been built. The sketch point case ignores the side, as the first points already differ
        // in y, 20 against 30 mm.
        std::function<HsValue(int side)> reference;
        Entry entry;
        int tag;
    };
    const Case cases[] = {
        {"edges", 0,
         [](int side) { return HsValue(HsFixtures::EdgeAt(side == 0 ? 0 : kX, 0, kZ / 2)); },
         {L"-", L"-", L"M150", L"M138"}, 0},
        {"sketch points", 1, [this](int) { return HsValue(FirstSketchPoint()); },
         {L"-", L"-", L"M150", L""}, 9},
        {"vertices", 2,
         [](int side) { return HsValue(HsFixtures::VertexAt(side == 0 ? 0 : kX, 0, kZ)); },
         {L"-", L"-", L"M150", L""}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<modSketchPattern> patterns[2];
        for (int side = 0; side < 2; ++side) {
            // The second pattern's sketch holds other points.
            const double y = side == 0 ? 0.02 : 0.03;
            // Each pass builds a new part, so the values edited next belong to that part. The
            // model of the first pass is used again after the second part exists.
            MakeSketchPattern({{0.02, y, 0}, {0.05, y, 0}});
            HsValues& v = Feature(L"SketchPattern1")->Values();
            v.Set("ReferenceKind", c.kind);
            v.Set("ReferenceEntity", c.reference(side));
            patterns[side] = ModelOf<modSketchPattern>(L"SketchPattern1");
        }
        OwnedReport report;
        // The sketches score 0; of the references the kinds agree and the entities do
        // not (0.5); the triples agree.
        EXPECT_DOUBLE_EQ(A(patterns[0])->CompareGeometry(patterns[1].get(), &report.list), 1.5 / 3.0);
        ASSERT_EQ(report.Size(), 2);
        EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M137", L"M138"}));
        EXPECT_EQ(report.Entry(1), c.entry);
        EXPECT_EQ(report.At(1)->tag, c.tag);
        EXPECT_DOUBLE_EQ(A(patterns[0])->CompareGeometry(patterns[0].get(), nullptr), 1.0);
    }
}

} // namespace
