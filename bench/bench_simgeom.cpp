// The recognisers on simulated-host faces and edges whose geometry the host gives only
// as B-splines, beside the kernel's own conversion of the same B-splines to analytic
// surfaces.
//
// Per kind N trimmed planes, cylinders, cones, spheres and tori, N extrusions and N
// revolutions of freeform profiles, with random axes and sizes, converted to B-splines,
// and N freeform B-spline surfaces; for curves N straight B-spline segments, N circular
// arcs and N freeform curves. Counters: the fraction of each kind recognised with the
// right kind and parameters (axis, centre and radii within 1e-3 relative), the freeform
// shapes recognised as anything, and the median time per shape in microseconds. The
// face layer's classification and the surface analyser alone run on the same surfaces.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeCustom_Surface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax3.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "BenchMain.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "com/kvcom.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "hostsim/HsAudit.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepPatches.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "simgeom/SimGeomText.h"
#include "simgeom/SimplifyCurve.h"
#include "simgeom/SimplifySurface.h"
#include "simgeom/SrSurfaceAnalyser.h"

namespace {

// The order is shared by KindNames, KindCodes and every per-kind counter array, and Surfaces casts
// a running index to this type, so a new kind needs an entry at the same place in both tables.
// KindCount has to stay last.
enum Kind { Plane, Cylinder, Cone, Sphere, Torus, Extrusion, Revolution, Freeform, KindCount };
const char* const KindNames[KindCount] = {"plane", "cylinder",  "cone",       "sphere",
                                          "torus", "extrusion", "revolution", "freeform_fp"};
// Most checks multiply this by a size of the shape and so read it as relative. Parallel,
// PlaneRight's offset, a straight line's distance and the extrusion value use it as it stands.
constexpr double Accuracy = 1e-3;

// What a shape was made as: its frame and sizes. Extrusions run along the frame's
// direction; revolutions turn about its axis.
struct Truth {
    Kind kind = Freeform;
    gp_Ax3 frame;
    double radius = 0.0; // cylinder, sphere, cone at the frame's origin, torus spine
    double second = 0.0; // torus tube, cone half-angle
};

// One shape in the two forms the benchmarks need: the spline for the kernel's conversion, and the
// host face on that same spline for the recognisers. The raw body pointer stands for one
// reference, given back in FreeCaseSets; copying a case does not add another.
struct SurfaceCase {
    Truth truth;
    Handle(Geom_BSplineSurface) spline;
    HsBrepBody* body = nullptr;
    MILFace face;
};

// A seeded source of shapes: the same seed and the same sequence of calls give the same shapes. An
// extra draw anywhere in a maker shifts every shape made after it in the set.
class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_engine);
    }
    // A height uniform in z with a uniform turn about z spreads directions evenly over the sphere,
    // where two uniform angles would crowd the poles. For z = 0.6 the circle at that height has
    // radius s = 0.8, so the vector has unit length.
    gp_Dir Direction() {
        const double z = Uniform(-1, 1), t = Uniform(0, 2 * M_PI), s = std::sqrt(1 - z * z);
        return gp_Dir(s * std::cos(t), s * std::sin(t), z);
    }
    gp_Ax3 Frame() {
        const gp_Pnt origin(Uniform(-100, 100), Uniform(-100, 100), Uniform(-100, 100));
        const gp_Dir z = Direction();
        gp_Dir x = Direction();
        // Draws again while x lies within 0.1 radian of z or of its opposite. Near those the cross
        // products below shrink towards zero and cannot be made into a direction.
        while (z.IsParallel(x, 0.1))
            x = Direction();
        // The double cross product is x with its part along z taken out, so the frame's x axis is
        // square to z.
        return gp_Ax3(origin, z, z.Crossed(x).Crossed(z));
    }

private:
    std::mt19937 m_engine;
};

// Planes, cylinders and cones have no end in at least one parameter and the conversion takes
// bounded surfaces, so the patch is cut out first. The rational B-spline then carries the quadric
// itself rather than a fit to it.
Handle(Geom_BSplineSurface)
    SplineOf(const Handle(Geom_Surface) & s, double u0, double u1, double v0, double v1) {
    return GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1));
}

// Interpolates a 6 by 6 grid with a step of size / 5 and heights within 0.3 of a step. For size 50
// the points are 10 apart and up to 3 above or below the frame's plane.
Handle(Geom_BSplineSurface) Bumpy(Random& random, const gp_Ax3& frame, double size) {
    TColgp_Array2OfPnt grid(1, 6, 1, 6);
    gp_Trsf place;
    // Maps coordinates given in the frame to world coordinates; the arguments are from and to, so
    // swapping them would give the inverse placement.
    place.SetTransformation(frame, gp_Ax3());
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            grid(i, j) =
                gp_Pnt(i * size / 5, j * size / 5, random.Uniform(-0.3, 0.3) * size / 5).Transformed(place);
    GeomAPI_PointsToBSplineSurface fit;
    fit.Interpolate(grid);
    return fit.Surface();
}

