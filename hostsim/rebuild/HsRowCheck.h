// Checks of what the kernel's Booleans made of a row of tools (HsBrepCutAll), where they
// may report success on a wrong shape: a cut that keeps material a removal takes, a fuse
// that leaves a face beside the addition unsound, or a face it reports taken away where a
// tool's face lies on it; and the Booleans made otherwise where they fail so.
//
//   if (HsRowCheck::FaceInside(cut, removals) && HsRowCheck::CutEachSolid(made, removals)) ...;
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeShape.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Lin.hxx>

#include "hostsim/rebuild/HsBrepCutAll.h"
#include "hostsim/rebuild/HsBrepHistory.h"

namespace HsRowCheck {

// Whether a face of the shape lies inside one of the tools, judged at points spread over
// it, or on a tool's boundary with the shape's material inside the tool (the kernel's cut
// of a tool equal to a solid of the shape may keep that solid whole): the boundary of what
// removals leave never does either. A face that only touches a tool along a line (a hole
// tangent to a side) is not on its boundary: behind the line lies the tool, but no
// material. True too where the kernel cannot classify a point of a face (a face it left
// degenerate).
bool FaceInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools);

// Whether a face of the shape holds an edge INTERNAL (a line of touch the kernel's
// Booleans kept).
bool HoldsInnerEdges(const TopoDS_Shape& shape);

// The faces of the shape whose boxes meet the box, as one compound.
TopoDS_Compound FacesNear(const TopoDS_Shape& shape, const Bnd_Box& near);

// The area of face the two shapes share: the kernel's common of the faces of each near the
// other. Empty where that common fails.
std::optional<double> SharedFaceArea(const TopoDS_Shape& a, const TopoDS_Shape& b);

// Whether the faces of the shape near the tools are sound on their own (their wires and
// edges): the kernel's Boolean that keeps its arguments as they are may leave a face it
// merged with a tool's face unorientable where that face held a line of touch, or a face
// broken where solids of the body touch along a line.
bool SoundNear(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools);

// Whether the Boolean's answer is sound where the body's shells touch: where two shells
// of a solid of the body share an edge (a void tangent to a pocket's wall along a line), the kernel's
// Boolean builds the shells again from the faces and may join them through that edge
// into one shell, or lose a void it made, however far the tool lies from them; its answer
// then has to pass the kernel's check. True for a body whose shells do not touch.
bool SoundWhereShellsTouch(const TopoDS_Shape& made, const TopoDS_Shape& body);

// Whether each void the Boolean made (where it has more shells than the body) bounds
// material: a little way behind each face of a shell other than its solid's outer one lies
// the solid's material, not the air nor a face of the outer shell. The kernel's cut of a
// pocket whose rim lies a few tolerances short of a round's band may close it into a void
// under a lid, the pocket's top lying on the top face.
bool VoidsEnclosed(const TopoDS_Shape& body, const TopoDS_Shape& made);

// Whether each void of the answer lies within its solid's outer shell: no point spread over
// a face of a shell other than the outer one lies outside it (on it, where a void touches
// the outer shell, is within). The kernel's cut of a hole through the top beside a blind
// hole's closed void, their floors flush and their walls crossing, crossed neither wall with
// the other: it kept the void whole, poking into the opening, the lens the two share taken
// twice, the shape sound to the kernel's check and its common with the hole alike.
bool VoidsWithinOuterShells(const TopoDS_Shape& made);

// Whether a point spread over a face of the shape lies inside one of the tools farther
// from its boundary than a face tangent to it could be read inside (FaceInside reads
// those too). The kernel's cut of a hole through the front beside a blind hole tangent to
// the front from inside, crossing its wall, kept both walls whole where they cross the
// other's hole, the lens the two share taken twice, its common alike (121 mm^3 short).
bool FaceDeepInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools);

// Whether each solid of the Boolean's answer holds material: its mean thickness (twice its
// volume over its area) is more than the kernel's least tolerance. The kernel's cut of a
// body loosened at a hole's line of touch on the back, by a box flush with the back that
// swallows a solid of the body beside it, kept the back's patch under the box as a solid
// of its own, its faces on one plane and sound to the kernel's check; the fuse after it failed.
bool SolidsHoldMaterial(const TopoDS_Shape& made);

