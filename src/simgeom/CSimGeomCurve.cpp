/*
 * Turns recognised curves into one line of text and back. Each writer puts the type code first and
 * then the numbers that define the shape, in an order its reader repeats field by field. The
 * readers scan into locals, compare the number of converted fields with the full form, and only
 * then assign the outputs. Since a reader takes any text with enough numbers, a caller first gets
 * the code from ReadSimGeomCurveTypeCode and picks the reader by it. GetParams hands out the
 * members directly, including the points that the text leaves out.
 */
#include "simgeom/CSimGeomCurve.h"

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomText.h"

// Line.

CSimGeomLinearCurve::CSimGeomLinearCurve(const MILPosition& root, const MILUnitVector& direction,
                                         const MILPosition& start, const MILPosition& end,
                                         const MILPosition& mid)
    : m_root(root), m_direction(direction), m_start(start), m_end(end), m_mid(mid) {}

// Root and direction describe the unbounded line, so the extent of the edge cannot be recovered
// from the text.
int CSimGeomLinearCurve::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf", SIMGEOM_CURVE_LINE,
                            m_root.X(), m_root.Y(), m_root.Z(), m_direction.X(), m_direction.Y(),
                            m_direction.Z());
}

int CSimGeomLinearCurve::GetParams(MILPosition& root, MILUnitVector& direction, MILPosition& start,
                                   MILPosition& end, MILPosition& mid) const {
    root = m_root;
    direction = m_direction;
    start = m_start;
    end = m_end;
    mid = m_mid;
    return 1;
}

int CSimGeomLinearCurve::ReadText(const char* text, MILPosition& root, MILUnitVector& direction) {
    int code = -1;
    double r[3], d[3];
    // Seven is the code plus two triples. A circle's text would pass too, since its first seven
    // fields have the same types, which is why the code must be looked at beforehand. The format
    // needs no blanks because numeric conversions skip leading white space.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf", &code, &r[0], &r[1], &r[2], &d[0], &d[1], &d[2]) != 7)
        return 0;
    root = MILPosition(r);
    direction = MILUnitVector::AsGiven(d[0], d[1], d[2]);
    return 1;
}

// Circle.

CSimGeomCircularCurve::CSimGeomCircularCurve(const MILPosition& centre, const MILVector& radiusVector,
                                             const MILUnitVector& axis, const MILPosition& start,
                                             const MILPosition& end, const MILPosition& mid)
    : m_centre(centre), m_radiusVector(radiusVector), m_axis(axis), m_start(start), m_end(end), m_mid(mid) {}

// The stored radius vector plays no part here. With the centre at (0, 0, 0) and the start at (3,
// 4, 0) the last field is 5.
int CSimGeomCircularCurve::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf", SIMGEOM_CURVE_CIRCLE,
                            m_centre.X(), m_centre.Y(), m_centre.Z(), m_axis.X(), m_axis.Y(), m_axis.Z(),
                            MILDistance(m_centre, m_start));
}

int CSimGeomCircularCurve::GetParams(MILPosition& centre, MILVector& radiusVector, MILUnitVector& axis,
                                     MILPosition& start, MILPosition& end, MILPosition& mid) const {
    centre = m_centre;
    radiusVector = m_radiusVector;
    axis = m_axis;
    start = m_start;
    end = m_end;
    mid = m_mid;
    return 1;
}

// Gives back the radius as a plain number; the direction from the centre to the start point is not
// in the text.
int CSimGeomCircularCurve::ReadText(const char* text, MILPosition& centre, MILUnitVector& axis,
                                    double& radius) {
    int code = -1;
    double c[3], a[3], r;
    // Until all eight conversions have succeeded some of the locals may be unset, so nothing is
    // copied from them before this test.
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf%lf", &code, &c[0], &c[1], &c[2], &a[0], &a[1], &a[2],
                        &r) != 8)
        return 0;
    centre = MILPosition(c);
    axis = MILUnitVector::AsGiven(a[0], a[1], a[2]);
    radius = r;
    return 1;
}

