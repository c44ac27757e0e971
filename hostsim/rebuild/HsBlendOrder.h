// The order a round or bevel meets a shape's faces and edges in, fixed by their
// geometry. The kernel's blend of one solid answers otherwise (another volume, or an
// unsound shape) when its shell lists the same faces in another order, or a face's
// wire starts at another edge: orders a part's edits leave as they happen. Handed the
// shape in this order, a blend of the same geometry makes the same part whatever edits
// led to it; a face the blend is handed besides (the one a bevel of one size measures
// from) is taken from this order too.
//
//   HsBlendOrder order(shape);
//   BRepFilletAPI_MakeFillet maker(order.Shape());
//   order.FaceOf(face);   // the face of order.Shape() that stands for the face of shape
//   order.Restored(maker.Shape());   // the blend's result with the faces it kept as in shape
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/rebuild/HsShapeTable.h"

// The shape with each shell's faces in the reverse order, the faces themselves shared.
TopoDS_Shape HsShellsReversed(const TopoDS_Shape& shape);

class HsBlendOrder {
public:
    // Each shell's faces sorted by a key of their geometry (the kind of surface, the
    // box of their edges' ends and middles and the middles' mean, rounded; ties keep
    // their order), each wire started at its least edge by the same kind of key (not a
    // seam nor a degenerate edge, which the kernel would walk from the wrong way), and a
    // wire whose edges make no one walk (loops joined by seams, listed as a Boolean left
    // them) with every edge in the order of its key. The
    // faces, wires and edges are shared; only a face whose wire starts anew is a new
    // face (on the same surface, with the same edges).
    explicit HsBlendOrder(const TopoDS_Shape& shape);

    const TopoDS_Shape& Shape() const { return shape_; }
    // Shape with each shell's faces in the reverse order: a second order to tell whether
    // the kernel's answer moves with the order.
    TopoDS_Shape Reversed() const;
    // The face of Shape for a face of the shape given.
    TopoDS_Face FaceOf(const TopoDS_Face& given) const;
    // The shape an operation made of Shape with the faces it kept as they were in the
    // shape given: the part's steps and checks that follow faces by identity find them.
    TopoDS_Shape Restored(const TopoDS_Shape& made) const;

private:
    TopoDS_Shape Ordered(const TopoDS_Shape& shape);
    TopoDS_Shape OrderedShell(const TopoDS_Shape& shell);
    TopoDS_Shape StartedFace(const TopoDS_Shape& face);

    TopoDS_Shape given_; // holds the faces the tables are keyed on
    TopoDS_Shape shape_;
    bool restarted_ = false; // a face made anew
    HsShapeTable<TopoDS_Shape> newOf_, givenOf_; // the faces made anew
};
