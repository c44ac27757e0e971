// Checks of what the kernel's Booleans made of a row of tools (HsBrepCutAll), where they
// may report success on a wrong shape: a cut that keeps material a removal takes, a fuse
// that leaves a face beside the addition unsound (the row then takes another way), or a
// face it reports taken away where a tool's face lies on it (its owner is mended).
//
//   if (HsRowCheck::FaceInside(cut, removals)) ...;   // the cut kept what a tool takes
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"

namespace HsRowCheck {

// Whether a face of the shape lies inside one of the tools, judged at points spread over
// it, or on a tool's boundary with the shape's material inside the tool (the kernel's cut
// of a tool equal to a solid of the shape may keep that solid whole): the boundary of what
// removals leave never does either.
bool FaceInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools);

// Whether a face of the shape holds an edge INTERNAL (a line of touch the kernel's
// Booleans kept).
bool HoldsInnerEdges(const TopoDS_Shape& shape);

// Whether the faces of the shape near the tool are sound on their own (their wires and
// edges): the kernel's Boolean that keeps its arguments as they are may leave a face it
// merged with a tool's face unorientable where that face held a line of touch.
bool SoundNear(const TopoDS_Shape& shape, const TopoDS_Shape& tool);

// Faces of a body before a Boolean, each with its owner.
using OwnedFaces = std::vector<std::pair<TopoDS_Face, std::wstring>>;
// Gives a face of the result of a Boolean of additions that lies on one of the faces
// given, which the result no longer holds, back to that face's owner: the kernel may
// report a face it merged with an addition's face taken away (a face rebuilt without its
// edges of touch), whose place the addition's face then takes, where else the merged
// face keeps the body's face's owner.
void OwnLostFaces(HsBrepHistory& made, const OwnedFaces& before);

} // namespace HsRowCheck
