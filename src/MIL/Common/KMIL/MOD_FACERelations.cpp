// Relations between two faces of a body: one surface, the junction, the nearest
// coedge and how far a neighbour reaches from the common edge.
#include <cfloat>
#include <cmath>

#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILFaceRelations.h"
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/Common/KMIL/mil_plane.h"

namespace {

constexpr double kPi = 3.14159265358979;

// One tolerance serves both radii and angles. The comparison is strict, and a NaN compares as
// different.
bool Within(double a, double b) {
    return std::fabs(a - b) < MILPositionTolerance;
}

}  // namespace

// Samples a's parameter rectangle in four steps each way and asks b for the parameters of every
// point. For u from 0 to 8 the samples are 0, 2, 4 and 6, so the upper bound is left out. The test
// is one-sided: swapping a and b samples other points.
bool MILFaceSamplesOnSurface(const MOD_FACE& a, const MOD_FACE& b) {
    double bounds[4] = {};
    a.uv_bounds(bounds);
    const double du = (bounds[1] - bounds[0]) / 4, dv = (bounds[3] - bounds[2]) / 4;
    const MOD_SURFACE sa = a.surface(), sb = b.surface();
    // A degenerate range would never advance.
    if (!(du > 0.0) || !(dv > 0.0)) return false;
    for (double u = bounds[0]; u < bounds[1]; u += du) {
        for (double v = bounds[2]; v < bounds[3]; v += dv) {
            MILPosition p;
            MILUnitVector n;
            sa.point_normal_at(MILParPos(u, v), p, n);
            MILParPos uv;
            if (!sb.param_at(p, uv)) return false;
        }
    }
    return true;
}

namespace {

// One surface under both faces. swept reads the finer kinds that keep extruded (5)
// and revolved (6) surfaces apart from the other surfaces.
bool SameSurface(const MOD_FACE& f, const MOD_FACE& g, bool swept) {
    const auto params = [swept](const MOD_FACE& face, int& k, MILPosition& p, MILUnitVector& d, double& a,
                                double& b) {
        bool flag = false;
        if (!swept) return face.analytic_params(k, flag, p, d, a, b);
        unsigned kind = 7;
        const bool done = MILFace(face.host_face()).GetAnalyticOrSweptParams(kind, flag, p, d, a, b).GetValue();
        k = static_cast<int>(kind);
        return done;
    };
    int kf = 5, kg = 5;
    MILPosition pf, pg;
    MILUnitVector df, dg;
    double af = 0, bf = 0, ag = 0, bg = 0;
    // Both faces must give parameters, so the starting values above are never compared.
    if (!params(f, kf, pf, df, af, bf) || !params(g, kg, pg, dg, ag, bg)) return false;
    // Kind 4 has no parameters to compare, so that face is sampled against the other one. This has
    // to come before the test for equal kinds, since the other face may be of any kind.
    if (kf == 4) return MILFaceSamplesOnSurface(f, g);
    if (kg == 4) return MILFaceSamplesOnSurface(g, f);
    if (kf != kg) return false;
    switch (kf) {
    case 0: {
        if (swept) {
            // The swept mode also wants the line between the two roots to be perpendicular to both
            // normals, which means a cosine near zero.
            const MILUnitVector u = MILPositionDifference(pg, pf).MILMakeUnit();
            if (!(std::fabs(MILCosAngle(u, df)) < MILPositionTolerance) ||
                !(std::fabs(MILCosAngle(u, dg)) < MILPositionTolerance))
                return false;
        }
        const mil_plane p1(pf, df), p2(pg, dg);
        // Faces on the same plane may have opposite normals, so the second plane is also tried
        // reversed.
        return MILPlanesCoincide(p1, p2) || MILPlanesCoincide(p1, MILPlaneReversed(p2));
    }
    case 5:
    case 6:
        // Without swept these kinds never match, because in the plain numbering 5 means unknown.
        return swept && MILAxesCoincide(df, pf, dg, pg) && MILFaceSamplesOnSurface(f, g);
    case 1:
        if (!MILAxesCoincide(df, pf, dg, pg) || !Within(bf, bg)) return false;
        // With a half angle of about zero this is a cylinder, and equal radii on one axis are
        // enough.
        if (std::fabs(bf) < MILPositionTolerance) return Within(af, ag);
        // The two roots may sit at different heights of one cone, so the radii may differ by
        // tan(half angle) times the distance between the roots. Radii 5 and 8 at 45 degrees match
        // when the roots are 3 apart.
        return MILVectorsParallel(df, dg) == 1 &&
               std::fabs(std::fabs(af - ag) - std::tan(bf) * MILDistance(pf, pg)) < MILPositionTolerance;
    case 3:
        return MILAxesCoincide(df, pf, dg, pg) && Within(af, ag) && Within(bf, bg);
    case 2:
        return pf == pg && Within(af, ag);
    default:
        return false;
    }
}

}  // namespace

bool MOD_FACE::is_same_surface(const MOD_FACE& other) const {
    return SameSurface(*this, other, false);
}

bool MOD_FACE::is_same_surface_swept(const MOD_FACE& other) const {
    return SameSurface(*this, other, true);
}

// The return value says only that a common coedge exists. The flag becomes 0 for junction classes
// 1 and 3 and 1 for classes 0 and 2; otherwise it is left untouched, so the caller should set it
// beforehand.
bool MOD_FACE::junction_with(MOD_FACE other, int* flag) const {
    const MOD_COEDGE c = first_common_coedge(other);
    if (c.is_null()) return false;
    if (c.partner_face().host_face() == other.host_face()) {
        const int k = c.junction_class();
        if (flag && (k == 1 || k == 3)) *flag = 0;
        if (flag && (k == 0 || k == 2)) *flag = 1;
    }
    return true;
}

