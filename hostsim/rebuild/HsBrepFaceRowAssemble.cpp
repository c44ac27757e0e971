// The row's solid put together from the pieces that bound it, checked closed and free
// of edges and vertices the tools applied one at a time would not make.
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/rebuild/HsBrepFaceRowImpl.h"
#include "hostsim/rebuild/HsSeamTurned.h"
#include "hostsim/rebuild/HsVoidsBack.h"

bool HsBrepFaceRow::Impl::Assemble(HsBrepHistory& history) {
    SortByTool(mass_->changes_);
    if (adds_ && ExtraEdges()) return false;
    TrimLinesToVertices();
    owners_.Reserve(pieces_.size());
    const bool keeps = kept_ && kept_->KeepsShell(body_);
    std::vector<HsRowShell::Faces> groupFaces(groups_.size());
    HsRowShell::Faces rest;
    // The pieces that begin to bound the shape in this row, checked sound on their own: a
    // piece of a face the split cut along a tool's face tangent to a curve on it (a hole's
    // rim touching a pocket's side) may hold a wire that crosses itself, which the kernel's
    // Boolean of the same tools leaves sound. A face the row left as it was is not looked at.
    TopoDS_Compound born;
    builder_.MakeCompound(born);
    for (const Piece& piece : pieces_)
        if (piece.side != 0) {
            const TopoDS_Face bounding = Bounding(piece);
            builder_.Add(out_, bounding);
            if (piece.born >= 0) builder_.Add(born, bounding);
            owners_.Bind(piece.face, piece.born < 0 ? piece.skinOwner : row_[size_t(piece.born)].feature);
            if (keeps) (piece.group < 0 ? rest : groupFaces[size_t(piece.group)]).push_back(bounding);
        }
    if (!BRepCheck_Analyzer(born).IsValid()) return false;
    // The shell kept counts each edge of two faces; where it refuses, the whole shell is
    // checked, as it may keep an edge of the body's that bounds more or lies inside a face.
    if (!keeps || !kept_->CloseShell(body_, std::move(groupFaces), was_, std::move(rest))) {
        if (!HsBrepSplit::OneClosedShell(out_, body_)) return false;
        if (kept_ && !keeps) kept_->MetBody(body_);
    }
    out_.Closed(true);
    const TopoDS_Solid solid = HsSolidOfShells({out_});
    history.Apply(
        solid,
        [this](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners_.Seek(face);
            return owner ? *owner : nullptr;
        },
        *row_.back().feature);
    return true;
}

void HsBrepFaceRow::Impl::TrimLinesToVertices() {
    std::vector<std::pair<TopoDS_Edge, std::pair<double, double>>> past;
    for (const Piece& piece : pieces_)
        if (piece.side != 0 && !piece.far)
            for (TopExp_Explorer e(piece.face, TopAbs_EDGE); e.More(); e.Next())
                if (const auto range = HsBrepSplit::LineToVertices(TopoDS::Edge(e.Current())))
                    past.emplace_back(TopoDS::Edge(e.Current()), *range);
    if (past.empty()) return;
    TopTools_MapOfShape own, skin;
    const auto edgesOf = [&own](const TopoDS_Shape& shape) {
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
            own.Add(e.Current());
    };
    for (const Piece& piece : pieces_)
        if (piece.skinFace && skin.Add(*piece.skinFace)) edgesOf(*piece.skinFace);
    for (const TopoDS_Solid& solid : solids_.All())
        edgesOf(solid);
    for (const auto& [edge, range] : past)
        if (!own.Contains(edge)) builder_.Range(edge, range.first, range.second);
}

void HsBrepFaceRow::Impl::SortByTool(std::vector<HsRowMass::Change>& changes) {
    size_t tools = 0;
    for (const HsRowMass::Change& c : changes)
        tools = std::max(tools, c.tool + 1);
    std::vector<size_t> start(tools + 1, 0);
    for (const HsRowMass::Change& c : changes)
        ++start[c.tool + 1];
    for (size_t t = 1; t < start.size(); ++t)
        start[t] += start[t - 1];
    std::vector<HsRowMass::Change> sorted(changes.size());
    for (const HsRowMass::Change& c : changes)
        sorted[start[c.tool]++] = c;
    changes.swap(sorted);
}

auto HsBrepFaceRow::Impl::OriginOf(const Piece& piece) const -> const TopoDS_Face* {
    if (piece.born < 0) return piece.skinFace;
    for (const OnFace& on : piece.on)
        if (toolOf_[size_t(on.solid)] == piece.born) return on.face;
    return nullptr;
}

