/*
 * Turns recognised surfaces into one line of text and back. A writer puts the type code first,
 * then the position and direction fields, then sizes, and last the sense where the surface has
 * one; the extrusion has no position and the sphere no direction. Readers scan into locals and
 * assign the outputs only after the full number of fields has converted. Several forms share a
 * layout, so the caller has to get the code from ReadSimGeomTypeCode before it chooses a reader.
 * GetParams and GetAxis work on the live object and do not go through the text.
 */
#include "simgeom/CSimGeomSurface.h"

#include <cmath>

#include "simgeom/SimGeomText.h"

namespace {

// Reduces the stored byte to the 0 or 1 that the readers test for. A byte of 255 becomes 0, in
// line with the GetParams methods, which also take only 1 as true, so object and text agree.
int SenseField(unsigned char sense) {
    return sense == 1 ? 1 : 0;
}

} // namespace

// Plane, sphere, extrusion and revolution keep this answer; cylinder, cone and torus override it.
// The axis of a revolution is therefore available from its GetParams, not from here.
int CSimGeomSurface::GetAxis(MILUnitVector&, MILPosition&) const {
    return 0;
}

// Plane.

CSimGeomPlanarSurface::CSimGeomPlanarSurface(const MILPosition& root, const MILUnitVector& normal)
    : m_root(root), m_normal(normal) {}

int CSimGeomPlanarSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf", SIMGEOM_SURFACE_PLANE,
                            m_root.X(), m_root.Y(), m_root.Z(), m_normal.X(), m_normal.Y(), m_normal.Z());
}

int CSimGeomPlanarSurface::GetParams(MILPosition& root, MILUnitVector& normal) const {
    root = m_root;
    normal = m_normal;
    return 1;
}

// The normal comes back as a plain MILVector, not as the MILUnitVector that was written, so a
// caller that needs a unit vector has to make one.
int CSimGeomPlanarSurface::ReadText(const char* text, MILPosition& root, MILVector& normal) {
    int code = -1;
    double r[3], n[3];
    // Seven is the code plus two triples. The text of a revolution has the same shape and would be
    // accepted as well.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf", &code, &r[0], &r[1], &r[2], &n[0], &n[1], &n[2]) != 7)
        return 0;
    root = MILPosition(r);
    normal.Set(n);
    return 1;
}

// Cylinder: written in the cone's layout with half-angle 0, so one reader serves both.

CSimGeomCylindricalSurface::CSimGeomCylindricalSurface(const MILPosition& root, const MILVector& radiusVector,
                                                       const MILUnitVector& axis, unsigned char sense)
    : m_root(root), m_radiusVector(radiusVector), m_axis(axis), m_sense(sense) {}

int CSimGeomCylindricalSurface::GetAxis(MILUnitVector& axis, MILPosition& root) const {
    axis = m_axis;
    root = m_root;
    return 1;
}

// The field order must stay equal to that of the cone's writer, because
// CSimGeomConicalSurface::ReadText parses this text. The radius is the length of the radius
// vector, so (0, 3, 4) is written as 5 and its direction is lost.
int CSimGeomCylindricalSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %d",
                            SIMGEOM_SURFACE_CYLINDER, m_root.X(), m_root.Y(), m_root.Z(), m_axis.X(),
                            m_axis.Y(), m_axis.Z(), m_radiusVector.Length(), 0.0, SenseField(m_sense));
}

int CSimGeomCylindricalSurface::GetParams(MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                                          bool& sense) const {
    root = m_root;
    radiusVector = m_radiusVector;
    axis = m_axis;
    // The byte is turned into a bool by the same test that SenseField uses for the text.
    sense = m_sense == 1;
    return 1;
}

// Cone.

CSimGeomConicalSurface::CSimGeomConicalSurface(const MILPosition& root, const MILVector& radiusVector,
                                               const MILUnitVector& axis, double sineTerm, double cosineTerm,
                                               unsigned char sense)
    : m_root(root), m_radiusVector(radiusVector), m_axis(axis), m_sineTerm(sineTerm),
      m_cosineTerm(cosineTerm), m_sense(sense) {}

