// A round of a few edges changes the part only within its band: made on the piece of
// the shape about the edges (its common with a box around them, grown by the band and a
// margin), what it changed there is a solid the part removes (or adds) with the row of
// tools around it, so that the round costs the piece, not the part. The plate's face
// that holds every hole's rim holds all the part: a round of one rim made on the whole
// shape would read and copy it all.
//
// The piece stands for the shape only where the blend keeps away from where the box cut
// it: the blend must keep every face the box made, its own faces must lie strictly inside
// the box and be of elementary surfaces (a fitted one may fit otherwise on the whole), and what it changed must be wholly a removal (the volume the piece lost is
// that of the change). Anything else answers no change, and the step rounds the whole
// shape. An addition (a round of a stud's foot) is not taken: the row's fuse of a solid
// that shares faces with the body keeps those faces.
//
//   HsLocalPiece piece(history, edges, radius);
//   if (piece.Made() && piece.Holds(edges)) {
//       std::unique_ptr<HsBrepHistory> local = piece.History();
//       ... the round on local, checked as on the whole shape ...
//       std::optional<HsBrepTool> change = piece.Change(local->Result(), L"Fillet1", L"Stud1");
//   }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/rebuild/HsBrepStep.h"

class HsLocalPiece {
public:
    // Whether a piece can pay for a round of the edges: not where every face beside them
    // is the feature onlyOf's (a round of a tool's own edges, which Change refuses: it is
    // made on that tool).
    static bool Worth(const HsBrepShape& shape, const std::vector<TopoDS_Edge>& edges, const std::wstring& onlyOf);

    // The common of the shape with a box around edges grown by a few times width (the
    // blend's largest radius or distance), its faces named as in the shape (those the box
    // made, none); a small shape whole. Not made where that is not one sound solid.
    HsLocalPiece(const HsBrepHistory& shape, const std::vector<TopoDS_Edge>& edges, double width);

    bool Made() const { return piece_ != nullptr; }
    // Whether the piece is the whole shape (a small one): a round there is the round of
    // the shape, kept where Change refuses it.
    bool Whole() const { return box_.IsWhole(); }
    // The piece, for a step to work on.
    std::unique_ptr<HsBrepHistory> History() const { return std::make_unique<HsBrepHistory>(*piece_); }
    // Whether every edge is an edge of the piece as it was of the shape (the box cut none).
    bool Holds(const std::vector<TopoDS_Edge>& edges) const;
    // What a blend removed, given the piece after it (its faces the step made named
    // step): the solid it took out, where it kept the box's faces, made faces strictly
    // inside the box only and took material out only; else none. None too where it
    // changed the faces of the feature `onlyOf` alone: such a round is made on that tool.
    std::optional<HsBrepTool> Change(const HsBrepShape& after, const std::wstring& step,
                                     const std::wstring& onlyOf) const;

private:
    bool KeepsBox(const HsBrepShape& after, const std::wstring& step) const;

    std::unique_ptr<HsBrepHistory> piece_;
    Bnd_Box box_;
    std::vector<TopoDS_Shape> boxFaces_; // the piece's faces the box made
    double volume_ = 0.0;
};
