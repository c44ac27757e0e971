// The host's boundary-representation interfaces: bodies, faces, loops, coedges,
// edges, vertices, the surfaces and curves under them, and the string attributes
// any of them can carry.
//
// Conventions shared by every method here:
// - A status of S_OK (0) is success; any other status is a failure, and a failed
//   call leaves its out values untouched.
// - Yes/no answers are VARIANT_BOOL: the host answers exactly 1 for yes and 0 for
//   no; where the caller passes a flag, any non-zero value reads as yes.
// - Every interface pointer handed out carries one reference, which the caller
//   releases. The same entity always comes back as the same pointer while anyone
//   holds it, so entities can be compared by pointer.
// - Arrays of doubles are the caller's buffers; each method says how many values it
//   writes. Points are x, y, z in metres; directions are not normalised unless said.
// - Enumeration order is fixed by the body: asking twice gives the same order.
#pragma once

#include "host/HostCommon.h"
#include "host/HostFeatures.h"

struct IBody;
struct IBody2;
struct IFace;
struct ILoop;
struct ICoEdge;
struct IEdge;
struct IVertex;
struct ISurface;
struct ICurve;
struct IKvTessellation;

// A named attribute definition. Definitions belong to the host's definition table
// and live until the host discards the table; the pointer handed out carries no
// reference of its own, and AddRef/Release on it never destroy it.
struct IKvAttributeDef : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
};

// Every B-rep object is a selectable entity that can also carry string values, one
// per definition. QueryInterface for IKvEntity answers the same pointer.
struct IKvAttributedEntity : IKvEntity {
    // Creates a definition under a name that is not yet in use. A name already in
    // use fails with E_INVALIDARG and leaves *definition untouched.
    virtual HRESULT ICreateStringAttributeDef(BSTR name, IKvAttributeDef** definition) = 0;
    // Sets (or replaces) this entity's value of the definition; *done is 1 when set.
    virtual HRESULT ISetStringAttribute(IKvAttributeDef* definition, BSTR value, VARIANT_BOOL* done) = 0;
    // This entity's value of the definition, or a null string when it carries none.
    virtual HRESULT IGetStringAttribute(IKvAttributeDef* definition, BSTR* value) = 0;
    // Removes the value; *removed is 1 when there was one.
    virtual HRESULT IRemoveStringAttribute(IKvAttributeDef* definition, VARIANT_BOOL* removed) = 0;
};

// Enumerators: Next answers S_OK when it fetched all it was asked for and S_FALSE
// when it fetched fewer (the count says how many).
#define KV_DECLARE_ENUM(Name, Item)                                                                          \
    struct Name : IDispatch {                                                                                \
        virtual HRESULT Next(ULONG count, Item** items, ULONG* fetched) = 0;                                 \
        virtual HRESULT Skip(ULONG count) = 0;                                                               \
        virtual HRESULT Reset() = 0;                                                                         \
        virtual HRESULT Clone(Name** copy) = 0;                                                              \
    }
KV_DECLARE_ENUM(IEnumFaces, IFace);
KV_DECLARE_ENUM(IEnumLoops, ILoop);
KV_DECLARE_ENUM(IEnumCoEdges, ICoEdge);
KV_DECLARE_ENUM(IEnumEdges, IEdge);
#undef KV_DECLARE_ENUM

// Boolean operation codes of IBody::IOperations.
enum kvBodyOperation : LONG {
    kvBodyOperationIntersect = 15901,
    kvBodyOperationSubtract = 15902,
    kvBodyOperationUnite = 15903,
};

// Options of IBody::IDeleteFaces2.
enum kvDeleteFacesOption : LONG {
    kvDeleteFacesHeal = 0,      // the neighbouring faces grow over the gap; a solid stays a solid
    kvDeleteFacesLeaveOpen = 1, // the faces are removed and the gap left open; the result is a sheet
};

// Curve identity numbers of ICurve::Identity.
enum kvCurveIdentity : LONG {
    kvCurveLine = 3001,
    kvCurveCircle = 3002,
    kvCurveEllipse = 3003,
    kvCurveHyperbola = 3004,
    kvCurveBSpline = 3005,
    kvCurveBezier = 3006,
    kvCurveParabola = 3007,
    kvCurveOffset = 3008,
    kvCurveTrimmed = 3009, // a piece of another curve; the kind tests tell what it is a piece of
};

