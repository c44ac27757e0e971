// Flat sheet bodies from closed planar profiles: from points with an edge kind per
// edge, from a chain of curves, and from a plane trimmed by a chain of curves.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"

namespace {

// Builds one-face planar sheets by two routes. The topology route describes a flat body with a
// front and a back face sharing the same edges, as numbered entities and parent-child relations,
// has the host create it, and lets KeepFrontFace remove the back. The trimming route in
// TrimmedSheet cuts each curve to its piece between neighbouring points and trims a plane with the
// pieces, falling back to topology for a single closed curve. In both, point i starts edge i, the
// last edge returns to point 0, and coordinates lie three to a point.
constexpr int kBodyKind = 2;

// BuildProfileGeometry takes these copies before it discards its scratch bodies, so the planes it
// returns are separate from the ones those bodies made.
MOD_SURFACE CopyOf(const MOD_SURFACE& surface) {
    return MOD_SURFACE(MILSurface(surface.host_surface()).Copy());
}

// The result holds bare pointers in the same order as the handles. The handles must outlive every
// use of them.
std::vector<ICurve*> RawCurves(const std::vector<MOD_CURVE>& curves) {
    std::vector<ICurve*> raw;
    for (const MOD_CURVE& c : curves)
        raw.push_back(c.host_curve());
    return raw;
}

// Only the single-curve case works through the modeler passed in. For several curves it is merely
// checked for validity, and the plane and circles come from Global().
MOD_BODY TrimmedSheet(const MIL_MODELER& modeler, int n, ICurve* const* curves, const double* coords,
                      const MILUnitVector& normal, bool sixDoubles) {
    if (!modeler.IsValid() || n < 1 || MILIsZeroVector(normal) || !curves || !coords) return MOD_BODY();
    if (n == 1) {
        const int kind = MOD_CURVE(curves[0]).kind();
        // A lone curve must close on itself, so kind 0, the straight one, is refused together with
        // kinds above 5.
        if (kind < 1 || kind > 5) return MOD_BODY();
        return modeler.CreatePlanarSheetFromCurves(1, curves, coords, normal, true);
    }
    MOD_SURFACE plane;
    if (!MIL_MODELER::Global().CreatePlanarSurface(MILPosition(coords), normal, plane)) return MOD_BODY();
    std::vector<MOD_CURVE> pieces;
    for (int i = 0; i < n; ++i) {
        // Piece i runs from point i to the next, wrapping at the end. With n = 3 the last piece
        // starts at coords[6] and ends at coords[0].
        const MILPosition p(coords + 3 * i), q(coords + 3 * ((i + 1) % n));
        if (!curves[i]) return MOD_BODY();
        MOD_CURVE curve(curves[i]);
        if (curve.kind() == 1) {
            // A circular piece is cut from the full circle through its start, so it runs
            // from P to Q the circle's own way.
            MILPosition centre;
            MILVector axis;
            double radius = 0.0;
            curve.circle_params(centre, axis, radius);
            curve = MIL_MODELER::Global().CreateCircle(centre, axis, radius, p);
            // CreateCircle gives null for a zero radius, so this also catches circle_params
            // leaving radius at its initial 0.0.
            if (curve.is_null()) return MOD_BODY();
        }
        ICurve* piece = nullptr;
        // Both calls trim between the same two points. They differ only in taking six separate
        // numbers or two arrays.
        const HRESULT status = sixDoubles ? curve.host_curve()->IGetTrimmedCurve2(p.X(), p.Y(), p.Z(), q.X(),
                                                                                  q.Y(), q.Z(), &piece)
                                          : curve.host_curve()->IGetTrimmedCurve(p.Data(), q.Data(), &piece);
        // The handle goes into pieces before the fetched reference is released. Pieces must then
        // stay alive until the sheet is made, since raw only borrows from it.
        pieces.emplace_back(piece);
        SafeRelease(piece);
        if (status != S_OK || !piece) return MOD_BODY();
    }
    std::vector<ICurve*> raw = RawCurves(pieces);
    IBody* sheet = nullptr;
    const HRESULT status = plane.host_surface()->ICreateTrimmedSheet(n, raw.data(), &sheet);
    const MOD_BODY body(sheet);
    SafeRelease(sheet);
    if (status != S_OK || body.is_null()) return MOD_BODY();
    VARIANT_BOOL valid = 0;
    // A sheet can be created and still fail the host's own check, in which case the caller gets a
    // null body.
    if (body.host_body()->Check(&valid) != S_OK || !valid) return MOD_BODY();
    return body;
}

} // namespace

