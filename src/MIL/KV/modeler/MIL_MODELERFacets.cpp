// The facet vertex of a face that lies farthest ahead in a direction, from the host's
// tessellation of that one face.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"

namespace {

// Also the fallback when the tessellation does not report its own tolerance.
constexpr double kChordTolerance = 0.02;

bool Differs(const MILPosition& p, const MILPosition& q) {
    return !MILSamePositionWithin(p, q, MILFineTolerance);
}

// Three corners per facet: both ends of its first fin and the end of its second fin
// that is not one of them.
bool FacetCorners(IKvTessellation* tessellation, IFace* face, std::vector<MILPosition>& corners) {
    LONG count = 0;
    // The first call asks only for the count, the second fills an array of that size.
    if (tessellation->GetFaceFacets(face, 0, nullptr, &count) != S_OK || count < 1) return false;
    std::vector<LONG> facets(count);
    LONG written = 0;
    if (tessellation->GetFaceFacets(face, count, facets.data(), &written) != S_OK || written < 1)
        return false;
    // Keeps the loop below within the array, whatever count the second call reports.
    written = std::min(written, count);
    auto point = [&](LONG vertex, MILPosition& p) {
        double xyz[3];
        if (tessellation->GetVertexPoint(vertex, xyz) != S_OK) return false;
        p = MILPosition(xyz);
        return true;
    };
    // A facet that cannot be read is skipped and the others still count, so corners can be empty
    // although the result is true.
    for (LONG f = 0; f < written; ++f) {
        LONG fins[3] = {-1, -1, -1}, first[2] = {-1, -1}, second[2] = {-1, -1};
        if (tessellation->GetFacetFins(facets[f], fins) != S_OK ||
            tessellation->GetFinVertices(fins[0], first) != S_OK ||
            tessellation->GetFinVertices(fins[1], second) != S_OK)
            continue;
        MILPosition a, b, c, d;
        if (!point(first[0], a) || !point(first[1], b) || !point(second[0], c) || !point(second[1], d))
            continue;
        corners.push_back(a);
        corners.push_back(b);
        // The second fin shares one end with the first. For fins (1, 2) and (2, 3), c is vertex 2
        // and equals b, so the third corner is d, vertex 3. Corners are compared by position, not
        // by index.
        corners.push_back(Differs(c, a) && Differs(c, b) ? c : d);
    }
    return true;
}

} // namespace

// Projects each facet corner onto the line through a point inside the face along the direction,
// and keeps the corner that reaches farthest ahead. On false, point is left unchanged.
bool MIL_MODELER::GetFaceExtremeByFacets(const MOD_FACE& face, const MILVector& direction,
                                         MILPosition& point) const {
    if (face.is_null() || MILSamePosition(direction, MILZeroVector)) return false;
    const MILUnitVector d = MILNormalise(direction);
    const MOD_BODY body = face.body();
    IBody* host = body.host_body();
    if (!host) return false;
    IFace* faces[1] = {face.host_face()};
    IKvTessellation* raw = nullptr;
    if (host->IGetTessellation(1, faces, &raw) != S_OK || !raw) return false;
    // The smart pointer holds the tessellation from here on, so the returns below need no release
    // of their own.
    ComPtr<IKvTessellation> tessellation = ComPtr<IKvTessellation>::Attach(raw);
    tessellation->put_NeedErrorList(0);
    tessellation->put_NeedVertexNormals(0);
    // FacetCorners asks for the facets of a face, which needs this map. The options have to be set
    // before Tessellate runs.
    tessellation->put_NeedFaceFacetMap(1);
    tessellation->put_CurveChordTolerance(kChordTolerance);
    VARIANT_BOOL done = 0;
    if (tessellation->Tessellate(&done) != S_OK || !done) return false;
    std::vector<MILPosition> corners;
    if (!FacetCorners(tessellation.Get(), faces[0], corners)) return false;
    // Without a point inside the face there is nothing to measure from.
    const MILResult<MILPosition> inside = MILFace(faces[0]).GetInteriorPoint();
    if (inside.GetCode() != MIL_RESULT_OK) return false;
    const MILPosition r = inside.GetValue();
    // Stays negative until a corner ahead is found.
    double best = -1.0;
    MILPosition bestPoint;
    for (const MILPosition& v : corners) {
        const MILPosition q = v.ProjectOnLine(r, d);
        // A corner level with r leaves no vector to normalise for the angle test below.
        if (MILSamePositionWithin(q, r, MILFineTolerance)) continue;
        // q lies on the line through r, so the cosine is close to 1 ahead and -1 behind; corners
        // behind are dropped.
        if (!(MILCosAngle(MILNormalise(MILDifference(q, r)), d) > MILFineTolerance)) continue;
        const double dist = MILDistance(r, q);
        // A later corner must be farther by more than the tolerance, so among near ties the first
        // one stays.
        if (dist > best + MILFineTolerance) best = dist, bestPoint = v;
    }
    // Nothing ahead of the inside point: no answer rather than the origin.
    if (best < 0.0) return false;
    // Facet corners on a planar face carry no chord error, so the corner is returned as it is.
    if (std::fabs(best) < MILFineTolerance || face.is_planar()) {
        point = bestPoint;
        return true;
    }
    double chord = kChordTolerance;
    tessellation->get_CurveChordTolerance(&chord);
    // On a curved face the corner is moved ahead by a thousandth of the chord tolerance: 0.02
    // gives 0.00002.
    point = MILPositionPlusVector(bestPoint, MILScale(chord / 1000.0, d));
    return true;
}
