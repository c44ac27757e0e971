/*
 * Builds, combines, inverts and applies transforms that take a row vector p to (p times matrix)
 * times scaling plus translation. Flags for rotation, reflection and stretch travel with the
 * numbers and are merged on composition. A null transform pointer stands for the identity, which
 * the static accessors supply, so composing code need not special-case it. Transforms about a
 * point or onto a frame are put together from the simple ones, where the order of composition
 * matters.
 */
#include "MIL/Common/KMIL/MILTransform.h"

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

#include <cmath>

MILTransform::MILTransform()
    : m_affine(MILScalarMatrix(1.0)), m_translation(), m_scaling(1.0), m_rotation(0), m_reflection(0),
      m_stretch(0) {}

MILTransform::MILTransform(const MILMatrix& affine, const MILVector& translation, double scaling,
                           bool rotation, bool reflection, bool stretch)
    : m_affine(affine), m_translation(translation), m_scaling(scaling), m_rotation(rotation ? 1 : 0),
      m_reflection(reflection ? 1 : 0), m_stretch(stretch ? 1 : 0) {}

// Delegates to the default constructor first, so a null pointer leaves the identity.
MILTransform::MILTransform(const MILTransform* t) : MILTransform() {
    if (t) *this = *t;
}

MILMatrix MILTransform::Affine(const MILTransform* t) {
    return t ? t->m_affine : MILScalarMatrix(1.0);
}

MILVector MILTransform::Translation(const MILTransform* t) {
    return t ? t->m_translation : MILVector();
}

double MILTransform::GetScaling(const MILTransform* t) {
    return t ? t->m_scaling : 1.0;
}

unsigned char MILTransform::IsRotation(const MILTransform* t) {
    return t ? t->m_rotation : 0;
}

unsigned char MILTransform::IsReflection(const MILTransform* t) {
    return t ? t->m_reflection : 0;
}

unsigned char MILTransform::IsStretch(const MILTransform* t) {
    return t ? t->m_stretch : 0;
}

// Replaces the matrix alone; translation, scaling and flags keep their values, so the caller must
// see that they still fit.
void MILTransform::SetAffine(const MILMatrix& affine) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_affine.SetElement(i, j, affine.GetElement(i, j));
}

// Exact comparison without tolerance, and the flags are not compared. The parts are compared, not
// the mapping: a doubled identity matrix with scaling 1 differs from the identity matrix with
// scaling 2, though both map points alike.
bool MILTransform::operator==(const MILTransform& other) const {
    if (m_scaling != other.m_scaling) return false;
    for (int i = 0; i < 3; ++i) {
        if (m_translation.Component(i) != other.m_translation.Component(i)) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m_affine.GetElement(i, j) != other.m_affine.GetElement(i, j)) return false;
    return true;
}

// This transform acts first and b after it. The product is built as a separate value before the
// assignment, so b may point to this object.
MILTransform& MILTransform::operator*=(const MILTransform* b) {
    if (b) *this = MILComposeTransforms(this, b);
    return *this;
}

void MILTransform::Print(const char* title, FILE* file) const {
    if (!file) return;
    // The title is printed as text: a caller's '%' must not be read as a conversion.
    if (title) std::fputs(title, file);
    std::fputs("\n Affine part : \n", file);
    for (int i = 0; i < 3; ++i)
        std::fprintf(file, "%15.6lf %15.6lf %15.6lf\n", m_affine.GetElement(i, 0), m_affine.GetElement(i, 1),
                     m_affine.GetElement(i, 2));
    std::fputs("\n Translation part : \n", file);
    std::fprintf(file, "%15.6lf %15.6lf %15.6lf\n", m_translation.X(), m_translation.Y(), m_translation.Z());
    std::fputs("\n Scaling part : \n", file);
    std::fprintf(file, "%15.6lf\n\n", m_scaling);
}

MILTransform MILMakeTransform(const MILMatrix& affine, const MILVector& translation, double scaling,
                              bool rotation, bool reflection, bool stretch) {
    return MILTransform(affine, translation, scaling, rotation, reflection, stretch);
}

