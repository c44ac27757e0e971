// A flat sheet from consecutive coedges of a planar face's loop, closed by a line;
// optionally through a point that replaces one coedge by lines.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <vector>

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"

// The free ends of two adjacent coedges and their shared point; false when they do not meet.
bool CoEdgePairPoints(MILPosition& first, MILPosition& last, const MOD_COEDGE& a, const MOD_COEDGE& b,
                      MILPosition& shared) {
    const MILPosition sa = a.start_position(), ea = a.end_position();
    const MILPosition sb = b.start_position(), eb = b.end_position();
    // With a from P to Q and b from R to Q, the second test matches: first is P, shared is Q and
    // last is R. If the pair meets at both ends, a's start is taken as the shared point.
    if (sa == sb || sa == eb) {
        first = ea, shared = sa, last = sa == sb ? eb : sb;
        return true;
    }
    if (ea == sb || ea == eb) {
        first = sa, shared = ea, last = ea == sb ? eb : sb;
        return true;
    }
    return false;
}

namespace {

MOD_COEDGE CoEdgeAt(const MOD_ENTITY_LIST& list, int i) {
    // An index out of range gives a null coedge instead of a bad access; the profile loop relies
    // on this for its closing slot, which may have no coedge.
    return i >= 0 && i < list.count() ? MOD_COEDGE(static_cast<ICoEdge*>(list[i])) : MOD_COEDGE();
}

// What the insertion inputs make of a chain of m coedges.
struct ChainShape {
    int m = 0;
    bool found = false;   // P is a start or end of some coedge
    bool replace = false; // flag set and P not found
    bool shifted = false; // coedge 0 is not used
    // Sides of the profile, closing line included.
    int segments = 0;

    ChainShape(const MOD_ENTITY_LIST& coedges, bool flag, int k, const MILPosition& p) : m(coedges.count()) {
        for (int i = 0; i < m && !found; ++i) {
            const MOD_COEDGE c = CoEdgeAt(coedges, i);
            found = c.start_position() == p || c.end_position() == p;
        }
        // A point that is already a vertex of the chain replaces nothing.
        replace = flag && !found;
        shifted = replace && k == 1;
        // Replacing coedge 1 or m - 2 drops the end coedge beyond it, so there is one side less.
        // With m = 5, k = 1 or 3 gives 5 sides, while k = 2 or no replacement gives 6.
        segments = replace && (k == 1 || k == m - 2) ? m : m + 1;
    }
    // The first coedge in use, whose loop and face stand for the whole chain.
    MOD_COEDGE Reference(const MOD_ENTITY_LIST& coedges) const { return CoEdgeAt(coedges, shifted ? 1 : 0); }
};

} // namespace

// The vertex points of a coedge chain (see ChainShape); points must hold the segment
// count plus one.
bool CoEdgeChainPoints(std::vector<MILPosition>& points, const MOD_ENTITY_LIST& coedges, bool flag, int k,
                       const MILPosition& p) {
    const ChainShape chain(coedges, flag, k, p);
    const int m = chain.m;
    if (m < 1) return false;
    // Grows the vector but does not shrink it, so it can end up longer than the points written.
    points.resize(std::max<size_t>(points.size(), size_t(m + 2)));
    if (m == 1) {
        const MOD_COEDGE c = CoEdgeAt(coedges, 0);
        points[0] = c.start_position(), points[1] = c.end_position();
        return true;
    }
    // Each pair writes three consecutive points and the next pair rewrites the last two, so one
    // pair less means one point less.
    int pairs = m - 1;
    if (flag && k == 1)
        pairs = chain.found ? m - 1 : m - 2;
    else if (flag && k == m - 2 && !chain.found)
        pairs = m - 2;
    const MOD_LOOP loop0 = CoEdgeAt(coedges, 0).loop();
    for (int i = 0; i < pairs; ++i) {
        // For m = 5 and k = 1 the pairs start at coedge 1, and the points become P, the starts of
        // coedges 2, 3 and 4, and the end of coedge 4.
        const int j = chain.shifted ? i + 1 : i;
        const MOD_COEDGE a = CoEdgeAt(coedges, j), b = CoEdgeAt(coedges, j + 1);
        if (a.is_null() || b.is_null()) return false;
        // Without the flag the coedges may run either way, and shared points decide the order;
        // with it they are taken in their own direction.
        if (!flag) {
            if (i >= 1 && a.loop() != loop0) return false;
            MILPosition first, shared, last;
            if (!CoEdgePairPoints(first, last, a, b, shared)) return false;
            points[i] = first, points[i + 1] = shared, points[i + 2] = last;
        } else if (j == k && !chain.found) {
            if (p == a.end_position()) return false;
            // Coedge k's start gives way to P, overwriting what the previous pair left there.
            points[i] = p, points[i + 1] = b.start_position(), points[i + 2] = b.end_position();
        } else if (j + 1 == k && !chain.found) {
            // For m = 5 and k = 3 this is the last pair: coedge 2's two ends, then P as the final
            // point.
            points[i] = a.start_position(), points[i + 1] = a.end_position(), points[i + 2] = p;
        } else {
            points[i] = a.start_position(), points[i + 1] = a.end_position(),
            points[i + 2] = b.end_position();
        }
    }
    return true;
}

