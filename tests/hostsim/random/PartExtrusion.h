// A random part's tools as the host's own extrusions of sketched profiles, and the
// reference's step of such an extrusion.
#pragma once

#include <string>

#include "RandomTools.h"
#include "hostsim/EdgeFeatureParts.h"

// The extrusion of a tool's profile sketched at its near end (a boss grows up from its
// foot, a cut goes down from its top).
PartStep Extrusion(const std::wstring& name, const RandomTool& t);

// The tool a feature's values hold, as the host's extrusion makes it where it is one.
RandomTool ToolOf(const HsValues& values);

// The reference's step of an extrusion: its type's own, on the whole shape read first.
HsBrepStepFn ExtrusionReadingShape(const std::wstring& type);
