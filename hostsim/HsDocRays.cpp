// The document's ray query: straight rays against the faces of the given bodies.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cmath>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>

#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepUtil.h"

namespace {

constexpr LONG kNearestHit = 1; // the ray's first hit only
constexpr LONG kEveryHit = 2;

struct RayHit {
    double along; // distance from the ray's start point
    gp_Pnt point;
    TopoDS_Face face;
};

// How far along the ray the shape can lie at most: past its box's far corner.
double ReachPast(const TopoDS_Shape& shape, const gp_Pnt& start, double radius) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    // An empty box gives 0, which HitsOf takes to mean that there is nothing to search.
    if (box.IsVoid()) return 0.0;
    // The box grows by the radius so that points beside the shape, but still within reach of the
    // ray, are covered. The extra 1.0 puts the end of the segment beyond the farthest corner.
    box.Enlarge(radius);
    return HsBrepUtil::FarthestCorner(box, start) + 1.0;
}

// The ray's hits on the shape's faces from offset on, nearest first: where it pierces a
// face, and, for a face it misses, the face's point nearest the ray when that lies
// within radius of it.
std::vector<RayHit> HitsOf(const TopoDS_Shape& shape, const gp_Lin& ray, double radius, double offset) {
    std::vector<RayHit> hits;
    IntCurvesFace_ShapeIntersector intersector;
    intersector.Load(shape, Precision::Confusion());
    // The line's direction has unit length, so its parameter is a distance from the start point.
    // Starting at offset drops the hits before it, and WParameter can be used directly as along.
    intersector.Perform(ray, offset, Precision::Infinite());
    // Thrown as a Standard_Failure so that the catch in RayIntersections turns it into E_FAIL.
    if (!intersector.IsDone()) throw Standard_Failure("ray intersection failed");
    for (int i = 1; i <= intersector.NbPnt(); ++i)
        hits.push_back({intersector.WParameter(i), intersector.Pnt(i), intersector.Face(i)});
    if (radius > 0.0) {
        // The distance test needs a bounded edge, so the ray is cut to a segment that starts at
        // offset and ends past the shape.
        const gp_Pnt from = ray.Location().Translated(gp_Vec(ray.Direction()) * offset);
        const double reach = ReachPast(shape, from, radius);
        if (reach > 0.0) {
            const TopoDS_Edge segment =
                BRepBuilderAPI_MakeEdge(from, from.Translated(gp_Vec(ray.Direction()) * reach)).Edge();
            for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
                const TopoDS_Face face = TopoDS::Face(e.Current());
                // A face that was pierced gets no second, near-miss hit. IsSame ignores
                // orientation, so a reversed copy of the same face also matches.
                const bool pierced = std::any_of(hits.begin(), hits.end(),
                                                 [&](const RayHit& h) { return h.face.IsSame(face); });
                if (pierced) continue;
                BRepExtrema_DistShapeShape distance(face, segment);
                if (!distance.IsDone() || distance.NbSolution() < 1 || distance.Value() > radius) continue;
                const gp_Pnt near = distance.PointOnShape1(1);
                // along is the near point projected onto the ray. For a ray from the origin along
                // +Z and a face point (0.5, 0, 10), along is 10, while the stored point stays off
                // the ray.
                hits.push_back({gp_Vec(ray.Location(), near).Dot(gp_Vec(ray.Direction())), near, face});
            }
        }
    }
    // Near misses were added after the pierced faces, so they must be sorted in. On equal distance
    // the stable sort keeps the pierced face first.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.along < b.along; });
    return hits;
}

} // namespace

