// Entry points of the body comparison: two sets of host faces are sorted into
// matched pairs, changed pairs and the faces found on one side only.
//
// The options are process-wide and stay until the next BodyDiffSetOptions. A
// comparison zeroes all ten outputs first; on success the six arrays are new[]
// arrays of exactly their count, each face with one added reference, and the
// caller releases the faces and deletes the arrays. On failure every count is 0,
// every array null and the answer false.
#pragma once

#include "host/BrepInterfaces.h"

bool BodyDiffSetOptions(double tolerance, double fineTolerance, bool senseFlag, bool singleEdgeFlag,
                        bool edgePairingFlag, bool finalPassFlag, bool tolerantCompareFlag, double areaRatio);

bool BodyDiffCompareFaces(LONG count1, IFace** faces1, LONG count2, IFace** faces2, LONG* matchedCount,
                          IFace*** matched1, IFace*** matched2, LONG* changedCount, IFace*** changed1,
                          IFace*** changed2, LONG* only1Count, IFace*** only1, LONG* only2Count,
                          IFace*** only2);
