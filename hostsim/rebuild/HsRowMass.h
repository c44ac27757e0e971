// What the pieces of a row made of faces tell of the mass of the shape after each of
// its tools (HsBrepFaceRow makes them; HsRowAll hands them out).
#pragma once

#include <cstddef>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

#include "hostsim/measure/HsBrepMassSums.h"

// The mass properties of the shape after each number of a row's tools, told by the
// pieces of a row made of faces without making those shapes. The pieces are measured
// when first asked.
class HsRowMass {
public:
    // The twelve values of IBody2::IGetMassProperties (density 1) of the shape after the
    // row's first `tools` tools; false when they cannot be told (a piece the kernel
    // cannot measure, or a shape without volume).
    bool At(size_t tools, double values[12]);
    // The same from the values of the shape the row was applied to (base): only the
    // pieces that some tool changes are measured.
    bool At(size_t tools, const double base[12], double values[12]) { return Between(0, tools, base, values); }
    // The values of a shape from those of another (base) and what tools from+1 .. to
    // changed, where those tools change the two alike.
    bool Between(size_t from, size_t to, const double base[12], double values[12]);
    // Whether the shape's volume is the one the pieces sum to after the first `tools` tools
    // (true where they cannot be measured), by the kernel's measure or the host's own: a
    // shape made another way is held to them so; where they do not tell its volume (TellsVolume),
    // within what their sum moves by between the points it is measured about.
    bool Holds(size_t tools, const TopoDS_Shape& shape);
    // Whether every piece tells its share (HsMassSums::OfFace): where one does not (its
    // wire closes only within a vertex's tolerance), the pieces tell no shape's mass.
    bool Measurable() {
        return HsMeasureOnce(measured_, sound_, [this] { return Measure(); });
    }
    // Whether the pieces tell the volume they sum to (Holds): those a row was put
    // together from do, as the shape's own faces; others only where the pieces bounding
    // the shape after each number of tools bound one region (HsMassSums::OneRegion). A
    // split at a line of touch a hair from another tool's boundary may widen a piece's
    // edges to reach it: such pieces put no shape together, and sum to a volume that rests
    // on the point they are measured about.
    // Pieces put together whose wires close only by the host's closing of their gaps
    // (HsMassSums::OfFace) are held to one region too: a sliver where a tool's crossing
    // with a face lies within the pieces' tolerance of another tool's may leave the shapes
    // the row never makes (after its first tools) open there.
    bool TellsVolume() {
        return Measurable() &&
               ((putTogether_ && !byGaps_) || HsMeasureOnce(closureChecked_, closed_, [this] { return Close(); }));
    }
    // Whether they tell the whole mass: the volume, and the area but where a piece stands for
    // faces of two surfaces that meet only within tolerance (a box's side and a hole's wall
    // tangent to it, parted by a tool's side a hair from their line of touch). That piece is
    // one face where the shape has two with a sliver between them, or none: the area is off
    // by the piece's, twice over where it bounds nothing.
    bool Tells() { return !twoSurfaces_ && TellsVolume(); }

private:
    friend class HsBrepFaceRow;
    // A piece that starts or stops bounding the shape at a tool: its side count (+1 it
    // bounds as it is oriented, -1 reversed, 0 not at all) before and after.
    struct Change {
        size_t tool, piece;
        int from, to;
    };
    using Sums = HsMassSums;
    bool Measure();
    bool MeasureChanges();
    // Whether after_ is the same about a point far from about_ at every number of tools.
    // Keeps spread_.
    bool Close();
    // The volume the pieces sum to after each number of tools about `point`; empty where
    // a piece cannot be measured.
    std::vector<HsMassSums> VolumesAbout(const gp_XYZ& point) const;
    // The values the pieces sum to, whether or not they tell them: Holds holds a way to them.
    bool Summed(size_t tools, double values[12]);
    // out[k]: the sums of the pieces (each piece's: of) after the first k tools.
    void SumAfter(const std::vector<Sums>& of, std::vector<Sums>& out) const;
    // out[k]: total with the changes of the first k tools counted in (of: each piece's sums;
    // lost: what rounding dropped from total so far).
    void Accumulate(const std::vector<Sums>& of, Sums total, Sums lost, std::vector<Sums>& out) const;
    std::vector<TopoDS_Face> pieces_;
    std::vector<int> initial_;    // each piece's side count in the shape before the row
    std::vector<Change> changes_; // in the tools' order
    size_t tools_ = 0;
    std::vector<Sums> after_; // after_[k]: after the first k tools
    gp_XYZ about_;            // the point every piece is measured about
    double size_ = 0;         // and the pieces' scale
    gp_XYZ reach_;            // half the extent of the pieces' box along each axis
    bool measured_ = false, sound_ = false;
    bool byGaps_ = false; // a piece's share rests on the host's closing of its wire's gaps
    bool putTogether_ = false; // the row's shape was made of these pieces
    bool twoSurfaces_ = false; // a piece stands for faces of two surfaces (Tells)
    bool closureChecked_ = false, closed_ = false;
    // after k tools: how far the sum moves from that about about_, to the far point or to
    // any point of the pieces' box
    std::vector<double> spread_;
    // changed_[k]: what the first k tools changed, about changedAbout_.
    std::vector<Sums> changed_;
    gp_XYZ changedAbout_;
    bool changesMeasured_ = false, changesSound_ = false;
};
