// The face's surface kind, decided by the host for its analytic kinds and once by the
// simplified geometry for the others (the outcome kept as a text on the face), and
// the typed parameter queries that read the host surface or that text.
#include <cmath>
#include <memory>

#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "simgeom/CSimGeomSurface.h"
#include "simgeom/SimGeomTolerance.h"
#include "simgeom/SimplifySurface.h"
#include "simgeom/SrAppSurface.h"
#include "simgeom/SrSurfaceAnalyser.h"

namespace {
// Stands in kind until the host has answered; AnalyticParams returns false if it is still there at
// the end.
constexpr unsigned kUnknownKind = 7;
constexpr double kRecogniseTolerance = 0.001;

// The kinds for which the host's answer is not final. For the others the typed queries read their
// parameters from the host surface.
bool IsSimplifiable(unsigned kind) {
    return kind == MDL_SURFACE_OTHER || kind == MDL_SURFACE_EXTRUDED || kind == MDL_SURFACE_REVOLVED;
}

// Leading code of a cached text to the surface kind; swept codes only when asked.
bool KindOfCode(int code, bool swept, unsigned& kind) {
    // Cylinders and cones share one surface kind. Where the result is false, kind is left
    // untouched, so the caller keeps the host's kind: an extrude code with swept false changes
    // nothing.
    switch (code) {
    case SIMGEOM_SURFACE_PLANE:
        kind = MDL_SURFACE_PLANE;
        return true;
    case SIMGEOM_SURFACE_CYLINDER:
    case SIMGEOM_SURFACE_CONE:
        kind = MDL_SURFACE_CONE;
        return true;
    case SIMGEOM_SURFACE_TORUS:
        kind = MDL_SURFACE_TORUS;
        return true;
    case SIMGEOM_SURFACE_SPHERE:
        kind = MDL_SURFACE_SPHERE;
        return true;
    case SIMGEOM_SURFACE_EXTRUDE:
        if (swept) kind = MDL_SURFACE_EXTRUDED;
        return swept;
    case SIMGEOM_SURFACE_REVOLVED:
        if (swept) kind = MDL_SURFACE_REVOLVED;
        return swept;
    default:
        return false;
    }
}

// Stores the object's text, or "0" when there is none.
void StoreSurfaceText(const MILEntity& entity, const CSimGeomSurface* object) {
    // The text for "none" is worth storing too: GetSurfaceType finds it on the next call and
    // returns without running SimplifySurface again.
    char* raw = nullptr;
    if (object)
        object->WriteText(&raw);
    else
        WriteSimGeomNoneText(&raw);
    // Takes over the buffer that the writer allocated, so it is released with delete[] on leaving.
    const std::unique_ptr<char[]> text(raw);
    if (text) SetSurfaceAttribText(text.get(), entity);
}

// Meant to follow a kind query, since that is what puts the text on a face that has none yet.
std::unique_ptr<char[]> CachedText(const MILFace& face) {
    return GetSurfaceAttribText(face.GetEntity());
}

// Steps 1 to 3 shared by both kind queries: the host kind into kind; false when the
// caller is done (a failure, or a kind the host describes itself).
bool HostKind(const MILFace& face, unsigned& kind, bool& simplified, MILResult<bool>& r) {
    // After a failure kind stays at kUnknownKind and r carries the host's code. Otherwise r is
    // already the caller's success record, also when false is returned because the host kind is
    // final.
    kind = kUnknownKind;
    simplified = false;
    int hostKind = static_cast<int>(kUnknownKind);
    const MILResult<bool> t = face.GetSurface().GetType(hostKind);
    if (t.GetCode() != MIL_RESULT_OK) {
        r.SetCode(t.GetCode());
        return false;
    }
    kind = static_cast<unsigned>(hostKind);
    r.SetValue(true);
    return IsSimplifiable(kind);
}

// Reads three doubles, so v must point to at least that many.
MILUnitVector UnitOf(const double* v) {
    return MILUnitVector(v[0], v[1], v[2]);
}

// The analyser's first yes in the face layer's order, built as a simplified surface,
// with the kind it stands for; null, kind untouched, when nothing holds.
std::unique_ptr<CSimGeomSurface> AnalyseSurface(const MILFace& face, unsigned& kind) {
    // The order of the checks decides the kind, as the first yes returns. A cylinder could also
    // pass as a surface of revolution or as an extrusion, but the cone check comes earlier, so it
    // is filed as a cone; the two swept kinds are the last resort.
    const MILSurface surface = face.GetSurface();
    SrAppSurface adapter(surface.GetISurface());
    SrSurfaceAnalyser analyser(&adapter);
    analyser.Prepare();
    double p[3] = {0.0, 0.0, 0.0}, d[3] = {0.0, 0.0, 0.0};
    double first = 0.0, second = 0.0;
    // The checks answer 0 for yes.
    if (analyser.CheckPlane() == 0) {
        analyser.GetPlane(p, d);
        kind = MDL_SURFACE_PLANE;
        return std::make_unique<CSimGeomPlanarSurface>(MILPosition(p), UnitOf(d));
    }
    if (analyser.CheckCone() == 0) {
        analyser.GetCone(p, d, &first, &second, nullptr);
        const MILUnitVector axis = UnitOf(d);
        // Only the radius vector's length reaches the text.
        MILVector across = MILCross(axis, MILXAxis);
        // For a unit axis the length of the cross product is the sine of its angle to the X axis,
        // so below 0.5 the two are within 30 degrees of parallel and Y is used instead. An axis of
        // (1, 0, 0) gives length 0 with X but (0, 0, 1) with Y.
        if (across.Length() < 0.5) across = MILCross(axis, MILYAxis);
        const MILVector radiusVector = MILScale(first, MILNormalise(across));
        kind = MDL_SURFACE_CONE;
        // The analyser gives the half angle itself, while the constructor takes its sine and
        // cosine.
        return std::make_unique<CSimGeomConicalSurface>(MILPosition(p), radiusVector, axis, std::sin(second),
                                                        std::cos(second), 1);
    }
    if (analyser.CheckTorus() == 0) {
        analyser.GetTorus(p, d, &first, &second);
        kind = MDL_SURFACE_TORUS;
        return std::make_unique<CSimGeomToroidalSurface>(MILPosition(p), UnitOf(d), first, second, 1);
    }
    if (analyser.CheckSphere() == 0) {
        analyser.GetSphere(p, &first);
        kind = MDL_SURFACE_SPHERE;
        return std::make_unique<CSimGeomSphericalSurface>(MILPosition(p), first, 1);
    }
    if (analyser.CheckRevolution() == 0) {
        analyser.GetRevolution(p, d, nullptr, nullptr, nullptr);
        kind = MDL_SURFACE_REVOLVED;
        return std::make_unique<CSimGeomRevolvedSurface>(UnitOf(d), MILPosition(p));
    }
    if (analyser.CheckExtrusion() == 0) {
        analyser.GetExtrusion(d, &first, nullptr, nullptr, nullptr, nullptr);
        kind = MDL_SURFACE_EXTRUDED;
        return std::make_unique<CSimGeomExtrudeSurface>(UnitOf(d), first);
    }
    return nullptr;
}

// The answer for a simplified face whose text does not parse as the expected surface.
MILResult<bool> Unreadable() {
    return MILResult<bool>(false, MIL_RESULT_HOST_FAILED);
}
} // namespace

