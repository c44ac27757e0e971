// The reference's round or bevel where its type's own step fails on the whole shape: the
// kernel's blend of the located edges made again on that shape, with none of the host's
// refusals and none of its fast ways. The kernel's blend of a solid with a void drops the
// void's shell (its answer is a solid without it), so the blend is made on the solids without
// their voids and the voids are cut back after it; where the edges lie on a void, on the
// void's own solid, which the solids without their voids then lose. The answer stands only
// where it is sound, has the solids and shells of the shape before it, and changes the volume
// by no more than its contours' length times its size squared; else the step fails as before.
//
//   named.push_back({L"Fillet1", StepOrKernelBlend(L"Fillet", [] { return true; })});
#pragma once

#include <functional>
#include <string>

#include "hostsim/rebuild/HsBrepPartGeometry.h"

// The type's own step on the whole shape, and where it fails and again() tells so, the
// kernel's blend again.
HsBrepStepFn StepOrKernelBlend(const std::wstring& type, const std::function<bool()>& again);
