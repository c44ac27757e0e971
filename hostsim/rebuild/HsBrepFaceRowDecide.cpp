// The pieces decided: which side of each the material lies on before the row and
// after each tool, asked of the kernel or taken from the row made before.
#include <cmath>

#include <BOPTools_AlgoTools.hxx>
#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/rebuild/HsBrepFaceRowImpl.h"

using HsFaceRowParts::ListOf;
using HsFaceRowParts::SameSolids;

namespace {

// Whether two faces lie on the same surface: planes or cylinders alike that coincide far within
// the kernel's tolerance, which takes faces that meet within it for one piece. Surfaces of
// other kinds are not told apart (a swept or spline surface may be a plane or cylinder).
bool SameSurface(const TopoDS_Face& a, const TopoDS_Face& b) {
    const BRepAdaptor_Surface sa(a, false), sb(b, false);
    const auto known = [](GeomAbs_SurfaceType kind) { return kind == GeomAbs_Plane || kind == GeomAbs_Cylinder; };
    if (!known(sa.GetType()) || !known(sb.GetType())) return true;
    if (sa.GetType() != sb.GetType()) return false;
    const double near = 1e-3 * Precision::Confusion();
    if (sa.GetType() == GeomAbs_Plane)
        return sa.Plane().Axis().IsParallel(sb.Plane().Axis(), Precision::Angular()) &&
               sb.Plane().Distance(sa.Plane().Location()) <= near;
    return sa.Cylinder().Axis().IsCoaxial(sb.Cylinder().Axis(), Precision::Angular(), near) &&
           std::fabs(sa.Cylinder().Radius() - sb.Cylinder().Radius()) <= near;
}

// Whether the faces of the skin and of the tools a piece is part of lie on one surface.
bool OnOneSurface(const HsFaceRowParts::Piece& piece) {
    const TopoDS_Face* first = piece.onSkin ? piece.skinFace : nullptr;
    for (const HsFaceRowParts::OnFace& on : piece.on) {
        if (!first)
            first = on.face;
        else if (!SameSurface(*first, *on.face))
            return false;
    }
    return true;
}

} // namespace

auto HsBrepFaceRow::Impl::DecidedOf(size_t g) -> std::shared_ptr<const Decided> {
    auto decided = std::make_shared<Decided>();
    decided->body = body_;
    decided->pieces.reserve(groupPieces_[g].size());
    for (size_t at : groupPieces_[g]) {
        Piece& p = pieces_[at];
        if (!p.asked) return nullptr;
        decided->box.Add(p.asked->box);
        if (p.asked->pointAsked) decided->box.Add(p.asked->at);
        decided->pieces.push_back(
            {std::move(p.face), p.initial, p.side, p.born, std::move(p.trail), std::move(p.asked)});
    }
    if (decided->box.IsVoid()) return nullptr;
    decided->edgesClear = g < edgesClear_.size() && edgesClear_[g];
    for (int t : solids_.Near(decided->box))
        decided->near.push_back({solids_[t], toolOf_[size_t(t)], row_[size_t(toolOf_[size_t(t)])].adds});
    return decided;
}

auto HsBrepFaceRow::Impl::DecidedWhole() -> std::vector<bool> {
    std::vector<bool> whole(groups_.size(), false);
    for (size_t g = 0; g < groups_.size(); ++g) {
        const Decided* before = before_[g].get();
        if (!before || !before->body.IsEqual(body_) || before->pieces.size() != groupPieces_[g].size())
            continue;
        bool same = true;
        for (size_t k = 0; k < groupPieces_[g].size() && same; ++k)
            same = before->pieces[k].face.IsEqual(pieces_[groupPieces_[g][k]].face);
        const TColStd_ListOfInteger& near = solids_.Near(before->box);
        same = same && size_t(near.Extent()) == before->near.size();
        for (auto t = near.begin(); t != near.end() && same; ++t) {
            const int tool = toolOf_[size_t(*t)];
            same = std::any_of(before->near.begin(), before->near.end(), [&](const Decided::Near& n) {
                return n.solid.IsEqual(solids_[*t]) && n.tool == tool && n.adds == row_[size_t(tool)].adds;
            });
        }
        whole[g] = same;
    }
    return whole;
}

