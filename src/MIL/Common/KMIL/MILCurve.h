// The common level's handle on a host curve: its host-level handle and nothing else,
// so it is one pointer wide and converts to and from the other levels by copying it.
#pragma once

#include "MIL/KV/MDL/MDLCurve.h"

class MILCurve {
public:
    MILCurve(ICurve* p = nullptr) : m_curve(p) {}
    MILCurve(const MILCurve& other) : MILCurve(other.GetICurve()) {}
    MILCurve(const MDLCurve& handle) : m_curve(handle) {}
    MILCurve& operator=(const MILCurve&) = default;
    explicit operator bool() const { return m_curve.IsValid(); }
    bool operator!() const { return !m_curve.IsValid(); }
    ICurve* GetICurve() const { return m_curve.Get(); }

protected:
    MDLCurve m_curve;
};
