// A round made on a copy of a drilled block, with the originals put back where the round
// left the copy as it was: the result is the copy's result (the same faces, owners and
// measures, a valid solid), it shares with the block every face the round did not touch,
// and a copy the step changed in place stays as the step left it while the block stays
// as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "hostsim/rebuild/HsOwnCopy.h"

namespace {

double Volume(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

// A block 10 x 10 x 10 with a through hole at (3, 3) and one at (7, 7), named by feature.
HsBrepHistory DrilledBlock() {
    HsBrepHistory block(BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape(), L"Block");
    const double at[2][2] = {{3, 3}, {7, 7}};
    for (int i = 0; i < 2; ++i) {
        BRepAlgoAPI_Cut cut(
            block.Result().shape,
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(at[i][0], at[i][1], -1), gp::DZ()), 1.0, 12.0));
        block.Apply(cut, L"Hole" + std::to_wstring(i + 1));
    }
    return block;
}

// Rounds the top rim of the hole at (3, 3) on the history's shape.
void RoundRim(HsBrepHistory& history) {
    BRepFilletAPI_MakeFillet round(history.Result().shape);
    for (TopExp_Explorer e(history.Result().shape, TopAbs_EDGE); e.More(); e.Next()) {
        BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        if (curve.GetType() == GeomAbs_Circle && curve.Circle().Location().Distance(gp_Pnt(3, 3, 10)) < 1e-9)
            round.Add(0.3, TopoDS::Edge(e.Current()));
    }
    ASSERT_EQ(round.NbContours(), 1);
    round.Build();
    ASSERT_TRUE(round.IsDone());
    history.Apply(round, L"Round1");
}

int Shared(const TopoDS_Shape& a, const TopoDS_Shape& b, TopAbs_ShapeEnum kind) {
    TopTools_IndexedMapOfShape in;
    TopExp::MapShapes(a, kind, in);
    int shared = 0;
    for (TopExp_Explorer e(b, kind); e.More(); e.Next())
        shared += in.Contains(e.Current());
    return shared;
}

TEST(OwnCopy, ARoundsResultSharesWithTheShapeItWasMadeFromAllItLeftAsItWas) {
    const HsBrepHistory block = DrilledBlock();
    HsBrepHistory onCopy(block);
    HsOwnCopy copy(block.Result().shape);
    onCopy.Apply(copy.Maker(), L"Copy");
    EXPECT_EQ(Shared(block.Result().shape, onCopy.Result().shape, TopAbs_FACE), 0);
    RoundRim(onCopy);
    const HsBrepShape made = onCopy.Result();

    copy.ShareBack(onCopy, L"Round1");
    const HsBrepShape& back = onCopy.Result();
    EXPECT_TRUE(BRepCheck_Analyzer(back.shape).IsValid());
    EXPECT_NEAR(Volume(back.shape), Volume(made.shape), 1e-12);
    // The round changed the top face and the hole's bore and made its own face: the
    // block's other faces (its five sides and the other hole's bore) are the block's.
    ASSERT_EQ(back.features.size(), made.features.size());
    EXPECT_EQ(Shared(block.Result().shape, back.shape, TopAbs_FACE), 6);
    for (size_t i = 0; i < made.features.size(); ++i) {
        EXPECT_EQ(back.features[i].second, made.features[i].second) << i;
        GProp_GProps a, b;
        BRepGProp::SurfaceProperties(made.features[i].first, a);
        BRepGProp::SurfaceProperties(back.features[i].first, b);
        EXPECT_NEAR(a.Mass(), b.Mass(), 1e-12) << i;
    }
}

TEST(OwnCopy, ACopyTheStepChangedInPlaceStaysAsTheStepLeftIt) {
    const HsBrepHistory block = DrilledBlock();
    HsBrepHistory onCopy(block);
    HsOwnCopy copy(block.Result().shape);
    onCopy.Apply(copy.Maker(), L"Copy");
    // The other hole's bottom rim: its tolerance raised in place, as a kernel step may.
    TopoDS_Edge rim;
    for (TopExp_Explorer e(onCopy.Result().shape, TopAbs_EDGE); e.More() && rim.IsNull(); e.Next()) {
        BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        if (curve.GetType() == GeomAbs_Circle && curve.Circle().Location().Distance(gp_Pnt(7, 7, 0)) < 1e-9)
            rim = TopoDS::Edge(e.Current());
    }
    ASSERT_FALSE(rim.IsNull());
    BRep_Builder().UpdateEdge(rim, 1e-4);
    RoundRim(onCopy);
    const TopoDS_Shape made = onCopy.Result().shape;

    copy.ShareBack(onCopy, L"Round1");
    const TopoDS_Shape& back = onCopy.Result().shape;
    EXPECT_NEAR(Volume(back), Volume(made), 1e-12);
    double most = 0.0;
    for (TopExp_Explorer e(back, TopAbs_EDGE); e.More(); e.Next())
        most = std::max(most, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
    EXPECT_EQ(most, 1e-4);
    for (TopExp_Explorer e(block.Result().shape, TopAbs_EDGE); e.More(); e.Next())
        EXPECT_LT(BRep_Tool::Tolerance(TopoDS::Edge(e.Current())), 1e-5);
    // The faces on the changed rim (the bottom face and the other bore) are rebuilt over
    // it; the four sides are the block's.
    EXPECT_EQ(Shared(block.Result().shape, back, TopAbs_FACE), 4);
}

} // namespace
