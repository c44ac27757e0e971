// Bodies: the body-level queries and operations of the host's interface.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepEnum.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepTessellation.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <GProp.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>

// Answers questions about one body and runs the operations that change it as a whole. Queries read
// either the kernel shape or the entity tables from Topo(), which are built on first use; faces
// and edges handed out are entries of those tables, so repeated calls give the same objects until
// the shape is replaced. Operations that change the body compute the new kernel shape first and
// then pass it to Replace with a history function, by which names and attributes find their new
// faces and edges. The casts turn interface pointers back into the classes behind them and give
// null for foreign objects, so callers test the result.
HsBrepBody* HsBrepBodyOf(IUnknown* body) {
    return dynamic_cast<HsBrepBody*>(body);
}
HsBrepFace* HsBrepFaceOf(IUnknown* face) {
    return dynamic_cast<HsBrepFace*>(face);
}
HsBrepEdge* HsBrepEdgeOf(IUnknown* edge) {
    return dynamic_cast<HsBrepEdge*>(edge);
}
HsBrepCurve* HsBrepCurveOf(IUnknown* curve) {
    return dynamic_cast<HsBrepCurve*>(curve);
}
HsBrepSurface* HsBrepSurfaceOf(IUnknown* surface) {
    return dynamic_cast<HsBrepSurface*>(surface);
}

// Meshes the shape once; Retire clears meshed_ when the shape is replaced, so the next call meshes
// the new one.
void HsBrepBody::EnsureMesh() {
    Settle();
    if (meshed_) return;
    Bnd_Box box;
    BRepBndLib::Add(shape_, box);
    // The chord tolerance follows the box diagonal: a 3 x 4 x 12 box has diagonal 13 and gets
    // about 0.013. A void box counts as size 1, and the floor of 1e-6 keeps the tolerance above
    // zero for tiny shapes.
    const double size = box.IsVoid() ? 1.0 : std::sqrt(box.SquareExtent());
    // The triangles are stored in the shape's own faces, so the mesher object can go at once. The
    // tolerance is absolute, the angle limit is 0.3 radians.
    BRepMesh_IncrementalMesh(shape_, std::max(size * 1e-3, 1e-6), false, 0.3, false);
    meshed_ = true;
}

IUnknown* HsBrepBody::QueryMore(REFIID riid) {
    // The base is instantiated for IBody2, so the plain IBody identity is answered here.
    if (riid == IID_IBody) return static_cast<IBody*>(this);
    return HsBrepEntity<IBody2>::QueryMore(riid);
}

HRESULT HsBrepBody::IGetBodyBox(double* box) {
    Settle();
    HS_CHECK_OUT(box);
    HS_FAULT("IBody::IGetBodyBox");
    return HsBrepUtil::TightBox(shape_, box) ? S_OK : E_FAIL;
}

HRESULT HsBrepBody::IGetMassProperties(double density, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IBody::IGetMassProperties");
    return MassProperties(density, values) ? S_OK : E_FAIL;
}

// Fills twelve values: centre (0-2), volume (3), area (4), mass (5), the diagonal of the inertia
// matrix (6-8) and its 12, 13 and 23 terms (9-11). A body without solids takes its centre from the
// area and leaves volume, mass and inertia at zero.
bool HsBrepBody::MassProperties(double density, double* values) const {
    Settle();
    if (Topo().faces.empty()) return false;
    HsBrepMeasure::Moments moments;
    if (!HsBrepMeasure::IntegrateClosingGaps(shape_, moments)) return false;
    // Collected locally and copied out at the end, so a failure writes no partial set.
    double out[12] = {};
    const bool solid = HsBrepUtil::CountOf(shape_, TopAbs_SOLID) > 0;
    // A centre of nothing is no answer.
    if (solid ? !moments.HasVolume() : !(moments.area > 0)) return false;
    const gp_XYZ centre = solid ? moments.volumeMoment / moments.volume : moments.areaMoment / moments.area;
    out[0] = centre.X(), out[1] = centre.Y(), out[2] = centre.Z();
    out[3] = solid ? moments.volume : 0.0;
    out[4] = moments.area;
    out[5] = out[3] * density;
    if (solid) {
        gp_Mat shift;
        // The integrals give inertia about moments.about. By the parallel axis theorem the share
        // of the whole volume placed at the centre is taken off, leaving inertia about the centre:
        // volume 2 at distance 3 along x takes 18 off the yy and zz terms.
        GProp::HOperator(gp_Pnt(centre), gp_Pnt(moments.about), moments.volume, shift);
        const gp_Mat m = moments.inertia - shift;
        out[6] = m(1, 1) * density, out[7] = m(2, 2) * density, out[8] = m(3, 3) * density;
        out[9] = m(1, 2) * density, out[10] = m(1, 3) * density, out[11] = m(2, 3) * density;
    }
    std::copy(out, out + 12, values);
    return true;
}

