// Handle over one host surface: evaluation with derivatives and normal, curvature at
// a point, the parameters of a point, analytic parameters (plane, cylinder, cone,
// torus, sphere), B-spline data, parameter range, closest point and kind. Normals and
// first derivatives follow the layer's direction option (option 3) where noted.
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILParBox.h"
#include "MIL/Common/KMIL/MILParam.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MILResult.h"

// Surface kinds of GetType.
enum : int {
    MDL_SURFACE_PLANE = 0,
    MDL_SURFACE_CONE = 1, // cylinder or cone
    MDL_SURFACE_SPHERE = 2,
    MDL_SURFACE_TORUS = 3,
    MDL_SURFACE_OTHER = 4,
    MDL_SURFACE_EXTRUDED = 5,
    MDL_SURFACE_REVOLVED = 6,
};

// B-surface data unpacked from the host: knot counts are the vectors' sizes, the
// control points run u fastest, weights are present only for dimension 4.
struct MDLBSurfParams {
    int uOrder = 0, vOrder = 0;
    int uCount = 0, vCount = 0; // control points in u and v
    int uPeriodic = 0, vPeriodic = 0;
    int dimension = 0;
    std::vector<double> uKnots, vKnots;
    std::vector<MILPosition> points;
    std::vector<double> weights;
};

class MDLSurface : public MDLHandle<ISurface> {
public:
    MDL_HANDLE_MEMBERS(MDLSurface, ISurface)
    ISurface* GetISurface() const { return Get(); }

    // Highest derivative order the host evaluates.
    static constexpr int MaxOrder = 3;

    MILResult<MDLEntity> GetEntity() const;
    MILResult<MDLSurface> Copy() const;
    // No host call: code 0, flag 0.
    MILResult<bool> AnswerFalse() const { return MILResult<bool>(false, MIL_RESULT_OK); }
    // (uOrder + 1)(vOrder + 1) entries into derivatives (u order fastest, entry 0 the
    // point) and the unit normal; both optional. Orders run from 0 to MaxOrder.
    MILResult<bool> Evaluate(double u, double v, int uOrder, int vOrder, MILPosition& point,
                             MILVector* derivatives, MILUnitVector* normal) const;
    // Doubles that an evaluation of the largest orders fills.
    static constexpr int MaxValues = 3 * (MaxOrder + 1) * (MaxOrder + 1) + 3;
    // Evaluate's answer as the host lays it out, for callers that keep doubles: the point,
    // the derivatives and the host's normal, 3 (uOrder + 1)(vOrder + 1) + 3 doubles into
    // values, the derivatives turned as Evaluate turns them. UnitNormal makes Evaluate's
    // normal of the host's.
    MILResult<bool> EvaluateValues(double u, double v, int uOrder, int vOrder, double* values) const;
    static MILUnitVector UnitNormal(const double* hostNormal);
    MILResult<bool> EvalAtUVParam(double u, double v, MILPosition& point, MILUnitVector& normal) const;
    MILResult<bool> EvalAtUVParamWithDerivs(double u, double v, MILVector& du, MILVector& dv,
                                            MILPosition& point, MILUnitVector& normal) const;
    MILResult<bool> EvalAtUVParamDerivU(double u, double v, MILVector& du, MILPosition& point,
                                        MILUnitVector& normal) const;
    MILResult<bool> EvalAtUVParamDerivV(double u, double v, MILVector& dv, MILPosition& point,
                                        MILUnitVector& normal) const;
    // Principal directions and curvatures, and the normal, at the surface point closest to point.
    MILResult<bool> EvalAtPos(const MILPosition& point, MILVector& firstDirection, double& firstCurvature,
                              MILVector& secondDirection, double& secondCurvature,
                              MILUnitVector& normal) const;
    MILResult<bool> GetCurvaturesAtUV(double u, double v, MILVector& firstDirection, double& firstCurvature,
                                      MILVector& secondDirection, double& secondCurvature,
                                      MILUnitVector& normal) const;
    MILResult<bool> GetParam(const MILPosition& point, MILParPos& param) const;
    // The kind-tested queries answer code 3, writing nothing, for another kind.
    MILResult<bool> GetPlaneParams(MILPosition& root, MILUnitVector& normal) const;
    // A cylinder gives half angle 0.
    MILResult<bool> GetConeParams(MILPosition& root, double& radius, double& halfAngle,
                                  MILUnitVector& axis) const;
    MILResult<bool> GetTorusParams(MILPosition& centre, double& firstRadius, double& secondRadius,
                                   MILUnitVector& axis) const;
    MILResult<bool> GetSphereParams(MILPosition& centre, double& radius) const;
    // Written only on success; data that does not fit the size the host gave is a failure.
    MILResult<bool> GetBSurfParams(MDLBSurfParams& data) const;
    MILResult<bool> GetUVRange(MILParBox& range) const;
    // At the middle of the parameter range; both -1.0 after any failure.
    MILResult<bool> GetCurvatures(double& firstCurvature, double& secondCurvature) const;
    MILResult<bool> GetType(int& kind) const;
    // The iso-parameter curve (selector 0 or 1) into curve, empty when there is none;
    // the record's code is 0 and its flag 0 whatever happened (2 for a null handle).
    MILResult<bool> GetParamCurve(int selector, double value, MDLCurve& curve) const;
    MILResult<bool> GetClosestPoint(const MILPosition& point, MILPosition& closest) const;
};
