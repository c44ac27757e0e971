// The counts a random part is held to against its reference at one tree position: the
// solids, shells and faces of the two shapes, and the faces each feature owns. The kernel's
// cut may keep two faces of a solid on one patch, a wall of no thickness (a box cut through
// the back across a hole's line of touch with it keeps the back over the box, both its
// sides), where the exact shape has no face. So where the faces differ and the host's shape
// keeps no patch twice, the reference's faces wholly on such patches are not counted, and
// the features may own fewer faces than the reference's, by those faces in all (*walls
// tells them, for the area too).
//
//   std::optional<PatchesHeldTwice> walls;
//   const RandomOutcome counts = CompareCounts(fast, whole, made, reference, where, faces, &walls);
//   if (counts.kind == RandomOutcome::Fail) return counts;
#pragma once

#include <optional>
#include <string>

#include <TopoDS_Shape.hxx>

#include "RandomTools.h"
#include "SharedPatches.h"
#include "hostsim/HsDocument.h"

// Faces and the faces each feature owns only where faces; a pass where alike.
RandomOutcome CompareCounts(HsDocument* fast, HsDocument* whole, const TopoDS_Shape& made,
                            const TopoDS_Shape& reference, const std::string& where, bool faces,
                            std::optional<PatchesHeldTwice>* walls);
