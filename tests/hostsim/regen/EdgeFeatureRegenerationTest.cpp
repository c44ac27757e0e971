// Rounds and bevels on a part of many holes: a fillet or chamfer works on the shape
// with only the holes near its edges cut, the other holes staying owed and cut with
// the rest of the row after it. The part made so equals the part made with every
// step on the whole shape, at the end, at every tree position and after a modify,
// volume, faces and each feature's faces; a step that finds or makes something near
// a hole left owed runs again with that hole made, or on the whole shape. Locators find edges by the box of
// what lies near them, a seam's end meaning the edge that bounds the face.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include "hostsim/EdgeFeatureParts.h"
#include "hostsim/HsDocumentParts.h"
#include "hostsim/HsFixture.h"
#include "hostsim/brep/HsBrepKeptBox.h"
#include "hostsim/brep/HsBrepNearest.h"
#include "hostsim/brep/HsBrepPartGeometry.h"

namespace {

using HsFixtures::EdgeAt;

// A block 80 x 10 x 10; hole i (from 1) of diameter 1 through it at x = 10 i - 5, y 5.
constexpr double kBlockLength = 80.0, kBlockSide = 10.0, kHoleRadius = 0.5;

double HoleX(int i) {
    return 10.0 * i - 5.0;
}

PartStep BlockStep() {
    return [](HsPartBuilder& p) {
        p.Feature(L"Block", L"Boss", {{"Depth1", kBlockSide}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(L"BlockSketch", [](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
                HsFixtures::Rectangle(s, 0, 0, kBlockLength, kBlockSide);
            });
    };
}

PartStep HoleStep(const std::wstring& name, double x, double y) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"SketchHole",
                  {{"Diameter", 2 * kHoleRadius}, {"Depth", kBlockSide}, {"EndCondition", LONG(1)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, kBlockSide}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, kHoleRadius));
            });
    };
}

// A stud of radius 1 and height 2 standing on the block's top at (x, y): an addition.
PartStep StudStep(const std::wstring& name, double x, double y) {
    return [=](HsPartBuilder& p) {
        p.Feature(name, L"Boss", {{"Depth1", 2.0}, {"EndCondition1", LONG(0)}})
            .ProfileSketch(name + L"Sketch", [=](HsSketch& s) {
                s.SetTransform(HsFixtures::SketchPlane({x, y, kBlockSide}, {0, 0, 1}));
                s.AddCurve(HsFixtures::Circle(0, 0, 1.0));
            });
    };
}

PartStep Holes(int from, int to) {
    return [=](HsPartBuilder& p) {
        for (int i = from; i <= to; ++i)
            HoleStep(L"Hole" + std::to_wstring(i), HoleX(i), 5.0)(p);
    };
}

// The top (or bottom) rim of hole i, at the end of its cylinder's seam.
HsLocator Rim(int i, bool top = true) {
    return EdgeAt(HoleX(i) + kHoleRadius, 5.0, top ? kBlockSide : 0.0);
}

class LocalEdgeFeatures : public EdgeFeaturePartTest {
protected:
    // The two parts answer alike at the end and with the tree rolled back before
    // each feature.
    static void ExpectAlike(HsDocument* local, HsDocument* whole) {
        std::vector<std::wstring> positions{L""};
        for (const auto& f : whole->Features())
            positions.push_back(f->Name());
        for (const std::wstring& position : positions) {
            SCOPED_TRACE(HsNarrow(position.empty() ? L"(end)" : position));
            for (HsDocument* part : {local, whole})
                part->SetRollback(position.empty() ? kvTreeEnd : kvTreeBefore, position);
            const PartAnswers a = PartAnswersOf(local), b = PartAnswersOf(whole);
            EXPECT_NEAR(a.volume, b.volume, 1e-9 * std::fabs(b.volume));
            EXPECT_EQ(a.faces, b.faces);
            EXPECT_EQ(a.faceCounts, b.faceCounts);
            EXPECT_EQ(a.statuses, b.statuses);
            for (const auto& [name, area] : b.faceAreas)
                EXPECT_NEAR(a.faceAreas.at(name), area, 1e-9 + 1e-9 * area) << HsNarrow(name);
        }
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeEnd, L"");
    }
};

