// The sub-shapes of one kind (faces, edges or vertices) of a shape with a box each,
// which finds the one nearest a point by measuring only those whose box lies no
// farther than the nearest measured so far: the way the host keeps selections by
// locator (HsLocator), at a cost that grows with what lies near the point rather
// than with the shape.
//
// The nearest is the sub-shape at the least distance from the point; among those as
// near within Precision::Confusion, the one whose box's centre comes first by x, then
// y, then z (the first in the order of TopExp_Explorer where those are alike), so that
// a shape made by another order of the same operations answers alike. An edge that is
// a seam of its face (both sides on the one face) is taken only where no other edge
// lies as near within Precision::Confusion: a locator on a seam's end means the edge
// that bounds the face. Ambiguous says that another sub-shape of the kind taken lay as
// near within Precision::Confusion, so that the answer rests on that choice.
//
//   const HsBrepNearest edges(shape, TopAbs_EDGE);
//   const HsBrepNearest::Found found = edges.Nearest(gp_Pnt(0.01, 0, 0.005));
//   if (!found.shape.IsNull()) ... found.distance ...
#pragma once

#include <vector>

#include <Bnd_Box.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include "hostsim/HsFeatureData.h"

class HsBrepNearest {
public:
    HsBrepNearest(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind);
    // The kind of sub-shape a locator finds.
    static TopAbs_ShapeEnum KindOf(const HsLocator& locator);

    struct Found {
        TopoDS_Shape shape; // null when the shape has none of the kind
        double distance = 0.0;
        bool ambiguous = false;
    };
    Found Nearest(const gp_Pnt& point) const;

    const TopoDS_Shape& Shape() const { return shape_; }
    TopAbs_ShapeEnum Kind() const { return kind_; }
    // The box the index keeps for a sub-shape it found.
    Bnd_Box BoxOf(const TopoDS_Shape& item) const;

private:
    TopoDS_Shape shape_;
    TopAbs_ShapeEnum kind_;
    TopTools_IndexedMapOfShape items_; // in the explorer's order of first meeting
    std::vector<Bnd_Box> boxes_;
    std::vector<bool> seams_;
};