// Ellipse.

CSimGeomEllipticalCurve::CSimGeomEllipticalCurve(const MILPosition& centre, const MILVector& axisVector,
                                                 const MILUnitVector& normal, double ratio,
                                                 const MILPosition& start, const MILPosition& end,
                                                 const MILPosition& mid)
    : m_centre(centre), m_axisVector(axisVector), m_normal(normal), m_ratio(ratio), m_start(start),
      m_end(end), m_mid(mid) {}

// Ten numbers follow the code: centre, normal, axis vector and ratio. The axis vector is written
// with its full length, which the ratio alone could not restore.
int CSimGeomEllipticalCurve::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf %.16lf",
                            SIMGEOM_CURVE_ELLIPSE, m_centre.X(), m_centre.Y(), m_centre.Z(), m_normal.X(),
                            m_normal.Y(), m_normal.Z(), m_axisVector.X(), m_axisVector.Y(), m_axisVector.Z(),
                            m_ratio);
}

int CSimGeomEllipticalCurve::GetParams(MILPosition& centre, MILVector& axisVector, MILUnitVector& normal,
                                       double& ratio, MILPosition& start, MILPosition& end,
                                       MILPosition& mid) const {
    centre = m_centre;
    axisVector = m_axisVector;
    normal = m_normal;
    ratio = m_ratio;
    start = m_start;
    end = m_end;
    mid = m_mid;
    return 1;
}

// The parameters name the axis vector before the normal, but the scan must follow the order of the
// text. Swapping the two triples here would still convert eleven fields and go unnoticed.
int CSimGeomEllipticalCurve::ReadText(const char* text, MILPosition& centre, MILVector& axisVector,
                                      MILUnitVector& normal, double& ratio) {
    int code = -1;
    double c[3], n[3], a[3], q;
    if (SimGeomScanText(text, "%d%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf", &code, &c[0], &c[1], &c[2], &n[0], &n[1],
                        &n[2], &a[0], &a[1], &a[2], &q) != 11)
        return 0;
    centre = MILPosition(c);
    normal = MILUnitVector::AsGiven(n[0], n[1], n[2]);
    axisVector.Set(a);
    ratio = q;
    return 1;
}

// Parabola.

CSimGeomParabolicCurve::CSimGeomParabolicCurve(const MILPosition& axisPoint, const MILPosition& vertex,
                                               const MILUnitVector& normal, const MILPosition& start,
                                               const MILPosition& end)
    : m_axisPoint(axisPoint), m_vertex(vertex), m_normal(normal), m_start(start), m_end(end) {}

// The whole text is "4", enough to tell the kind of curve but none of its shape.
int CSimGeomParabolicCurve::WriteText(char** text) const {
    return SimGeomWriteText(text, "%d", SIMGEOM_CURVE_PARABOLA);
}

// The only way to get the parabola's geometry, so it has to be called while the object still
// exists.
int CSimGeomParabolicCurve::GetParams(MILPosition& axisPoint, MILPosition& vertex, MILUnitVector& normal,
                                      MILPosition& start, MILPosition& end) const {
    axisPoint = m_axisPoint;
    vertex = m_vertex;
    normal = m_normal;
    start = m_start;
    end = m_end;
    return 1;
}

// Shared by all curve texts.

int WriteSimGeomNoneCurveText(char** text) {
    return SimGeomWriteText(text, "%d", SIMGEOM_CURVE_NONE);
}

// A null text gives the same answer as a written "0", so callers see both as an edge without a
// simplified curve. A text that does not begin with a number gives -1, which keeps it apart from
// that case.
int ReadSimGeomCurveTypeCode(const char* text) {
    if (!text) return 0;
    int code = -1;
    // Only the first field is converted; "2 0.0 0.0" gives 2 whether or not the rest of the circle
    // is complete.
    if (SimGeomScanText(text, "%d", &code) != 1) return -1;
    return code;
}
