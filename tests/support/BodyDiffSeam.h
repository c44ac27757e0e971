// The body comparison's entry points answered by BodyDiffDouble. Include from
// exactly one source file of a test executable (see BodyDiffDouble.h).
#pragma once

#include "bodydiff/BodyDiff.h"
#include "bodydiff/BodyDiffEntries.h"
#include "support/BodyDiffDouble.h"

// Stands in for the body comparison in tests. BodyDiffSetOptions stores its arguments in the
// shared BodyDiffDouble instance, and BodyDiffCompareFaces records the call, obtains an outcome
// made only of counts, and builds the output arrays from the caller's own faces. Engine instead
// runs BodyDiffCompareFacesToData with the stored options and reduces its data to the same counts,
// so options must be set before it runs.
BodyDiffOutcome BodyDiffDouble::Engine(LONG count1, IFace** faces1, LONG count2, IFace** faces2) {
    const BodyDiffOptionsSeen& o = Instance().options;
    BdfTopoDiffData data;
    // The edge pairing flag goes before the single edge flag here, the reverse of
    // BodyDiffSetOptions' parameters; swapping two bools would still compile.
    const BDiffResult result =
        BodyDiffCompareFacesToData(count1, faces1, count2, faces2, &data,
                                   BDiffOptions(o.tolerance, o.fineTolerance, o.sense, o.edgePairing, o.singleEdge,
                                                o.finalPass, o.tolerantCompare, o.areaRatio));
    BodyDiffOutcome out;
    out.ran = result.IsOk();
    out.matched = LONG(data.matchedFacePairs.GetCount());
    out.changed = LONG(data.changedFacePairs.GetCount());
    out.only1 = LONG(data.facesOnlyIn1.GetCount());
    out.only2 = LONG(data.facesOnlyIn2.GetCount());
    return out;
}

bool BodyDiffSetOptions(double tolerance, double fineTolerance, bool senseFlag, bool singleEdgeFlag,
                        bool edgePairingFlag, bool finalPassFlag, bool tolerantCompareFlag,
                        double areaRatio) {
    BodyDiffDouble& d = BodyDiffDouble::Instance();
    ++d.optionCalls;
    d.options = {tolerance,       fineTolerance, senseFlag,           singleEdgeFlag,
                 edgePairingFlag, finalPassFlag, tolerantCompareFlag, areaRatio};
    return true;
}

namespace {
// count faces, each with a reference, drawn in turn from the set (null when it is empty).
IFace** BodyDiffDoubleArray(LONG count, LONG setCount, IFace** set) {
    // A count of zero or less still yields a non-null, zero-length array, which needs delete[]
    // like the others.
    IFace** out = new IFace*[count > 0 ? size_t(count) : 0];
    for (LONG i = 0; i < count; ++i) {
        // The index wraps because a count may exceed the set: 5 entries from 2 faces take 0, 1, 0,
        // 1, 0, and a repeated face gains one reference per entry.
        out[i] = setCount > 0 && set ? set[i % setCount] : nullptr;
        if (out[i]) out[i]->AddRef();
    }
    return out;
}
} // namespace

bool BodyDiffCompareFaces(LONG count1, IFace** faces1, LONG count2, IFace** faces2, LONG* matchedCount,
                          IFace*** matched1, IFace*** matched2, LONG* changedCount, IFace*** changed1,
                          IFace*** changed2, LONG* only1Count, IFace*** only1, LONG* only2Count,
                          IFace*** only2) {
    BodyDiffDouble& d = BodyDiffDouble::Instance();
    ++d.compareCalls;
    // Overwritten on each comparison, including one refused below.
    d.optionsSetBeforeCompare = d.optionCalls > 0;
    *matchedCount = *changedCount = *only1Count = *only2Count = 0;
    *matched1 = *matched2 = *changed1 = *changed2 = *only1 = *only2 = nullptr;
    // The outputs are already zero and null here, so a false return leaves nothing to release.
    if (count1 <= 0 || count2 <= 0 || !faces1 || !faces1[0]) return false;
    // A test's script, when set, replaces the geometric pairing entirely.
    const BodyDiffOutcome r = d.script ? d.script(count1, faces1, count2, faces2)
                                       : d.PairByGeometry(count1, faces1, count2, faces2);
    if (!r.ran) return false;
    *matchedCount = r.matched;
    *changedCount = r.changed;
    *only1Count = r.only1;
    *only2Count = r.only2;
    *matched1 = BodyDiffDoubleArray(r.matched, count1, faces1);
    *matched2 = BodyDiffDoubleArray(r.matched, count2, faces2);
    *changed1 = BodyDiffDoubleArray(r.changed, count1, faces1);
    *changed2 = BodyDiffDoubleArray(r.changed, count2, faces2);
    *only1 = BodyDiffDoubleArray(r.only1, count1, faces1);
    *only2 = BodyDiffDoubleArray(r.only2, count2, faces2);
    return true;
}
