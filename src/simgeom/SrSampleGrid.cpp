/*
 * Evaluates a surface once over a grid of parameters and answers later questions from the stored
 * samples. Build chooses the parameters, from equal steps or B-spline knots, then Sample evaluates
 * each point and Complete derives its normal and curvatures. The iso-line functions afterwards
 * only read those samples, so the surface is not needed again. The public lists are shared scratch
 * space: MeanIsoCurvature and CurvedFamily overwrite values, so a caller must finish with its
 * contents first.
 */
#include "simgeom/SrSampleGrid.h"

#include <algorithm>
#include <cmath>

#include "MIL/Common/KMIL/MILVectorMath.h"

// Build reads these four settings, so a change affects only grids built afterwards.
int SrGridSamplesU = 10;
int SrGridSamplesV = 10;
int SrUseKnotGrid = 0;
int SrKnotGridAverages = 1;

namespace {
constexpr double kShortDerivative = 1e-11;
constexpr double kShortNormal = 1e-9;
constexpr double kShortNormalCollected = 1e-10;
constexpr double kFlatMetric = 1e-6;
// Host data must not make the knot grid sample without bound.
constexpr int kMaxKnotSamples = 100;

// The vector c points towards the centre of curvature and its length is 1 / radius; the result is
// negative when c points against cross. For da = (2,0,0) and daa = (0,4,0), c is (0,16,0) / 16 =
// (0,1,0), giving 1 or -1.
double IsoCurvature(const MILVector& da, const MILVector& daa, const MILVector& cross) {
    const double len = da.Length();
    if (len <= kShortDerivative) return SrDegenerateCurvature;
    const double dd = MILDot(da, da);
    const MILVector c = MILDivide(MILCross(MILCross(da, daa), da), dd * dd);
    const double k = c.Length();
    return MILDot(cross, c) < 0.0 ? -k : k;
}

// The normal must be set before the second-order part, which projects the second derivatives onto
// it. Samples of lower order keep their default curvatures.
void Complete(SrSample& s) {
    const MILVector cross = MILCross(s.d1, s.d2);
    if (s.order >= 1) s.normal = cross.Length() < kShortNormal ? MILVector() : MILNormalise(cross);
    if (s.order < 2) return;
    s.k[0] = IsoCurvature(s.d1, s.d11, cross);
    s.k[1] = IsoCurvature(s.d2, s.d22, cross);
    const double e = MILDot(s.d1, s.d1), f = MILDot(s.d1, s.d2), g = MILDot(s.d2, s.d2);
    const double l = MILDot(s.normal, s.d11), m = MILDot(s.normal, s.d12), n = MILDot(s.normal, s.d22);
    const double metric = e * g - f * f;
    // Gaussian curvature from the two fundamental forms. With e = g = 4, f = 0, l = n = 2 and m =
    // 0 it is 4 / 16 = 0.25, as on a sphere of radius 2. Nearly parallel or very short derivatives
    // make the divisor tiny, so the marker is stored instead.
    s.gauss = metric >= kFlatMetric ? (l * n - m * m) / metric : SrDegenerateCurvature;
}

// Both ends of the range are included: ten samples over 0 to 4.5 are 0.5 apart. A single sample
// sits at the start, which also avoids dividing by zero.
std::vector<double> EqualSteps(const double* range, int n) {
    std::vector<double> values(n > 0 ? n : 0);
    const double length = range[1] - range[0];
    for (int i = 0; i < n; ++i)
        values[i] = n > 1 ? range[0] + length * i / (n - 1) : range[0];
    return values;
}

// Means of the knots over windows of order - 1, at most kMaxKnotSamples of them; empty
// when the order or the knot vector gives no window.
std::vector<double> KnotAverages(const std::vector<double>& knots, int order) {
    std::vector<double> values;
    const int count = static_cast<int>(knots.size());
    const int window = order - 1;
    if (order < 2 || count < window + 2) return values;
    // Starting at 1 and stopping before the last knot gives one mean per control point. Order 4
    // with 0,0,0,0,1,2,2,2,2 gives 0, 1/3, 1, 5/3, 2.
    for (int i = 1; i < count - window && static_cast<int>(values.size()) < kMaxKnotSamples; ++i) {
        double sum = 0.0;
        for (int k = i; k <= i + order - 2; ++k)
            sum += knots[k];
        values.push_back(sum / window);
    }
    return values;
}
} // namespace

SrSampleGrid::SrSampleGrid(int nu, int nv)
    : points(nu * nv), values(nu * nv), m_nu(nu), m_nv(nv),
      // Copies of one empty sample: cheaper than constructing each in place.
      m_samples(static_cast<size_t>(nu * nv), SrSample()) {}

// Works in two calls: the first reports sizes, the second fills buffers of those sizes. Any
// refusal yields null.
std::unique_ptr<SrBSplineRecord> SrSampleGrid::ReadBSpline(SrSurfaceTrait& surface) {
    int uCount = 0, vCount = 0, uKnots = 0, vKnots = 0, count = 0;
    if (surface.GetBSplineSizes(uCount, vCount, uKnots, vKnots, count) != 0) return nullptr;
    // A negative count would turn into a huge unsigned size in the resizes below.
    if (uKnots < 0 || vKnots < 0 || count < 0) return nullptr;
    auto record = std::make_unique<SrBSplineRecord>();
    record->uKnots.resize(uKnots);
    record->vKnots.resize(vKnots);
    record->points.resize(3 * static_cast<size_t>(count));
    record->weights.resize(count);
    int uk = 0, vk = 0, c = 0;
    if (surface.GetBSplineData(record->uOrder, record->vOrder, record->uCount, record->vCount,
                               record->uPeriodic, record->vPeriodic, record->dimension, uk,
                               record->uKnots.data(), uKnots, vk, record->vKnots.data(), vKnots, c,
                               record->points.data(), 3 * count, record->weights.data(), count) != 0)
        return nullptr;
    // The knot vectors are cut to the counts actually delivered, since KnotAverages relies on
    // their size.
    record->uKnots.resize(uk);
    record->vKnots.resize(vk);
    return record;
}

