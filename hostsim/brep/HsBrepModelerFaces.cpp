// The modeller's calls on faces and sets of entities: new surfaces under faces, the
// edges and vertices where two sets meet, bodies from single objects, cutting planes;
// and the body's curve from three data words.
#include "hostsim/brep/HsBrepModeler.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The face rebuilt on another surface from the same wires; reversed wires when the new
// surface's normal side is the other side.
bool RebuildFace(const TopoDS_Face& face, const Handle(Geom_Surface) & surface, bool sameSide,
                 double tolerance, TopoDS_Face& result) {
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    BRep_Builder builder;
    TopoDS_Face made;
    builder.MakeFace(made, surface, tolerance);
    // The same edges, so the face stays joined to its neighbours; the fix gives them
    // parameter curves on the new surface.
    for (TopExp_Explorer w(forward, TopAbs_WIRE); w.More(); w.Next()) {
        const TopoDS_Wire& wire = TopoDS::Wire(w.Current());
        builder.Add(made, sameSide ? wire : TopoDS::Wire(wire.Reversed()));
    }
    ShapeFix_Face fix(made);
    fix.SetPrecision(tolerance);
    fix.Perform();
    result = fix.Face();
    if (result.IsNull()) return false;
    result.Orientation(sameSide ? face.Orientation() : TopAbs::Reverse(face.Orientation()));
    return true;
}

struct SetShapes {
    TopoDS_Compound all;
    std::vector<std::pair<HsBrepBody*, TopoDS_Shape>> parts;
};

bool CollectSet(LONG count, IUnknown** set, SetShapes& out) {
    BRep_Builder builder;
    builder.MakeCompound(out.all);
    for (LONG i = 0; i < count; ++i) {
        if (HsBrepFace* f = HsBrepFaceOf(set[i])) {
            out.parts.emplace_back(f->Body(), f->Shape());
            builder.Add(out.all, f->Shape());
        } else if (HsBrepBody* b = HsBrepBodyOf(set[i])) {
            out.parts.emplace_back(b, b->Shape());
            builder.Add(out.all, b->Shape());
        } else {
            return false;
        }
    }
    return true;
}

bool Touches(const TopoDS_Shape& shape, const TopoDS_Shape& other, double tolerance) {
    BRepExtrema_DistShapeShape distance(shape, other);
    return distance.IsDone() && distance.Value() <= tolerance;
}

// The entities of one set that lie on the other set, in the set's order, each once.
struct Meeting {
    std::vector<HsBrepEdge*> edges[2];
    std::vector<HsBrepVertex*> vertices[2];
};

bool MeetOf(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2, double tolerance, Meeting& meeting) {
    SetShapes sets[2];
    if (!CollectSet(count1, set1, sets[0]) || !CollectSet(count2, set2, sets[1])) return false;
    for (int s = 0; s < 2; ++s) {
        const TopoDS_Shape& other = sets[1 - s].all;
        for (auto& [body, shape] : sets[s].parts) {
            for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
                HsBrepEdge* edge = body->FindEdge(e.Current());
                if (!edge || std::find(meeting.edges[s].begin(), meeting.edges[s].end(), edge) !=
                                 meeting.edges[s].end())
                    continue;
                // An edge lies on the other set when its ends and middle do.
                double first, last;
                Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
                if (c.IsNull()) continue;
                bool on = true;
                for (double t : {first, 0.5 * (first + last), last}) {
                    BRep_Builder b;
                    TopoDS_Vertex v;
                    b.MakeVertex(v, c->Value(t), tolerance);
                    if (!Touches(v, other, tolerance)) on = false;
                }
                if (on) meeting.edges[s].push_back(edge);
            }
            for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next()) {
                HsBrepVertex* vertex = body->FindVertex(v.Current());
                if (!vertex || std::find(meeting.vertices[s].begin(), meeting.vertices[s].end(), vertex) !=
                                   meeting.vertices[s].end())
                    continue;
                if (Touches(v.Current(), other, tolerance)) meeting.vertices[s].push_back(vertex);
            }
        }
    }
    return true;
}

