// B-rep entities of the simulated host over the OCCT kernel.
//
// A body (HsBrepBody) holds one TopoDS shape and owns one object per face, loop,
// coedge, edge and vertex of it, plus the surface and curve objects under them.
// Those objects are made once per shape (after a part's rebuild, when first read), so
// the same entity always answers the same pointer, and they live as long as the body:
// a reference count reaching zero frees nothing (see HsAudit.h). When an operation
// replaces the body's shape, the old entity objects are retired, not freed, so pointers
// a caller still holds stay valid and keep answering from the shape they were made
// for; attribute values move to the new entities along the operation's history.
//
// Enumeration order is that of TopExp::MapShapes over the body's shape. Faces are
// seamless as the host's are: seam edges are not entities, so a cylinder band has
// two circle loops (each loop is a chain of edges joined at shared vertices, whatever
// order the kernel's wire lists them in); a degenerate edge (cone apex, sphere pole) becomes a loop
// without coedges; a closed edge has no vertices. Standalone surfaces and
// curves (copies, iso curves, pieces) are transient objects kept by the audit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <Geom_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include "host/BrepInterfaces.h"
#include "hostsim/brep/HsBrepSplineDerivatives.h"
#include "host/EntityIdentity.h"
#include "hostsim/HsObject.h"

class HsBrepBody;
class HsBrepFace;
class HsBrepLoop;
class HsBrepCoEdge;
class HsBrepEdge;
class HsBrepVertex;
class HsBrepSurface;
class HsBrepCurve;

// String values per definition, the part of every B-rep entity that IKvAttributedEntity
// reads and writes.
class HsBrepAttributes {
public:
    using Values = std::map<const IKvAttributeDef*, std::wstring>;
    Values& AttributeValues() { return values_; }
    const Values& AttributeValues() const { return values_; }

private:
    Values values_;
};

// The host's attribute definition table, process-wide as the host's is.
class HsBrepAttributeTable {
public:
    static HsBrepAttributeTable& Instance();
    // Null when the name is in use.
    IKvAttributeDef* Create(const std::wstring& name);
    bool Knows(const IKvAttributeDef* definition) const;
    // Forgets every definition; values that name them read as absent afterwards.
    void Reset();

private:
    std::vector<HsOwned<HsObject>> owned_, retired_;
    std::map<std::wstring, IKvAttributeDef*> byName_;
};

// Base of every B-rep entity: the IKvEntity and IKvAttributedEntity members, the
// identity test, and QueryInterface for the base interfaces of the entity's chain.
template <class I> class HsBrepEntity : public HsComObject<I, IKvSameEntity>, public HsBrepAttributes {
public:
    HsBrepEntity(const char* kind, HsBrepBody* body, LONG selectionType)
        : HsComObject<I, IKvSameEntity>(kind), body_(body), selectionType_(selectionType) {}

    // The same entity: the other object's identity is this one's.
    HRESULT IsSame(IDispatch* other, VARIANT_BOOL* same) override;

    HsBrepBody* Body() const { return body_; }

    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;
    HRESULT ICreateStringAttributeDef(BSTR name, IKvAttributeDef** definition) override;
    HRESULT ISetStringAttribute(IKvAttributeDef* definition, BSTR value, VARIANT_BOOL* done) override;
    HRESULT IGetStringAttribute(IKvAttributeDef* definition, BSTR* value) override;
    HRESULT IRemoveStringAttribute(IKvAttributeDef* definition, VARIANT_BOOL* removed) override;

protected:
    IUnknown* QueryMore(REFIID riid) override;
    // "IFace::GetArea" and the like, for fault injection.
    std::string Op(const char* method) const { return std::string(this->Kind()) + "::" + method; }

private:
    HsBrepBody* body_;
    LONG selectionType_;
};

// Face features: which feature made each face, by the feature's name. The part
// document resolves names to its IFeature objects.
using HsFaceFeatureNames = std::vector<std::pair<TopoDS_Face, std::wstring>>;
using HsFeatureResolver = std::function<IFeature*(const std::wstring& name)>;