bool HsBrepFaceRow::Impl::ExtraEdges() {
    // A group whose pieces, sides and nearby tools are those of the row made before leaves
    // the edges it left then, where the faces put together again bound the shape from
    // before the row as they did: the edges of its pieces and wires are not looked at.
    const bool joinedFromBefore =
        std::none_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.joined && p.born >= 0; });
    std::vector<bool> skip(groups_.size(), false);
    for (size_t g = 0; g < groups_.size(); ++g)
        skip[g] = joinedFromBefore && whole_[g] && before_[g] && before_[g]->edgesClear;
    const auto skipped = [&skip](long group) { return group >= 0 && skip[size_t(group)]; };
    std::vector<bool> marked(row_.size(), false);
    EdgePieces at;
    const auto edgesOf = [&at](const TopoDS_Shape& shape, size_t i) {
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
            std::vector<size_t>* list = at.ChangeSeek(e.Current());
            if (!list) list = at.Bound(e.Current(), {});
            if (list->empty() || list->back() != i) list->push_back(i);
        }
    };
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (!pieces_[i].far && !pieces_[i].joined && !skipped(pieces_[i].group)) edgesOf(pieces_[i].face, i);
    for (const JoinedWire& w : joinedWires_)
        if (!skipped(w.group)) edgesOf(*w.wire, w.piece);
    for (EdgePieces::Iterator it(at); it.More(); it.Next()) {
        std::vector<size_t> kept;
        for (size_t i : it.Value())
            if (pieces_[i].side != 0) kept.push_back(i);
        if (kept.size() != 2) continue;
        const Piece &a = pieces_[kept[0]], &b = pieces_[kept[1]];
        const TopoDS_Face *origin = OriginOf(a), *other = OriginOf(b);
        if (a.born != b.born || !origin || !other || !origin->IsSame(*other)) continue;
        bool crossed = false, real = false;
        for (size_t q : it.Value()) {
            if (q == kept[0] || q == kept[1]) continue;
            crossed = true;
            const Piece& by = pieces_[q];
            // A later tool's boundary, or the shape's boundary when the face was made.
            for (const OnFace& on : by.on)
                real = real || toolOf_[size_t(on.solid)] > a.born;
            real = real || (a.born >= 0 && by.SideAfter(size_t(a.born)) != 0);
        }
        // An edge nothing crosses is one the body's face had: one at a time it stays where
        // the face bounded the shape when the tool that made the pieces was applied, not
        // where a removal had taken the face away before (a pocket filled again).
        if (!crossed) real = a.born < 0 || a.SideAfter(size_t(a.born)) != 0 || b.SideAfter(size_t(a.born)) != 0;
        if (real || !SameWay(TopoDS::Edge(it.Key()), a, b)) continue;
        if (a.born >= 0) marked[size_t(a.born)] = true;
        for (size_t q : it.Value())
            for (const OnFace& on : pieces_[q].on)
                marked[size_t(toolOf_[size_t(on.solid)])] = true;
    }
    MarkExtraVertices(at, marked);
    MarkSeamsAtTouch(marked, skip);
    unsure_ = ToolsOfGroups(marked);
    std::vector<bool> unsure(row_.size(), false);
    for (size_t t : unsure_)
        unsure[t] = true;
    edgesClear_.assign(groups_.size(), true);
    for (size_t g = 0; g < groups_.size(); ++g)
        for (int i : groups_[g])
            if (unsure[size_t(toolOf_[size_t(i)])]) edgesClear_[g] = false;
    return !unsure_.empty();
}