// Turns the coedge chain into the surfaces, curves and start points that CreatePolygonBody takes.
// Points come first, then one curve per side, then the coordinates. On false the output vectors
// may already hold partial results.
bool MIL_MODELER::BuildCoEdgeProfileGeometry(const MOD_ENTITY_LIST& coedges,
                                             std::vector<MOD_SURFACE>& surfaces,
                                             std::vector<MOD_CURVE>& curves, std::vector<double>& coords,
                                             bool insert, int k, MILPosition point) const {
    const ChainShape chain(coedges, insert, k, point);
    const MOD_COEDGE reference = chain.Reference(coedges);
    // The chain must leave out at least one edge of the loop, or there would be no gap for the
    // closing line.
    if (chain.m < 1 || reference.is_null() || chain.m >= reference.loop().edge_count()) return false;
    const int s = chain.segments;
    std::vector<MILPosition> points(s + 1);
    if (!CoEdgeChainPoints(points, coedges, insert, k, point)) return false;
    const MOD_FACE face = reference.face();
    const MILUnitVector normal = face.plane_normal();
    const MOD_BODY first = ScratchBody(true), second = ScratchBody(true);
    // The same plane twice with opposite normals, one for each side of the sheet. The surfaces are
    // copied because both scratch bodies are discarded before returning.
    surfaces = {
        MOD_SURFACE(MILSurface(ScratchPlane(first, points[0], normal).host_surface()).Copy()),
        MOD_SURFACE(
            MILSurface(ScratchPlane(second, points[0], MILNegateUnit(normal)).host_surface()).Copy())};
    curves.assign(s, MOD_CURVE());
    bool failed = false;
    for (int i = 0; i < s && !failed; ++i) {
        const MILPosition& start = points[i];
        // The remainder takes the last side back to points[0].
        const MILPosition& end = points[(i + 1) % s];
        const MOD_COEDGE coedge = CoEdgeAt(coedges, chain.shifted ? i + 1 : i);
        bool line = i == s - 1;
        // The line that leaves P sits in slot 0 for k = 0 or 1 and in slot k otherwise. For m = 5
        // and k = 3 it is slot 3, and slot 4 closes the profile.
        if (chain.replace && (((k == 0 || k == 1) && i == 0) || (k != 0 && k != 1 && i == k))) line = true;
        MILPosition centre;
        MILVector radius;
        const int kind = line || coedge.is_null() ? 0 : coedge.simple_curve_kind(&centre, &radius);
        // A null coedge also gets kind 0, so it has to be caught before the branch that would draw
        // a line for it.
        if (!line && coedge.is_null()) {
            failed = true;
        } else if (line || kind == 0) {
            // Drawn between the profile's points and not the coedge's ends, so a side that now
            // ends at P follows it.
            curves[i] = ScratchLine(first, start, MILDifference(end, start));
        } else if (kind == 1) {
            MILPosition a = coedge.start_position(), b = coedge.end_position();
            // The arc has to begin at this side's start point, so the ends change places when the
            // coedge runs the other way.
            if (a != start) std::swap(a, b);
            const MILPosition mid = coedge.mid_position();
            // Taken after the swap, so the axis always turns from a through mid towards b. With
            // the centre at the origin and mid at (0, 1, 0), a = (1, 0, 0) gives +z and a = (-1,
            // 0, 0) gives -z.
            const MILUnitVector axis =
                MILNormalise(MILCross(MILDifference(a, centre), MILDifference(mid, centre)));
            curves[i] = ScratchArc(first, centre, axis, radius.Length(), a, b);
        } else {
            MOD_CURVE copy = coedge.edge().curve().copy();
            // An edge that runs against the face's sense has its curve copy reversed.
            if (!copy.is_null() &&
                !MILEdge(coedge.edge().host_edge()).EdgeInFaceSense(MILFace(face.host_face())).GetValue())
                copy = copy.reverse();
            curves[i] = copy;
        }
        if (curves[i].is_null()) failed = true;
    }
    // The loop leaves through failed instead of returning, so both scratch bodies are discarded on
    // failure as well.
    if (!first.is_null()) first.discard();
    if (!second.is_null()) second.discard();
    if (failed || surfaces[0].is_null() || surfaces[1].is_null()) return false;
    coords.clear();
    // Only s points are written, since the points vector may be longer than the profile.
    for (int i = 0; i < s; ++i)
        coords.insert(coords.end(), {points[i].X(), points[i].Y(), points[i].Z()});
    return true;
}

MOD_BODY MIL_MODELER::CreatePlanarSheetFromCoEdges(const MOD_ENTITY_LIST& coedges, bool insert, int k,
                                                   MILPosition point, bool singleSided) const {
    if (!m_modeler) return MOD_BODY();
    // Built from the same arguments as inside BuildCoEdgeProfileGeometry, so that s matches the
    // number of curves and points made there.
    const ChainShape chain(coedges, insert, k, point);
    const int s = chain.segments;
    if (s < 1) return MOD_BODY();
    std::vector<MOD_SURFACE> surfaces;
    std::vector<MOD_CURVE> curves;
    std::vector<double> coords;
    if (!BuildCoEdgeProfileGeometry(coedges, surfaces, curves, coords, insert, k, point)) return MOD_BODY();
    const MOD_BODY body = CreatePolygonBody(s, surfaces, curves, coords);
    if (!singleSided || body.is_null()) return body;
    MOD_ENTITY_LIST faces;
    body.all_faces(faces);
    // One side can only be removed from a body with exactly two faces; any other count gives a
    // null body.
    if (faces.count() != 2) return MOD_BODY();
    IFace* front = static_cast<IFace*>(faces[0]);
    VARIANT_BOOL done = 0;
    // Which side goes depends on the order in which all_faces lists them.
    body.host_body()->IRemoveFaces(1, &front, &done);
    return body;
}
