// modParam: one feature parameter, a value with the condition code that says how a
// criterion is tested against a candidate (or, for replacement values, whether the
// user set it). The value is held by value: arrays are copied deeply, texts are
// copied, interface pointers are copied without a reference of their own.
//
// Condition codes: 0 none, 1 less, 2 greater, 3 equal, 4 not equal, 5 at most,
// 6 at least, 7 not set. The condition belongs to the criterion, the first operand:
// code 1 holds when the criterion's value is below the candidate's.
#pragma once

#include "mfc/kvmfc.h"

// The one tolerance of every double test of the feature model: a equals b when
// b - CompareTolerance < a < b + CompareTolerance.
extern const double CompareTolerance;

template <class T> class modParam {
public:
    modParam(T initial, int initialCondition) : value(initial), condition(initialCondition) {}
    modParam(const modParam&) = default;
    modParam& operator=(const modParam&) = default;
    virtual ~modParam() = default;

    T value;
    int condition;
};

// A copy between models takes a value (with its condition) only when it is set.
template <class T> void CopyIfSet(modParam<T>& target, const modParam<T>& source) {
    if (source.condition != 7) target = source;
}

// A point or direction.
struct nrposition {
    nrposition() : x(0.0), y(0.0), z(0.0) {}
    explicit nrposition(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
    // Any index outside 0..2 gives x.
    double& operator[](int i) {
        if (i == 1) return y;
        if (i == 2) return z;
        return x;
    }
    double operator[](int i) const { return const_cast<nrposition&>(*this)[i]; }

    double x;
    double y;
    double z;
};

// Results of the condition tests besides 1 (holds) and 0 (fails).
enum {
    kConditionNotTested = -1, // the criterion's code is 0
    kConditionUndefined = -2, // the code means nothing for this value type
};

// Criterion first, candidate second.
int TestConditionDouble(modParam<double> criterion, modParam<double> candidate);
int TestConditionInt(modParam<int> criterion, modParam<int> candidate);
int TestConditionLong(modParam<long> criterion, modParam<long> candidate);
int TestConditionShort(modParam<short> criterion, modParam<short> candidate);
int TestConditionBool(modParam<bool> criterion, modParam<bool> candidate);
int TestConditionText(modParam<CString> criterion, modParam<CString> candidate);
// Coordinate by coordinate within the tolerance, whatever the criterion's condition:
// 1 or 0.
int TestConditionPosition(modParam<nrposition> criterion, modParam<nrposition> candidate);
