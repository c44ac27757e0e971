// Simplified surfaces: the analytic form a recogniser found for a host face, and the
// text form in which the face layer keeps it on the face.
//
// An object is made with new by whoever recognised the surface, asked once for its
// text (WriteText: a new character array, freed with the array delete) and deleted
// through a pointer to CSimGeomSurface. The text is the persistent form: the static
// ReadText readers parse it back, answering 1 only when the text holds every field of
// their form, else 0 with the outputs untouched. The leading code is not checked, so
// the cone reader also reads a cylinder's text (its half-angle is 0).
//
// Type codes: 0 none, 1 plane, 2 cylinder, 3 cone, 4 torus, 5 sphere, 6 extrusion,
// 7 revolution. The sense is true when the surface normal points away from the
// axis or centre; it is written as 1 only for a stored byte of exactly 1.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

enum : int {
    SIMGEOM_SURFACE_NONE = 0,
    SIMGEOM_SURFACE_PLANE = 1,
    SIMGEOM_SURFACE_CYLINDER = 2,
    SIMGEOM_SURFACE_CONE = 3,
    SIMGEOM_SURFACE_TORUS = 4,
    SIMGEOM_SURFACE_SPHERE = 5,
    SIMGEOM_SURFACE_EXTRUDE = 6,
    SIMGEOM_SURFACE_REVOLVED = 7,
};

class CSimGeomSurface {
public:
    virtual ~CSimGeomSurface() = default;
    virtual int GetType() const { return SIMGEOM_SURFACE_NONE; }
    virtual bool IsType(int code) const { return code == SIMGEOM_SURFACE_NONE; }
    // Axis direction and a point on the axis; 0 with both untouched where there is none.
    virtual int GetAxis(MILUnitVector& axis, MILPosition& root) const;
    virtual int WriteText(char** text) const = 0;
};

class CSimGeomPlanarSurface : public CSimGeomSurface {
public:
    CSimGeomPlanarSurface() = default;
    CSimGeomPlanarSurface(const MILPosition& root, const MILUnitVector& normal);
    int GetType() const override { return SIMGEOM_SURFACE_PLANE; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_PLANE; }
    int WriteText(char** text) const override;
    int GetParams(MILPosition& root, MILUnitVector& normal) const;
    static int ReadText(const char* text, MILPosition& root, MILVector& normal);

private:
    MILPosition m_root;
    MILUnitVector m_normal;
};

class CSimGeomCylindricalSurface : public CSimGeomSurface {
public:
    CSimGeomCylindricalSurface() = default;
    CSimGeomCylindricalSurface(const MILPosition& root, const MILVector& radiusVector,
                               const MILUnitVector& axis, unsigned char sense);
    int GetType() const override { return SIMGEOM_SURFACE_CYLINDER; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_CYLINDER; }
    int GetAxis(MILUnitVector& axis, MILPosition& root) const override;
    int WriteText(char** text) const override;
    int GetParams(MILPosition& root, MILVector& radiusVector, MILUnitVector& axis, bool& sense) const;

private:
    MILPosition m_root;
    MILVector m_radiusVector;
    MILUnitVector m_axis;
    unsigned char m_sense = 0;
};

class CSimGeomConicalSurface : public CSimGeomSurface {
public:
    CSimGeomConicalSurface() = default;
    CSimGeomConicalSurface(const MILPosition& root, const MILVector& radiusVector, const MILUnitVector& axis,
                           double sineTerm, double cosineTerm, unsigned char sense);
    int GetType() const override { return SIMGEOM_SURFACE_CONE; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_CONE; }
    int GetAxis(MILUnitVector& axis, MILPosition& root) const override;
    int WriteText(char** text) const override;
    int GetParams(MILPosition& root, MILVector& radiusVector, MILUnitVector& axis, double& sineTerm,
                  double& cosineTerm, bool& sense) const;
    // Reads cone and cylinder texts alike.
    static int ReadText(const char* text, MILPosition& root, MILVector& axis, double& radius,
                        double& halfAngle, bool& sense);

private:
    MILPosition m_root;
    MILVector m_radiusVector;
    MILUnitVector m_axis;
    double m_sineTerm = 0.0;
    double m_cosineTerm = 0.0;
    unsigned char m_sense = 0;
};

class CSimGeomToroidalSurface : public CSimGeomSurface {
public:
    CSimGeomToroidalSurface() = default;
    // A negative first radius marks the inner part of a self-intersecting torus.
    CSimGeomToroidalSurface(const MILPosition& centre, const MILUnitVector& axis, double firstRadius,
                            double secondRadius, unsigned char sense);
    int GetType() const override { return SIMGEOM_SURFACE_TORUS; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_TORUS; }
    int GetAxis(MILUnitVector& axis, MILPosition& centre) const override;
    int WriteText(char** text) const override;
    int GetParams(MILPosition& centre, MILUnitVector& axis, double& firstRadius, double& secondRadius,
                  bool& sense) const;
    static int ReadText(const char* text, MILPosition& centre, MILVector& axis, double& firstRadius,
                        double& secondRadius, bool& sense);

private:
    MILPosition m_centre;
    MILUnitVector m_axis;
    double m_firstRadius = -1.0;
    double m_secondRadius = -1.0;
    unsigned char m_sense = 0;
};

class CSimGeomSphericalSurface : public CSimGeomSurface {
public:
    CSimGeomSphericalSurface() = default;
    CSimGeomSphericalSurface(const MILPosition& centre, double radius, unsigned char sense);
    int GetType() const override { return SIMGEOM_SURFACE_SPHERE; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_SPHERE; }
    int WriteText(char** text) const override;
    int GetParams(MILPosition& centre, double& radius, bool& sense) const;
    static int ReadText(const char* text, MILPosition& centre, double& radius, bool& sense);

private:
    MILPosition m_centre;
    double m_radius = -1.0;
    unsigned char m_sense = 0;
};

class CSimGeomExtrudeSurface : public CSimGeomSurface {
public:
    CSimGeomExtrudeSurface() = default;
    CSimGeomExtrudeSurface(const MILUnitVector& direction, double value);
    int GetType() const override { return SIMGEOM_SURFACE_EXTRUDE; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_EXTRUDE; }
    int WriteText(char** text) const override;
    int GetParams(MILUnitVector& direction, double& value) const;
    static int ReadText(const char* text, MILVector& direction, double& value);

private:
    MILUnitVector m_direction;
    double m_value = -1.0;
};

class CSimGeomRevolvedSurface : public CSimGeomSurface {
public:
    CSimGeomRevolvedSurface() = default;
    CSimGeomRevolvedSurface(const MILUnitVector& axisDirection, const MILPosition& root);
    int GetType() const override { return SIMGEOM_SURFACE_REVOLVED; }
    bool IsType(int code) const override { return code == SIMGEOM_SURFACE_REVOLVED; }
    int WriteText(char** text) const override;
    int GetParams(MILUnitVector& axisDirection, MILPosition& root) const;
    // The text gives the root before the axis direction.
    static int ReadText(const char* text, MILPosition& root, MILVector& axisDirection);

private:
    MILUnitVector m_axisDirection;
    MILPosition m_root;
};

// The text "0": the face has no simplified surface. 1.
int WriteSimGeomNoneText(char** text);
// The leading code of a surface text; 0 for a null text, -1 when it has none.
int ReadSimGeomTypeCode(const char* text);
