// Faces, loops, coedges, edges and vertices of a body.
#include <GeomAdaptor_Curve.hxx>

#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepEnum.h"
#include "hostsim/measure/HsBrepKeptBox.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// ---- vertex ----

HsBrepVertex::HsBrepVertex(HsBrepBody* body, const TopoDS_Vertex& vertex)
    : HsBrepEntity<IVertex>("IVertex", body, kvSelVertex), vertex_(vertex) {}

// Writes three doubles, the vertex's position with its location applied.
HRESULT HsBrepVertex::IGetPoint(double* point) {
    HS_CHECK_OUT(point);
    HS_FAULT("IVertex::IGetPoint");
    HsBrepUtil::Put(BRep_Tool::Pnt(vertex_).XYZ(), point);
    return S_OK;
}

HRESULT HsBrepVertex::EnumEdges(IEnumEdges** edges) {
    HS_CHECK_OUT(edges);
    HS_FAULT_OBJ("IVertex::EnumEdges", edges);
    return HsBrepEnum<IEnumEdges, IEdge>::HandOut("IEnumEdges", edges_, edges, Body()->KeepEntities());
}

// Gathers the coedges edge by edge, in the order of edges_, so those of one edge stand together.
// The body's KeepEntities goes along with the enumeration because the list holds plain pointers to
// entities.
HRESULT HsBrepVertex::EnumCoEdges(IEnumCoEdges** coedges) {
    HS_CHECK_OUT(coedges);
    HS_FAULT_OBJ("IVertex::EnumCoEdges", coedges);
    std::vector<HsBrepCoEdge*> all;
    for (HsBrepEdge* edge : edges_)
        all.insert(all.end(), edge->CoEdges().begin(), edge->CoEdges().end());
    return HsBrepEnum<IEnumCoEdges, ICoEdge>::HandOut("IEnumCoEdges", all, coedges, Body()->KeepEntities());
}

// ---- edge ----

HsBrepEdge::HsBrepEdge(HsBrepBody* body, const TopoDS_Edge& edge)
    : HsBrepEntity<IEdge>("IEdge", body, kvSelEdge), edge_(edge) {}

// Made at the first request and kept, so later calls give the same object. The edge owns it and
// callers get a plain pointer. The kernel hands back the curve with the edge's location applied,
// along with the range the edge covers on it.
HsBrepCurve* HsBrepEdge::Curve() {
    if (!curve_) {
        double first = 0, last = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(edge_, first, last);
        curve_.reset(new HsBrepCurve(Body(), c, first, last));
    }
    return curve_.get();
}

// Fills eleven doubles for the edge and its coedges: start point in 0 to 2, end point in 3 to 5,
// their parameters in 6 and 7, the direction in 8, whether the edge is closed in 9 and the
// kernel's curve type in 10. Slots 8 and 10 are integers passed through PackHigh, so they are not
// to be read as plain numbers.
void HsBrepEdge::CurveParams(bool forward, double* params) {
    HsBrepCurve* c = Curve();
    double t0 = c->First(), t1 = c->Last();
    // Against the edge, the ends trade places, points and parameters together. An edge that covers
    // 0 to 5 then reports 5 in slot 6 and 0 in slot 7, so a caller can't take the first parameter
    // to be the smaller.
    if (!forward) std::swap(t0, t1);
    HsBrepUtil::Put(c->Geometry()->Value(t0).XYZ(), params);
    HsBrepUtil::Put(c->Geometry()->Value(t1).XYZ(), params + 3);
    params[6] = t0;
    params[7] = t1;
    params[8] = HsBrepUtil::PackHigh(forward ? 1 : 0);
    params[9] = start_ ? 0.0 : 1.0;
    params[10] = HsBrepUtil::PackHigh(int32_t(GeomAdaptor_Curve(c->Geometry()).GetType()));
}

// The parameter t means the same in both directions. Going backward only changes the sign of slots
// 3 to 5; the first three values and the last stay as the curve gave them. A caller's buffer needs
// room for seven doubles.
void HsBrepEdge::Evaluate(double t, bool forward, double* values) {
    double raw[7];
    Curve()->IEvaluate(t, raw);
    std::copy(raw, raw + 7, values);
    if (!forward)
        for (int k = 3; k < 6; ++k)
            values[k] = -values[k];
}

