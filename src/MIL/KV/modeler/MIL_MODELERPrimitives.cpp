// The modeller's elementary constructions: bodies from numbers, surfaces, curves made
// by a scratch body, face surfaces, the edge-and-vertex query and the tolerance.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLHandle.h"

namespace {

// Turns numbers and handles into calls on the host modeller, and wraps the raw pointers that come
// back in handles through Take. Where a status is tested, failure reaches the caller as a null
// handle or false. Curves take a detour because the host makes them from a body: a throwaway
// cylinder is created, a Scratch method asks it for the curve, and the cylinder is discarded once
// the curve is in its handle. CreateLine and CreateCircle get that cylinder through Global(), so
// they do not depend on this object's m_modeler.
constexpr LONG kToleranceId = 2;
// Goes to both the counting and the fetching call in GetEdgesAndVertices. The two must use the
// same option, because the counts from the first call size the arrays for the second.
constexpr LONG kEdgeVertexOption = 3;

// Wraps an object the host handed over and drops the host's reference.
template <class Handle, class I> Handle Take(I* raw) {
    // The handle has to be built before the release. In the other order the object could lose its
    // last reference while the handle is still being made.
    Handle handle(raw);
    SafeRelease(raw);
    return handle;
}

} // namespace

// The anchor is the box's middle raised by half its height, not the middle itself. A box from
// (0,0,0) to (2,4,6) has its middle at (1,2,3), so it is handed over as the point (1,2,6) with
// sizes 2, 4 and 6. The sizes are absolute values, so a box with swapped corners still gives
// positive lengths.
MOD_BODY MIL_MODELER::CreateBoxBody(const MILVector& axis, const MILBox& box) const {
    if (!m_modeler) return MOD_BODY();
    const MILPosition low = box.Low(), high = box.High(), centre = box.Mid();
    const double ex = std::fabs(high.X() - low.X()), ey = std::fabs(high.Y() - low.Y()),
                 ez = std::fabs(high.Z() - low.Z());
    const double params[9] = {centre.X(), centre.Y(), centre.Z() + ez / 2.0, axis.X(), axis.Y(), axis.Z(), ex,
                              ey,         ez};
    IBody* body = nullptr;
    const HRESULT status = m_modeler->ICreateBoxBody(params, &body);
    // The pointer is wrapped before the status is looked at, so a body handed over together with a
    // failing status is still released.
    const MOD_BODY made = Take<MOD_BODY>(body);
    return status == S_OK ? made : MOD_BODY();
}

MOD_BODY MIL_MODELER::CreateCylinderBody(MILPosition point, const MILVector& axis, double size1,
                                         double size2) const {
    if (!m_modeler) return MOD_BODY();
    const double params[8] = {point.X(), point.Y(), point.Z(), axis.X(), axis.Y(), axis.Z(), size1, size2};
    IBody* body = nullptr;
    const HRESULT status = m_modeler->ICreateCylinderBody(params, &body);
    const MOD_BODY made = Take<MOD_BODY>(body);
    return status == S_OK ? made : MOD_BODY();
}

// The list's pointers are passed on without extra references, so the entities must stay alive in
// the list during the call.
MOD_BODY MIL_MODELER::CreateBodyFromEntities(const MOD_ENTITY_LIST& entities, int mode, bool flag) const {
    if (!m_modeler) return MOD_BODY();
    std::vector<IUnknown*> items;
    for (int i = 0; i < entities.count(); ++i)
        items.push_back(entities[i]);
    // Modes 1 to 4 go to the host unchanged and any other value becomes -1, so 0 and 5 are both
    // sent as -1.
    const LONG handed = mode >= 1 && mode <= 4 ? mode : -1;
    VARIANT_BOOL done = 0;
    IBody* body = nullptr;
    const HRESULT status = m_modeler->ICreateBodyFromEntities(LONG(items.size()), items.data(), handed,
                                                              flag ? 1 : 0, &done, &body);
    MOD_BODY result = Take<MOD_BODY>(body);
    // The call can return S_OK and still leave done at 0, so both are needed before the body
    // counts as made.
    return status == S_OK && done ? result : MOD_BODY();
}

MOD_BODY MIL_MODELER::CreateBodyFromObject(IUnknown* object) const {
    if (!m_modeler) return MOD_BODY();
    IBody* body = nullptr;
    // The status is not used here. The outcome is read from the body pointer alone, which starts
    // as null and so gives a null handle when the host writes nothing.
    m_modeler->ICreateBodyFromObject(object, &body);
    return Take<MOD_BODY>(body);
}