// A freeform curve through six points of the frame's xy plane (side false) or of its xz
// plane at x from size to 2 size (side true), of about the given size.
Handle(Geom_Curve) Profile(Random& random, const gp_Ax3& frame, double size, bool side) {
    // Carries points written in the frame's coordinates to world coordinates, as in Bumpy.
    gp_Trsf place;
    place.SetTransformation(frame, gp_Ax3());
    std::vector<gp_Pnt> points;
    for (int i = 0; i < 6; ++i) {
        // With side true the points stay between 1.25 and 1.75 size from the axis: for size 10,
        // from 12.5 to 17.5. That leaves the interpolated curve room to swing between them without
        // reaching the axis, where a surface of revolution would degenerate.
        const double along = i * size / 5, off = random.Uniform(-0.25, 0.25) * size;
        points.push_back(
            (side ? gp_Pnt(1.5 * size + off, 0, along) : gp_Pnt(along, off, 0)).Transformed(place));
    }
    return HsBrepPatches::InterpolatedCurve(points);
}

// Builds one shape and notes in truth what the checks will compare with. The sizes r, u0 and span
// are drawn for each kind, also where the kind has no use for them.
SurfaceCase MakeSurface(Random& random, Kind kind) {
    SurfaceCase c;
    c.truth.kind = kind;
    c.truth.frame = random.Frame();
    const gp_Ax3& f = c.truth.frame;
    const double r = random.Uniform(1, 50);
    // A span of at most 5.5 stays under a full turn of about 6.28, so the patches turned about an
    // axis do not close on themselves.
    const double u0 = random.Uniform(0, 2 * M_PI), span = random.Uniform(0.5, 5.5);
    switch (kind) {
    case Plane:
        // The ranges reach to both sides of zero in u and v, so the frame's origin lies inside the
        // patch. For r = 50 the shorter side reaches between 10 and 50.
        c.spline =
            SplineOf(new Geom_Plane(f), -r, random.Uniform(0.2, 1) * r, -random.Uniform(0.2, 1) * r, r);
        break;
    case Cylinder:
        c.truth.radius = r;
        c.spline = SplineOf(new Geom_CylindricalSurface(f, r), u0, u0 + span, 0, random.Uniform(0.2, 2) * r);
        break;
    case Cone: {
        // The half-angle is in radians, about 3 to 41 degrees. The v range starts at zero and the
        // radius grows as r + v sin(angle), so the patch leads away from the apex: r = 10, angle
        // 0.5 and v = 20 give a radius of about 19.6.
        const double angle = random.Uniform(0.06, 0.72);
        c.truth.radius = r;
        c.truth.second = angle;
        c.spline =
            SplineOf(new Geom_ConicalSurface(f, angle, r), u0, u0 + span, 0, random.Uniform(0.2, 2) * r);
        break;
    }
    case Sphere: {
        c.truth.radius = r;
        // The latitude runs from -1.3 at the lowest to 1.35 at the highest, which keeps both poles
        // (at about 1.571 either way) out of the patch. The highest start, 0.6, still leaves at
        // least 0.3 of height under the cap.
        const double v0 = random.Uniform(-1.3, 0.6);
        c.spline = SplineOf(new Geom_SphericalSurface(f, r), u0, u0 + span, v0,
                            std::min(1.35, v0 + random.Uniform(0.3, 1.5)));
        break;
    }
    case Torus: {
        c.truth.radius = r;
        // A tube below 0.9 of the spine radius keeps the torus from meeting itself at the centre.
        c.truth.second = random.Uniform(0.2, 0.9) * r;
        const double v0 = random.Uniform(0, 2 * M_PI);
        c.spline = SplineOf(new Geom_ToroidalSurface(f, r, c.truth.second), u0, u0 + span, v0,
                            v0 + random.Uniform(0.5, 5.5));
        break;
    }
    // No size is noted in truth, since SweptRight judges an extrusion by its direction and one
    // value, not by a radius.
    case Extrusion: {
        // A profile in the frame's xy plane, swept along its direction.
        const Handle(Geom_Curve) profile = Profile(random, f, r, false);
        c.spline =
            SplineOf(new Geom_SurfaceOfLinearExtrusion(profile, f.Direction()), profile->FirstParameter(),
                     profile->LastParameter(), 0, random.Uniform(0.2, 2) * r);
        break;
    }
    // The radius noted here is no radius of the surface. It gives the scale for how far a found
    // axis may lie from the true one.
    case Revolution: {
        // A profile in the frame's xz plane, beside the axis, turned about it.
        c.truth.radius = r;
        const Handle(Geom_Curve) profile = Profile(random, f, r, true);
        c.spline = SplineOf(new Geom_SurfaceOfRevolution(profile, f.Axis()), u0, u0 + span,
                            profile->FirstParameter(), profile->LastParameter());
        break;
    }
    default:
        c.spline = Bumpy(random, f, r);
        break;
    }
    return c;
}

