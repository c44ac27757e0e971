/*
 * Compares two sketches by counting tests and matches, and calls them equal when both totals are
 * the same. After the kind test, TestConditionSketch runs three comparisons; each counts in local
 * variables, adds these to the caller's totals and answers for its own part alone. Curves, points
 * and edges come from host enumerators that move forward as they are read, so both sketches are
 * walked side by side.
 */
#include "model/SketchCompare.h"

#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "host/BrepInterfaces.h"
#include "model/CompareSupport.h"
#include "model/EntityConditions.h"

#include <vector>

namespace {

// Counts one presence test: both present or both absent matches.
void CountPresence(bool present1, bool present2, int& tests, int& matches) {
    ++tests;
    if (present1 == present2) ++matches;
}

std::vector<double> ReadEntityData(ISketch* sketch, LONG dataKind, int valuesPerEntity) {
    LONG count = 0;
    sketch->GetEntityCount(dataKind, &count);
    // Widened before multiplying, so that a large count cannot overflow a LONG. A count left at 0
    // gives size 0 and an empty result.
    const long long size = static_cast<long long>(count) * valuesPerEntity;
    if (size <= 0) return {};
    std::vector<double> values(static_cast<size_t>(size), 0.0);
    LONG filled = 0;
    sketch->GetEntityData(dataKind, static_cast<LONG>(size), values.data(), &filled);
    return values;
}

LONG CurveKind(IKvSketchCurve* curve) {
    // An unanswered GetKind leaves -1 as the kind.
    LONG kind = -1;
    curve->GetKind(&kind);
    return kind;
}

// The edges of two edge curves, walked in step.
void CompareCurveEdges(IKvSketchCurve* curve1, IKvSketchCurve* curve2, int& tests, int& matches) {
    ComPtr<IKvSketchEdgeCurve> edges1 = ComPtr<IKvSketchCurve>(curve1).As<IKvSketchEdgeCurve>();
    ComPtr<IKvSketchEdgeCurve> edges2 = ComPtr<IKvSketchCurve>(curve2).As<IKvSketchEdgeCurve>();
    // A curve without the edge interface, or without an enumerator below, adds neither a test nor
    // a match, so the totals stay as they were.
    if (!edges1 || !edges2) return;
    ComPtr<IEnumEdges> walk1, walk2;
    edges1->EnumEdges(walk1.ReleaseAndGetAddressOf());
    edges2->EnumEdges(walk2.ReleaseAndGetAddressOf());
    if (!walk1 || !walk2) return;
    WalkInStep<IEdge>(walk1.Get(), walk2.Get(), CompareEntityParamArrays, tests, matches);
}

// The points of two spline curves, walked in step; points left over are not counted.
void CompareSplinePoints(IKvSketchCurve* curve1, IKvSketchCurve* curve2, int& tests, int& matches) {
    ComPtr<IKvSketchSpline> spline1 = ComPtr<IKvSketchCurve>(curve1).As<IKvSketchSpline>();
    ComPtr<IKvSketchSpline> spline2 = ComPtr<IKvSketchCurve>(curve2).As<IKvSketchSpline>();
    if (!spline1 || !spline2) return;
    ComPtr<IKvEnumSketchPoints> points1, points2;
    spline1->EnumPoints(points1.ReleaseAndGetAddressOf());
    spline2->EnumPoints(points2.ReleaseAndGetAddressOf());
    // Both enumerators advance before the check, and the first missing point ends the walk: 5
    // points against 7 make 5 tests.
    while (true) {
        ComPtr<ISketchPoint> p1 = NextEnumItem<ISketchPoint>(points1.Get());
        ComPtr<ISketchPoint> p2 = NextEnumItem<ISketchPoint>(points2.Get());
        if (!p1 || !p2) return;
        ++tests;
        // Condition 3 has to be passed here, since it is the one under which the point test
        // answers 1 for equal points.
        if (TestConditionSketchPoint(modParam<ISketchPoint*>(p1.Get(), 3),
                                     modParam<ISketchPoint*>(p2.Get(), 3)) == 1)
            ++matches;
    }
}

} // namespace

int TestConditionSketch(modParam<ISketch*> criterion, modParam<ISketch*> candidate) {
    if (criterion.condition != 3) return -1;
    ISketch* s1 = criterion.value;
    ISketch* s2 = candidate.value;
    if (!s1 || !s2) return s1 == s2 ? 1 : 0;
    // tests starts at 1 for the kind comparison itself. Different kinds stay at 1 test and 0
    // matches, which answers 0 without reading any entity data.
    int tests = 1, matches = 0;
    SHORT kind1 = 0, kind2 = 0;
    s1->GetSketchKind(&kind1);
    s2->GetSketchKind(&kind2);
    if (kind1 == kind2) {
        ++matches;
        // The loop relies on the data kinds from kvSketchPoints to kvSketchSplines having
        // consecutive values.
        for (LONG dataKind = kvSketchPoints; dataKind <= kvSketchSplines; ++dataKind)
            CompareSketchEntityData(s1, s2, dataKind, KvSketchDataStride(dataKind), &tests, &matches);
        CompareSketchKind3Points(s1, s2, &tests, &matches);
        CompareSketchCurves(s1, s2, &tests, &matches);
    }
    // A single failed test is enough: 24 matches in 25 tests answer 0. The bool results of the
    // calls above are not used; the totals alone decide.
    return matches == tests ? 1 : 0;
}