struct IBody : IKvAttributedEntity {
    // Corners (x, y, z low, then high) of the body's box: six doubles.
    virtual HRESULT IGetBodyBox(double* box) = 0;
    // Twelve doubles: centre of mass (0-2), volume (3), surface area (4), mass (5),
    // then the moments of inertia about the centre Ixx, Iyy, Izz, Ixy, Ixz, Iyz (6-11).
    // A sheet body has volume 0 and its area centroid as centre.
    virtual HRESULT IGetMassProperties(double density, double* values) = 0;
    virtual HRESULT GetFaceCount(LONG* count) = 0;
    virtual HRESULT IGetFirstFace(IFace** face) = 0;
    virtual HRESULT EnumFaces(IEnumFaces** faces) = 0;
    virtual HRESULT GetEdgeCount(LONG* count) = 0;
    // Edges where this body's boundary meets the other body's boundary.
    virtual HRESULT IGetIntersectionEdgeCount(IBody* other, LONG* count) = 0;
    // Two entries per intersection edge: the edge, then the face of this body that
    // carries it (2 * count pointers, each with a reference).
    virtual HRESULT IGetIntersectionEdges(IBody* other, IDispatch** pairs) = 0;
    // Merges faces and edges that lie on the same geometry; *done is 1 when it ran.
    virtual HRESULT RemoveRedundantTopology(VARIANT_BOOL* done) = 0;
    // Sixteen doubles: the 3x3 part row by row (0-8), translation (9-11), scale (12),
    // three unused. *done is 1 when the body moved.
    virtual HRESULT ISetXform(const double* transform, VARIANT_BOOL* done) = 0;
    // A new body with the same geometry; the attributes of the body and its
    // entities follow the copy.
    virtual HRESULT ICopy(IBody** copy) = 0;
    // *valid is 1 when the body's topology and geometry are sound.
    virtual HRESULT Check(VARIANT_BOOL* valid) = 0;
    // Deletes the faces (kvDeleteFacesOption); checkResult non-zero refuses a result
    // that fails Check. *done is 1 when the body changed.
    virtual HRESULT IDeleteFaces2(LONG count, IFace** faces, LONG option, VARIANT_BOOL checkResult,
                                  VARIANT_BOOL* done) = 0;
    // Removes blend faces (fillets, chamfers) and heals the gap.
    virtual HRESULT IDeleteBlends(LONG count, IFace** faces, VARIANT_BOOL* done) = 0;
    // A new body sewn from copies of the faces, given as VT_ARRAY | VT_DISPATCH.
    virtual HRESULT ICreateBodyFromFaces(LONG count, VARIANT faces, IBody** body) = 0;
    // Boolean operation (kvBodyOperation) of this body with the tool. This body is
    // changed in place and comes back as the first result; further lumps are new
    // bodies. Each result carries one reference. At most capacity results are
    // written; *count is the number written. An empty result leaves this body
    // without faces and answers a count of 0.
    virtual HRESULT IOperations(LONG operation, IBody* tool, LONG capacity, IBody** results, LONG* count) = 0;
    // The point of the body farthest in the direction (three doubles); *found is 1
    // when the body has a face.
    virtual HRESULT GetFacePoint(double dx, double dy, double dz, double* point, VARIANT_BOOL* found) = 0;
    // Scratch geometry a body makes for its caller. A line through the root along the
    // direction (its parameter runs in units of the direction's length).
    virtual HRESULT ICreateLine(double x, double y, double z, double dx, double dy, double dz,
                                ICurve** line) = 0;
    // A circular arc about the axis from start to end, counter-clockwise seen from the
    // axis tip; equal start and end give the full circle through that point.
    virtual HRESULT ICreateArc(double cx, double cy, double cz, double ax, double ay, double az,
                               double radius, double sx, double sy, double sz, double ex, double ey,
                               double ez, ICurve** arc) = 0;
    virtual HRESULT ICreatePlane(double x, double y, double z, double nx, double ny, double nz,
                                 ISurface** plane) = 0;
    // Removes the faces and leaves the gaps open; *done is 1 when the body changed.
    virtual HRESULT IRemoveFaces(LONG count, IFace** faces, VARIANT_BOOL* done) = 0;
    // The surface at a distance from another along its normal.
    virtual HRESULT IGetOffsetSurface(ISurface* surface, double distance, ISurface** offset) = 0;
    // A tessellation of some of the body's faces, to be set up and run by the caller.
    virtual HRESULT IGetTessellation(LONG count, IFace** faces, IKvTessellation** tessellation) = 0;
    // An object and a 32-bit value the body keeps for its caller (null and 0 until set);
    // the host never reads them and holds no reference on the object.
    virtual HRESULT ISetUserValue(IUnknown* object, LONG value) = 0;
    virtual HRESULT IGetUserValue(IUnknown** object, LONG* value) = 0;
    // 0 for a solid body, 1 for a sheet.
    virtual HRESULT GetBodyKind(LONG* kind) = 0;
};