// The sets of each size, made once and given back by FreeFixtures before main returns:
// left to static destruction, their handles would release host objects after the
// host's own bookkeeping is gone.
template <class Case> using CaseSets = std::map<int, std::vector<Case>>;
CaseSets<SurfaceCase>* surfaceSets = nullptr;

// The set of size n (n cases of each of `kinds` kinds from `make`); true when it is new.
template <class Case, class Make>
bool CaseSet(CaseSets<Case>*& sets, int n, unsigned seed, int kinds, Make make, std::vector<Case>*& out) {
    if (!sets) sets = new CaseSets<Case>;
    // Inserting another size into a map leaves its other elements where they are, so references
    // handed out for one size stay valid when a further size is made.
    out = &(*sets)[n];
    if (!out->empty()) return false;
    // Each set starts from its own generator, so its shapes do not depend on which benchmarks ran
    // before or were filtered out. Sets of 5 and 200 share their first five planes and then part,
    // since the larger set goes on drawing planes.
    Random random(seed);
    for (int kind = 0; kind < kinds; ++kind)
        for (int i = 0; i < n; ++i)
            out->push_back(make(random, kind));
    return true;
}

// Returns the set of size n, making it on the first call. The surface benchmarks that ask for the
// same n work on the same shapes, so their counters can be compared kind by kind.
std::vector<SurfaceCase>& Surfaces(int n) {
    std::vector<SurfaceCase>* made = nullptr;
    const auto make = [](Random& random, int kind) { return MakeSurface(random, static_cast<Kind>(kind)); };
    // An existing set already has its bodies and faces. Going through the loop again would
    // overwrite the body pointers and lose their references.
    if (!CaseSet(surfaceSets, n, 20, KindCount, make, made)) return *made;
    std::vector<SurfaceCase>& set = *made;
    for (SurfaceCase& c : set) {
        double u0, u1, v0, v1;
        c.spline->Bounds(u0, u1, v0, v1);
        // The face covers the whole parameter range of the spline. The reference that comes with
        // the new body is kept in the case until FreeCaseSets.
        c.body = HsBrepFixtures::NewBody(HsBrepShape{HsBrepPatches::FaceOn(c.spline, u0, u1, v0, v1), {}});
        // The body was made from this one face, so its first face is the shape.
        c.face = MILFace(MDLBody(c.body).GetFirstFace().GetValue().GetIFace());
    }
    return set;
}

// The allowance is 1e-3 of scale, not of either value: 50.04 against 50 at scale 50 passes, since
// 0.04 is within 0.05.
bool Near(double a, double b, double scale) {
    return std::fabs(a - b) <= Accuracy * scale;
}

// For unit vectors the length of the cross product is the sine of the angle between them, so
// opposite directions pass as well. The limit is about 0.06 degrees.
bool Parallel(const gp_Dir& a, const gp_Dir& b) {
    return gp_Vec(a).Crossed(gp_Vec(b)).Magnitude() <= Accuracy;
}

// Measures to the endless line through the frame's origin, so a recogniser may put its root point
// anywhere along the axis.
double DistanceToAxis(const gp_Pnt& p, const gp_Ax3& frame) {
    return gp_Lin(frame.Axis()).Distance(p);
}

gp_Pnt Pnt(const MILPosition& p) {
    return gp_Pnt(p.X(), p.Y(), p.Z());
}

// A missing direction as the x axis, which no random frame has.
gp_Dir Dir(const MILVector& v) {
    // The length is tested first because gp_Dir normalises its vector and raises an exception on a
    // zero one.
    return v.Length() > 0 ? gp_Dir(v.X(), v.Y(), v.Z()) : gp_Dir(1, 0, 0);
}

