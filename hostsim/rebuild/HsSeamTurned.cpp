#include "hostsim/rebuild/HsSeamTurned.h"

#include <algorithm>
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
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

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
    if (!axis) return std::nullopt;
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
    BRepBuilderAPI_Transform turned(shape, *turn, true);
    if (!turned.IsDone()) return std::nullopt;
    return turned.Shape();
}

bool HsSeamOnBoundary(const TopoDS_Shape& tool, const TopoDS_Shape& body) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    for (TopExp_Explorer f(tool, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Cylinder) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (!BRep_Tool::IsClosed(edge, face)) continue;
            const BRepAdaptor_Curve seam(edge);
            const double tolerance = std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
            constexpr int kParts = 8;
            for (int i = 1; i < kParts; ++i) {
                const double t = seam.FirstParameter() + (seam.LastParameter() - seam.FirstParameter()) * i / kParts;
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
            const gp_Pnt middle = seam.Value((seam.FirstParameter() + seam.LastParameter()) / 2);
            const double tolerance = 2 * std::max(BRep_Tool::Tolerance(edge), Precision::Confusion());
            for (const auto& [other, box] : faces) {
                if (other.IsSame(face) || box.IsOut(middle)) continue;
                BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(middle).Vertex(), other);
                if (distance.IsDone() && distance.Value() <= tolerance) return true;
            }
        }
    }
    return false;
}
