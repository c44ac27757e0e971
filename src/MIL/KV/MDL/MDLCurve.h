// Handle over one host curve: analytic parameters (line, circle, ellipse), B-spline
// data, length, kind, evaluation, closest points, end parameters, and new curves
// (copy, reversal, the piece between two parameters). Derivatives and tangents follow
// the layer's direction option (option 3): with it off they come with the opposite sign.
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/KV/MDL/MDLEntity.h"
#include "MIL/KV/MDL/MILResult.h"

// Curve kinds of GetType.
enum : int {
    MDL_CURVE_LINE = 0,
    MDL_CURVE_CIRCLE = 1,
    MDL_CURVE_ELLIPSE = 2,
    MDL_CURVE_BSPLINE = 4,
    MDL_CURVE_UNRESOLVED = 7, // a piece of a curve that no kind test recognised
    MDL_CURVE_OTHER = 8,
};

class MDLCurve : public MDLHandle<ICurve> {
public:
    MDL_HANDLE_MEMBERS(MDLCurve, ICurve)
    ICurve* GetICurve() const { return Get(); }

    MILResult<MDLEntity> GetEntity() const;
    MILResult<bool> GetLineParams(MILPosition& root, MILVector& direction) const;
    MILResult<bool> GetCircleParams(MILPosition& centre, MILVector& axis, double& radius) const;
    MILResult<bool> GetEllipseParams(MILPosition& centre, double& firstRadius, MILVector& firstAxis,
                                     double& secondRadius, MILVector& secondAxis) const;
    // header: dimension, order, control-point count, fourth integer; then the knots
    // (count + order) and the control values (count × dimension). Outputs are written
    // only on success; data that does not fit the size the host gave is a failure.
    MILResult<bool> GetBCurveParams(std::vector<int>& header, std::vector<double>& knots,
                                    std::vector<double>& controls) const;
    MILResult<double> GetLength(double start, double end) const;
    MILResult<bool> GetType(int& kind) const;
    MILResult<bool> GetTypeByTests(int& kind) const;
    MILResult<MDLCurve> Copy() const;
    MILResult<MDLCurve> Reverse() const;
    // The point, and optionally the derivative entries 0..n (entry 0 the point, entry 1
    // the first derivative; the host gives no higher ones, so n is taken as at most 1)
    // and the unit tangent.
    MILResult<bool> Evaluate(double t, int n, MILPosition& point, MILVector* derivatives,
                             MILUnitVector* tangent) const;
    // The point and the first derivative as the host gives it (not normalised).
    MILResult<bool> EvaluatePoint(double t, MILPosition& point, MILUnitVector& derivative) const;
    MILResult<bool> GetClosestPoint(const MILPosition& point, MILPosition& closest, double* param) const;
    MILResult<bool> GetClosestParam(const MILPosition& point, double& param) const;
    MILResult<bool> GetEndParams(double& start, double& end, unsigned char& firstFlag,
                                 unsigned char& secondFlag) const;
    // The piece between the points at the two parameters; an empty handle on failure.
    MDLCurve GetSubCurve(double first, double second) const;
};

// Whether the layer's direction option keeps the host's directions.
bool MDLHostDirection();