HRESULT HsBrepEdge::IGetCurve(ICurve** curve) {
    HS_CHECK_OUT(curve);
    HS_FAULT_OBJ("IEdge::IGetCurve", curve);
    return HsHandOut<ICurve>(Curve(), curve);
}

HRESULT HsBrepEdge::IGetCurveParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("IEdge::IGetCurveParams");
    CurveParams(true, params);
    return S_OK;
}

HRESULT HsBrepEdge::IEvaluate(double t, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IEdge::IEvaluate");
    Evaluate(t, true, values);
    return S_OK;
}

HRESULT HsBrepEdge::EnumCoEdges(IEnumCoEdges** coedges) {
    HS_CHECK_OUT(coedges);
    HS_FAULT_OBJ("IEdge::EnumCoEdges", coedges);
    return HsBrepEnum<IEnumCoEdges, ICoEdge>::HandOut("IEnumCoEdges", coedges_, coedges,
                                                      Body()->KeepEntities());
}

// Takes the faces of the first two coedges, in the order of coedges_. An edge with one coedge
// gives a null second face, and one with none gives two nulls, still with S_OK. If both coedges
// lie on the same face, that face comes back twice, and a third coedge is not reported.
HRESULT HsBrepEdge::IGetTwoAdjacentFaces2(IUnknown** first, IUnknown** second) {
    HS_CHECK_OUT(first);
    HS_CHECK_OUT(second);
    HS_FAULT("IEdge::IGetTwoAdjacentFaces2");
    HsBrepFace* a = coedges_.size() > 0 ? coedges_[0]->Loop()->Face() : nullptr;
    HsBrepFace* b = coedges_.size() > 1 ? coedges_[1]->Loop()->Face() : nullptr;
    *first = a ? static_cast<IUnknown*>(a->Hand<IFace>()) : nullptr;
    *second = b ? static_cast<IUnknown*>(b->Hand<IFace>()) : nullptr;
    return S_OK;
}

// Writes four doubles: the closest point, then its parameter on the curve.
HRESULT HsBrepEdge::IGetClosestPointOn(double x, double y, double z, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IEdge::IGetClosestPointOn");
    double p[3];
    const double t = Curve()->Closest(x, y, z, p);
    std::copy(p, p + 3, values);
    values[3] = t;
    return S_OK;
}

HRESULT HsBrepEdge::IGetParamAtPoint(double x, double y, double z, double* t) {
    HS_CHECK_OUT(t);
    HS_FAULT("IEdge::IGetParamAtPoint");
    double p[3];
    const double at = Curve()->Closest(x, y, z, p);
    // The closest point counts as a hit only within 1e-6. A point 2e-6 off the curve gets S_FALSE,
    // which passes a SUCCEEDED test, so callers must compare with S_OK before they use the
    // parameter.
    if (gp_Pnt(x, y, z).Distance(HsBrepUtil::Point(p)) > 1e-6) return S_FALSE;
    *t = at;
    return S_OK;
}

// Looks for the face among the edge's coedges and reports the direction of the first one found
// there. Where two coedges lie on the same face, the earlier in coedges_ decides. A face that does
// not use this edge gives E_INVALIDARG.
HRESULT HsBrepEdge::IEdgeInFaceSense(IFace* face, VARIANT_BOOL* sense) {
    HS_CHECK_OUT(sense);
    HS_FAULT("IEdge::IEdgeInFaceSense");
    for (HsBrepCoEdge* c : coedges_)
        if (static_cast<IFace*>(c->Loop()->Face()) == face) {
            *sense = c->Forward() ? 1 : 0;
            return S_OK;
        }
    return E_INVALIDARG;
}

HRESULT HsBrepEdge::IGetStartVertex(IVertex** vertex) {
    HS_CHECK_OUT(vertex);
    HS_FAULT_OBJ("IEdge::IGetStartVertex", vertex);
    return HsHandOut<IVertex>(start_, vertex);
}