TEST_F(LocalEdgeFeatures, RoundsAmongARowOfHolesMakeTheWholeShapesPart) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        long near; // steps kept from a shape with holes left owed
    };
    const Case cases[] = {
        {"rims after the row",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          ChamferStep(L"Chamfer1", 0.2, {Rim(5, false), Rim(6)})},
         2},
        {"rims between the holes",
         {BlockStep(), Holes(1, 3), FilletStep(L"Fillet1", 0.2, {Rim(3)}), Holes(4, 6),
          ChamferStep(L"Chamfer1", 0.2, {Rim(4)}), Holes(7, 8), FilletStep(L"Fillet2", 0.1, {Rim(3, false)})},
         3},
        {"a long edge clear of the holes",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         1},
        {"a round of the first hole's rim before the others",
         {BlockStep(), Holes(1, 1), FilletStep(L"Fillet1", 0.2, {Rim(1)}), Holes(2, 8)},
         0},
        // The located edge runs past a hole left owed, which cuts it in two: the step
        // runs again with that hole made.
        {"an edge a hole crosses further on",
         {BlockStep(), Holes(1, 3), HoleStep(L"Edge", 45.0, 0.0),
          FilletStep(L"Fillet1", 1.0, {EdgeAt(20, 0, kBlockSide)})},
         1},
        // Which face takes which size rests on the whole shape's order.
        {"a bevel of two sizes",
         {BlockStep(), Holes(1, 8),
          [](HsPartBuilder& p) {
              p.Feature(
                  L"Chamfer1", L"Chamfer",
                  {{"Type", LONG(2)}, {"Distance0", 0.1}, {"Distance1", 0.2}, {"ListA", HsLocators{Rim(3)}}});
          }},
         0},
        // Studs are owed as holes are: those far from the rounds stay owed past them.
        {"studs and holes in turn with rounds between",
         {BlockStep(), Holes(1, 2), StudStep(L"Stud1", HoleX(3), 5.0), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          StudStep(L"Stud2", HoleX(5), 5.0), Holes(6, 7), ChamferStep(L"Chamfer1", 0.2, {Rim(6, false)}),
          Holes(8, 8)},
         2},
        {"a row whose first step is a stud",
         {BlockStep(), StudStep(L"Stud1", HoleX(7), 5.0), Holes(1, 2), FilletStep(L"Fillet1", 0.2, {Rim(1)})},
         1},
        {"a round of a stud's top among owed holes",
         {BlockStep(), Holes(1, 2), StudStep(L"Stud1", HoleX(5), 5.0), Holes(7, 8),
          FilletStep(L"Fillet1", 0.3, {EdgeAt(HoleX(5) + 1.0, 5.0, kBlockSide + 2.0)})},
         1},
        // Clear of the round, but inside its box: the step runs again with that hole made.
        {"a hole beside the rim, still owed",
         {BlockStep(), Holes(1, 3), HoleStep(L"Beside", HoleX(2) + 1.2, 5.0 + 1.2),
          FilletStep(L"Fillet1", 0.3, {Rim(2)})},
         1},
        // Three edges meet there: which one is taken rests on the whole shape's order.
        {"a locator at a corner",
         {BlockStep(), Holes(1, 8), FilletStep(L"Fillet1", 1.0, {EdgeAt(0, 0, kBlockSide)})},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* local = Open(c.steps, true);
        HsDocument* whole = Open(c.steps, false);
        EXPECT_EQ(Geometry(local).StepsRunNear(), c.near);
        EXPECT_EQ(Geometry(whole).StepsRunNear(), 0);
        for (const auto& f : whole->Features())
            EXPECT_EQ(f->Status(), 0) << HsNarrow(f->Name());
        ExpectAlike(local, whole);
    }
}

TEST_F(LocalEdgeFeatures, AModifiedHoleBeforeTheRoundsRebuildsAlike) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      Holes(7, 8), ChamferStep(L"Chamfer1", 0.2, {Rim(7)})};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    for (HsDocument* part : {local, whole}) {
        HsFeature* hole = part->FindFeatureByName(L"Hole4");
        IDispatch* definition = nullptr;
        ASSERT_EQ(hole->GetDefinition(&definition), S_OK);
        HsFeatureDefinition::From(definition)->Values().Set("Diameter", 3.0);
        VARIANT_BOOL done = 0;
        hole->ApplyDefinition(definition, static_cast<IKvModelDoc*>(part), nullptr, &done);
        definition->Release();
        EXPECT_TRUE(done);
    }
    EXPECT_EQ(Geometry(local).StepsRunNear(), 4); // both at the open, both again
    ExpectAlike(local, whole);
}

