/*
 * Reads one use of an edge from the host and presents it in the direction that MDLHostDirection
 * selects. The option is read again on each call that depends on it, so a handle stores no
 * direction and its answers change with the option. With the option clear, ends are exchanged,
 * tangents negated, and the two neighbour queries trade places. The host is asked for successors
 * only, so finding a predecessor means walking round the loop.
 */
#include "MIL/KV/MDL/MDLCoEdge.h"

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLCurve.h"
#include "MIL/KV/MDL/MDLEdge.h"
#include "MIL/KV/MDL/MDLFace.h"
#include "MIL/KV/MDL/MDLLoop.h"

namespace {
constexpr char kMdlSourceFile[] = "..\\..\\..\\..\\src\\MIL\\KV\\MDL\\MDLCoEdge.cpp";
constexpr char kNextFailure[] = "KV API Failure: [ ICoEdge::IGetNext in MDLCoEdge::GetNext() ]";
// A loop's successor chain is one cycle; a broken chain must not walk forever.
constexpr int kMaxLoopWalk = 100000;
} // namespace
#include "MIL/KV/MDL/MDLReport.h"

// The host fills v with the start point in 0 to 2, the end point in 3 to 5 and their parameters in
// 6 and 7. Points and parameters are exchanged together: with the option clear the start is v[7]
// at v[3..5], so each parameter still belongs to its point.
MILResult<bool> MDLCoEdge::GetStartEndParamsPos(double* startParam, double* endParam, MILPosition* startPoint,
                                                MILPosition* endPoint) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[12] = {};
    if (Get()->IGetCurveParams(v) != S_OK)
        return MDL_FAIL(r,
                        "KV API Failure: [ ICoEdge::IGetCurveParams in MDLCoEdge::GetStartEndParamsPos() ]");
    const bool host = MDLHostDirection();
    if (startParam) *startParam = host ? v[6] : v[7];
    if (endParam) *endParam = host ? v[7] : v[6];
    if (startPoint) *startPoint = MILPosition(host ? v : v + 3);
    if (endPoint) *endPoint = MILPosition(host ? v + 3 : v);
    r.SetValue(true);
    return r;
}

// Reversal affects the tangent alone; t goes to the host as given, and the point is the same under
// either option value.
MILResult<bool> MDLCoEdge::GetParamInfo(double t, MILPosition* point, MILUnitVector* tangent) const {
    MILResult<bool> r;
    if (!Get()) return MDL_NULL(r);
    double v[7];
    if (Get()->IEvaluate(t, v) != S_OK)
        return MDL_FAIL(r, "KV API Failure: [ ICoEdge::IEvaluate in MDLCoEdge::GetParamInfo() ]");
    if (point) *point = MILPosition(v);
    if (tangent) {
        const MILUnitVector u(MILVector(v[3], v[4], v[5]));
        *tangent = MDLHostDirection() ? u : MILNegateUnit(u);
    }
    r.SetValue(true);
    return r;
}

MILResult<bool> MDLCoEdge::GetSense() const {
    return MDL_ANSWER(
        Get()->GetSense(out), [](VARIANT_BOOL v) { return v != 0; },
        "KV API Failure: [ ICoEdge::GetSense in MDLCoEdge::GetSense() ]");
}

MILResult<MDLCoEdge> MDLCoEdge::HostNext() const {
    return MDL_FETCH(MDLCoEdge, ICoEdge, Get()->IGetNext(out), kNextFailure);
}

// In a loop A, B, C the walk from A passes B and stops at C, whose successor is A. A coedge that
// is its own successor is returned at the first step. The cost grows with the length of the loop.
MILResult<MDLCoEdge> MDLCoEdge::HostPrevious(bool passCodes) const {
    MILResult<MDLCoEdge> r;
    MDLCoEdge current(*this);
    for (int step = 0; step < kMaxLoopWalk && current.Get(); ++step) {
        const MILResult<MDLCoEdge> next = current.HostNext();
        if (next.GetCode() != MIL_RESULT_OK) {
            // GetNext passes the host's failure code on; GetPrevious asks for it to be dropped and
            // gets a result without a coedge.
            if (passCodes) r.SetCode(next.GetCode());
            return r;
        }
        const MDLCoEdge successor = next.GetValue();
        if (successor == *this) {
            r.SetValue(current);
            return r;
        }
        current = successor;
    }
    return r;
}

MILResult<MDLCoEdge> MDLCoEdge::GetNext() const {
    MILResult<MDLCoEdge> r;
    // An empty handle is reported under either loop order, not only the host's.
    if (!Get()) return MDL_NULL(r);
    return MDLHostDirection() ? HostNext() : HostPrevious(true);
}

MILResult<MDLCoEdge> MDLCoEdge::GetPrevious() const {
    if (!Get()) return MILResult<MDLCoEdge>();
    return MDLHostDirection() ? HostPrevious(false) : HostNext();
}

MILResult<MDLCoEdge> MDLCoEdge::GetPartner() const {
    return MDL_FETCH(MDLCoEdge, ICoEdge, Get()->IGetPartner(out),
                     "KV API Failure: [ ICoEdge::IGetPartner in MDLCoEdge::GetPartner() ]");
}

MILResult<MDLLoop> MDLCoEdge::GetLoop() const {
    return MDL_FETCH(MDLLoop, ILoop, Get()->IGetLoop(out),
                     "KV API Failure: [ ICoEdge::IGetLoop in MDLCoEdge::GetLoop() ]");
}

MILResult<MDLEdge> MDLCoEdge::GetEdge() const {
    return MDL_FETCH(MDLEdge, IEdge, Get()->IGetEdge(out),
                     "KV API Failure: [ ICoEdge::IGetEdge in MDLCoEdge::GetEdge() ]");
}

// The codes of the first two steps are not looked at; the caller sees the code of the face query
// alone.
MILResult<MDLFace> MDLCoEdge::GetPartnerFace() const {
    const MDLCoEdge partner = GetPartner().GetValue();
    const MDLLoop loop = partner.GetLoop().GetValue();
    return loop.GetFace();
}