HRESULT HsBrepEdge::IGetEndVertex(IVertex** vertex) {
    HS_CHECK_OUT(vertex);
    HS_FAULT_OBJ("IEdge::IGetEndVertex", vertex);
    return HsHandOut<IVertex>(end_, vertex);
}

// A missing start vertex is what marks an edge as closed; slot 9 of CurveParams rests on the same
// test.
HRESULT HsBrepEdge::IsClosed(VARIANT_BOOL* closed) {
    HS_CHECK_OUT(closed);
    HS_FAULT("IEdge::IsClosed");
    *closed = start_ ? 0 : 1;
    return S_OK;
}

// ---- coedge ----

HsBrepCoEdge::HsBrepCoEdge(HsBrepBody* body, HsBrepLoop* loop, HsBrepEdge* edge, bool forward)
    : HsBrepEntity<ICoEdge>("ICoEdge", body, kvSelEdge), loop_(loop), edge_(edge), forward_(forward) {}

// Same layout as the edge's own parameters, but start and end follow the coedge's direction.
HRESULT HsBrepCoEdge::IGetCurveParams(double* params) {
    HS_CHECK_OUT(params);
    HS_FAULT("ICoEdge::IGetCurveParams");
    edge_->CurveParams(forward_, params);
    return S_OK;
}

// The edge does the work; only the sense of this coedge is added, so slots 3 to 5 point along the
// coedge.
HRESULT HsBrepCoEdge::IEvaluate(double t, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("ICoEdge::IEvaluate");
    edge_->Evaluate(t, forward_, values);
    return S_OK;
}

HRESULT HsBrepCoEdge::GetSense(VARIANT_BOOL* sense) {
    HS_CHECK_OUT(sense);
    HS_FAULT("ICoEdge::GetSense");
    *sense = forward_ ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepCoEdge::IGetNext(ICoEdge** coedge) {
    HS_CHECK_OUT(coedge);
    HS_FAULT_OBJ("ICoEdge::IGetNext", coedge);
    return HsHandOut<ICoEdge>(next_, coedge);
}

HRESULT HsBrepCoEdge::IGetPartner(ICoEdge** coedge) {
    HS_CHECK_OUT(coedge);
    HS_FAULT_OBJ("ICoEdge::IGetPartner", coedge);
    return HsHandOut<ICoEdge>(partner_, coedge);
}

HRESULT HsBrepCoEdge::IGetLoop(ILoop** loop) {
    HS_CHECK_OUT(loop);
    HS_FAULT_OBJ("ICoEdge::IGetLoop", loop);
    return HsHandOut<ILoop>(loop_, loop);
}

HRESULT HsBrepCoEdge::IGetEdge(IEdge** edge) {
    HS_CHECK_OUT(edge);
    HS_FAULT_OBJ("ICoEdge::IGetEdge", edge);
    return HsHandOut<IEdge>(edge_, edge);
}

// ---- loop ----

HsBrepLoop::HsBrepLoop(HsBrepBody* body, HsBrepFace* face, const TopoDS_Wire& wire, bool outer)
    : HsBrepEntity<ILoop>("ILoop", body, kvSelNothing), face_(face), wire_(wire), outer_(outer) {}

HRESULT HsBrepLoop::GetEdgeCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("ILoop::GetEdgeCount");
    *count = static_cast<LONG>(coedges_.size());
    return S_OK;
}

HRESULT HsBrepLoop::IGetFace(IFace** face) {
    HS_CHECK_OUT(face);
    HS_FAULT_OBJ("ILoop::IGetFace", face);
    return HsHandOut<IFace>(face_, face);
}

HRESULT HsBrepLoop::IGetFirstCoEdge(ICoEdge** coedge) {
    HS_CHECK_OUT(coedge);
    HS_FAULT_OBJ("ILoop::IGetFirstCoEdge", coedge);
    // The front of coedges_ is the starting point for a walk with IGetNext; an empty loop hands
    // out null.
    return HsHandOut<ICoEdge>(coedges_.empty() ? nullptr : coedges_.front(), coedge);
}