MOD_BODY MIL_MODELER::CreateBodyFromTopology(int bodyKind, int count, const LONG* kinds, const double* points,
                                             ICurve** curves, ISurface** surfaces, int relations,
                                             const LONG* parents, const LONG* children,
                                             const LONG* senses) const {
    // A negative count has to stop here, since it would turn into a huge unsigned size in the two
    // vectors below.
    if (!m_modeler || count < 0) return MOD_BODY();
    // Each entity gets -1.0 in both tolerance arrays, so callers cannot set tolerances through
    // this method.
    const std::vector<double> tolerances1(count, -1.0), tolerances2(count, -1.0);
    IBody* body = nullptr;
    m_modeler->ICreateBodyFromTopology(bodyKind, count, kinds, tolerances1.data(), tolerances2.data(), points,
                                       curves, surfaces, relations, parents, children, senses, &body);
    return Take<MOD_BODY>(body);
}

bool MIL_MODELER::CreatePlanarSurface(const MILPosition& root, const MILVector& normal,
                                      MOD_SURFACE& surface) const {
    if (!m_modeler) return false;
    ISurface* plane = nullptr;
    const HRESULT status = m_modeler->ICreatePlanarSurface(root.X(), root.Y(), root.Z(), normal.X(),
                                                           normal.Y(), normal.Z(), &plane);
    MOD_SURFACE made = Take<MOD_SURFACE>(plane);
    if (status != S_OK || made.is_null()) return false;
    // The caller's surface is written only after success and keeps its old value when the method
    // returns false.
    surface = made;
    return true;
}

bool MIL_MODELER::CreateExtrudedSurface(const MOD_CURVE& curve, const MILVector& direction,
                                        MOD_SURFACE& surface) const {
    if (!m_modeler) return false;
    ISurface* made = nullptr;
    const HRESULT status = m_modeler->ICreateExtrudedSurface(curve.host_curve(), direction.X(), direction.Y(),
                                                             direction.Z(), &made);
    // The output is assigned before the status is tested, unlike in CreatePlanarSurface. After a
    // false return the caller's earlier surface is gone.
    surface = Take<MOD_SURFACE>(made);
    return status == S_OK && !surface.is_null();
}

// Despite the name, this returns a surface offset from the given one by value. The body only
// supplies the host interface that makes it, so m_modeler plays no part, and out changes only on
// success.
bool MIL_MODELER::GetBodySurface(const MOD_BODY& body, const MOD_SURFACE& surface, double value,
                                 MOD_SURFACE& out) const {
    IBody* host = body.host_body();
    if (!host) return false;
    ISurface* made = nullptr;
    const HRESULT status = host->IGetOffsetSurface(surface.host_surface(), value, &made);
    MOD_SURFACE result = Take<MOD_SURFACE>(made);
    if (status != S_OK || result.is_null()) return false;
    out = result;
    return true;
}

bool MIL_MODELER::CreateSheetFromSurface(const MOD_SURFACE& surface, const MILParBox& box,
                                         MOD_BODY& body) const {
    if (!m_modeler) return false;
    IBody* sheet = nullptr;
    const HRESULT status =
        m_modeler->ICreateSheetFromSurface(surface.host_surface(), box.URange().Low(), box.URange().High(),
                                           box.VRange().Low(), box.VRange().High(), &sheet);
    // The sheet covers the box's U range and V range. As with the planar surface, body is left
    // alone unless a usable sheet came back.
    MOD_BODY made = Take<MOD_BODY>(sheet);
    if (status != S_OK || made.is_null()) return false;
    body = made;
    return true;
}

// Makes the cylinder whose host interface serves as a factory for planes, lines and arcs. The
// small one has both sizes 0.001, the other 1.0 and 2.0. The caller owns the body in the model and
// must discard it when the geometry has been taken.
MOD_BODY MIL_MODELER::ScratchBody(bool small) {
    const double size = small ? 0.001 : 1.0;
    return Global().CreateCylinderBody(MILPosition(), MILUnitVector(0.0, 0.0, -1.0), size,
                                       small ? 0.001 : 2.0);
}

// A scratch body that could not be made has no host body, so the result is a null surface.
// ScratchLine and ScratchArc treat that case the same way, which lets callers test only the final
// handle.
MOD_SURFACE MIL_MODELER::ScratchPlane(const MOD_BODY& scratch, const MILPosition& root,
                                      const MILVector& normal) {
    IBody* body = scratch.host_body();
    if (!body) return MOD_SURFACE();
    ISurface* plane = nullptr;
    const HRESULT status =
        body->ICreatePlane(root.X(), root.Y(), root.Z(), normal.X(), normal.Y(), normal.Z(), &plane);
    const MOD_SURFACE made = Take<MOD_SURFACE>(plane);
    return status == S_OK ? made : MOD_SURFACE();
}

