// The parts the random parts check draws: a block of 80 x 10 x 10 mm with tools added
// and removed and rounds and bevels of the edges nearest to points, each drawn from a
// seed (RandomSource), and their notation.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RandomTools.h"

inline constexpr double kLength = 80.0, kSide = 10.0; // the block, in millimetres

// A feature after the block: a tool, or a round (fillet) or bevel (chamfer) of the edge
// nearest to a point.
struct PartFeature {
    bool tool = true;
    RandomTool shape;
    bool fillet = false;
    double size = 0.0;
    double at[3] = {};
    std::wstring name;
    // Whether at was drawn beside the edge it names, and the point on that edge (PointsBeside).
    bool beside = false;
    double on[3] = {};
    bool shell = false; // a shell of size thick, the face at at taken away (not a blend)
};

struct PartCase {
    std::vector<PartFeature> features;
    int changed = -1;  // the feature whose tool is changed and changed back, or none
    RandomTool change; // what it is changed to
    // The tools are the host's own extrusions of sketched profiles (a cut through the
    // block goes through everything), else steps given the tool solids.
    bool types = false;
    bool varied = false; // longer, some tools varied off the grid (VariedPart)
    // Further features whose tools are changed and changed back after that, each with
    // what it is changed to (VariedPart).
    std::vector<std::pair<int, RandomTool>> moreChanges;
};

// A cut through the whole height of the block.
bool Through(const RandomTool& t);
// The tool as the host's extrusion makes it: a cut through the block goes on through
// everything below its sketch, so an addition reaching below the drawn end is cut too.
RandomTool AsExtruded(const RandomTool& t);

std::string PartNotation(const PartCase& c, const std::vector<PartFeature>& features);

// A part of MakePart's, half of them longer (up to 24 features) with some tools varied
// (Variant): equal to a tool before them or to the block, stacked inside one, moved off
// the grid, and up to three tools changed and changed back in turn. The variants draw
// from a stream of their own, so a part's other features stay as MakePart made them.
PartCase VariedPart(uint64_t seed);

// Half the tool's narrowest width, or its height in the block or over it.
double HalfNarrowest(const RandomTool& t);

// Moves some points of the part's rounds and bevels beside the edge they name, as users
// pick them: up to half a millimetre into the air or along a face beside the edge, within
// the room the faces give (a check puts a point that comes nearer another edge back).
// Drawn from a stream of its own.
void PointsBeside(uint64_t seed, PartCase& c);

// Maybe lowers or raises a stud, or makes a pocket or blind hole shallower or deeper, that
// is followed by a round or bevel of its own edge, changed and changed back after the
// part's other changes: the blend's point is left off the edge it named. Drawn from a
// stream of its own.
void DepthUnderOwnBlend(uint64_t seed, PartCase& c);

// A part of studs, pockets and holes, most followed by a round or bevel of their own
// edges, some by one of an edge of a tool or of the block before. Some stand over a tool
// of their kind made just before them, wholly inside them and near their sides, maybe
// with that tool's foot or rim rounded or bevelled between: their own round reaches it.
// Some end with a hole whose rim's round or bevel comes near a hole just before it or the
// block's side, a stud whose foot's round ends a little short of a pocket's rim just before
// it, or a post touching the block's end along a line and a box touching both there.
PartCase MakeToolRoundsPart(uint64_t seed);

// The block shelled (its top taken away) after up to two rounds or bevels of edges the
// shell keeps, then rounds or bevels of its walls' top edges, outer and inner, whose bands
// end near each other, or of the floor's inner edge. Drawn from a stream of its own.
PartCase MakeShellPart(uint64_t seed);
