// The analyses the face layer does not ask: scaled sections, ruled surfaces, constant
// non-positive curvature, how the iso-lines bend, and the knot lines of a B-spline.
#include <cmath>

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SrAnalysis.h"

namespace {
// The marker for an unmeasurable curvature is 1 / 1e-4 + 1 = 10001, so this bound stops it and
// lets ordinary values through.
constexpr double kBelowMarker = 10000.0;
constexpr double kFlat = 1e-6;
constexpr double kSimpleKnot = 1e-6;

double Fine() {
    return SimGeomFitFineTolerance;
}

// Scale ratios get five times the coarse tolerance: 0.005 of the mean at the default 0.001, and
// five times 1e-8 with the mode off.
double ScaleFactor() {
    return SimGeomFitRelativeOn ? 5.0 * SimGeomFitCoarseTolerance : 5e-8;
}

int Other(int family) {
    return family == 0 ? 1 : 0;
}
} // namespace

// The more curved family's iso-lines are tried as sections first, the other family's only if that
// fails. Second derivatives are needed, hence the order check.
bool SrAnalysis::ComputeSections(SrSectionDesc* desc) {
    if (m_grid->Order() < 2) return false;
    const int family = m_grid->CurvedFamily();
    return SectionFamily(Other(family), desc) || SectionFamily(family, desc);
}

// The sections of family g are the iso-lines of the other family.
bool SrAnalysis::SectionFamily(int g, SrSectionDesc* desc) {
    SrSampleGrid& grid = *m_grid;
    const int h = Other(g);
    const int sections = grid.IsoCount(h);
    const int along = grid.IsoCount(g);
    if (sections < 1 || along < 1) return false;
    // The reference section is the first line whose starting sample has a measurable curvature.
    // Both ends are tried before the interior: with five sections the order is 0, 4, 1, 2, 3.
    int reference = -1;
    for (int step = 0; step < sections && reference < 0; ++step) {
        const int index = step == 0 ? 0 : step == 1 ? sections - 1 : step - 1;
        if (grid.AlongIso(h, index, 0).k[h] < kBelowMarker) reference = index;
    }
    if (reference < 0) return false;

    SrPointList scales(sections);
    SrValueList means(sections), ratios(along);
    for (int s = 0; s < sections; ++s) {
        ratios.Clear();
        for (int j = 0; j < along; ++j) {
            // Curvature is the inverse of size, so reference over section gives the section's
            // scale. A reference curvature of 0.5 against 0.25 here gives 2: this section is twice
            // as large.
            const double a = grid.AlongIso(h, reference, j).k[h];
            const double b = grid.AlongIso(h, s, j).k[h];
            if (b > kBelowMarker) continue;
            if (b >= kFlat) {
                ratios.Append(a / b);
            } else {
                // The section is not positively curved here, so a ratio would be meaningless. A
                // curved reference rules out a scaled copy; otherwise the sample counts as scale
                // 1.
                if (a > kFlat) return false;
                ratios.Append(1.0);
            }
        }
        // A section with no measurable sample gives no scale. The others keep their true index as
        // abscissa, so the gap does not distort the line fit below.
        if (ratios.Count() == 0) continue;
        double mean = 0.0;
        if (!SrAllNearMean(ratios, ScaleFactor(), &mean)) return false;
        means.Append(mean);
        scales.Append(MILVector(s, mean, 0.0));
    }
    SrSectionDesc d;
    d.equalScale = SrAllNearMean(means, ScaleFactor()) ? 1 : 0;
    // Scales 1, 1.5, 2 at indices 0, 1, 2 lie on a line and count as linear. Equal scales count as
    // linear without a fit.
    d.linearScale = d.equalScale || SrFitLine(scales) ? 1 : 0;
    grid.GridIsoLine(h, 0, d.section);
    grid.GridIsoLine(g, 0, d.across);

    SrPointList directions(sections);
    bool perpendicular = true;
    for (int s = 0; s < sections; ++s) {
        // Only family and index matter to IsoLinePoints, so value and end are fillers. The grid's
        // scratch list is overwritten on each pass.
        grid.IsoLinePoints(SrIsoLine{h, -1.0, -1, s}, grid.points);
        SrPlaneDesc plane;
        SrLine line;
        MILVector direction;
        // A planar section is represented by its plane normal, a straight one by its own
        // direction. One collapsed to a point keeps the default vector, and any other shape ends
        // the search.
        if (SrFitPlane(grid.points, &plane))
            direction = plane.normal;
        else if (SrFitLine(grid.points, &line))
            direction = line.direction;
        else if (!SrAllEqual(grid.points, kFlat)) {
            if (desc) *desc = d;
            return false;
        }
        directions.Append(direction);
        // Perpendicularity is examined only for equal scales, at the first sample of each section,
        // and not again after one failure. With unequal scales the flag stays 1.
        if (d.equalScale && perpendicular &&
            MILVectorsPerpendicularTol(direction, grid.AlongIso(h, s, 0).normal, Fine()) == 0)
            perpendicular = false;
    }
    d.equalDirection = SrAllEqual(directions, Fine()) ? 1 : 0;
    d.perpendicular = perpendicular ? 1 : 0;
    d.allSimple = 1;
    if (desc) *desc = d;
    return true;
}

