/*
 * Serves the analyser's surface queries by calling the matching MOD_SURFACE query and unpacking
 * its result into plain arrays and integers. Each method holds the result in locals and writes to
 * the caller only after the query, and for B-spline data the capacity checks, have passed. Nothing
 * but the surface pointer is kept between calls, so a size query followed by a data query fetches
 * the description twice.
 */
#include "simgeom/SrAppSurface.h"

#include <algorithm>

#include "MIL/Common/KMIL/MOD_SURFACE.h"

namespace {

void PutVector(const double* from, double* to) {
    std::copy(from, from + 3, to);
}

} // namespace

int SrAppSurface::Evaluate(double u, double v, double* point, int* orders, double* du, double* dv,
                           double* duu, double* dvv, double* duv) {
    const MOD_SURFACE surface(m_surface);
    // Entry 3 j + i holds the derivative of order i in u and j in v.
    double derivs[3 * MOD_SURFACE::MaxVectors];
    MILPosition p;
    MILUnitVector normal;
    if (!surface.evaluate(u, v, 2, 2, p, derivs, normal)) return 1;
    PutVector(p.Data(), point);
    PutVector(derivs + 3 * 1, du);
    PutVector(derivs + 3 * 3, dv);
    PutVector(derivs + 3 * 2, duu);
    PutVector(derivs + 3 * 6, dvv);
    // For the mixed derivative i and j are both 1, so it is entry 4 and starts at double 12.
    PutVector(derivs + 3 * 4, duv);
    if (orders) *orders = 2;
    return 0;
}

int SrAppSurface::GetParamRange(double* low, double* high) {
    MILParBox range;
    if (!MOD_SURFACE(m_surface).uv_range(range)) return 1;
    // Index 0 is u and index 1 is v: u from 0 to 2 and v from 1 to 5 give low (0, 1) and high (2,
    // 5).
    low[0] = range.URange().Low();
    low[1] = range.VRange().Low();
    high[0] = range.URange().High();
    high[1] = range.VRange().High();
    return 0;
}

int SrAppSurface::GetBSplineSizes(int& uCount, int& vCount, int& uKnotCount, int& vKnotCount, int& count) {
    MDLBSurfParams data;
    if (!MOD_SURFACE(m_surface).bsurf_params(data)) return 1;
    uCount = data.uCount;
    vCount = data.vCount;
    uKnotCount = static_cast<int>(data.uKnots.size());
    vKnotCount = static_cast<int>(data.vKnots.size());
    // This counts points, not doubles; the point array for GetBSplineData needs three times as
    // many.
    count = static_cast<int>(data.points.size());
    return 0;
}

int SrAppSurface::GetBSplineData(int& uOrder, int& vOrder, int& uCount, int& vCount, int& uPeriodic,
                                 int& vPeriodic, int& dimension, int& uKnotCount, double* uKnots,
                                 int uKnotCapacity, int& vKnotCount, double* vKnots, int vKnotCapacity,
                                 int& count, double* points, int pointCapacity, double* weights,
                                 int weightCapacity) {
    MDLBSurfParams data;
    if (!MOD_SURFACE(m_surface).bsurf_params(data)) return 1;
    const int pointCount = static_cast<int>(data.points.size());
    // Other dimensions neither check weightCapacity nor touch the weights array.
    const bool weighted = data.dimension == 4;
    if (static_cast<int>(data.uKnots.size()) > uKnotCapacity ||
        static_cast<int>(data.vKnots.size()) > vKnotCapacity || 3 * pointCount > pointCapacity ||
        (weighted && static_cast<int>(data.weights.size()) > weightCapacity))
        return 1;
    uOrder = data.uOrder;
    vOrder = data.vOrder;
    uCount = data.uCount;
    vCount = data.vCount;
    uPeriodic = data.uPeriodic;
    vPeriodic = data.vPeriodic;
    dimension = data.dimension;
    uKnotCount = static_cast<int>(data.uKnots.size());
    std::copy(data.uKnots.begin(), data.uKnots.end(), uKnots);
    vKnotCount = static_cast<int>(data.vKnots.size());
    std::copy(data.vKnots.begin(), data.vKnots.end(), vKnots);
    count = pointCount;
    // A point takes three doubles in dimension 4 as well, as the weights travel in their own
    // array; 16 points need 48.
    for (int i = 0; i < pointCount; ++i)
        PutVector(data.points[i].Data(), points + 3 * i);
    if (weighted) std::copy(data.weights.begin(), data.weights.end(), weights);
    return 0;
}