// A final host kind is returned at once; for the rest a text on the face is preferred to a new
// analysis. Swept codes are not taken over, so a face that the host calls extruded or revolved
// keeps that kind unless a plane, cone, torus or sphere is recognised.
MILResult<bool> MILFace::GetSurfaceType(unsigned& kind, bool& simplified) const {
    MILResult<bool> r;
    if (!HostKind(*this, kind, simplified, r)) return r;
    // Set before anything is recognised: it says that the host's kind was not final, not that a
    // simpler surface was found.
    simplified = true;
    const MILEntity entity = GetEntity();
    const std::unique_ptr<char[]> text = GetSurfaceAttribText(entity);
    if (text) {
        KindOfCode(ReadSimGeomTypeCode(text.get()), false, kind);
        return r;
    }
    // SimplifySurface is not handed a tolerance, so it is set just before the call.
    SetSimGeomTolerance(kRecogniseTolerance);
    CSimGeomSurface* raw = nullptr;
    const int code = SimplifySurface(*this, 1, &raw);
    // Owns the object from here on, so the early return below releases it as well.
    const std::unique_ptr<CSimGeomSurface> object(raw);
    // A host swept face stays unclassified until something describes it.
    if (kind != MDL_SURFACE_OTHER && !object) return r;
    // The object can be null here only for MDL_SURFACE_OTHER, and the stored "none" text then
    // spares later calls the analysis.
    StoreSurfaceText(entity, object.get());
    KindOfCode(code, false, kind);
    return r;
}

