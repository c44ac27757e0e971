// The slot cache and the kind tests: plane, normals on one circle, revolution, and the
// cone, cylinder, torus and sphere tests built on them.
#include "simgeom/SrAnalysis.h"

#include <cmath>

#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {
constexpr double kPoleTolerance = 1e-6;
// In radians; TestCone uses it only to decide whether to orient the axis, not to turn a surface
// down.
constexpr double kConeAngle = 1e-4;
constexpr double kCylinderAngle = 1e-10;
constexpr double kOnAxis = 1e-6;

// Read at each call, so a later SetSimGeomFitRelative affects the tests still to be computed;
// answers already in a slot stay.
double FineTolerance() {
    return SimGeomFitFineTolerance;
}
} // namespace

SrAnalysis::SrAnalysis(std::unique_ptr<SrSampleGrid> grid) : m_grid(std::move(grid)) {
    for (int& s : m_state)
        s = -1;
}

// Answers from the cached state, computing first when it is -1. That step sets the state only
// after the compute and the copy have succeeded, so an exception answers no but leaves the slot
// open for another try, and a stored 1 comes with a description. Without a grid the state stays -1
// and the answer is no.
template <class Desc, class Compute>
bool SrAnalysis::Slot(int slot, std::unique_ptr<Desc>& kept, Desc* desc, Compute compute) {
    try {
        // A plane is never reported as an extrusion, a revolution or sections.
        if ((slot == SR_SLOT_EXTRUSION || slot == SR_SLOT_REVOLUTION || slot == SR_SLOT_SECTIONS) &&
            TestPlane()) {
            m_state[slot] = 0;
            return false;
        }
        if (m_state[slot] == -1 && m_grid) {
            Desc local{};
            const bool yes = compute(&local);
            if (yes) kept = std::make_unique<Desc>(local);
            m_state[slot] = yes ? 1 : 0;
        }
        if (m_state[slot] == 1 && desc && kept) *desc = *kept;
        return m_state[slot] == 1;
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestPlane(SrPlaneDesc* desc) {
    return Slot(SR_SLOT_PLANE, m_plane, desc, [this](SrPlaneDesc* d) { return ComputePlane(d); });
}

bool SrAnalysis::TestExtrusion(SrNormalCircleDesc* desc) {
    return Slot(SR_SLOT_EXTRUSION, m_extrusion, desc,
                [this](SrNormalCircleDesc* d) { return ComputeExtrusion(d); });
}

bool SrAnalysis::TestRevolution(SrRevolutionDesc* desc) {
    return Slot(SR_SLOT_REVOLUTION, m_revolution, desc,
                [this](SrRevolutionDesc* d) { return ComputeRevolution(d); });
}

bool SrAnalysis::TestSections(SrSectionDesc* desc) {
    return Slot(SR_SLOT_SECTIONS, m_sections, desc, [this](SrSectionDesc* d) { return ComputeSections(d); });
}

bool SrAnalysis::TestConstantNonPositiveCurvature() {
    return Slot(SR_SLOT_CURVATURE, m_curvature, static_cast<unsigned char*>(nullptr),
                [this](unsigned char*) { return ComputeCurvature(); });
}

bool SrAnalysis::TestKnotSections(SrKnotLineDesc* desc) {
    return Slot(SR_SLOT_KNOTS, m_knots, desc, [this](SrKnotLineDesc* d) { return ComputeKnotSections(d); });
}

// Flat means that the collected normals all agree with the first within the fine tolerance. The
// point comes from the middle of the grid, and the mean normal is stored without rescaling to unit
// length.
bool SrAnalysis::ComputePlane(SrPlaneDesc* desc) {
    SrSampleGrid& g = *m_grid;
    g.CollectNormals(g.points);
    MILVector mean;
    if (!SrAllEqual(g.points, FineTolerance(), &mean)) return false;
    desc->point = g.At(g.Nu() / 2, g.Nv() / 2).point;
    desc->normal = mean;
    return true;
}

bool SrAnalysis::ComputeExtrusion(SrNormalCircleDesc* desc) {
    SrSampleGrid& g = *m_grid;
    g.CollectNormals(g.points);
    SrCircle circle;
    if (!SrFitCircle(g.points, &circle)) return false;
    // The normals are treated as points, so the centre's length is its offset from the origin. A
    // cylinder's normals give offset 0 and angle 0; a cone with a half angle of 30 degrees gives
    // offset 0.5 and radius 0.866, for which atan2 returns 30 degrees in radians.
    desc->angle = std::fabs(std::atan2(circle.centre.Length(), circle.radius));
    const int family = g.CurvedFamily();
    MILVector towards;
    const int end = g.LargerEnd(family, towards);
    // The sign of the fitted axis depends on the points picked, so it is turned against the
    // direction LargerEnd reports; TestCone builds on this.
    MILVector axis = circle.axis;
    if (MILDot(towards, axis) > 0.0) axis = MILNegate(axis);
    desc->axis = axis;
    g.GridIsoLine(family, end, desc->end);
    // This replaces the normals in the shared list, so their circle has to be fitted before it.
    g.IsoLinePoints(desc->end, g.points);
    SrPlaneDesc plane;
    desc->planarEnd =
        SrFitPlane(g.points, &plane) && MILVectorsParallelTol(plane.normal, axis, FineTolerance()) != 0 ? 1
                                                                                                        : 0;
    desc->second = 0;
    return true;
}

bool SrAnalysis::ComputeRevolution(SrRevolutionDesc* desc) {
    const int family = m_grid->CurvedFamily();
    return FamilyRevolution(family, desc) || FamilyRevolution(family == 0 ? 1 : 0, desc);
}

// Each iso-line of the family must be a circle or a pole, the circles' axes must agree, and their
// centres must lie on a line parallel to that axis. At least two distinct centres are needed,
// since SrFitLine refuses fewer.
bool SrAnalysis::FamilyRevolution(int family, SrRevolutionDesc* desc) {
    SrSampleGrid& g = *m_grid;
    const int count = g.IsoCount(family);
    SrPointList axes(count), centres(count);
    MILVector reference;
    for (int index = 0; index < count; ++index) {
        const SrIsoLine line{family, -1.0, -1, index};
        g.IsoLinePoints(line, g.points);
        if (SrAllEqual(g.points, kPoleTolerance)) continue;
        SrCircle circle;
        if (!SrFitCircle(g.points, &circle)) return false;
        MILVector axis = circle.axis;
        // Fits may return opposite axes for like circles, so later ones are flipped to the side of
        // the first; otherwise (0,0,1) and (0,0,-1) would fail the agreement test below.
        if (axes.Count() == 0)
            reference = axis;
        else if (MILDot(axis, reference) < 0.0)
            axis = MILNegate(axis);
        axes.Append(axis);
        centres.Append(circle.centre);
    }
    MILVector meanAxis;
    SrLine line;
    if (!SrAllEqual(axes, FineTolerance(), &meanAxis) || !SrFitLine(centres, &line)) return false;
    if (MILVectorsParallelTol(meanAxis, line.direction, FineTolerance()) == 0) return false;
    if (!desc) return true;
    desc->axisPoint = centres.At(0);
    desc->axisDirection = meanAxis;
    g.GridIsoLine(family == 0 ? 1 : 0, 0, desc->profile);
    g.IsoLinePoints(desc->profile, g.points);
    desc->meridian = 0;
    // The profile is a meridian when it stays planar after two points of the axis join it. A
    // straight profile fixes no plane by itself, so meridian stays 0.
    if (SrFitPlane(g.points)) {
        g.points.Append(desc->axisPoint);
        g.points.Append(MILAdd(desc->axisPoint, meanAxis));
        desc->meridian = SrFitPlane(g.points) ? 1 : 0;
    }
    return true;
}

namespace {
// The circle through the points of an iso-line, and the normal-circle description it
// belongs to: steps shared by the cone and cylinder tests.
bool EndCircle(SrAnalysis& a, SrNormalCircleDesc& e, SrCircle& c) {
    if (!a.TestExtrusion(&e)) return false;
    SrSampleGrid& g = a.Grid();
    // The list is scratch that other tests refill, so the points are collected again even when the
    // slot was already answered.
    g.IsoLinePoints(e.end, g.points);
    return SrFitCircle(g.points, &c) && e.planarEnd == 1;
}

// The circle of the profile of a revolution, for the torus and sphere tests.
bool ProfileCircle(SrAnalysis& a, SrRevolutionDesc& r, SrCircle& c) {
    if (!a.TestRevolution(&r)) return false;
    SrSampleGrid& g = a.Grid();
    g.IsoLinePoints(r.profile, g.points);
    return SrFitCircle(g.points, &c);
}
} // namespace

bool SrAnalysis::TestCone(SrConeDesc* desc) {
    try {
        SrNormalCircleDesc e;
        SrCircle c;
        if (!EndCircle(*this, e, c)) return false;
        if (!desc) return true;
        // A cone's axis is brought to the side of e.axis and then reversed: with e.axis (0,0,1),
        // both (0,0,1) and (0,0,-1) end as (0,0,-1). Below kConeAngle the fitted sign is kept.
        MILVector axis = c.axis;
        const bool cone = std::fabs(e.angle) >= kConeAngle;
        if (MILDot(axis, e.axis) < -kConeAngle && cone) axis = MILNegate(axis);
        if (cone) axis = MILNegate(axis);
        *desc = SrConeDesc{c.centre, axis, c.radius, e.angle, e.second};
        return true;
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestCylinder(SrCylinderDesc* desc) {
    try {
        SrNormalCircleDesc e;
        SrCircle c;
        if (!EndCircle(*this, e, c) || e.angle > kCylinderAngle) return false;
        if (desc) *desc = SrCylinderDesc{c.centre, c.axis, c.radius};
        return true;
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestTorus(SrTorusDesc* desc) {
    try {
        SrRevolutionDesc r;
        SrCircle c;
        if (!ProfileCircle(*this, r, c) || r.meridian != 1) return false;
        if (!desc) return true;
        // The profile circle's centre dropped onto the axis is the torus centre: for the z axis
        // and a profile centre (5,0,2) that is (0,0,2), with major radius 5.
        const MILVector foot = SrProjectOnLine(SrLine{r.axisPoint, r.axisDirection}, c.centre);
        *desc = SrTorusDesc{foot, r.axisDirection, MILDifference(foot, c.centre).Length(), c.radius};
        return true;
    } catch (...) {
        return false;
    }
}

bool SrAnalysis::TestSphere(SrSphereDesc* desc) {
    try {
        SrRevolutionDesc r;
        SrCircle c;
        if (!ProfileCircle(*this, r, c)) return false;
        // The profile circle must be centred on the axis, within an absolute distance that
        // SetSimGeomFitRelative does not change, and lie in a plane through the axis.
        if (!SrNearLine(SrLine{r.axisPoint, r.axisDirection}, c.centre, kOnAxis) || r.meridian != 1)
            return false;
        if (desc) *desc = SrSphereDesc{c.centre, c.radius};
        return true;
    } catch (...) {
        return false;
    }
}
