// A row made a run of one kind at a time: each addition fused, each run of removals cut.
#include <algorithm>
#include <vector>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "hostsim/rebuild/HsBrepCutAllImpl.h"

namespace HsRowParts {

namespace {

// The row's tools as runs of one kind, in an order that makes the same shape with as
// few runs as can be. Tools of one kind commute, and so do an addition and a removal
// whose boxes do not meet: a tool joins the run of its kind unless a tool before it, not
// yet in a run, meets it. So removals that meet each other are cut together (where the
// kernel's one cut is held against its cuts in turn) though an addition apart from them
// stands between them. A tool of its own kind it meets keeps its place before it: the
// faces they share (tops of two studs in one plane) belong to the one applied first.
std::vector<std::vector<HsRowTool>> Runs(const std::vector<HsRowTool>& tools) {
    std::vector<Bnd_Box> boxes(tools.size());
    for (size_t i = 0; i < tools.size(); ++i)
        BRepBndLib::Add(tools[i].shape, boxes[i]);
    std::vector<bool> placed(tools.size(), false);
    std::vector<std::vector<HsRowTool>> runs;
    for (size_t first = 0; first < tools.size();) {
        const bool adds = tools[first].adds;
        std::vector<HsRowTool> run;
        for (size_t j = first; j < tools.size(); ++j) {
            if (placed[j] || tools[j].adds != adds) continue;
            bool free = true;
            for (size_t i = first; i < j && free; ++i)
                free = placed[i] || boxes[i].IsOut(boxes[j]);
            if (!free) continue;
            placed[j] = true;
            run.push_back(tools[j]);
        }
        runs.push_back(std::move(run));
        while (first < tools.size() && placed[first])
            ++first;
    }
    return runs;
}

// The row's tools as runs in their own order: each run the tools of one kind that follow
// each other.
std::vector<std::vector<HsRowTool>> RunsInOrder(const std::vector<HsRowTool>& tools) {
    std::vector<std::vector<HsRowTool>> runs;
    for (const HsRowTool& tool : tools) {
        if (runs.empty() || runs.back().front().adds != tool.adds) runs.emplace_back();
        runs.back().push_back(tool);
    }
    return runs;
}

bool ApplyRuns(HsBrepHistory& history, const std::vector<std::vector<HsRowTool>>& runs) {
    HsBrepHistory oneByOne(history);
    for (const std::vector<HsRowTool>& run : runs) {
        if (!run.front().adds) {
            if (!HsRowAll(oneByOne, run)) return false;
            continue;
        }
        for (const HsRowTool& tool : run)
            if (!HsRowAll(oneByOne, {tool})) return false;
    }
    history = oneByOne;
    return true;
}

bool SameRuns(const std::vector<std::vector<HsRowTool>>& a, const std::vector<std::vector<HsRowTool>>& b) {
    const auto sameTools = [](const std::vector<HsRowTool>& x, const std::vector<HsRowTool>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const HsRowTool& p, const HsRowTool& q) { return p.shape.IsSame(q.shape); });
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameTools);
}

// Whether two removals follow each other in the row: its runs in their own order then cut
// some together, where each tool on its own cuts them in turn.
bool RemovalsInTurn(const std::vector<HsRowTool>& tools) {
    return std::adjacent_find(tools.begin(), tools.end(), [](const HsRowTool& a, const HsRowTool& b) {
               return !a.adds && !b.adds;
           }) != tools.end();
}

} // namespace

// Where the runs moved a removal before an addition and that addition's fuse then fails
// (a block filling a hollow's corner after a hole through its wall: the kernel's fuse turns
// a face of the hollow around), the tools in their own order may still be applied. Where
// removals cut together leave faces the fuse after them fails on, each tool on its own: a
// notch through the front and a hole tangent to the front 0.05 mm beside it, cut together,
// leave the bottom in two faces meeting where the hole's rim touches the front (a sliver
// between the notch's side and the rim), cut in turn one face pinched there; the kernel's
// fuse of the whole block over the first keeps none of the block, over the second it is right.
bool RowOneByOne(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    return ApplyRuns(history, Runs(tools)) || RowInOwnOrder(history, tools) ||
           (RemovalsInTurn(tools) && RowToolByTool(history, tools));
}

bool RowInOwnOrder(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    const std::vector<std::vector<HsRowTool>> inOrder = RunsInOrder(tools);
    return !SameRuns(Runs(tools), inOrder) && ApplyRuns(history, inOrder);
}

// Removals cut together may leave faces parted otherwise than cuts in turn, and the
// kernel's fuse of an addition after them lose what it fills of a hollow (a post on a thin
// wall's outer face, its seam on that face).
bool RowToolByTool(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    std::vector<std::vector<HsRowTool>> runs;
    for (const HsRowTool& tool : tools)
        runs.push_back({tool});
    return ApplyRuns(history, runs);
}

} // namespace HsRowParts
