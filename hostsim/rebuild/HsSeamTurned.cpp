/*
 * Finds and moves the seam edges of cylindrical tools, a seam being the line where a closed
 * cylinder face meets itself. A shape is turned only when made of coaxial cylinders and planes
 * square to their axis: such a solid fills the same space at any angle, and just its seam moves.
 * One path turns by a fixed angle, the other by the angle that lays the first seam where its
 * cylinder touches a plane face of a body. Two checks read without turning: whether a seam meets a
 * body's boundary, or another face of its own shape.
 */
#include "hostsim/rebuild/HsSeamTurned.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <IntTools_Context.hxx>
#include <gp_Ax1.hxx>
#include <gp_Lin.hxx>
#include <gp_Trsf.hxx>

// The first cylinder met sets the axis and later ones must share it. Plane normals wait in a list
// because the explorer may give a cap before any cylinder, when there is no axis yet to hold it
// against.
std::optional<gp_Trsf> HsSeamTurn(const TopoDS_Shape& shape) {
    std::optional<gp_Ax1> axis;
    std::vector<gp_Ax1> planes; // each plane's normal, checked once the axis is known
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(f.Current()), false);
        if (surface.GetType() == GeomAbs_Plane) {
            planes.push_back(surface.Plane().Axis());
            continue;
        }
        if (surface.GetType() != GeomAbs_Cylinder) return std::nullopt;
        const gp_Ax1 own = surface.Cylinder().Axis();
        if (!axis)
            axis = own;
        else if (!axis->IsCoaxial(own, Precision::Angular(), Precision::Confusion()))
            return std::nullopt;
    }
    // Planes alone, as in a box, give no axis to turn about.
    if (!axis) return std::nullopt;
    // IsParallel accepts a normal pointing either way, so both caps of a cylinder pass. A flat cut
    // along the cylinder has its normal across the axis and fails, since a turn would move it.
    for (const gp_Ax1& normal : planes)
        if (!normal.IsParallel(*axis, Precision::Angular())) return std::nullopt;
    // An angle no grid of the tools lies along, so the seam leaves every line of touch.
    constexpr double kTurn = 1.0;
    gp_Trsf turn;
    turn.SetRotation(*axis, kTurn);
    return turn;
}

std::optional<TopoDS_Shape> HsSeamTurned(const TopoDS_Shape& shape) {
    const std::optional<gp_Trsf> turn = HsSeamTurn(shape);
    if (!turn) return std::nullopt;
    // The last argument asks for copied geometry, so the turned shape does not share its curves
    // and surfaces with the one passed in.
    BRepBuilderAPI_Transform turned(shape, *turn, true);
    if (!turned.IsDone()) return std::nullopt;
    return turned.Shape();
}

std::vector<HsCylinderSeam> HsCylinderSeams(const std::vector<TopoDS_Shape>& shapes) {
    std::vector<HsCylinderSeam> seams;
    for (const TopoDS_Shape& shape : shapes)
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            const BRepAdaptor_Surface surface(face, false);
            if (surface.GetType() != GeomAbs_Cylinder) continue;
            // A seam stands in its face's wire once each way, so the explorer meets it twice and
            // the list holds it twice. Searching the list or taking its first entry is unaffected,
            // but its size is not the number of seams.
            for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
                if (BRep_Tool::IsClosed(TopoDS::Edge(e.Current()), face))
                    seams.push_back({TopoDS::Edge(e.Current()), surface.Cylinder()});
        }
    return seams;
}

namespace {

// The turn about the cylinder's axis that takes the seam onto the line where the cylinder
// touches the plane (within a micrometre, as the rows judge a touch), and the seam so
// turned runs in the face, not only on its plane: none else.
std::optional<gp_Trsf> TurnOntoTouch(const BRepAdaptor_Curve& seam, const gp_Cylinder& cylinder,
                                     const TopoDS_Face& face, const gp_Pln& plane,
                                     const Handle(IntTools_Context) & context) {
    constexpr double kNear = 1e-6, kParallel = 1e-9;
    const gp_Ax1 axis = cylinder.Axis();
    const gp_Vec normal(plane.Axis().Direction());
    // Signed distance of the axis from the plane, positive on the side the normal points to. With
    // radius 5, a side of 5 or -5 is a touch, while 4.9 cuts the plane and is refused.
    const double side = gp_Vec(plane.Location(), axis.Location()).Dot(normal);
    if (std::fabs(gp_Vec(axis.Direction()).Dot(normal)) >= kParallel ||
        std::fabs(std::fabs(side) - cylinder.Radius()) >= kNear)
        return std::nullopt;
    const gp_Pnt middle = seam.Value((seam.FirstParameter() + seam.LastParameter()) / 2);
    // From the foot of the seam's middle on the axis out to that middle, so square to the axis. A
    // null vector would have no angle to measure.
    const gp_Vec fromAxis(ElCLib::Value(ElCLib::Parameter(gp_Lin(axis), middle), gp_Lin(axis)), middle);
    if (fromAxis.Magnitude() < kNear) return std::nullopt;
    gp_Trsf turn;
    // The target direction runs from the axis towards the plane. With the axis along +Z at y = 5,
    // radius 5 and the plane y = 0 with normal +Y, side is 5 and the target -Y, so a seam at +X
    // from the axis turns by -90 degrees.
    turn.SetRotation(axis, fromAxis.AngleWithRef(side > 0 ? -normal : normal, gp_Vec(axis.Direction())));
    // Along a line, not at a point: two points inside the seam lie in the face.
    const double tolerance = BRep_Tool::Tolerance(face) + Precision::Confusion();
    constexpr int kParts = 8;
    int in = 0;
    // Tests the seven inner eighths. On a seam 80 long, a face reaching from below its start up to
    // 25 holds the points at 10 and 20, which is enough.
    for (int i = 1; i < kParts; ++i) {
        const double t = seam.FirstParameter() + (seam.LastParameter() - seam.FirstParameter()) * i / kParts;
        in += context->IsPointInFace(seam.Value(t).Transformed(turn), face, tolerance);
    }
    if (in < 2) return std::nullopt;
    return turn;
}

} // namespace