// The root is the stored point on the axis, not the apex of the cone.
int CSimGeomConicalSurface::GetAxis(MILUnitVector& axis, MILPosition& root) const {
    axis = m_axis;
    root = m_root;
    return 1;
}

int CSimGeomConicalSurface::WriteText(char** text) const {
    // The angle is in radians and loses its sign: sine 0.5 with cosine 0.866 gives about 0.5236,
    // and so does sine -0.5. A caller that needs the signs of the two terms must take them from
    // GetParams.
    const double halfAngle = std::fabs(std::atan2(m_sineTerm, m_cosineTerm));
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %d",
                            SIMGEOM_SURFACE_CONE, m_root.X(), m_root.Y(), m_root.Z(), m_axis.X(), m_axis.Y(),
                            m_axis.Z(), m_radiusVector.Length(), halfAngle, SenseField(m_sense));
}

// Returns the sine and cosine terms as they were given to the constructor, while the text holds
// only the angle made from them.
int CSimGeomConicalSurface::GetParams(MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                                      double& sineTerm, double& cosineTerm, bool& sense) const {
    root = m_root;
    radiusVector = m_radiusVector;
    axis = m_axis;
    sineTerm = m_sineTerm;
    cosineTerm = m_cosineTerm;
    sense = m_sense == 1;
    return 1;
}

// A half-angle of 0 in the result means a cylinder, or a cone whose sine term was 0; the leading
// code tells them apart, but it is not passed on to the caller.
int CSimGeomConicalSurface::ReadText(const char* text, MILPosition& root, MILVector& axis, double& radius,
                                     double& halfAngle, bool& sense) {
    int code = -1, senseField = 0;
    double r[3], a[3], rad, angle;
    // Ten fields: code, root, axis, radius, half-angle and sense. A torus text has the same count
    // and types, so its second radius would arrive here as the half-angle.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf%lf%lf%d", &code, &r[0], &r[1], &r[2], &a[0], &a[1], &a[2],
                        &rad, &angle, &senseField) != 10)
        return 0;
    root = MILPosition(r);
    axis.Set(a);
    radius = rad;
    halfAngle = angle;
    // Any integer other than 1 reads as false.
    sense = senseField == 1;
    return 1;
}

// Torus.

CSimGeomToroidalSurface::CSimGeomToroidalSurface(const MILPosition& centre, const MILUnitVector& axis,
                                                 double firstRadius, double secondRadius, unsigned char sense)
    : m_centre(centre), m_axis(axis), m_firstRadius(firstRadius), m_secondRadius(secondRadius),
      m_sense(sense) {}

int CSimGeomToroidalSurface::GetAxis(MILUnitVector& axis, MILPosition& centre) const {
    axis = m_axis;
    centre = m_centre;
    return 1;
}

// Both radii are written with their sign, so a negative first radius survives the round trip
// through the text.
int CSimGeomToroidalSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %d",
                            SIMGEOM_SURFACE_TORUS, m_centre.X(), m_centre.Y(), m_centre.Z(), m_axis.X(),
                            m_axis.Y(), m_axis.Z(), m_firstRadius, m_secondRadius, SenseField(m_sense));
}

int CSimGeomToroidalSurface::GetParams(MILPosition& centre, MILUnitVector& axis, double& firstRadius,
                                       double& secondRadius, bool& sense) const {
    centre = m_centre;
    axis = m_axis;
    firstRadius = m_firstRadius;
    secondRadius = m_secondRadius;
    sense = m_sense == 1;
    return 1;
}

// Uses the cone's layout, with the two radii in the places of radius and half-angle; the order of
// r1 and r2 must match the writer.
int CSimGeomToroidalSurface::ReadText(const char* text, MILPosition& centre, MILVector& axis,
                                      double& firstRadius, double& secondRadius, bool& sense) {
    int code = -1, senseField = 0;
    double c[3], a[3], r1, r2;
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf%lf%lf%d", &code, &c[0], &c[1], &c[2], &a[0], &a[1], &a[2],
                        &r1, &r2, &senseField) != 10)
        return 0;
    centre = MILPosition(c);
    axis.Set(a);
    firstRadius = r1;
    secondRadius = r2;
    sense = senseField == 1;
    return 1;
}

