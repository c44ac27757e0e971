/*
 * Maps comparison choices to condition codes and recognises -1.0 entries within a 1e-9 tolerance.
 */
#include "lists/nrListConditions.h"

#include "model/modParam.h"

int ConditionFromComparisonChoice(int choice) {
    if (choice == 1) return 2;
    if (choice == 2) return 1;
    return 3;
}

bool IsMissingListEntry(const modParam<double>& entry) {
    return entry.value > -1.0 - 1e-9 && entry.value < -1.0 + 1e-9;
}
