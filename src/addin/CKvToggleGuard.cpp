#include "addin/CKvToggleGuard.h"

CKvToggleGuard::CKvToggleGuard(IKvApp* host, int preference, bool value) : m_host(host), m_preference(preference) {
    if (!m_host) return;
    VARIANT_BOOL previous = 0;
    // A value that cannot be read cannot be put back: the preference is left alone.
    if (FAILED(m_host->GetBoolPref(m_preference, &previous))) {
        m_host = nullptr;
        return;
    }
    m_previous = previous != 0;
    VARIANT_BOOL done = 0;
    m_host->SetBoolPref(m_preference, value ? 1 : 0, &done);
}

CKvToggleGuard::~CKvToggleGuard() {
    if (!m_host) return;
    VARIANT_BOOL done = 0;
    m_host->SetBoolPref(m_preference, m_previous ? 1 : 0, &done);
}

CKvIntPrefGuard::CKvIntPrefGuard(IKvApp* host, int preference, int value) : m_host(host), m_preference(preference) {
    if (!m_host) return;
    // As above: an unreadable value is left alone.
    if (FAILED(m_host->GetIntPref(m_preference, &m_previous))) {
        m_host = nullptr;
        return;
    }
    VARIANT_BOOL done = 0;
    m_host->SetIntPref(m_preference, value, &done);
}

CKvIntPrefGuard::~CKvIntPrefGuard() {
    if (!m_host) return;
    VARIANT_BOOL done = 0;
    m_host->SetIntPref(m_preference, m_previous, &done);
}
