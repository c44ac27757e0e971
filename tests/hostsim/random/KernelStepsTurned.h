// The kernel's steps of a row with its cylinders' seams turned, a reference where a seam as
// given lies along a line where its cylinder touches the body or another tool: there the
// kernel's steps part the faces near that line, and name their owners, by where the seam
// lies alone (a box swallowing a post whose seam lies on the side the post touches: the
// box's top kept whole, its bottom parted along the post's end; turned, both parted). Made
// turned, the faces only a turned seam parts are joined again, as a seam is no edge of the
// solid (HsSeamJoined).
//
//   if (SeamOnLineOfTouch(base, tools) && ApplyTurned(turned, specs, names, kMetres)) ...
#pragma once

#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "RandomTools.h"
#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/KernelSteps.h"

// Whether the seam of a cylinder among the tools lies on the boundary of the base or of
// another tool.
bool SeamOnLineOfTouch(const TopoDS_Shape& base, const std::vector<TopoDS_Shape>& tools);

// The row's tools applied in turn by the kernel's steps, each cylinder's seam turned off
// every grid line of the tools, the faces only a turned seam parts joined where the join
// holds (else left parted); false where a step fails.
bool ApplyTurned(KernelSteps& steps, const std::vector<RandomTool>& specs, const std::vector<std::wstring>& names,
                 double scale);

// Whether the made shape's faces are the reference's but for the reference's cylinders
// parted into more pieces: each feature owns on each kind of surface the same area, and
// as many faces but on cylinders, where it owns no more than the reference. Where the join
// of a turned seam's faces is refused (the wall also parted along the line it touches
// another face on, an edge of three faces), that split is the turned seam's alone.
bool OwnedAlikeButSplits(const HsBrepShape& made, const HsBrepShape& reference);
