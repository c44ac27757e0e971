// The faces a row made with turned tools (HsSeamTurned.h) parts only along a turned seam,
// put together again: the kernel's Boolean of the tool as given keeps such a face whole.
//
//   if (RowAllAsGiven(history, turned, ...)) HsSeamJoined(history, turned, feature);
#pragma once

#include <string>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"

// Joins each two faces of the history's shape on one cylinder that only an edge along a
// seam of one of the turned tools parts (an addition equal to a post of the body: their
// walls coincide, and the turned wall's seam parts the post's). Each joined face keeps the
// owner of the first of its parts. False, the history unchanged, where the joined shape
// is not sound or not the same solid; true where nothing was to join.
bool HsSeamJoined(HsBrepHistory& history, const std::vector<TopoDS_Shape>& turned, const std::wstring& feature);
