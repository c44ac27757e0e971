// Conversions between host safe arrays (inside VARIANTs) and arrays of the layer.
// Every result is the caller's own: nothing is kept between calls. Element types,
// bounds and sizes are read from the array itself, so a count the caller passes never
// reads past it.
#pragma once

#include <vector>

#include "com/kvcom.h"

// At most this many doubles are read by one call.
inline constexpr int MDLMaxArrayDoubles = 100000;

// The first min(n, array length, MDLMaxArrayDoubles) doubles of a VT_R8 array; the
// array stays alive. Empty for another element type.
std::vector<double> SafeArrayToDoubles(SAFEARRAY* array, int n);
// The same for the VARIANT's array, which is then destroyed; the VARIANT is left empty.
std::vector<double> SafeArrayToDoublesAndDestroy(VARIANT* variant, int n);
// Every element of a one-dimensional array of 32-bit integers, whatever its lower
// bound; the array is destroyed and the VARIANT left empty. Empty (count 0) for a
// VT_EMPTY VARIANT or another element type.
std::vector<LONG> SafeArrayToNewArray(VARIANT* variant, int& count);
// A VARIANT holding a new VT_ARRAY | VT_DISPATCH array of the n pointers (one
// reference each), for the caller to destroy with DestroyVariantArray.
VARIANT MakeDispatchArrayVariant(VARIANT* out, IDispatch* const* items, int n);
// Destroys the VARIANT's array, unlocking it once when the host left it locked; true
// when the array is gone (or there was none). The VARIANT is left empty once it is.
bool DestroyVariantArray(VARIANT* variant);