// The analytic surface's parameters against what the shape was made as.
bool PlaneRight(const Truth& t, const gp_Pnt& root, const gp_Dir& normal) {
    // The root may be any point of the plane, so only its offset along the normal counts. The
    // offset limit is absolute, as a plane has no size to scale it by.
    return Parallel(normal, t.frame.Direction()) &&
           std::fabs(gp_Vec(t.frame.Location(), root).Dot(t.frame.Direction())) <= Accuracy;
}
bool CylinderRight(const Truth& t, const gp_Pnt& root, const gp_Dir& axis, double radius) {
    // The root is held to the axis and not to the frame's origin, as its place along the axis is
    // free.
    return Parallel(axis, t.frame.Direction()) && DistanceToAxis(root, t.frame) <= Accuracy * t.radius &&
           Near(radius, t.radius, t.radius);
}
// radius is the cone's radius at root.
bool ConeRight(const Truth& t, const gp_Pnt& root, const gp_Dir& axis, double radius, double halfAngle) {
    // The root may sit anywhere on the axis, so the expected radius is worked out at its height.
    // With radius 10, half-angle 0.5 and a root 4 along, it is 10 + 4 x 0.546 = 12.19. The true
    // direction gives the sign of the height, so an axis reported the other way round does no
    // harm.
    const double along = gp_Vec(t.frame.Location(), root).Dot(t.frame.Direction());
    const double expected = t.radius + along * std::tan(t.second);
    return Parallel(axis, t.frame.Direction()) && DistanceToAxis(root, t.frame) <= Accuracy * t.radius &&
           Near(radius, expected, t.radius) && Near(halfAngle, t.second, t.second);
}
bool SphereRight(const Truth& t, const gp_Pnt& centre, double radius) {
    // A sphere has no axis to compare, and its centre is fixed, so the point itself must agree
    // within 1e-3 of the radius.
    return centre.Distance(t.frame.Location()) <= Accuracy * t.radius && Near(radius, t.radius, t.radius);
}
bool TorusRight(const Truth& t, const gp_Pnt& centre, const gp_Dir& axis, double first, double second) {
    // The tube radius is judged against itself and not against the larger spine radius, which
    // would let a poor tube radius pass.
    return Parallel(axis, t.frame.Direction()) &&
           centre.Distance(t.frame.Location()) <= Accuracy * t.radius && Near(first, t.radius, t.radius) &&
           Near(second, t.second, t.second);
}

// The type is tested before each static_cast, which checks nothing itself. A null result counts as
// not recognised.
bool RecognisedRight(const Truth& t, const CSimGeomSurface* s) {
    if (!s) return false;
    MILPosition p;
    MILVector v;
    MILUnitVector a;
    double x = 0, y = 0;
    bool sense = false;
    switch (t.kind) {
    case Plane:
        if (!s->IsType(SIMGEOM_SURFACE_PLANE)) return false;
        static_cast<const CSimGeomPlanarSurface*>(s)->GetParams(p, a);
        return PlaneRight(t, Pnt(p), Dir(a));
    case Cylinder:
        if (!s->IsType(SIMGEOM_SURFACE_CYLINDER)) return false;
        static_cast<const CSimGeomCylindricalSurface*>(s)->GetParams(p, v, a, sense);
        // The radius comes as the length of a vector, here and for the cone.
        return CylinderRight(t, Pnt(p), Dir(a), v.Length());
    case Cone:
        if (!s->IsType(SIMGEOM_SURFACE_CONE)) return false;
        static_cast<const CSimGeomConicalSurface*>(s)->GetParams(p, v, a, x, y, sense);
        // The half-angle is rebuilt from the two last sizes with atan2, and its sign is dropped
        // because the truth holds a positive angle.
        return ConeRight(t, Pnt(p), Dir(a), v.Length(), std::fabs(std::atan2(x, y)));
    case Sphere:
        if (!s->IsType(SIMGEOM_SURFACE_SPHERE)) return false;
        static_cast<const CSimGeomSphericalSurface*>(s)->GetParams(p, x, sense);
        return SphereRight(t, Pnt(p), x);
    case Torus:
        if (!s->IsType(SIMGEOM_SURFACE_TORUS)) return false;
        static_cast<const CSimGeomToroidalSurface*>(s)->GetParams(p, a, x, y, sense);
        return TorusRight(t, Pnt(p), Dir(a), x, y);
    // Extrusions and revolutions end here, so their counters stay at 0 in BM_RecogniseSurfaces
    // whatever was found; ConvertedRight does the same for the kernel's conversion.
    default:
        return false;
    }
}

