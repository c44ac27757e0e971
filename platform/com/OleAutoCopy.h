// Copies of owned automation values, shared by the VARIANT and SAFEARRAY code (a
// VARIANT may hold an array, an array may hold VARIANTs and BSTRs).
#pragma once

#include "com/OleAuto.h"

namespace kvcom {
// A copy with the same length (embedded zeros kept); a null BSTR copies as null.
// *copy is null on failure.
HRESULT CopyBstr(BSTR text, BSTR* copy);
// Copies src into dest, which holds nothing that needs releasing. On failure dest
// is left as it was.
HRESULT CopyInto(VARIANTARG* dest, const VARIANTARG* src);
} // namespace kvcom