auto HsBrepFaceRow::Impl::SkinEdges() -> const TopTools_IndexedDataMapOfShapeListOfShape& {
    if (skinEdgesMade_) return skinEdges_;
    skinEdgesMade_ = true;
    BRep_Builder builder;
    TopoDS_Compound near;
    builder.MakeCompound(near);
    for (const Piece& p : pieces_)
        if (p.onSkin && !p.far && !p.joined && Asks(p.group)) builder.Add(near, p.face);
    TopExp::MapShapesAndAncestors(near, TopAbs_EDGE, TopAbs_FACE, skinEdges_);
    for (const JoinedWire& w : joinedWires_) {
        if (!Asks(w.group)) continue;
        const TopoDS_Face& face = pieces_[w.piece].face;
        for (TopExp_Explorer e(*w.wire, TopAbs_EDGE); e.More(); e.Next()) {
            int at = skinEdges_.FindIndex(e.Current());
            if (!at) at = skinEdges_.Add(e.Current(), TopTools_ListOfShape());
            TopTools_ListOfShape& faces = skinEdges_(at);
            if (std::none_of(faces.begin(), faces.end(),
                             [&](const TopoDS_Shape& f) { return f.IsEqual(face); }))
                faces.Append(face);
        }
    }
    return skinEdges_;
}

void HsBrepFaceRow::Impl::Take(Piece& piece) {
    const Decided::One& was = before_[size_t(piece.group)]->pieces[piece.slot];
    piece.initial = was.initial;
    piece.side = was.side;
    piece.born = was.born;
    piece.trail = was.trail; // the answers stay with the decisions kept whole
    CountMass(piece);
}

bool HsBrepFaceRow::Impl::Decide(Piece& piece) {
    if (std::shared_ptr<const Asked> was = Recalled(piece)) {
        Asked unused;
        if (const std::optional<bool> decided = DecideBy(piece, was.get(), unused)) {
            if (*decided) Answered(piece, std::move(was));
            return *decided;
        }
    }
    if (kept_) kept_->CountClassified();
    auto now = std::make_shared<Asked>();
    const bool decided = DecideBy(piece, nullptr, *now).value_or(false);
    if (decided) Answered(piece, std::move(now));
    return decided;
}

void HsBrepFaceRow::Impl::Answered(Piece& piece, std::shared_ptr<const Asked> asked) {
    // A face put together is made anew in every row: its answers are never recalled.
    if (piece.group < 0 && !piece.joined) asked_.Bind(piece.face, asked);
    piece.asked = std::move(asked);
}

auto HsBrepFaceRow::Impl::Recalled(const Piece& piece) const -> std::shared_ptr<const Asked> {
    std::shared_ptr<const Asked> was;
    if (piece.group < 0) {
        if (kept_) was = kept_->Recall(body_, piece.face);
    } else if (const Decided* before = before_[size_t(piece.group)].get()) {
        if (before->body.IsEqual(body_) && piece.slot < before->pieces.size())
            was = before->pieces[piece.slot].asked;
    }
    if (!was || !was->face.IsEqual(piece.face) || was->on.size() != piece.on.size()) return nullptr;
    for (size_t k = 0; k < piece.on.size(); ++k)
        if (!was->on[k].IsEqual(*piece.on[k].face)) return nullptr;
    return was;
}

auto HsBrepFaceRow::Impl::DecideBy(Piece& piece, const Asked* was, Asked& now) -> std::optional<bool> {
    std::vector<Hold> holds;
    bool adds = false; // whether any tool near the piece adds
    for (size_t k = 0; k < piece.on.size(); ++k) {
        const OnFace& on = piece.on[k];
        bool reversed = false;
        if (was) {
            reversed = was->reversed[k];
        } else {
            int error = 0;
            reversed = BOPTools_AlgoTools::IsSplitToReverse(piece.face, *on.face, context_, &error);
            if (error != 0) return false;
            now.on.push_back(*on.face);
            now.reversed.push_back(reversed);
        }
        const size_t tool = size_t(toolOf_[size_t(on.solid)]);
        holds.push_back({tool, !reversed, reversed});
        adds = adds || row_[tool].adds;
    }
    if (!was) {
        now.face = piece.face;
        // A face put together lies within the skin's face it was made of, whose box
        // costs one wire, not one for every hole of the row.
        BRepBndLib::Add(piece.joined ? *piece.skinFace : piece.face, now.box);
    }
    const Bnd_Box& box = was ? was->box : now.box;
    const std::vector<int> near = ListOf(solids_.Near(box));
    if (was && !SameSolids(solids_, near, was->near)) return std::nullopt;
    bool others = false; // a tool near the piece whose boundary it is not part of
    for (int t : near) {
        if (!was && !piece.joined) now.near.push_back(solids_[t]);
        others = others || !piece.On(t);
        adds = adds || row_[size_t(toolOf_[size_t(t)])].adds;
    }
    std::optional<gp_Pnt> point;
    auto pointInside = [&]() {
        if (!point) point = piece.hint ? piece.hint : HsBrepSplit::PointInside(piece.face, context_);
        piece.point = point;
        return point.has_value();
    };
    bool back = piece.onSkin, front = false; // skin pieces are oriented as the skin
    if (!piece.onSkin) {
        if (was && !was->inside) return std::nullopt;
        std::optional<bool> inside = was ? was->inside : InsideByEdges(piece.face);
        if (!inside && bodyBox_.IsOut(box)) inside = false;
        if (!inside) {
            if (!pointInside()) return false;
            inside = HsBrepSplit::Inside(body_, *point, context_);
            if (!inside) return false;
        }
        now.inside = inside;
        back = front = *inside;
        // Outside the body, a piece that only removals reach never bounds the shape.
        if (!back && !adds) return true;
    }
    if (others) {
        // Only a tool whose box holds the point can hold the piece.
        if (was && !was->pointAsked) return std::nullopt;
        if (!was) {
            if (!pointInside()) return false;
            now.at.Add(*point);
            now.at.Enlarge(Precision::Confusion());
            now.pointAsked = true;
        }
        std::vector<int> near;
        for (int t : solids_.Near(was ? was->at : now.at))
            if (!piece.On(t)) near.push_back(t);
        if (was && near.size() != was->holding.size()) return std::nullopt;
        for (int t : near) {
            std::optional<bool> inside;
            if (was) {
                for (const auto& [solid, holds] : was->holding)
                    if (solid.IsEqual(solids_[t])) inside = holds;
                if (!inside) return std::nullopt;
            } else {
                inside = HsBrepSplit::Inside(solids_[t], *point, context_);
                if (!inside) return false;
                now.holding.emplace_back(solids_[t], *inside);
            }
            if (*inside) holds.push_back({size_t(toolOf_[size_t(t)]), true, true});
        }
    }
    Follow(piece, back, front, holds);
    return true;
}

