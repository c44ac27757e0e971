/*
 * Decides whether a surface is extruded or revolved by sampling a grid of its points and fitting
 * planes, lines and circles to the rows and columns. For an extrusion, FindPlanarSections picks
 * the direction that holds the sections, and CheckExtrusionLines then tests the other direction
 * against the normal it found. For a revolution, FindCircularSections looks for circles in the
 * rows and then in the columns. Coincident points are removed before each fit, because a grid edge
 * can collapse to one point, as at the pole of a sphere.
 */
#include "simgeom/SimGeomSweeps.h"

#include <cmath>

#include "MIL/Common/KMIL/MILParBox.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"

// BuildRevolvedSurface reads these on each call, while RecogniseExtrusion keeps to its own 10 x 10
// grid. A value below 2 makes sampling, and so the recognition, fail.
int SimGeomSweepSamplesU = 10;
int SimGeomSweepSamplesV = 10;

namespace {
constexpr double kDuplicate = 1e-6;
constexpr double kSweepTolerance = 0.001;

using Section = std::vector<MILPosition>;

Section Column(const SimGeomGrid& rows, int i, int nv) {
    Section c(nv);
    for (int j = 0; j < nv; ++j)
        c[j] = rows[j][i];
    return c;
}

// An input of fewer than two points comes back empty, which the plane and line fits then refuse.
Section Distinct(const Section& s) {
    Section out(s.size());
    int n = 0;
    if (!RemoveDuplicatePoints(s.data(), static_cast<int>(s.size()), out.data(), n, kDuplicate)) n = 0;
    out.resize(n);
    return out;
}

// The sections of one orientation: rows (1) or columns (2).
std::vector<Section> Sections(const SimGeomGrid& rows, int nu, int nv, int orientation) {
    std::vector<Section> all;
    if (orientation == 1)
        for (int j = 0; j < nv; ++j)
            all.push_back(rows[j]);
    else
        for (int i = 0; i < nu; ++i)
            all.push_back(Column(rows, i, nv));
    return all;
}

// One section that is not planar, or that has fewer than three distinct points, fails the whole
// list. Each fit overwrites normal, so on success it belongs to the last section.
bool AllPlanar(const std::vector<Section>& sections, MILUnitVector& normal) {
    for (const Section& s : sections) {
        const Section d = Distinct(s);
        MILPosition root;
        if (!PointsOnPlane(d.data(), static_cast<int>(d.size()), root, normal)) return false;
    }
    return true;
}

// Compares cosines, not angles: a tolerance of 0.001 admits about 2.6 degrees. Direction counts,
// since an opposite axis has cosine -1 and differs by 2.
bool Parallel(const MILUnitVector& a, const MILUnitVector& reference, double tolerance) {
    return std::fabs(MILCosAngle(a, reference) - MILCosAngle(a, a)) <= tolerance;
}

// 1 when every section of the list with more than two points is a circle about an axis
// parallel to the reference; found tells whether any was.
bool CircularSections(const std::vector<Section>& sections, double tolerance, bool& found,
                      MILUnitVector& axis, MILPosition& root) {
    for (const Section& s : sections) {
        Section d(s.size());
        int n = 0;
        if (!RemoveConsecutiveDuplicates(s.data(), static_cast<int>(s.size()), d.data(), n, kDuplicate))
            n = 0;
        // A section collapsed to a pole or an apex has no circle to fit; it is passed over and
        // does not fail the list.
        if (n <= 2) continue;
        MILPosition centre;
        MILVector radius;
        MILUnitVector a;
        if (!PointsOnCircle(d.data(), n, centre, radius, a)) return false;
        // The first circle supplies the reference axis and the root. Because found belongs to the
        // caller, a reference from an earlier list still binds the sections of this one.
        if (!found) {
            found = true;
            axis = a;
            root = centre;
        } else if (!Parallel(a, axis, tolerance)) {
            return false;
        }
    }
    return true;
}
} // namespace

