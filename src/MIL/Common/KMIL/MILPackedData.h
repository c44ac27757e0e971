// Reading the host's packed face arrays: counts stored two 32-bit words to a double.
#pragma once

#include <vector>

// The first (word 0) or second (word 1) 32-bit integer of the double.
int MILPackedWord(double value, int word);
// The index just past the curve records (where the surface record starts), or -1 when
// a count is negative or reaches past the array.
int MILPackedSurfaceIndex(const std::vector<double>& data);
// The number of doubles of a packed curve-and-surface array; 0 when a count is
// negative or the length it gives exceeds the array.
int MILPackedDataLength(const std::vector<double>& data);