// Only the first seam is laid on a touch, and the first body face that allows it decides the turn;
// other cylinders of the shape turn along with it.
std::optional<TopoDS_Shape> HsSeamOntoTouch(const TopoDS_Shape& shape, const TopoDS_Shape& body) {
    if (!HsSeamTurn(shape)) return std::nullopt; // a turn would change the solid
    const std::vector<HsCylinderSeam> seams = HsCylinderSeams({shape});
    if (seams.empty()) return std::nullopt;
    const BRepAdaptor_Curve curve(seams.front().edge);
    Bnd_Box near;
    BRepBndLib::Add(shape, near);
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        // The turn keeps the solid in place, so the box taken before it still tells which faces
        // can be touched.
        if (near.IsOut(box)) continue;
        const BRepAdaptor_Surface surface(face, false);
        if (surface.GetType() != GeomAbs_Plane) continue;
        const std::optional<gp_Trsf> turn =
            TurnOntoTouch(curve, seams.front().cylinder, face, surface.Plane(), context);
        if (!turn) continue;
        BRepBuilderAPI_Transform turned(shape, *turn, true);
        if (turned.IsDone()) return turned.Shape();
    }
    return std::nullopt;
}

namespace {

// The part of the seam's range where it may meet the box: for a line (a cylinder's seam is
// one), between the box's corners as the line reads them, so a hole through all, far
// longer than the body, is read where it passes the body; the whole range otherwise. None
// where the seam ends before the box or starts past it, along the line.
std::optional<std::pair<double, double>> RangeNear(const BRepAdaptor_Curve& seam, const Bnd_Box& box) {
    double first = seam.FirstParameter(), last = seam.LastParameter();
    if (seam.GetType() != GeomAbs_Line || box.IsVoid()) return std::make_pair(first, last);
    const gp_Lin line = seam.Line();
    double low = Precision::Infinite(), high = -Precision::Infinite();
    const gp_Pnt min = box.CornerMin(), max = box.CornerMax();
    // The parameter along a line is linear in x, y and z, so its extremes over the box fall on
    // corners.
    for (const double x : {min.X(), max.X()})
        for (const double y : {min.Y(), max.Y()})
            for (const double z : {min.Z(), max.Z()}) {
                const double t = ElCLib::Parameter(line, gp_Pnt(x, y, z));
                low = std::min(low, t), high = std::max(high, t);
            }
    // A seam from 0 to 1000 past a body from 400 to 450 is cut to 400..450. Eighths of the whole
    // would step from 375 to 500 and miss the body; eighths of the cut range are 6.25 apart.
    first = std::max(first, low), last = std::min(last, high);
    if (first > last) return std::nullopt;
    return std::make_pair(first, last);
}

} // namespace

// True at the first sampled point lying on the boundary of one of the body's solids; points inside
// or outside do not count. A body without solids gives false.
bool HsSeamOnBoundary(const TopoDS_Shape& tool, const TopoDS_Shape& body) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    Bnd_Box bodyBox;
    BRepBndLib::Add(body, bodyBox);
    for (TopExp_Explorer f(tool, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Cylinder) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (!BRep_Tool::IsClosed(edge, face)) continue;
            const BRepAdaptor_Curve seam(edge);
            const double tolerance = std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
            const std::optional<std::pair<double, double>> range = RangeNear(seam, bodyBox);
            if (!range) continue;
            constexpr int kParts = 8;
            for (int i = 1; i < kParts; ++i) {
                const double t = range->first + (range->second - range->first) * i / kParts;
                for (const TopoDS_Shape& solid : solids) {
                    BRepClass3d_SolidClassifier classifier(solid, seam.Value(t), tolerance);
                    if (classifier.State() == TopAbs_ON) return true;
                }
            }
        }
    }
    return false;
}

bool HsSeamAlongOwnFace(const TopoDS_Shape& shape) {
    std::vector<std::pair<TopoDS_Face, Bnd_Box>> faces;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box);
        faces.emplace_back(TopoDS::Face(f.Current()), box);
    }
    for (const auto& [face, unused] : faces) {
        if (BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Cylinder) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (!BRep_Tool::IsClosed(edge, face)) continue;
            const BRepAdaptor_Curve seam(edge);
            // The middle is tested, not the ends, because the ends also lie on the faces that
            // close the cylinder and would match those every time.
            const gp_Pnt middle = seam.Value((seam.FirstParameter() + seam.LastParameter()) / 2);
            const double tolerance = 2 * std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
            for (const auto& [other, box] : faces) {
                // The box test spares the costly distance computation for faces that cannot reach
                // the point.
                if (other.IsSame(face) || box.IsOut(middle)) continue;
                BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(middle).Vertex(), other);
                if (distance.IsDone() && distance.Value() <= tolerance) return true;
            }
        }
    }
    return false;
}