HRESULT HsBrepLoop::IGetNext(ILoop** loop) {
    HS_CHECK_OUT(loop);
    HS_FAULT_OBJ("ILoop::IGetNext", loop);
    return HsHandOut<ILoop>(next_, loop);
}

HRESULT HsBrepLoop::IsOuter(VARIANT_BOOL* outer) {
    HS_CHECK_OUT(outer);
    HS_FAULT("ILoop::IsOuter");
    *outer = outer_ ? 1 : 0;
    return S_OK;
}

// Builds the face that the loop encloses, for the two sweeps below. The wire is taken as forward
// whatever its role in the face. The flag makes the kernel accept only a planar wire; otherwise
// the result is a null shape, which the callers turn into E_FAIL.
TopoDS_Shape HsBrepLoop::PlanarRegion() const {
    // The plane comes from the wire itself, so an inner loop gives its own region.
    BRepBuilderAPI_MakeFace region(TopoDS::Wire(wire_.Oriented(TopAbs_FORWARD)), true);
    if (!region.IsDone()) return TopoDS_Shape();
    return region.Face();
}

// Wraps a swept solid in a new transient body and looks up its two end faces there. The caller may
// pass no endFaces; if given, it needs two slots. A slot becomes null when the sweep has no such
// end or the body has no matching face.
HRESULT HsBrepLoop::HandSweep(const TopoDS_Shape& solid, const TopoDS_Shape& first, const TopoDS_Shape& last,
                              IFace** endFaces, IBody** body) {
    HsBrepBody* made = HsBrepBody::NewTransient(solid);
    if (endFaces) {
        HsBrepFace* a = first.IsNull() ? nullptr : made->FindFace(first);
        HsBrepFace* b = last.IsNull() ? nullptr : made->FindFace(last);
        endFaces[0] = a ? a->Hand<IFace>() : nullptr;
        endFaces[1] = b ? b->Hand<IFace>() : nullptr;
    }
    *body = made;
    return S_OK;
}

HRESULT HsBrepLoop::IRevolvePlanarLoop(double px, double py, double pz, double ax, double ay, double az,
                                       double angle, IFace** endFaces, IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("ILoop::IRevolvePlanarLoop", body);
    const gp_Vec axis(ax, ay, az);
    // A direction can't be made from a vector of no length, so that is refused before gp_Dir would
    // throw. A zero angle sweeps nothing.
    if (axis.Magnitude() < 1e-12 || angle == 0.0) return E_INVALIDARG;
    try {
        TopoDS_Shape region = PlanarRegion();
        if (region.IsNull()) return E_FAIL;
        // The last argument makes the sweep work on a copy of the region, so the new solid does
        // not share the geometry of the loop's edges.
        BRepPrimAPI_MakeRevol revol(region, gp_Ax1(gp_Pnt(px, py, pz), gp_Dir(axis)), angle, true);
        if (!revol.IsDone()) return E_FAIL;
        // After a full turn the start and the end coincide and there are no end faces to report.
        // The angle is in radians and either sign counts. 6.283185 falls about 3e-7 short of a
        // full turn, more than the 1e-12 allowed, so its ends are still looked up.
        const bool fullTurn = std::fabs(angle) >= 2 * M_PI - 1e-12;
        return HandSweep(revol.Shape(), fullTurn ? TopoDS_Shape() : revol.FirstShape(),
                         fullTurn ? TopoDS_Shape() : revol.LastShape(), endFaces, body);
    } catch (const Standard_Failure&) {
        // Kernel exceptions are turned into a result code here, as they must not pass through a
        // COM interface.
        return E_FAIL;
    }
}