// One radius can stand for the whole surface only when all scales are equal, so that is required
// before fitting a circle to the representative section.
bool SrAnalysis::TestSectionRadius(double* radius) {
    try {
        SrSectionDesc s;
        if (!TestSections(&s) || !s.equalScale) return false;
        m_grid->IsoLinePoints(s.section, m_grid->points);
        SrCircle c;
        if (!SrFitCircle(m_grid->points, &c)) return false;
        if (radius) *radius = c.radius;
        return true;
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestCircularSections() {
    try {
        SrSectionDesc s;
        if (!TestSections(&s)) return false;
        m_grid->IsoLinePoints(s.section, m_grid->points);
        return SrFitCircle(m_grid->points);
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestRuled(SrRuledDesc* desc) {
    try {
        SrSectionDesc s;
        if (!TestSections(&s)) return false;
        SrSampleGrid& g = *m_grid;
        // The rails are the two boundary lines of the family that crosses the straight one. If the
        // section is straight they come from the across family, otherwise from the section family.
        int railFamily = -1;
        g.IsoLinePoints(s.section, g.points);
        if (SrFitLine(g.points)) {
            railFamily = s.across.family;
        } else {
            g.IsoLinePoints(s.across, g.points);
            if (SrFitLine(g.points)) railFamily = s.section.family;
        }
        if (railFamily < 0 || s.perpendicular != 1) return false;
        if (desc) {
            g.GridIsoLine(railFamily, 0, desc->first);
            g.GridIsoLine(railFamily, 1, desc->last);
        }
        return true;
    } catch (...) {
        return false;
    }
}

// Accepts a Gaussian curvature that is constant and at most 1e-6, so flat surfaces pass as well.
// The grid's values list is overwritten, and no measurable sample means no.
bool SrAnalysis::ComputeCurvature() {
    SrSampleGrid& g = *m_grid;
    if (g.Order() < 2) return false;
    g.values.Clear();
    for (int i = 0; i < g.Nu(); ++i)
        for (int j = 0; j < g.Nv(); ++j)
            if (g.At(i, j).gauss < kBelowMarker) g.values.Append(g.At(i, j).gauss);
    double mean = 0.0;
    return SrAllNearMean(g.values, Fine(), &mean) && mean <= kFlat;
}

// Each family gets a class: 0 flat, 1 all at least the fine tolerance, 2 all at most it, -1 mixed.
// Any classification counts as success; only an exception gives false.
bool SrAnalysis::TestCurvatureSigns(SrCurvatureSignDesc* desc) {
    try {
        SrSampleGrid& g = *m_grid;
        int classes[2];
        for (int f = 0; f < 2; ++f) {
            g.CollectIsoCurvatures(f, g.values);
            double mean = 0.0;
            if (SrAllNearMean(g.values, Fine(), &mean) && std::fabs(mean) < kFlat)
                classes[f] = 0;
            else if (SrAllAtLeast(g.values, Fine()))
                classes[f] = 1;
            else if (SrAllAtMost(g.values, Fine()))
                classes[f] = 2;
            else
                classes[f] = -1;
        }
        // Flatness is decided before mixed signs, so classes 0 and -1 give kind 1, not -1. Two
        // bent families give 2 for equal classes and 3 for classes 1 and 2.
        int kind = 3;
        if (classes[0] == 0 && classes[1] == 0)
            kind = 0;
        else if (classes[0] == 0 || classes[1] == 0)
            kind = 1;
        else if (classes[0] == -1 || classes[1] == -1)
            kind = -1;
        else if (classes[0] == classes[1])
            kind = 2;
        if (desc) *desc = SrCurvatureSignDesc{classes[0], classes[1], kind};
        return true;
    } catch (...) {
        return false;
    }
}

// 1 when the crossing family's curvatures along the line are all about 0, plus 2 when
// the derivatives across it all equal the first.
int SrAnalysis::KnotLineCode(const SrIsoLine& line) {
    SrSampleGrid& g = *m_grid;
    const int crossing = Other(line.family);
    const int n = g.IsoCount(crossing);
    SrValueList curvatures(n);
    SrPointList derivatives(n);
    for (int k = 0; k < n; ++k) {
        const SrSample& s = g.AlongIso(line.family, line.index, k);
        if (s.k[crossing] < kBelowMarker) curvatures.Append(s.k[crossing]);
        // On a family 1 line u is fixed, so d1 is the derivative leading off the line; on family 0
        // it is d2.
        derivatives.Append(line.family == 1 ? s.d1 : s.d2);
    }
    double mean = 0.0;
    int code = SrAllNearMean(curvatures, kFlat, &mean) && std::fabs(mean) < kFlat ? 1 : 0;
    if (SrAllEqual(derivatives, Fine())) code += 2;
    return code;
}

// The knots reported run along the lines of the curved family. desc must not be null, and is
// filled only after the knots have passed.
bool SrAnalysis::ComputeKnotSections(SrKnotLineDesc* desc) {
    SrSampleGrid& g = *m_grid;
    const SrBSplineRecord* record = g.Knots();
    // A record exists only if the grid was built with SrUseKnotGrid at 1 and the surface delivered
    // its B-spline data.
    if (!record) return false;
    const int f = g.CurvedFamily();
    // Iso-lines of family 1 sit at u values: the u knots place them.
    const bool u = Other(f) == 1;
    const int order = u ? record->uOrder : record->vOrder;
    const std::vector<double>& knots = u ? record->uKnots : record->vKnots;
    const int count = static_cast<int>(knots.size());
    if (count == 0) return false;
    std::vector<double> simple{knots[0]};
    // The end knots are stepped over and each interior one must be simple. Order 4 with
    // 0,0,0,0,1,2,2,2,2 visits indices 4 and 5 and yields 0, 1, 2; a doubled interior 1 would
    // return false.
    for (int i = order; i <= count - order && i < count; ++i) {
        if (i < 0) continue;
        if (knots[i] - simple.back() < kSimpleKnot) return false;
        simple.push_back(knots[i]);
    }
    desc->family = f;
    g.GridIsoLine(f, 0, desc->first);
    g.GridIsoLine(f, 1, desc->last);
    desc->knots = simple;
    desc->firstCode = KnotLineCode(desc->first);
    desc->lastCode = KnotLineCode(desc->last);
    return true;
}
