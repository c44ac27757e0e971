// Body operations composed of several host calls: trial runs on copies, the mirror
// test and the solid from a sheet.
#include <cfloat>
#include <cmath>
#include <vector>

#include "host/kvhost.h"

#include "MIL/Common/KMIL/MILFaceConstruction.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_BODY.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"

// The tolerance scales with a alone, so the order of the arguments matters and a zero a accepts
// only an exactly equal b. With a = 100 and r = 0.01 the allowance is 1, so 100.5 passes and 102
// does not.
bool MILRelativeEqual(double a, double b, double r) {
    return std::fabs(a - b) <= std::fabs(a) * r;
}

namespace {

// Subtracts copies; true when the host managed it (and, with single, when the copy
// alone came back). The copies and any further pieces are discarded.
bool TrialSubtract(const MILBody& body, const MILBody& tool, bool single) {
    const MILBody c = body.Copy();
    const MILBody t = tool.Copy();
    MDLEntityList results;
    bool ok = c.Subtract(t, results).GetValue();
    // The single answer is judged by pointer: the one result must be the very copy that was cut,
    // not a new body standing in for it.
    if (single) ok = ok && results.GetCount() == 1 && results.GetAt(0) == c.GetIBody();
    // Runs after a failed subtraction too. The copy is skipped here because it is discarded once
    // below, whether or not the host listed it.
    for (int i = 0; i < results.GetCount(); ++i) {
        if (results.GetAt(i) != c.GetIBody()) MILBody(static_cast<IBody*>(results.GetAt(i))).Discard();
    }
    c.Discard();
    t.Discard();
    return ok;
}

// The host's union of target with tool (up to 100 results): true when it gave exactly
// one body and every result passes the check. The results' references are given back.
bool UniteChecked(IBody* target, IBody* tool) {
    constexpr LONG kCapacity = 100;
    IBody* results[kCapacity] = {};
    LONG count = 0;
    const HRESULT hr = target->IOperations(kvBodyOperationUnite, tool, kCapacity, results, &count);
    // Keeps the release loop inside the array whatever count the host reports. The verdict on the
    // next line uses the unclamped count, so 0 or 101 still fails.
    const int n = count < 0 ? 0 : (count > kCapacity ? kCapacity : static_cast<int>(count));
    bool ok = hr == S_OK && count == 1;
    for (int i = 0; i < n; ++i) {
        // Once ok is false the check is skipped, but the release still happens for each remaining
        // result.
        ok = ok && MOD_BODY(results[i]).check();
        SafeRelease(results[i]);
    }
    return ok;
}

}  // namespace

// Rehearses the union on copies and touches the real bodies only when the rehearsal gave one body
// that passes its check. A failed rehearsal therefore leaves both originals as they were. The real
// union is judged by the same test.
bool MOD_BODY::combine_checked(const MOD_BODY& tool) const {
    if (is_null() || tool.is_null()) return false;
    const MOD_BODY c = copy(), t = tool.copy();
    const bool trial = !c.is_null() && !t.is_null() && UniteChecked(c.host_body(), t.host_body()) && c.check();
    if (!c.is_null()) c.discard();
    if (!t.is_null()) t.discard();
    return trial && UniteChecked(host_body(), tool.host_body());
}

bool MOD_BODY::split_by_face(const MOD_FACE& face, MDLEntityList& front, MDLEntityList& back) const {
    const MILPosition mid = face.box().Mid();
    return split_by_plane(mid, face.normal_at(mid), front, back);
}

double MOD_BODY::area() const {
    if (is_null()) return 0.0;
    MDLEntityList faces;
    all_faces(faces);
    double sum = 0.0;
    for (int i = 0; i < faces.GetCount(); ++i) sum += MOD_FACE(static_cast<IFace*>(faces.GetAt(i))).area();
    return sum;
}

// face is overwritten on each call, so a handle the caller kept in it is lost even when no nearest
// face was delivered.
MILPosition MOD_BODY::closest_point(const MILPosition& point, MOD_FACE& face) const {
    MILFace nearest;
    const MILPosition p = m_body.GetClosestFace(point, nearest).GetValue();
    face = MOD_FACE(nearest);
    return p;
}

// A refused trial returns before the real bodies or results are touched.
bool MOD_BODY::subtract(const MOD_BODY& tool, MDLEntityList& results) const {
    if (!TrialSubtract(m_body, tool.m_body, false)) return false;
    return m_body.Subtract(tool.m_body, results).GetValue();
}

// Stricter than subtract: a tool that would cut the body into two pieces gives two results in the
// trial and is refused before the real body is changed.
bool MOD_BODY::subtract_single(const MOD_BODY& tool, MDLEntityList& results) const {
    if (!TrialSubtract(m_body, tool.m_body, true)) return false;
    return m_body.Subtract(tool.m_body, results).GetValue();
}