// The counterpart of RecognisedRight for kernel surfaces, with the same parameter checks behind
// it. DownCast gives a null handle for any other surface type, so each null test is also the test
// of the kind.
bool ConvertedRight(const Truth& t, const Handle(Geom_Surface) & s) {
    if (s.IsNull()) return false;
    switch (t.kind) {
    case Plane: {
        Handle(Geom_Plane) p = Handle(Geom_Plane)::DownCast(s);
        return !p.IsNull() && PlaneRight(t, p->Location(), p->Axis().Direction());
    }
    case Cylinder: {
        Handle(Geom_CylindricalSurface) c = Handle(Geom_CylindricalSurface)::DownCast(s);
        return !c.IsNull() && CylinderRight(t, c->Location(), c->Axis().Direction(), c->Radius());
    }
    case Cone: {
        Handle(Geom_ConicalSurface) c = Handle(Geom_ConicalSurface)::DownCast(s);
        // RefRadius is the radius in the plane of Location, which is the pairing of root and
        // radius that ConeRight expects.
        return !c.IsNull() &&
               ConeRight(t, c->Location(), c->Axis().Direction(), c->RefRadius(), std::fabs(c->SemiAngle()));
    }
    case Sphere: {
        Handle(Geom_SphericalSurface) c = Handle(Geom_SphericalSurface)::DownCast(s);
        return !c.IsNull() && SphereRight(t, c->Location(), c->Radius());
    }
    case Torus: {
        Handle(Geom_ToroidalSurface) c = Handle(Geom_ToroidalSurface)::DownCast(s);
        return !c.IsNull() &&
               TorusRight(t, c->Location(), c->Axis().Direction(), c->MajorRadius(), c->MinorRadius());
    }
    default:
        return false;
    }
}

// Takes a copy because nth_element reorders its input. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

// Fractions per kind (freeform: recognised as anything) and the median.
void Report(benchmark::State& state, const std::vector<int>& right, const std::vector<int>& total,
            const std::vector<double>& times, const char* const* names, int kinds) {
    // The callers clear right and total at each iteration but let times grow, so the fractions
    // describe the last iteration and the median covers all of them. At size 200 with 20
    // iterations that is 8 x 200 x 20 = 32000 surface times.
    for (int k = 0; k < kinds; ++k)
        state.counters[names[k]] = total[k] ? static_cast<double>(right[k]) / total[k] : 0.0;
    state.counters["median_us"] = Median(times);
}

unsigned char QuietHook(std::int32_t, std::intptr_t) {
    return 1;
}