class HsBrepSurface : public HsBrepEntity<ISurface> {
public:
    // face: the face whose surface this is (its UV bounds close infinite ranges), or null.
    HsBrepSurface(HsBrepBody* body, const Handle(Geom_Surface) & surface, const TopoDS_Face* face);
    // Hands out a new plane through (x, y, z) with the normal; E_INVALIDARG for a zero normal.
    static HRESULT HandPlane(double x, double y, double z, double nx, double ny, double nz, ISurface** plane);
    const Handle(Geom_Surface) & Geometry() const { return surface_; }
    // The surface under trims and offsets that the kind tests look at.
    Handle(Geom_Surface) Basis() const;
    void Range(double& u0, double& u1, double& v0, double& v1) const {
        u0 = u0_, u1 = u1_, v0 = v0_, v1 = v1_;
    }
    // u, v of the surface point closest to p.
    bool Project(double x, double y, double z, double& u, double& v) const;

    HRESULT ICopy(ISurface** copy) override;
    HRESULT IEvaluate(double u, double v, LONG uOrder, LONG vOrder, double* values) override;
    HRESULT IEvaluateAtPoint(double x, double y, double z, double* values) override;
    HRESULT IReverseEvaluate(double x, double y, double z, double* uv) override;
    HRESULT IGetClosestPointOn(double x, double y, double z, double* point) override;
    HRESULT IsPlane(VARIANT_BOOL* answer) override;
    HRESULT IsCylinder(VARIANT_BOOL* answer) override;
    HRESULT IsCone(VARIANT_BOOL* answer) override;
    HRESULT IsTorus(VARIANT_BOOL* answer) override;
    HRESULT IsSphere(VARIANT_BOOL* answer) override;
    HRESULT IsRevolved(VARIANT_BOOL* answer) override;
    HRESULT IsSwept(VARIANT_BOOL* answer) override;
    HRESULT IsBSurface(VARIANT_BOOL* answer) override;
    HRESULT get_IPlaneParams(double* params) override;
    HRESULT get_ICylinderParams(double* params) override;
    HRESULT get_IConeParams(double* params) override;
    HRESULT get_ITorusParams(double* params) override;
    HRESULT get_ISphereParams(double* params) override;
    HRESULT IGetRevolvedParams(double* params, ICurve** profile) override;
    HRESULT IGetSweptParams(double* params, ICurve** profile) override;
    HRESULT IParameterization(double* params) override;
    HRESULT IGetBSurfParamsSize(VARIANT_BOOL convert, const double* range, LONG* size) override;
    HRESULT IGetBSurfParams(LONG size, double* data) override;
    HRESULT IGetIsoCurve(LONG selector, double value, ICurve** curve) override;
    HRESULT ICreateTrimmedSheet(LONG count, ICurve** curves, IBody** sheet) override;

private:
    HRESULT KindTest(const char* op, bool yes, VARIANT_BOOL* answer);
    HRESULT EvaluatePointAndNormal(double u, double v, double* values);
    // Orders up to (3, 3) into out as IEvaluate lays them out, and the first derivatives.
    void EvaluateThroughAdaptor(double u, double v, LONG uOrder, LONG vOrder, double* out, gp_Vec (&d)[2]);
    Handle(Geom_Surface) surface_;
    // Evaluates splines through the kernel's cache of the span last used; made on first use.
    Handle(GeomAdaptor_Surface) adaptor_;
    // The derivatives of the spline under any trimming, or null (not a spline, or one
    // the adaptor evaluates); made on first use.
    HsBrepSplineDerivatives* SplineDerivatives();
    std::unique_ptr<HsBrepSplineDerivatives> splineDerivatives_;
    bool splineKnown_ = false;
    double u0_, u1_, v0_, v1_;
    // B-surface data prepared by the size query, handed out by the data query.
    std::vector<double> packed_;
};

class HsBrepCurve : public HsBrepEntity<ICurve> {
public:
    // first/last: the range the curve is used over (an edge's range).
    HsBrepCurve(HsBrepBody* body, const Handle(Geom_Curve) & curve, double first, double last);
    const Handle(Geom_Curve) & Geometry() const { return curve_; }
    double First() const { return first_; }
    double Last() const { return last_; }
    // The closest point of the curve between first and last; answers the parameter.
    double Closest(double x, double y, double z, double* point) const;

