#include "hostsim/rebuild/HsLocalBlend.h"

#include "hostsim/rebuild/HsStepOnTool.h"

#include <algorithm>
#include <cmath>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>

#include "hostsim/brep/HsBrepUtil.h"

namespace {

// The box reaches this many widths past the edges: a round's band between faces at 90
// degrees is one radius wide, and the margin keeps the band off the box's faces.
constexpr double kGrow = 3.0;
// How near the volume the piece lost (or gained) must come to the change's own, relative
// to the change's and to the piece's volumes (the measures' accuracy).
constexpr double kChangeVolume = 1e-6, kPieceVolume = 1e-9;
// A shape of at most this many faces costs the round no more than a piece of it would.
constexpr int kSmall = 64;

// One solid of one shell, sound: nothing but it (no free face or shell beside it).
bool OneSoundSolid(const TopoDS_Shape& shape) {
    int solids = 0, shells = 0;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next())
        ++solids;
    for (TopExp_Explorer e(shape, TopAbs_SHELL); e.More(); e.Next())
        ++shells;
    return solids == 1 && shells == 1 && !TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More() &&
           BRepCheck_Analyzer(shape).IsValid();
}

// Solids only, each sound.
bool SolidsOnly(const TopoDS_Shape& shape) {
    if (!TopExp_Explorer(shape, TopAbs_SOLID).More() || TopExp_Explorer(shape, TopAbs_SHELL, TopAbs_SOLID).More() ||
        TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More())
        return false;
    return BRepCheck_Analyzer(shape).IsValid();
}

int FaceCount(const TopoDS_Shape& shape) {
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    return faces.Extent();
}

bool Elementary(GeomAbs_SurfaceType kind) {
    return kind == GeomAbs_Plane || kind == GeomAbs_Cylinder || kind == GeomAbs_Cone || kind == GeomAbs_Sphere ||
           kind == GeomAbs_Torus;
}

bool Inside(const Bnd_Box& box, const Bnd_Box& in, double margin) {
    if (box.IsVoid()) return false;
    double a[6], b[6];
    box.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    in.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    for (int k = 0; k < 3; ++k)
        if (a[k] <= b[k] + margin || a[k + 3] >= b[k + 3] - margin) return false;
    return true;
}

} // namespace

bool HsLocalPiece::Worth(const HsBrepShape& shape, const std::vector<TopoDS_Edge>& edges,
                         const std::wstring& onlyOf) {
    if (onlyOf.empty()) return true;
    // How many of the feature's faces hold each of its edges: two where both faces
    // beside the edge are its own.
    TopTools_DataMapOfShapeInteger held;
    for (const auto& [face, feature] : shape.features) {
        if (feature != onlyOf) continue;
        TopTools_IndexedMapOfShape own;
        TopExp::MapShapes(face, TopAbs_EDGE, own);
        for (int i = 1; i <= own.Extent(); ++i)
            if (int* count = held.ChangeSeek(own(i))) ++*count;
            else held.Bind(own(i), 1);
    }
    return std::any_of(edges.begin(), edges.end(), [&](const TopoDS_Edge& edge) {
        const int* count = held.Seek(edge);
        return !count || *count < 2;
    });
}

