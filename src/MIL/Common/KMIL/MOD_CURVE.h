// The user level's handle on a host curve: its common-level handle and nothing else.
// Its operations drop the result codes, so a failure reads as a zero value.
#pragma once

#include "MIL/Common/KMIL/MILCurve.h"

class MOD_CURVE {
public:
    MOD_CURVE(ICurve* p = nullptr) : m_curve(p) {}
    MOD_CURVE(const MILCurve& handle) : m_curve(handle) {}
    ICurve* host_curve() const { return m_curve.GetICurve(); }

protected:
    MILCurve m_curve;
};
