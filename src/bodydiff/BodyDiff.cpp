// The two entries the add-in calls, alone in this file so that a test executable can
// define both itself and the linker never takes these.
#include "bodydiff/BodyDiff.h"

#include "bodydiff/BodyDiffEntries.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

// Replaces all eight settings at once, so a caller who wants to change one passes the other seven
// again. No range is checked and the answer is true for every input.
bool BodyDiffSetOptions(double tolerance, double fineTolerance, bool senseFlag, bool singleEdgeFlag,
                        bool edgePairingFlag, bool finalPassFlag, bool tolerantCompareFlag, double areaRatio) {
    BDiffOptions& options = GetBDiffOptions();
    options.SetTolerance(tolerance);
    options.SetFineTolerance(fineTolerance);
    options.SetSenseFlag(senseFlag);
    options.SetSingleEdgeFlag(singleEdgeFlag);
    options.SetEdgePairingFlag(edgePairingFlag);
    options.SetFinalPassFlag(finalPassFlag);
    options.SetTolerantFlag(tolerantCompareFlag);
    options.SetAreaRatio(areaRatio);
    return true;
}

bool BodyDiffCompareFaces(LONG count1, IFace** faces1, LONG count2, IFace** faces2, LONG* matchedCount,
                          IFace*** matched1, IFace*** matched2, LONG* changedCount, IFace*** changed1,
                          IFace*** changed2, LONG* only1Count, IFace*** only1, LONG* only2Count,
                          IFace*** only2) {
    // Comes before the input checks, so each early return below leaves zero counts and null
    // arrays.
    BodyDiffZeroOutputs(matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                        only2Count, only2);
    // Negative counts and missing arrays are bad input, as empty sets are.
    if (count1 <= 0 || count2 <= 0 || !faces1 || !faces2) return false;
    // The first face of set 1 supplies the host entity for the attribute definitions; when it is
    // null the run ends before anything is set up.
    const MOD_FACE first(faces1[0]);
    if (first.is_null()) return false;
    BodyDiffRunScope scope;
    BodyDiffDefineAttribDefs(first.entity().host_entity(), "BodyDiff");
    BodyDiffFaceSets sets;
    // The one-side lists are filled before the sort gets them, so a face it leaves alone is handed
    // out as unmatched.
    for (LONG i = 0; i < count1; ++i)
        sets.only1.append(faces1[i]);
    for (LONG i = 0; i < count2; ++i)
        sets.only2.append(faces2[i]);
    // Scope is declared before sets, so on this return too the sets are destroyed first.
    if (!BodyDiffSortFaces(faces1, count1, faces2, count2, sets)) return false;
    BodyDiffHandOut(sets, matchedCount, matched1, matched2, changedCount, changed1, changed2, only1Count, only1,
                    only2Count, only2);
    return true;
}