MILTransform MILScalingTransform(double s) {
    return MILTransform(MILScalarMatrix(1.0), MILVector(), s, false, false, false);
}

MILTransform MILStretchTransform(double x, double y, double z) {
    double length = std::sqrt(x * x + y * y + z * z);
    // Stretching by nothing maps everything to the origin; dividing by the zero length
    // would fill the matrix with NaNs instead.
    if (length == 0.0) return MILTransform(MILMatrix(), MILVector(), 0.0, false, false, true);
    // The matrix holds the factors divided by their length and the scaling puts the length back:
    // (1, 2, 2) gives 1/3, 2/3, 2/3 with scaling 3. The stretch flag is set even for equal
    // factors, and MILInverseTransform then returns the identity.
    return MILTransform(MILDiagonalMatrix(x / length, y / length, z / length), MILVector(), length, false,
                        false, true);
}

MILTransform MILRotationTransform(double angle, const MILVector& axis) {
    // The flag follows the angle alone, compared exactly with zero, so a full turn is still marked
    // as a rotation.
    return MILTransform(MILRotationMatrix(angle, axis), MILVector(), 1.0, angle != 0.0, false, false);
}

MILTransform MILReflectionTransform(const MILVector& normal) {
    // A normal along a coordinate axis has two zero components and leaves the rotation flag clear;
    // an oblique one such as (1, 1, 0) has fewer and sets it beside the reflection flag.
    int zeros = (normal.X() == 0.0) + (normal.Y() == 0.0) + (normal.Z() == 0.0);
    return MILTransform(MILReflectionMatrix(normal), MILVector(), 1.0, zeros < 2, true, false);
}

MILTransform MILTranslationTransform(const MILVector& v) {
    return MILTransform(MILScalarMatrix(1.0), v, 1.0, false, false, false);
}

namespace {

// The transform conjugated by the translation to a point: move the point to the
// origin, apply it, move back.
MILTransform AboutPoint(const MILTransform& t, const MILPosition& point) {
    // Each product below acts after what is already in result. For a half turn about z through (1,
    // 0, 0), the origin goes to (-1, 0, 0), then (1, 0, 0), then (2, 0, 0).
    MILTransform result = MILTranslationTransform(MILNegate(point.AsVector()));
    result *= &t;
    MILTransform back = MILTranslationTransform(point.AsVector());
    result *= &back;
    return result;
}

} // namespace

MILTransform MILRotationAboutPointTransform(double angle, const MILPosition& point, const MILVector& axis) {
    return AboutPoint(MILRotationTransform(angle, axis), point);
}

MILTransform MILReflectionInPlaneTransform(const MILPosition& point, const MILVector& normal) {
    return AboutPoint(MILReflectionTransform(normal), point);
}

MILTransform MILCoordinateSystemTransform(const MILPosition& origin, const MILVector& xAxis,
                                          const MILVector& reference) {
    // Takes from reference its part along xAxis. Both should have unit length, as the cosine then
    // equals that part, and they must not be parallel. With xAxis (1, 0, 0) and reference (0.6,
    // 0.8, 0), what remains is (0, 0.8, 0), normalised to (0, 1, 0).
    MILUnitVector e2 = MILNormalise(MILDifference(reference, MILScale(MILCosAngle(reference, xAxis), xAxis)));
    MILVector e3 = MILCross(xAxis, e2);
    // With row vectors, the matrix rows are the images of the coordinate axes, so local
    // coordinates are carried into model space and the local origin lands on origin.
    return MILTransform(MILMatrixFromRows(xAxis, e2, e3), origin.AsVector(), 1.0, true, false, false);
}