// The holes carried past a round are one row with those after it: a rollback into that
// row answers the volume from the row's pieces, without a kernel operation, as the
// part made step by step has it there.
TEST_F(LocalEdgeFeatures, ARollbackIntoTheRowAfterARoundMeasuresFromTheRow) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 4), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      StudStep(L"Stud1", HoleX(5), 5.0), Holes(6, 8)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsRunNear(), 1);
    for (const wchar_t* position : {L"Stud1", L"Hole6", L"Hole7"}) {
        SCOPED_TRACE(HsNarrow(position));
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeAfter, position);
        Geometry(local).ResetCounters();
        const double volume = PartVolume(local);
        EXPECT_EQ(Geometry(local).CutsRun(), 0);
        EXPECT_NEAR(volume, PartVolume(whole), 1e-9 * volume);
    }
    ExpectAlike(local, whole);
}

// A cut left owed that the kernel cannot make fails its own feature, not the round,
// nor a feature after it that leaves the shape as it is.
TEST_F(LocalEdgeFeatures, ACarriedCutTheKernelRefusesFailsOnlyItsFeature) {
    const std::vector<PartStep> steps{[](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Sheet1", L"Cut");
        p.Feature(L"Plane1", L"RefPlane");
        p.Feature(L"Fillet1", L"Fillet",
                  {{"Kind", LONG(0)}, {"Radius", 0.002}, {"Items", HsLocators{EdgeAt(0.035, 0.04, 0.06)}}});
    }};
    // A cut by a sheet is no cut of material: the kernel refuses it.
    const HsBrepStepFn sheet = [](HsStepContext& step) {
        return step.Remove(
            BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0.075, 0.04, 0.03), gp::DZ()), -0.005, 0.005, -0.005, 0.005)
                .Face());
    };
    const std::vector<HsBrepStep> named{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                        {L"Hole1", HsBrepSteps::Hole(0.025, 0.04, 0.01)},
                                        {L"Sheet1", sheet}};
    HsDocument* local = Open(steps, true, named);
    HsDocument* whole = Open(steps, false, named);
    EXPECT_EQ(Geometry(local).StepsRunNear(), 1);
    for (HsDocument* part : {local, whole}) {
        EXPECT_EQ(part->FindFeatureByName(L"Sheet1")->Status(), 1);
        EXPECT_EQ(part->FindFeatureByName(L"Plane1")->Status(), 0);
        EXPECT_EQ(part->FindFeatureByName(L"Fillet1")->Status(), 0);
        EXPECT_EQ(FeatureFaceCount(part, L"Fillet1"), 1);
    }
    ExpectAlike(local, whole);
}