// Fills rayHits_, which the two getters below read, so this call must come first. Earlier hits are
// dropped at once, even if the arguments are then refused. points holds three doubles per ray, and
// the rays share one direction.
HRESULT HsDocument::RayIntersections(LONG bodyCount, IBody* const* bodies, LONG rayCount, const double* points,
                                     double dx, double dy, double dz, LONG option, double radius, double offset,
                                     LONG* hits) {
    HS_CHECK_OUT(hits);
    *hits = 0;
    rayHits_.clear();
    if ((bodyCount > 0 && !bodies) || (rayCount > 0 && !points) || bodyCount < 0 || rayCount < 0)
        return E_INVALIDARG;
    // Written as a negated comparison so that NaN is refused together with negative radii.
    if ((option != kNearestHit && option != kEveryHit) || !(radius >= 0.0)) return E_INVALIDARG;
    HS_FAULT("IKvModelDoc::RayIntersections");
    const gp_Vec d(dx, dy, dz);
    // gp_Dir throws on a zero-length vector, so that case is answered here as a bad argument.
    // Otherwise the length of (dx, dy, dz) has no effect: gp_Dir normalizes it, and offset stays a
    // true distance.
    if (d.Magnitude() < 1e-12) return E_INVALIDARG;
    std::vector<HsBrepBody*> targets;
    for (LONG b = 0; b < bodyCount; ++b) {
        HsBrepBody* body = HsBrepBodyOf(bodies[b]);
        if (!body) return E_INVALIDARG;
        targets.push_back(body);
    }
    try {
        // Ray by ray, each ray's hits on all the bodies nearest first.
        for (LONG r = 0; r < rayCount; ++r) {
            const gp_Lin ray(gp_Pnt(points[3 * r], points[3 * r + 1], points[3 * r + 2]), gp_Dir(d));
            std::vector<std::pair<RayHit, LONG>> found;
            for (size_t b = 0; b < targets.size(); ++b)
                for (const RayHit& hit : HitsOf(targets[b]->Shape(), ray, radius, offset))
                    found.emplace_back(hit, LONG(b));
            // Merges the lists of the separate bodies. On equal distance the body that comes first
            // in the input stays first.
            std::stable_sort(found.begin(), found.end(),
                             [](const auto& a, const auto& b) { return a.first.along < b.first.along; });
            // The nearest hit is taken per ray over all bodies, not per body. With hits at 5 and 9
            // on body 0 and at 3 on body 1, only the one at 3 remains.
            if (option == kNearestHit && found.size() > 1) found.resize(1);
            for (const auto& [hit, b] : found)
                rayHits_.push_back({{double(b), double(r), 1.0, hit.point.X(), hit.point.Y(), hit.point.Z()},
                                    targets[b]->FindFace(hit.face)});
        }
    } catch (const Standard_Failure&) {
        // Hits of the rays already done are dropped too, so the getters agree with the count of 0.
        rayHits_.clear();
        return E_FAIL;
    }
    *hits = static_cast<LONG>(rayHits_.size());
    return S_OK;
}

// capacity counts records of six doubles: body index, ray index, 1.0, then x, y and z. With three
// hits and a capacity of 2, records[0] to records[11] are written. Hits beyond the capacity are
// left out without an error.
HRESULT HsDocument::GetRayIntersectionsPoints(LONG capacity, double* records) {
    if (!records) return E_POINTER;
    HS_FAULT("IKvModelDoc::GetRayIntersectionsPoints");
    for (size_t i = 0; i < rayHits_.size() && LONG(i) < capacity; ++i)
        for (int k = 0; k < 6; ++k) records[6 * i + k] = rayHits_[i].first[k];
    return S_OK;
}

HRESULT HsDocument::GetRayIntersectionsTopology(LONG capacity, IUnknown** entities) {
    if (!entities) return E_POINTER;
    HS_FAULT("IKvModelDoc::GetRayIntersectionsTopology");
    for (size_t i = 0; i < rayHits_.size() && LONG(i) < capacity; ++i) {
        // Entry i belongs to record i of GetRayIntersectionsPoints. The caller gets its own
        // reference to each non-null entity and must release it.
        entities[i] = rayHits_[i].second;
        if (entities[i]) entities[i]->AddRef();
    }
    return S_OK;
}