void BM_RecogniseSurfaces(benchmark::State& state) {
    // Set before the fixtures are asked for, so it also covers the making of a new set, and taken
    // off after the report.
    SetMILErrorHook(&QuietHook, 0);
    std::vector<SurfaceCase>& set = Surfaces(static_cast<int>(state.range(0)));
    std::vector<int> right(KindCount), total(KindCount);
    std::vector<double> times;
    for (auto _ : state) {
        std::fill(right.begin(), right.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (const SurfaceCase& c : set) {
            // Starts null so that a call that hands nothing back reads as not recognised.
            CSimGeomSurface* out = nullptr;
            const Clock::time_point start = Clock::now();
            // Set again for each face and inside the timed stretch, so its cost is part of the
            // time per shape.
            SetSimGeomTolerance(0.001);
            const int code = SimplifySurface(c.face, 1, &out);
            times.push_back(Microseconds(start));
            benchmark::DoNotOptimize(code);
            ++total[c.truth.kind];
            // For freeform shapes the counter goes up on any nonzero code, so there a low fraction
            // is the good result, while for the other kinds a high one is.
            right[c.truth.kind] += c.truth.kind == Freeform ? code != 0 : RecognisedRight(c.truth, out);
            // The result belongs to the caller; deleting a null pointer does nothing.
            delete out;
        }
    }
    Report(state, right, total, times, KindNames, KindCount);
    SetMILErrorHook(nullptr, 0);
}

// Works on the splines directly with no host face in between, so the times hold the kernel's
// conversion and no host calls.
void BM_OcctConvertToAnalytical(benchmark::State& state) {
    std::vector<SurfaceCase>& set = Surfaces(static_cast<int>(state.range(0)));
    std::vector<int> right(KindCount), total(KindCount);
    std::vector<double> times;
    for (auto _ : state) {
        std::fill(right.begin(), right.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (const SurfaceCase& c : set) {
            const Clock::time_point start = Clock::now();
            ShapeCustom_Surface convert(c.spline);
            // The result is a null handle when no analytic surface fits within the tolerance,
            // which for a freeform shape is the right answer.
            const Handle(Geom_Surface) s = convert.ConvertToAnalytical(1e-3, false);
            times.push_back(Microseconds(start));
            ++total[c.truth.kind];
            right[c.truth.kind] += c.truth.kind == Freeform ? !s.IsNull() : ConvertedRight(c.truth, s);
        }
    }
    Report(state, right, total, times, KindNames, KindCount);
}

// The kind code a face's text carries for each kind of shape.
const int KindCodes[KindCount] = {SIMGEOM_SURFACE_PLANE,    SIMGEOM_SURFACE_CYLINDER, SIMGEOM_SURFACE_CONE,
                                  SIMGEOM_SURFACE_SPHERE,   SIMGEOM_SURFACE_TORUS,    SIMGEOM_SURFACE_EXTRUDE,
                                  SIMGEOM_SURFACE_REVOLVED, SIMGEOM_SURFACE_NONE};

// An extrusion is judged by direction and value, which may be near 0 or near pi, and ignores root.
// A revolution is judged by direction and by the root's distance from the axis, and ignores value.
bool SweptRight(const Truth& t, const gp_Dir& direction, double value, const gp_Pnt& root) {
    if (!Parallel(direction, t.frame.Direction())) return false;
    if (t.kind == Extrusion) return std::fabs(value) <= Accuracy || std::fabs(value - M_PI) <= Accuracy;
    return DistanceToAxis(root, t.frame) <= Accuracy * t.radius;
}

// The face's cached text against what the shape was made as.
bool TextRight(const Truth& t, const char* text) {
    // The kind code must agree before any reader is called, since each reader below expects the
    // text of its own kind.
    if (!text || ReadSimGeomTypeCode(text) != KindCodes[t.kind]) return false;
    MILPosition p;
    MILVector v;
    double x = 0, y = 0;
    bool sense = false;
    switch (t.kind) {
    case Plane:
        return CSimGeomPlanarSurface::ReadText(text, p, v) == 1 && PlaneRight(t, Pnt(p), Dir(v));
    case Cylinder:
        // The cone's reader serves both forms.
        return CSimGeomConicalSurface::ReadText(text, p, v, x, y, sense) == 1 &&
               CylinderRight(t, Pnt(p), Dir(v), x);
    case Cone:
        // The second size is compared as the half-angle itself, unlike RecognisedRight, which gets
        // the angle from two numbers.
        return CSimGeomConicalSurface::ReadText(text, p, v, x, y, sense) == 1 &&
               ConeRight(t, Pnt(p), Dir(v), x, y);
    case Sphere:
        return CSimGeomSphericalSurface::ReadText(text, p, x, sense) == 1 && SphereRight(t, Pnt(p), x);
    case Torus:
        return CSimGeomToroidalSurface::ReadText(text, p, v, x, y, sense) == 1 &&
               TorusRight(t, Pnt(p), Dir(v), x, y);
    case Extrusion:
        return CSimGeomExtrudeSurface::ReadText(text, v, x) == 1 && SweptRight(t, Dir(v), x, gp_Pnt());
    case Revolution:
        return CSimGeomRevolvedSurface::ReadText(text, p, v) == 1 && SweptRight(t, Dir(v), 0, Pnt(p));
    default:
        return false;
    }
}

// Every surface as a fresh host face, classified as the face layer does.
void BM_ClassifyFaces(benchmark::State& state) {
    SetMILErrorHook(&QuietHook, 0);
    SetAttribNamePrefix("BodyDiff");
    std::vector<SurfaceCase>& set = Surfaces(static_cast<int>(state.range(0)));
    std::vector<int> right(KindCount), total(KindCount);
    std::vector<double> times;
    for (auto _ : state) {
        std::fill(right.begin(), right.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (const SurfaceCase& c : set) {
            // Making the body is kept out of the benchmark's time. A new body is needed at each
            // turn because classification leaves its text on the face, and a reused face could
            // answer from it.
            state.PauseTiming();
            double u0, u1, v0, v1;
            c.spline->Bounds(u0, u1, v0, v1);
            // Attach takes over the reference that NewBody hands out, so the body is released at
            // the end of each turn and nothing is left for FreeFixtures.
            const ComPtr<IBody2> body = ComPtr<IBody2>::Attach(
                HsBrepFixtures::NewBody(HsBrepShape{HsBrepPatches::FaceOn(c.spline, u0, u1, v0, v1), {}}));
            const MILFace face(MDLBody(body.Get()).GetFirstFace().GetValue().GetIFace());
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            unsigned kind = 7;
            bool simplified = false;
            face.GetSurfaceType(kind, simplified);
            // The second call is made just for faces the first one leaves as other, so the time
            // per shape is that of one call or of two.
            if (kind == MDL_SURFACE_OTHER) face.GetSimplifiedSurface(kind, simplified);
            times.push_back(Microseconds(start));
            // Read after the time is taken, so median_us leaves out reading and checking the text,
            // though the benchmark's own time includes them.
            const std::unique_ptr<char[]> text = GetSurfaceAttribText(face.GetEntity());
            ++total[c.truth.kind];
            right[c.truth.kind] += c.truth.kind == Freeform ? text && ReadSimGeomTypeCode(text.get()) != 0
                                                            : TextRight(c.truth, text.get());
        }
    }
    Report(state, right, total, times, KindNames, KindCount);
    ClearAttribNamePrefix();
    SetMILErrorHook(nullptr, 0);
}

// The kind whose check answers first in the face layer's order; Freeform for none.
Kind AnalysedKind(SrSurfaceAnalyser& a) {
    // A check answers 0 when it fits, and the first to fit decides. The order matters because the
    // kinds overlap: cones, tori and spheres are surfaces of revolution too, and a cylinder is
    // also an extrusion, so the general kinds are asked last.
    if (a.CheckPlane() == 0) return Plane;
    if (a.CheckCone() == 0) return Cone;
    if (a.CheckTorus() == 0) return Torus;
    if (a.CheckSphere() == 0) return Sphere;
    if (a.CheckRevolution() == 0) return Revolution;
    if (a.CheckExtrusion() == 0) return Extrusion;
    return Freeform;
}

void BM_AnalyseSurfaces(benchmark::State& state) {
    SetMILErrorHook(&QuietHook, 0);
    std::vector<SurfaceCase>& set = Surfaces(static_cast<int>(state.range(0)));
    std::vector<int> right(KindCount), total(KindCount);
    std::vector<double> times;
    for (auto _ : state) {
        std::fill(right.begin(), right.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (const SurfaceCase& c : set) {
            const MILSurface surface = c.face.GetSurface();
            const Clock::time_point start = Clock::now();
            // Building the adapter and preparing the analyser are timed with the checks, as each
            // face needs its own; fetching the surface from the face is not.
            SrAppSurface adapter(surface.GetISurface());
            SrSurfaceAnalyser analyser(&adapter);
            analyser.Prepare();
            const Kind found = AnalysedKind(analyser);
            times.push_back(Microseconds(start));
            // The cone check answers for cylinders as well.
            const Kind expected = c.truth.kind == Cylinder ? Cone : c.truth.kind;
            ++total[c.truth.kind];
            // Compares the kind alone and no parameters, so extrusions and revolutions can score
            // here, and a fraction may be higher than where axis and radius are checked too.
            right[c.truth.kind] += c.truth.kind == Freeform ? found != Freeform : found == expected;
        }
    }
    Report(state, right, total, times, KindNames, KindCount);
    SetMILErrorHook(nullptr, 0);
}

// Curves.

enum CurveKind { Line, Circle, FreeCurve, CurveKindCount };
const char* const CurveNames[CurveKindCount] = {"line", "circle", "freeform_fp"};

struct CurveCase {
    CurveKind kind = FreeCurve;
    gp_Ax3 frame;
    double radius = 0.0;
    HsBrepBody* body = nullptr;
    MILEdge edge;
};

// Unlike MakeSurface, this also makes the host body and its edge, so a case is complete when it is
// returned.
CurveCase MakeCurve(Random& random, CurveKind kind) {
    CurveCase c;
    c.kind = kind;
    c.frame = random.Frame();
    const double size = random.Uniform(1, 50);
    Handle(Geom_Curve) curve;
    switch (kind) {
    case Line:
        // The segment starts at or behind the frame's origin and ends size beyond it, running
        // along the frame's z direction. That is the direction CurveRight compares.
        curve = GeomConvert::CurveToBSplineCurve(
            new Geom_TrimmedCurve(new Geom_Line(c.frame.Axis()), -random.Uniform(0, size), size));
        break;
    case Circle: {
        c.radius = size;
        // The arc covers 0.3 to 5.5 radians, so it is neither too short to show its bend nor a
        // closed circle.
        const double t0 = random.Uniform(0, 2 * M_PI);
        curve = GeomConvert::CurveToBSplineCurve(
            new Geom_TrimmedCurve(new Geom_Circle(c.frame.Ax2(), size), t0, t0 + random.Uniform(0.3, 5.5)));
        break;
    }
    default: {
        gp_Trsf place;
        place.SetTransformation(c.frame, gp_Ax3());
        Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, 6);
        // The points move off the line in both y and z, so the curve is in general not planar. For
        // size 50 they step by 10 and stray by up to 3.
        for (int i = 1; i <= 6; ++i)
            points->SetValue(i, gp_Pnt(i * size / 5, random.Uniform(-0.3, 0.3) * size / 5,
                                       random.Uniform(-0.3, 0.3) * size / 5)
                                    .Transformed(place));
        // Not periodic, with 1e-7 as the distance under which two points count as the same.
        // Perform has to run before Curve is asked for.
        GeomAPI_Interpolate fit(points, false, 1e-7);
        fit.Perform();
        curve = fit.Curve();
        break;
    }
    }
    c.body = HsBrepFixtures::NewBody(HsBrepShape{BRepBuilderAPI_MakeEdge(curve).Edge(), {}});
    MDLEntityList edges;
    MDLBody(c.body).GetAllEdges(edges);
    // The body holds one edge, so the first entry of the list is the curve.
    c.edge = MILEdge(static_cast<IEdge*>(edges.GetAt(0)));
    return c;
}

CaseSets<CurveCase>* curveSets = nullptr;

std::vector<CurveCase>& Curves(int n) {
    std::vector<CurveCase>* set = nullptr;
    // The result is not needed, because MakeCurve has already given each case its body and edge.
    CaseSet(curveSets, n, 21, CurveKindCount,
            [](Random& random, int kind) { return MakeCurve(random, static_cast<CurveKind>(kind)); }, set);
    return *set;
}

bool CurveRight(const CurveCase& c, const CSimGeomCurve* s) {
    if (!s) return false;
    MILPosition p, start, end, mid;
    MILVector v;
    MILUnitVector a;
    // Any kind but Line is checked as a circle; the caller does not send freeform curves here.
    if (c.kind == Line) {
        if (!s->IsType(SIMGEOM_CURVE_LINE)) return false;
        static_cast<const CSimGeomLinearCurve*>(s)->GetParams(p, a, start, end, mid);
        // The point may lie anywhere along the line, within an absolute 1e-3 of it. The start, end
        // and middle are read because GetParams returns them, and are not checked.
        return Parallel(Dir(a), c.frame.Direction()) && DistanceToAxis(Pnt(p), c.frame) <= Accuracy;
    }
    if (!s->IsType(SIMGEOM_CURVE_CIRCLE)) return false;
    static_cast<const CSimGeomCircularCurve*>(s)->GetParams(p, v, a, start, end, mid);
    return Parallel(Dir(a), c.frame.Direction()) &&
           Pnt(p).Distance(c.frame.Location()) <= Accuracy * c.radius && Near(v.Length(), c.radius, c.radius);
}

void BM_RecogniseCurves(benchmark::State& state) {
    SetMILErrorHook(&QuietHook, 0);
    std::vector<CurveCase>& set = Curves(static_cast<int>(state.range(0)));
    std::vector<int> right(CurveKindCount), total(CurveKindCount);
    std::vector<double> times;
    for (auto _ : state) {
        std::fill(right.begin(), right.end(), 0);
        std::fill(total.begin(), total.end(), 0);
        for (const CurveCase& c : set) {
            CSimGeomCurve* out = nullptr;
            const Clock::time_point start = Clock::now();
            SetSimGeomTolerance(0.001);
            const int code = SimplifyCurve(c.edge, 1, &out);
            times.push_back(Microseconds(start));
            ++total[c.kind];
            // As with surfaces, the freeform counter is the share wrongly recognised as a line or
            // any other simple curve.
            right[c.kind] += c.kind == FreeCurve ? code != 0 : CurveRight(c, out);
            delete out;
        }
    }
    Report(state, right, total, times, CurveNames, CurveKindCount);
    SetMILErrorHook(nullptr, 0);
}

// A set's faces or edges and bodies given back.
template <class Case, class Entity> void FreeCaseSets(CaseSets<Case>*& sets, Entity Case::*entity) {
    // A set that no benchmark asked for was not made, as happens when a filter leaves its
    // benchmarks out.
    if (!sets) return;
    for (auto& [n, set] : *sets)
        for (Case& c : set) {
            // The face or edge is let go before its body, so that it is not left holding a part of
            // a body already released. The member pointer lets one function serve both types of
            // case.
            c.*entity = Entity();
            if (c.body) c.body->Release();
        }
    delete sets;
    // With the pointer null a second call does nothing, and a later CaseSet would start a new map.
    sets = nullptr;
}

// Every fixture given back, and the host's kept objects freed with their kernel
// geometry, while the host's bookkeeping is still there.
void FreeFixtures() {
    // Both sets go before the reset, so that no case still holds a host object when the host frees
    // what it has kept. A new kind of set belongs here as well.
    FreeCaseSets(surfaceSets, &SurfaceCase::face);
    FreeCaseSets(curveSets, &CurveCase::edge);
    HsAudit::Instance().Reset();
}

} // namespace

// The argument is the number of shapes of each kind, so 5 means 40 surfaces and 200 means 1600, or
// 15 and 600 for curves. The iteration count is fixed, so each row gathers a known number of times
// for its median.
BENCHMARK(BM_RecogniseSurfaces)->Arg(5)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctConvertToAnalytical)->Arg(5)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyFaces)->Arg(5)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseSurfaces)->Arg(5)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecogniseCurves)->Arg(5)->Arg(200)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksThenFree(argc, argv, &FreeFixtures);
}