HRESULT HsBrepLoop::ISweepPlanarLoop(double dx, double dy, double dz, double distance, IFace** endFaces,
                                     IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("ILoop::ISweepPlanarLoop", body);
    const gp_Vec d(dx, dy, dz);
    if (d.Magnitude() < 1e-12 || distance == 0.0) return E_INVALIDARG;
    try {
        TopoDS_Shape region = PlanarRegion();
        if (region.IsNull()) return E_FAIL;
        // Only the direction of the vector counts, its length comes from distance: (0, 0, 2) with
        // distance 5 sweeps by (0, 0, 5). A negative distance sweeps the other way.
        BRepPrimAPI_MakePrism prism(region, d.Normalized() * distance, true);
        if (!prism.IsDone()) return E_FAIL;
        return HandSweep(prism.Shape(), prism.FirstShape(), prism.LastShape(), endFaces, body);
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

// ---- face ----

HsBrepFace::HsBrepFace(HsBrepBody* body, const TopoDS_Face& face)
    : HsBrepEntity<IFace>("IFace", body, kvSelFace), face_(face) {}

// Defined here, where HsBrepKeptBox.h is included and the type that box_ points to is complete and
// can be deleted.
HsBrepFace::~HsBrepFace() = default;

// Made on first use and then kept by the face. The surface also gets the address of face_, so it
// relies on this face staying in place.
HsBrepSurface* HsBrepFace::Surface() {
    if (!surface_) surface_.reset(new HsBrepSurface(Body(), BRep_Tool::Surface(face_), &face_));
    return surface_.get();
}

// Lists each edge once, in the order the loops first reach it. A face whose four coedges include
// two on the same edge has three distinct edges. GetEdgeCount and GetEdges both go through here,
// so their counts and order agree.
std::vector<HsBrepEdge*> HsBrepFace::DistinctEdges() {
    std::vector<HsBrepEdge*> out;
    for (HsBrepLoop* loop : loops_)
        for (HsBrepCoEdge* c : loop->CoEdges())
            if (std::find(out.begin(), out.end(), c->Edge()) == out.end()) out.push_back(c->Edge());
    return out;
}

// Here 1 means that the face is reversed against its surface's own normal, and 0 that the two
// agree.
HRESULT HsBrepFace::FaceInSurfaceSense(VARIANT_BOOL* sense) {
    HS_CHECK_OUT(sense);
    HS_FAULT("IFace::FaceInSurfaceSense");
    *sense = face_.Orientation() == TopAbs_REVERSED ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepFace::IGetBox(double* box) {
    HS_CHECK_OUT(box);
    HS_FAULT("IFace::IGetBox");
    // A tight box takes millions of steps on a spline face, and comparisons ask for the
    // boxes of faces that never change again and again: kept while the geometry is as it was.
    auto now = std::make_unique<HsBrepKeptBox>(face_);
    // The fresh record describes the geometry as it is now, and the kept box is used only if the
    // two match. When the tight box fails, the earlier record stays in place but is not handed
    // out.
    if (!box_ || !box_->SameGeometry(*now)) {
        if (!HsBrepUtil::TightBox(face_, now->box)) return E_FAIL;
        box_ = std::move(now);
    }
    std::copy(box_->box, box_->box + 6, box);
    return S_OK;
}

HRESULT HsBrepFace::IGetUVBounds(double* bounds) {
    HS_CHECK_OUT(bounds);
    HS_FAULT("IFace::IGetUVBounds");
    // The order is least u, greatest u, least v, greatest v, for the part of the surface the face
    // covers.
    BRepTools::UVBounds(face_, bounds[0], bounds[1], bounds[2], bounds[3]);
    return S_OK;
}

HRESULT HsBrepFace::IGetClosestPointOn(double x, double y, double z, double* point) {
    HS_CHECK_OUT(point);
    HS_FAULT("IFace::IGetClosestPointOn");
    gp_Pnt closest;
    if (!HsBrepMeasure::ClosestOnFace(face_, gp_Pnt(x, y, z), closest)) return E_FAIL;
    HsBrepUtil::Put(closest.XYZ(), point);
    return S_OK;
}

HRESULT HsBrepFace::GetArea(double* area) {
    HS_CHECK_OUT(area);
    HS_FAULT("IFace::GetArea");
    HsBrepMeasure::Moments moments;
    if (!HsBrepMeasure::Integrate(face_, moments)) return E_FAIL;
    *area = moments.area;
    return S_OK;
}

HRESULT HsBrepFace::IGetSurface(ISurface** surface) {
    HS_CHECK_OUT(surface);
    HS_FAULT_OBJ("IFace::IGetSurface", surface);
    return HsHandOut<ISurface>(Surface(), surface);
}

HRESULT HsBrepFace::IGetNextFace(IFace** face) {
    HS_CHECK_OUT(face);
    HS_FAULT_OBJ("IFace::IGetNextFace", face);
    return HsHandOut<IFace>(next_, face);
}

HRESULT HsBrepFace::IGetBody(IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("IFace::IGetBody", body);
    *body = Body()->Hand<IBody>();
    return S_OK;
}

HRESULT HsBrepFace::IGetFirstLoop(ILoop** loop) {
    HS_CHECK_OUT(loop);
    HS_FAULT_OBJ("IFace::IGetFirstLoop", loop);
    return HsHandOut<ILoop>(loops_.empty() ? nullptr : loops_.front(), loop);
}

HRESULT HsBrepFace::GetLoopCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IFace::GetLoopCount");
    *count = static_cast<LONG>(loops_.size());
    return S_OK;
}

HRESULT HsBrepFace::EnumLoops(IEnumLoops** loops) {
    HS_CHECK_OUT(loops);
    HS_FAULT_OBJ("IFace::EnumLoops", loops);
    return HsBrepEnum<IEnumLoops, ILoop>::HandOut("IEnumLoops", loops_, loops, Body()->KeepEntities());
}

HRESULT HsBrepFace::GetEdgeCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IFace::GetEdgeCount");
    *count = static_cast<LONG>(DistinctEdges().size());
    return S_OK;
}

// Fills at most capacity slots and reports how many were written, not how many exist: a capacity
// of 0 gives 0. The full number comes from GetEdgeCount.
HRESULT HsBrepFace::GetEdges(LONG capacity, IEdge** edges, LONG* written) {
    HS_CHECK_OUT(written);
    if (capacity > 0 && !edges) return E_POINTER;
    HS_FAULT("IFace::GetEdges");
    const std::vector<HsBrepEdge*> all = DistinctEdges();
    LONG n = 0;
    for (; n < capacity && n < static_cast<LONG>(all.size()); ++n)
        edges[n] = all[n]->Hand<IEdge>();
    *written = n;
    return S_OK;
}

HRESULT HsBrepFace::RemoveRedundantTopology(VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IFace::RemoveRedundantTopology");
    // Merges the edges of the body that continue one another on the same curve.
    try {
        // The flags ask for edges to be merged, for faces to be left apart and for B-splines not
        // to be concatenated. The whole body is worked on, not just this face.
        ShapeUpgrade_UnifySameDomain unify(Body()->Shape(), true, false, false);
        unify.Build();
        Handle(BRepTools_History) history = unify.History();
        // The history tells the body what each old shape turned into. The function holds its own
        // handle to it, so it stays valid after unify is gone. If the kernel throws before this,
        // the body keeps its shape and done is 0, though the call returns S_OK.
        Body()->Replace(unify.Shape(), [history](const TopoDS_Shape& s) { return history->Modified(s); });
        *done = 1;
    } catch (const Standard_Failure&) {
        *done = 0;
    }
    return S_OK;
}

HRESULT HsBrepFace::ICreateSheetBody(IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("IFace::ICreateSheetBody", body);
    *body = HsBrepBody::NewTransient(BRepBuilderAPI_Copy(face_).Shape());
    return S_OK;
}

namespace {

// The body's mesh is made sure of first, then the face's share is read. The handle may be null,
// and the nodes are in the face's local frame, so callers must apply location to them.
Handle(Poly_Triangulation) Mesh(HsBrepBody* body, const TopoDS_Face& face, TopLoc_Location& location) {
    body->EnsureMesh();
    return BRep_Tool::Triangulation(face, location);
}

} // namespace

HRESULT HsBrepFace::GetFaceId(LONG* id) {
    HS_CHECK_OUT(id);
    HS_FAULT("IFace::GetFaceId");
    *id = faceId_;
    return S_OK;
}

HRESULT HsBrepFace::GetTessTriangleCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IFace::GetTessTriangleCount");
    TopLoc_Location location;
    Handle(Poly_Triangulation) mesh = Mesh(Body(), face_, location);
    *count = mesh.IsNull() ? 0 : mesh->NbTriangles();
    return S_OK;
}

