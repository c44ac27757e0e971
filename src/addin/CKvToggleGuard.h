// Scope helpers around host calls.
//
// CKvToggleGuard sets a boolean user preference of the host for one scope and writes
// the value it found back at the end; CKvIntPrefGuard does the same for an integer
// preference. Without a host, or when the host cannot read the preference (whose
// value could then not be put back), both do nothing. MassPropertyRecord is the
// twelve values of a mass-property query, all 0.0 until filled.
#pragma once

#include "host/kvhost.h"

class CKvToggleGuard {
public:
    CKvToggleGuard(IKvApp* host, int preference, bool value);
    ~CKvToggleGuard();
    CKvToggleGuard(const CKvToggleGuard&) = delete;
    CKvToggleGuard& operator=(const CKvToggleGuard&) = delete;

private:
    IKvApp* m_host;
    LONG m_preference;
    BOOL m_previous = FALSE;
};

class CKvIntPrefGuard {
public:
    CKvIntPrefGuard(IKvApp* host, int preference, int value);
    ~CKvIntPrefGuard();
    CKvIntPrefGuard(const CKvIntPrefGuard&) = delete;
    CKvIntPrefGuard& operator=(const CKvIntPrefGuard&) = delete;

private:
    IKvApp* m_host;
    LONG m_preference;
    LONG m_previous = 0;
};

struct MassPropertyRecord {
    double values[12] = {};
};