int SampleSurfaceGrid(const MILSurface& surface, int nu, int nv, SimGeomGrid& rows) {
    // The steps divide by count - 1.
    if (nu < 2 || nv < 2) return 0;
    MILParBox range;
    if (!surface.GetUVRange(range).GetValue()) return 0;
    const double u0 = range.URange().Low(), v0 = range.VRange().Low();
    // Dividing by count - 1 puts the first and last samples on the edges of the rectangle: 10
    // samples over a range of 9 lie 1 apart.
    const double du = (range.URange().High() - u0) / (nu - 1);
    const double dv = (range.VRange().High() - v0) / (nv - 1);
    rows.assign(nv, Section(nu));
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            MILUnitVector normal;
            // A failure here leaves rows at full size but only partly filled, so the grid is
            // usable only when the answer is 1.
            if (!surface.EvalAtUVParam(u0 + i * du, v0 + j * dv, rows[j][i], normal).GetValue()) return 0;
        }
    return 1;
}

// Compares each kept point with all later ones, so out needs room for count points. Only kept
// points absorb others: with points at 0, 0.8 and 1.6 tolerances along a line, the second is
// dropped and the third stays, because it is measured from the first.
int RemoveDuplicatePoints(const MILPosition* points, int count, MILPosition* out, int& outCount,
                          double tolerance) {
    outCount = 0;
    if (!points || !out || count < 2) return 0;
    std::vector<bool> marked(count, false);
    for (int k = 0; k < count; ++k) {
        if (marked[k]) continue;
        out[outCount++] = points[k];
        for (int m = k + 1; m < count; ++m)
            if (MILDistance(points[k], points[m]) <= tolerance) marked[m] = true;
    }
    return 1;
}

int RemoveConsecutiveDuplicates(const MILPosition* points, int count, MILPosition* out, int& outCount,
                                double tolerance) {
    outCount = 0;
    if (!points || !out || count < 2) return 0;
    out[outCount++] = points[0];
    // The comparison is with the preceding input point, whether or not that one was kept.
    for (int k = 1; k < count; ++k)
        if (MILDistance(points[k], points[k - 1]) > tolerance) out[outCount++] = points[k];
    // A closed section repeats its first point at the end, so a full circle sampled 10 times
    // leaves 9 points. When all points coincide, the single kept point goes too and outCount ends
    // at 0.
    if (outCount > 0 && MILDistance(points[count - 1], points[0]) < tolerance) --outCount;
    return 1;
}

int FindPlanarSections(const SimGeomGrid& rows, int nu, int nv, MILUnitVector& normal, int& orientation) {
    if (nu < 2 || nv < 2) return 0;
    const std::vector<Section> byRows = Sections(rows, nu, nv, 1);
    const Section first = Distinct(byRows[0]);
    MILPosition root;
    // The first row alone chooses the orientation. If it is planar, a later row that fails gives 0
    // without trying the columns; if it is straight or collapsed, it has no plane and the columns
    // are tried.
    if (PointsOnPlane(first.data(), static_cast<int>(first.size()), root, normal)) {
        orientation = 1;
        return AllPlanar(byRows, normal) ? 1 : 0;
    }
    orientation = 2;
    return AllPlanar(Sections(rows, nu, nv, 2), normal) ? 1 : 0;
}

int CheckExtrusionLines(const SimGeomGrid& rows, int nu, int nv, int orientation, const MILUnitVector& normal,
                        double& angle, double tolerance) {
    if (nu < 2 || nv < 2) return 0;
    // The lines run across the sections, so they are taken from the opposite orientation.
    const std::vector<Section> lines = Sections(rows, nu, nv, orientation == 1 ? 2 : 1);
    bool first = true;
    for (const Section& s : lines) {
        const Section d = Distinct(s);
        MILPosition root;
        MILUnitVector direction;
        if (!PointsOnLine(d.data(), static_cast<int>(d.size()), root, direction)) return 0;
        double a = 0.0;
        if (!direction.MILAngleBetween(normal, a)) return 0;
        // The first line sets the angle that the others must match within the tolerance. It is
        // written to the caller's variable at once, so it may be set even when the answer is 0.
        if (first) {
            angle = a;
            first = false;
        } else if (std::fabs(a - angle) > tolerance) {
            return 0;
        }
    }
    return first ? 0 : 1;
}