// Differs from GetSurfaceType in two ways: it accepts swept codes, and it does not settle for a
// text that leaves the kind at MDL_SURFACE_OTHER but analyses the surface again with
// AnalyseSurface.
MILResult<bool> MILFace::GetSimplifiedSurface(unsigned& kind, bool& simplified) const {
    MILResult<bool> r;
    if (!HostKind(*this, kind, simplified, r)) return r;
    simplified = true;
    const MILEntity entity = GetEntity();
    if (const std::unique_ptr<char[]> text = GetSurfaceAttribText(entity)) {
        KindOfCode(ReadSimGeomTypeCode(text.get()), true, kind);
        // A face that the host calls extruded or revolved starts with that kind, so for it any
        // text ends the call here.
        if (kind != MDL_SURFACE_OTHER) return r;
        RemoveSurfaceAttrib(entity);
    }
    // When nothing is recognised, kind keeps the host's value and the "none" text is stored.
    const std::unique_ptr<CSimGeomSurface> object = AnalyseSurface(*this, kind);
    StoreSurfaceText(entity, object.get());
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Root and normal are written only at the very end, so on any failure the caller's values are
// unchanged. The normal is that of the face, not of the surface.
MILResult<bool> MILFace::GetPlaneParams(MILPosition& root, MILUnitVector& normal) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSurfaceType(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_PLANE) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    MILPosition p;
    MILUnitVector n;
    if (simplified) {
        MILVector read;
        if (CSimGeomPlanarSurface::ReadText(CachedText(*this).get(), p, read) != 1) return Unreadable();
        n = MILUnitVector::AsGiven(read.X(), read.Y(), read.Z());
    } else {
        const MILResult<bool> q = GetSurface().GetPlaneParams(p, n);
        if (q.GetCode() != MIL_RESULT_OK) return q;
    }
    // A failed sense query is passed on; it never turns the normal.
    const MILResult<bool> sense = GetSense();
    if (sense.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, sense.GetCode());
    root = p;
    // A surface normal of (0, 0, 1) on a face with a false sense is returned as (0, 0, -1).
    normal = sense.GetValue() ? n : MILNegateUnit(n);
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Serves cylinders as well, because KindOfCode files them under the cone kind. The face's sense is
// not asked for, and the one read from the text is not passed on.
MILResult<bool> MILFace::GetConeParams(MILPosition& root, double& radius, double& halfAngle,
                                       MILUnitVector& axis) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSurfaceType(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_CONE) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    // The host writes straight into the caller's variables, whereas the text is read into locals
    // and copied only after it has parsed.
    if (!simplified) return GetSurface().GetConeParams(root, radius, halfAngle, axis);
    MILPosition p;
    MILVector a;
    double r = 0.0, h = 0.0;
    bool sense = false;
    if (CSimGeomConicalSurface::ReadText(CachedText(*this).get(), p, a, r, h, sense) != 1)
        return Unreadable();
    root = p;
    radius = r;
    halfAngle = h;
    axis = MILUnitVector::AsGiven(a.X(), a.Y(), a.Z());
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Works like GetConeParams: host parameters for a host torus, otherwise those parsed from the
// text, with the outputs left alone if parsing fails.
MILResult<bool> MILFace::GetTorusParams(MILPosition& centre, double& first, double& second,
                                        MILUnitVector& axis) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSurfaceType(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_TORUS) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    if (!simplified) return GetSurface().GetTorusParams(centre, first, second, axis);
    MILPosition c;
    MILVector a;
    double r1 = 0.0, r2 = 0.0;
    bool sense = false;
    if (CSimGeomToroidalSurface::ReadText(CachedText(*this).get(), c, a, r1, r2, sense) != 1)
        return Unreadable();
    centre = c;
    first = r1;
    second = r2;
    axis = MILUnitVector::AsGiven(a.X(), a.Y(), a.Z());
    return MILResult<bool>(true, MIL_RESULT_OK);
}

MILResult<bool> MILFace::GetSphereParams(MILPosition& centre, double& radius) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSurfaceType(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_SPHERE) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    if (!simplified) return GetSurface().GetSphereParams(centre, radius);
    bool sense = false;
    // Parsed straight into the caller's variables, so centre and radius count only together with
    // an OK code.
    if (CSimGeomSphericalSurface::ReadText(CachedText(*this).get(), centre, radius, sense) != 1)
        return Unreadable();
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Goes through GetSimplifiedSurface, because GetSurfaceType does not take a swept kind from the
// text.
MILResult<bool> MILFace::GetRevolvedParams(MILUnitVector& axis, MILPosition& root) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSimplifiedSurface(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_REVOLVED) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    MILPosition p;
    MILVector a;
    // No host branch is needed: the revolved kind is one that HostKind passes on for
    // simplification, so the parameters come from the text.
    if (CSimGeomRevolvedSurface::ReadText(CachedText(*this).get(), p, a) != 1) return Unreadable();
    root = p;
    axis = MILUnitVector::AsGiven(a.X(), a.Y(), a.Z());
    return MILResult<bool>(true, MIL_RESULT_OK);
}

