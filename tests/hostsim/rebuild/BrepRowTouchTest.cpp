// Rows over a body that touches itself along a line (a hole tangent to the block's side):
// the way by faces keeps that line as the body held it, and only where the shell stays
// sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>

#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsLastRow.h"
#include "hostsim/rebuild/PlateTools.h"

namespace {

// A block with a hole tangent to its front along the hole's side and a blind hole tangent
// to its end along the blind hole's seam: lines where the body touches itself, which a
// boss far from them keeps as they were. The kernel's fuse of the boss fails over the
// seam on the line; the row is made of faces, the solid of the kernel's steps with that
// hole's seam turned off the line.
TEST(RowOverALineOfTouch, ARowFarFromLinesWhereTheBodyTouchesItselfIsMadeOfFaces) {
    auto blind = [](double turn) {
        const gp_Ax2 at(gp_Pnt(0.078, 0.003, 0.007), gp::DZ(), gp_Dir(std::cos(turn), std::sin(turn), 0));
        return BRepPrimAPI_MakeCylinder(at, 0.002, 0.003).Shape();
    };
    auto body = [&](double turn) {
        TopoDS_Shape shape = BRepAlgoAPI_Cut(BoxTool(0, 0, 0, 0.08, 0.01, 0.01), blind(turn)).Shape();
        return BRepAlgoAPI_Cut(shape, ThroughTool(0.0085, 0.0005, 0.0005)).Shape();
    };
    const TopoDS_Shape boss =
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.07625, 0.0055, -0.01), gp::DZ()), 0.002, 0.03).Shape();
    const std::wstring name = L"T1";
    HsBrepHistory history(body(0.0), L"Base");
    HsCutWay way = HsCutWay::Kernel;
    HsLastRow kept;
    for (int again = 0; again < 2; ++again) { // over a row kept, the shell's whole check
        SCOPED_TRACE(again);
        HsBrepHistory made(history);
        ASSERT_TRUE(HsRowAll(made, {{boss, true, &name}}, nullptr, &way, &kept));
        EXPECT_EQ(int(way), int(HsCutWay::Faces));
        EXPECT_TRUE(BRepCheck_Analyzer(made.Result().shape).IsValid());
        EXPECT_NEAR(VolumeOf(made.Result().shape), VolumeOf(BRepAlgoAPI_Fuse(body(1.0), boss).Shape()), 1e-15);
    }
}

// A hole beside one tangent to the front, crossing the front beside the line of touch:
// the split's pieces there use that line as often each way as the body did, but pair
// otherwise than a shell may (the kernel's check: more than two faces on an edge, not in
// pairs). The way by faces is refused and the row made as the kernel's steps make it.
TEST(RowOverALineOfTouch, ARowBesideALineWhereTheBodyTouchesItselfKeepsTheShapeSound) {
    const TopoDS_Shape body =
        BRepAlgoAPI_Cut(BoxTool(0, 0, 0, 0.08, 0.01, 0.01), ThroughTool(0.0765, 0.001, 0.001)).Shape();
    const TopoDS_Shape hole = ThroughTool(0.075, 0.00175, 0.002);
    const std::wstring name = L"T1";
    HsBrepHistory history(body, L"Base");
    HsCutWay way = HsCutWay::Kernel;
    ASSERT_TRUE(HsRowAll(history, {{hole, false, &name}}, nullptr, &way));
    EXPECT_NE(int(way), int(HsCutWay::Faces));
    EXPECT_TRUE(BRepCheck_Analyzer(history.Result().shape).IsValid());
    EXPECT_NEAR(VolumeOf(history.Result().shape), VolumeOf(BRepAlgoAPI_Cut(body, hole).Shape()), 1e-15);
}

} // namespace