// Sphere.

CSimGeomSphericalSurface::CSimGeomSphericalSurface(const MILPosition& centre, double radius,
                                                   unsigned char sense)
    : m_centre(centre), m_radius(radius), m_sense(sense) {}

// The shortest form with a sense: code, centre, radius and sense, six fields in all. There is no
// axis to write.
int CSimGeomSphericalSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %d", SIMGEOM_SURFACE_SPHERE, m_centre.X(),
                            m_centre.Y(), m_centre.Z(), m_radius, SenseField(m_sense));
}

int CSimGeomSphericalSurface::GetParams(MILPosition& centre, double& radius, bool& sense) const {
    centre = m_centre;
    radius = m_radius;
    sense = m_sense == 1;
    return 1;
}

int CSimGeomSphericalSurface::ReadText(const char* text, MILPosition& centre, double& radius, bool& sense) {
    int code = -1, senseField = 0;
    double c[3], r;
    // The last conversion is an integer, so a text that stops after the radius gives five fields
    // and is refused.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%d", &code, &c[0], &c[1], &c[2], &r, &senseField) != 6) return 0;
    centre = MILPosition(c);
    radius = r;
    sense = senseField == 1;
    return 1;
}

// Extrusion.

CSimGeomExtrudeSurface::CSimGeomExtrudeSurface(const MILUnitVector& direction, double value)
    : m_direction(direction), m_value(value) {}

// No position is written; the direction and one number are all that the object holds.
int CSimGeomExtrudeSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf", SIMGEOM_SURFACE_EXTRUDE, m_direction.X(),
                            m_direction.Y(), m_direction.Z(), m_value);
}

int CSimGeomExtrudeSurface::GetParams(MILUnitVector& direction, double& value) const {
    direction = m_direction;
    value = m_value;
    return 1;
}

int CSimGeomExtrudeSurface::ReadText(const char* text, MILVector& direction, double& value) {
    int code = -1;
    double d[3], v;
    // Five fields are enough here, so a sphere's text would also pass, with its centre taken for
    // the direction and its radius for the value.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf", &code, &d[0], &d[1], &d[2], &v) != 5) return 0;
    direction.Set(d);
    value = v;
    return 1;
}

// Revolution.

CSimGeomRevolvedSurface::CSimGeomRevolvedSurface(const MILUnitVector& axisDirection, const MILPosition& root)
    : m_axisDirection(axisDirection), m_root(root) {}

// The text starts with the root although the constructor and GetParams take the axis direction
// first; ReadText follows the text in both its scan and its parameters.
int CSimGeomRevolvedSurface::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf", SIMGEOM_SURFACE_REVOLVED,
                            m_root.X(), m_root.Y(), m_root.Z(), m_axisDirection.X(), m_axisDirection.Y(),
                            m_axisDirection.Z());
}

int CSimGeomRevolvedSurface::GetParams(MILUnitVector& axisDirection, MILPosition& root) const {
    axisDirection = m_axisDirection;
    root = m_root;
    return 1;
}

// Both outputs are triples of the same form, so changing the order on one side only would exchange
// point and direction without any failure.
int CSimGeomRevolvedSurface::ReadText(const char* text, MILPosition& root, MILVector& axisDirection) {
    int code = -1;
    double r[3], a[3];
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf", &code, &r[0], &r[1], &r[2], &a[0], &a[1], &a[2]) != 7)
        return 0;
    root = MILPosition(r);
    axisDirection.Set(a);
    return 1;
}

// Shared by all surface texts.

int WriteSimGeomNoneText(char** text) {
    return SimGeomWriteText(text, "%d", SIMGEOM_SURFACE_NONE);
}

// Null counts as no simplified surface, the same as a written "0", while a text without a leading
// number gives -1. For a cylinder's text it returns 2, and the caller then uses the cone's reader.
int ReadSimGeomTypeCode(const char* text) {
    if (!text) return 0;
    int code = -1;
    if (SimGeomScanText(text, "%d", &code) != 1) return -1;
    return code;
}