HRESULT HsBrepBody::GetFaceCount(LONG* count) {
    Settle();
    HS_CHECK_OUT(count);
    HS_FAULT("IBody::GetFaceCount");
    *count = static_cast<LONG>(Topo().faces.size());
    return S_OK;
}

HRESULT HsBrepBody::IGetFirstFace(IFace** face) {
    Settle();
    HS_CHECK_OUT(face);
    HS_FAULT_OBJ("IBody::IGetFirstFace", face);
    // An empty body passes null on. The following faces are reached through the next links Build
    // sets in table order.
    return HsHandOut<IFace>(Topo().faces.empty() ? nullptr : Topo().faces.front(), face);
}

HRESULT HsBrepBody::EnumFaces(IEnumFaces** faces) {
    Settle();
    HS_CHECK_OUT(faces);
    HS_FAULT_OBJ("IBody::EnumFaces", faces);
    // The hold from KeepEntities raises the use count of the tables, so FreeRetired cannot drop
    // the listed faces while the enumerator lives, even if the shape is replaced meanwhile.
    return HsBrepEnum<IEnumFaces, IFace>::HandOut("IEnumFaces", Topo().faces, faces, KeepEntities());
}

// Counts table edges, which leave out seams and degenerated edges: a full cylinder gives 2, its
// two circles, though the kernel shape has 3.
HRESULT HsBrepBody::GetEdgeCount(LONG* count) {
    Settle();
    HS_CHECK_OUT(count);
    HS_FAULT("IBody::GetEdgeCount");
    *count = static_cast<LONG>(Topo().edges.size());
    return S_OK;
}

// Writes at most capacity edges, in table order, and reports how many: capacity 5 on a body of 12
// edges writes 5. A null array is accepted when capacity is 0.
HRESULT HsBrepBody::IGetEdges(LONG capacity, IEdge** edges, LONG* written) {
    Settle();
    HS_CHECK_OUT(written);
    if (capacity > 0 && !edges) return E_POINTER;
    HS_FAULT("IBody2::IGetEdges");
    LONG n = 0;
    for (; n < capacity && n < static_cast<LONG>(Topo().edges.size()); ++n)
        edges[n] = Topo().edges[n]->Hand<IEdge>();
    *written = n;
    return S_OK;
}