// Writes nine floats per triangle, three corners of x, y, z, so the buffer needs 9 times what
// GetTessTriangleCount gives. Without a mesh nothing is written and the result is still S_OK.
HRESULT HsBrepFace::IGetTessTriangles(VARIANT_BOOL outward, float* corners) {
    HS_CHECK_OUT(corners);
    HS_FAULT("IFace::IGetTessTriangles");
    TopLoc_Location location;
    Handle(Poly_Triangulation) mesh = Mesh(Body(), face_, location);
    if (mesh.IsNull()) return S_OK;
    // Mesh triangles run counter-clockwise about the surface normal.
    const bool flip = outward && face_.Orientation() == TopAbs_REVERSED;
    for (int t = 1; t <= mesh->NbTriangles(); ++t) {
        int n[3];
        mesh->Triangle(t).Get(n[0], n[1], n[2]);
        // Exchanging two corners turns the winding round, so the triangle runs counter-clockwise
        // about the face's outward side.
        if (flip) std::swap(n[1], n[2]);
        for (int k = 0; k < 3; ++k) {
            const gp_Pnt p = mesh->Node(n[k]).Transformed(location.Transformation());
            // Triangles count from 1, corners from 0: the second corner of triangle 2 starts at
            // float 9 + 3 = 12.
            float* out = corners + 9 * (t - 1) + 3 * k;
            out[0] = static_cast<float>(p.X()), out[1] = static_cast<float>(p.Y()),
            out[2] = static_cast<float>(p.Z());
        }
    }
    return S_OK;
}