MOD_CURVE MIL_MODELER::ScratchLine(const MOD_BODY& scratch, const MILPosition& start,
                                   const MILVector& direction) {
    IBody* body = scratch.host_body();
    if (!body) return MOD_CURVE();
    ICurve* line = nullptr;
    const HRESULT status = body->ICreateLine(start.X(), start.Y(), start.Z(), direction.X(), direction.Y(),
                                             direction.Z(), &line);
    const MOD_CURVE made = Take<MOD_CURVE>(line);
    return status == S_OK ? made : MOD_CURVE();
}

// Passing the same point as start and end asks for the full circle, which is how CreateCircle uses
// it.
MOD_CURVE MIL_MODELER::ScratchArc(const MOD_BODY& scratch, const MILPosition& centre, const MILVector& axis,
                                  double radius, const MILPosition& start, const MILPosition& end) {
    IBody* body = scratch.host_body();
    if (!body) return MOD_CURVE();
    ICurve* arc = nullptr;
    const HRESULT status =
        body->ICreateArc(centre.X(), centre.Y(), centre.Z(), axis.X(), axis.Y(), axis.Z(), radius, start.X(),
                         start.Y(), start.Z(), end.X(), end.Y(), end.Z(), &arc);
    const MOD_CURVE made = Take<MOD_CURVE>(arc);
    return status == S_OK ? made : MOD_CURVE();
}

MOD_CURVE MIL_MODELER::CreateLine(const MILPosition& start, const MILPosition& end) const {
    // Equal points would give a zero direction, so no scratch body is even created for them.
    if (start == end) return MOD_CURVE();
    const MOD_BODY scratch = ScratchBody(true);
    // The end point only contributes a direction, which is not normalised: from (1,0,0) to (4,0,0)
    // the host receives the start and (3,0,0).
    const MOD_CURVE line = ScratchLine(scratch, start, MILDifference(end, start));
    // Discarding comes after the line is held in its own handle, and is skipped when the cylinder
    // was never made.
    if (!scratch.is_null()) scratch.discard();
    return line;
}

MOD_CURVE MIL_MODELER::CreateCircle(const MILPosition& centre, const MILVector& axis, double radius,
                                    const MILPosition& point) const {
    // A zero axis or a radius of exactly 0.0 defines no circle. TrimmedSheet relies on the null
    // result to notice circle data it cannot use.
    if (MILIsZeroVector(axis) || radius == 0.0) return MOD_CURVE();
    const MOD_BODY scratch = ScratchBody(false);
    const MOD_CURVE circle = ScratchArc(scratch, centre, axis, radius, point, point);
    if (!scratch.is_null()) scratch.discard();
    return circle;
}

MOD_CURVE MIL_MODELER::CreateArc(const MILPosition& centre, const MILVector& axis, double radius,
                                 const MILPosition& start, const MILPosition& end) const {
    if (MILIsZeroVector(axis) || radius == 0.0) return MOD_CURVE();
    // The arc's scratch body comes from this modeller.
    const MOD_BODY scratch = CreateCylinderBody(MILPosition(), MILUnitVector(0.0, 0.0, -1.0), 1.0, 2.0);
    const MOD_CURVE arc = ScratchArc(scratch, centre, axis, radius, start, end);
    if (!scratch.is_null()) scratch.discard();
    return arc;
}

bool MIL_MODELER::ReplaceFaceSurface(const MOD_FACE& face, const MOD_SURFACE& surface, bool sense) const {
    if (!m_modeler) return false;
    IFace* faces[1] = {face.host_face()};
    ISurface* surfaces[1] = {surface.host_surface()};
    const LONG senses[1] = {sense ? 1 : 0};
    // done starts at 0, so a call that returns S_OK without setting it still counts as a failure.
    VARIANT_BOOL done = 0;
    return m_modeler->IReplaceFaceSurfaces(1, faces, surfaces, senses, MILPositionTolerance, &done) == S_OK &&
           done;
}

