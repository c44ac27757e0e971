// The host's chamfer ("Chamfer") and dome ("Dome") types. Their values are the keys
// each declares.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <Standard_Failure.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Circle.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include "host/ChamferData.h"
#include "host/DomeData.h"
#include "hostsim/rebuild/HsBlendSteady.h"
#include "hostsim/types/HsListView.h"

namespace {

// A refused chamfer or dome size (not above 0).
constexpr LONG kRefusedChamferSize = 22;

const char* const kChamferLists[] = {"ListA", "ListB", "ListC"};
const char* const kChamferFlags[] = {"FlagsA", "FlagsB", "FlagsC"};

std::string Indexed(const char* key, LONG index) {
    return key + std::to_string(index);
}

// A new chamfer: angle-distance, 45 degrees, every distance 1 mm (the add-in's own
// dialog refuses an angle of 0). Its views answer these for a value left out, and its
// geometry step reads them the same way.
const HsValues& NewChamfer() {
    static const HsValues values{{"Type", LONG(1)},
                                 {"Angle", M_PI / 4},
                                 {"Distance0", 0.001},
                                 {"Distance1", 0.001},
                                 {"VertexDistance0", 0.001},
                                 {"VertexDistance1", 0.001},
                                 {"VertexDistance2", 0.001}};
    return values;
}

LONG ChamferType(const HsValues& v) {
    return v.Long("Type", NewChamfer().Long("Type"));
}

double ChamferSize(const HsValues& v, const std::string& key) {
    return v.Double(key, NewChamfer().Double(key));
}

class HsChamferView : public HsDataView<IKvChamferData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetType(LONG* t) override { return Get("Type", t); }
    HRESULT PutType(LONG t) override { return Put("Type", t); }
    HRESULT GetAngle(double* a) override { return Get("Angle", a); }
    HRESULT PutAngle(double a) override { return Put("Angle", a); }
    HRESULT GetDistance(LONG i, double* d) override {
        return i < 0 || i > 1 ? E_INVALIDARG : Get(Indexed("Distance", i), d);
    }
    HRESULT PutDistance(LONG i, double d) override {
        return i < 0 || i > 1 ? E_INVALIDARG : Put(Indexed("Distance", i), d);
    }
    HRESULT GetVertexDistance(LONG i, double* d) override {
        return i < 0 || i > 2 ? E_INVALIDARG : Get(Indexed("VertexDistance", i), d);
    }
    HRESULT PutVertexDistance(LONG i, double d) override {
        return i < 0 || i > 2 ? E_INVALIDARG : Put(Indexed("VertexDistance", i), d);
    }
};