// Gives one normal per triangle corner, in the same nine-float layout as IGetTessTriangles. The
// normals come from the surface itself at each node's u and v, not from the flat triangles.
HRESULT HsBrepFace::IGetTessNorms(float* normals) {
    HS_CHECK_OUT(normals);
    HS_FAULT("IFace::IGetTessNorms");
    TopLoc_Location location;
    Handle(Poly_Triangulation) mesh = Mesh(Body(), face_, location);
    if (mesh.IsNull()) return S_OK;
    BRepAdaptor_Surface surface(face_);
    const bool reversed = face_.Orientation() == TopAbs_REVERSED;
    for (int t = 1; t <= mesh->NbTriangles(); ++t) {
        int n[3];
        mesh->Triangle(t).Get(n[0], n[1], n[2]);
        // On a reversed face the corners are exchanged here without a flag, which matches the
        // order IGetTessTriangles gives when outward is set.
        if (reversed) std::swap(n[1], n[2]);
        for (int k = 0; k < 3; ++k) {
            // Stands in where the mesh has no u and v or the surface has no normal at that point,
            // such as a tip where its derivatives vanish. It is reversed like any other on a
            // reversed face.
            gp_Dir d(0, 0, 1);
            if (mesh->HasUVNodes()) {
                const gp_Pnt2d uv = mesh->UVNode(n[k]);
                BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-9);
                if (props.IsNormalDefined()) d = props.Normal();
            }
            if (reversed) d.Reverse();
            float* out = normals + 9 * (t - 1) + 3 * k;
            out[0] = static_cast<float>(d.X()), out[1] = static_cast<float>(d.Y()),
            out[2] = static_cast<float>(d.Z());
        }
    }
    return S_OK;
}

HRESULT HsBrepFace::IGetFeature(IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("IFace::IGetFeature", feature);
    // The face stores only a key to its feature, and the body resolves it at each call. An empty
    // key or one that finds nothing gives a null feature with S_OK.
    IFeature* found = feature_.empty() ? nullptr : Body()->ResolveFeature(feature_);
    // The caller receives a reference of its own and has to release it.
    if (found) found->AddRef();
    *feature = found;
    return S_OK;
}