// Splits a copy at the plane, reflects one half onto the other and compares their mass properties.
// This is a comparison of measured values, not of shapes. The halves are handed out only on a true
// answer, as new bodies that the caller has to discard.
bool MOD_BODY::is_mirror_symmetric(const MILUnitVector& normal, const MILPosition& point, MOD_BODY* half1,
                                   MOD_BODY* half2) const {
    const MOD_BODY c = copy();
    MDLEntityList l1, l2;
    const bool split = c.split_by_plane(point, normal, l1, l2);
    const bool halves = split && l1.GetCount() == 1 && l2.GetCount() == 1;
    const MOD_BODY h1 = halves ? MOD_BODY(static_cast<IBody*>(l1.GetAt(0))) : MOD_BODY();
    const MOD_BODY h2 = halves ? MOD_BODY(static_cast<IBody*>(l2.GetAt(0))) : MOD_BODY();
    // Each return below goes through here, so that the split copy and its pieces do not stay
    // behind in the host.
    const auto done = [&](bool answer) {
        // The split may hand the copy back as one of its pieces: discard each body once.
        MDLEntityList all;
        all.AppendUnique(c.host_body());
        all.AppendAllUnique(l1);
        all.AppendAllUnique(l2);
        for (int i = 0; i < all.GetCount(); ++i) MOD_BODY(static_cast<IBody*>(all.GetAt(i))).discard();
        return answer;
    };
    if (!halves) return done(false);
    // reflect changes h1 itself, so the half as it was cut has to be copied first for half1.
    const MOD_BODY unreflected = h1.copy();
    h1.reflect(normal, point);
    MILPosition centre1, centre2;
    double v1[9] = {}, v2[9] = {};
    const bool measured =
        h1.mass_properties(&centre1, &v1[0], &v1[1], &v1[2], &v1[3], &v1[4], &v1[5], &v1[6], &v1[7], &v1[8]) &&
        h2.mass_properties(&centre2, &v2[0], &v2[1], &v2[2], &v2[3], &v2[4], &v2[5], &v2[6], &v2[7], &v2[8]);
    bool same = measured;
    // The first six values must agree within one percent of the reflected half's value: 200
    // against 201.5 passes (1.5 <= 2), 200 against 203 fails. The last three are fetched but not
    // compared.
    for (int i = 0; same && i < 6; ++i) same = MILRelativeEqual(v1[i], v2[i], 0.01);
    same = same && centre1 == centre2;
    // Copies are given out because done discards h1 and h2 themselves.
    if (same && half1) *half1 = unreflected.copy();
    if (same && half2) *half2 = h2.copy();
    // This copy is in none of the lists that done walks, so it needs its own discard.
    unreflected.discard();
    return done(same);
}

// Extrudes the outline of the body's first face, then subtracts one extruded body per hole. result
// is written only on success.
bool MOD_BODY::extrude_sheet(const MILVector& d, double t, MOD_BODY& result) const {
    if (is_null()) return false;
    const MOD_FACE f = first_face();
    MDLEntityList outer, inner;
    f.outer_and_inner_loops(outer, inner);
    MOD_LOOP loop = f.outer_loop();
    // Without an outer loop, a lone inner loop serves as the outline. The list is then emptied, or
    // the same loop would also be cut out as a hole.
    if (loop.is_null()) {
        if (inner.GetCount() != 1) return false;
        loop = MOD_LOOP(static_cast<ILoop*>(inner.GetAt(0)));
        inner.RemoveAll();
    }
    const MOD_BODY b = loop.extrude_planar_loop(d, t, nullptr);
    for (int i = 0; i < inner.GetCount(); ++i) {
        // The holes go the same way as the outer loop, so that they cut through it.
        const MOD_BODY s = MOD_LOOP(static_cast<ILoop*>(inner.GetAt(i))).extrude_planar_loop(d, t, nullptr);
        MDLEntityList pieces;
        // The single form makes sure that b is still one body, and the same one, for the next hole
        // and for the final copy.
        const bool cut = !b.is_null() && !s.is_null() && b.subtract_single(s, pieces);
        s.discard();
        if (!cut) {
            b.discard();
            return false;
        }
    }
    if (b.is_null()) return false;
    result = b.copy();
    b.discard();
    return true;
}

// The return value tells whether hits were read, found whether one of them counted. True with
// found false is possible, and x is then untouched. All rays share the direction d.
bool MOD_BODY::fire_rays(const MILVector& d, const MILPosition* points, int n, IKvModelDoc* document,
                         const MILPosition& reference, bool& found, MILPosition& x) const {
    found = false;
    IBody* body = host_body();
    if (!body || !document || n < 1 || !points) return false;
    std::vector<double> coords;
    // Flattens the points to x, y, z triples, so two points give six numbers.
    for (int i = 0; i < n; ++i) coords.insert(coords.end(), {points[i].X(), points[i].Y(), points[i].Z()});
    LONG hits = 0;
    if (document->RayIntersections(1, &body, n, coords.data(), d.X(), d.Y(), d.Z(), 2, 1e-4, 0.0, &hits) != S_OK ||
        hits <= 0)
        return false;
    std::vector<double> records(6 * static_cast<size_t>(hits));
    std::vector<IUnknown*> entities(static_cast<size_t>(hits), nullptr);
    const bool read = document->GetRayIntersectionsPoints(hits, records.data()) == S_OK;
    // The entities are not used here; they are fetched and their references given back at once,
    // before a failed read of the records can return.
    document->GetRayIntersectionsTopology(hits, entities.data());
    for (IUnknown* e : entities) SafeRelease(e);
    if (!read) return false;
    const MILUnitVector u = MILNormalise(d);
    double best = DBL_MAX;
    for (LONG i = 0; i < hits; ++i) {
        // Each hit takes six numbers, so hit 2 starts at index 12. Only records whose third number
        // is 1.0 count, and the last three are the point.
        const double* r = &records[6 * static_cast<size_t>(i)];
        if (r[2] != 1.0) continue;
        found = true;
        const MILPosition foot = MILPosition(r[3], r[4], r[5]).ProjectOnLine(reference, u);
        // The distance has no sign, so hits behind the reference compete with those ahead. With
        // the reference at the origin and d along x, hits at (5,2,0) and (-3,1,0) have distances 5
        // and 3, and x becomes (-3,0,0). On a tie the earlier hit stays.
        const double s = MILDistance(reference, foot);
        if (s < best) {
            best = s;
            x = foot;
        }
    }
    return true;
}
