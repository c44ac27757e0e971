// Program identifiers and running objects of this process.
//
// A program identifier ("Korvane.Application") names a class identifier; a running
// application registers itself as the active object of its class while it runs, and
// a client finds it with CLSIDFromProgID and GetActiveObject. Both tables are
// process-wide. Registrations are weak: the table keeps no reference, so the object
// must revoke itself before it goes; GetActiveObject hands out one reference.
#pragma once

#include "com/ComTypes.h"

#define MK_E_UNAVAILABLE ((HRESULT)0x800401E3L)
#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1

// CO_E_CLASSSTRING for an unknown or null identifier; *clsid untouched then.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// MK_E_UNAVAILABLE when no object of the class is registered.
HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** unknown);
// Only weak registrations are kept (flags must hold ACTIVEOBJECT_WEAK); a later
// registration of the same class hides an earlier one until it is revoked.
HRESULT RegisterActiveObject(IUnknown* unknown, REFCLSID clsid, DWORD flags, DWORD* registration);
HRESULT RevokeActiveObject(DWORD registration, void* reserved);

// The program identifier table (the registry's class entries at home).
void KvRegisterProgID(LPCOLESTR progId, REFCLSID clsid);
void KvRevokeProgID(LPCOLESTR progId);