void HsBrepFaceRow::Impl::Follow(Piece& piece, bool back, bool front, std::vector<Hold>& holds) {
    std::stable_sort(holds.begin(), holds.end(),
                     [](const Hold& a, const Hold& b) { return a.tool < b.tool; });
    piece.initial = piece.side = int(back) - int(front);
    SideTrail trail;
    for (size_t h = 0; h < holds.size();) {
        const size_t tool = holds[h].tool;
        bool holdsBack = false, holdsFront = false;
        for (; h < holds.size() && holds[h].tool == tool; ++h) {
            holdsBack = holdsBack || holds[h].back;
            holdsFront = holdsFront || holds[h].front;
        }
        if (holdsBack) back = row_[tool].adds;
        if (holdsFront) front = row_[tool].adds;
        const int next = int(back) - int(front);
        if (next == piece.side) continue;
        if (piece.side == 0) piece.born = long(tool);
        trail.emplace_back(tool, next);
        piece.side = next;
    }
    if (!trail.empty()) piece.trail = std::make_shared<const SideTrail>(std::move(trail));
    CountMass(piece);
}

void HsBrepFaceRow::Impl::CountMass(const Piece& piece) {
    if (piece.initial == 0 && !piece.trail) return;
    // A piece standing for faces of two surfaces that meet only within tolerance (a box's
    // side and a hole's wall tangent to it, parted by a tool across both) is one face where
    // the shape has two with a sliver between them, or none.
    if (!OnOneSurface(piece)) mass_->twoSurfaces_ = true;
    const size_t index = mass_->pieces_.size();
    int from = piece.initial;
    for (const auto& [tool, next] : piece.Trail()) {
        mass_->changes_.push_back({tool, index, from, next});
        from = next;
    }
    mass_->pieces_.push_back(piece.face);
    mass_->initial_.push_back(piece.initial);
}

auto HsBrepFaceRow::Impl::InsideByEdges(const TopoDS_Face& piece) -> std::optional<bool> {
    std::optional<bool> inside;
    for (TopExp_Explorer e(piece, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        const TopTools_ListOfShape* skin = SkinEdges().Seek(edge);
        if (!skin || BRep_Tool::Degenerated(edge)) continue;
        double first = 0, last = 0;
        BRep_Tool::Range(edge, first, last);
        const double t = 0.5 * (first + last);
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        gp_Pnt into;
        gp_Dir pieceNormal;
        if (curve.IsNull() ||
            !BOPTools_AlgoTools3D::GetApproxNormalToFaceOnEdge(edge, piece, t, into, pieceNormal, context_))
            return std::nullopt;
        const gp_Vec way(curve->Value(t), into);
        if (way.Magnitude() <= Precision::Confusion() * 1e-3) return std::nullopt;
        for (const TopoDS_Shape& s : *skin) {
            gp_Dir outward;
            BOPTools_AlgoTools3D::GetNormalToFaceOnEdge(edge, TopoDS::Face(s), t, outward, context_);
            if (s.Orientation() == TopAbs_REVERSED) outward.Reverse(); // the surface's normal, not the face's
            const double cosine = way.Normalized().Dot(gp_Vec(outward));
            if (std::abs(cosine) < 0.1) return std::nullopt; // too near tangent to tell
            const bool into = cosine < 0;
            if (inside && *inside != into) return std::nullopt;
            inside = into;
        }
    }
    return inside;
}