// Replaces all the surfaces in one host call. The face count sets the length: surfaces beyond it
// are ignored, and senses must point to at least that many entries, which cannot be checked here.
bool MIL_MODELER::ReplaceFaceSurfaces(const MOD_ENTITY_LIST& faces, const MOD_ENTITY_LIST& surfaces,
                                      const unsigned char* senses) const {
    const int n = faces.count();
    // Every face needs its surface and its sense.
    if (!m_modeler || n < 1 || surfaces.count() < n || !senses) return false;
    std::vector<IFace*> f;
    std::vector<ISurface*> s;
    std::vector<LONG> k;
    for (int i = 0; i < n; ++i) {
        // static_cast performs no check, so the lists must really hold face and surface
        // interfaces, with surface i meant for face i.
        f.push_back(static_cast<IFace*>(faces[i]));
        s.push_back(static_cast<ISurface*>(surfaces[i]));
        k.push_back(senses[i]);
    }
    VARIANT_BOOL done = 0;
    return m_modeler->IReplaceFaceSurfaces(n, f.data(), s.data(), k.data(), MILPositionTolerance, &done) ==
               S_OK &&
           done;
}

// Asks the host twice, first for the four counts and then for the items, with the arrays sized in
// between. The output lists are added to, not cleared, so a caller who wants only this answer must
// pass empty lists.
bool MIL_MODELER::GetEdgesAndVertices(const MOD_ENTITY_LIST& first, const MOD_ENTITY_LIST& second,
                                      MOD_ENTITY_LIST& edges1, MOD_ENTITY_LIST& edges2,
                                      MOD_ENTITY_LIST& vertices1, MOD_ENTITY_LIST& vertices2) const {
    if (!m_modeler) return false;
    std::vector<IUnknown*> a, b;
    for (int i = 0; i < first.count(); ++i)
        a.push_back(first[i]);
    for (int i = 0; i < second.count(); ++i)
        b.push_back(second[i]);
    LONG counts[4] = {0, 0, 0, 0};
    VARIANT_BOOL done = 0;
    if (m_modeler->IGetEdgesAndVerticesCount(LONG(a.size()), a.data(), LONG(b.size()), b.data(),
                                             kEdgeVertexOption, counts, &done) != S_OK ||
        !done)
        return false;
    for (LONG c : counts)
        if (c < 0) return false;
    // One spare slot each keeps every array non-empty, so data() is a real pointer even for a
    // count of 0. Counts of 3, 0, 8 and 0 give capacities 4, 1, 9 and 1.
    const LONG capacities[4] = {counts[0] + 1, counts[1] + 1, counts[2] + 1, counts[3] + 1};
    std::vector<IEdge*> e1(capacities[0], nullptr), e2(capacities[1], nullptr);
    std::vector<IVertex*> v1(capacities[2], nullptr), v2(capacities[3], nullptr);
    LONG written[4] = {0, 0, 0, 0};
    if (m_modeler->IGetEdgesAndVertices(LONG(a.size()), a.data(), LONG(b.size()), b.data(), kEdgeVertexOption,
                                        capacities, e1.data(), e2.data(), v1.data(), v2.data(),
                                        written) != S_OK)
        return false;
    auto collect = [](auto& items, LONG n, MOD_ENTITY_LIST& out) {
        // The host's written count is not taken at face value: with 4 slots, a reported 6 is cut
        // to 4 and a negative number becomes 0, which keeps the loop inside the array.
        n = std::min<LONG>(std::max<LONG>(n, 0), LONG(items.size()));
        for (LONG i = 0; i < n; ++i) {
            // The list takes the item before the fetched reference is dropped. Duplicates are not
            // listed twice, but their references are released all the same.
            if (items[i]) out.append_unique(items[i]);
            SafeRelease(items[i]);
        }
    };
    collect(e1, written[0], edges1);
    collect(e2, written[1], edges2);
    collect(v1, written[2], vertices1);
    collect(v2, written[3], vertices2);
    return true;
}

bool MIL_MODELER::SetModelerTolerance(double value) const {
    if (!m_modeler) return false;
    const LONG ids[1] = {kToleranceId};
    const double values[1] = {value};
    LONG answer = 0;
    m_modeler->ISetTolerances(1, ids, values, &answer);
    // Only the low byte of the answer decides: 0x101 is true and 0x100 is false. Because answer
    // starts at 0, a call that writes nothing reads as false without a look at its status.
    return (answer & 0xFF) != 0;
}

// Resets the same id that SetModelerTolerance sets, and reads the answer by the same low-byte
// rule.
bool MIL_MODELER::ResetModelerTolerance() const {
    if (!m_modeler) return false;
    const LONG ids[1] = {kToleranceId};
    LONG answer = 0;
    m_modeler->IResetTolerances(1, ids, &answer);
    return (answer & 0xFF) != 0;
}
