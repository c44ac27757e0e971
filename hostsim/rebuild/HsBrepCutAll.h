// One operation that applies the tools of many features to a part's shape: a row of
// removals (HsCutAll), or of additions and removals in turn (HsRowAll), each tool
// taking effect after those before it.
//
// The kernel's Booleans classify every tool solid against every face near it and sort
// the faces of their result into shells, both of which cost about n^2 for one face
// that the row leaves with n holes or studs. So the work is done in the first of these
// ways that can:
//  - Faces: the shape's skin is split by the tools' boundaries and the new solid is
//    put together from the pieces that bound it (HsBrepFaceRow), when the shape is one
//    solid of one shell and they close up into one shell again. Tools apart from each
//    other split the skin in groups of neighbours (FacesInGroups); a group whose split
//    leaves edges the tools one by one would not make, or where an addition meets one
//    whose seam lies along its line of touch, is made OneByOne after the others.
//  - Pieces (removals only): the solid is split by the tools' boundaries and its
//    pieces inside a tool are left out: a piece that has a piece of a tool's face on
//    its boundary lies inside that tool when the face bounds it on the same side as it
//    bounds the tool; a piece near a tool whose boundary it does not touch is
//    classified by a point. This makes cuts that leave several solids or voids.
//  - Kernel (removals only): the kernel's cut with all tools; tools that meet another
//    are cut in turn after it, as its cut of them together finds lines of touch between
//    them that its cuts in turn may not.
//  - OneByOne (additions and removals): the kernel's fuse of each addition, and each run
//    of removals between them cut as above (HsRowRuns.cpp; the fuse, HsRowFuse.cpp);
//    where a run fails, the tools in their own order, then each tool on its own.
//
// A split's answer (Faces, FacesInGroups, Pieces) stands only where it keeps what lies
// outside the tools (HsRowCheck::KeepsOutside), the faces it made close their wires
// (WiresClose, HsBrepCutAllImpl.h), it parts no two vertices where removals touch each
// other along a line (HsRowCheck::PartedAtTouch) and widens no vertex where a removal
// touches the body along one (WidenedAtTouch), and Pieces only where the split's history
// tells the owner of each face kept: else the next way makes the row.
//
// Two guards stand around these ways, for what the kernel's Booleans leave:
//  - The loosening (HsRowLoosening.cpp): the Booleans leave an edge INTERNAL in a face
//    where another face touches it along the edge (a hole tangent to a side), and a
//    later Boolean near it goes wrong. So the row is made from the loosened body, its
//    faces near the tools without such edges; where no way makes that row, its
//    removals leave a face inside a tool, or a line of touch taken out runs across a
//    face the row made (the kernel's steps part it there), from the body as it is (the
//    plain body).
//  - The face-inside check (HsRowFaceInside.cpp): a row of removals the kernel's cut made
//    must leave no face inside a tool (nor on a tool's boundary with material inside it)
//    and none broken near the tools; where it does, a split of faces or of pieces makes
//    the row, or else the kernel's cut of each of the body's solids apart.
// Where no way makes a row of removals and the kernel's was refused only as not measured
// alike at a line of touch, its cuts in turn stand where they are measured alike with faces
// as narrow as their wire's gaps set aside (CutsInTurnBesideSlivers, HsRowKernelCut.cpp).
// The ways refused before the one that made a row are its fall-back records (HsFallBack.h).
//
// The shape passed in stays as it was (the part keeps it for later rebuilds). Faces a
// tool made belong to that tool's feature (HsBrepHistory::Apply).
//
//   std::vector<HsBrepHistory::Tool> tools{{hole1, &name1}, {hole2, &name2}};
//   if (!HsCutAll(history, tools)) ...;   // history unchanged
//   std::vector<HsRowTool> row{{pocket, false, &name1}, {stud, true, &name2}};
//   std::shared_ptr<HsRowMass> mass;
//   if (HsRowAll(history, row, &mass) && mass) mass->At(1, values);   // after the pocket
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/rebuild/HsBrepHistory.h"
#include "hostsim/rebuild/HsFallBack.h"
#include "hostsim/rebuild/HsRowMass.h"

// How a row was made, each value by the function named after it.
enum class HsCutWay {
    // RowByFaces with the tools split a group at a time (a long row), or GroupsOneByOne:
    // the groups made of faces, the unsure groups' tools one by one after them.
    FacesInGroups,
    // RowByFaces with all tools split together: few tools, or groups that failed apart.
    Faces,
    // RowByPieces (removals only): the body's solid split, its pieces outside the tools kept.
    Pieces,
    // RowByKernel (removals only): the kernel's cut, tools that meet cut in turn.
    Kernel,
    // RowOneByOne, or FuseOne for one addition: the kernel's Booleans a run at a time.
    OneByOne
};

// A tool of a row: the solid a feature adds or removes.
struct HsRowTool {
    TopoDS_Shape shape;
    bool adds = false;
    const std::wstring* feature = nullptr;
};

// False, with the history unchanged, when the kernel cannot make the cut; way, when
// given, says how a cut was made, and tried the ways refused before it, with why. May
// throw the kernel's Standard_Failure.
bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools, HsCutWay* way = nullptr,
              HsFallBacks* tried = nullptr);

class HsLastRow;

// The same for a row of additions and removals; mass, when given, is set when the row's
// pieces were all decided (so for the ways Faces and FacesInGroups, and for the others
// when only the faces could not be put together and each piece's share can be told) and
// tell its mass (HsRowMass::Tells), else null. lastRow, when given, keeps what the row made for the next row made with it
// (HsLastRow). tried, when given, is set to the ways refused before the one that made the
// row (all of them when none did).
bool HsRowAll(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
              std::shared_ptr<HsRowMass>* mass = nullptr, HsCutWay* way = nullptr,
              HsLastRow* lastRow = nullptr, HsFallBacks* tried = nullptr);
// The same, but mass is set to the row's pieces whether or not they tell it, unmeasured:
// whether they do (HsRowMass::Tells, which measures every piece) is decided only when a
// mass is first asked of them. For a caller that asks the mass of few of its rows.
bool HsRowAllUnmeasured(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                        std::shared_ptr<HsRowMass>* mass, HsCutWay* way = nullptr, HsLastRow* lastRow = nullptr,
                        HsFallBacks* tried = nullptr);
