// The entity of a shape nearest to a point, as rounds and bevels locate their edges.
#include <gtest/gtest.h>

#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/rebuild/HsBrepNearest.h"
#include "hostsim/rebuild/HsVoidsBack.h"

namespace {

// The nearest edge to a point: a seam's end means the rim, measuring only what lies
// near gives what measuring every edge gives, and the order of the shape's sub-shapes
// does not choose among equally near ones.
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

    // Away from seams, as near as a scan finds, and the same one (ties included) on the
    // same solid whose explorers meet its sub-shapes in another order.
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer f(drilled, TopAbs_FACE); f.More(); f.Next())
        faces.push_back(f.Current());
    for (auto f = faces.rbegin(); f != faces.rend(); ++f)
        builder.Add(shell, *f);
    const TopoDS_Solid reordered = HsSolidOfShells({shell});
    for (TopAbs_ShapeEnum kind : {TopAbs_EDGE, TopAbs_FACE, TopAbs_VERTEX}) {
        const HsBrepNearest index(drilled, kind), other(reordered, kind);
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
            EXPECT_NEAR(BRepExtrema_DistShapeShape(probe, found.shape).Value(), least, 1e-7);
            EXPECT_DOUBLE_EQ(found.distance, least);
            EXPECT_TRUE(other.Nearest(p).shape.IsSame(found.shape));
        }
    }
}

} // namespace