// Whether the tool lies outside the body: its boundary lies apart from the body's, so it is
// wholly inside the material or wholly outside, and rays from a point of it in three
// directions that meet no edge agree it is outside. Where the body holds a line of touch
// (two holes tangent along a seam) the kernel reads a removal inside a hole cut before it
// as in material and makes a void of it, one that bounds no material (VoidsEnclosed); the
// body as it was is the cut's answer then. Alike it reads an addition floating in a pocket
// whose seam lies on such a line as in material, and its fuse drops it. A tool that holds a
// solid of the body (a box enclosing a box added before) is not outside it.
bool ToolOutside(const TopoDS_Shape& body, const TopoDS_Shape& tool);
// Where the tool's boundary lies apart from the body's: whether it lies in the body's
// material, told as ToolOutside tells it. None where the boundaries come near or the rays
// cannot tell.
std::optional<bool> ApartInside(const TopoDS_Shape& body, const TopoDS_Shape& tool);

// Whether an addition's fuse with the body kept all of both: it holds no less than either
// and no more than both, and more than the body where rays tell a point of the addition
// outside it (the kernel's fuse and common may read a rod tangent to the body along its
// seam as all inside), and where the body holds a line of touch or a void, exactly both
// less their common (the kernel's, solid by solid: its common of several solids at once, one touching
// the addition along a line, may hold nothing of what another shares with it; none where the
// addition lies apart from the body's boundary and outside it, ToolOutside), and it is
// sound where the body's shells touch (SoundWhereShellsTouch). The kernel's fuse of an
// addition touching a solid of the body along a line the body already holds may drop that
// solid, or a face of it; its fuse of an addition holding a void whose shell touches the
// outer shell along a line (no edge holds that line) may keep the void, the volume the
// body's.
bool AddsWhole(const TopoDS_Shape& fused, const TopoDS_Shape& body, const TopoDS_Shape& addition);

// Whether a cylinder of the tool and a plane or cylinder of the body (or the other way
// round) lie tangent where their faces' boxes meet: they touch along a line, where the
// kernel's cut may lose a sliver beside it and report a sound shape.
bool TouchesAlongLine(const TopoDS_Shape& body, const TopoDS_Shape& tool);
// The same for each of the tools, the body's faces read once.
std::vector<bool> TouchAlongLine(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& tools);

// A line along which two removals touch (a hole inside another, tangent to its wall), and
// the span about it over which their boundaries lie within ten times the kernel's
// precision of each other: the curves they cut into a third face (a round the line runs
// through) run tangent there, and a split parts them anywhere within it.
struct HsTouchLine {
    gp_Lin line;
    double span = 0;
};
// The lines of touch between removals' solids whose boxes meet (HsTouchLines.cpp).
std::vector<HsTouchLine> LinesOfTouch(const std::vector<TopoDS_Solid>& removals);
// Whether the shape holds an edge shorter than the span of such a line with both ends
// within it: two vertices the split parted where the kernel's cuts in turn merge them into
// one, and a blend of that chain of edges after the row goes otherwise (a hole inside
// another, tangent along the line, through the round of a third's rim: two vertices 3.2e-4
// mm apart, and a bevel of the wider hole's rim 5.7e-5 mm^3 short of the same bevel on the
// shape without the inner hole).
bool PartedAtTouch(const TopoDS_Shape& made, const std::vector<HsTouchLine>& lines);

// Whether the kernel's quick measure of the shape's volume and the host's
// own (its boundary integral, by which the part tells its mass) agree. Where a removal
// touches the body along a line and another tool's boundary crosses its own a hair outside
// the body, the kernel's split or cut of them together may part the body's face along that
// seam, taking it for a line on the face, and widen the edges' tolerance to reach it: the
// shape looks sound, and the kernel reads its volume off by a relative 5e-7. Both are
// taken about one point: where the faces close only within tolerance the volume rests
// on the point, and both read it alike about the same one. Where a face's wire stays open
// within its vertices' tolerance, the kernel's quick measure reads the face by where its
// integration starts and the host's closes the gap: alike then where the difference lies
// on such faces, within what their gaps let it move, and each face's two shares agree
// within a measure's rounding of the face (a face parted along a seam a hair outside
// the body is as narrow as its gaps, and its shares differ by a part of it).
// True for a shape of no face, and for one the host cannot measure: there is no second
// measure to hold it to.
bool MeasuredAlike(const TopoDS_Shape& shape);
// The same, but a face no region to both measures on its own is set aside where the two
// readings of all such faces differ by no more than the shape's rounding: a sliver the
// exact shape holds too (a hole tangent to the side, another crossing that side 0.036 mm
// from the line and the first hole 4e-4 mm inside it, leave a strip of the top that narrow),
// as narrow as its wire's gaps, which both measures read alike to 2e-4 of it (3e-6 of the
// shape's rounding). A face parted along a seam a hair outside the body is read ten times
// the shape's rounding apart, and refused.
// Asked only of a row no way made measured alike (HsRowParts::CutsInTurnBesideSlivers).
bool MeasuredAlikeBesideSlivers(const TopoDS_Shape& shape);