// Follows GetRevolvedParams, with the extruded kind and its own text reader. Direction and value
// are written only after the text has parsed.
MILResult<bool> MILFace::GetExtrudedParams(MILUnitVector& direction, double& value) const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSimplifiedSurface(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return t;
    if (kind != MDL_SURFACE_EXTRUDED) return MILResult<bool>(false, MIL_RESULT_WRONG_KIND);
    MILVector d;
    double v = 0.0;
    if (CSimGeomExtrudeSurface::ReadText(CachedText(*this).get(), d, v) != 1) return Unreadable();
    direction = MILUnitVector::AsGiven(d.X(), d.Y(), d.Z());
    value = v;
    return MILResult<bool>(true, MIL_RESULT_OK);
}

namespace {
MILResult<bool> AnalyticParams(const MILFace& face, bool swept, unsigned& kind, MILPosition& position,
                               MILUnitVector& direction, double& first, double& second) {
    kind = kUnknownKind;
    // Cleared first because no kind fills everything: a plane leaves first and second at 0, a
    // sphere leaves direction and second at their defaults.
    position = MILPosition();
    direction = MILUnitVector();
    first = second = 0.0;
    bool simplified = false;
    // Has to run before the typed query, which reads the text that this call may store. Its record
    // is dropped; if the host cannot tell the kind, kind stays kUnknownKind and the answer is
    // false with an OK code.
    if (swept)
        face.GetSimplifiedSurface(kind, simplified);
    else
        face.GetSurfaceType(kind, simplified);
    MILResult<bool> q(true, MIL_RESULT_OK);
    switch (kind) {
    case MDL_SURFACE_PLANE:
        q = face.GetPlaneParams(position, direction);
        break;
    case MDL_SURFACE_CONE:
        q = face.GetConeParams(position, first, second, direction);
        break;
    case MDL_SURFACE_SPHERE:
        q = face.GetSphereParams(position, first);
        break;
    case MDL_SURFACE_TORUS:
        q = face.GetTorusParams(position, first, second, direction);
        break;
    case MDL_SURFACE_EXTRUDED:
        // The extrusion's value goes into second, and first stays 0. Without swept the kind is
        // still reported, but the parameters keep their defaults.
        if (swept) q = face.GetExtrudedParams(direction, second);
        break;
    case MDL_SURFACE_REVOLVED:
        if (swept) q = face.GetRevolvedParams(direction, position);
        break;
    default:
        break;
    }
    if (q.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, q.GetCode());
    // True means that the kind is known, not that parameters were filled in: a kind without a case
    // above also gives true.
    return MILResult<bool>(kind != kUnknownKind, MIL_RESULT_OK);
}
} // namespace

// The unnamed flag has no effect. Swept faces get their kind but no parameters.
MILResult<bool> MILFace::GetAnalyticParams(unsigned& kind, bool, MILPosition& position,
                                           MILUnitVector& direction, double& first, double& second) const {
    return AnalyticParams(*this, false, kind, position, direction, first, second);
}

// The unnamed flag is ignored here too; swept faces also get their parameters.
MILResult<bool> MILFace::GetAnalyticOrSweptParams(unsigned& kind, bool, MILPosition& position,
                                                  MILUnitVector& direction, double& first,
                                                  double& second) const {
    return AnalyticParams(*this, true, kind, position, direction, first, second);
}

MILResult<MILUnitVector> MILFace::GetPlaneNormal() const {
    unsigned kind = kUnknownKind;
    bool simplified = false;
    const MILResult<bool> t = GetSurfaceType(kind, simplified);
    if (t.GetCode() != MIL_RESULT_OK) return MILResult<MILUnitVector>(MILUnitVector(), t.GetCode());
    // Unlike GetPlaneParams, a face that is not planar is no failure here: the code is OK and the
    // vector is the default one, so a caller has to look at the vector too.
    if (kind != MDL_SURFACE_PLANE) return MILResult<MILUnitVector>(MILUnitVector(), MIL_RESULT_OK);
    MILPosition root;
    MILUnitVector normal;
    const MILResult<bool> q = GetPlaneParams(root, normal);
    if (q.GetCode() != MIL_RESULT_OK) return MILResult<MILUnitVector>(MILUnitVector(), q.GetCode());
    return MILResult<MILUnitVector>(normal, MIL_RESULT_OK);
}
