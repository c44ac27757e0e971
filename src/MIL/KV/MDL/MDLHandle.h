// What every host-level entity handle shares: exactly one host interface pointer
// that owns one reference while it is not null, copied and assigned by the COM
// reference rule and compared by pointer identity. No other state.
#pragma once

#include "com/kvcom.h"

// Adds a reference when the pointer is not null; answers the pointer.
template <class T> T* SafeAddRef(T* p) {
    if (p) p->AddRef();
    return p;
}

// Releases a reference when the pointer is not null.
template <class T> void SafeRelease(T* p) {
    if (p) p->Release();
}

template <class I> class MDLHandle {
public:
    MDLHandle() = default;
    MDLHandle(I* p) : m_p(SafeAddRef(p)) {}
    MDLHandle(const MDLHandle& other) : m_p(SafeAddRef(other.m_p)) {}
    ~MDLHandle() { SafeRelease(m_p); }

    MDLHandle& operator=(const MDLHandle& other) {
        if (this != &other) Take(other.m_p);
        return *this;
    }
    MDLHandle& operator=(I* p) {
        if (m_p != p) Take(p);
        return *this;
    }

    bool operator==(const MDLHandle& other) const { return m_p == other.m_p; }
    bool operator!=(const MDLHandle& other) const { return m_p != other.m_p; }
    bool operator==(const I* p) const { return m_p == p; }
    bool operator!=(const I* p) const { return m_p != p; }

    // The held pointer, without a reference, for passing to a host call.
    I* Get() const { return m_p; }
    bool IsValid() const { return m_p != nullptr; }

private:
    void Take(I* p) {
        // The new reference first, so that releasing the old one cannot free a shared object.
        SafeAddRef(p);
        SafeRelease(m_p);
        m_p = p;
    }

    I* m_p = nullptr;
};

// Declares the members a handle class takes over from MDLHandle.
#define MDL_HANDLE_MEMBERS(Class, Interface)                                                                 \
    using MDLHandle<Interface>::MDLHandle;                                                                   \
    Class(const Class&) = default;                                                                           \
    Class& operator=(const Class&) = default;                                                                \
    Class& operator=(Interface* p) {                                                                         \
        MDLHandle<Interface>::operator=(p);                                                                  \
        return *this;                                                                                        \
    }
