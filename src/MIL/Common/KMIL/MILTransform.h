// A placement of model space: a 3x3 part, a uniform scaling applied after it and a
// translation added last, with flags saying whether it rotates, mirrors or stretches.
//
// The image of a point p is (p·affine)·scaling + translation; of a vector v,
// (v·affine)·scaling; of a direction u, u·affine, not renormalised. An absent
// transform is a null pointer and acts as the identity. A stretching transform (a
// 3x3 part that is not orthogonal) has no inverse here: its inverse is the identity.
#pragma once

#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

#include <cstdio>

class MILTransform {
public:
    // The identity.
    MILTransform();
    MILTransform(const MILMatrix& affine, const MILVector& translation, double scaling, bool rotation,
                 bool reflection, bool stretch);
    // A copy of *t, or the identity for null.
    explicit MILTransform(const MILTransform* t);

    // Null-tolerant readers: a null transform reads as the identity.
    static MILMatrix Affine(const MILTransform* t);
    static MILVector Translation(const MILTransform* t);
    static double GetScaling(const MILTransform* t);
    static unsigned char IsRotation(const MILTransform* t);
    static unsigned char IsReflection(const MILTransform* t);
    static unsigned char IsStretch(const MILTransform* t);

    MILMatrix& AffineRef() { return m_affine; }
    MILVector& TranslationRef() { return m_translation; }
    double& ScalingRef() { return m_scaling; }
    unsigned char RotationFlag() const { return m_rotation; }
    unsigned char ReflectionFlag() const { return m_reflection; }
    unsigned char StretchFlag() const { return m_stretch; }

    void SetAffine(const MILMatrix& affine);
    void SetTranslation(const MILVector& translation) { m_translation = translation; }
    void SetScaling(double scaling) { m_scaling = scaling; }
    void SetRotation(bool on) { m_rotation = on ? 1 : 0; }
    void SetReflection(bool on) { m_reflection = on ? 1 : 0; }
    void SetStretch(bool on) { m_stretch = on ? 1 : 0; }

    // Exact equality of scaling, translation and matrix; the flags are not compared.
    bool operator==(const MILTransform& other) const;
    bool operator!=(const MILTransform& other) const { return !(*this == other); }

    // Replaces this transform A by "A, then B"; a null B leaves it unchanged.
    MILTransform& operator*=(const MILTransform* b);

    // Debug listing of the three parts, headed by the title; nothing for a null file.
    void Print(const char* title, FILE* file) const;

private:
    MILMatrix m_affine;
    MILVector m_translation;
    double m_scaling;
    unsigned char m_rotation;
    unsigned char m_reflection;
    unsigned char m_stretch;
};

MILTransform MILMakeTransform(const MILMatrix& affine, const MILVector& translation, double scaling,
                              bool rotation, bool reflection, bool stretch);
MILTransform MILScalingTransform(double s);
// Non-uniform scaling: the unit part of (x, y, z) on the diagonal, its length as the scaling.
MILTransform MILStretchTransform(double x, double y, double z);
MILTransform MILRotationTransform(double angle, const MILVector& axis);
MILTransform MILReflectionTransform(const MILVector& normal);
MILTransform MILTranslationTransform(const MILVector& v);
MILTransform MILRotationAboutPointTransform(double angle, const MILPosition& point, const MILVector& axis);
MILTransform MILReflectionInPlaneTransform(const MILPosition& point, const MILVector& normal);
// Maps frame coordinates to model coordinates: the rows are the x axis (a unit vector,
// used as given), the part of the reference vector across it, and their cross product.
MILTransform MILCoordinateSystemTransform(const MILPosition& origin, const MILVector& xAxis,
                                          const MILVector& reference);
// The 3x3 part turns the direction into (0, 0, 1); the translation by −point is added after it.
MILTransform MILAlignToZTransform(const MILVector& direction, const MILPosition& point);

// "a, then b"; either may be null.
MILTransform MILComposeTransforms(const MILTransform* a, const MILTransform* b);
// The identity for null, for a stretching transform and for a zero scaling.
MILTransform MILInverseTransform(const MILTransform* t);

MILPosition MILTransformPosition(const MILPosition& p, const MILTransform* t);
MILVector MILTransformVector(const MILVector& v, const MILTransform* t);
MILUnitVector MILTransformDirection(const MILUnitVector& u, const MILTransform* t);
