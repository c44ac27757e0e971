// Turns a host-level record holding a wrapper into a common- or user-level handle on
// the same host object: the code is dropped, so a failed query gives the null handle
// (the host level has reported it).
#pragma once

#include "MIL/KV/MDL/MILResult.h"

template <class Handle, class Wrapper> Handle MILHandleOf(const MILResult<Wrapper>& record) {
    const Wrapper wrapper = record.GetValue();
    return Handle(wrapper.Get());
}
