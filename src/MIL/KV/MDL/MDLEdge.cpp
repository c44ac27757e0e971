/*
 * Wraps the host's calls on one edge and turns their raw doubles and interface pointers into
 * positions, handles and result codes. Curve questions build on one another: GetCurveParams and
 * GetLength first fetch the curve through GetCurve, and GetStartEndParamsPos unpacks the array
 * that GetCurveParams fills. Coedges and faces come from the host with a reference already taken,
 * which is given back once a handle or list holds its own. No state is kept besides the edge
 * pointer.
 */
#include "MIL/KV/MDL/MDLEdge.h"

#include <cmath>
#include <limits>

#include "MIL/KV/MDL/MDLCoEdge.h"
#include "MIL/KV/MDL/MDLCurve.h"
#include "MIL/KV/MDL/MDLFace.h"
#include "MIL/KV/MDL/MDLVertex.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLEdge.cpp";
}
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MDLEntity> MDLEdge::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ IEdge::QueryInterface in MDLEdge::GetEntity() ]");
}

MILResult<MDLCurve> MDLEdge::GetCurve() const {
    return MDL_FETCH(MDLCurve, ICurve, Get()->IGetCurve(out),
                     "KV API Failure: [ IEdge::IGetCurve in MDLEdge::GetCurve() ]");
}