// Entity numbers are fixed: 0 is the body, 1 and 2 the faces, 3 and 4 their loops, then n edges
// from 5 and n vertices from 5 + n. That makes 2n + 5 entities and 4n + 4 relations, so n = 3
// needs 11 and 16. The caller must supply arrays of at least those sizes.
bool MIL_MODELER::BuildPolygonTopology(int n, int& count, LONG* kinds, int& relations, LONG* parents,
                                       LONG* children, LONG* senses) {
    if (n < 1) return false;
    count = 2 * n + 5;
    kinds[0] = kvTopoBody;
    kinds[1] = kinds[2] = kvTopoFace;
    kinds[3] = kinds[4] = kvTopoLoop;
    for (int i = 0; i < n; ++i) {
        kinds[5 + i] = kvTopoEdge;
        kinds[5 + n + i] = kvTopoVertex;
    }
    int r = 0;
    auto add = [&](LONG parent, LONG child, LONG sense) {
        parents[r] = parent, children[r] = child, senses[r] = sense;
        ++r;
    };
    add(0, 1, 0), add(0, 2, 0), add(1, 3, 0), add(2, 4, 0);
    for (int i = 0; i < n; ++i)
        add(3, 5 + i, 1);
    // The second loop walks the same edges backwards with the opposite sense, because the back
    // face sees the outline from the other side. For n = 3 it lists edges 7, 6, 5 where the first
    // loop lists 5, 6, 7.
    for (int i = 0; i < n; ++i)
        add(4, 4 + n - i, -1);
    for (int i = 0; i < n; ++i) {
        // Each edge names its start vertex before its end vertex. For n = 3 the last edge, 7, gets
        // vertices 10 and 8, which closes the outline.
        add(5 + i, 5 + n + i, 0);
        add(5 + i, 5 + n + (i + 1) % n, 0);
    }
    relations = r;
    return true;
}

// A closed edge needs no vertices, so six entities are enough, and edge 5 belongs to both loops
// with senses 1 and -1. There are also six relations, which is why one loop can fill all four
// arrays.
bool MIL_MODELER::BuildClosedEdgeTopology(int& count, LONG* kinds, int& relations, LONG* parents,
                                          LONG* children, LONG* senses) {
    const LONG k[6] = {kvTopoBody, kvTopoFace, kvTopoFace, kvTopoLoop, kvTopoLoop, kvTopoEdge};
    const LONG p[6] = {0, 0, 1, 2, 3, 4}, c[6] = {1, 2, 3, 4, 5, 5}, s[6] = {0, 0, 0, 0, 1, -1};
    for (int i = 0; i < 6; ++i)
        kinds[i] = k[i], parents[i] = p[i], children[i] = c[i], senses[i] = s[i];
    count = relations = 6;
    return true;
}

