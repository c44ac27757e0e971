/*
 * Tests a criterion's value against a candidate's under the criterion's condition code; the
 * candidate's own code plays no part. Integers share one exact template, bools and texts share an
 * equality helper, and positions reuse the tolerant double test. Results can be negative markers
 * as well as 1 and 0, so a caller must compare with 1 and not just test for nonzero.
 */
#include "model/modParam.h"

const double CompareTolerance = 1e-9;

namespace {

// Exact comparison of two signed integers under a condition code.
template <class I> int TestConditionInteger(I a, I b, int condition) {
    switch (condition) {
    case 0:
        return kConditionNotTested;
    case 1:
        return a < b;
    case 2:
        return a > b;
    case 3:
        return a == b;
    case 4:
        return a != b;
    case 5:
        return a <= b;
    case 6:
        return a >= b;
    // Code 7 (not set) ends here, as does any code outside 0..6.
    default:
        return kConditionUndefined;
    }
}

// Bool and text values know only equality.
int TestConditionEquality(bool equal, int condition) {
    switch (condition) {
    case 0:
        return kConditionNotTested;
    case 3:
        return equal;
    case 4:
        return !equal;
    // The ordering codes 1, 2, 5 and 6 end here along with 7.
    default:
        return kConditionUndefined;
    }
}

} // namespace

int TestConditionDouble(modParam<double> criterion, modParam<double> candidate) {
    const double a = criterion.value;
    // The tolerance widens equality and narrows less and greater. With criterion 5.0 and candidate
    // 5.0000000005, below is 4.9999999995 and above is 5.0000000015: codes 3, 5 and 6 hold, while
    // 1, 2 and 4 fail.
    const double below = candidate.value - CompareTolerance;
    const double above = candidate.value + CompareTolerance;
    // Every comparison is strict, so a value that is not a number fails every code.
    switch (criterion.condition) {
    case 0:
        return kConditionNotTested;
    case 1:
        return a < below;
    case 2:
        return a > above;
    case 3:
        return below < a && a < above;
    case 4:
        return a < below || a > above;
    case 5:
        return a < above;
    case 6:
        return a > below;
    default:
        return kConditionUndefined;
    }
}

int TestConditionInt(modParam<int> criterion, modParam<int> candidate) {
    return TestConditionInteger(criterion.value, candidate.value, criterion.condition);
}

int TestConditionLong(modParam<long> criterion, modParam<long> candidate) {
    return TestConditionInteger(criterion.value, candidate.value, criterion.condition);
}

int TestConditionShort(modParam<short> criterion, modParam<short> candidate) {
    // Widening short to int loses nothing, so the result is still exact.
    return TestConditionInt(modParam<int>(criterion.value, criterion.condition),
                            modParam<int>(candidate.value, candidate.condition));
}

int TestConditionBool(modParam<bool> criterion, modParam<bool> candidate) {
    return TestConditionEquality(criterion.value == candidate.value, criterion.condition);
}

int TestConditionText(modParam<CString> criterion, modParam<CString> candidate) {
    return TestConditionEquality(criterion.value.Compare(candidate.value) == 0, criterion.condition);
}

int TestConditionPosition(modParam<nrposition> criterion, modParam<nrposition> candidate) {
    for (int i = 0; i < 3; ++i) {
        // Forcing code 3 means the double test can return only 1 or 0, so checking for 0 is
        // enough. Points (0, 0, 0) and (0, 0, 2e-9) differ at z.
        const modParam<double> a(criterion.value[i], 3);
        const modParam<double> b(candidate.value[i], 3);
        if (TestConditionDouble(a, b) == 0) return 0;
    }
    return 1;
}
