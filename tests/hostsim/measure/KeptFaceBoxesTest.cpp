// The tight boxes of faces kept for a rebuild, against the kernel's own.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "hostsim/measure/HsBrepKeptBox.h"

namespace {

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
