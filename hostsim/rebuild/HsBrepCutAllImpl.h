// The inside of the ways a row is made (HsBrepCutAll.h), shared by the files that make
// it, one concern each: the ways themselves and the row's entry (HsBrepCutAll.cpp), the
// kernel's cuts of removals (HsRowKernelCut.cpp), the loosening of edges left inside
// faces (HsRowLoosening.cpp), the check that a kernel cut left no face inside a tool
// (HsRowFaceInside.cpp), the runs of one kind (HsRowRuns.cpp), the fusing of additions
// with the solids they share (HsRowFuse.cpp) and the fall-back records (HsFallBack.cpp).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <IntTools_Context.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsFallBack.h"
#include "hostsim/rebuild/HsRowMass.h"

class HsLastRow;

namespace HsRowParts {

using HsBrepSplit::Inside;
using HsBrepSplit::OnlySolids;
using HsBrepSplit::PointInside;
using HsBrepSplit::ToolFace;

// The ways (HsBrepCutAll.cpp).

enum class Side { Outside, Inside, Unknown };

// Where a piece lies from a tool, told by a piece of the tool's face on the piece's
// boundary (oriented as it bounds the piece): on one surface, a face bounds its solid
// on the side its orientation says. A face merged with one of another surface does not tell.
Side SideOf(const TopoDS_Face& onPiece, const ToolFace& tool);

// The cut as a split by the tools' boundaries; false when it cannot be made or its
// pieces cannot be placed (unplaced, when given, then set to the solid a piece could not
// be placed from, or -1), the split does not tell the owner of a face it kept
// (untraced, when given, then set), or it took other than the body shares with the tools
// (tookOther, when given, then set): what it kept holds a point inside a removal
// (HsRowCheck::KeptInside), or, where removals meet beside a line of touch, its pieces
// fall short of the body's volume (a piece dropped); or two of its pieces lie on one
// side of a face (overlapping, when given, then set: the split took a solid of the body
// for lying inside another's material).
bool RowByPieces(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                 const std::vector<TopoDS_Solid>& solids, int* unplaced = nullptr, bool* untraced = nullptr,
                 bool* tookOther = nullptr, bool* overlapping = nullptr);

// Whether one of the removals that meets another of them or one of the additions (the
// row's other tools) touches the body along a line.
bool MeetBesideTouch(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& removals,
                     const std::vector<TopoDS_Shape>& additions = {});

// The tools as the history names them.
std::vector<HsBrepHistory::Tool> Named(const std::vector<HsRowTool>& tools);

// A check of a way's answer: true where it is refused.
using RowAnswerCheck = std::function<bool(const TopoDS_Shape& made)>;

// The check of a row's answer where a removal touches the body along a line and meets
// another tool: where another's boundary crosses such a removal's a hair outside the body,
// the kernel's split or cut of them together may part the body's face along that seam and
// widen edges to reach it, a shape the kernel and the host measure apart
// (HsRowCheck::MeasuredAlike); the cuts in turn do not. False for every answer where no
// removal is so placed (most rows: the body is read only for those). `split`, where given,
// is set to the check of a split's answer there: its faces must also bound one region
// (HsRowCheck::BoundsOneRegion), where the kernel's cut makes them close.
RowAnswerCheck UnsureAtTouch(const TopoDS_Shape& body, const std::vector<HsRowTool>& tools,
                             RowAnswerCheck* split = nullptr);

// The tools' solids, each with the index of the tool it is part of; false when a tool
// is anything else too (told by the row made before for a tool of it, when kept),
// notSolids, when given, then set to its index.
bool SolidsOf(const std::vector<HsRowTool>& tools, std::vector<TopoDS_Solid>* solids,
              std::vector<int>* toolOf, HsLastRow* kept = nullptr, int* notSolids = nullptr);

// The row made of faces; mass is set when its pieces were all decided, whether or not
// they make the row's shape.
std::optional<HsCutWay> RowByFaces(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                   const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                                   std::shared_ptr<HsRowMass>* mass, HsLastRow* lastRow);

// The row made the first way that can, as the head of HsBrepCutAll.h tells; tried, when
// given, gets each way refused before it.
bool MakeRow(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
             HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried);

// The runs of one kind (HsRowRuns.cpp).

// Each addition fused on its own, each run of removals cut together; where that fails,
// RowInOwnOrder, then RowToolByTool where two removals follow each other.
bool RowOneByOne(HsBrepHistory& history, const std::vector<HsRowTool>& tools);
// The same with the tools in their own order; false where that is the order RowOneByOne
// takes too, or a Boolean fails.
bool RowInOwnOrder(HsBrepHistory& history, const std::vector<HsRowTool>& tools);
// Each tool on its own in its own order, as the kernel's plain steps take them; false
// where a Boolean fails.
bool RowToolByTool(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// The kernel's cuts of removals (HsRowKernelCut.cpp).

// The tools' shapes, in the row's order.
std::vector<TopoDS_Shape> ShapesOf(const std::vector<HsRowTool>& tools);

// Which of the row's tools' shapes meet (touch or overlap) another, told by their boxes.
std::vector<bool> MeetOthers(const std::vector<TopoDS_Shape>& shapes);

// Whether a row of removals' answer took what the body shares with them and no more, where
// one touches the body along a line (a cylinder tangent to a notch's side, where the
// kernel's cut and the split of the body alike may lose a sliver beside the line and the
// shape looks sound), and that it keeps no material inside a removal (a slab equal to an
// addition through the block, its faces on the addition's: the kernel's cut of the body with
// a line of touch taken out kept the whole slab, while a hole of the same row took its
// share; not asked again where keptChecked, as the way by pieces asks it); true else. The
// body's faces are read once, here.
std::function<bool(const TopoDS_Shape&)>
TookShared(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& removals, bool keptChecked = false);

// The kernel's cut of the removals. Its one cut of tools that meet each other finds
// lines where they touch (a hole tangent to a slot's wall) that its cuts one tool at a
// time may not, so those tools are cut in turn, after one cut of the tools apart from
// all. Where a cut in turn loses or keeps material next to a line of touch the one cut
// is right: the one cut stands when the volumes differ (not where they differ only by the
// kernel's reading of the one cut's faces open within tolerance, the host's measure of both
// alike: DifferOnlyByOneCutsReading, HsRowKernelCut.cpp), unless beside a line of touch the
// kernel does not measure it as the host does and the cuts in turn it does (`unsure`,
// UnsureAtTouch), or it left faces open that the cuts in turn close (WiresClose), or its
// faces bound no one region where the cuts in turn's do (HsRowCheck::BoundsOneRegion), or the
// cuts in turn took what the body after the cut of the tools apart shares with those that
// meet fused and it did not (InTurnCloserToShared, HsRowKernelCut.cpp). Where no tool
// meets another, CutTakingShared cuts them.
// `eachTookShared`, where given, is set where the cuts in turn stand held each to what it
// shares with the shape before it; `tookOther` where removals apart took other than that.
bool RowByKernel(HsBrepHistory& history, const std::vector<HsRowTool>& tools, const RowAnswerCheck& unsure,
                 bool* eachTookShared, bool* tookOther);

// Whether every face of what a row made that is not a face of the body closes its wires:
// where an edge's curve ends short of the next edge's start, the gaps (on the face's surface,
// summed: HsBrepMeasure::WireGaps) are within ten times the kernel's least tolerance. The kernel's
// split or cut of tools together may merge the points where three of their boundaries cross
// within a hair into one vertex at their mean and end each curve there (two discs, one
// tangent to a box's edge line where the other crosses it 0.025 mm on): its faces stay open
// by 8.4e-3 mm, the volume rests on the point it is taken about, where the kernel's cuts in
// turn keep the first crossing as it is and leave gaps of a tolerance or so.
bool WiresClose(const TopoDS_Shape& body, const TopoDS_Shape& made);

// The row no way made, where the kernel's way was refused only as not measured alike
// beside a line of touch (UnsureAtTouch): its cuts in turn, each held to what it shares with
// the shape before it as RowByKernel holds them, stand where they are measured alike with
// the faces as narrow as their wire's gaps set aside (HsRowCheck::MeasuredAlikeBesideSlivers)
// and are sound as MakeRowChecked holds a kernel's cut (CutSoundNear); the records gain why.
// False, with the history unchanged, for a row with an addition, or where any of that fails.
bool CutsInTurnBesideSlivers(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                             std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsFallBacks* tried);

// Whether a cut of removals took what the body shares with them all, by the kernel's fuse
// of the removals (its solids overlap nowhere, so what the body shares with them adds up).
bool TookSharedTogether(const TopoDS_Shape& made, const TopoDS_Shape& body, const std::vector<HsRowTool>& tools);

// The fusing of an addition (HsRowFuse.cpp).

// The kernel's fuse of one addition. Where the addition touches the body only along a
// line (a cylinder tangent to a side), the fuse makes one shell of both in which the
// addition or the body bounds a void: then, as they share no volume and no patch of face,
// the body and the addition stand side by side as solids of their own (where they share a
// patch, the kernel's fuse on copies makes one solid of them), or where it shares volume
// with some of the body's solids, it is fused with those alone (with all of them, or where
// that fails, the kernel's fuse on copies: the fuse may turn a face far from the addition
// around). Where the body holds such a
// line of touch and the fuse leaves a face near the addition unsound, it is made on
// copies (HsRowCheck::FuseOnCopies), or where that is unsound too, with the solids it
// shares volume with alone, held to the same checks; where it keeps whole a face of the body that a face
// of the addition lies on, across that face's boundary, it is made on the body loosened
// around that face (LoosenedAround), which it parts. Whatever made it, an answer of
// several solids holds as many as the kernel's fuse makes, and one that leaves a face near
// the addition unsound where the body's were sound is refused: the fuse on copies is
// taken, held alike, and for an unsound answer then the fuse on the body with its faces in
// the reverse order. Where none of that stands and the body has voids apart from the
// addition, it is fused with the body less those voids, which are then put back, held to
// the same checks; and where the body holds a line of touch near the addition, with the
// body loosened around the addition, held to the kernel's check and to the union by rays
// (HsRowCheck::MakesUnion), which rests on no Boolean of the kernel. Last, the union made
// of the kernel's cuts alone (a box holding both, less what the body leaves and the
// addition does not fill), held to the kernel's check, AddsWhole, the union by rays and
// the count of solids.
// False when the fuse fails or its result cannot be mended so.
bool FuseOne(HsBrepHistory& history, const HsRowTool& tool);

// The loosening (HsRowLoosening.cpp).

// The kernel's Booleans leave an edge INTERNAL in a face where another face of the
// body touches it along that edge (a hole tangent to a side, where the edge is the
// hole's seam; studs tangent to each other). A later Boolean near such an edge, or
// meeting a void that holds it, goes wrong: it leaves the touching shell uncut (a void
// so joined to a side neither cut nor filled), or makes a wire that does not close. So
// the faces near the tools lose those edges first: the shells then touch in place
// only, which the Boolean finds for itself. None when no face near them has one.
std::optional<HsBrepHistory> Loosened(const HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                      bool voidsOnly);

// The same for the lines of touch that reach the shape `around`, whatever the tools:
// edges a face holds INTERNAL that another face holds too, in any way (a hole's seam
// along the side it is tangent to). The loosening is a step on `feature`; none when no
// line of touch reaches it.
std::optional<HsBrepHistory> LoosenedAround(const HsBrepHistory& history, const TopoDS_Shape& around,
                                            const std::wstring& feature);

// The body without the edges its faces near the tools hold INTERNAL that no other face
// holds: a line an addition inside touched from within and left when the fuse took it in
// (a post tangent to the back from inside). Such an edge bounds nothing, and the face
// without it is the same region of its surface; yet the kernel's cut of a removal through
// that face far from the line may take the removal for a void inside the material (a box
// through the back 25 mm from such a line). The taking out is a step on the row's last
// feature; none where no face near the tools holds such an edge.
std::optional<HsBrepHistory> LoneLinesOut(const HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// Whether a line of touch the loosening took out of `body` runs in a face of `made` that
// the body does not hold (one the row made, or one left bare by the loosening), across it
// or in from its boundary: the kernel's steps keep the line there, parting the face or the
// edge it starts from, or holding it in a face no tool reached, and a row made without it
// leaves them whole.
bool TouchLostAcross(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<HsRowTool>& tools,
                     bool voidsOnly);

// The row's shape with its faces parted where two of its solids near a removal touch
// along a line (an addition kept beside the body, tangent to it): the kernel's steps fuse
// the two into one solid holding the line as an edge, which a later cut keeps, parting a
// face it then crosses (a slot flush with the back ending on a boss's line of touch parts
// off the back below it). The solids made one argument each of the kernel's general fuse
// share the line so; left as they are where that fails or changes the material.
void PartAtSolidsTouch(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// Whether the row made from the body as it is (`plain`) parts faces the loosened body's
// (`loose`) left whole, with the same volume and sound: a removal flush with a face that a
// post touches along a line, whose outline the kernel's cut of the body as it is parts the
// face along, and that of the loosened body does not.
bool PartsMore(const TopoDS_Shape& plain, const TopoDS_Shape& loose);

// The row made from the body as it is (the history's) in place of the loosened body's,
// told in the fall-backs as the loosened way refused for `why`. False, with nothing
// changed, when it cannot be made or `unfit` (where given) refuses what it made.
bool PlainInstead(HsBrepHistory& history, const std::vector<HsRowTool>& tools, const char* why,
                  const std::function<bool(const TopoDS_Shape&)>& unfit, std::shared_ptr<HsRowMass>* mass,
                  HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried);

// Whether each of points spread evenly along the edge lies in the face, its ends first
// and last; none for a degenerate edge.
std::vector<bool> InFaceAlong(const TopoDS_Edge& edge, const TopoDS_Face& face,
                              const Handle(IntTools_Context) & context);

// The faces of the body's voids: the shells of its solids but the outer ones.
TopTools_MapOfShape VoidFaces(const TopoDS_Shape& body);

// The check for a face inside a tool (HsRowFaceInside.cpp).

// Whether a face of the shape lies inside one of the tools or on one's boundary with
// the shape's material inside it (HsRowCheck::FaceInside).
bool FaceInsideTool(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools);

// Whether a face of the shape lies deep inside one of the tools (HsRowCheck::FaceDeepInside),
// or the tools are not solids only, so that it cannot be told.
bool FaceDeepInsideTool(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools);

// The row's removals that no addition after them meets (their boxes apart): nothing the
// row leaves lies inside them, whatever its additions do elsewhere, so FaceInsideTool
// holds a row with additions to these. All the removals of a row without additions.
std::vector<HsRowTool> RemovalsLeftEmpty(const std::vector<HsRowTool>& tools);

// Whether a kernel's cut of the body leaves no face inside a tool and, where the body's
// solids touch along a line (several solids, or edges held inside a face), none broken
// near the tools (HsRowCheck::SoundNear).
bool CutSoundNear(const TopoDS_Shape& body, const TopoDS_Shape& cut, const std::vector<HsRowTool>& tools);
// Why a way's answer was refused by CutSoundNear.
inline constexpr const char* kCutUnsound = "its cut left a face inside a tool, or broken";

// The row as MakeRow makes it, a row of removals the kernel's cut made checked as a
// loosened one is: where what it leaves has a face inside a tool, a split of the body
// that does not. (The split of faces puts the pieces together from faces the tools'
// boundaries parted, so it is not checked again: on a long row that would cost more than
// the row. The way by pieces, a fall-back, is held to CutSoundNear in MakeRow.)
bool MakeRowChecked(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                    std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried);

// The fall-back records (HsFallBack.cpp).

// Notes a way refused on the row's tools, where the caller asks for them: on the tool at
// index `tool` where that one decided it, else on the row's last.
void Refuse(HsFallBacks* tried, const char* way, const char* reason, const std::vector<HsRowTool>& tools,
            int tool = -1);

} // namespace HsRowParts