    HRESULT ICopy(ICurve** copy) override;
    HRESULT IReverseCurve(ICurve** reversed) override;
    HRESULT Identity(LONG* identity) override;
    HRESULT IsLine(VARIANT_BOOL* answer) override;
    HRESULT IsCircle(VARIANT_BOOL* answer) override;
    HRESULT IsEllipse(VARIANT_BOOL* answer) override;
    HRESULT IsBCurve(VARIANT_BOOL* answer) override;
    HRESULT get_ILineParams(double* params) override;
    HRESULT get_ICircleParams(double* params) override;
    HRESULT IGetEllipseParams(double* params) override;
    HRESULT IGetBCurveParamsSize(VARIANT_BOOL convert, LONG* size) override;
    HRESULT IGetBCurveParams(LONG size, double* data) override;
    HRESULT GetLength(double start, double end, double* length) override;
    HRESULT IEvaluate(double t, double* values) override;
    HRESULT IGetClosestPointOn(double x, double y, double z, double* values) override;
    HRESULT GetEndParams(double* start, double* end, VARIANT_BOOL* closed, VARIANT_BOOL* periodic,
                         double* period) override;
    HRESULT IGetTrimmedCurve(const double* start, const double* end, ICurve** piece) override;
    HRESULT ICreateWireBody(IBody** body) override;
    HRESULT IGetTrimmedCurve2(double x0, double y0, double z0, double x1, double y1, double z1,
                              ICurve** piece) override;
    HRESULT IConvertCircleToBCurve(VARIANT axis, VARIANT centre, VARIANT start, VARIANT end,
                                   VARIANT* data) override;
    HRESULT IConvertLineToBCurve(VARIANT start, VARIANT end, VARIANT* data) override;

    // B-spline data in the layout of IGetBCurveParams; empty when the kernel cannot convert.
    static std::vector<double> PackBCurve(const Handle(Geom_Curve) & curve, double first, double last);

private:
    Handle(Geom_Curve) Basis() const;
    HRESULT KindTest(const char* op, bool yes, VARIANT_BOOL* answer);
    Handle(Geom_Curve) curve_;
    double first_, last_;
    std::vector<double> packed_;
};

class HsBrepVertex : public HsBrepEntity<IVertex> {
public:
    HsBrepVertex(HsBrepBody* body, const TopoDS_Vertex& vertex);
    const TopoDS_Vertex& Shape() const { return vertex_; }
    std::vector<HsBrepEdge*>& Edges() { return edges_; }

    HRESULT IGetPoint(double* point) override;
    HRESULT EnumEdges(IEnumEdges** edges) override;
    HRESULT EnumCoEdges(IEnumCoEdges** coedges) override;

private:
    TopoDS_Vertex vertex_;
    std::vector<HsBrepEdge*> edges_;
};

class HsBrepEdge : public HsBrepEntity<IEdge> {
public:
    HsBrepEdge(HsBrepBody* body, const TopoDS_Edge& edge);
    const TopoDS_Edge& Shape() const { return edge_; }
    std::vector<HsBrepCoEdge*>& CoEdges() { return coedges_; }
    void SetVertices(HsBrepVertex* start, HsBrepVertex* end) { start_ = start, end_ = end; }
    HsBrepCurve* Curve();
    // The curve object when one was handed out, else null (none is made).
    HsBrepCurve* CurveIfMade() const { return curve_.get(); }
    // Start, end, parameters in the direction given; sense and closed flags.
    void CurveParams(bool forward, double* params);
    void Evaluate(double t, bool forward, double* values);

