/*
 * Creates bodies, curves and surfaces on Open CASCADE from a caller's numbers and wrapped objects,
 * and cuts bodies with planes. Incoming objects are unwrapped by helpers such as HsBrepCurveOf and
 * HsBrepBodyOf, and a null answer from them ends the call with an error. Results are wrapped as
 * transient objects and handed out through the last pointers, mostly after the geometry has
 * succeeded. The kernel reports trouble by throwing Standard_Failure, which the try blocks turn
 * into a result code. Between calls the object keeps the tolerances, which sewing, sheet making
 * and the linking of section edges read through Tolerance().
 */
#include "hostsim/brep/HsBrepModeler.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "host/HostApp.h"

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The one id that ISetTolerances accepts, and the key under which Tolerance() looks.
constexpr LONG kPointTolerance = 2;
constexpr double kDefaultTolerance = 1e-6;

// Edge curves as pieces running the edge's way in its wire.
HsBrepCurve* CurveOfEdge(const TopoDS_Edge& edge) {
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
    // An edge may have no 3D curve, as a degenerated one does. Of the callers, ISectionByPlane
    // skips such an edge and ISection puts an empty entry in its place.
    if (c.IsNull()) return nullptr;
    if (edge.Orientation() == TopAbs_REVERSED) {
        // The range has to be turned with the curve, and its ends change places. On a line a range
        // of 2 to 5 becomes -5 to -2. Both values are asked of the old curve, so this must come
        // before c is replaced.
        const double f = c->ReversedParameter(last), l = c->ReversedParameter(first);
        // Reversed makes a new curve, so the one inside the shape stays as it is.
        c = c->Reversed();
        first = f, last = l;
    }
    return HsMakeTransient<HsBrepCurve>(nullptr, c, first, last);
}

} // namespace

HsBrepModeler::HsBrepModeler() : HsComObject<IKvModeler>("IKvModeler") {}

IKvModeler* HsBrepModeler::NewTransient() {
    return HsMakeTransient<HsBrepModeler>();
}

double HsBrepModeler::Tolerance() const {
    // With nothing set, or after a reset has erased the entry, the default applies.
    auto found = tolerances_.find(kPointTolerance);
    return found == tolerances_.end() ? kDefaultTolerance : found->second;
}