MILResult<bool> MDLEdge::GetCurveParams(double* params) const {
    MILResult<bool> r;
    // The curve is dropped at once; only the code counts. The direct Get() call below has no
    // handle test of its own and relies on this fetch having failed for an empty handle.
    const std::uint32_t code = GetCurve().GetCode();
    if (code != MIL_RESULT_OK) {
        r.SetCode(code);
        return r;
    }
    if (Get()->IGetCurveParams(params) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::IGetCurveParams in MDLEdge::GetCurveParams() ]");
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLEdge::GetStartEndParamsPos(double* startParam, double* endParam, MILPosition* startPoint,
                                              MILPosition* endPoint) const {
    double v[CurveParamsSize] = {};
    MILResult<bool> r = GetCurveParams(v);
    // On failure the caller's outputs are left as they were.
    if (r.GetCode() != MIL_RESULT_OK) return r;
    if (startParam) *startParam = v[6];
    if (endParam) *endParam = v[7];
    // Doubles 0 to 2 are the start point and v + 3 is the end point, so the end point reads v[3],
    // v[4] and v[5].
    if (startPoint) *startPoint = MILPosition(v);
    if (endPoint) *endPoint = MILPosition(v + 3);
    return r;
}

MILResult<bool> MDLEdge::GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Point in 0 to 2, tangent in 3 to 5; the seventh double is room for the host and is not read
    // here.
    double v[7];
    if (Get()->IEvaluate(t, v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::IEvaluate in MDLEdge::GetParamInfo() ]");
    if (point) *point = MILPosition(v);
    if (tangent) *tangent = MILUnitVector(MILVector(v[3], v[4], v[5]));
    r.SetValue(true);
    return r;
}

MILResult<double> MDLEdge::GetLength() const {
    MILResult<double> r;
    const MILResult<MDLCurve> curve = GetCurve();
    if (curve.GetCode() != MIL_RESULT_OK) {
        r.SetCode(curve.GetCode());
        return r;
    }
    double v[CurveParamsSize] = {};
    // Asks the host directly, since going through GetCurveParams would fetch the curve a second
    // time.
    if (Get()->IGetCurveParams(v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::IGetCurveParams in MDLEdge::GetLength() ]");
    // The length is that of the curve between the edge's start and end parameters, so a trimmed
    // edge does not get the length of its whole curve. A failure inside the curve's GetLength
    // passes straight to the caller.
    return curve.GetValue().GetLength(v[6], v[7]);
}

MILResult<MDLCoEdge> MDLEdge::GetFirstCoEdge() const {
    MILResult<MDLCoEdge> r;
    if (!Get()) return MDL_NULL(r);
    IEnumCoEdges* coedges = nullptr;
    if (Get()->EnumCoEdges(&coedges) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::EnumCoEdges in MDLEdge::GetFirstCoEdge() ]");
    // An S_OK without an enumerator is not reported: the result goes back with no coedge set.
    if (!coedges) return r;
    ICoEdge* first = nullptr;
    ULONG fetched = 0;
    // Anything but S_OK is a failure here, including the S_FALSE with which a COM enumerator says
    // it has no item left.
    if (coedges->Next(1, &first, &fetched) != S_OK) {
        SafeRelease(first);
        coedges->Release();
        return MDL_FAIL(r, "KV API Failure: [ IEnumCoEdges::Next in MDLEdge::GetFirstCoEdge() ]");
    }
    // The handle takes its own reference, so the one that came from Next is released only after
    // the handle exists.
    r.SetValue(MDLCoEdge(first));
    SafeRelease(first);
    coedges->Release();
    return r;
}

MILResult<int> MDLEdge::GetAllCoEdges(MDLEntityList& list) const {
    MILResult<int> r;
    if (!Get()) return MDL_NULL(r);
    IEnumCoEdges* coedges = nullptr;
    if (Get()->EnumCoEdges(&coedges) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::EnumCoEdges in MDLEdge::GetAllCoEdges() ]");
    if (coedges) {
        for (;;) {
            ICoEdge* coedge = nullptr;
            ULONG fetched = 0;
            // Coedges are fetched one at a time until the host gives no S_OK or no pointer; unlike
            // in GetFirstCoEdge, that is the normal end and is not reported.
            if (coedges->Next(1, &coedge, &fetched) != S_OK || !coedge) {
                SafeRelease(coedge);
                break;
            }
            // Append adds the list's reference, which lets the one from Next go on the following
            // line.
            list.Append(coedge);
            coedge->Release();
        }
        coedges->Release();
    }
    // Counts what the list held before as well: two coedges appended to a list of three give 5.
    r.SetValue(list.GetCount());
    return r;
}

MILResult<bool> MDLEdge::GetAdjFaces(MDLFace& first, MDLFace& second) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    IUnknown* raw[2] = {nullptr, nullptr};
    if (Get()->IGetTwoAdjacentFaces2(&raw[0], &raw[1]) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::IGetTwoAdjacentFaces2 in MDLEdge::GetAdjFaces() ]");
    // With no face on either side the result returns without a value or a report, and both outputs
    // stay unchanged. A single missing face is accepted and leaves its output an empty handle.
    if (!raw[0] && !raw[1]) return r;
    IFace* faces[2] = {nullptr, nullptr};
    bool queried = true;
    for (int i = 0; i < 2; ++i) {
        if (!raw[i]) continue;
        // After one failed query the other face is not queried, but the loop still runs on so that
        // both raw pointers are released.
        if (queried && raw[i]->QueryInterface(IID_IFace, reinterpret_cast<void**>(&faces[i])) < 0)
            queried = false;
        raw[i]->Release();
    }
    // The outputs are written only when every face present gave its IFace, so the caller never
    // sees one new face beside one old one.
    if (queried) {
        first = faces[0];
        second = faces[1];
        r.SetValue(true);
    }
    SafeRelease(faces[0]);
    SafeRelease(faces[1]);
    return r;
}

MILResult<bool> MDLEdge::GetClosestPointOn(const MILPosition& point, MILPosition& closest,
                                           double& param) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[4];
    if (Get()->IGetClosestPointOn(point.X(), point.Y(), point.Z(), v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ IEdge::IGetClosesePointOn in MDLEdge::GetClosestPointOn() ]");
    closest = MILPosition(v);
    param = v[3];
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLEdge::ContainsPoint(const MILPosition& point) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // The host answers S_FALSE for a point off the edge and gives the point's
    // parameter only for a point on it: both must say yes.
    double t[2] = {std::numeric_limits<double>::quiet_NaN(), 0.0};
    // The NaN preset is what catches an S_OK that wrote no parameter: t[0] stays NaN, isfinite
    // fails and the answer is no.
    r.SetValue(Get()->IGetParamAtPoint(point.X(), point.Y(), point.Z(), t) == S_OK && std::isfinite(t[0]));
    return r;
}

MILResult<bool> MDLEdge::EdgeInFaceSense(const MDLFace& face) const {
    return MDL_ANSWER(
        Get()->IEdgeInFaceSense(face.GetIFace(), out), [](VARIANT_BOOL v) { return v == 1; },
        "KV API Failure: [ IEdge::IEdgeInFaceSense in MDLEdge::EdgeInFaceSense() ]");
}

MILResult<MDLVertex> MDLEdge::GetStartVertex() const {
    return MDL_FETCH(MDLVertex, IVertex, Get()->IGetStartVertex(out),
                     "KV API Failure: [ IEdge::IGetStartVertex in MDLEdge::GetStartVertex() ]");
}

MILResult<MDLVertex> MDLEdge::GetEndVertex() const {
    return MDL_FETCH(MDLVertex, IVertex, Get()->IGetEndVertex(out),
                     "KV API Failure: [ IEdge::IGetEndVertex in MDLEdge::GetEndVertex() ]");
}

MILResult<MILBox> MDLEdge::GetBox() const {
    MILResult<MILBox> r;
    if (!Get()) return MDL_NULL(r);
    return r;
}

MILResult<bool> MDLEdge::AnswersNo() const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    // Preset to "closed" so that a failed call does not read as an open edge.
    VARIANT_BOOL closed = 1;
    Get()->IsClosed(&closed);
    // Only a 0 from the host reads as open; any other value counts as closed.
    r.SetValue(closed == 0);
    return r;
}
