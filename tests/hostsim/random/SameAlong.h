// A part's answers along its tree after edits against those it gave before: at every tree
// position, as a shape inside a row may be wrong where the mass told there is right, and
// shows at the end only.
//
//   const RandomOutcome back = SameAlong(fast, first, PartAnswersAlong(fast), "changed back");
#pragma once

#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "RandomTools.h"
#include "hostsim/EdgeFeatureParts.h"

// The first position whose faces, faces per feature, statuses or volume differ, failed as
// `what`; a pass where none does. Where the shapes read are given, a volume told otherwise of
// a shape alike to the one before passes (ToldOfOneShape).
RandomOutcome SameAlong(HsDocument* fast, const std::vector<PartAnswers>& before,
                        const std::vector<PartAnswers>& after, const std::string& what,
                        const std::vector<TopoDS_Shape>& shapesBefore = {},
                        const std::vector<TopoDS_Shape>& shapesAfter = {});