HRESULT HsBrepModeler::ICreateBoxBody(const double* p, IBody** body) {
    HS_CHECK_OUT(body);
    if (!p) return E_POINTER;
    HS_FAULT_OBJ("IKvModeler::ICreateBoxBody", body);
    // The nine numbers are a point, an axis and three extents, the last of them along the axis.
    const gp_Vec axis(p[3], p[4], p[5]);
    // The sign of an extent is dropped; only a zero one is refused below.
    const double ex = std::fabs(p[6]), ey = std::fabs(p[7]), ez = std::fabs(p[8]);
    if (axis.Magnitude() < 1e-12 || ex <= 0 || ey <= 0 || ez <= 0) return E_INVALIDARG;
    const gp_Dir z(axis);
    // The box's x side is the global x axis with its part along the axis removed. For an axis
    // along x nothing is left, so the global y axis is used: axis (1, 0, 0) gives sides along (0,
    // 1, 0) and (0, 0, 1).
    gp_Vec x = gp_Vec(1, 0, 0) - gp_Vec(z) * z.X();
    if (x.Magnitude() < 1e-9) x = gp_Vec(0, 1, 0) - gp_Vec(z) * z.Y();
    const gp_Dir xd(x), yd = z.Crossed(xd);
    const gp_Pnt corner =
        gp_Pnt(p[0], p[1], p[2]).Translated(-gp_Vec(z) * ez - gp_Vec(xd) * (ex / 2) - gp_Vec(yd) * (ey / 2));
    try {
        *body = HsBrepBody::NewTransient(BRepPrimAPI_MakeBox(gp_Ax2(corner, z, xd), ex, ey, ez).Shape());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepModeler::ICreateCylinderBody(const double* p, IBody** body) {
    HS_CHECK_OUT(body);
    if (!p) return E_POINTER;
    HS_FAULT_OBJ("IKvModeler::ICreateCylinderBody", body);
    const gp_Vec axis(p[3], p[4], p[5]);
    // p[6] is the radius and p[7] the height, measured from the point along the axis. Unlike the
    // box's extents, negative values are refused, not made positive.
    if (axis.Magnitude() < 1e-12 || p[6] <= 0 || p[7] <= 0) return E_INVALIDARG;
    try {
        BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(gp_Pnt(p[0], p[1], p[2]), gp_Dir(axis)), p[6], p[7]);
        *body = HsBrepBody::NewTransient(cylinder.Shape());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepModeler::ICreateBodyFromEntities(LONG count, IUnknown** entities, LONG, VARIANT_BOOL,
                                               VARIANT_BOOL* done, IBody** body) {
    HS_CHECK_OUT(done);
    HS_CHECK_OUT(body);
    if (count > 0 && !entities) return E_POINTER;
    HS_FAULT_OBJ("IKvModeler::ICreateBodyFromEntities", body);
    if (count < 1) return E_INVALIDARG;
    // The edges are gathered loose: they are neither joined nor tested for touching, and they keep
    // the caller's order.
    TopoDS_Compound wires;
    BRep_Builder builder;
    builder.MakeCompound(wires);
    try {
        for (LONG i = 0; i < count; ++i) {
            // Edges and curves may be mixed. An edge goes in with its own shape, while a curve is
            // first made into an edge over its own range. The first entity that is neither ends
            // the call before a body is made.
            if (HsBrepEdge* e = HsBrepEdgeOf(entities[i])) {
                builder.Add(wires, e->Shape());
            } else if (HsBrepCurve* c = HsBrepCurveOf(entities[i])) {
                BRepBuilderAPI_MakeEdge edge(c->Geometry(), c->First(), c->Last());
                if (!edge.IsDone()) return E_FAIL;
                builder.Add(wires, edge.Edge());
            } else {
                return E_INVALIDARG;
            }
        }
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    *body = HsBrepBody::NewTransient(wires);
    *done = 1;
    return S_OK;
}

// An entity is known by its index in kinds, and relation r says that children[r] belongs to
// parents[r] with senses[r]. The body is built from the bottom up, vertices, then edges, then
// faces, because each step uses the shapes of the one before. Relations are read for edges, loops
// and faces only; a body's own are not consulted, and all faces go into one shell.
HRESULT HsBrepModeler::ICreateBodyFromTopology(LONG, LONG count, const LONG* kinds, const double*,
                                               const double*, const double* points, ICurve** curves,
                                               ISurface** surfaces, LONG relations, const LONG* parents,
                                               const LONG* children, const LONG* senses, IBody** body) {
    HS_CHECK_OUT(body);
    if (count < 1 || !kinds || relations < 0 || (relations > 0 && (!parents || !children || !senses)))
        return E_INVALIDARG;
    HS_FAULT_OBJ("IKvModeler::ICreateBodyFromTopology", body);
    // Geometry by entity, numbered per kind in entity order.
    std::vector<int> ordinal(count, -1);
    int vertices = 0, edges = 0, faces = 0;
    // The geometry arrays hold one kind each, so an entity needs its rank within its kind. Vertex,
    // vertex, edge, vertex get 0, 1, 0, 2, and the last one's point is read from points[6] on.
    for (LONG i = 0; i < count; ++i) {
        if (kinds[i] == kvTopoVertex)
            ordinal[i] = vertices++;
        else if (kinds[i] == kvTopoEdge)
            ordinal[i] = edges++;
        else if (kinds[i] == kvTopoFace)
            ordinal[i] = faces++;
        else if (kinds[i] != kvTopoLoop && kinds[i] != kvTopoBody)
            return E_INVALIDARG;
    }
    if ((vertices && !points) || (edges && !curves) || (faces && !surfaces)) return E_POINTER;
    auto childrenOf = [&](LONG parent, LONG kind) {
        std::vector<std::pair<LONG, LONG>> out;
        for (LONG r = 0; r < relations; ++r) {
            if (parents[r] != parent) continue;
            // A child index out of range gives a list with the single entry -1, which callers test
            // for before they use the index. A child of another kind is just passed over. The
            // order of the relations is kept, and the callers depend on it.
            if (children[r] < 0 || children[r] >= count) return std::vector<std::pair<LONG, LONG>>{{-1, 0}};
            if (kinds[children[r]] == kind) out.emplace_back(children[r], senses[r]);
        }
        return out;
    };
    try {
        std::vector<TopoDS_Vertex> vertex(count);
        for (LONG i = 0; i < count; ++i)
            if (kinds[i] == kvTopoVertex) {
                const double* p = points + 3 * ordinal[i];
                vertex[i] = BRepBuilderAPI_MakeVertex(gp_Pnt(p[0], p[1], p[2])).Vertex();
            }
        std::vector<TopoDS_Edge> edge(count);
        for (LONG i = 0; i < count; ++i) {
            if (kinds[i] != kvTopoEdge) continue;
            HsBrepCurve* c = HsBrepCurveOf(curves[ordinal[i]]);
            if (!c) return E_INVALIDARG;
            auto ends = childrenOf(i, kvTopoVertex);
            if (!ends.empty() && ends[0].first < 0) return E_INVALIDARG;
            // With two vertices the first listed is the start and the second the end, whatever
            // their senses. With fewer, as for a full circle, the curve's own range bounds the
            // edge and a single listed vertex is not used.
            BRepBuilderAPI_MakeEdge made =
                ends.size() >= 2
                    ? BRepBuilderAPI_MakeEdge(c->Geometry(), vertex[ends[0].first], vertex[ends[1].first])
                    : BRepBuilderAPI_MakeEdge(c->Geometry(), c->First(), c->Last());
            if (!made.IsDone()) return E_FAIL;
            edge[i] = made.Edge();
        }
        BRep_Builder builder;
        TopoDS_Shell shell;
        builder.MakeShell(shell);
        for (LONG i = 0; i < count; ++i) {
            if (kinds[i] != kvTopoFace) continue;
            HsBrepSurface* s = HsBrepSurfaceOf(surfaces[ordinal[i]]);
            if (!s) return E_INVALIDARG;
            TopoDS_Face face;
            for (const auto& loop : childrenOf(i, kvTopoLoop)) {
                if (loop.first < 0) return E_INVALIDARG;
                BRepBuilderAPI_MakeWire wire;
                for (const auto& e : childrenOf(loop.first, kvTopoEdge)) {
                    if (e.first < 0) return E_INVALIDARG;
                    // Each edge must meet the wire built so far, so the relations have to list a
                    // loop's edges in connected order. A negative sense runs the edge backwards.
                    wire.Add(TopoDS::Edge(
                        edge[e.first].Oriented(e.second < 0 ? TopAbs_REVERSED : TopAbs_FORWARD)));
                }
                if (!wire.IsDone()) return E_FAIL;
                // The first loop cuts the face out of the surface and later ones are added to that
                // face as further boundaries, so the outer loop must be listed first.
                BRepBuilderAPI_MakeFace made = face.IsNull()
                                                   ? BRepBuilderAPI_MakeFace(s->Geometry(), wire.Wire())
                                                   : BRepBuilderAPI_MakeFace(face, wire.Wire());
                if (!made.IsDone()) return E_FAIL;
                face = made.Face();
            }
            // A face without loops never gets a shape and is refused, even if its surface is
            // closed in itself.
            if (face.IsNull()) return E_INVALIDARG;
            builder.Add(shell, face);
        }
        TopoDS_Shape result = shell;
        // A shell closes when no edge is left free, which works because faces share the edge
        // shapes made above. A closed shell of one or two faces, or one that MakeSolid turns down,
        // is handed out as a shell.
        if (BRep_Tool::IsClosed(shell) && faces > 2) {
            BRepBuilderAPI_MakeSolid solid(shell);
            if (solid.IsDone()) result = solid.Solid();
        }
        *body = HsBrepBody::NewTransient(result);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepModeler::ICreateBodiesFromSheets(LONG count, IUnknown** sheets, LONG, LONG* resultCount,
                                               IBody** results, LONG* error) {
    HS_CHECK_OUT(resultCount);
    HS_CHECK_OUT(results);
    HS_CHECK_OUT(error);
    if (count > 0 && !sheets) return E_POINTER;
    HS_FAULT("IKvModeler::ICreateBodiesFromSheets");
    if (count < 1) return E_INVALIDARG;
    try {
        // Borders of different sheets that lie within this tolerance of each other are merged into
        // shared edges.
        BRepBuilderAPI_Sewing sewing(Tolerance());
        for (LONG i = 0; i < count; ++i) {
            HsBrepBody* sheet = HsBrepBodyOf(sheets[i]);
            if (!sheet) return E_INVALIDARG;
            sewing.Add(sheet->Shape());
        }
        sewing.Perform();
        std::vector<TopoDS_Shape> made;
        const TopoDS_Shape sewn = sewing.SewedShape();
        // Each sewn shell becomes one result, as a solid if it closes and as a sheet if it does
        // not.
        for (TopExp_Explorer e(sewn, TopAbs_SHELL); e.More(); e.Next()) {
            TopoDS_Shape piece = e.Current();
            if (BRep_Tool::IsClosed(piece)) {
                BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(piece));
                if (solid.IsDone()) piece = solid.Solid();
            }
            made.push_back(piece);
        }
        // The third argument passes over faces inside a shell, so this picks up only the sheets
        // that were joined to nothing.
        for (TopExp_Explorer e(sewn, TopAbs_FACE, TopAbs_SHELL); e.More(); e.Next())
            made.push_back(e.Current());
        LONG n = 0;
        // At most 100 bodies are handed out and further ones are dropped. No array size is passed
        // in, so the caller must have room for as many as can result.
        for (; n < static_cast<LONG>(made.size()) && n < 100; ++n)
            results[n] = HsBrepBody::NewTransient(made[n]);
        *resultCount = n;
        // Free edges left between the sheets count as sheets that found no partner.
        *error = sewing.NbFreeEdges() > 0 && made.size() > 1 ? 1 : 0;
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepModeler::ICreatePlanarSurface(double x, double y, double z, double nx, double ny, double nz,
                                            ISurface** plane) {
    HS_CHECK_OUT(plane);
    HS_FAULT_OBJ("IKvModeler::ICreatePlanarSurface", plane);
    return HsBrepSurface::HandPlane(x, y, z, nx, ny, nz, plane);
}

HRESULT HsBrepModeler::ICreateExtrudedSurface(ICurve* profile, double dx, double dy, double dz,
                                              ISurface** surface) {
    HS_CHECK_OUT(surface);
    HS_FAULT_OBJ("IKvModeler::ICreateExtrudedSurface", surface);
    HsBrepCurve* c = HsBrepCurveOf(profile);
    const gp_Vec d(dx, dy, dz);
    if (!c || d.Magnitude() < 1e-12) return E_INVALIDARG;
    // The curve is cut to its own range first, since a line would otherwise run on without end.
    // The direction is reduced to unit length, so the size of (dx, dy, dz) has no effect and the
    // surface is unbounded that way.
    Handle(Geom_Curve) piece = new Geom_TrimmedCurve(c->Geometry(), c->First(), c->Last());
    *surface =
        HsMakeTransient<HsBrepSurface>(nullptr, new Geom_SurfaceOfLinearExtrusion(piece, gp_Dir(d)), nullptr);
    return S_OK;
}

HRESULT HsBrepModeler::ICreateSheetFromSurface(ISurface* surface, double u0, double u1, double v0, double v1,
                                               IBody** sheet) {
    HS_CHECK_OUT(sheet);
    HS_FAULT_OBJ("IKvModeler::ICreateSheetFromSurface", sheet);
    HsBrepSurface* s = HsBrepSurfaceOf(surface);
    // Written as a negation, the test refuses a number that is not a number as well as an empty or
    // reversed range.
    if (!s || !(u0 < u1) || !(v0 < v1)) return E_INVALIDARG;
    try {
        BRepBuilderAPI_MakeFace face(s->Geometry(), u0, u1, v0, v1, Tolerance());
        if (!face.IsDone()) return E_FAIL;
        *sheet = HsBrepBody::NewTransient(face.Face());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepModeler::ISetTolerances(LONG count, const LONG* ids, const double* values, LONG* answer) {
    HS_CHECK_OUT(answer);
    if (count > 0 && (!ids || !values)) return E_POINTER;
    HS_FAULT("IKvModeler::ISetTolerances");
    // The answer is 1 only if every pair was accepted, and an empty list gives 0. A refused pair
    // does not undo the others: ids 2 and 5 with values 1e-5 and 1 store the first and still
    // answer 0.
    bool all = count > 0;
    for (LONG i = 0; i < count; ++i) {
        // The negated comparison also refuses a value that is not a number.
        if (ids[i] != kPointTolerance || !(values[i] > 0)) {
            all = false;
            continue;
        }
        tolerances_[ids[i]] = values[i];
    }
    *answer = all ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepModeler::IResetTolerances(LONG count, const LONG* ids, LONG* answer) {
    HS_CHECK_OUT(answer);
    if (count > 0 && !ids) return E_POINTER;
    HS_FAULT("IKvModeler::IResetTolerances");
    bool all = count > 0;
    for (LONG i = 0; i < count; ++i)
        all = tolerances_.erase(ids[i]) > 0 || ids[i] == kPointTolerance ? all : false;
    *answer = all ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepModeler::ISectionByPlane(LONG count, IBody** bodies, const double* root, const double* normal,
                                       LONG capacity, ICurve** curves, LONG* written) {
    HS_CHECK_OUT(written);
    if (!root || !normal || (count > 0 && !bodies) || (capacity > 0 && !curves)) return E_POINTER;
    HS_FAULT("IKvModeler::ISectionByPlane");
    const gp_Vec n(normal[0], normal[1], normal[2]);
    if (n.Magnitude() < 1e-12) return E_INVALIDARG;
    const gp_Pln plane(HsBrepUtil::Point(root), gp_Dir(n));
    // The edges first, so that a failure hands out nothing.
    std::vector<TopoDS_Edge> pieces;
    try {
        for (LONG b = 0; b < count; ++b) {
            HsBrepBody* body = HsBrepBodyOf(bodies[b]);
            if (!body) return E_INVALIDARG;
            BRepAlgoAPI_Section section(body->Shape(), plane);
            if (!section.IsDone()) return E_FAIL;
            // The section's edges come in no useful order. They are linked into wires by the
            // distance between their ends, since false means that they need not share vertices.
            Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape, wires;
            for (TopExp_Explorer e(section.Shape(), TopAbs_EDGE); e.More(); e.Next())
                edges->Append(e.Current());
            ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, Tolerance(), false, wires);
            for (int w = 1; w <= wires->Length(); ++w)
                for (BRepTools_WireExplorer x(TopoDS::Wire(wires->Value(w))); x.More(); x.Next())
                    pieces.push_back(x.Current());
        }
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    LONG out = 0;
    for (const TopoDS_Edge& edge : pieces) {
        // Curves beyond the capacity are dropped without an error, so a written count equal to the
        // capacity may mean that there were more.
        if (out >= capacity) break;
        // The slot is taken only when there is a curve, so an edge without one leaves no gap.
        if (HsBrepCurve* c = CurveOfEdge(edge)) curves[out++] = c;
    }
    *written = out;
    return S_OK;
}

HRESULT HsBrepModeler::ICreateBCurve(LONG size, const double* data, ICurve** curve) {
    HS_CHECK_OUT(curve);
    if (!data) return E_POINTER;
    HS_FAULT_OBJ("IKvModeler::ICreateBCurve", curve);
    if (size < 2) return E_INVALIDARG;
    int32_t dim, order, n, unused;
    // The first two doubles each carry two 32-bit integers: dimension and order, then the number
    // of poles and one that is not used. The knots follow, then the poles.
    HsBrepUtil::Unpack(data[0], dim, order);
    HsBrepUtil::Unpack(data[1], n, unused);
    // A cubic in three dimensions with 4 poles has order 4 and needs 2 + 8 + 12 = 22 doubles.
    // Fewer poles than the order cannot make a single span.
    if ((dim != 3 && dim != 4) || order < 2 || n < order || 2 + LONG(n) + order + LONG(n) * dim > size)
        return E_INVALIDARG;
    return MakeBCurve(dim, order, n, data + 2, data + 2 + n + order, curve);
}

HRESULT HsBrepModeler::ICreateBCurve2(const LONG* header, const double* knots, const double* values,
                                      ICurve** curve) {
    HS_CHECK_OUT(curve);
    if (!header || !knots || !values) return E_POINTER;
    HS_FAULT_OBJ("IKvModeler::ICreateBCurve2", curve);
    // No lengths are passed here, so the caller must supply header[2] + header[1] knots and
    // header[2] * header[0] values.
    if ((header[0] != 3 && header[0] != 4) || header[1] < 2 || header[2] < header[1]) return E_INVALIDARG;
    return MakeBCurve(header[0], header[1], header[2], knots, values, curve);
}

HRESULT HsBrepModeler::MakeBCurve(int dim, int order, int n, const double* flat, const double* values,
                                  ICurve** curve) {
    // Flat knots into distinct knots with multiplicities.
    std::vector<double> knots;
    std::vector<int> mults;
    // Knots must not decrease, and only exactly equal ones are merged. For order 4 and 5 poles, 0,
    // 0, 0, 0, 0.5, 1, 1, 1, 1 becomes knots 0, 0.5, 1 with multiplicities 4, 1, 4.
    for (int i = 0; i < n + order; ++i) {
        const double k = flat[i];
        if (!knots.empty() && k < knots.back()) return E_INVALIDARG;
        if (!knots.empty() && k == knots.back())
            ++mults.back();
        else
            knots.push_back(k), mults.push_back(1);
    }
    TColStd_Array1OfReal k(1, static_cast<int>(knots.size()));
    TColStd_Array1OfInteger m(1, static_cast<int>(mults.size()));
    for (size_t i = 0; i < knots.size(); ++i)
        k(int(i) + 1) = knots[i], m(int(i) + 1) = mults[i];
    TColgp_Array1OfPnt poles(1, n);
    TColStd_Array1OfReal weights(1, n);
    for (int i = 0; i < n; ++i) {
        poles(i + 1) = gp_Pnt(values[dim * i], values[dim * i + 1], values[dim * i + 2]);
        // In four dimensions the fourth number is the weight, and the first three are taken as the
        // pole just as they stand.
        weights(i + 1) = dim == 4 ? values[dim * i + 3] : 1.0;
    }
    try {
        // Open CASCADE counts by degree, which is one less than the order.
        Handle(Geom_BSplineCurve) b = dim == 4 ? new Geom_BSplineCurve(poles, weights, k, m, order - 1)
                                               : new Geom_BSplineCurve(poles, k, m, order - 1);
        *curve = HsMakeTransient<HsBrepCurve>(nullptr, b, b->FirstParameter(), b->LastParameter());
        return S_OK;
    } catch (const Standard_Failure&) {
        // The constructor throws on knots, multiplicities or weights that do not fit together.
        // That lies in the caller's data, hence this code and not E_FAIL.
        return E_INVALIDARG;
    }
}

HRESULT HsBrepModeler::ISection(VARIANT bodies, IDispatch* cutter, double tolerance, VARIANT* curves,
                                VARIANT* faces, VARIANT* chains, LONG* count) {
    HS_CHECK_OUT(curves);
    HS_CHECK_OUT(faces);
    HS_CHECK_OUT(chains);
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModeler::ISection");
    if (bodies.vt != (VT_ARRAY | VT_DISPATCH) || !bodies.parray || !cutter) return E_INVALIDARG;
    gp_Pln plane;
    ComPtr<IKvMathVector> vector;
    ComPtr<IKvCutPlane> cut;
    double normal[4];
    // The cutter may be a cut plane, a vector or a planar surface, tried in that order. A vector
    // whose coordinates cannot be read falls through to the surface test.
    if (SUCCEEDED(cutter->QueryInterface(IID_IKvCutPlane,
                                         reinterpret_cast<void**>(cut.ReleaseAndGetAddressOf()))) &&
        cut) {
        if (FAILED(cut->GetPlane(normal))) return E_INVALIDARG;
        const gp_Dir n(normal[0], normal[1], normal[2]);
        // The fourth number is the distance from the origin along the unit normal: (0, 0, 2) with
        // 5 gives the plane z = 5.
        plane = gp_Pln(gp_Pnt(n.XYZ() * normal[3]), n);
    } else if (SUCCEEDED(cutter->QueryInterface(IID_IKvMathVector,
                                                reinterpret_cast<void**>(vector.ReleaseAndGetAddressOf()))) &&
               vector && SUCCEEDED(vector->GetCoords(normal))) {
        const gp_Vec n(normal[0], normal[1], normal[2]);
        if (n.Magnitude() < 1e-12) return E_INVALIDARG;
        // A vector says nothing about position, so its plane passes through the origin.
        plane = gp_Pln(gp::Origin(), gp_Dir(n));
    } else if (HsBrepSurface* s = HsBrepSurfaceOf(cutter);
               s && !Handle(Geom_Plane)::DownCast(s->Basis()).IsNull()) {
        plane = Handle(Geom_Plane)::DownCast(s->Basis())->Pln();
    } else {
        return E_INVALIDARG;
    }
    // One edge of the section, with the body's face it lies on, or null if none was found, and the
    // number of its chain.
    struct Piece {
        TopoDS_Edge edge;
        HsBrepFace* face;
        LONG chain;
    };
    std::vector<Piece> pieces;
    // With these starting values the loop does not run if the bounds cannot be read.
    LONG low = 0, high = -1, chain = 0;
    SafeArrayGetLBound(bodies.parray, 1, &low);
    SafeArrayGetUBound(bodies.parray, 1, &high);
    try {
        for (LONG at = low; at <= high; ++at) {
            IDispatch* item = nullptr;
            if (FAILED(SafeArrayGetElement(bodies.parray, &at, &item))) return E_INVALIDARG;
            // SafeArrayGetElement hands out a reference of its own. Attach takes it over without
            // adding another, so it is released at the end of each turn, also on an early return.
            ComPtr<IDispatch> hold = ComPtr<IDispatch>::Attach(item);
            HsBrepBody* body = HsBrepBodyOf(item);
            if (!body) return E_INVALIDARG;
            // The false holds the section back, because the option on the next line has to be set
            // before Build.
            BRepAlgoAPI_Section section(body->Shape(), plane, false);
            section.ComputePCurveOn1(true);
            section.Build();
            if (!section.IsDone()) return E_FAIL;
            Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape, wires;
            for (TopExp_Explorer e(section.Shape(), TopAbs_EDGE); e.More(); e.Next())
                edges->Append(e.Current());
            // The caller's tolerance serves only to link the edges; zero or less falls back to the
            // modeler's own.
            ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, tolerance > 0 ? tolerance : Tolerance(),
                                                          false, wires);
            // The chain number is not reset between bodies, so it stays unique over the whole
            // answer.
            for (int w = 1; w <= wires->Length(); ++w, ++chain)
                for (BRepTools_WireExplorer x(TopoDS::Wire(wires->Value(w))); x.More(); x.Next()) {
                    TopoDS_Shape face;
                    section.HasAncestorFaceOn1(x.Current(), face);
                    pieces.push_back({x.Current(), face.IsNull() ? nullptr : body->FindFace(face), chain});
                }
        }
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    // The arrays are created only after all sections are done, so the returns above have none to
    // destroy. The three have equal length, and entry i of each describes the same piece. With no
    // pieces they are empty arrays, not null.
    const ULONG n = static_cast<ULONG>(pieces.size());
    SAFEARRAY* c = SafeArrayCreateVector(VT_DISPATCH, 0, n);
    SAFEARRAY* f = SafeArrayCreateVector(VT_DISPATCH, 0, n);
    SAFEARRAY* k = SafeArrayCreateVector(VT_I4, 0, n);
    for (LONG i = 0; i < LONG(n); ++i) {
        HsBrepCurve* curve = CurveOfEdge(pieces[i].edge);
        // The arrays take their own references; the curves are the arrays' alone.
        SafeArrayPutElement(c, &i, curve ? static_cast<IDispatch*>(static_cast<ICurve*>(curve)) : nullptr);
        if (curve) curve->Release();
        SafeArrayPutElement(
            f, &i, pieces[i].face ? static_cast<IDispatch*>(static_cast<IFace*>(pieces[i].face)) : nullptr);
        SafeArrayPutElement(k, &i, &pieces[i].chain);
    }
    // VariantInit overwrites without releasing, so the caller's variants must not own anything
    // when they come in.
    VariantInit(curves);
    VariantInit(faces);
    VariantInit(chains);
    curves->vt = VT_ARRAY | VT_DISPATCH, curves->parray = c;
    faces->vt = VT_ARRAY | VT_DISPATCH, faces->parray = f;
    chains->vt = VT_ARRAY | VT_I4, chains->parray = k;
    *count = static_cast<LONG>(n);
    return S_OK;
}

HRESULT HsBrepModeler::IProjectCurve(ICurve* curve, ISurface* surface, double dx, double dy, double dz,
                                     ICurve** projected) {
    HS_CHECK_OUT(projected);
    HS_FAULT_OBJ("IKvModeler::IProjectCurve", projected);
    HsBrepCurve* c = HsBrepCurveOf(curve);
    HsBrepSurface* s = HsBrepSurfaceOf(surface);
    const gp_Vec d(dx, dy, dz);
    if (!c || !s || d.Magnitude() < 1e-12) return E_INVALIDARG;
    // Projection along a direction is built for planes, where the sections need it.
    Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(s->Basis());
    if (plane.IsNull()) return E_NOTIMPL;
    try {
        Handle(Geom_Curve) piece = new Geom_TrimmedCurve(c->Geometry(), c->First(), c->Last());
        // The last argument keeps the parameters of the original curve, so equal parameters give
        // matching points. A direction that lies in the plane makes the kernel throw, which ends
        // in E_FAIL.
        Handle(Geom_Curve) p = GeomProjLib::ProjectOnPlane(piece, plane, gp_Dir(d), true);
        *projected = HsMakeTransient<HsBrepCurve>(nullptr, p, p->FirstParameter(), p->LastParameter());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}