// Facets of faces, their fins (sides) and vertices, numbered from 0 within one run.
// Every setting must be made before Tessellate; queries answer the last run.
struct IKvTessellation : IDispatch {
    virtual HRESULT put_NeedErrorList(VARIANT_BOOL on) = 0;
    virtual HRESULT put_NeedVertexNormals(VARIANT_BOOL on) = 0;
    virtual HRESULT put_NeedFaceFacetMap(VARIANT_BOOL on) = 0;
    // Largest distance between a facet and its face (metres).
    virtual HRESULT put_CurveChordTolerance(double tolerance) = 0;
    virtual HRESULT get_CurveChordTolerance(double* tolerance) = 0;
    // *done is 1 when every face was tessellated.
    virtual HRESULT Tessellate(VARIANT_BOOL* done) = 0;
    // The facets of a face (needs the face-facet map): at most capacity, and their number.
    virtual HRESULT GetFaceFacets(IFace* face, LONG capacity, LONG* facets, LONG* count) = 0;
    // Three fins per facet, running counter-clockwise about the face's outward side.
    virtual HRESULT GetFacetFins(LONG facet, LONG* fins) = 0;
    // The fin's start and end vertex.
    virtual HRESULT GetFinVertices(LONG fin, LONG* vertices) = 0;
    virtual HRESULT GetVertexPoint(LONG vertex, double* point) = 0;
};

// The second body interface: the body's edges as an array, and curves built with
// the body's modeller.
struct IBody2 : IBody {
    // Writes at most capacity edges (in the body's order) and their number.
    virtual HRESULT IGetEdges(LONG capacity, IEdge** edges, LONG* written) = 0;
    // A B-spline curve interpolating count points (3 * count doubles).
    virtual HRESULT ICreateCurveThroughPoints(LONG count, const double* points, ICurve** curve) = 0;
    // The third curve call of a body, from three data words: a copy of the curve of
    // this body's edge numbered edgeIndex (from 0, in IGetEdges order), running the
    // other way when reversed is non-zero. reserved must be 0; anything else, or an
    // edge number the body lacks, answers E_INVALIDARG.
    virtual HRESULT ICreateCurveFromWords(LONG edgeIndex, LONG reversed, LONG reserved, ICurve** curve) = 0;
};