    HRESULT IGetCurve(ICurve** curve) override;
    HRESULT IGetCurveParams(double* params) override;
    HRESULT IEvaluate(double t, double* values) override;
    HRESULT EnumCoEdges(IEnumCoEdges** coedges) override;
    HRESULT IGetTwoAdjacentFaces2(IUnknown** first, IUnknown** second) override;
    HRESULT IGetClosestPointOn(double x, double y, double z, double* values) override;
    HRESULT IGetParamAtPoint(double x, double y, double z, double* t) override;
    HRESULT IEdgeInFaceSense(IFace* face, VARIANT_BOOL* sense) override;
    HRESULT IGetStartVertex(IVertex** vertex) override;
    HRESULT IGetEndVertex(IVertex** vertex) override;
    HRESULT IsClosed(VARIANT_BOOL* closed) override;

private:
    TopoDS_Edge edge_; // forward
    std::vector<HsBrepCoEdge*> coedges_;
    HsBrepVertex* start_ = nullptr;
    HsBrepVertex* end_ = nullptr;
    HsOwned<HsBrepCurve> curve_;
};

class HsBrepCoEdge : public HsBrepEntity<ICoEdge> {
public:
    HsBrepCoEdge(HsBrepBody* body, HsBrepLoop* loop, HsBrepEdge* edge, bool forward);
    HsBrepLoop* Loop() const { return loop_; }
    HsBrepEdge* Edge() const { return edge_; }
    bool Forward() const { return forward_; }
    void Link(HsBrepCoEdge* next, HsBrepCoEdge* partner) { next_ = next, partner_ = partner; }

    HRESULT IGetCurveParams(double* params) override;
    HRESULT IEvaluate(double t, double* values) override;
    HRESULT GetSense(VARIANT_BOOL* sense) override;
    HRESULT IGetNext(ICoEdge** coedge) override;
    HRESULT IGetPartner(ICoEdge** coedge) override;
    HRESULT IGetLoop(ILoop** loop) override;
    HRESULT IGetEdge(IEdge** edge) override;

private:
    HsBrepLoop* loop_;
    HsBrepEdge* edge_;
    bool forward_;
    HsBrepCoEdge* next_ = nullptr;
    HsBrepCoEdge* partner_ = nullptr;
};

class HsBrepLoop : public HsBrepEntity<ILoop> {
public:
    HsBrepLoop(HsBrepBody* body, HsBrepFace* face, const TopoDS_Wire& wire, bool outer);
    const TopoDS_Wire& Shape() const { return wire_; }
    bool Outer() const { return outer_; }
    HsBrepFace* Face() const { return face_; }
    std::vector<HsBrepCoEdge*>& CoEdges() { return coedges_; }
    void SetNext(HsBrepLoop* next) { next_ = next; }

    HRESULT GetEdgeCount(LONG* count) override;
    HRESULT IGetFace(IFace** face) override;
    HRESULT IGetFirstCoEdge(ICoEdge** coedge) override;
    HRESULT IGetNext(ILoop** loop) override;
    HRESULT IsOuter(VARIANT_BOOL* outer) override;
    HRESULT IRevolvePlanarLoop(double px, double py, double pz, double ax, double ay, double az, double angle,
                               IFace** endFaces, IBody** body) override;
    HRESULT ISweepPlanarLoop(double dx, double dy, double dz, double distance, IFace** endFaces,
                             IBody** body) override;

private:
    TopoDS_Shape PlanarRegion() const;
    HRESULT HandSweep(const TopoDS_Shape& solid, const TopoDS_Shape& first, const TopoDS_Shape& last,
                      IFace** endFaces, IBody** body);
    HsBrepFace* face_;
    TopoDS_Wire wire_;
    bool outer_;
    std::vector<HsBrepCoEdge*> coedges_;
    HsBrepLoop* next_ = nullptr;
};

struct HsBrepKeptBox;

class HsBrepFace : public HsBrepEntity<IFace> {
public:
    HsBrepFace(HsBrepBody* body, const TopoDS_Face& face);
    ~HsBrepFace() override;
    const TopoDS_Face& Shape() const { return face_; }
    std::vector<HsBrepLoop*>& Loops() { return loops_; }
    void SetNext(HsBrepFace* next) { next_ = next; }
    void SetFeatureName(const std::wstring& name) { feature_ = name; }
    const std::wstring& FeatureName() const { return feature_; }
    HsBrepSurface* Surface();
    // The surface object when one was handed out, else null (none is made).
    HsBrepSurface* SurfaceIfMade() const { return surface_.get(); }