void MOD_FACE::class_one_inner_loops(MOD_ENTITY_LIST& list) const {
    MDLEntityList loops;
    valid_loops(loops);
    for (int i = 0; i < loops.GetCount(); ++i) {
        const MOD_LOOP loop(static_cast<ILoop*>(loops.GetAt(i)));
        if (loop.is_external()) continue;
        // The class of the first coedge stands for the whole loop; the others are not looked at.
        if (loop.first_coedge().junction_class() == 1) list.append_unique(loop.host_loop());
    }
}

MOD_COEDGE MOD_FACE::nearest_coedge(MILPosition point) const {
    MDLEntityList loops;
    valid_loops(loops);
    MOD_COEDGE best;
    double bestDistance = DBL_MAX;
    for (int i = 0; i < loops.GetCount(); ++i) {
        MDLEntityList coedges;
        MOD_LOOP(static_cast<ILoop*>(loops.GetAt(i))).coedges(coedges);
        for (int j = 0; j < coedges.GetCount(); ++j) {
            const MOD_COEDGE c(static_cast<ICoEdge*>(coedges.GetAt(j)));
            MILPosition closest;
            c.edge().closest_point(point, 0, closest);
            const double d = MILDistance(closest, point);
            // A later coedge must be nearer by more than the tolerance to win. When two coedges
            // meet at the closest corner, the one listed first is kept.
            if (best.is_null() || d < bestDistance - MILPositionTolerance) {
                best = c;
                bestDistance = d;
            }
        }
    }
    return best;
}

// Measures how far the neighbour's coedges reach from the common edge along this face's plane
// normal. Mode 0 looks along the normal and needs junction class 1; mode 1 looks against it and
// needs class 0. The smallest or largest reach is returned, and 0.0 stands for no result.
double MOD_FACE::offset_from(MOD_FACE neighbour, int mode, bool nearest) const {
    const MOD_COEDGE common = first_common_coedge(neighbour);
    double theta = 0.0;
    const int k = common.is_null() ? -1 : common.junction_class(&theta);
    // The shift by half a turn brings both classes to one scale, with r in half turns. For class 1
    // an angle of 3/2 pi becomes pi/2, so r is 0.5, a right angle.
    if (k == 1) theta -= kPi;
    if (k == 0) theta += kPi;
    const double r = theta / kPi;
    if (!junction_with(neighbour)) return 0.0;
    if (!((mode == 0 && k == 1) || (mode == 1 && k == 0))) return 0.0;
    if (neighbour.surface().kind() == 0 && neighbour.num_edges() <= 2) return 0.0;

    const MILUnitVector n = plane_normal();
    const MILUnitVector dm = mode == 0 ? n : MILNegateUnit(n);
    const MOD_COEDGE partner = common.partner();
    const MILPosition s = partner.start_position();

    MDLEntityList coedges;
    MOD_LOOP loop = neighbour.first_valid_loop();
    // The loop count bounds the walk, so it ends even if next_valid never returns null.
    for (int i = neighbour.num_valid_loops(); i > 0 && !loop.is_null(); --i) {
        loop.coedges(coedges);
        loop = loop.next_valid();
    }
    const bool quarter = r > 0.5 - MILPositionTolerance && r < 0.5 + MILPositionTolerance &&
                         neighbour.num_outer_loops() == 1;
    bool any = false;
    double best = 0.0;
    for (int i = 0; i < coedges.GetCount(); ++i) {
        const MOD_COEDGE d(static_cast<ICoEdge*>(coedges.GetAt(i)));
        // The common edge itself has no reach to measure.
        if (d.host_coedge() == partner.host_coedge()) continue;
        MILPosition q = d.start_position();
        MILPosition qp = q.ProjectOnLine(s, n);
        // A point that coincides with s or projects onto it gives no length, so the other end is
        // tried. A coedge rising from height 0 to 10 above s is thus measured by its end, as 10.
        if (q == s || qp == s) {
            q = d.end_position();
            qp = q.ProjectOnLine(s, n);
            if (q == s || qp == s) continue;
        }
        // At a right angle with a single outer loop, a point counts only if its projection onto
        // this face's plane falls on the face.
        if (quarter) {
            MILPosition root;
            MILUnitVector normal;
            if (!surface().plane_params(root, normal) && !plane_params(root, normal)) continue;
            if (!contains_point(q.ProjectOnPlane(root, normal), false)) continue;
        }
        MILVector v;
        // A circular edge can reach beyond its end points, so it is measured by its extreme point
        // along the direction instead.
        if (MILCoEdge(d.host_coedge()).GetHostCircle(nullptr, nullptr) == 0) {
            v = MILPositionDifference(qp, s);
        } else {
            MILPosition ahead, behind;
            d.extreme_points(dm, ahead, behind);
            v = MILPositionDifference(behind.ProjectOnLine(s, n), s);
            if (v.Length() <= MILPositionTolerance) continue;
        }
        // Both vectors have unit length and lie along the normal's line, so they differ by about 0
        // on the wanted side and about 2 on the other.
        if (MILDifference(MILNormalise(v), dm).Length() > MILPositionTolerance) continue;
        const double length = v.Length();
        // The first length is taken unconditionally; compared with the initial 0.0, no length
        // would ever count as the nearest.
        if (!any || (nearest ? length < best : length > best)) best = length;
        any = true;
    }
    return any ? best : 0.0;
}