void HsBrepFaceRow::Impl::MarkExtraVertices(const EdgePieces& at, std::vector<bool>& marked) const {
    NCollection_DataMap<TopoDS_Shape, std::vector<const std::vector<size_t>*>, TopTools_ShapeMapHasher> edgesAt;
    for (EdgePieces::Iterator it(at); it.More(); it.Next())
        for (TopExp_Explorer v(it.Key(), TopAbs_VERTEX); v.More(); v.Next()) {
            std::vector<const std::vector<size_t>*>* edges = edgesAt.ChangeSeek(v.Current());
            if (!edges) edges = edgesAt.Bound(v.Current(), {});
            if (std::find(edges->begin(), edges->end(), &it.Value()) == edges->end()) edges->push_back(&it.Value());
        }
    for (decltype(edgesAt)::Iterator it(edgesAt); it.More(); it.Next()) {
        std::vector<std::vector<size_t>> keptOn; // the kept pieces of each kept edge
        std::vector<size_t> crossing;
        for (const std::vector<size_t>* pieces : it.Value()) {
            std::vector<size_t> kept;
            for (size_t i : *pieces)
                (pieces_[i].side != 0 ? kept : crossing).push_back(i);
            if (!kept.empty()) keptOn.push_back(kept);
        }
        if (keptOn.size() != 2 || crossing.empty() || keptOn[0].size() != 2) continue;
        std::sort(keptOn[0].begin(), keptOn[0].end());
        std::sort(keptOn[1].begin(), keptOn[1].end());
        if (keptOn[0] != keptOn[1]) continue;
        const long born = std::max(pieces_[keptOn[0][0]].born, pieces_[keptOn[0][1]].born);
        if (born < 0) continue; // any tool's boundary there is later than the body's faces
        const bool real = std::any_of(crossing.begin(), crossing.end(), [&](size_t q) {
            const Piece& by = pieces_[q];
            for (const OnFace& on : by.on)
                if (toolOf_[size_t(on.solid)] > born) return true;
            return by.SideAfter(size_t(born)) != 0;
        });
        if (real) continue;
        for (size_t i : keptOn[0])
            if (pieces_[i].born >= 0) marked[size_t(pieces_[i].born)] = true;
        for (size_t q : crossing)
            for (const OnFace& on : pieces_[q].on)
                marked[size_t(toolOf_[size_t(on.solid)])] = true;
    }
}

void HsBrepFaceRow::Impl::MarkSeamsAtTouch(std::vector<bool>& marked, const std::vector<bool>& skip) const {
    std::vector<long> groupOf(size_t(solids_.Count()), -1);
    for (size_t g = 0; g < groups_.size(); ++g)
        for (int i : groups_[g])
            groupOf[size_t(i)] = long(g);
    // Each solid's answer, asked once: 0 not yet, 1 no, 2 yes.
    std::vector<char> atTouch(size_t(solids_.Count()), 0);
    for (auto [a, b] : solids_.Meeting()) {
        size_t first = size_t(toolOf_[size_t(a)]), later = size_t(toolOf_[size_t(b)]);
        if (first > later) std::swap(first, later), std::swap(a, b);
        const long group = groupOf[size_t(a)];
        if (first == later || !row_[first].adds || !row_[later].adds || (marked[first] && marked[later]) ||
            (group >= 0 && skip[size_t(group)]))
            continue;
        char& told = atTouch[size_t(a)];
        if (told == 0) told = SeamAtTouch(a) ? 2 : 1;
        if (told == 2) marked[first] = marked[later] = true;
    }
}

bool HsBrepFaceRow::Impl::SeamAtTouch(int solid) const {
    if (HsSeamOnBoundary(solids_[solid], body_)) return true;
    const size_t tool = size_t(toolOf_[size_t(solid)]);
    for (int o = 0; o < solids_.Count(); ++o) {
        const size_t other = size_t(toolOf_[size_t(o)]);
        if (other < tool && row_[other].adds && !solids_.Box(o).IsOut(solids_.Box(solid)) &&
            HsSeamOnBoundary(solids_[solid], solids_[o]))
            return true;
    }
    return false;
}

auto HsBrepFaceRow::Impl::ToolsOfGroups(std::vector<bool> marked) const -> std::vector<size_t> {
    for (bool more = true; more;) {
        more = false;
        for (const std::vector<int>& group : groups_) {
            const bool any = std::any_of(group.begin(), group.end(),
                                         [&](int i) { return marked[size_t(toolOf_[size_t(i)])]; });
            for (int i : group) {
                const size_t tool = size_t(toolOf_[size_t(i)]);
                if (!any || marked[tool]) continue;
                marked[tool] = true;
                more = true;
            }
        }
    }
    std::vector<size_t> tools;
    for (size_t t = 0; t < marked.size(); ++t)
        if (marked[t]) tools.push_back(t);
    return tools;
}

bool HsBrepFaceRow::Impl::SameWay(const TopoDS_Edge& edge, const Piece& a, const Piece& b) const {
    gp_Dir na, nb;
    BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, Bounding(a), na, context_);
    BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, Bounding(b), nb, context_);
    return na.Dot(nb) > 0;
}

auto HsBrepFaceRow::Impl::Bounding(const Piece& piece) -> TopoDS_Face {
    return piece.side > 0 ? piece.face : TopoDS::Face(piece.face.Reversed());
}
