// How the two faces of a coedge meet (junction classes and turning angle), extreme
// points along a direction, the circle or line a coedge's edge is, and tangency.
#include <cmath>
#include <memory>

#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "simgeom/CSimGeomCurve.h"
#include "simgeom/SimGeomTolerance.h"
#include "simgeom/SimplifyCurve.h"

namespace {
constexpr char kCoEdgeGeometrySourceFile[] = "..\\..\\..\\..\\src\\MIL\\Common\\KMIL\\MILCoEdge.cpp";
constexpr int kClassOneNullLine = 683;
constexpr double kTwoPi = 6.2831853071796;
constexpr double kBandFloor = 1e-11;
constexpr double kBandScale = 1e-8;
constexpr double kBend = kBandFloor / kBandScale; // 0.001
constexpr int kNotClassified = 8;

// Runs once the turn between the two normals is inside the band. Opposed normals give 5 to 7 and
// agreeing ones 2 to 4, each chosen by curvature, with anything within 0.001 of zero taken as
// flat.
int SmoothClass(double c, double k1, double k2) {
    const double q = kBend, m = (k1 + k2) * 0.5;
    if (c <= 0) return m > q ? 6 : m < -q ? 5 : 7;
    // One face must bend past 0.001 while the other does not bend as far the opposite way. When
    // they do bend oppositely the mean decides: 0.005 and -0.002 average 0.0015 and give 2, while
    // 0.005 and -0.005 give 4.
    if ((k1 > q && k2 > -q) || (k1 > -q && k2 > q)) return 2;
    if ((k2 < -q && k1 < q) || (k1 < -q && k2 < q)) return 3;
    return m > q ? 2 : m < -q ? 3 : 4;
}
} // namespace

// Asks the face's surface for its curvature along the coedge's tangent and negates it when the
// face's sense is false, so the sign follows the face and not the surface beneath it.
MILResult<double> MILCoEdge::GetNormalCurvatureAt(double t) const {
    MILPosition p;
    MILUnitVector tangent;
    const MILResult<bool> at = GetParamInfo(t, &p, &tangent, nullptr);
    if (at.GetCode() != MIL_RESULT_OK) return MILResult<double>(0.0, at.GetCode());
    const MILFace face = GetFace();
    const MILResult<double> k = face.GetSurface().GetNormalCurvature(p, tangent);
    if (k.GetCode() != MIL_RESULT_OK) return k;
    // A failed sense query is passed on; it never turns the curvature.
    const MILResult<bool> sense = face.GetSense();
    if (sense.GetCode() != MIL_RESULT_OK) return MILResult<double>(0.0, sense.GetCode());
    return MILResult<double>(sense.GetValue() ? k.GetValue() : -k.GetValue(), MIL_RESULT_OK);
}

