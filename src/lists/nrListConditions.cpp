#include "lists/nrListConditions.h"

int ConditionFromComparisonChoice(int choice) {
    if (choice == 1) return 2;
    if (choice == 2) return 1;
    return 3;
}
