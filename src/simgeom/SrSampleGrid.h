// The surface sampled once on a grid of parameters, with the differential quantities
// the analyser's tests need, and the iso-line operations on it.
//
// Sample (i, j) is row i (u fixed at its i-th value, v running) and column j. Family 1
// is the rows, family 0 the columns. A failed evaluation leaves its sample empty (order
// -1, no normal). The grid owns its samples, its scratch lists and, on the knot grid,
// the surface's B-spline record. Building throws only what allocation or the surface
// throws; the analyser catches it.
#pragma once

#include <memory>
#include <vector>

#include "simgeom/SrFits.h"
#include "simgeom/SrAppSurface.h"

// Signed iso-curvature marking a direction too short to measure; left out of every mean.
inline constexpr double SrDegenerateCurvature = 1.0 / 1e-4 + 1.0;

struct SrSample {
    double u = 0.0, v = 0.0;
    MILVector point, d1, d2, d11, d22, d12;
    int order = -1;
    MILVector normal;
    // Family 0 (column curve, u running) and family 1 (row curve, v running).
    double k[2] = {0.0, 0.0};
    double gauss = -1.0;
};

struct SrIsoLine {
    int family = -1;
    double value = -1.0;
    int end = -1;
    int index = -1;
};

// The orders and knots are what the knot grid reads; the rest is kept as the surface gave it.
struct SrBSplineRecord {
    int uOrder = 0, vOrder = 0, uCount = 0, vCount = 0, uPeriodic = 0, vPeriodic = 0, dimension = 0;
    std::vector<double> uKnots, vKnots, points, weights;
};

// Grid sizes and the knot-grid switches, process-wide: 10, 10, 0 and 1 at load.
extern int SrGridSamplesU;
extern int SrGridSamplesV;
extern int SrUseKnotGrid;
extern int SrKnotGridAverages;

class SrSampleGrid {
public:
    SrSampleGrid(int nu, int nv);

    // The grid the analyser uses: equal steps, or the knot averages while SrUseKnotGrid is 1.
    static std::unique_ptr<SrSampleGrid> Build(SrSurfaceTrait& surface);

    int Nu() const { return m_nu; }
    int Nv() const { return m_nv; }
    int Order() const { return m_order; }
    const SrSample& At(int i, int j) const { return m_samples[i * m_nv + j]; }
    const SrBSplineRecord* Knots() const { return m_knots.get(); }

    int IsoCount(int family) const { return family == 1 ? m_nu : m_nv; }
    const SrSample& AlongIso(int family, int index, int k) const {
        return family == 1 ? At(index, k) : At(k, index);
    }
    void GridIsoLine(int family, int end, SrIsoLine& out) const;
    void IsoLinePoints(const SrIsoLine& line, SrPointList& list) const;
    void CollectNormals(SrPointList& list) const;
    void CollectIsoCurvatures(int k, SrValueList& list) const;
    double MeanIsoCurvature(int k);
    int CurvedFamily();
    int LargerEnd(int family, MILVector& v) const;

    SrPointList points;
    SrValueList values;

private:
    void Sample(SrSurfaceTrait& surface, const std::vector<double>& us, const std::vector<double>& vs);
    static std::unique_ptr<SrBSplineRecord> ReadBSpline(SrSurfaceTrait& surface);

    int m_nu;
    int m_nv;
    int m_order = -1;
    double m_u[2] = {0.0, 0.0};
    double m_v[2] = {0.0, 0.0};
    std::vector<SrSample> m_samples;
    std::unique_ptr<SrBSplineRecord> m_knots;
};