struct IFace : IKvAttributedEntity {
    // 1 when the face's outward side is opposite the surface's normal side, 0 when it
    // is the normal side.
    virtual HRESULT FaceInSurfaceSense(VARIANT_BOOL* sense) = 0;
    // Corners of the face's tight box: six doubles.
    virtual HRESULT IGetBox(double* box) = 0;
    // u low, u high, v low, v high of the trimmed face: four doubles.
    virtual HRESULT IGetUVBounds(double* bounds) = 0;
    // The closest point of the trimmed face to (x, y, z): three doubles.
    virtual HRESULT IGetClosestPointOn(double x, double y, double z, double* point) = 0;
    virtual HRESULT GetArea(double* area) = 0;
    virtual HRESULT IGetSurface(ISurface** surface) = 0;
    // The next face of the body in enumeration order; null after the last.
    virtual HRESULT IGetNextFace(IFace** face) = 0;
    virtual HRESULT IGetBody(IBody** body) = 0;
    // The outer loop comes first.
    virtual HRESULT IGetFirstLoop(ILoop** loop) = 0;
    virtual HRESULT GetLoopCount(LONG* count) = 0;
    virtual HRESULT EnumLoops(IEnumLoops** loops) = 0;
    virtual HRESULT GetEdgeCount(LONG* count) = 0;
    // Writes at most capacity edges of the face (loop by loop) and their number.
    virtual HRESULT GetEdges(LONG capacity, IEdge** edges, LONG* written) = 0;
    virtual HRESULT RemoveRedundantTopology(VARIANT_BOOL* done) = 0;
    // A new sheet body made of a copy of this face.
    virtual HRESULT ICreateSheetBody(IBody** body) = 0;
    virtual HRESULT GetTessTriangleCount(LONG* count) = 0;
    // 9 floats per triangle (three corners). With outward non-zero the corners run
    // counter-clockwise seen from the face's outward side.
    virtual HRESULT IGetTessTriangles(VARIANT_BOOL outward, float* corners) = 0;
    // 9 floats per triangle: the outward unit normal of the face at each corner.
    virtual HRESULT IGetTessNorms(float* normals) = 0;
    // The feature that made the face; null when no feature of a document owns it.
    virtual HRESULT IGetFeature(IFeature** feature) = 0;
    // The part of the face's sheet inside the box with corners low and high (three
    // doubles each); S_FALSE with a null body when nothing of the face lies inside.
    virtual HRESULT ICreateBoxBody(const double* low, const double* high, IBody** body) = 0;
    // The face as one packed array of doubles (VT_ARRAY | VT_R8), counts stored as two
    // 32-bit integers per double, the first in the low half:
    //   0: (0, n) - n boundary records follow, one per coedge in loop order;
    //   1 .. 2n: per record (order, 0), (dimension, count): dimension 2 for (u, v)
    //     points, 3 for (u, v, weight);
    //   then per record order + count knots and count points;
    //   then the surface: (dimension, 0) with dimension 3, or 4 with weights;
    //   with the surface: (u order, v order), (u count, v count), (u periodic, v
    //   periodic), u knots (u count + u order), v knots, per control point (u
    //   fastest) x, y, z [, weight], and a last (sense, 0): 1 when the face's outward
    //   side is opposite the surface's normal side.
    // withSurface 0 ends the array at the surface's first double; reserved is ignored.
    virtual HRESULT IGetPackedData(LONG withSurface, LONG reserved, VARIANT* data) = 0;
    // The identifier a user or program gave the face; 0 when it has none.
    virtual HRESULT GetFaceId(LONG* id) = 0;
};

struct ILoop : IKvAttributedEntity {
    virtual HRESULT GetEdgeCount(LONG* count) = 0;
    virtual HRESULT IGetFace(IFace** face) = 0;
    virtual HRESULT IGetFirstCoEdge(ICoEdge** coedge) = 0;
    // The next loop of the face; null after the last.
    virtual HRESULT IGetNext(ILoop** loop) = 0;
    virtual HRESULT IsOuter(VARIANT_BOOL* outer) = 0;
    // The solid swept by revolving the loop's planar region about the axis through
    // (px, py, pz) along (ax, ay, az) by the angle (radians). endFaces receives the
    // start and end caps (null for a full turn).
    virtual HRESULT IRevolvePlanarLoop(double px, double py, double pz, double ax, double ay, double az,
                                       double angle, IFace** endFaces, IBody** body) = 0;
    // The solid swept by moving the loop's planar region along (dx, dy, dz) by the
    // distance; endFaces receives the start and end caps.
    virtual HRESULT ISweepPlanarLoop(double dx, double dy, double dz, double distance, IFace** endFaces,
                                     IBody** body) = 0;
};

struct ICoEdge : IKvAttributedEntity {
    // Eleven doubles in the coedge's direction: start point (0-2), end point (3-5),
    // start parameter (6), end parameter (7) on the edge's curve, sense (8, an integer
    // in the upper 32 bits: 1 when the coedge runs with its edge), closed (9), and the
    // curve's kind (10, an integer in the upper 32 bits).
    virtual HRESULT IGetCurveParams(double* params) = 0;
    // Seven doubles at curve parameter t: point (0-2), tangent in the coedge's
    // direction (3-5), curvature (6).
    virtual HRESULT IEvaluate(double t, double* values) = 0;
    // 1 when the coedge runs with its edge.
    virtual HRESULT GetSense(VARIANT_BOOL* sense) = 0;
    // The coedges of one loop form one cycle.
    virtual HRESULT IGetNext(ICoEdge** coedge) = 0;
    // The coedge of the same edge on the other side; a seam's partner lies in the
    // same face; null for the free edge of a sheet.
    virtual HRESULT IGetPartner(ICoEdge** coedge) = 0;
    virtual HRESULT IGetLoop(ILoop** loop) = 0;
    virtual HRESULT IGetEdge(IEdge** edge) = 0;
};