bool CompareSketchEntityData(ISketch* sketch1, ISketch* sketch2, LONG dataKind, int valuesPerEntity,
                             int* tests, int* matches) {
    // Separate counters keep the return value about this call, as the caller's totals may already
    // hold earlier results. A missing sketch or a valuesPerEntity of 0 or less leaves both at 0,
    // which answers true.
    int ownTests = 0, ownMatches = 0;
    if (sketch1 && sketch2 && valuesPerEntity > 0) {
        const std::vector<double> values1 = ReadEntityData(sketch1, dataKind, valuesPerEntity);
        const std::vector<double> values2 = ReadEntityData(sketch2, dataKind, valuesPerEntity);
        const size_t common = values1.size() < values2.size() ? values1.size() : values2.size();
        for (size_t i = 0; i < common; ++i) {
            ++ownTests;
            if (WithinCompareTolerance(values1[i], values2[i])) ++ownMatches;
        }
        // 24 values against 16 give 16 paired tests and 8 more without a match, so the result is
        // false even if all the pairs agree. The longer size is picked first because a size_t
        // difference cannot go below zero.
        ownTests += static_cast<int>(values1.size() > values2.size() ? values1.size() - common
                                                                     : values2.size() - common);
    }
    *tests += ownTests;
    *matches += ownMatches;
    return ownTests == ownMatches;
}

bool NextKind3Curve(IKvEnumSketchCurves* curves, IKvSketchCurve** curve) {
    *curve = nullptr;
    // A curve of another kind is released when next goes out of scope. Detach gives up the pointer
    // without releasing it, so the reference passes to the caller.
    while (ComPtr<IKvSketchCurve> next = NextEnumItem<IKvSketchCurve>(curves)) {
        if (CurveKind(next.Get()) == kvSketchCurveSpline) {
            *curve = next.Detach();
            return true;
        }
    }
    return false;
}

bool CompareSketchKind3Points(ISketch* sketch1, ISketch* sketch2, int* tests, int* matches) {
    if (!sketch1 || !sketch2) return true;
    ComPtr<IKvEnumSketchCurves> curves1, curves2;
    sketch1->EnumCurves(curves1.ReleaseAndGetAddressOf());
    sketch2->EnumCurves(curves2.ReleaseAndGetAddressOf());
    if (!curves1 || !curves2) return false;
    int ownTests = 0, ownMatches = 0;
    while (true) {
        ComPtr<IKvSketchCurve> c1, c2;
        // Splines are paired first with first, whatever other curves lie between them. The walk
        // stops when either side runs out: with 3 splines against 2, the third adds no test.
        if (!NextKind3Curve(curves1.Get(), c1.ReleaseAndGetAddressOf())) break;
        if (!NextKind3Curve(curves2.Get(), c2.ReleaseAndGetAddressOf())) break;
        CompareSplinePoints(c1.Get(), c2.Get(), ownTests, ownMatches);
    }
    *tests += ownTests;
    *matches += ownMatches;
    return ownTests == ownMatches;
}

bool CompareSketchCurves(ISketch* sketch1, ISketch* sketch2, int* tests, int* matches) {
    if (!sketch1 || !sketch2) return true;
    ComPtr<IKvEnumSketchCurves> curves1, curves2;
    sketch1->EnumProfileCurves(curves1.ReleaseAndGetAddressOf());
    sketch2->EnumProfileCurves(curves2.ReleaseAndGetAddressOf());
    if (!curves1 || !curves2) return false;
    int ownTests = 0, ownMatches = 0;
    ComPtr<IKvSketchCurve> c1 = NextEnumItem<IKvSketchCurve>(curves1.Get());
    ComPtr<IKvSketchCurve> c2 = NextEnumItem<IKvSketchCurve>(curves2.Get());
    // Presence is tested here and after each step, so a different number of curves costs one
    // failed test at the point where one side ends. 2 curves against 3, with matching kinds and no
    // edge curves, give 5 tests and 4 matches.
    CountPresence(bool(c1), bool(c2), ownTests, ownMatches);
    while (c1 && c2) {
        ++ownTests;
        const LONG kind1 = CurveKind(c1.Get());
        const LONG kind2 = CurveKind(c2.Get());
        // Edges are compared only under a matching kind; for a pair of different kinds the one
        // failed test stands alone and the walk goes on.
        if (kind1 == kind2) {
            ++ownMatches;
            if (kind1 == kvSketchCurveEdges) CompareCurveEdges(c1.Get(), c2.Get(), ownTests, ownMatches);
        }
        c1 = NextEnumItem<IKvSketchCurve>(curves1.Get());
        c2 = NextEnumItem<IKvSketchCurve>(curves2.Get());
        CountPresence(bool(c1), bool(c2), ownTests, ownMatches);
    }
    *tests += ownTests;
    *matches += ownMatches;
    return ownTests == ownMatches;
}
