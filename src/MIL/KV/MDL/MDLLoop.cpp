/*
 * Wraps one host loop: its face, first coedge, next loop, edge count and outer test are single
 * host calls passed through the result macros. RevolvePlanarLoop does more, as it makes a new body
 * and has to settle the references of everything the host returns with it.
 */
#include "MIL/KV/MDL/MDLLoop.h"

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MDLCoEdge.h"
#include "MIL/KV/MDL/MDLFace.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLLoop.cpp";
}
#include "MIL/KV/MDL/MDLReport.h"

MILResult<MDLEntity> MDLLoop::GetEntity() const {
    return MDL_FETCH(MDLEntity, IKvAttributedEntity, MDLQueryEntity(Get(), out),
                     "KV API Failure: [ ILoop::QueryInterface in MDLLoop::GetEntity() ]");
}

MILResult<int> MDLLoop::GetNumEdges() const {
    return MDL_SCALAR(int, LONG, Get()->GetEdgeCount(out),
                      "KV API Failure: [ ILoop::GetEdgeCount in MDLLoop::GetNumEdges() ]");
}

MILResult<MDLFace> MDLLoop::GetFace() const {
    return MDL_FETCH(MDLFace, IFace, Get()->IGetFace(out),
                     "KV API Failure: [ ILoop::IGetFace in MDLLoop::GetFace() ]");
}

MILResult<MDLCoEdge> MDLLoop::GetFirstCoEdge() const {
    return MDL_FETCH(MDLCoEdge, ICoEdge, Get()->IGetFirstCoEdge(out),
                     "KV API Failure: [ ILoop::IGetFirstCoEdge in MDLLoop::GetFirstCoEdge() ]");
}

MILResult<MDLLoop> MDLLoop::GetNext() const {
    return MDL_FETCH(MDLLoop, ILoop, Get()->IGetNext(out),
                     "KV API Failure: [ ILoop::IGetNext in MDLLoop::GetNext() ]");
}

MILResult<MDLBody> MDLLoop::RevolvePlanarLoop(MILPosition point, MILVector axis, double angle) const {
    MILResult<MDLBody> r;
    if (!Get()) return MDL_NULL(r);
    // An angle within the tolerance of zero, on either side, sweeps nothing: the result returns
    // with no body set, and neither a host call nor a report is made.
    if (angle > -MILPositionTolerance && angle < MILPositionTolerance) return r;
    IFace* caps[2] = {nullptr, nullptr};
    IBody* body = nullptr;
    const HRESULT hr = Get()->IRevolvePlanarLoop(point.X(), point.Y(), point.Z(), axis.X(), axis.Y(),
                                                 axis.Z(), angle, caps, &body);
    // The two cap faces are not passed on, so their references are given back whether or not the
    // call succeeded.
    SafeRelease(caps[0]);
    SafeRelease(caps[1]);
    if (hr != S_OK) {
        SafeRelease(body);
        return MDL_FAIL(r, "KV API Failure: [ ILoop::IRevolvePlanarLoop in MDLLoop::RevolvePlanarLoop() ]");
    }
    // The handle adds its own reference first; releasing the host's one before that could destroy
    // the new body.
    r.SetValue(MDLBody(body));
    SafeRelease(body);
    return r;
}

MILResult<bool> MDLLoop::IsExternal() const {
    return MDL_ANSWER(
        Get()->IsOuter(out), [](VARIANT_BOOL v) { return v != 0; },
        "KV API Failure: [ ILoop::IsOuter in MDLLoop::IsExternal() ]");
}
