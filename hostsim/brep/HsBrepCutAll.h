// One Boolean that cuts the tools of many features from a part's shape.
//
// The kernel's cut classifies every tool solid against every face near it and sorts
// the faces of its result into shells, both of which cost about n^2 for one face that
// the cut leaves with n holes. So the work is done in three ways, the first that can:
//  - Faces: the shape's skin is split by the tools' boundaries; its pieces outside
//    every tool, and the tools' pieces inside the shape and outside the other tools
//    (turned inside out), make the new solid directly, when the shape is one solid
//    of one shell and they close up into one shell again. Tools apart from each other
//    split the skin in groups of neighbours (FacesInGroups), faces that several
//    groups split being put together again.
//  - Pieces: the solid is split by the tools' boundaries and its pieces inside a tool
//    are left out: a piece that has a piece of a tool's face on its boundary lies
//    inside that tool when the face bounds it on the same side as it bounds the tool;
//    a piece near a tool whose boundary it does not touch is classified by a point.
//    This makes cuts that leave several solids or voids.
//  - Kernel: the kernel's cut with all tools, where neither can decide (faces merged
//    with coinciding ones, shapes other than solids).
//
// The shape passed in stays as it was (the part keeps it for later rebuilds). Faces a
// tool made belong to that tool's feature (HsBrepHistory::Apply).
//
//   std::vector<HsBrepHistory::Tool> tools{{hole1, &name1}, {hole2, &name2}};
//   if (!HsCutAll(history, tools)) ...;   // history unchanged
#pragma once

#include <vector>

#include "hostsim/brep/HsBrepFixtures.h"

enum class HsCutWay { FacesInGroups, Faces, Pieces, Kernel };

// False, with the history unchanged, when the kernel cannot make the cut; way, when
// given, says how a cut was made. May throw the kernel's Standard_Failure.
bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools, HsCutWay* way = nullptr);
