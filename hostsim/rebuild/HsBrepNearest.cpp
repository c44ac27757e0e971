#include "hostsim/rebuild/HsBrepNearest.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

namespace {

// No point of what the box holds lies nearer the point than this.
double LowerBound(const Bnd_Box& box, const gp_Pnt& p) {
    if (box.IsVoid()) return 0.0;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double dx = std::max({0.0, x0 - p.X(), p.X() - x1});
    const double dy = std::max({0.0, y0 - p.Y(), p.Y() - y1});
    const double dz = std::max({0.0, z0 - p.Z(), p.Z() - z1});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Whether box a's centre comes before b's by x, then y, then z (each told apart
// beyond the tolerance); else earlier, which keeps the explorer's order.
bool FirstByPlace(const Bnd_Box& a, const Bnd_Box& b, bool earlier) {
    if (a.IsVoid() || b.IsVoid()) return earlier;
    double a0[3], a1[3], b0[3], b1[3];
    a.Get(a0[0], a0[1], a0[2], a1[0], a1[1], a1[2]);
    b.Get(b0[0], b0[1], b0[2], b1[0], b1[1], b1[2]);
    for (int k = 0; k < 3; ++k) {
        const double ca = (a0[k] + a1[k]) / 2, cb = (b0[k] + b1[k]) / 2;
        if (std::fabs(ca - cb) > Precision::Confusion()) return ca < cb;
    }
    return earlier;
}

} // namespace

HsBrepNearest::HsBrepNearest(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) : shape_(shape), kind_(kind) {
    TopExp::MapShapes(shape, kind, items_);
    const int n = items_.Extent();
    boxes_.resize(size_t(n));
    for (int i = 1; i <= n; ++i)
        BRepBndLib::Add(items_(i), boxes_[size_t(i - 1)], false);
    seams_.assign(size_t(n), false);
    if (kind != TopAbs_EDGE) return;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            if (!BRep_Tool::IsClosed(TopoDS::Edge(e.Current()), face)) continue;
            if (const int i = items_.FindIndex(e.Current())) seams_[size_t(i - 1)] = true;
        }
    }
}

TopAbs_ShapeEnum HsBrepNearest::KindOf(const HsLocator& locator) {
    switch (locator.kind) {
    case kvSelFace:
        return TopAbs_FACE;
    case kvSelVertex:
        return TopAbs_VERTEX;
    default:
        return TopAbs_EDGE;
    }
}

Bnd_Box HsBrepNearest::BoxOf(const TopoDS_Shape& item) const {
    const int i = items_.FindIndex(item);
    return i ? boxes_[size_t(i - 1)] : Bnd_Box();
}

HsBrepNearest::Found HsBrepNearest::Nearest(const gp_Pnt& point) const {
    const double tolerance = Precision::Confusion();
    const double none = std::numeric_limits<double>::infinity();
    std::vector<std::pair<double, int>> order;
    order.reserve(boxes_.size());
    for (size_t i = 0; i < boxes_.size(); ++i)
        order.emplace_back(LowerBound(boxes_[i], point), int(i));
    std::sort(order.begin(), order.end());
    // Measured in the order of their boxes until no box lies near enough to matter:
    // the nearest edge that is no seam, the nearest seam, and what lies as near as either.
    const TopoDS_Vertex probe = BRepBuilderAPI_MakeVertex(point);
    double plain = none, seam = none;
    std::vector<std::pair<int, double>> measured;
    for (const auto& [bound, i] : order) {
        if (bound > std::min(plain, seam + tolerance) + tolerance) break;
        BRepExtrema_DistShapeShape distance(probe, items_(i + 1));
        if (!distance.IsDone()) continue;
        measured.emplace_back(i, distance.Value());
        double& best = seams_[size_t(i)] ? seam : plain;
        best = std::min(best, distance.Value());
    }
    Found found;
    if (plain == none && seam == none) return found;
    const bool seams = plain > seam + tolerance;
    const double least = seams ? seam : plain;
    // Among those as near within the tolerance, the one whose box's centre comes first
    // by x, y and z: shapes made by other orders of the same operations hold their
    // sub-shapes in other orders, and answer alike so.
    int chosen = -1;
    for (const auto& [i, d] : measured) {
        if (seams_[size_t(i)] != seams || d > least + tolerance) continue;
        if (chosen >= 0) found.ambiguous = true;
        if (chosen < 0 || FirstByPlace(boxes_[size_t(i)], boxes_[size_t(chosen)], i < chosen)) chosen = i;
    }
    found.shape = items_(chosen + 1);
    found.distance = least;
    return found;
}
