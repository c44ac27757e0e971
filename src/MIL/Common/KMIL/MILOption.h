// The four process-wide switches of the modelling layer, addressed by index.
//
// Each is one byte, 0 or 1, read and written without locks on the host's user
// interface thread. MILResetLayerOptions puts back the values in force at load,
// so that tests running in one process do not see each other's settings.
#pragma once

enum : int {
    MIL_OPTION_BODY_CHECK_BY_FACES = 0,
    MIL_OPTION_COARSE_PLANE_NORMALS = 1,
    MIL_OPTION_RELATIVE_SIMGEOM_TOLERANCE = 2,
    MIL_OPTION_HOST_COEDGE_SENSE = 3,
};

inline constexpr int MIL_OPTION_COUNT = 4;

// Reads the switch into *out, after storing value in it when set is 1. False for an
// index outside 0..3, with *out left alone.
bool MILOption(int index, unsigned char* out, unsigned char set, unsigned char value);

// Reads the switch; callers preset *out so that an invalid index leaves their default.
bool MILGetOption(int index, unsigned char* out);

// Stores 0 or 1; false for any other value or an invalid index, and nothing changes.
// Option 2 also switches the recognisers between their set and their fixed tolerances.
bool MILSetOption(int index, unsigned char value);

// Restores the values in force at load.
void MILResetLayerOptions();