HsLocalPiece::HsLocalPiece(const HsBrepHistory& whole, const std::vector<TopoDS_Edge>& edges, double width) {
    const TopoDS_Shape& shape = whole.Result().shape;
    if (shape.IsNull() || edges.empty() || !(width > 0)) return;
    for (const TopoDS_Edge& edge : edges)
        BRepBndLib::AddOptimal(edge, box_, false, false);
    if (box_.IsVoid()) return;
    if (FaceCount(shape) <= kSmall) {
        // A small shape is its own piece: no box cuts it.
        if (!OneSoundSolid(shape)) return;
        box_.SetWhole();
        piece_ = std::make_unique<HsBrepHistory>(whole);
        volume_ = HsBrepUtil::Volume(shape);
        return;
    }
    box_.Enlarge(kGrow * width);
    double x0, y0, z0, x1, y1, z1;
    box_.Get(x0, y0, z0, x1, y1, z1);
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Solid();
    BRepAlgoAPI_Common common(shape, box);
    if (!common.IsDone() || common.HasErrors() || !OneSoundSolid(common.Shape())) return;
    piece_ = std::make_unique<HsBrepHistory>(whole);
    piece_->Apply(common, std::wstring());
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(common.Shape(), TopAbs_FACE, faces);
    for (TopExp_Explorer f(box, TopAbs_FACE); f.More(); f.Next()) {
        TopTools_ListOfShape made = common.Modified(f.Current());
        if (made.IsEmpty() && !common.IsDeleted(f.Current())) made.Append(f.Current());
        for (const TopoDS_Shape& face : made)
            if (faces.Contains(face)) boxFaces_.push_back(face);
    }
    volume_ = HsBrepUtil::Volume(common.Shape());
}

bool HsLocalPiece::Holds(const std::vector<TopoDS_Edge>& edges) const {
    TopTools_IndexedMapOfShape own;
    TopExp::MapShapes(piece_->Result().shape, TopAbs_EDGE, own);
    for (const TopoDS_Edge& edge : edges)
        if (!own.Contains(edge)) return false;
    return !edges.empty();
}

bool HsLocalPiece::KeepsBox(const HsBrepShape& after, const std::wstring& step) const {
    TopTools_MapOfShape kept;
    for (const auto& named : after.features) {
        kept.Add(named.first);
        if (named.second != step) continue;
        // A blend surface the kernel fitted may fit otherwise on the whole shape.
        if (!Elementary(BRepAdaptor_Surface(TopoDS::Face(named.first), false).GetType())) return false;
        if (box_.IsWhole()) continue;
        // The surface's own box holds the face: where it lies inside, the face does, and
        // the close box (slow on a torus) is needed only where it does not.
        Bnd_Box loose, made;
        BRepBndLib::Add(named.first, loose, false);
        if (Inside(loose, box_, Precision::Confusion())) continue;
        BRepBndLib::AddOptimal(named.first, made, false, false);
        if (!Inside(made, box_, Precision::Confusion())) return false;
    }
    for (const TopoDS_Shape& face : boxFaces_)
        if (!kept.Contains(face)) return false;
    return true;
}

std::optional<HsBrepTool> HsLocalPiece::Change(const HsBrepShape& after, const std::wstring& step,
                                               const std::wstring& onlyOf) const {
    if (!Made() || !KeepsBox(after, step) || !OneSoundSolid(after.shape)) return std::nullopt;
    if (!onlyOf.empty() && HsChangedOnlyFacesOf(piece_->Result(), after, onlyOf)) return std::nullopt;
    const double volume = HsBrepUtil::Volume(after.shape);
    if (!(volume < volume_)) return std::nullopt;
    BRepAlgoAPI_Cut cut(piece_->Result().shape, after.shape);
    if (!cut.IsDone() || cut.HasErrors() || !SolidsOnly(cut.Shape())) return std::nullopt;
    // Wholly a removal: the change's volume is all the piece lost.
    const double change = HsBrepUtil::Volume(cut.Shape());
    if (!(change > 0) || std::fabs(change - (volume_ - volume)) > kChangeVolume * change + kPieceVolume * volume_)
        return std::nullopt;
    // The row removes the solid by the kernel's cut: on the piece, that cut must make the
    // faces and the volume the round made (a round ending at a pocket's corner splits no
    // face; the cut of its removal may).
    BRepAlgoAPI_Cut again(piece_->Result().shape, cut.Shape());
    if (!again.IsDone() || again.HasErrors() || FaceCount(again.Shape()) != FaceCount(after.shape) ||
        std::fabs(HsBrepUtil::Volume(again.Shape()) - volume) > kChangeVolume * change + kPieceVolume * volume_)
        return std::nullopt;
    return HsBrepTool{cut.Shape(), false, nullptr};
}
