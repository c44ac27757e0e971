// nrResourceGuard: makes the add-in's language resource library the current resource
// module for one scope and puts the previous one back at its end. The handle saved by
// the first guard (or the first after it was given back) is what the guards fall back
// to and what UseOriginalResources switches to around host calls and message boxes.
// Guards nest; without an application object (or without a language library) they
// switch to no resource module.
#pragma once

#include "win/WinTypes.h"

class nrResourceGuard {
public:
    nrResourceGuard();
    ~nrResourceGuard();
    nrResourceGuard(const nrResourceGuard&) = delete;
    nrResourceGuard& operator=(const nrResourceGuard&) = delete;

    // The first saved handle becomes current (nothing when none is held).
    static void UseOriginalResources();
    // The application's language library becomes current again.
    static void UseAddinResources();
    // Forgets the first saved handle (for tests).
    static void ResetFirstSaved();

private:
    HINSTANCE m_previous;
};

// The resources in force before the first guard are current for one scope (around
// a host call), the add-in's again at its end.
class nrOriginalResources {
public:
    nrOriginalResources() { nrResourceGuard::UseOriginalResources(); }
    ~nrOriginalResources() { nrResourceGuard::UseAddinResources(); }
    nrOriginalResources(const nrOriginalResources&) = delete;
    nrOriginalResources& operator=(const nrOriginalResources&) = delete;
};