    HRESULT FaceInSurfaceSense(VARIANT_BOOL* sense) override;
    HRESULT IGetBox(double* box) override;
    HRESULT IGetUVBounds(double* bounds) override;
    HRESULT IGetClosestPointOn(double x, double y, double z, double* point) override;
    HRESULT GetArea(double* area) override;
    HRESULT IGetSurface(ISurface** surface) override;
    HRESULT IGetNextFace(IFace** face) override;
    HRESULT IGetBody(IBody** body) override;
    HRESULT IGetFirstLoop(ILoop** loop) override;
    HRESULT GetLoopCount(LONG* count) override;
    HRESULT EnumLoops(IEnumLoops** loops) override;
    HRESULT GetEdgeCount(LONG* count) override;
    HRESULT GetEdges(LONG capacity, IEdge** edges, LONG* written) override;
    HRESULT RemoveRedundantTopology(VARIANT_BOOL* done) override;
    HRESULT ICreateSheetBody(IBody** body) override;
    HRESULT GetTessTriangleCount(LONG* count) override;
    HRESULT IGetTessTriangles(VARIANT_BOOL outward, float* corners) override;
    HRESULT IGetTessNorms(float* normals) override;
    HRESULT IGetFeature(IFeature** feature) override;
    HRESULT ICreateBoxBody(const double* low, const double* high, IBody** body) override;
    HRESULT IGetPackedData(LONG withSurface, LONG reserved, VARIANT* data) override;
    HRESULT GetFaceId(LONG* id) override;

    // The identifier GetFaceId answers (0 until set).
    void SetFaceId(LONG id) { faceId_ = id; }

private:
    std::vector<HsBrepEdge*> DistinctEdges();
    TopoDS_Face face_; // oriented as in the body
    std::vector<HsBrepLoop*> loops_;
    HsBrepFace* next_ = nullptr;
    std::wstring feature_;
    HsOwned<HsBrepSurface> surface_;
    LONG faceId_ = 0;
    // The tight box as last made, with what the face's geometry rested on then.
    std::unique_ptr<HsBrepKeptBox> box_;
};

class HsBrepBody : public HsBrepEntity<IBody2> {
public:
    explicit HsBrepBody(const TopoDS_Shape& shape, const HsFaceFeatureNames& features = {});
    ~HsBrepBody() override;

    // A new body owned by nobody but the caller's one reference (kept by the audit).
    static HsBrepBody* NewTransient(const TopoDS_Shape& shape);

    const TopoDS_Shape& Shape() const {
        Settle();
        return shape_;
    }
    // A part whose rebuild left this body's new shape unmade (HsBrepPartGeometry) gives
    // what makes it: every read of the body runs it first, once. Null: nothing pending.
    void SetPending(std::function<void()> settle) { pending_ = std::move(settle); }
    // What an operation made of each old sub-shape.
    using Modified = std::function<TopTools_ListOfShape(const TopoDS_Shape&)>;
    // Replaces the shape; modified(old sub-shape) lists what it became, so that
    // attribute values and feature names follow. Old entities are retired: they keep
    // answering from the old shape while anyone holds them (FreeRetired).
    void Replace(const TopoDS_Shape& shape, const Modified& modified = {});
    // Replaces the shape with one whose faces are named by features (the last name given
    // for a face holds; a face named none has none), as a part's rebuild does: the old
    // entities are retired as by Replace, and the new ones are made when first read, so
    // that rebuilds nobody reads between cost no entities.
    void Renew(const TopoDS_Shape& shape, std::shared_ptr<const HsFaceFeatureNames> features);
    // Frees the retired entities of each replaced shape that nobody holds any more:
    // none of them (nor a surface or curve of theirs) has a reference outstanding,
    // none is in `pinned` (the entities the host itself still names, such as its
    // selection), and nothing keeps them (KeepEntities). A body replaced again and
    // again (a part's rebuilds) so keeps what callers hold, not every shape it had.
    void FreeRetired(const std::unordered_set<const IDispatch*>& pinned);
    bool HasRetired() const { return !retired_.empty(); }
    // Keeps the body's entities, of its shape and of the shapes it replaced, alive
    // (through Replace and FreeRetired) while the answer is held: for host objects
    // that refer to entities without holding a reference on them.
    std::shared_ptr<const void> KeepEntities() const;
    // How the part document turns feature names into its features.
    void SetFeatureResolver(HsFeatureResolver resolver) { resolver_ = std::move(resolver); }
    IFeature* ResolveFeature(const std::wstring& name) const { return resolver_ ? resolver_(name) : nullptr; }
    // How the document selects an entity of this body; without it selection fails.
    void SetSelectHook(std::function<bool(IDispatch*, bool append)> hook) { select_ = std::move(hook); }
    bool Select(IDispatch* entity, bool append) const { return select_ && select_(entity, append); }

