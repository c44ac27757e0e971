/*
 * Samples a host edge at equal parameter steps and names the first kind of curve that the samples
 * fit. Line and circle are tried first, then ellipse and parabola when their switches are on. The
 * start, end and middle positions are read before the sampling and only pass into the curve
 * object; they take no part in the fits.
 */
#include "simgeom/SimplifyCurve.h"

#include "MIL/Common/KMIL/MILInterval.h"
#include "simgeom/SimGeomPointSets.h"

namespace {

constexpr int CurveSamples = 20;

} // namespace

int SimplifyCurve(const MILEdge& edge, unsigned char build, CSimGeomCurve** out) {
    *out = nullptr;
    double startParam = 0.0, endParam = 0.0;
    MILPosition start, end, mid;
    if (edge.GetStartEndParamsPos(&startParam, &endParam, &start, &end).GetCode() != MIL_RESULT_OK) return 0;
    // The middle is halfway in parameter, 4 for an edge from 2 to 6, which need not be halfway
    // along its length.
    if (edge.GetParamInfo((startParam + endParam) / 2.0, &mid, nullptr).GetCode() != MIL_RESULT_OK) return 0;

    const MILInterval range(startParam, endParam);
    // Twenty samples leave nineteen gaps, so the first falls on the low end and the last, up to
    // rounding, on the high end: a range of 1.9 gives steps of 0.1.
    const double step = range.Length() / (CurveSamples - 1.0);
    MILPosition samples[CurveSamples];
    double t = range.Low();
    for (MILPosition& sample : samples) {
        // A sample the edge cannot give is no point of the curve: nothing is recognised.
        if (edge.GetParamInfo(t, &sample, nullptr).GetCode() != MIL_RESULT_OK) return 0;
        t += step;
    }

    MILPosition root;
    MILUnitVector direction;
    if (PointsOnLine(samples, CurveSamples, root, direction)) {
        if (build == 1) *out = new CSimGeomLinearCurve(root, direction, start, end, mid);
        return SIMGEOM_CURVE_LINE;
    }
    MILVector radiusVector;
    if (PointsOnCircle(samples, CurveSamples, root, radiusVector, direction)) {
        if (build == 1) *out = new CSimGeomCircularCurve(root, radiusVector, direction, start, end, mid);
        return SIMGEOM_CURVE_CIRCLE;
    }
    if (SimGeomFitEllipses == 1) {
        MILPosition centre;
        MILVector axisVector;
        MILUnitVector normal;
        double ratio = 0.0;
        if (EllipseFit(samples, CurveSamples, centre, axisVector, normal, ratio)) {
            if (build == 1)
                *out = new CSimGeomEllipticalCurve(centre, axisVector, normal, ratio, start, end, mid);
            return SIMGEOM_CURVE_ELLIPSE;
        }
    }
    if (SimGeomFitParabolas == 1) {
        MILPosition axisPoint, vertex;
        MILUnitVector normal;
        if (ParabolaFit(samples, CurveSamples, axisPoint, vertex, normal)) {
            if (build == 1) *out = new CSimGeomParabolicCurve(axisPoint, vertex, normal, start, end);
            return SIMGEOM_CURVE_PARABOLA;
        }
    }
    return SIMGEOM_CURVE_NONE;
}
