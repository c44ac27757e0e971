// The reference's steps where the step of its own fails on the whole shape and the host made
// the feature: the kernel's plain operation again, with none of the host's refusals and none
// of its fast ways, held to what a reference is held to after it (sound, solids, volume, faces
// and mass against the host's part).
//
// A tool: the kernel's Boolean of it again, with the body's faces in reverse order, then with
// a fuzzy tolerance, then leaving its arguments unchanged, then (a removal) grown past the
// body's box where it reaches it; it stands where sound, changing the volume by no more than
// the tool's, not losing the tool (ToolLost) and keeping no wall of no thickness (two faces of
// one solid on one patch) where the body held none. A tool's own step that lost its tool (a cut
// keeping material inside it, a fuse lacking some there, either keeping a face there) counts
// as failed; one that kept such a wall is made again so, and stands where no form does.
//
// A round or bevel: the kernel's blend of the located edges, but where its band borders on an
// edge (HsBandBordersOnEdge) or a face beside it is narrower than the band up to the contour's
// end (HsEndBesideNarrowPiece), or the contour ends on a round as wide as the band that closes
// to a groove (HsEndOnRoundIntoGroove), where the kernel's blend may end the process. Its
// blend of a solid with a void drops the void's shell, so the blend is made on the solids
// without their voids and the voids are cut back after it; where the edges lie on a void, on
// the void's own solid, which is then cut from the solids. Where the kernel's blend fails or
// does not stand, and the blend is of one edge whose contour runs along lines and arcs between
// faces at a right angle and ends on planes, the band itself (BlendBand.h), cut from the shape
// (added at a hollow edge) by the kernel's Boolean. A blend stands where it is sound, keeps
// the solids and shells of the shape before it, and changes the volume by no more than its
// contours' length times its size squared; else the step fails as before.
//
//   named.push_back({L"Fillet1", StepOrKernelBlend(L"Fillet", [] { return true; })});
#pragma once

#include <functional>
#include <string>

#include "RandomTools.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"

// The type's own step on the whole shape, and where it fails and again() tells so, the
// kernel's blend again.
HsBrepStepFn StepOrKernelBlend(const std::wstring& type, const std::function<bool()>& again);

// The blend as its band (BlendBand.h) where it is of one edge whose contour runs along lines
// and arcs between faces at a right angle and ends on planes, and stands so; else the type's
// own step on the whole shape. Exact by construction where the kernel's blend is not: its
// round across a gap a hole cut in the band keeps a sliver of what the band takes.
HsBrepStepFn BandOrOwnBlend(const std::wstring& type);

// The step given, and where it fails (or lost its tool: ToolLost, or kept a wall of no thickness) and
// again() tells so, the kernel's Boolean of the tool again: the tool toolOf reads from the
// step (each cylinder's seam turned by seam radians).
HsBrepStepFn StepOrKernelBoolean(const HsBrepStepFn& step, const std::function<RandomTool(const HsStepContext&)>& toolOf,
                                 double seam, const std::function<bool()>& again);

// Whether the shape lost the tool's Boolean inside the tool: keeps material strictly inside a
// removal's tool, which what a cut leaves never does, or lacks it strictly inside an
// addition's, which what a fuse makes never does (nor is it empty or below the tool's
// volume, as a fuse the kernel failed may answer), or has a face strictly inside the tool,
// which neither's boundary ever has. Told by a point of a grid over the tool's
// box, within the shape's box, that lies inside the tool, off its faces, and that rays from
// it (HsRowCheck::InsideByRays) tell lies in the shape's material (a removal) or outside it
// (an addition), or by a point spread over a face (HsRowCheck::PointsSpread) inside the
// tool, off its faces. A point the rays are unsure of tells nothing, so a Boolean may lose a
// sliver this does not find.
bool ToolLost(const TopoDS_Shape& shape, const TopoDS_Shape& tool, bool adds);
