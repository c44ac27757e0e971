// Whether a change of a shape (a round, a bevel) left the faces it changed sound with
// those it kept, read on the faces it put in and took out only (HsMassChange::In, Out),
// so that a part of many holes is not read whole for each round. The kernel marks some
// blends done whose faces beside the new ones no longer close the shell (a band over a
// hole's rim), whose changed faces keep a wire that does not close, or whose new faces'
// edges touch another wire of a face beside them (a band reaching a hole's rim), or
// whose changed faces meet on a new edge that ends off its vertex (a bevel's cone carried
// on to a hole's wall). Nor
// one whose new faces cross a face they do not meet (a band wider than the wall it runs
// along, through a void's face behind it): every face and wire is sound, but the shell
// crosses itself, and every Boolean after it goes wrong.
//
//   HsMassChange changed(before, after);
//   if (!HsChangedFacesSound(changed.In(), changed.Out(), madeFaces)) ...   // the step fails
//   if (!HsMadeFacesClear(after, madeFaces)) ...                            // so too
//   if (!HsChangedNearMade(changed.In(), changed.Out(), madeFaces, radius)) ...  // so too
#pragma once

#include <vector>

#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Face.hxx>

// The shape before the change is a sound closed shell, and the faces the change made
// (made, among those put in) are each sound: every edge of a face put in or taken out
// bounds two faces after it, or none; each wire of the other faces put in that no face
// taken out had is closed, in space and on its face, and its edges follow on from one
// another, and that face's wires cross none of the others, nest and are turned to bound it;
// and no edge of a face the change made touches another wire of a face put in; and each
// edge of those other faces that no face taken out had passes the kernel's check with its
// vertices. Wires that touched before the change are left to what made them.
bool HsChangedFacesSound(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out,
                         const TopTools_MapOfShape& made);

// Whether each face the change put in or took out, other than those it made (made), comes
// within reach (the blend's size) of a face it made: a blend changes the faces along its
// band, at its ends and those its band swallows, all within its size of the band. The
// kernel's round of a box's foot, its band ending flush with the wall of a pocket beside
// the box, took the pocket's faces away (filled it back) well within the volume a band of
// that length may change, and the shape was sound. Measured on tight boxes (BRepBndLib::
// AddOptimal), each taken only where a shared vertex, the quick boxes or the made faces'
// edges leave the answer open.
bool HsChangedNearMade(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out,
                       const TopTools_MapOfShape& made, double reach);

// Whether each face the change made (made) keeps off every face of the shape that shares
// no vertex with it. Only the faces whose boxes meet a made face's are measured.
bool HsMadeFacesClear(const TopoDS_Shape& shape, const TopTools_MapOfShape& made);