struct IEdge : IKvAttributedEntity {
    virtual HRESULT IGetCurve(ICurve** curve) = 0;
    // Eleven doubles in the edge's direction, laid out as ICoEdge::IGetCurveParams
    // (value 8 is always 1).
    virtual HRESULT IGetCurveParams(double* params) = 0;
    // Seven doubles at t: point (0-2), tangent (3-5), curvature (6).
    virtual HRESULT IEvaluate(double t, double* values) = 0;
    virtual HRESULT EnumCoEdges(IEnumCoEdges** coedges) = 0;
    // The faces on either side (IFace objects handed out as IUnknown); the second is
    // null for the free edge of a sheet.
    virtual HRESULT IGetTwoAdjacentFaces2(IUnknown** first, IUnknown** second) = 0;
    // Four doubles: the closest point of the edge to (x, y, z) and its parameter.
    virtual HRESULT IGetClosestPointOn(double x, double y, double z, double* values) = 0;
    // The parameter of a point that lies on the edge; fails with S_FALSE when the
    // point is farther than 1e-6 from it.
    virtual HRESULT IGetParamAtPoint(double x, double y, double z, double* t) = 0;
    // 1 when the edge runs the same way as the face's coedge of it.
    virtual HRESULT IEdgeInFaceSense(IFace* face, VARIANT_BOOL* sense) = 0;
    // Null for a closed edge.
    virtual HRESULT IGetStartVertex(IVertex** vertex) = 0;
    virtual HRESULT IGetEndVertex(IVertex** vertex) = 0;
    // 1 when the edge's ends meet (a full circle, a closed spline).
    virtual HRESULT IsClosed(VARIANT_BOOL* closed) = 0;
};

struct IVertex : IKvAttributedEntity {
    virtual HRESULT IGetPoint(double* point) = 0;
    virtual HRESULT EnumEdges(IEnumEdges** edges) = 0;
    // The second enumeration: every coedge of the edges at the vertex, edge by edge in
    // the order of EnumEdges.
    virtual HRESULT EnumCoEdges(IEnumCoEdges** coedges) = 0;
};