namespace {

// Section of two bodies: the section edges and, per edge, the face of the first body.
struct Section {
    // Kept whole because a body made from it finds the edges in pieces as its own sub-shapes.
    TopoDS_Shape edges;
    // The face is null where the kernel names no ancestor on the first body.
    std::vector<std::pair<TopoDS_Edge, TopoDS_Face>> pieces;
};

bool Intersect(const TopoDS_Shape& a, const TopoDS_Shape& b, Section& out) {
    try {
        // The false defers the computation, since the curves on the first body's faces must be
        // asked for before Build.
        BRepAlgoAPI_Section section(a, b, false);
        section.ComputePCurveOn1(true);
        section.Build();
        if (!section.IsDone()) return false;
        out.edges = section.Shape();
        // The map lists an edge shared by several parts once only; its indices start at 1.
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(out.edges, TopAbs_EDGE, edges);
        for (int i = 1; i <= edges.Extent(); ++i) {
            TopoDS_Shape face;
            section.HasAncestorFaceOn1(edges(i), face);
            out.pieces.emplace_back(TopoDS::Edge(edges(i)),
                                    face.IsNull() ? TopoDS_Face() : TopoDS::Face(face));
        }
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

} // namespace

// Computes the full section just to count it. The count is the number of pairs
// IGetIntersectionEdges writes for the same two bodies.
HRESULT HsBrepBody::IGetIntersectionEdgeCount(IBody* other, LONG* count) {
    Settle();
    HS_CHECK_OUT(count);
    HS_FAULT("IBody::IGetIntersectionEdgeCount");
    HsBrepBody* tool = HsBrepBodyOf(other);
    Section section;
    if (!tool || !Intersect(shape_, tool->Shape(), section)) return E_FAIL;
    *count = static_cast<LONG>(section.pieces.size());
    return S_OK;
}

// Writes two slots per section edge, the edge at 2k and this body's face at 2k + 1, so 3 edges
// need room for 6 pointers. No capacity is passed: the caller sizes the array from
// IGetIntersectionEdgeCount. A slot is null where no entity is found.
HRESULT HsBrepBody::IGetIntersectionEdges(IBody* other, IDispatch** pairs) {
    Settle();
    HS_CHECK_OUT(pairs);
    HS_FAULT("IBody::IGetIntersectionEdges");
    HsBrepBody* tool = HsBrepBodyOf(other);
    Section section;
    if (!tool || !Intersect(shape_, tool->Shape(), section)) return E_FAIL;
    // The section edges form a wire body of their own, kept for the caller's edges.
    HsBrepBody* wires = HsBrepBody::NewTransient(section.edges);
    wires->Release();
    for (size_t k = 0; k < section.pieces.size(); ++k) {
        HsBrepEdge* edge = wires->FindEdge(section.pieces[k].first);
        HsBrepFace* face = section.pieces[k].second.IsNull() ? nullptr : FindFace(section.pieces[k].second);
        pairs[2 * k] = edge ? static_cast<IDispatch*>(edge->Hand<IEdge>()) : nullptr;
        pairs[2 * k + 1] = face ? static_cast<IDispatch*>(face->Hand<IFace>()) : nullptr;
    }
    return S_OK;
}

// Merges neighbouring faces on one surface and edges on one curve. The result is 1 also when there
// was nothing to merge; a kernel failure gives S_OK with 0.
HRESULT HsBrepBody::RemoveRedundantTopology(VARIANT_BOOL* done) {
    Settle();
    HS_CHECK_OUT(done);
    HS_FAULT("IBody::RemoveRedundantTopology");
    try {
        ShapeUpgrade_UnifySameDomain unify(shape_, true, true, false);
        unify.Build();
        Handle(BRepTools_History) history = unify.History();
        // The history maps each old face or edge to what it was merged into, so feature names and
        // attributes move to the merged one.
        Replace(unify.Shape(), [history](const TopoDS_Shape& s) { return history->Modified(s); });
        *done = 1;
    } catch (const Standard_Failure&) {
        *done = 0;
    }
    return S_OK;
}

HRESULT HsBrepBody::ISetXform(const double* m, VARIANT_BOOL* done) {
    Settle();
    HS_CHECK_OUT(done);
    if (!m) return E_POINTER;
    HS_FAULT("IBody::ISetXform");
    // A scale of 0 is read as 1. The scale multiplies the 3x3 part only, not the translation in
    // m[9] to m[11].
    const double s = m[12] == 0.0 ? 1.0 : m[12];
    try {
        TopoDS_Shape moved;
        Modified history;
        gp_Trsf rigid;
        bool isRigid = true;
        try {
            // A rotation (with uniform scale) keeps the kernel's exact geometry. The 3x3
            // part is written row by row for row vectors (p·M), the kernel's matrix acts
            // on column vectors: its rows are the given columns.
            rigid.SetValues(m[0] * s, m[3] * s, m[6] * s, m[9], m[1] * s, m[4] * s, m[7] * s, m[10], m[2] * s,
                            m[5] * s, m[8] * s, m[11]);
        } catch (const Standard_Failure&) {
            isRigid = false;
        }
        if (isRigid) {
            // The transform object is shared with the history function because Replace calls that
            // function after this block has ended.
            auto t = std::make_shared<BRepBuilderAPI_Transform>(shape_, rigid, true);
            moved = t->Shape();
            // ModifiedShape gives a single shape, while a history function returns a list.
            history = [t](const TopoDS_Shape& old) {
                TopTools_ListOfShape l;
                l.Append(t->ModifiedShape(old));
                return l;
            };
        } else {
            gp_GTrsf g;
            g.SetVectorialPart(gp_Mat(m[0] * s, m[3] * s, m[6] * s, m[1] * s, m[4] * s, m[7] * s, m[2] * s,
                                      m[5] * s, m[8] * s));
            g.SetTranslationPart(gp_XYZ(m[9], m[10], m[11]));
            auto t = std::make_shared<BRepBuilderAPI_GTransform>(shape_, g, true);
            moved = t->Shape();
            history = [t](const TopoDS_Shape& old) { return t->Modified(old); };
        }
        Replace(moved, history);
        *done = 1;
    } catch (const Standard_Failure&) {
        *done = 0;
    }
    return S_OK;
}

// The pair belongs to the body object, not to its shape: Replace and Renew leave it alone, and
// ICopy does not pass it on.
HRESULT HsBrepBody::ISetUserValue(IUnknown* object, LONG value) {
    HS_FAULT("IBody::ISetUserValue");
    userObject_ = object;
    userValue_ = value;
    return S_OK;
}

HRESULT HsBrepBody::IGetUserValue(IUnknown** object, LONG* value) {
    if (!object) return E_POINTER;
    HS_CHECK_OUT(value);
    *object = nullptr;
    HS_FAULT("IBody::IGetUserValue");
    // The identity only: the body holds no reference to hand on.
    *object = userObject_;
    *value = userValue_;
    return S_OK;
}

// Gives 0 as soon as the shape holds one solid, else 1, which includes an empty shape.
HRESULT HsBrepBody::GetBodyKind(LONG* kind) {
    Settle();
    HS_CHECK_OUT(kind);
    HS_FAULT("IBody::GetBodyKind");
    *kind = TopExp_Explorer(shape_, TopAbs_SOLID).More() ? 0 : 1;
    return S_OK;
}

HRESULT HsBrepBody::ICopy(IBody** copy) {
    Settle();
    HS_CHECK_OUT(copy);
    HS_FAULT_OBJ("IBody::ICopy", copy);
    // The copy shares no sub-shapes with the original, so an old face is not found in the new
    // tables; ModifiedShape gives its counterpart.
    BRepBuilderAPI_Copy copier(shape_);
    // Feature names are gathered first because the new body takes them when it is constructed;
    // CarryAttributes moves attribute values only.
    HsFaceFeatureNames features;
    for (HsBrepFace* f : Topo().faces)
        if (!f->FeatureName().empty())
            features.emplace_back(TopoDS::Face(copier.ModifiedShape(f->Shape())), f->FeatureName());
    auto* made = HsMakeTransient<HsBrepBody>(copier.Shape(), features);
    made->AttributeValues().insert(AttributeValues().begin(), AttributeValues().end());
    // Capturing the copier by reference is enough, as the function is used only during this call.
    CarryAttributes(Topo(), *made, [&copier](const TopoDS_Shape& s) {
        TopTools_ListOfShape l;
        l.Append(copier.ModifiedShape(s));
        return l;
    });
    *copy = made;
    return S_OK;
}

// A body without faces counts as invalid, and so does one on which the analyzer raises an
// exception.
HRESULT HsBrepBody::Check(VARIANT_BOOL* valid) {
    Settle();
    HS_CHECK_OUT(valid);
    HS_FAULT("IBody::Check");
    bool ok = !Topo().faces.empty();
    try {
        ok = ok && BRepCheck_Analyzer(shape_).IsValid();
    } catch (const Standard_Failure&) {
        ok = false;
    }
    *valid = ok ? 1 : 0;
    return S_OK;
}

HRESULT HsBrepBody::IGetTessellation(LONG count, IFace** faces, IKvTessellation** tessellation) {
    Settle();
    HS_CHECK_OUT(tessellation);
    if (count > 0 && !faces) return E_POINTER;
    HS_FAULT_OBJ("IBody::IGetTessellation", tessellation);
    std::vector<HsBrepFace*> chosen;
    for (LONG i = 0; i < count; ++i) {
        // OwnFace refuses faces of other bodies and also faces of this body's earlier shapes, so
        // one stale face fails the whole call.
        HsBrepFace* f = OwnFace(faces[i]);
        if (!f) return E_INVALIDARG;
        chosen.push_back(f);
    }
    // An empty selection means the whole body.
    if (chosen.empty()) chosen = Topo().faces;
    *tessellation = HsMakeTransient<HsBrepTessellation>(std::move(chosen), KeepEntities());
    return S_OK;
}
