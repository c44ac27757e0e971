// The body comparison as it stands before its engine exists: options are accepted
// and every comparison answers "not compared" (false, no pairs, nothing allocated).
// Kept alone in this file so that a test executable can define both entry points
// itself and the linker never pulls this one in.
#include "bodydiff/BodyDiff.h"

bool BodyDiffSetOptions(double, double, bool, bool, bool, bool, bool, double) {
    return true;
}

bool BodyDiffCompareFaces(LONG, IFace**, LONG, IFace**, LONG* matchedCount, IFace*** matched1,
                          IFace*** matched2, LONG* changedCount, IFace*** changed1, IFace*** changed2,
                          LONG* only1Count, IFace*** only1, LONG* only2Count, IFace*** only2) {
    for (LONG* count : {matchedCount, changedCount, only1Count, only2Count})
        if (count) *count = 0;
    for (IFace*** array : {matched1, matched2, changed1, changed2, only1, only2})
        if (array) *array = nullptr;
    return false;
}