std::unique_ptr<SrSampleGrid> SrSampleGrid::Build(SrSurfaceTrait& surface) {
    double low[2] = {0.0, 0.0}, high[2] = {0.0, 0.0};
    surface.GetParamRange(low, high);
    // The limits are put in ascending order, so a reversed range still gives end 0 the lower
    // value.
    const double u[2] = {std::min(low[0], high[0]), std::max(low[0], high[0])};
    const double v[2] = {std::min(low[1], high[1]), std::max(low[1], high[1])};
    std::unique_ptr<SrBSplineRecord> record;
    std::vector<double> us, vs;
    if (SrUseKnotGrid == 1) {
        record = ReadBSpline(surface);
        if (record && SrKnotGridAverages != 0) {
            us = KnotAverages(record->uKnots, record->uOrder);
            vs = KnotAverages(record->vKnots, record->vOrder);
        }
    }
    // Both directions fall back together if either has no averages. The record is still kept, so
    // knot questions can be answered on an equally spaced grid.
    if (us.empty() || vs.empty()) {
        us = EqualSteps(u, SrGridSamplesU);
        vs = EqualSteps(v, SrGridSamplesV);
    }
    auto grid = std::make_unique<SrSampleGrid>(static_cast<int>(us.size()), static_cast<int>(vs.size()));
    std::copy(u, u + 2, grid->m_u);
    std::copy(v, v + 2, grid->m_v);
    grid->m_knots = std::move(record);
    grid->Sample(surface, us, vs);
    return grid;
}

void SrSampleGrid::Sample(SrSurfaceTrait& surface, const std::vector<double>& us,
                          const std::vector<double>& vs) {
    for (int i = 0; i < m_nu; ++i)
        for (int j = 0; j < m_nv; ++j) {
            double p[3], du[3], dv[3], duu[3], dvv[3], duv[3];
            int order = -1;
            SrSample& s = m_samples[i * m_nv + j];
            s.u = us[i];
            s.v = vs[j];
            if (surface.Evaluate(us[i], vs[j], p, &order, du, dv, duu, dvv, duv) != 0) continue;
            s.point.Set(p);
            s.d1.Set(du);
            s.d2.Set(dv);
            s.d11.Set(duu);
            s.d22.Set(dvv);
            s.d12.Set(duv);
            s.order = order;
            Complete(s);
        }
    // The first corner speaks for the whole grid: if its evaluation failed, the order is -1 and
    // tests needing second derivatives refuse.
    if (!m_samples.empty()) m_order = m_samples[0].order;
}

// The index comes from the grid but the value from the parameter range, so on a knot grid the
// value need not equal the sampled parameter.
void SrSampleGrid::GridIsoLine(int family, int end, SrIsoLine& out) const {
    const double* range = family == 1 ? m_u : m_v;
    out.family = family;
    out.end = end;
    if (end == 0) {
        out.index = 0;
        out.value = range[0];
    } else if (end == 1) {
        out.index = IsoCount(family) - 1;
        out.value = range[1];
    } else {
        out.index = 0;
        out.value = 0.0;
    }
}

void SrSampleGrid::IsoLinePoints(const SrIsoLine& line, SrPointList& list) const {
    list.Clear();
    const int n = IsoCount(line.family == 1 ? 0 : 1);
    for (int k = 0; k < n; ++k)
        list.Append(AlongIso(line.family, line.index, k).point);
}

void SrSampleGrid::CollectNormals(SrPointList& list) const {
    list.Clear();
    for (const SrSample& s : m_samples)
        if (s.normal.Length() > kShortNormalCollected) list.Append(s.normal);
}

void SrSampleGrid::CollectIsoCurvatures(int k, SrValueList& list) const {
    list.Clear();
    for (const SrSample& s : m_samples)
        if (s.k[k] < 10000.0) list.Append(s.k[k]);
}

double SrSampleGrid::MeanIsoCurvature(int k) {
    CollectIsoCurvatures(k, values);
    return SrMean(values);
}

// The sign is dropped after averaging, so bends in opposite directions cancel. Means of -0.5 for
// family 1 and 0.2 for family 0 give 1, and a tie also gives 1.
int SrSampleGrid::CurvedFamily() {
    const double k1 = std::fabs(MeanIsoCurvature(1));
    const double k0 = std::fabs(MeanIsoCurvature(0));
    return k1 >= k0 ? 1 : 0;
}

// Compares the first step along the two boundary lines and returns the end with the longer one, 0
// on a tie. The vector between their starting points is negated together with the answer, so it
// keeps the same sense relative to the larger end.
int SrSampleGrid::LargerEnd(int family, MILVector& v) const {
    const int last = IsoCount(family) - 1;
    v = MILVector();
    // Measuring a step takes two samples along the line; without them the answer is 0 with a
    // default vector.
    if (last < 0 || IsoCount(family == 1 ? 0 : 1) < 2) return 0;
    const MILVector firstStart = AlongIso(family, 0, 0).point;
    const MILVector lastStart = AlongIso(family, last, 0).point;
    const double firstStep = MILDifference(AlongIso(family, 0, 1).point, firstStart).Length();
    const double lastStep = MILDifference(AlongIso(family, last, 1).point, lastStart).Length();
    v = MILDifference(firstStart, lastStart);
    if (firstStep < lastStep) {
        v = MILNegate(v);
        return 1;
    }
    return 0;
}
