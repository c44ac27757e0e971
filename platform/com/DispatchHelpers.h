// Calling and implementing IDispatch::Invoke without handling DISPPARAMS by hand.
// Arguments are given and fetched in natural (left-to-right) order; DISPPARAMS
// stores them last first.
#pragma once

#include "com/OleAuto.h"

#include <vector>

// Calls target->Invoke with the arguments in natural order. A property put passes
// its last argument as the value (named DISPID_PROPERTYPUT). The call takes over
// the arguments and clears them afterwards; result, if given, should be empty on
// entry. Exception details the target fills in are freed.
HRESULT KvInvoke(IDispatch* target, DISPID id, WORD flags, std::vector<VARIANT> argsInOrder, VARIANT* result);

// Argument makers; each returns a VARIANT that owns its value.
VARIANT KvVariantLong(LONG value);
VARIANT KvVariantDouble(double value);
VARIANT KvVariantBool(bool value);
VARIANT KvVariantBstr(const wchar_t* text);
VARIANT KvVariantDispatch(IDispatch* object); // adds a reference
VARIANT KvVariantUnknown(IUnknown* object);   // adds a reference

// For implementers of Invoke: the argument at position (0 = leftmost in natural
// order), read through BYREF and coerced to vt into out, which the caller clears.
// DISP_E_PARAMNOTFOUND if there is no such argument; a coercion failure leaves out
// empty and is returned as is.
HRESULT KvGetArg(DISPPARAMS* params, UINT position, VARTYPE vt, VARIANT* out);
