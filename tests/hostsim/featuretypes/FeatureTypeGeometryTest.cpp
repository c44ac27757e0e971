/*
 * Builds parts from feature values and checks the solids that come out, for the most part by
 * comparing volumes with formulas worked out by hand. Each part starts from the fixture's plain
 * box, and features cut it or add to it in tree order. Values are changed either through a
 * feature's definition, with Modify telling whether the change was accepted and built, or directly
 * in the committed values, which then needs an explicit Rebuild. Lengths are in metres. Status 0
 * means that the feature built, and a feature that fails is left out of the body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>

#include "host/FilletData.h"
#include "host/HoleWizardData.h"
#include "host/SimpleHoleData.h"
#include "host/VarFilletData.h"
#include "support/FeaturePartTest.h"

namespace {

const double kPi = std::acos(-1.0);

// What rounding the four corner edges along z with radius r takes away.
double FilletLoss(double r) {
    return (4.0 - kPi) * r * r * FeaturePartBox::kZ;
}

// Adds builders for the two parts used most, a box with its corner edges rounded and a box with
// one drilled hole.
class HostFeatureGeometry : public FeaturePartTest {
protected:
    void MakeFilletPart(HsValues values) {
        MakePart([values](HsPartBuilder& p) { p.Feature(L"Fillet1", L"Fillet", values); });
    }
    // Kind 0 rounds the four edges listed in Items with the one radius. Kinds 1 and 3 are accepted
    // but leave the body unchanged.
    static HsValues Fillet(LONG kind, double radius) {
        return {{"Kind", LONG(kind)}, {"Radius", radius}, {"Items", CornerEdges()}};
    }
    // The circle only has to place the hole. Its width comes from the Diameter value, so a test
    // can change the diameter and leave the sketch alone.
    void MakeHolePart(HsValues values, double x = 0.05, double y = 0.04, double radius = 0.01) {
        MakePart([=](HsPartBuilder& p) {
            p.Feature(L"Hole1", L"SketchHole", values).ProfileSketch(L"Sketch1", [=](HsSketch& s) {
                s.SetTransform(TopFace());
                s.AddCurve(HsFixtures::Circle(x, y, radius));
            });
        });
    }
};

TEST_F(HostFeatureGeometry, FilletRadiusComesFromTheCommittedValues) {
    MakeFilletPart(Fillet(0, 0.01));
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.01), 1e-9);
    EXPECT_TRUE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.02); }));
    // The new radius replaces the old one, as the body is rebuilt from the box. Cutting on top of
    // the earlier result would take away too much.
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.02), 1e-9);
    EXPECT_EQ(Feature(L"Fillet1")->Status(), 0);
}

TEST_F(HostFeatureGeometry, SuppressedOrRolledBackFeatureTakesItsShareAway) {
    MakeFilletPart(Fillet(0, 0.01));
    Feature(L"Fillet1")->SetSuppressedIn(L"Default", true);
    // Changing the suppression is followed by an explicit rebuild here. The rollback calls further
    // down bring the body up to date without one.
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    Feature(L"Fillet1")->SetSuppressedIn(L"Default", false);
    // The fillet is unsuppressed again by now, so a plain box shows that the rollback alone keeps
    // it out.
    part_->SetRollback(kvTreeBefore, L"Fillet1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    part_->SetRollback(kvTreeEnd, L"");
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.01), 1e-9);
}

TEST_F(HostFeatureGeometry, RefusedValueLeavesTheCommittedValuesAndBody) {
    MakeFilletPart(Fillet(0, 0.01));
    // Zero is refused before anything is committed, so the old radius and the body built from it
    // both stay.
    EXPECT_FALSE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.0); }));
    EXPECT_NE(Feature(L"Fillet1")->Status(), 0);
    EXPECT_DOUBLE_EQ(Feature(L"Fillet1")->Values().Double("Radius"), 0.01);
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.01), 1e-9);
}

TEST_F(HostFeatureGeometry, RadiusTheKernelCannotBuildFailsTheRebuildUntilRestored) {
    // Two neighbouring corners at 0.05 would need 0.1 along a side of 0.08, so the value itself
    // passes for a radius but the solid cannot be made.
    MakeFilletPart(Fillet(0, 0.01));
    // Wider than the box's 80 mm side allows on both its edges.
    EXPECT_FALSE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.05); }));
    // Unlike a refused value, this one costs the part its fillet: the volume goes back to that of
    // the plain box until a radius that fits is applied.
    EXPECT_NE(Feature(L"Fillet1")->Status(), 0);
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-9) << "the body without the feature that failed";
    EXPECT_TRUE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.01); }));
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.01), 1e-9);
}

TEST_F(HostFeatureGeometry, FaceFilletKindsLeaveTheBodyAsItIs) {
    for (LONG kind : {1, 3}) {
        SCOPED_TRACE(kind);
        // A radius of 0 is no error for these kinds, although kind 0 refuses it.
        MakeFilletPart(Fillet(kind, 0.0));
        EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
        EXPECT_EQ(Feature(L"Fillet1")->Status(), 0);
    }
}

TEST_F(HostFeatureGeometry, ItemsAreLocatedEdgesHandedOutInsideAnAccess) {
    MakeFilletPart(Fillet(0, 0.01));
    IDispatch* definition = nullptr;
    Feature(L"Fillet1")->GetDefinition(&definition);
    IKvFilletData* data = nullptr;
    definition->QueryInterface(IID_IKvFilletData, reinterpret_cast<void**>(&data));
    // The data interface keeps the object alive, so the definition pointer can be given back
    // early.
    definition->Release();
    IDispatch* item = nullptr;
    // Items can be read only between AccessSelections and ReleaseSelectionAccess. Before the grant
    // the call is denied.
    EXPECT_EQ(data->GetItem(0, &item), E_ACCESSDENIED);
    VARIANT_BOOL granted = 0;
    data->AccessSelections(static_cast<IKvModelDoc*>(part_), nullptr, &granted);
    ASSERT_EQ(granted, 1);
    IDispatch* again = nullptr;
    ASSERT_EQ(data->GetItem(0, &item), S_OK);
    // Asking twice gives the same pointer but two references, and both are released below.
    data->GetItem(0, &again);
    EXPECT_EQ(item, again);
    IEdge* edge = nullptr;
    EXPECT_EQ(item->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&edge)), S_OK);
    double params[11] = {};
    edge->IGetCurveParams(params);
    // Entries 2 and 5 are the z values of the edge's two ends. One is 0 and the other kZ, so the
    // sum holds whichever way the edge runs.
    EXPECT_NEAR(params[2] + params[5], kZ, 1e-9) << "an edge along z between the fillet's ends";
    edge->Release();
    again->Release();
    item->Release();
    data->ReleaseSelectionAccess();
    data->Release();
}

TEST_F(HostFeatureGeometry, MultiRadiusFilletRoundsEachItemWithItsOwn) {
    HsValues v = Fillet(0, 0.01);
    v.Set("MultiRadius", true);
    // One radius for each item, in the order of Items. FilletLoss covers four edges, so two edges
    // at 0.01 and two at 0.02 lose half of each figure. Had the common Radius been used
    // throughout, the loss would be that of 0.01 alone.
    v.Set("ItemRadii", std::vector<double>{0.01, 0.01, 0.02, 0.02});
    MakeFilletPart(v);
    EXPECT_NEAR(Volume(), kBoxVolume - FilletLoss(0.01) / 2 - FilletLoss(0.02) / 2, 1e-9);
}

TEST_F(HostFeatureGeometry, VariableFilletGoesFromOneRadiusToTheOther) {
    MakePart([](HsPartBuilder& p) {
        // Items, Ends1, Ends2, Radii1 and Radii2 run in parallel: entry 0 of each describes the
        // one edge, with 0.005 at its lower end and 0.015 at its upper end.
        p.Feature(L"VarFillet1", L"VarFillet",
                  {{"Items", HsLocators{HsFixtures::EdgeAt(0, 0, kZ / 2)}},
                   {"Ends1", HsLocators{HsFixtures::VertexAt(0, 0, 0)}},
                   {"Ends2", HsLocators{HsFixtures::VertexAt(0, 0, kZ)}},
                   {"Radii1", std::vector<double>{0.005}},
                   {"Radii2", std::vector<double>{0.015}}});
    });
    EXPECT_EQ(Feature(L"VarFillet1")->Status(), 0);
    // This holds the volume that remains, not the volume removed, and serves as the reference for
    // the rebuild with the ends swapped.
    const double loss = Volume();
    // The exact loss is not worked out but bounded. It must lie between that of a constant 0.005
    // and a constant 0.015, each divided by four for the single edge.
    EXPECT_LT(loss, kBoxVolume - FilletLoss(0.005) / 4);
    EXPECT_GT(loss, kBoxVolume - FilletLoss(0.015) / 4);
    // The same radii named from the other end give the same body.
    Feature(L"VarFillet1")->Values().Set("Ends1", HsLocators{HsFixtures::VertexAt(0, 0, kZ)});
    Feature(L"VarFillet1")->Values().Set("Ends2", HsLocators{HsFixtures::VertexAt(0, 0, 0)});
    Feature(L"VarFillet1")->Values().Set("Radii1", std::vector<double>{0.015});
    Feature(L"VarFillet1")->Values().Set("Radii2", std::vector<double>{0.005});
    // The values were written straight into the feature without going through a definition, so the
    // body has to be rebuilt by hand.
    part_->Rebuild();
    EXPECT_NEAR(Volume(), loss, 1e-12);
    EXPECT_FALSE(Modify<IKvVarFilletData>(L"VarFillet1", [this](IKvVarFilletData* d) {
        VARIANT_BOOL granted = 0;
        d->AccessSelections(static_cast<IKvModelDoc*>(part_), nullptr, &granted);
        // A radius is set at a vertex, and that vertex can be fetched only while the selection
        // access is open. One negative end radius is enough to have the whole definition refused.
        IKvVarFilletItem* item = nullptr;
        d->GetItem(0, &item);
        IDispatch* end = nullptr;
        item->GetSecondEntity(&end);
        d->PutRadiusAt(end, -1.0);
        end->Release();
        item->Release();
        d->ReleaseSelectionAccess();
    }));
    EXPECT_NE(Feature(L"VarFillet1")->Status(), 0);
}

TEST_F(HostFeatureGeometry, SimpleHoleCutsAtItsProfileCircleBlindOrThroughAll) {
    const double r = 0.01;
    // End condition 0 drills to Depth, so the cut is a cylinder of radius 0.01 and length 0.02.
    MakeHolePart({{"Diameter", 2 * r}, {"Depth", 0.02}, {"EndCondition", LONG(0)}});
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * r * r * 0.02, 1e-9);
    const HsBrepTool* tool = Geometry()->ToolOf(L"Hole1");
    ASSERT_NE(tool, nullptr);
    // The tool is kept apart from the body, with a flag that tells cutting from adding.
    EXPECT_FALSE(tool->adds);
    // End condition 1 goes through the whole box. Depth is still 0.02 in the values but no longer
    // counts, and the cut is kZ long.
    EXPECT_TRUE(Modify<IKvSimpleHoleData>(L"Hole1", [](IKvSimpleHoleData* d) { d->PutEndCondition(1); }));
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * r * r * kZ, 1e-9);
    // The sketched circle keeps its radius of 0.01, yet the hole widens to 0.015, because the
    // diameter comes from the values.
    EXPECT_TRUE(Modify<IKvSimpleHoleData>(L"Hole1", [](IKvSimpleHoleData* d) { d->PutDiameter(0.03); }));
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * 0.015 * 0.015 * kZ, 1e-9);
}

TEST_F(HostFeatureGeometry, HoleValuesNotAboveZeroAreRefused) {
    MakeHolePart({{"Diameter", 0.02}, {"Depth", 0.02}, {"EndCondition", LONG(0)}});
    // Each Modify takes a new definition from the committed values, so the zero depth refused here
    // is not carried into the next attempt. Either value alone is enough for a refusal.
    EXPECT_FALSE(Modify<IKvSimpleHoleData>(L"Hole1", [](IKvSimpleHoleData* d) { d->PutDepth(0.0); }));
    EXPECT_FALSE(Modify<IKvSimpleHoleData>(L"Hole1", [](IKvSimpleHoleData* d) { d->PutDiameter(-0.01); }));
    EXPECT_DOUBLE_EQ(Feature(L"Hole1")->Values().Double("Depth"), 0.02);
}

TEST_F(HostFeatureGeometry, WizardHoleCutsItsTypesDiameterAndCounterbore) {
    const double r = 0.005;
    MakePart([](HsPartBuilder& p) {
        // Unlike the simple hole, a wizard hole is placed by a sketch point rather than a circle.
        p.Feature(L"CBore1", L"HoleWzd",
                  {{"Type", LONG(10)}, {"HoleDiameter", 0.01}, {"HoleDepth", 0.03}, {"CBoreDiameter", 0.02},
                   {"CBoreDepth", 0.005}, {"EndCondition", LONG(0)}})
            .ProfileSketch(L"Sketch2", [](HsSketch& s) {
                s.SetTransform(TopFace());
                s.AddPoint({0.05, 0.04, 0});
            });
    });
    // The counterbore takes the top 0.005 at radius 0.01, and the hole takes the remaining 0.025
    // at radius 0.005. The depth is measured from the face and includes the counterbore: 5e-7 * pi
    // plus 6.25e-7 * pi.
    const double cut = kPi * r * r * (0.03 - 0.005) + kPi * 0.01 * 0.01 * 0.005;
    EXPECT_NEAR(Volume(), kBoxVolume - cut, 1e-9);
    // Type 56 is refused and leaves type 10 in place. Type 22 is accepted and ignores the
    // counterbore values, which leaves a plain hole 0.03 deep.
    EXPECT_FALSE(Modify<IKvHoleWizardData>(L"CBore1", [](IKvHoleWizardData* d) { d->PutType(56); }));
    EXPECT_TRUE(Modify<IKvHoleWizardData>(L"CBore1", [](IKvHoleWizardData* d) { d->PutType(22); }));
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * r * r * 0.03, 1e-9);
}

TEST_F(HostFeatureGeometry, AThroughHoleCutsOnlyFromItsSketchPlaneInItsDirection) {
    // Each hole is sketched 20 mm under the box, in the air, its normal down (drilling
    // away from the box) or up (drilling into it).
    struct Case {
        const char* name;
        const wchar_t* type;
        HsValues values;
        // A hole drills against its sketch normal. With normalZ 1 it goes down from a plane
        // already below the box and removes nothing, and with -1 it goes up through the whole
        // height.
        double normalZ, removed;
    };
    // Only the box height counts. The 20 mm of air between the sketch plane and the box adds
    // nothing to the volume removed.
    const double r = 0.005, through = kPi * r * r * kZ;
    const HsValues simple{{"Diameter", 2 * r}, {"EndCondition", LONG(1)}};
    // Type 0 takes its width from Diameter, whereas type 10 in the test above was given
    // HoleDiameter.
    const HsValues wizard{{"Type", LONG(0)}, {"Diameter", 2 * r}, {"EndCondition", LONG(1)}};
    const Case cases[] = {
        {"a simple hole drilling away", L"SketchHole", simple, 1, 0.0},
        {"a wizard hole drilling away", L"HoleWzd", wizard, 1, 0.0},
        {"a simple hole drilling into the box", L"SketchHole", simple, -1, through},
        {"a wizard hole drilling into the box", L"HoleWzd", wizard, -1, through},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePart([&](HsPartBuilder& p) {
            p.Feature(L"Hole1", c.type, c.values).ProfileSketch(L"Sketch1", [&](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, -0.02}, {0, 0, c.normalZ}));
                // Sketch y runs along model -y when the normal is down.
                const double y = c.normalZ * 0.04;
                // The two feature types are placed differently, by a point and by a circle, but
                // both land at x 0.05 and y 0.04 of the model.
                if (std::wstring(c.type) == L"HoleWzd")
                    s.AddPoint({0.05, y, 0});
                else
                    s.AddCurve(HsFixtures::Circle(0.05, y, r));
            });
        });
        // A hole that meets no material still counts as built, so the volume alone tells the two
        // directions apart.
        EXPECT_EQ(Feature(L"Hole1")->Status(), 0);
        EXPECT_NEAR(Volume(), kBoxVolume - c.removed, 1e-12);
    }
}

TEST_F(HostFeatureGeometry, ARibInAShelledBoxStandsNoHigherThanItsWallsAndAVentUnderItLeavesIt) {
    // The box shelled open at the top (walls and floor 5 mm), a post on one corner of
    // the rim, a rib across the middle along x sketched at the rim, and a vent drilled
    // down through the floor under the rib.
    const double wall = 0.005, t = 0.004, r = 0.001, post = 0.02;
    // The order of the features matters: the rib has to find the shell's walls and the post
    // already there, and the vent has to come after the rib that it must not cut.
    MakePart([&](HsPartBuilder& p) {
        p.Feature(L"Shell1", L"Shell",
                  {{"Thickness", wall}, {"Faces", HsLocators{HsFixtures::FaceAt(kX / 2, kY / 2, kZ)}}});
        p.Feature(L"Post", L"Boss", {{"Depth1", post}}).ProfileSketch(L"PostSketch", [&](HsSketch& s) {
            s.SetTransform(TopFace());
            HsFixtures::Rectangle(s, 0, 0, wall, wall);
        });
        p.Feature(L"Rib1", L"Rib", {{"Thickness", t}}).ProfileSketch(L"RibSketch", [](HsSketch& s) {
            // Plane y = kY / 2: sketch x is model x, sketch y is model -z.
            s.SetTransform(HsFixtures::SketchPlane({0, kY / 2, 0}, {0, 1, 0}));
            HsCurveData line;
            line.kind = kvSketchCurveLine;
            line.points = {{0, -kZ, 0}, {kX, -kZ, 0}};
            s.AddCurve(line);
        });
        // Sketched on the cavity floor with its normal up, so it drills down. It passes through
        // the floor, which is as thick as a wall, and leaves the rib above it whole.
        p.Feature(L"Vent", L"SketchHole", {{"Diameter", 2 * r}, {"EndCondition", LONG(1)}})
            .ProfileSketch(L"VentSketch", [&](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, wall}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(kX / 2, kY / 2, r));
            });
    });
    for (const wchar_t* name : {L"Shell1", L"Post", L"Rib1", L"Vent"})
        ASSERT_EQ(Feature(name)->Status(), 0) << testing::PrintToString(std::wstring(name));
    const double inner = kZ - wall;
    // Box less cavity, plus the post, plus the rib. The rib's line runs the full length of the
    // box, but only the stretch between the walls adds material, because the rest already lies
    // inside them.
    const double ribbed = kBoxVolume - (kX - 2 * wall) * (kY - 2 * wall) * inner + wall * wall * post +
                          t * (kX - 2 * wall) * inner;
    // The rib's top is the rim, not the post's top nor above the rim.
    IFace* faces[16] = {};
    // Hands out at most 16 faces and returns how many. Each face is a reference, released at the
    // end of its turn in the loop.
    const LONG n = Geometry()->GetFeatureFaces(*Feature(L"Rib1"), 16, faces);
    EXPECT_GT(n, 0);
    for (LONG i = 0; i < n; ++i) {
        double box[6] = {};
        EXPECT_EQ(faces[i]->IGetBox(box), S_OK);
        // Entry 5 is the largest z of the face's bounding box. A rib that had grown to the height
        // of the post would reach kZ + 0.02.
        EXPECT_LE(box[5], kZ + 1e-9);
        faces[i]->Release();
    }
    EXPECT_NEAR(Volume(), ribbed - kPi * r * r * wall, 1e-12);
    // Takes the vent away again. The difference from the volume above must be the floor's share
    // only.
    part_->SetRollback(kvTreeBefore, L"Vent");
    EXPECT_NEAR(Volume(), ribbed, 1e-12);
}

TEST_F(HostFeatureGeometry, ARibOnlyAddsMaterialWhereverItsPlaneMeetsTheShell) {
    // The box shelled open at the bottom (walls and top 5 mm); each rib runs along x
    // from wall to wall in a plane y = c, sketched at the top, 2 mm thick.
    const double wall = 0.005, t = 0.002, length = kX - 2 * wall, inner = kZ - wall;
    // The box less the cavity, which is shorter than the box by one wall thickness in height and
    // by two in length and width.
    const double shelled = kBoxVolume - length * (kY - 2 * wall) * inner;
    struct Case {
        const char* name;
        // The y position of the rib's middle plane. With a thickness of 0.002 the rib fills c -
        // 0.001 to c + 0.001.
        double c;
        LONG status;
        // 0 if the rib was built. The rib in the air, from y = -0.011 to -0.009, touches nothing,
        // so it has to fail and add nothing.
        double added;
        bool post = false; // a post outside the wall x = kX, higher than the box, across the rib's plane
    };
    const double postSide = 0.004, postHeight = 0.1;
    const Case cases[] = {
        {"across the cavity", kY / 2, 0, t * length * inner},
        // The post lies beyond the rib's end: the rib stands as high as the walls it meets.
        {"across the cavity, a tall post outside the end wall", kY / 2, 0, t * length * inner, true},
        // Half the rib lies in the wall: the other half stands in the cavity.
        {"centred on a wall's inner face", wall, 0, t / 2 * length * inner},
        {"flush against a wall's inner face", wall + t / 2, 0, t * length * inner},
        // Only touching the part, it stands against the whole height of the face.
        {"flush against the outside", -t / 2, 0, t * length * kZ},
        {"in the air", -0.01, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePart([&](HsPartBuilder& p) {
            p.Feature(L"Shell1", L"Shell",
                      {{"Thickness", wall}, {"Faces", HsLocators{HsFixtures::FaceAt(kX / 2, kY / 2, 0)}}});
            if (c.post)
                p.Feature(L"Post", L"Boss", {{"Depth1", postHeight}}).ProfileSketch(L"PostSketch", [&](HsSketch& s) {
                    // The post starts at the bottom plane of the box and touches the end wall from
                    // outside. It is centred on the rib's plane, so a rib that took its height
                    // from any solid in that plane would be too tall.
                    s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
                    HsFixtures::Rectangle(s, kX, c.c - postSide / 2, kX + postSide, c.c + postSide / 2);
                });
            p.Feature(L"Rib1", L"Rib", {{"Thickness", t}}).ProfileSketch(L"RibSketch", [&](HsSketch& s) {
                // The plane's origin is at the top of the box, so a line at sketch y = 0 is the
                // rib's upper edge.
                s.SetTransform(HsFixtures::SketchPlane({0, c.c, kZ}, {0, 1, 0}));
                HsCurveData line;
                line.kind = kvSketchCurveLine;
                line.points = {{wall, 0, 0}, {kX - wall, 0, 0}};
                s.AddCurve(line);
            });
        });
        ASSERT_EQ(Feature(L"Shell1")->Status(), 0);
        EXPECT_EQ(Feature(L"Rib1")->Status(), c.status);
        // The post is a solid of its own share, 0.004 * 0.004 * 0.1 = 1.6e-6, and is added only in
        // the row that has it.
        const double post = c.post ? postSide * postSide * postHeight : 0.0;
        EXPECT_NEAR(Volume(), shelled + post + c.added, 1e-12);
    }
}

// A profile that closes into no face of a width makes no body: the extrusion or revolution
// fails and the part is kept as it was. A sketch of nothing keeps the part, and a profile
// of no width beside one of a width is passed over (once swept into a solid of no volume,
// it left the part's mass untold).
TEST_F(HostFeatureGeometry, AProfileOfNoWidthFailsItsFeatureAndKeepsThePart) {
    using Draw = std::function<void(HsSketch&)>;
    struct Case {
        const char* name;
        const wchar_t* type;
        Draw draw;
        // 1 where the sketch has a profile but none of it can be built, and 0 where the sketch is
        // empty or at least one profile has an area.
        LONG status;
        double removed;
    };
    const double depth = 0.01;
    // Both x values are 0.02, so the four sides close into a rectangle of length 0.03 with no
    // area.
    const Draw noWidth = [](HsSketch& s) { HsFixtures::Rectangle(s, 0.02, 0.02, 0.02, 0.05); };
    const Case cases[] = {
        {"a cut of a rectangle of no width", L"Cut", noWidth, 1, 0.0},
        {"a boss of a rectangle of no height", L"Boss",
         [](HsSketch& s) { HsFixtures::Rectangle(s, 0.02, 0.02, 0.05, 0.02); }, 1, 0.0},
        {"a cut of a rectangle of a point", L"Cut",
         [](HsSketch& s) { HsFixtures::Rectangle(s, 0.02, 0.02, 0.02, 0.02); }, 1, 0.0},
        {"a cut of a circle of a nanometre's radius", L"Cut",
         [](HsSketch& s) { s.AddCurve(HsFixtures::Circle(0.05, 0.04, 1e-9)); }, 1, 0.0},
        {"a revolution of a rectangle of no width", L"Revolution", noWidth, 1, 0.0},
        {"a cut of a sketch of nothing", L"Cut", [](HsSketch&) {}, 0, 0.0},
        {"a cut of a rectangle of no width beside one of a width", L"Cut",
         [&](HsSketch& s) {
             // The flat rectangle is drawn first, so passing over it must not stop the good one
             // after it. That one cuts 0.02 by 0.03 by 0.01, which is 6e-6.
             noWidth(s);
             HsFixtures::Rectangle(s, 0.04, 0.02, 0.06, 0.05);
         },
         0, 0.02 * 0.03 * depth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A revolution needs an axis where a cut or a boss needs a depth, so the values depend on
        // the type.
        const HsValues values = std::wstring(c.type) == L"Revolution"
                                    ? HsValues{{"AxisOrigin", std::vector<double>{0.08, 0.04, 0}},
                                               {"AxisDirection", std::vector<double>{0, 0, 1}}}
                                    : HsValues{{"Depth1", depth}};
        MakePart([&](HsPartBuilder& p) {
            p.Feature(L"Profiled", c.type, values)
                .ProfileSketch(L"Sketch1", [&](HsSketch& s) {
                    s.SetTransform(TopFace());
                    c.draw(s);
                });
        });
        EXPECT_EQ(Feature(L"Profiled")->Status(), c.status);
        EXPECT_NEAR(Volume(), kBoxVolume - c.removed, 1e-12);
    }
}

TEST_F(HostFeatureGeometry, ProfileSketchIsAModelSpaceFace) {
    MakePart([](HsPartBuilder& p) {
        p.Feature(L"Cut1", L"Cut").ProfileSketch(L"Sketch1", [](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, kZ}, {0, 0, 1}));
            HsFixtures::Rectangle(s, 0.01, 0.01, 0.03, 0.02);
        });
    });
    // The profile sketch is the feature's first sub-feature. The cast gives null if the object
    // behind it is not a host sketch, which the next check catches.
    HsSketch* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(
        Feature(L"Cut1")->SubFeatures().front()->SpecificObject()));
    ASSERT_NE(sketch, nullptr);
    const std::vector<TopoDS_Face> faces = HsStepContext::ProfileFaces(*sketch);
    ASSERT_EQ(faces.size(), 1u);
    GProp_GProps props;
    BRepGProp::SurfaceProperties(faces[0], props);
    // For surface properties the mass is the area. The face measures 0.02 by 0.01 and is centred
    // at x = (0.01 + 0.03) / 2. A centre at z = kZ shows that the sketch's transform was applied.
    EXPECT_NEAR(props.Mass(), 0.02 * 0.01, 1e-12);
    EXPECT_NEAR(props.CentreOfMass().Z(), kZ, 1e-12);
    EXPECT_NEAR(props.CentreOfMass().X(), 0.02, 1e-12);
}

TEST_F(HostFeatureGeometry, SeparateSolidsAreOneBodyEachAndAddedToolsAreRecorded) {
    // A test type that adds a block beside the box.
    HsFeatureTypes::Declare(L"TestBlock").Step([](HsStepContext& c) {
        return c.Add(BRepPrimAPI_MakeBox(gp_Pnt(0.2, 0, 0), 0.01, 0.01, 0.01).Shape());
    });
    MakePart([](HsPartBuilder& p) { p.Feature(L"Block1", L"TestBlock"); });
    EXPECT_EQ(Geometry()->BodyCount(0), 2);
    EXPECT_NEAR(Volume(), kBoxVolume + 1e-6, 1e-12);
    ASSERT_NE(Geometry()->ToolOf(L"Block1"), nullptr);
    EXPECT_TRUE(Geometry()->ToolOf(L"Block1")->adds);
    // Drops the type declared here so that other tests do not see it. The built-in types must
    // still be there afterwards.
    HsFeatureTypes::Reset();
    EXPECT_EQ(HsFeatureTypes::Find(L"TestBlock"), nullptr);
    EXPECT_NE(HsFeatureTypes::Find(L"Fillet"), nullptr);
}

TEST_F(HostFeatureGeometry, SketchPointAnswersItsSketch) {
    MakeHolePart({{"Diameter", 0.02}, {"Depth", 0.02}, {"EndCondition", LONG(0)}});
    HsSketch* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(
        Feature(L"Hole1")->SubFeatures().front()->SpecificObject()));
    ISketchPoint* centre = nullptr;
    IKvSketchArc* arc = nullptr;
    // The hole's profile is a full circle, and it is offered through the arc interface, which
    // gives access to its centre.
    sketch->Curves().front()->QueryInterface(IID_IKvSketchArc, reinterpret_cast<void**>(&arc));
    arc->GetCenterPoint(&centre);
    ISketch* owner = nullptr;
    EXPECT_EQ(centre->GetSketch(&owner), S_OK);
    // GetSketch must lead back to the sketch that owns the point, and it hands out a reference of
    // its own. The sketch pointer from the cast above is only borrowed and is not released.
    EXPECT_EQ(owner, static_cast<ISketch*>(sketch));
    owner->Release();
    centre->Release();
    arc->Release();
}

} // namespace