int FindCircularSections(const SimGeomGrid& rows, int nu, int nv, double tolerance, MILUnitVector& axis,
                         MILPosition& root) {
    if (nu < 2 || nv < 2) return 0;
    bool found = false;
    // Rows that all collapse to two points or fewer pass without a circle, so found is checked as
    // well.
    if (CircularSections(Sections(rows, nu, nv, 1), tolerance, found, axis, root) && found) return 1;
    // The columns keep the reference the rows left, if any.
    if (!found) {
        axis = MILUnitVector();
        root = MILPosition();
    }
    return CircularSections(Sections(rows, nu, nv, 2), tolerance, found, axis, root) ? 1 : 0;
}

bool RecogniseExtrusion(const MILFace& face, MILUnitVector& direction, double& value) {
    if (!face.IsValid()) return false;
    SimGeomGrid rows;
    if (!SampleSurfaceGrid(face.GetSurface(), 10, 10, rows)) return false;
    MILUnitVector normal;
    int orientation = 0;
    double angle = 0.0;
    if (!FindPlanarSections(rows, 10, 10, normal, orientation)) return false;
    if (!CheckExtrusionLines(rows, 10, 10, orientation, normal, angle, kSweepTolerance)) return false;
    // The outputs are written only after both tests pass, so a failed recognition leaves the
    // caller's values alone.
    direction = normal;
    value = angle;
    return true;
}

bool RecogniseRevolution(const MILFace& face, int nu, int nv, MILUnitVector& axis, MILPosition& root) {
    if (!face.IsValid()) return false;
    SimGeomGrid rows;
    if (!SampleSurfaceGrid(face.GetSurface(), nu, nv, rows)) return false;
    return FindCircularSections(rows, nu, nv, kSweepTolerance, axis, root) == 1;
}

int BuildRevolvedSurface(const MILFace& face, unsigned char build, CSimGeomSurface** out) {
    if (out) *out = nullptr;
    MILUnitVector axis;
    MILPosition root;
    if (!RecogniseRevolution(face, SimGeomSweepSamplesU, SimGeomSweepSamplesV, axis, root)) return 0;
    // Any build value other than 1 runs the test without creating anything. The caller owns the
    // new surface; *out was cleared first, so it stays null on failure.
    if (build == 1 && out) *out = new CSimGeomRevolvedSurface(axis, root);
    return SIMGEOM_SURFACE_REVOLVED;
}

int GetSimGeomSurfaceAxis(const CSimGeomSurface* surface, int selector, MILUnitVector& axis,
                          MILPosition& point) {
    if (!surface) return 0;
    bool sense = false;
    // Each selector is checked against the surface's actual type before any cast. Cylinder, cone
    // and torus leave the switch and share the GetAxis call at the end.
    switch (selector) {
    case 2:
        if (surface->GetType() != SIMGEOM_SURFACE_CYLINDER) return 0;
        break;
    case 3:
        if (surface->GetType() != SIMGEOM_SURFACE_CONE) return 0;
        break;
    case 4: {
        if (surface->GetType() != SIMGEOM_SURFACE_SPHERE) return 0;
        double radius = 0.0;
        // A sphere has no axis to give, so only point is filled and axis stays as the caller
        // passed it.
        return static_cast<const CSimGeomSphericalSurface*>(surface)->GetParams(point, radius, sense) ? 1 : 0;
    }
    case 5:
        if (surface->GetType() != SIMGEOM_SURFACE_TORUS) return 0;
        break;
    case 7:
        if (surface->GetType() != SIMGEOM_SURFACE_REVOLVED) return 0;
        return static_cast<const CSimGeomRevolvedSurface*>(surface)->GetParams(axis, point) ? 1 : 0;
    default:
        return 0;
    }
    return surface->GetAxis(axis, point) ? 1 : 0;
}