// The nearest edge to a point: a seam's end means the rim, and measuring only what
// lies near gives what measuring every edge gives.
TEST(NearestEntity, ASeamsEndMeansTheRimAndBoxesChangeNoAnswer) {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    const TopoDS_Shape drill = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, -1), gp::DZ()), 2, 12).Shape();
    const TopoDS_Shape drilled = BRepAlgoAPI_Cut(box, drill).Shape();
    const HsBrepNearest edges(drilled, TopAbs_EDGE);
    const HsBrepNearest::Found rim = edges.Nearest(gp_Pnt(7, 5, 10));
    ASSERT_FALSE(rim.shape.IsNull());
    EXPECT_FALSE(rim.ambiguous);
    EXPECT_NEAR(rim.distance, 0.0, 1e-12);
    for (TopExp_Explorer f(drilled, TopAbs_FACE); f.More(); f.Next())
        EXPECT_FALSE(BRep_Tool::IsClosed(TopoDS::Edge(rim.shape), TopoDS::Face(f.Current())));
    EXPECT_TRUE(edges.Nearest(gp_Pnt(10, 10, 10)).ambiguous); // a corner: three edges

    // Away from seams, the first nearest in the explorer's order, as a scan finds it.
    for (TopAbs_ShapeEnum kind : {TopAbs_EDGE, TopAbs_FACE, TopAbs_VERTEX}) {
        const HsBrepNearest index(drilled, kind);
        for (const gp_Pnt& p : {gp_Pnt(1, 2, 11), gp_Pnt(5, 8.5, 3), gp_Pnt(-3, 4, 4), gp_Pnt(6, 5, 5),
                                gp_Pnt(5, 5, 20), gp_Pnt(9.9, 0.1, 5)}) {
            SCOPED_TRACE(testing::Message() << kind << " " << p.X() << " " << p.Y() << " " << p.Z());
            const TopoDS_Vertex probe = BRepBuilderAPI_MakeVertex(p);
            TopoDS_Shape first;
            double least = 0.0;
            for (TopExp_Explorer it(drilled, kind); it.More(); it.Next()) {
                BRepExtrema_DistShapeShape d(probe, it.Current());
                if (first.IsNull() || d.Value() < least) first = it.Current(), least = d.Value();
            }
            const HsBrepNearest::Found found = index.Nearest(p);
            EXPECT_TRUE(found.shape.IsSame(first));
            EXPECT_DOUBLE_EQ(found.distance, least);
        }
    }
}

// A shape's tight box from its faces' kept boxes is the kernel's, bit for bit: on a
// drilled block with a round, on a compound with an edge and a vertex outside faces,
// on a copy that took its originals' boxes, and after an edge of faces changed in place.
TEST(KeptFaceBoxes, AShapesBoxFromItsFacesIsTheKernelsTightBox) {
    const auto expectKernels = [](HsBrepFaceBoxes& boxes, const TopoDS_Shape& shape) {
        Bnd_Box kernel;
        BRepBndLib::AddOptimal(shape, kernel, false, false);
        double a[6], b[6];
        kernel.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
        boxes.TightBox(shape).Get(b[0], b[1], b[2], b[3], b[4], b[5]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(a[i], b[i]) << i;
    };
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
    const TopoDS_Shape drill = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, -1), gp::DZ()), 2, 12).Shape();
    const TopoDS_Shape drilled = BRepAlgoAPI_Cut(block, drill).Shape();
    BRepFilletAPI_MakeFillet round(drilled);
    for (TopExp_Explorer e(drilled, TopAbs_EDGE); e.More(); e.Next()) {
        BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        if (curve.GetType() == GeomAbs_Circle && curve.Value(0).Z() > 9)
            round.Add(1.0, TopoDS::Edge(e.Current()));
    }
    const TopoDS_Shape rounded = round.Shape();
    HsBrepFaceBoxes boxes;
    {
        SCOPED_TRACE("rounded");
        expectKernels(boxes, rounded);
        expectKernels(boxes, rounded); // from the kept boxes
    }
    {
        SCOPED_TRACE("loose edge and vertex");
        TopoDS_Compound loose;
        BRep_Builder builder;
        builder.MakeCompound(loose);
        builder.Add(loose, rounded);
        builder.Add(loose, BRepBuilderAPI_MakeEdge(gp_Pnt(-5, 0, 0), gp_Pnt(0, 20, 3)).Edge());
        builder.Add(loose, BRepBuilderAPI_MakeVertex(gp_Pnt(4, 4, 30)).Vertex());
        expectKernels(boxes, loose);
    }
    BRepBuilderAPI_Copy copy(rounded, false, false);
    boxes.Copied(rounded, copy);
    {
        SCOPED_TRACE("copy");
        expectKernels(boxes, copy.Shape());
    }
    {
        SCOPED_TRACE("an edge lengthened in place");
        TopExp_Explorer e(copy.Shape(), TopAbs_EDGE);
        for (; e.More(); e.Next())
            if (BRepAdaptor_Curve(TopoDS::Edge(e.Current())).GetType() == GeomAbs_Line) break;
        ASSERT_TRUE(e.More());
        double first = 0.0, last = 0.0;
        BRep_Tool::Range(TopoDS::Edge(e.Current()), first, last);
        BRep_Builder().Range(TopoDS::Edge(e.Current()), first, last + 20.0);
        expectKernels(boxes, copy.Shape());
    }
}

} // namespace
