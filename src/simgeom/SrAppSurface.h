// The surface interface of the surface analyser, and its adapter over one host surface.
//
// SrSurfaceTrait is what the analyser reads a surface through: evaluation with first
// and second derivatives, the parameter range, and the B-spline description. Every
// operation answers 0 on success and 1 on failure; a failure writes nothing.
//
// SrAppSurface adapts a host surface that its creator keeps alive for the adapter's
// lifetime: the adapter holds the pointer without a reference of its own and wraps it
// in a surface handle only for the duration of each operation.
#pragma once

#include "host/BrepInterfaces.h"

class SrSurfaceTrait {
public:
    virtual ~SrSurfaceTrait() = default;
    // The point and the derivatives d/du, d/dv, d2/du2, d2/dv2 and d2/dudv (three
    // doubles each); 2 into *orders when it is given.
    virtual int Evaluate(double u, double v, double* point, int* orders, double* du, double* dv, double* duu,
                         double* dvv, double* duv) = 0;
    // (u, v) of the low and of the high corner.
    virtual int GetParamRange(double* low, double* high) = 0;
    virtual int GetBSplineSizes(int& uCount, int& vCount, int& uKnotCount, int& vKnotCount, int& count) = 0;
    // The whole description into the caller's arrays, whose capacities (in doubles)
    // follow each; data that does not fit is a failure and nothing is copied. Weights
    // are copied only for dimension 4.
    virtual int GetBSplineData(int& uOrder, int& vOrder, int& uCount, int& vCount, int& uPeriodic,
                               int& vPeriodic, int& dimension, int& uKnotCount, double* uKnots,
                               int uKnotCapacity, int& vKnotCount, double* vKnots, int vKnotCapacity,
                               int& count, double* points, int pointCapacity, double* weights,
                               int weightCapacity) = 0;
};

class SrAppSurface : public SrSurfaceTrait {
public:
    explicit SrAppSurface(ISurface* surface) : m_surface(surface) {}

    int Evaluate(double u, double v, double* point, int* orders, double* du, double* dv, double* duu,
                 double* dvv, double* duv) override;
    int GetParamRange(double* low, double* high) override;
    int GetBSplineSizes(int& uCount, int& vCount, int& uKnotCount, int& vKnotCount, int& count) override;
    int GetBSplineData(int& uOrder, int& vOrder, int& uCount, int& vCount, int& uPeriodic, int& vPeriodic,
                       int& dimension, int& uKnotCount, double* uKnots, int uKnotCapacity, int& vKnotCount,
                       double* vKnots, int vKnotCapacity, int& count, double* points, int pointCapacity,
                       double* weights, int weightCapacity) override;

private:
    ISurface* m_surface;
};