struct ISurface : IKvAttributedEntity {
    virtual HRESULT ICopy(ISurface** copy) = 0;
    // Point and derivatives up to the orders (each 0 to 3): (uOrder + 1)(vOrder + 1)
    // triples with the u order running fastest, the point first, then the unit
    // normal: 3 (uOrder + 1)(vOrder + 1) + 3 doubles.
    virtual HRESULT IEvaluate(double u, double v, LONG uOrder, LONG vOrder, double* values) = 0;
    // At the surface point closest to (x, y, z), eleven doubles: unit normal (0-2),
    // first and second principal directions (3-5, 6-8), their curvatures (9, 10).
    virtual HRESULT IEvaluateAtPoint(double x, double y, double z, double* values) = 0;
    // u, v of the surface point closest to (x, y, z): two doubles.
    virtual HRESULT IReverseEvaluate(double x, double y, double z, double* uv) = 0;
    virtual HRESULT IGetClosestPointOn(double x, double y, double z, double* point) = 0;
    // Kind tests.
    virtual HRESULT IsPlane(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsCylinder(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsCone(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsTorus(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsSphere(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsRevolved(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsSwept(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsBSurface(VARIANT_BOOL* answer) = 0;
    // Parameters; each fails with E_FAIL for another kind.
    // Plane: normal (0-2), root (3-5).
    virtual HRESULT get_IPlaneParams(double* params) = 0;
    // Cylinder: root (0-2), unit axis (3-5), radius (6).
    virtual HRESULT get_ICylinderParams(double* params) = 0;
    // Cone: root (0-2), unit axis (3-5) along which the radius grows, radius at the
    // root (6), half angle (7).
    virtual HRESULT get_IConeParams(double* params) = 0;
    // Torus: centre (0-2), unit axis (3-5), major radius (6), minor radius (7).
    virtual HRESULT get_ITorusParams(double* params) = 0;
    // Sphere: centre (0-2), radius (3).
    virtual HRESULT get_ISphereParams(double* params) = 0;
    // Surface of revolution: axis point (0-2), unit axis (3-5); the profile curve.
    virtual HRESULT IGetRevolvedParams(double* params, ICurve** profile) = 0;
    // Extrusion: unit direction (0-2); the profile curve.
    virtual HRESULT IGetSweptParams(double* params, ICurve** profile) = 0;
    // Six doubles: u low, u high, v low, v high, u periodic, v periodic (1 or 0).
    virtual HRESULT IParameterization(double* params) = 0;
    // Size in doubles of the B-surface data. With convert non-zero a surface of
    // another kind is converted over range (u low, u high, v low, v high).
    virtual HRESULT IGetBSurfParamsSize(VARIANT_BOOL convert, const double* range, LONG* size) = 0;
    // The B-surface data, size doubles. Doubles 0-3 each hold two 32-bit integers,
    // the first in the low half: (u order, v order), (u count, v count), (u periodic,
    // v periodic), (dimension, 0); dimension is 4 when the points carry weights. Then
    // the u knots (u count + u order), the v knots (v count + v order), then per
    // control point (u fastest) x, y, z and, for dimension 4, the weight.
    virtual HRESULT IGetBSurfParams(LONG size, double* data) = 0;
    // The iso-parameter curve: selector 0 holds u at value (a curve along v),
    // selector 1 holds v.
    virtual HRESULT IGetIsoCurve(LONG selector, double value, ICurve** curve) = 0;
    // A sheet on this surface bounded by a closed chain of count curves, in order.
    virtual HRESULT ICreateTrimmedSheet(LONG count, ICurve** curves, IBody** sheet) = 0;
};

struct ICurve : IKvAttributedEntity {
    virtual HRESULT ICopy(ICurve** copy) = 0;
    // A new curve running the other way.
    virtual HRESULT IReverseCurve(ICurve** reversed) = 0;
    // kvCurveIdentity.
    virtual HRESULT Identity(LONG* identity) = 0;
    virtual HRESULT IsLine(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsCircle(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsEllipse(VARIANT_BOOL* answer) = 0;
    virtual HRESULT IsBCurve(VARIANT_BOOL* answer) = 0;
    // Line: root (0-2), unit direction (3-5).
    virtual HRESULT get_ILineParams(double* params) = 0;
    // Circle: centre (0-2), unit axis (3-5), radius (6).
    virtual HRESULT get_ICircleParams(double* params) = 0;
    // Ellipse: centre (0-2), major radius (3), major axis (4-6), minor radius (7),
    // minor axis (8-10).
    virtual HRESULT IGetEllipseParams(double* params) = 0;
    // Size in doubles of the B-curve data; with convert non-zero a curve of another
    // kind is converted between its end parameters.
    virtual HRESULT IGetBCurveParamsSize(VARIANT_BOOL convert, LONG* size) = 0;
    // The B-curve data, size doubles. Doubles 0-1 each hold two 32-bit integers, the
    // first in the low half: (dimension, order), (control-point count, periodic = 0).
    // Then control-point count + order knots, then per control point x, y, z and, for
    // dimension 4, the weight.
    virtual HRESULT IGetBCurveParams(LONG size, double* data) = 0;
    virtual HRESULT GetLength(double start, double end, double* length) = 0;
    // Seven doubles at t: point (0-2), first derivative (3-5), curvature (6).
    virtual HRESULT IEvaluate(double t, double* values) = 0;
    // Four doubles: the closest point (0-2) and its parameter (3).
    virtual HRESULT IGetClosestPointOn(double x, double y, double z, double* values) = 0;
    // The parameter range; closed and periodic are 1 or 0; period is 0 when not periodic.
    virtual HRESULT GetEndParams(double* start, double* end, VARIANT_BOOL* closed, VARIANT_BOOL* periodic,
                                 double* period) = 0;
    // The piece of the curve between the curve points closest to two points (three
    // doubles each), running from the first to the second.
    virtual HRESULT IGetTrimmedCurve(const double* start, const double* end, ICurve** piece) = 0;
    // A wire body of one edge along the whole curve.
    virtual HRESULT ICreateWireBody(IBody** body) = 0;
    // IGetTrimmedCurve with the two points as six doubles.
    virtual HRESULT IGetTrimmedCurve2(double x0, double y0, double z0, double x1, double y1, double z1,
                                      ICurve** piece) = 0;
    // B-spline data (the layout of IGetBCurveParams, as VT_ARRAY | VT_R8) of the arc of
    // this circle about axis and centre (three doubles each) from the point of start
    // to the point of end (the first three of each), counter-clockwise about the axis.
    virtual HRESULT IConvertCircleToBCurve(VARIANT axis, VARIANT centre, VARIANT start, VARIANT end,
                                           VARIANT* data) = 0;
    // The same for the straight piece from the point of start to the point of end.
    virtual HRESULT IConvertLineToBCurve(VARIANT start, VARIANT end, VARIANT* data) = 0;
};

// A cutting plane the modeller makes from four numbers: the points p with
// unit(normal) . p = offset. IKvModeler::ISection takes it as its cutter.
struct IKvCutPlane : IDispatch {
    // Four doubles: the unit normal (0-2) and the offset along it (3).
    virtual HRESULT GetPlane(double* values) = 0;
};

// Entity kinds of a topology description (IKvModeler::ICreateBodyFromTopology).
enum kvTopologyKind : LONG {
    kvTopoVertex = 1,
    kvTopoEdge = 2,
    kvTopoLoop = 3,
    kvTopoFace = 4,
    kvTopoBody = 5,
};

// The modeller: bodies, surfaces and curves that belong to no document. Every body,
// surface and curve it makes carries one reference for the caller.
struct IKvModeler : IDispatch {
    // Nine doubles: the centre of the face the axis leaves through (0-2), the axis
    // (3-5), the extents across x, y and along the axis (6-8); the box lies behind
    // that face. The x extent runs along the global x axis turned onto the axis' plane.
    virtual HRESULT ICreateBoxBody(const double* params, IBody** body) = 0;
    // Eight doubles: the centre of one end (0-2), the axis from there (3-5), radius (6), length (7).
    virtual HRESULT ICreateCylinderBody(const double* params, IBody** body) = 0;
    // A wire body from edges or curves (count pointers). mode and flag are accepted as
    // given; *done is 1 when a body came back.
    virtual HRESULT ICreateBodyFromEntities(LONG count, IUnknown** entities, LONG mode, VARIANT_BOOL flag,
                                            VARIANT_BOOL* done, IBody** body) = 0;
    // A body from a topology description: count entities of kvTopologyKind; per entity
    // two tolerances (negative: the default); per vertex (in entity order) three
    // coordinates; per edge a curve; per face a surface; relations (parent, child,
    // sense) where a loop's edges come in order with sense 1 (along the curve) or -1,
    // and an edge's vertices come start first. An edge without vertices is closed.
    virtual HRESULT ICreateBodyFromTopology(LONG bodyKind, LONG count, const LONG* kinds,
                                            const double* tolerances1, const double* tolerances2,
                                            const double* points, ICurve** curves, ISurface** surfaces,
                                            LONG relations, const LONG* parents, const LONG* children,
                                            const LONG* senses, IBody** body) = 0;
    // Sews sheets into bodies (closed ones become solids): at most 100 results.
    // keepSeparate is accepted as given. *error is 1 when several bodies came out with
    // free edges left between them, else 0.
    virtual HRESULT ICreateBodiesFromSheets(LONG count, IUnknown** sheets, LONG keepSeparate,
                                            LONG* resultCount, IBody** results, LONG* error) = 0;
    virtual HRESULT ICreatePlanarSurface(double x, double y, double z, double nx, double ny, double nz,
                                         ISurface** plane) = 0;
    virtual HRESULT ICreateExtrudedSurface(ICurve* profile, double dx, double dy, double dz,
                                           ISurface** surface) = 0;
    // A sheet on the surface over the parameter box.
    virtual HRESULT ICreateSheetFromSurface(ISurface* surface, double u0, double u1, double v0, double v1,
                                            IBody** sheet) = 0;
    // Tolerances by identifier (2: the sewing and point tolerance); *answer is 1 when set.
    virtual HRESULT ISetTolerances(LONG count, const LONG* ids, const double* values, LONG* answer) = 0;
    virtual HRESULT IResetTolerances(LONG count, const LONG* ids, LONG* answer) = 0;
    // The curves where a plane cuts the bodies: at most capacity curves, each a
    // trimmed piece of a section edge, in chain order per closed section.
    virtual HRESULT ISectionByPlane(LONG count, IBody** bodies, const double* root, const double* normal,
                                    LONG capacity, ICurve** curves, LONG* written) = 0;
    // A B-spline curve from data in the layout of ICurve::IGetBCurveParams.
    virtual HRESULT ICreateBCurve(LONG size, const double* data, ICurve** curve) = 0;
    // The same from its parts: four integers (dimension, order, control-point count,
    // unused), control-point count + order knots, control-point count * dimension values.
    virtual HRESULT ICreateBCurve2(const LONG* header, const double* knots, const double* values,
                                   ICurve** curve) = 0;
    // Sections of bodies (VT_ARRAY | VT_DISPATCH) by the plane through the origin
    // whose normal the cutter gives (an IKvMathVector, or an ISurface plane, then its
    // own plane). curves: VT_ARRAY | VT_DISPATCH of ICurve pieces in chain order;
    // faces: VT_ARRAY | VT_DISPATCH of the body face each piece lies on; chains:
    // VT_ARRAY | VT_I4 of each piece's chain number. *count is the number of pieces.
    virtual HRESULT ISection(VARIANT bodies, IDispatch* cutter, double tolerance, VARIANT* curves,
                             VARIANT* faces, VARIANT* chains, LONG* count) = 0;
    // The curve projected onto the surface along the direction.
    virtual HRESULT IProjectCurve(ICurve* curve, ISurface* surface, double dx, double dy, double dz,
                                  ICurve** projected) = 0;
    // Each face takes the surface of the same position, its boundary kept (the
    // boundary curves must lie on the new surface within tolerance). senses: 1 when the
    // new surface's normal side is the old surface's normal side, 0 when it is the
    // other side. All or nothing: *done is 1 when every face took its surface.
    virtual HRESULT IReplaceFaceSurfaces(LONG count, IFace** faces, ISurface** surfaces, const LONG* senses,
                                         double tolerance, VARIANT_BOOL* done) = 0;
    // Where two sets of faces or bodies meet: the edges of each set that lie on the
    // other set (within the point tolerance, identifier 2) and the vertices of each set
    // that do. option must be 3 (E_INVALIDARG otherwise). The count call answers the
    // four numbers (edges of set 1, edges of set 2, vertices of set 1, vertices of set
    // 2) and *done 1 when it could tell; the fill call writes at most capacities[i]
    // entities into each array, one reference each, and the numbers written.
    virtual HRESULT IGetEdgesAndVerticesCount(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2,
                                              LONG option, LONG* counts, VARIANT_BOOL* done) = 0;
    virtual HRESULT IGetEdgesAndVertices(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2,
                                         LONG option, const LONG* capacities, IEdge** edges1, IEdge** edges2,
                                         IVertex** vertices1, IVertex** vertices2, LONG* written) = 0;
    // A new body from one object: a surface gives a sheet over its whole parameter
    // range (E_INVALIDARG for an unbounded one), a curve a wire body of one edge over
    // its range, a body a copy of it.
    virtual HRESULT ICreateBodyFromObject(IUnknown* object, IBody** body) = 0;
    // The cutting plane unit(nx, ny, nz) . p = offset (E_INVALIDARG for a zero normal).
    virtual HRESULT ICreateCutPlane(double nx, double ny, double nz, double offset, IKvCutPlane** plane) = 0;
};

// IIDs in the host scheme, B-rep range.
KV_HOST_IID(IKvAttributeDef, 0x0100);
KV_HOST_IID(IKvAttributedEntity, 0x0101);
KV_HOST_IID(IEnumFaces, 0x0102);
KV_HOST_IID(IEnumLoops, 0x0103);
KV_HOST_IID(IEnumCoEdges, 0x0104);
KV_HOST_IID(IEnumEdges, 0x0105);
KV_HOST_IID(IBody, 0x0106);
KV_HOST_IID(IBody2, 0x0107);
KV_HOST_IID(IFace, 0x0108);
KV_HOST_IID(ILoop, 0x0109);
KV_HOST_IID(ICoEdge, 0x010A);
KV_HOST_IID(IEdge, 0x010B);
KV_HOST_IID(IVertex, 0x010C);
KV_HOST_IID(ISurface, 0x010D);
KV_HOST_IID(ICurve, 0x010E);
KV_HOST_IID(IKvModeler, 0x010F);
KV_HOST_IID(IKvTessellation, 0x0110);
KV_HOST_IID(IKvCutPlane, 0x01A0);