// Makes the front and back planes and one curve per edge. On failure surfaces and curves may
// already be changed, while coords is rewritten only on success.
bool MIL_MODELER::BuildProfileGeometry(int n, const MILPosition* points, const MILUnitVector& normal,
                                       const int* kinds, const double* radii, const MILPosition* centres,
                                       const LONG* data1, const LONG* data2, const LONG* data3,
                                       const MILUnitVector* axes, std::vector<MOD_SURFACE>& surfaces,
                                       std::vector<MOD_CURVE>& curves, std::vector<double>& coords) const {
    if (n < 1 || !points || !kinds || MILIsZeroVector(normal)) return false;
    // Each plane has its own scratch body, and the first body also makes all the curves.
    const MOD_BODY first = ScratchBody(true), second = ScratchBody(true);
    surfaces = {CopyOf(ScratchPlane(first, points[0], normal)),
                CopyOf(ScratchPlane(second, points[0], MILNegateUnit(normal)))};
    curves.assign(n, MOD_CURVE());
    // Failures are only noted in this flag, not returned at once, so that both scratch bodies are
    // still discarded below.
    bool failed = surfaces[0].is_null() || surfaces[1].is_null();
    for (int i = 0; i < n; ++i) {
        const MILPosition& s = points[i];
        const MILPosition& e = points[(i + 1) % n];
        switch (kinds[i]) {
        case 0: {
            const MILVector d = MILDifference(e, s);
            // An edge counts as empty when all three components are under the tolerance. With n =
            // 1 start and end are the same point, so a single straight edge ends up here.
            if (std::fabs(d.X()) < MILFineTolerance && std::fabs(d.Y()) < MILFineTolerance &&
                std::fabs(d.Z()) < MILFineTolerance)
                failed = true;
            else
                curves[i] = ScratchLine(first, s, d);
            break;
        }
        case 1: {
            if (!radii || !centres) {
                failed = true;
                break;
            }
            const MILPosition& c = centres[i];
            MILVector axis;
            if (axes) {
                axis = axes[i];
            } else {
                // The axis comes from crossing the directions from the centre to the start and to
                // the chord's middle, which turns the short way from start to end. With the centre
                // at the origin, start (1,0,0) and end (0,1,0), the middle is (0.5,0.5,0) and the
                // axis (0,0,1).
                const MILPosition mid = MILScalePosition(MILAddPositions(s, e), 0.5);
                axis = MILNormalise(
                    MILCross(MILNormalise(MILDifference(s, c)), MILNormalise(MILDifference(mid, c))));
            }
            // When start, end and centre lie in one line, as for a half or full circle, the cross
            // product gives no direction, so the profile's normal decides it.
            if (MILIsZeroVector(axis)) axis = normal;
            curves[i] = ScratchArc(first, c, axis, radii[i], s, e);
            break;
        }
        case 5: {
            IBody2* body = nullptr;
            // The second body interface is asked for only when all three data arrays exist.
            // Otherwise body stays null and the edge fails just below.
            if (data1 && data2 && data3 && first.host_body())
                first.host_body()->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&body));
            if (!body) {
                failed = true;
                break;
            }
            ICurve* curve = nullptr;
            if (body->ICreateCurveFromWords(data1[i], data2[i], data3[i], &curve) == S_OK)
                curves[i] = MOD_CURVE(curve);
            SafeRelease(curve);
            body->Release();
            break;
        }
        default:
            failed = true;
        }
        // Catches whatever left the edge without a curve, including host calls that failed inside
        // the Scratch methods.
        if (curves[i].is_null()) failed = true;
    }
    if (!first.is_null()) first.discard();
    if (!second.is_null()) second.discard();
    if (failed) return false;
    coords.clear();
    for (int i = 0; i < n; ++i)
        coords.insert(coords.end(), {points[i].X(), points[i].Y(), points[i].Z()});
    return true;
}

// Keeps the face whose plane normal equals the given one and removes the other from the body
// itself. Anything but exactly two faces gives a null body, and if both normals match nothing is
// removed.
MOD_BODY MIL_MODELER::KeepFrontFace(const MOD_BODY& body, const MILUnitVector& normal) {
    if (body.is_null()) return body;
    MOD_ENTITY_LIST faces;
    body.all_faces(faces);
    if (faces.count() != 2) return MOD_BODY();
    for (int i = 0; i < 2; ++i) {
        IFace* face = static_cast<IFace*>(faces[i]);
        if (MILSamePosition(MOD_FACE(face).plane_normal(), normal)) continue;
        VARIANT_BOOL done = 0;
        body.host_body()->IRemoveFaces(1, &face, &done);
        // One removal is enough, and stopping here avoids using the face list after the body has
        // changed.
        break;
    }
    return body;
}

