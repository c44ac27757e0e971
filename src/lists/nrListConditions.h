// How the lists turn a dialog's comparison choice into a criterion's condition: the
// dialog speaks of the candidate's value, the condition of the criterion on the left.
#pragma once

// 1 (greater than) -> 2, 2 (less than) -> 1, anything else -> 3 (equal).
int ConditionFromComparisonChoice(int choice);

template <class T> class modParam;
// An entry of a value list that the host did not give reads as -1.0.
bool IsMissingListEntry(const modParam<double>& entry);
