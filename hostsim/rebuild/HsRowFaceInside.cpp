// The check that a row's removals left no face inside a tool, and the ways taken
// instead where it did.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsRowCheck.h"

namespace HsRowParts {

namespace {

// The row of removals made again by a split of the body by the tools' boundaries, of
// faces or of pieces, where the way first taken left a face inside a tool (the kernel's
// cut of a pocket that holds part of a hole cut before keeps the hole's wall there,
// bounding nothing). False, with nothing changed, when neither split is made free of it
// and keeps what lies outside the tools (and, beside a line of touch, is measured alike).
bool SplitWhereFaceInside(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                          const RowAnswerCheck& unsure, std::shared_ptr<HsRowMass>* mass, HsCutWay* way) {
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    if (!SolidsOf(tools, &solids, &toolOf)) return false;
    HsBrepHistory faces(history);
    std::shared_ptr<HsRowMass> facesMass;
    const std::optional<HsCutWay> byFaces =
        RowByFaces(faces, tools, solids, toolOf, mass ? &facesMass : nullptr, nullptr);
    const auto fits = [&](const HsBrepHistory& made) {
        return !FaceInsideTool(made.Result().shape, tools) &&
               HsRowCheck::KeepsOutside(history.Result().shape, made.Result().shape, tools) &&
               !unsure(made.Result().shape);
    };
    if (byFaces && fits(faces)) {
        history = std::move(faces);
        if (mass) *mass = std::move(facesMass);
        if (way) *way = *byFaces;
        return true;
    }
    HsBrepHistory pieces(history);
    if (!RowByPieces(pieces, tools, solids) || !fits(pieces))
        return false;
    history = std::move(pieces);
    if (mass) mass->reset();
    if (way) *way = HsCutWay::Pieces;
    return true;
}

} // namespace

bool FaceInsideTool(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools) {
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    return SolidsOf(tools, &solids, &toolOf) && HsRowCheck::FaceInside(shape, solids);
}

bool FaceDeepInsideTool(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools) {
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    return !SolidsOf(tools, &solids, &toolOf) || HsRowCheck::FaceDeepInside(shape, solids);
}

std::vector<HsRowTool> RemovalsLeftEmpty(const std::vector<HsRowTool>& tools) {
    std::vector<Bnd_Box> boxes(tools.size());
    for (size_t i = 0; i < tools.size(); ++i)
        BRepBndLib::Add(tools[i].shape, boxes[i]);
    std::vector<HsRowTool> empty;
    for (size_t i = 0; i < tools.size(); ++i) {
        bool filled = tools[i].adds;
        for (size_t j = i + 1; j < tools.size() && !filled; ++j)
            filled = tools[j].adds && !boxes[j].IsOut(boxes[i]);
        if (!filled) empty.push_back(tools[i]);
    }
    return empty;
}

bool CutSoundNear(const TopoDS_Shape& body, const TopoDS_Shape& cut, const std::vector<HsRowTool>& tools) {
    if (FaceInsideTool(cut, tools)) return false;
    // Where the body's solids touch along a line the cut may leave a face broken too.
    TopExp_Explorer solids(body, TopAbs_SOLID);
    const bool several = solids.More() && (solids.Next(), solids.More());
    return !(several || HsRowCheck::HoldsInnerEdges(body)) || HsRowCheck::SoundNear(cut, tools);
}

bool MakeRowChecked(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                    std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (std::any_of(tools.begin(), tools.end(), [](const HsRowTool& t) { return t.adds; }))
        return MakeRow(history, tools, mass, way, lastRow, tried);
    HsBrepHistory made(history);
    HsCutWay taken = HsCutWay::Kernel;
    if (!MakeRow(made, tools, mass, &taken, lastRow, tried)) return false;
    if (way) *way = taken;
    const auto sound = [&](const HsBrepHistory& cut) {
        return CutSoundNear(history.Result().shape, cut.Result().shape, tools);
    };
    if (taken == HsCutWay::Kernel && !sound(made)) {
        Refuse(tried, "kernel", kCutUnsound, tools);
        const RowAnswerCheck unsure = UnsureAtTouch(history.Result().shape, tools);
        if (SplitWhereFaceInside(history, tools, unsure, mass, way)) return true;
        HsBrepHistory apart(history);
        if (HsRowCheck::CutEachSolid(apart, tools) && sound(apart) && !unsure(apart.Result().shape)) {
            Refuse(tried, "splits", "neither split was made free of a face inside a tool", tools);
            history = std::move(apart);
            if (mass) mass->reset();
            return true;
        }
        // No way is free of it: the cut stands only where it took what the body shares with
        // the removals (the check may read a face tangent to a tool as inside it), else the row
        // fails (a box cut equal to a solid standing in a void, a hole tangent to that solid's
        // side: the kernel's cut kept the solid whole, 1406 mm^3 over, the shape sound).
        // Nor where a void of the cut lies partly outside its solid's outer shell: the kernel
        // then crossed a void's wall with no tool's, and its common shares the fault (a hole
        // through the top beside a blind one, their floors flush: the blind hole's void kept
        // whole, the lens the two share taken twice, 159 mm^3 short).
        // Nor where a face lies deep inside a tool, no tangent read: the kernel kept both
        // walls of a hole through the front and of a blind hole tangent to the front, each
        // where it crosses the other's hole (the lens they share taken twice, 121 mm^3 short).
        if (!TookSharedTogether(made.Result().shape, history.Result().shape, tools) ||
            !HsRowCheck::VoidsWithinOuterShells(made.Result().shape) || FaceDeepInsideTool(made.Result().shape, tools))
            return false;
    }
    history = std::move(made);
    return true;
}

} // namespace HsRowParts
