// The volume and centre a tool's Boolean makes of the shape before it, told by its parts
// measured apart, where the kernel's Boolean of the two fails or is unsound and no exact
// measure of the tools holds (a round stands before it): an addition leaves the shape
// before, the tool, less what they share (before + tool - common), a removal the shape
// before less what they share, and volumes and first moments (volume times centre) add so.
// What they share is the kernel's common of the tool with the shape before, an operation
// of its own that neither the host's rows nor its local steps make. It serves where the
// shape before is sound and the common is done, sound, no larger than either, and holds
// material just where both do at the points of a grid over the tool's box that rays tell
// of (HsRowCheck::InsideByRays); else none.
//
//   const auto made = ToolStepByParts(before, tool.Shape(1.0), tool.adds);
//   if (made && std::fabs(made->volume - VolumeOf(host)) > tolerance) ...; // the host is wrong
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "RandomPartMakers.h"
#include "RandomTools.h"
#include "hostsim/HsDocument.h"

// How a part held so tells it, after why.
inline constexpr const char* kHeldToParts =
    "held to the step's parts measured apart (the shape before, the tool, their common)";

struct PartsMass {
    double volume = 0.0;
    gp_Pnt centre;
};

std::optional<PartsMass> ToolStepByParts(const TopoDS_Shape& before, const TopoDS_Shape& tool, bool adds);

// The host's part `fast` at its tree position, after the tool step `step` (the tool the part
// holds as `tool`) that the reference `whole` failed (left its shape as before it) or left
// unsound (then the last step built), against that step's parts measured apart from the
// reference's shape: before the step, or after the steps past it where they left the
// material about the tool's box, grown by the widest round, bevel or shell among the
// features, as it was before the step. Held to them (why) by the kernel's measure of the host's
// shape and by the mass the host told, failed where the volume or centre of either differs.
// It rests on the host's shape before the step being the reference's there: skipped (why)
// where the mass the host told there is not that shape's (MassDifference), or the steps past
// it changed the material about its tool, or the parts do not serve. Both parts are left at
// their tree position.
RandomOutcome HeldToParts(HsDocument* fast, HsDocument* whole, const std::wstring& step,
                          const RandomTool& tool, const std::string& why,
                          const std::vector<PartFeature>& features);
