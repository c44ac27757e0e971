// Simplified curves: the line, circle, ellipse or parabola a recogniser found for a
// host edge, and the text form in which the edge layer keeps it on the edge.
//
// Made with new by the recogniser when its caller asks, asked once for its text
// (WriteText: a new character array, freed with the array delete) and deleted through
// a pointer to CSimGeomCurve. The static ReadText readers answer 1 only when the text
// holds every field of their form, else 0 with the outputs untouched; the leading code
// is not checked. The edge points (start, end, middle) are kept on the object but never
// written to the text.
//
// Type codes: 0 none, 1 line, 2 circle, 3 ellipse, 4 parabola.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

enum : int {
    SIMGEOM_CURVE_NONE = 0,
    SIMGEOM_CURVE_LINE = 1,
    SIMGEOM_CURVE_CIRCLE = 2,
    SIMGEOM_CURVE_ELLIPSE = 3,
    SIMGEOM_CURVE_PARABOLA = 4,
};

class CSimGeomCurve {
public:
    virtual ~CSimGeomCurve() = default;
    virtual int GetType() const { return SIMGEOM_CURVE_NONE; }
    virtual bool IsType(int code) const { return code == SIMGEOM_CURVE_NONE; }
    virtual int WriteText(char** text) const = 0;
};

class CSimGeomLinearCurve : public CSimGeomCurve {
public:
    CSimGeomLinearCurve() = default;
    CSimGeomLinearCurve(const MILPosition& root, const MILUnitVector& direction, const MILPosition& start,
                        const MILPosition& end, const MILPosition& mid);
    int GetType() const override { return SIMGEOM_CURVE_LINE; }
    bool IsType(int code) const override { return code == SIMGEOM_CURVE_LINE; }
    int WriteText(char** text) const override;
    int GetParams(MILPosition& root, MILUnitVector& direction, MILPosition& start, MILPosition& end,
                  MILPosition& mid) const;
    static int ReadText(const char* text, MILPosition& root, MILUnitVector& direction);

private:
    MILPosition m_root;
    MILUnitVector m_direction;
    MILPosition m_start, m_end, m_mid;
};

class CSimGeomCircularCurve : public CSimGeomCurve {
public:
    CSimGeomCircularCurve() = default;
    CSimGeomCircularCurve(const MILPosition& centre, const MILVector& radiusVector, const MILUnitVector& axis,
                          const MILPosition& start, const MILPosition& end, const MILPosition& mid);
    int GetType() const override { return SIMGEOM_CURVE_CIRCLE; }
    bool IsType(int code) const override { return code == SIMGEOM_CURVE_CIRCLE; }
    // The radius written is the distance from the centre to the start point.
    int WriteText(char** text) const override;
    int GetParams(MILPosition& centre, MILVector& radiusVector, MILUnitVector& axis, MILPosition& start,
                  MILPosition& end, MILPosition& mid) const;
    static int ReadText(const char* text, MILPosition& centre, MILUnitVector& axis, double& radius);

private:
    MILPosition m_centre;
    MILVector m_radiusVector;
    MILUnitVector m_axis;
    MILPosition m_start, m_end, m_mid;
};

class CSimGeomEllipticalCurve : public CSimGeomCurve {
public:
    CSimGeomEllipticalCurve() = default;
    CSimGeomEllipticalCurve(const MILPosition& centre, const MILVector& axisVector,
                            const MILUnitVector& normal, double ratio, const MILPosition& start,
                            const MILPosition& end, const MILPosition& mid);
    int GetType() const override { return SIMGEOM_CURVE_ELLIPSE; }
    bool IsType(int code) const override { return code == SIMGEOM_CURVE_ELLIPSE; }
    // The text gives the normal before the axis vector.
    int WriteText(char** text) const override;
    int GetParams(MILPosition& centre, MILVector& axisVector, MILUnitVector& normal, double& ratio,
                  MILPosition& start, MILPosition& end, MILPosition& mid) const;
    static int ReadText(const char* text, MILPosition& centre, MILVector& axisVector, MILUnitVector& normal,
                        double& ratio);

private:
    MILPosition m_centre;
    MILVector m_axisVector;
    MILUnitVector m_normal;
    double m_ratio = -1.0;
    MILPosition m_start, m_end, m_mid;
};

// Its text carries only the type code, so it has no reader.
class CSimGeomParabolicCurve : public CSimGeomCurve {
public:
    CSimGeomParabolicCurve() = default;
    CSimGeomParabolicCurve(const MILPosition& axisPoint, const MILPosition& vertex,
                           const MILUnitVector& normal, const MILPosition& start, const MILPosition& end);
    int GetType() const override { return SIMGEOM_CURVE_PARABOLA; }
    bool IsType(int code) const override { return code == SIMGEOM_CURVE_PARABOLA; }
    int WriteText(char** text) const override;
    int GetParams(MILPosition& axisPoint, MILPosition& vertex, MILUnitVector& normal, MILPosition& start,
                  MILPosition& end) const;

private:
    MILPosition m_axisPoint;
    MILPosition m_vertex;
    MILUnitVector m_normal;
    MILPosition m_start, m_end;
};

// The text "0": the edge has no simplified curve. 1.
int WriteSimGeomNoneCurveText(char** text);
// The leading code of a curve text; 0 for a null text, -1 when it has none.
int ReadSimGeomCurveTypeCode(const char* text);