// Both calls of the edge-and-vertex query work out the same meeting.
HRESULT Meet(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2, LONG option, double tolerance,
             Meeting& meeting) {
    if (option != 3 || count1 < 0 || count2 < 0) return E_INVALIDARG;
    try {
        return MeetOf(count1, set1, count2, set2, tolerance, meeting) ? S_OK : E_INVALIDARG;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

class HsBrepCutPlane : public HsComObject<IKvCutPlane> {
public:
    HsBrepCutPlane(const gp_Dir& normal, double offset)
        : HsComObject("IKvCutPlane"), normal_(normal), offset_(offset) {}
    HRESULT GetPlane(double* values) override {
        if (!values) return E_POINTER;
        HS_FAULT("IKvCutPlane::GetPlane");
        values[0] = normal_.X(), values[1] = normal_.Y(), values[2] = normal_.Z(), values[3] = offset_;
        return S_OK;
    }

private:
    gp_Dir normal_;
    double offset_;
};

} // namespace

HRESULT HsBrepModeler::IReplaceFaceSurfaces(LONG count, IFace** faces, ISurface** surfaces,
                                            const LONG* senses, double tolerance, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    if (count > 0 && (!faces || !surfaces || !senses)) return E_POINTER;
    HS_FAULT("IKvModeler::IReplaceFaceSurfaces");
    if (count < 1) return E_INVALIDARG;
    // Faces grouped by body; every body is rebuilt once.
    std::map<HsBrepBody*, Handle(BRepTools_ReShape)> reshapes;
    try {
        for (LONG i = 0; i < count; ++i) {
            HsBrepFace* face = HsBrepFaceOf(faces[i]);
            HsBrepSurface* surface = HsBrepSurfaceOf(surfaces[i]);
            if (!face || !surface || !face->Body()) return E_INVALIDARG;
            BRepTools_ReShape* reshape = nullptr;
            auto& slot = reshapes[face->Body()];
            if (slot.IsNull()) slot = new BRepTools_ReShape;
            reshape = slot.get();
            const TopoDS_Face& old = face->Shape();
            TopoDS_Face made;
            const double tol = tolerance > 0 ? tolerance : Tolerance();
            if (!RebuildFace(old, surface->Geometry(), senses[i] != 0, tol, made)) {
                *done = 0;
                return S_OK;
            }
            reshape->Replace(old, made);
        }
        for (auto& [body, reshape] : reshapes) {
            TopoDS_Shape shape = reshape->Apply(body->Shape());
            // The fixer hands a lone solid back inside a compound; the body keeps its kind.
            ShapeFix_Shape fix(shape);
            fix.Perform();
            shape = fix.Shape();
            if (shape.ShapeType() == TopAbs_COMPOUND && body->Shape().ShapeType() != TopAbs_COMPOUND) {
                TopoDS_Iterator only(shape);
                if (only.More()) {
                    const TopoDS_Shape first = only.Value();
                    only.Next();
                    if (!only.More()) shape = first;
                }
            }
            Handle(BRepTools_ReShape) history = reshape;
            body->Replace(shape, [history](const TopoDS_Shape& s) {
                TopTools_ListOfShape list;
                const TopoDS_Shape v = history->Value(s);
                if (!v.IsNull()) list.Append(v);
                return list;
            });
        }
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    *done = 1;
    return S_OK;
}

HRESULT HsBrepModeler::IGetEdgesAndVerticesCount(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2,
                                                 LONG option, LONG* counts, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    if (!counts || (count1 > 0 && !set1) || (count2 > 0 && !set2)) return E_POINTER;
    HS_FAULT("IKvModeler::IGetEdgesAndVerticesCount");
    Meeting meeting;
    if (const HRESULT status = Meet(count1, set1, count2, set2, option, Tolerance(), meeting); status != S_OK)
        return status;
    counts[0] = LONG(meeting.edges[0].size()), counts[1] = LONG(meeting.edges[1].size());
    counts[2] = LONG(meeting.vertices[0].size()), counts[3] = LONG(meeting.vertices[1].size());
    *done = 1;
    return S_OK;
}

HRESULT HsBrepModeler::IGetEdgesAndVertices(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2,
                                            LONG option, const LONG* capacities, IEdge** edges1,
                                            IEdge** edges2, IVertex** vertices1, IVertex** vertices2,
                                            LONG* written) {
    if (!capacities || !written || (count1 > 0 && !set1) || (count2 > 0 && !set2)) return E_POINTER;
    IEdge** edges[2] = {edges1, edges2};
    IVertex** vertices[2] = {vertices1, vertices2};
    for (int i = 0; i < 2; ++i)
        if ((capacities[i] > 0 && !edges[i]) || (capacities[2 + i] > 0 && !vertices[i])) return E_POINTER;
    HS_FAULT("IKvModeler::IGetEdgesAndVertices");
    Meeting meeting;
    if (const HRESULT status = Meet(count1, set1, count2, set2, option, Tolerance(), meeting); status != S_OK)
        return status;
    for (int s = 0; s < 2; ++s) {
        LONG n = 0;
        for (; n < capacities[s] && n < LONG(meeting.edges[s].size()); ++n)
            edges[s][n] = meeting.edges[s][n]->Hand<IEdge>();
        written[s] = n;
        n = 0;
        for (; n < capacities[2 + s] && n < LONG(meeting.vertices[s].size()); ++n)
            vertices[s][n] = meeting.vertices[s][n]->Hand<IVertex>();
        written[2 + s] = n;
    }
    return S_OK;
}

HRESULT HsBrepModeler::ICreateBodyFromObject(IUnknown* object, IBody** body) {
    HS_CHECK_OUT(body);
    HS_FAULT_OBJ("IKvModeler::ICreateBodyFromObject", body);
    if (!object) return E_INVALIDARG;
    try {
        if (HsBrepSurface* s = HsBrepSurfaceOf(object)) {
            double u0, u1, v0, v1;
            s->Geometry()->Bounds(u0, u1, v0, v1);
            if (Precision::IsInfinite(u0) || Precision::IsInfinite(u1) || Precision::IsInfinite(v0) ||
                Precision::IsInfinite(v1))
                return E_INVALIDARG;
            BRepBuilderAPI_MakeFace face(s->Geometry(), u0, u1, v0, v1, Tolerance());
            if (!face.IsDone()) return E_FAIL;
            *body = HsBrepBody::NewTransient(face.Face());
            return S_OK;
        }
        if (HsBrepCurve* c = HsBrepCurveOf(object)) {
            BRepBuilderAPI_MakeEdge edge(c->Geometry(), c->First(), c->Last());
            if (!edge.IsDone()) return E_FAIL;
            *body = HsBrepBody::NewTransient(edge.Edge());
            return S_OK;
        }
        if (HsBrepBody* b = HsBrepBodyOf(object)) {
            *body = HsBrepBody::NewTransient(BRepBuilderAPI_Copy(b->Shape()).Shape());
            return S_OK;
        }
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
    return E_INVALIDARG;
}

HRESULT HsBrepModeler::ICreateCutPlane(double nx, double ny, double nz, double offset, IKvCutPlane** plane) {
    HS_CHECK_OUT(plane);
    HS_FAULT_OBJ("IKvModeler::ICreateCutPlane", plane);
    const gp_Vec n(nx, ny, nz);
    if (!(n.Magnitude() >= 1e-12) || !std::isfinite(offset)) return E_INVALIDARG;
    *plane = HsMakeTransient<HsBrepCutPlane>(gp_Dir(n), offset);
    return S_OK;
}

HRESULT HsBrepBody::ICreateCurveFromWords(LONG edgeIndex, LONG reversed, LONG reserved, ICurve** curve) {
    HS_CHECK_OUT(curve);
    HS_FAULT_OBJ("IBody2::ICreateCurveFromWords", curve);
    if (reserved != 0 || edgeIndex < 0 || edgeIndex >= LONG(Edges().size())) return E_INVALIDARG;
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(Edges()[edgeIndex]->Shape(), first, last);
    if (c.IsNull()) return E_FAIL;
    c = Handle(Geom_Curve)::DownCast(c->Copy());
    if (reversed) {
        const double f = c->ReversedParameter(last), l = c->ReversedParameter(first);
        c = c->Reversed();
        first = f, last = l;
    }
    *curve = HsMakeTransient<HsBrepCurve>(nullptr, c, first, last);
    return S_OK;
}
