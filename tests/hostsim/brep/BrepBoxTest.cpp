// Boxes of faces whose surface the kernel bounds only very slowly: the answers come
// promptly, hold the face, and leave the boxes of the sound faces beside them as the
// kernel gives them.
#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "BrepTestSupport.h"
#include "hostsim/fixtures/HsBrepMeasureFixtures.h"
#include "support/ChildLimits.h"

namespace {

using namespace HsBrepFixtures;

Bnd_Box BoxOf(const double* corners) {
    Bnd_Box box;
    box.Update(corners[0], corners[1], corners[2], corners[3], corners[4], corners[5]);
    return box;
}

// Points of the face's surface on a grid over its parameter box (points where the
// kernel cannot evaluate it are left out).
Bnd_Box SampledBox(const TopoDS_Face& face) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    const int n = 20;
    Bnd_Box box;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            try {
                box.Add(surface->Value(u0 + (u1 - u0) * i / n, v0 + (v1 - v0) * j / n));
            } catch (const Standard_Failure&) {
            }
    return box;
}

// Whether inner lies within outer enlarged by slack.
bool Within(const Bnd_Box& inner, Bnd_Box outer, double slack) {
    outer.Enlarge(slack);
    double a[6], b[6];
    inner.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    outer.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    return b[0] <= a[0] && b[1] <= a[1] && b[2] <= a[2] && a[3] <= b[3] && a[4] <= b[4] && a[5] <= b[5];
}

bool SameBox(const Bnd_Box& p, const Bnd_Box& q) {
    double a[6], b[6];
    p.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    q.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    return std::equal(a, a + 6, b);
}

// An offset of a patch whose sides collapse, in one shell with a sound plate, as made
// and moved by a location: the offset face's box holds its points and lies within the
// offset distance of them (beyond the sampled points' own box), the plate's box is the
// kernel's own, and the body's is the two together. Each query took from seconds to
// minutes on the kernel's tight box; they run in a child process under a time limit.
TEST_F(BrepTest, BoxesOfAnOffsetOfACollapsedPatchComePromptlyAndHoldTheFace) {
    auto run = [&](const char* name, const TopoDS_Face& offset) {
        const TopoDS_Face plate = MicroEdgePlate();
        auto body = Body({ShellOf({offset, plate}), {}});
        auto faces = Faces(body.Get());
        if (faces.size() != 2) return std::string("faces ") + std::to_string(faces.size());
        double face[6] = {}, sound[6] = {}, whole[6] = {};
        const bool read = faces[0]->IGetBox(face) == S_OK && faces[1]->IGetBox(sound) == S_OK &&
                          body->IGetBodyBox(whole) == S_OK;
        Bnd_Box kernel, both = BoxOf(face);
        BRepBndLib::AddOptimal(plate, kernel, false, false);
        both.Add(BoxOf(sound));
        const Bnd_Box sampled = SampledBox(offset);
        return std::string(name) + ": read " + std::to_string(read) + ", holds " +
               std::to_string(Within(sampled, BoxOf(face), 1e-12)) + ", near " +
               std::to_string(Within(BoxOf(face), sampled, 2 * kPinchedOffset)) + ", sound " +
               std::to_string(SameBox(BoxOf(sound), kernel)) + ", body " +
               std::to_string(SameBox(BoxOf(whole), both));
    };
    EXPECT_EXIT(
        {
            LimitThisProcess(20, 512 << 20);
            // The face moved by a location of its own, not by its geometry.
            gp_Trsf turn;
            turn.SetRotation(gp::OZ(), M_PI / 2);
            turn.SetTranslationPart(gp_Vec(0.01, 0.02, 0.03));
            const TopoDS_Face moved = TopoDS::Face(OffsetOfPinchedPatch(false).Moved(TopLoc_Location(turn)));
            std::fputs((run("plain", OffsetOfPinchedPatch(false)) + "; " +
                        run("rational", OffsetOfPinchedPatch(true)) + "; " + run("moved", moved) + "\n")
                           .c_str(),
                       stderr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0),
        "plain: read 1, holds 1, near 1, sound 1, body 1; rational: read 1, holds 1, near 1, sound 1, body "
        "1; "
        "moved: read 1, holds 1, near 1, sound 1, body 1");
}

} // namespace