// Whether the shape's faces bound one region: its volume is the same about a point far
// from its own. Where two holes cross a face a hair apart beside a line of touch, a
// split's face may close only within tolerance: both measures read its volume alike
// about one point (MeasuredAlike), and off the exact one by a relative 2e-7. The kernel's
// one cut of removals that meet may leave faces so (HsRowParts::RowByKernel).
// True for a shape the host cannot measure.
bool BoundsOneRegion(const TopoDS_Shape& shape);

// Faces of a body before a Boolean, each with its owner.
using OwnedFaces = std::vector<std::pair<TopoDS_Face, std::wstring>>;
// Gives each face of the result of an addition's fuse that the addition's feature owns
// and that lies flush on one of the body's faces the fuse reports taken away or changed (lost)
// back to that face's owner: the kernel may report a face of the body it merged with a
// face of the addition taken away, or changed to the part the addition does not cover,
// and the addition's face in the merged part, where else that part keeps the body's
// face's owner.
void OwnLostFaces(HsBrepHistory& made, const std::wstring& feature, const OwnedFaces& lost);
// The faces of `fused` (made so far in `made`) that `fuse` reports taken away or changed,
// each with its owner.
OwnedFaces ChangedFaces(const HsBrepHistory& made, BRepBuilderAPI_MakeShape& fuse, const TopoDS_Shape& fused);
// The Boolean of `body` and a tool applied as the history's next step, made by `feature`:
// of an addition's fuse, a face of the body merged with one of the addition keeps its
// owner, as in a row.
void ApplyKeepingOwners(HsBrepHistory& made, BRepBuilderAPI_MakeShape& boolean, const TopoDS_Shape& body,
                        bool adds, const std::wstring& feature);

// The kernel's fuse of the addition with copies of the body and the addition, which it
// may change as it goes (as its Booleans do by default): where the body holds a line of
// touch that a face of the addition lies on, it makes a sound shape where the fuse that
// keeps its arguments as they are leaves a face unorientable (SoundNear). False, with the
// history unchanged, when it fails or is not sound either.
bool FuseOnCopies(HsBrepHistory& history, const HsRowTool& tool);

// The kernel's cut of copies of the body by copies of the tools, in its own default mode
// (it may change its arguments), as its own steps cut: where a post touches the body along
// a line on its seam and a removal's face lies flush on the post's end, the cut that keeps
// its arguments as they are leaves that end a face of no area and the volume over. False,
// with the history unchanged, when it fails or is not sound.
bool CutOnCopies(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// The kernel's cut as CutOnCopies, with every edge of the body's copy whose curve is a
// straight B-spline (one span of degree one, its parameter running as its length) given
// the line it is: the kernel's bevel leaves such borders, and its cut of a cylinder across
// one finds one crossing of two and keeps the removal's share whole (a hole through the
// front and a bevel of the top front edge 0.3 wide, past a flush line 0.25 in). The
// body's copy is the same shape point for point. False, with the history unchanged, when
// it fails or is not sound.
bool CutOnStraightened(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// The volume the body shares with the tool: the kernel's common of the tool with each solid
// of the body apart, by its measure. None where a Boolean fails.
std::optional<double> CommonVolume(const TopoDS_Shape& body, const TopoDS_Shape& tool);

// Whether a removal's cut of the body took what the two share and no more: the cut holds
// the body less their common (the kernel's common, a Boolean of its own for each solid of
// the body), read by the kernel's measure, again off the removal's faces, and, where the
// kernel's measure of a common is not the host's, by the host's own.
bool TakesShared(const TopoDS_Shape& cut, const TopoDS_Shape& body, const TopoDS_Shape& removal);

// The kernel's cut of each solid of the body on its own by the tools, the solids left
// beside each other: where the body's solids touch along a line, its cut of them together
// may keep one that a tool equals whole. False, with the history unchanged, for a body of
// one solid, or when a cut fails.
bool CutEachSolid(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// Whether what a row made of the body keeps what lies outside its tools: on each side where
// the body's vertices reach beyond the box of all the tools, the made shape's reach as far
// (a vertex outside every tool is kept by any right row, and an empty answer reaches
// nowhere). Read from vertices, and the tools' boxes only where the made shape falls short
// of the body on a side, as it runs on every row: a cheap guard against a way that lost
// the body, not a measure of it.
bool KeepsOutside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<HsRowTool>& tools);

// For tests: while set, KeepsOutside answers false, so the ways it guards are refused.
void DoubtRows(bool doubt);

} // namespace HsRowCheck