    const std::vector<HsBrepFace*>& Faces() {
        return Topo().faces;
    }
    const std::vector<HsBrepEdge*>& Edges() {
        return Topo().edges;
    }
    const std::vector<HsBrepVertex*>& Vertices() {
        return Topo().vertices;
    }
    HsBrepFace* FindFace(const TopoDS_Shape& face) const;
    HsBrepEdge* FindEdge(const TopoDS_Shape& edge) const;
    HsBrepVertex* FindVertex(const TopoDS_Shape& vertex) const;
    // The face entity of this body behind an IFace pointer, or null.
    HsBrepFace* OwnFace(IFace* face) const;
    // Meshes the shape once per shape, for tessellation queries.
    void EnsureMesh();
    // The twelve mass values of IGetMassProperties; false for a body without faces.
    bool MassProperties(double density, double* values) const;

    HRESULT IGetBodyBox(double* box) override;
    HRESULT IGetMassProperties(double density, double* values) override;
    HRESULT GetFaceCount(LONG* count) override;
    HRESULT IGetFirstFace(IFace** face) override;
    HRESULT EnumFaces(IEnumFaces** faces) override;
    HRESULT GetEdgeCount(LONG* count) override;
    HRESULT IGetIntersectionEdgeCount(IBody* other, LONG* count) override;
    HRESULT IGetIntersectionEdges(IBody* other, IDispatch** pairs) override;
    HRESULT RemoveRedundantTopology(VARIANT_BOOL* done) override;
    HRESULT ISetXform(const double* transform, VARIANT_BOOL* done) override;
    HRESULT ICopy(IBody** copy) override;
    HRESULT Check(VARIANT_BOOL* valid) override;
    HRESULT IDeleteFaces2(LONG count, IFace** faces, LONG option, VARIANT_BOOL checkResult,
                          VARIANT_BOOL* done) override;
    HRESULT IDeleteBlends(LONG count, IFace** faces, VARIANT_BOOL* done) override;
    HRESULT ICreateBodyFromFaces(LONG count, VARIANT faces, IBody** body) override;
    HRESULT IOperations(LONG operation, IBody* tool, LONG capacity, IBody** results, LONG* count) override;
    HRESULT GetFacePoint(double dx, double dy, double dz, double* point, VARIANT_BOOL* found) override;
    HRESULT IGetEdges(LONG capacity, IEdge** edges, LONG* written) override;
    HRESULT ICreateCurveThroughPoints(LONG count, const double* points, ICurve** curve) override;
    HRESULT ICreateCurveFromWords(LONG edgeIndex, LONG reversed, LONG reserved, ICurve** curve) override;
    HRESULT ICreateLine(double x, double y, double z, double dx, double dy, double dz,
                        ICurve** line) override;
    HRESULT ICreateArc(double cx, double cy, double cz, double ax, double ay, double az, double radius,
                       double sx, double sy, double sz, double ex, double ey, double ez,
                       ICurve** arc) override;
    HRESULT ICreatePlane(double x, double y, double z, double nx, double ny, double nz,
                         ISurface** plane) override;
    HRESULT IRemoveFaces(LONG count, IFace** faces, VARIANT_BOOL* done) override;
    HRESULT IGetOffsetSurface(ISurface* surface, double distance, ISurface** offset) override;
    HRESULT IGetTessellation(LONG count, IFace** faces, IKvTessellation** tessellation) override;
    HRESULT ISetUserValue(IUnknown* object, LONG value) override;
    HRESULT IGetUserValue(IUnknown** object, LONG* value) override;
    HRESULT GetBodyKind(LONG* kind) override;

protected:
    IUnknown* QueryMore(REFIID riid) override;

private:
    struct Topology {
        std::vector<HsOwned<HsObject>> owned;
        std::vector<HsBrepFace*> faces;
        std::vector<HsBrepEdge*> edges;
        std::vector<HsBrepVertex*> vertices;
        TopTools_IndexedMapOfShape faceMap, edgeMap, vertexMap;
        // The parameter bounds of each wire of a face of several wires, on that face's surface.
        struct WireBounds {
            TopoDS_Wire wire;
            Handle(Geom_Surface) surface;
            TopLoc_Location location;
            double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        };
        NCollection_DataMap<TopoDS_Shape, WireBounds, TopTools_ShapeMapHasher> wireBounds;
    };
    // previous: the topology of the shape replaced, whose faces' loops are taken over
    // by the same faces of the new shape.
    void Build(const HsFaceFeatureNames& features, const Topology* previous = nullptr);
    // The previous topology's loops by the wire each stands for whole.
    using LoopsByWire = NCollection_DataMap<TopoDS_Shape, HsBrepLoop*, TopTools_ShapeMapHasher>;
    void MakeLoops(Topology& topo, HsBrepFace* made, const LoopsByWire& previous, const Topology* before);
    static TopoDS_Wire OuterWireOf(Topology& topo, const TopoDS_Face& face, const Topology* before);
    bool CopyLoops(Topology& topo, HsBrepFace* made, const Topology& previous);
    bool CopyLoop(Topology& topo, HsBrepFace* made, const TopoDS_Wire& wire, bool outer,
                  const LoopsByWire& previous);
    static bool NewEdgesOf(const Topology& topo, HsBrepLoop& old, std::vector<HsBrepEdge*>& edges);
    void AddLoop(Topology& topo, HsBrepFace* made, HsBrepLoop& old, bool outer,
                 const std::vector<HsBrepEdge*>& edges, size_t& next);
    // The topology of the shape, made when first asked for (Renew leaves it unmade).
    Topology& Topo() const;
    // The topology made, if any, is retired: it keeps answering for its entities while held.
    void Retire();
    static bool HasAttributes(const Topology& topology);
    void Settle() const {
        if (!pending_) return;
        const std::function<void()> settle = std::move(pending_);
        pending_ = nullptr;
        settle();
    }
    HsBrepBody* Self() { return this; }
    // Entity with attributes → the entities of `to` that continue it.
    static void CarryAttributes(Topology& from, HsBrepBody& to, const Modified& modified);
    static bool Held(const Topology& topology, const std::unordered_set<const IDispatch*>& pinned);
    HRESULT DeleteFaces(const char* op, LONG count, IFace** faces, bool heal, bool checkResult,
                        VARIANT_BOOL* done);
    TopoDS_Shape shape_;
    // Shared only with KeepEntities' holders; null until made after Renew.
    std::shared_ptr<Topology> current_;
    // The names of the faces of the topology not made yet.
    std::shared_ptr<const HsFaceFeatureNames> names_;
    // Whether the topology was asked for since the shape was renewed.
    mutable bool read_ = false;
    std::vector<std::shared_ptr<Topology>> retired_;
    HsFeatureResolver resolver_;
    std::function<bool(IDispatch*, bool)> select_;
    mutable std::function<void()> pending_;
    bool meshed_ = false;
    LONG userValue_ = 0;
    IUnknown* userObject_ = nullptr; // not owned, never dereferenced
};

// The entity behind an interface pointer of the simulated host, or null.
HsBrepBody* HsBrepBodyOf(IUnknown* body);
HsBrepFace* HsBrepFaceOf(IUnknown* face);
HsBrepEdge* HsBrepEdgeOf(IUnknown* edge);
HsBrepCurve* HsBrepCurveOf(IUnknown* curve);
HsBrepSurface* HsBrepSurfaceOf(IUnknown* surface);
// Keeps an entity of a body (face, loop, coedge, edge, vertex) alive through the rebuilds
// that replace the body's shape, for as long as the answer is held: for host objects that
// keep an entity without a reference on it. Null for any other object.
std::shared_ptr<const void> HsBrepKeepEntity(IUnknown* entity);
