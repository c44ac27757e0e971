/*
 * Keeps the layer's switches in one static array that a single index-checked function reads and
 * writes. The getter and setter go through that function, while the reset copies the load values
 * back directly. Setter and reset also pass switch 2 on to the simgeom code.
 */
#include "MIL/Common/KMIL/MILOption.h"

#include "simgeom/SimGeomTolerance.h"
#include "simgeom/SrFits.h"

namespace {

// Must match the initial values of Options, or a reset would not give back the state at load.
constexpr unsigned char LoadValues[MIL_OPTION_COUNT] = {1, 0, 1, 1};

unsigned char Options[MIL_OPTION_COUNT] = {1, 0, 1, 1};

bool ValidIndex(int index) {
    return index >= 0 && index < MIL_OPTION_COUNT;
}

} // namespace

bool MILOption(int index, unsigned char* out, unsigned char set, unsigned char value) {
    // A negative index would address memory before the switches.
    if (!ValidIndex(index)) return false;
    if (set == 1) Options[index] = value;
    if (out) *out = Options[index];
    return true;
}

bool MILGetOption(int index, unsigned char* out) {
    return MILOption(index, out, 0, 0);
}

bool MILSetOption(int index, unsigned char value) {
    if (value > 1) return false;
    unsigned char stored = 1;
    // The value was checked before this call, so a refused value or index reaches neither the
    // array nor the simgeom code.
    if (!MILOption(index, &stored, 1, value)) return false;
    if (index == MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE) {
        SetSimGeomUseTolerances(value == 1);
        SetSimGeomFitRelative(value == 1);
    }
    return stored == value;
}

void MILResetLayerOptions() {
    for (int i = 0; i < MIL_OPTION_COUNT; ++i)
        Options[i] = LoadValues[i];
    // The switches that option 2 hands on go back with it.
    SetSimGeomUseTolerances(LoadValues[MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE] == 1);
    SetSimGeomFitRelative(LoadValues[MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE] == 1);
}
