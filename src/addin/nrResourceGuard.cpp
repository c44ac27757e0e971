/*
 * Switches the current resource module for a scope. Each guard remembers its own previous handle,
 * while two globals shared by all guards hold the first one saved.
 */
#include "addin/nrResourceGuard.h"

#include "addin/nrqoxApp.h"
#include "mfc/kvmfc.h"

namespace {

HINSTANCE g_firstSaved = nullptr;
bool g_firstSavedHeld = false;

HINSTANCE AddinResources() {
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetResourceHandle() : nullptr;
}

} // namespace

nrResourceGuard::nrResourceGuard() : m_previous(AfxGetResourceHandle()) {
    // A separate flag is needed because the saved handle may itself be null.
    if (!g_firstSavedHeld) {
        g_firstSaved = m_previous;
        g_firstSavedHeld = true;
    }
    AfxSetResourceHandle(AddinResources());
}

nrResourceGuard::~nrResourceGuard() {
    // With no previous handle, the guard falls back to the first saved one and gives it up, so the
    // next guard saves afresh.
    if (m_previous) {
        AfxSetResourceHandle(m_previous);
        return;
    }
    if (g_firstSavedHeld) {
        AfxSetResourceHandle(g_firstSaved);
        g_firstSaved = nullptr;
        g_firstSavedHeld = false;
    }
}

void nrResourceGuard::UseOriginalResources() {
    if (g_firstSavedHeld) AfxSetResourceHandle(g_firstSaved);
}

void nrResourceGuard::UseAddinResources() {
    AfxSetResourceHandle(AddinResources());
}

void nrResourceGuard::ResetFirstSaved() {
    g_firstSaved = nullptr;
    g_firstSavedHeld = false;
}
