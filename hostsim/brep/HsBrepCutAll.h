// One Boolean that cuts the tools of many features from a part's shape.
//
// The kernel's cut classifies every tool solid against every face near it, so a cut
// of n tools through one face that the cut leaves with n holes costs about n^2. The
// shape is therefore split by the tools' boundaries, and of the pieces those inside
// a tool are left out: a piece that has a piece of a tool's face on its boundary lies
// inside that tool when the face bounds it on the same side as it bounds the tool;
// a piece near a tool whose boundary it does not touch is classified by a point.
// Where that cannot decide (faces merged with coinciding ones, shapes other than
// solids), the kernel's cut with all tools does the work.
//
// The shape passed in stays as it was (the part keeps it for later rebuilds). Faces a
// tool made belong to that tool's feature (HsBrepHistory::Apply).
//
//   std::vector<HsBrepHistory::Tool> tools{{hole1, &name1}, {hole2, &name2}};
//   if (!HsCutAll(history, tools)) ...;   // history unchanged
#pragma once

#include <vector>

#include "hostsim/brep/HsBrepFixtures.h"

// False, with the history unchanged, when the kernel cannot make the cut. May throw
// the kernel's Standard_Failure.
bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools);