MILTransform MILAlignToZTransform(const MILVector& direction, const MILPosition& point) {
    MILTransform t;
    double r = std::sqrt(direction.Y() * direction.Y() + direction.Z() * direction.Z());
    MILTransform aboutY = MILRotationTransform(std::atan2(direction.X(), r), MILYAxis);
    t *= &aboutY;
    // Near the x axis the turn about x is ill-defined, and the division by r could be by zero. A
    // direction of (1, 0, 0) has r = 0 and needs just the quarter turn about y.
    if (r > MILPositionTolerance) {
        MILTransform aboutX =
            MILRotationTransform(-std::atan2(direction.Y() / r, direction.Z() / r), MILXAxis);
        t *= &aboutX;
    }
    MILTransform shift = MILTranslationTransform(MILNegate(point.AsVector()));
    t *= &shift;
    MILTransform result = t;
    // The transpose of a rotation matrix is its inverse, so this reverses the two turns built
    // above while the translation stays as it was set.
    result.SetAffine(t.AffineRef().Transpose());
    return result;
}

MILTransform MILComposeTransforms(const MILTransform* a, const MILTransform* b) {
    // If both are null, the copy made from the null b is the identity.
    if (!a) return MILTransform(b);
    if (!b) return MILTransform(a);
    MILMatrix bAffine = MILTransform::Affine(b);
    double bScaling = MILTransform::GetScaling(b);
    // The translation of a passes through b's matrix and scaling before b's own is added. Moving
    // by (1, 0, 0) and then scaling by 2 gives the translation (2, 0, 0), so (1, 0, 0) ends at (4,
    // 0, 0) either way.
    MILVector translation =
        MILAdd(MILScale(bScaling, MILVectorTimesMatrix(MILTransform::Translation(a), bAffine)),
               MILTransform::Translation(b));
    // Two reflections cancel, so that flag is an exclusive or. Rotation and stretch flags are kept
    // once either operand has them, even if the matrices cancel out.
    return MILTransform(MILMatrixProduct(MILTransform::Affine(a), bAffine), translation,
                        MILTransform::GetScaling(a) * bScaling,
                        MILTransform::IsRotation(a) || MILTransform::IsRotation(b),
                        (MILTransform::IsReflection(a) != 0) != (MILTransform::IsReflection(b) != 0),
                        MILTransform::IsStretch(a) || MILTransform::IsStretch(b));
}

MILTransform MILInverseTransform(const MILTransform* t) {
    // Only orthogonal 3x3 parts with a scaling are inverted; a zero scaling collapses
    // space and cannot be undone either.
    if (!t || t->StretchFlag() || MILTransform::GetScaling(t) == 0.0) return MILTransform();
    // The translation was applied last and so is undone first, before the transposed matrix and
    // the reciprocal scaling. With scaling 2 and translation (4, 0, 0), the image (6, 0, 0) goes
    // back to (2, 0, 0) and then (1, 0, 0).
    MILTransform shift = MILTranslationTransform(MILNegate(MILTransform::Translation(t)));
    MILTransform back(MILTransform::Affine(t).Transpose(), MILVector(), 1.0 / MILTransform::GetScaling(t),
                      t->RotationFlag(), t->ReflectionFlag(), false);
    return MILComposeTransforms(&shift, &back);
}

MILPosition MILTransformPosition(const MILPosition& p, const MILTransform* t) {
    if (!t) return p;
    MILPosition image =
        MILScalePosition(MILPositionTimesMatrix(p, MILTransform::Affine(t)), MILTransform::GetScaling(t));
    // Added after the scaling, so the translation itself is not scaled.
    return MILPositionPlusVector(image, MILTransform::Translation(t));
}

// A vector is a difference of two points, in which the translation cancels, so matrix and scaling
// alone apply.
MILVector MILTransformVector(const MILVector& v, const MILTransform* t) {
    if (!t) return v;
    return MILScale(MILTransform::GetScaling(t), MILVectorTimesMatrix(v, MILTransform::Affine(t)));
}

MILUnitVector MILTransformDirection(const MILUnitVector& u, const MILTransform* t) {
    if (!t) return u;
    MILVector image = MILVectorTimesMatrix(u, MILTransform::Affine(t));
    // The scaling is left out so that an orthogonal matrix keeps the length at 1. Nothing is
    // normalised here, so a stretching matrix can give another length.
    return MILUnitVector::AsGiven(image.X(), image.Y(), image.Z());
}