// Needs n of at least 1, because the arrays are sized before BuildPolygonTopology tests it, and
// two surfaces with the front one first.
MOD_BODY MIL_MODELER::CreatePolygonBody(int n, const std::vector<MOD_SURFACE>& surfaces,
                                        const std::vector<MOD_CURVE>& curves,
                                        const std::vector<double>& coords) const {
    int count = 0, relations = 0;
    std::vector<LONG> kinds(2 * n + 5), parents(4 * n + 4), children(4 * n + 4), senses(4 * n + 4);
    if (!BuildPolygonTopology(n, count, kinds.data(), relations, parents.data(), children.data(),
                              senses.data()))
        return MOD_BODY();
    std::vector<ICurve*> rawCurves = RawCurves(curves);
    ISurface* rawSurfaces[2] = {surfaces[0].host_surface(), surfaces[1].host_surface()};
    return CreateBodyFromTopology(kBodyKind, count, kinds.data(), coords.data(), rawCurves.data(),
                                  rawSurfaces, relations, parents.data(), children.data(), senses.data());
}

MOD_BODY MIL_MODELER::CreatePlanarSheetFromPoints(int n, const MILPosition* points,
                                                  const MILUnitVector& normal, const int* kinds,
                                                  const double* radii, const MILPosition* centres,
                                                  bool singleSided, const LONG* data1, const LONG* data2,
                                                  const LONG* data3, const MILUnitVector* axes) const {
    if (!m_modeler || n < 1 || normal.Length() <= MILPositionTolerance) return MOD_BODY();
    std::vector<MOD_SURFACE> surfaces;
    std::vector<MOD_CURVE> curves;
    std::vector<double> coords;
    if (!BuildProfileGeometry(n, points, normal, kinds, radii, centres, data1, data2, data3, axes, surfaces,
                              curves, coords))
        return MOD_BODY();
    // The body comes from the process-wide modeller.
    const MOD_BODY body = Global().CreatePolygonBody(n, surfaces, curves, coords);
    // Without singleSided the caller receives the body with both its faces.
    return singleSided ? KeepFrontFace(body, normal) : body;
}

MOD_BODY MIL_MODELER::CreatePlanarSheetFromCurves(int n, ICurve* const* curves, const double* coords,
                                                  const MILUnitVector& normal, bool) const {
    if (!m_modeler || n < 1 || !curves || !coords) return MOD_BODY();
    int count = 0, relations = 0;
    // The sizes follow the two topology builders: six relations for one closed curve, otherwise 4n
    // + 4. The kinds array gets more room than it needs, for n = 3 20 places for 11 entities.
    const int size = n == 1 ? 6 : 4 * n + 4;
    std::vector<LONG> kinds(size + n + 1), parents(size), children(size), senses(size);
    if (n == 1)
        BuildClosedEdgeTopology(count, kinds.data(), relations, parents.data(), children.data(),
                                senses.data());
    else
        BuildPolygonTopology(n, count, kinds.data(), relations, parents.data(), children.data(),
                             senses.data());
    MOD_SURFACE front, back;
    // Both planes pass through the first point and differ only in the direction of their normals.
    const MILPosition root(coords);
    Global().CreatePlanarSurface(root, normal, front);
    Global().CreatePlanarSurface(root, MILNegateUnit(normal), back);
    const MOD_SURFACE copies[2] = {CopyOf(front), CopyOf(back)};
    ISurface* rawSurfaces[2] = {copies[0].host_surface(), copies[1].host_surface()};
    std::vector<ICurve*> rawCurves(curves, curves + n);
    const MOD_BODY body =
        CreateBodyFromTopology(kBodyKind, count, kinds.data(), coords, rawCurves.data(), rawSurfaces,
                               relations, parents.data(), children.data(), senses.data());
    return KeepFrontFace(body, normal);
}

MOD_BODY MIL_MODELER::CreateTrimmedPlanarSheet(int n, ICurve* const* curves, const double* coords,
                                               const MILUnitVector& normal) const {
    return TrimmedSheet(*this, n, curves, coords, normal, false);
}

// Gives the same result path as CreateTrimmedPlanarSheet, but trims through the host call that
// takes six separate numbers.
MOD_BODY MIL_MODELER::CreateTrimmedPlanarSheet2(int n, ICurve* const* curves, const double* coords,
                                                MILUnitVector normal) const {
    return TrimmedSheet(*this, n, curves, coords, normal, true);
}