class HsChamferViewEx : public HsListView<IKvChamferDataEx> {
public:
    using HsListView::HsListView;
    HRESULT GetEqualDistance(VARIANT_BOOL* f) override { return Get("EqualDistance", f); }
    HRESULT PutEqualDistance(VARIANT_BOOL f) override { return Put("EqualDistance", f); }
    HRESULT GetParam9(VARIANT_BOOL* f) override { return Get("Param9", f); }
    HRESULT PutParam9(VARIANT_BOOL f) override { return Put("Param9", f); }
    HRESULT GetParam10(VARIANT_BOOL* f) override { return Get("Param10", f); }
    HRESULT PutParam10(VARIANT_BOOL f) override { return Put("Param10", f); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
    HRESULT GetVertex(IDispatch** vertex) override { return GetOptionalLocated("Vertex", vertex); }
    HRESULT GetListCount(LONG list, LONG* count) override {
        if (list < 0 || list > 2) return E_INVALIDARG;
        return GetSelectionCount("Chamfer::GetListCount", kChamferLists[list], count);
    }
    HRESULT GetList(LONG list, LONG count, IDispatch** entities) override {
        if (list < 0 || list > 2) return E_INVALIDARG;
        return GetLocatedList(kChamferLists[list], count, entities);
    }
    HRESULT GetEntityFlag(IDispatch* entity, SHORT* flag) override {
        HS_CHECK_OUT(flag);
        HS_FAULT("Chamfer::GetEntityFlag");
        for (int l = 0; l < 3; ++l) {
            const LONG index = IndexOfLocated(kChamferLists[l], entity);
            if (index < 0) continue;
            std::vector<LONG> flags;
            Get(kChamferFlags[l], &flags);
            *flag = size_t(index) < flags.size() ? SHORT(flags[size_t(index)]) : 0;
            return S_OK;
        }
        return E_INVALIDARG;
    }
};

bool EdgeSized(LONG type) {
    return type == 1 || type == 2 || type == 18;
}

LONG ValidateChamfer(const HsValues& v) {
    const LONG type = ChamferType(v);
    std::vector<std::string> sizes;
    if (EdgeSized(type)) sizes.push_back("Distance0");
    if (type == 2 && !v.Bool("EqualDistance")) sizes.push_back("Distance1");
    if (type == 3 || type == 19) sizes.push_back("VertexDistance0");
    if (type == 3 && !v.Bool("EqualDistance")) sizes.insert(sizes.end(), {"VertexDistance1", "VertexDistance2"});
    for (const std::string& key : sizes)
        if (v.Has(key) && v.Double(key) <= 0) return kRefusedChamferSize;
    return 0;
}

// A face on the edge (faces: of each edge of the shape), for the kernel's two-size chamfer.
TopoDS_Face FaceOn(const TopTools_IndexedDataMapOfShapeListOfShape& faces, const TopoDS_Edge& edge) {
    if (!faces.Contains(edge) || faces.FindFromKey(edge).IsEmpty()) return TopoDS_Face();
    return TopoDS::Face(faces.FindFromKey(edge).First());
}

// A vertex chamfer cuts the corner off: the plane through the points at the three
// distances along the vertex's (straight) edges, from VertexDistance0 .. 2 in the
// order the kernel lists the edges (one distance for all when they are equal).
bool BuildVertexChamfer(HsStepContext& c) {
    const HsValues& v = c.Values();
    if (!c.HasShape() || !v.Has("Vertex")) return true;
    const TopoDS_Shape found = c.Locate(v.Locators("Vertex").front());
    if (found.IsNull() || found.ShapeType() != TopAbs_VERTEX) return false;
    const TopoDS_Vertex vertex = TopoDS::Vertex(found);
    TopTools_IndexedDataMapOfShapeListOfShape edgesOf;
    TopExp::MapShapesAndAncestors(c.Shape(), TopAbs_VERTEX, TopAbs_EDGE, edgesOf);
    if (!edgesOf.Contains(vertex)) return false;
    const gp_Pnt corner = BRep_Tool::Pnt(vertex);
    const bool equal = ChamferType(v) == 19 || v.Bool("EqualDistance");
    std::vector<gp_Pnt> points;
    TopTools_IndexedMapOfShape seen;
    for (const TopoDS_Shape& e : edgesOf.FindFromKey(vertex)) {
        if (seen.Contains(e)) continue;
        seen.Add(e);
        TopoDS_Vertex a, b;
        TopExp::Vertices(TopoDS::Edge(e), a, b);
        const gp_Pnt far = BRep_Tool::Pnt(a.IsSame(vertex) ? b : a);
        const double d = ChamferSize(v, Indexed("VertexDistance", equal ? 0 : LONG(points.size())));
        if (d <= 0 || corner.Distance(far) <= d) return false;
        points.push_back(corner.Translated(gp_Vec(corner, far).Normalized() * d));
        if (points.size() == 3) break;
    }
    if (points.size() != 3) return false;
    BRepOffsetAPI_ThruSections corner_piece(true, true);
    corner_piece.AddWire(BRepBuilderAPI_MakePolygon(points[0], points[1], points[2], true).Wire());
    corner_piece.AddVertex(BRepBuilderAPI_MakeVertex(corner).Vertex());
    corner_piece.Build();
    if (!corner_piece.IsDone()) return false;
    return c.Remove(corner_piece.Shape());
}

using BevelAdd = std::function<void(BRepFilletAPI_MakeChamfer&, const TopoDS_Edge&, const TopoDS_Face&)>;

// The kernel's bevel of the edges on `on` (the shape in the blend order, or its faces in
// another order), each measured from its first face in the order of `shape`, not yet built;
// null where it cannot be set up.
std::unique_ptr<BRepFilletAPI_MakeChamfer> BevelOn(const TopoDS_Shape& on, const HsBlendOrder& order,
                                                   const TopoDS_Shape& shape, const std::vector<TopoDS_Edge>& edges,
                                                   const BevelAdd& add) {
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
    auto maker = std::make_unique<BRepFilletAPI_MakeChamfer>(on);
    try {
        for (const TopoDS_Edge& e : edges) {
            const TopoDS_Face face = order.FaceOf(FaceOn(faces, e));
            if (face.IsNull()) return nullptr;
            add(*maker, e, face);
        }
    } catch (const Standard_Failure&) {
        return nullptr;
    }
    return maker;
}

// The bevel made on the shape in the blend order; null where it fails or throws, or where
// its answer moves with the order of the faces.
std::unique_ptr<BRepFilletAPI_MakeChamfer> Bevelled(const HsBlendOrder& order, const TopoDS_Shape& shape,
                                                    const std::vector<TopoDS_Edge>& edges, const BevelAdd& add) {
    std::unique_ptr<BRepFilletAPI_MakeChamfer> maker = BevelOn(order.Shape(), order, shape, edges, add);
    try {
        if (maker) maker->Build();
    } catch (const Standard_Failure&) {
        return nullptr;
    }
    const HsBlendAgain again = [&](const TopoDS_Shape& reversed) {
        return std::unique_ptr<BRepFilletAPI_LocalOperation>(BevelOn(reversed, order, shape, edges, add));
    };
    return maker && maker->IsDone() && HsSteadyInReverse(order, *maker, again) ? std::move(maker) : nullptr;
}

// Types 1, 2 and 18 bevel the edges of list A; types 3 and 19 cut a corner off.
bool BuildChamfer(HsStepContext& c) {
    const HsValues& v = c.Values();
    const LONG type = ChamferType(v);
    if (type == 3 || type == 19) return BuildVertexChamfer(c);
    if (!EdgeSized(type)) return true;
    const double d1 = ChamferSize(v, "Distance0");
    const double d2 = type == 2 && !v.Bool("EqualDistance") ? ChamferSize(v, "Distance1") : d1;
    // A bevel of two sizes measures the first on the edge's first face in the shape's
    // order, which only the whole shape tells.
    const bool symmetric = type != 1 && d1 == d2;
    if (symmetric) c.FetchNear(v.Locators("ListA"));
    const std::vector<TopoDS_Edge> edges = c.Edges("ListA");
    if (!c.HasShape() || edges.empty()) return true;
    const double across = type == 1 ? d1 * std::tan(ChamferSize(v, "Angle")) : d2;
    // The kernel's bevel follows tangent edges as its round does, and fails alike.
    if (!c.Blendable(edges, {d1, std::fabs(across)})) return false;
    const BevelAdd add = [&](BRepFilletAPI_MakeChamfer& maker, const TopoDS_Edge& e, const TopoDS_Face& face) {
        if (type == 1)
            maker.AddDA(d1, ChamferSize(v, "Angle"), e, face);
        else
            maker.Add(d1, d2, e, face);
    };
    TopoDS_Shape before = c.Shape();
    auto order = std::make_unique<HsBlendOrder>(before);
    // Of one size, either face measures it alike, but where a contour ends among pieces of
    // one plane the kernel's bevel extends one of them by the face it names: that face is
    // taken in the blend order, so the faces made do not rest on the order a way left.
    const auto facesOf = [&] { return symmetric ? order->Shape() : before; };
    std::unique_ptr<BRepFilletAPI_MakeChamfer> made = Bevelled(*order, facesOf(), edges, add);
    // The kernel's bevel throws where its contour meets a line of touch (a hole tangent to
    // a side); the same shape without those lines (its edges kept) it bevels.
    if (!made && c.WithoutLinesOfTouch(edges)) {
        if (!c.Blendable(edges, {d1, std::fabs(across)})) return false;
        before = c.Shape();
        order = std::make_unique<HsBlendOrder>(before);
        made = Bevelled(*order, facesOf(), edges, add);
    }
    if (!made) return false;
    BRepFilletAPI_MakeChamfer& maker = *made;
    c.ApplyBlend(*order, maker);
    const double size = std::max(d1, std::fabs(across));
    return c.BlendKept(before, HsStepContext::BlendMost(maker, size), size);
}

class HsDomeView : public HsDataView<IKvDomeData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetParam1(VARIANT_BOOL* f) override { return Get("Param1", f); }
    HRESULT PutParam1(VARIANT_BOOL f) override { return Put("Param1", f); }
    HRESULT GetParam2(VARIANT_BOOL* f) override { return Get("Param2", f); }
    HRESULT PutParam2(VARIANT_BOOL f) override { return Put("Param2", f); }
    HRESULT GetDistance(double* d) override { return Get("Distance", d); }
    HRESULT PutDistance(double d) override { return Put("Distance", d); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

class HsDomeViewEx : public HsListView<IKvDomeDataEx> {
public:
    using HsListView::HsListView;
    HRESULT GetEdgeReference(IDispatch** edge) override { return GetOptionalLocated("EdgeReference", edge); }
    HRESULT GetSketchReference(IDispatch** reference) override {
        HS_CHECK_OUT(reference);
        if (!Definition().Values().Has("SketchReference")) {
            *reference = nullptr;
            return S_OK;
        }
        return GetEntity("SketchReference", reference);
    }
    HRESULT GetFaceCount(LONG* count) override { return GetSelectionCount("Dome::GetFaceCount", "Faces", count); }
    HRESULT GetFaces(LONG count, IDispatch** faces) override { return GetLocatedList("Faces", count, faces); }
};

LONG ValidateDome(const HsValues& v) {
    return v.Has("Distance") && v.Double("Distance") <= 0 ? kRefusedChamferSize : 0;
}

// A spherical cap of height h on a planar face bounded by one circle; false for any
// other face.
bool CapOn(const TopoDS_Face& face, double h, TopoDS_Shape* cap) {
    BRepAdaptor_Surface surface(face);
    if (surface.GetType() != GeomAbs_Plane) return false;
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    TopExp_Explorer edges(outer, TopAbs_EDGE);
    if (!edges.More()) return false;
    double first = 0, last = 0;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(edges.Current()), first, last);
    edges.Next();
    Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(curve);
    if (edges.More() || circle.IsNull()) return false;
    const double r = circle->Radius();
    const gp_Pnt centre = circle->Location();
    gp_Dir normal = surface.Plane().Axis().Direction();
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    const double R = (r * r + h * h) / (2 * h);
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(centre.Translated(gp_Vec(normal) * (h - R)), R).Shape();
    const TopoDS_Shape column = BRepPrimAPI_MakeCylinder(gp_Ax2(centre, normal), r, h).Shape();
    BRepAlgoAPI_Common common(sphere, column);
    if (!common.IsDone() || common.HasErrors()) return false;
    *cap = common.Shape();
    return true;
}

bool BuildDome(HsStepContext& c) {
    const double h = c.Values().Double("Distance");
    for (const TopoDS_Face& face : HsKernelSteps::Faces(c, "Faces")) {
        TopoDS_Shape cap;
        if (!CapOn(face, h, &cap)) continue;
        if (!c.Add(cap)) return false;
    }
    return true;
}

std::vector<HsValueKey> ChamferKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    std::vector<HsValueKey> keys{
        {"Type", K::Code, none, {1, 2, 3, 18, 19},
         "1 angle-distance, 2 distance-distance, 3 vertex, 18 distance-distance by one distance, 19 vertex by one "
         "distance (without it 1); any other leaves the body as it is"},
        {"Angle", K::Number, HsValueUnit::Angle, {}, "without it 45 degrees"},
        {"Distance0", K::Number, length, {}, "without it 1 mm, as each distance"},
        {"Distance1", K::Number, length, {}, ""},
        {"VertexDistance0", K::Number, length, {}, ""},
        {"VertexDistance1", K::Number, length, {}, ""},
        {"VertexDistance2", K::Number, length, {}, ""},
        {"EqualDistance", K::Flag, none, {}, ""},
        {"Param9", K::Flag, none, {}, ""},
        {"Param10", K::Flag, none, {}, ""},
        {"Vertex", K::Locator, none, {}, "the vertex of types 3 and 19"},
    };
    for (int l = 0; l < 3; ++l) {
        const std::string name(1, char('A' + l));
        keys.push_back({kChamferLists[l], K::Locators, none, {}, "selection list " + name + " (A: the bevelled edges)"});
        keys.push_back({kChamferFlags[l], K::Codes, none, {}, "a yes/no value per entity of list " + name});
    }
    return keys;
}

std::vector<HsValueKey> DomeKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    return {
        {"Param1", K::Flag, none, {}, ""},
        {"Param2", K::Flag, none, {}, ""},
        {"Distance", K::Number, HsValueUnit::Length, {}, "the height of the cap"},
        {"EdgeReference", K::Reference, none, {}, "the edge the dome is directed by"},
        {"SketchReference", K::Object, none, {}, "a sketch or sketch point"},
        {"Faces", K::Locators, none, {}, "the domed faces"},
    };
}

} // namespace

void HsDeclareChamferTypes() {
    HsFeatureTypes::Declare(L"Chamfer")
        .View<HsChamferView, IKvChamferData>()
        .View<HsChamferViewEx, IKvChamferDataEx>()
        .Keys(ChamferKeys())
        .Defaults(NewChamfer())
        .Validate(ValidateChamfer)
        .Step(BuildChamfer);
    HsFeatureTypes::Declare(L"Dome")
        .View<HsDomeView, IKvDomeData>()
        .View<HsDomeViewEx, IKvDomeDataEx>()
        .Keys(DomeKeys())
        .Validate(ValidateDome)
        .Step(BuildDome);
}