// t belongs to this coedge and u to its partner; the caller must pick them for the same spot, as
// the points are not compared here. The outputs are written only on success.
MILResult<bool> MILCoEdge::ClassifyJunction(double t, double u, int& junction, double& angle) const {
    const MILCoEdge partner = GetPartner();
    MILUnitVector tangent, n1, n2;
    const MILResult<bool> here = GetParamInfo(t, nullptr, &tangent, &n1);
    if (here.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, here.GetCode());
    const MILResult<bool> there = partner.GetParamInfo(u, nullptr, nullptr, &n2);
    if (there.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, there.GetCode());
    // For unit vectors s is the sine of the turn from n1 to n2 about the tangent, c its cosine.
    // Normals (0,0,1) and (0,1,0) with tangent (1,0,0) give s = -1 and c = 0: class 1, angle about
    // 4.712.
    const double s = MILDot(MILCross(n1, n2), tangent);
    const double c = MILCosAngle(n1, n2);
    const double k1 = GetNormalCurvatureAt(t).GetValue();
    const double k2 = partner.GetNormalCurvatureAt(u).GetValue();
    // The width within which s counts as zero grows with the root of the mean curvature size:
    // curvatures 1 and 1 give 1e-4, 0.01 and 0.01 give 1e-5, and two flat faces fall back to
    // 1e-11.
    double band = std::sqrt((std::fabs(k1) + std::fabs(k2)) * 0.5 * kBandScale);
    if (band < kBandFloor) band = kBandFloor;
    const int cls = s < -band ? 1 : s > band ? 0 : SmoothClass(c, k1, k2);
    double a = 0.0;
    // Classes 2 to 4 keep the angle at exactly 0. The others get it in the range 0 to two pi, so
    // class 1, where s is negative, lies above pi.
    if (cls == 0 || cls == 1 || cls >= 5) {
        a = std::atan2(s, c);
        if (a < 0) a += kTwoPi;
    }
    junction = cls;
    angle = a;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

namespace {
enum class Where { Start, Mid, End };

// The outputs start at 8 and 0 and keep these values on each failing return. A missing partner is
// no error: false comes with the OK code.
MILResult<bool> ClassifyAt(const MILCoEdge& coedge, Where where, int& junction, double& angle) {
    junction = kNotClassified;
    angle = 0.0;
    const MILCoEdge partner = coedge.GetPartner();
    if (!partner) return MILResult<bool>(false, MIL_RESULT_OK);
    double t = 0.0, u = 0.0;
    if (where == Where::Mid) {
        const MILResult<bool> range = coedge.GetStartEndParamsPos(nullptr, nullptr, nullptr, nullptr);
        if (range.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, range.GetCode());
        t = coedge.GetMidParam().GetValue();
        u = partner.GetMidParam().GetValue();
    } else {
        double t0 = 0.0, t1 = 0.0, u0 = 0.0, u1 = 0.0;
        const MILResult<bool> a = coedge.GetStartEndParamsPos(&t0, &t1, nullptr, nullptr);
        if (a.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, a.GetCode());
        const MILResult<bool> b = partner.GetStartEndParamsPos(&u0, &u1, nullptr, nullptr);
        if (b.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, b.GetCode());
        t = where == Where::Start ? t0 : t1;
        // The partner runs along the edge the other way, so its end matches this coedge's start:
        // with ranges 0 to 2 and 5 to 7, Start pairs t = 0 with u = 7.
        u = where == Where::Start ? u1 : u0;
    }
    const MILResult<bool> r = coedge.ClassifyJunction(t, u, junction, angle);
    if (r.GetCode() != MIL_RESULT_OK) return r;
    return MILResult<bool>(true, MIL_RESULT_OK);
}
} // namespace

MILResult<bool> MILCoEdge::ClassifyAtStart(int& junction, double& angle) const {
    return ClassifyAt(*this, Where::Start, junction, angle);
}

MILResult<bool> MILCoEdge::ClassifyAtMid(int& junction, double& angle) const {
    return ClassifyAt(*this, Where::Mid, junction, angle);
}

MILResult<bool> MILCoEdge::ClassifyAtEnd(int& junction, double& angle) const {
    return ClassifyAt(*this, Where::End, junction, angle);
}

// flag becomes 1 when some coedge of an edge at the vertex has class 1 at its middle, 0 when none
// is found, and stays 4 for a null coedge or a missing vertex. atEnd counts along the edge, not
// the coedge.
MILResult<bool> MILCoEdge::HasClassOneEdgeAtVertex(bool atEnd, int& flag) const {
    flag = 4;
    if (!m_coedge.IsValid()) {
        MILReportFailure(MILNullEntityMessage, kCoEdgeGeometrySourceFile, kClassOneNullLine);
        return MILResult<bool>(false, MIL_RESULT_NULL_ENTITY);
    }
    const MILEdge edge = GetEdge();
    const MILVertex vertex = atEnd ? edge.GetEndVertex() : edge.GetStartVertex();
    if (!vertex) return MILResult<bool>(false, MIL_RESULT_OK);
    MDLEntityList edges;
    vertex.GetEdges(edges);
    bool found = false;
    for (int i = 0; i < edges.GetCount() && !found; ++i) {
        MDLEntityList coedges;
        MILEdge(static_cast<IEdge*>(edges.GetAt(i))).GetAllCoEdges(coedges);
        for (int k = 0; k < coedges.GetCount() && !found; ++k) {
            int junction = kNotClassified;
            double angle = 0.0;
            MILCoEdge(static_cast<ICoEdge*>(coedges.GetAt(k))).ClassifyAtMid(junction, angle);
            found = junction == 1;
        }
    }
    flag = found ? 1 : 0;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Compares 21 evenly spaced samples, both ends included, so the answers are sampled points and not
// exact extremes: a range of 0 to 10 is read every 0.5. The outputs are written only if every
// sample succeeds.
MILResult<bool> MILCoEdge::GetExtremePoints(MILUnitVector direction, MILPosition& ahead,
                                            MILPosition& behind) const {
    double t0 = 0.0, t1 = 0.0;
    MILPosition start;
    const MILResult<bool> range = GetStartEndParamsPos(&t0, &t1, &start, nullptr);
    if (range.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, range.GetCode());
    const double step = (t1 - t0) / 20.0;
    MILPosition a = start, b = start;
    for (int i = 0; i <= 20; ++i) {
        MILPosition p;
        const MILResult<bool> at = GetParamInfo(t0 + i * step, &p, nullptr, nullptr);
        if (at.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, at.GetCode());
        // The tolerance is applied to a cosine, not to a distance: a sample level with the kept
        // point, at right angles to direction, does not replace it.
        if (MILCosAngle(MILNormalise(MILPositionDifference(p, b)), direction) + MILPositionTolerance < 0)
            b = p;
        if (MILCosAngle(MILNormalise(MILPositionDifference(a, p)), direction) + MILPositionTolerance < 0)
            a = p;
    }
    ahead = a;
    behind = b;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

int MILCoEdge::GetHostCircle(MILPosition* centre, double* radius) const {
    const MILEdge edge = GetEdge();
    if (!edge) return MDL_CURVE_OTHER;
    const MILCurve curve = edge.GetCurve();
    if (!curve) return MDL_CURVE_OTHER;
    int kind = MDL_CURVE_OTHER;
    curve.GetType(kind);
    if (kind == MDL_CURVE_CIRCLE) {
        MILPosition c;
        MILVector axis;
        double r = 0.0;
        curve.GetCircleParams(c, axis, r);
        if (centre) *centre = c;
        if (radius) *radius = r;
    }
    return kind;
}

// The edge's cached recognition decides, so a host curve of another kind can answer circle here,
// unlike in GetHostCircle. If the parameters cannot be read, the kind is still returned and the
// outputs stay untouched.
int MILCoEdge::GetCircle(MILPosition* centre, double* radius) const {
    const MILEdge edge = GetEdge();
    if (!edge) return MDL_CURVE_OTHER;
    int kind = MDL_CURVE_OTHER;
    edge.GetCurveType(kind, false);
    if (kind == MDL_CURVE_CIRCLE) {
        MILPosition c;
        MILVector axis;
        double r = 0.0;
        if (edge.GetCircleParams(c, axis, r).GetCode() == MIL_RESULT_OK) {
            if (centre) *centre = c;
            if (radius) *radius = r;
        }
    }
    return kind;
}

int MILCoEdge::ClassifyCurve(MILPosition* centre, MILVector* radius) const {
    SetSimGeomTolerance(0.001);
    CSimGeomCurve* raw = nullptr;
    const int code = SimplifyCurve(GetEdge(), 1, &raw);
    // Takes ownership at once, so each return below frees the object; raw starts null, so there is
    // nothing to free if none was made.
    const std::unique_ptr<CSimGeomCurve> object(raw);
    switch (code) {
    case SIMGEOM_CURVE_LINE:
        return MDL_CURVE_LINE;
    case SIMGEOM_CURVE_CIRCLE: {
        if (const auto* circle = dynamic_cast<const CSimGeomCircularCurve*>(object.get())) {
            MILPosition c, start, end, mid;
            MILVector r;
            MILUnitVector axis;
            circle->GetParams(c, r, axis, start, end, mid);
            if (centre) *centre = c;
            if (radius) *radius = r;
        }
        return MDL_CURVE_CIRCLE;
    }
    case SIMGEOM_CURVE_ELLIPSE:
        return MDL_CURVE_ELLIPSE;
    default:
        return MDL_CURVE_OTHER;
    }
}

// a and b reach the edge's curve unchanged, whatever the coedge's sense. A null edge or curve
// gives 0.
double MILCoEdge::GetCurveLength(double a, double b) const {
    const MILEdge edge = GetEdge();
    if (!edge) return 0.0;
    const MILCurve curve = edge.GetCurve();
    if (!curve) return 0.0;
    return curve.GetLength(a, b).GetValue();
}

bool MILCoEdge::IsTangentTo(const MILCoEdge& other) const {
    double a0 = 0.0, a1 = 0.0, b0 = 0.0, b1 = 0.0;
    MILPosition as, ae, bs, be;
    // Points the host did not deliver are not the origin: no answer is then false.
    if (GetStartEndParamsPos(&a0, &a1, &as, &ae).GetCode() != MIL_RESULT_OK ||
        other.GetStartEndParamsPos(&b0, &b1, &bs, &be).GetCode() != MIL_RESULT_OK)
        return false;
    // Finds the parameters at the shared end; the first matching pair wins, so coedges sharing
    // both ends are compared at one only. If other ends where this one starts, ta is a0 and tb is
    // b1.
    double ta = 0.0, tb = 0.0;
    if (as == bs)
        ta = a0, tb = b0;
    else if (as == be)
        ta = a0, tb = b1;
    else if (ae == bs)
        ta = a1, tb = b0;
    else if (ae == be)
        ta = a1, tb = b1;
    else
        return false;
    const MILResult<MILUnitVector> da = GetTangentAt(ta), db = other.GetTangentAt(tb);
    if (da.GetCode() != MIL_RESULT_OK || db.GetCode() != MIL_RESULT_OK) return false;
    return MILVectorsParallel(da.GetValue(), db.GetValue()) != 0;
}

bool MILCoEdge::IsParallelLineTo(const MILCoEdge& other) const {
    if (ClassifyCurve(nullptr, nullptr) != MDL_CURVE_LINE ||
        other.ClassifyCurve(nullptr, nullptr) != MDL_CURVE_LINE)
        return false;
    MILPosition as, ae, bs, be;
    GetStartEndParamsPos(nullptr, nullptr, &as, &ae);
    other.GetStartEndParamsPos(nullptr, nullptr, &bs, &be);
    return MILVectorsParallel(MILNormalise(MILPositionDifference(ae, as)),
                              MILNormalise(MILPositionDifference(be, bs))) != 0;
}
