// The scratch lists, point-set fits and tolerance tests of the surface analyser.
//
// The fits answer whether vectors coincide, lie on a line, in a plane or on a circle,
// and whether numbers are constant. Which points serve as references and how ties are
// broken decide the results reported, so the order of a list matters. Outputs are
// written only on success; nothing here reports or fails otherwise. The lists grow as
// they are filled.
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILVector.h"

class SrPointList {
public:
    explicit SrPointList(int capacity = 0) { m_items.reserve(capacity > 0 ? capacity : 0); }
    void Clear() { m_items.clear(); }
    void Append(const MILVector& v) { m_items.push_back(v); }
    int Count() const { return static_cast<int>(m_items.size()); }
    MILVector At(int k) const { return m_items[k]; }

private:
    std::vector<MILVector> m_items;
};

class SrValueList {
public:
    explicit SrValueList(int capacity = 0) { m_items.reserve(capacity > 0 ? capacity : 0); }
    SrValueList(const double* values, int n) : m_items(values, values + (n > 0 ? n : 0)) {}
    void Clear() { m_items.clear(); }
    void Append(double v) { m_items.push_back(v); }
    int Count() const { return static_cast<int>(m_items.size()); }
    double At(int k) const { return m_items[k]; }
    const double* Data() const { return m_items.data(); }

private:
    std::vector<double> m_items;
};

struct SrLine {
    MILVector point;
    MILVector direction;
};

struct SrPlaneDesc {
    MILVector point;
    MILVector normal;
};

struct SrCircle {
    MILVector centre;
    MILVector axis;
    double radius = -1.0;
};

// Fit-tolerance mode: on at load with 0.001 (coarse) and 0.0001 (fine); off, the fixed
// 1e-8 and 1e-11.
extern bool SimGeomFitRelativeOn;
extern double SimGeomFitCoarseTolerance;
extern double SimGeomFitFineTolerance;
void SetSimGeomFitRelative(bool on);

// The relative tests scale by b as given: a negative b never matches.
bool SimGeomFitEqual(double a, double b);
bool SimGeomFitEqualFine(double a, double b);
bool SimGeomFitIsZero(double x);
bool SimGeomFitIsZeroFine(double x);

double SrMean(const SrValueList& list);
// Tolerance |f * mean|, at least 1e-6; false for an empty list.
bool SrAllNearMean(const SrValueList& list, double f, double* mean = nullptr);
bool SrAllAtLeast(const SrValueList& list, double t);
bool SrAllAtMost(const SrValueList& list, double t);

bool SrAllEqual(const SrPointList& list, double tolerance, MILVector* mean = nullptr);
// Index of the farthest vector more than 1e-6 away, the earliest among near ties; -1.
int SrFarthestFromPoint(const SrPointList& list, const MILVector& point);
int SrFarthestFromLine(const SrPointList& list, const SrLine& line);
// Every point, the last included, is tested against the line.
bool SrFitLine(const SrPointList& list, SrLine* out = nullptr);
bool SrFitPlane(const SrPointList& list, SrPlaneDesc* out = nullptr);
// False for a radius above 1e6.
bool SrFitCircle(const SrPointList& list, SrCircle* out = nullptr);

// The knots with n equally spaced values inserted between each pair of consecutive
// knots further apart than 1e-6.
SrValueList SrRefineKnots(const SrValueList& knots, int n);

MILVector SrProjectOnLine(const SrLine& line, const MILVector& q);
bool SrNearLine(const SrLine& line, const MILVector& q, double t);
// The point of the second line nearest the first; the origin for parallel lines.
MILVector SrLineIntersection(const SrLine& first, const SrLine& second);
