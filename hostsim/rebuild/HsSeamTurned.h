// A tool turned about its own axis: the same solid with the seams of its cylinders
// elsewhere, for a Boolean the kernel fails where a seam lies along a line of touch.
#pragma once

#include <optional>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Trsf.hxx>

// A seam of a cylinder face, with that face's cylinder.
struct HsCylinderSeam {
    TopoDS_Edge edge;
    gp_Cylinder cylinder;
};

// The seams of the shapes' cylinder faces, in the order of the shapes and their faces.
std::vector<HsCylinderSeam> HsCylinderSeams(const std::vector<TopoDS_Shape>& shapes);

// The turn about the axis of the shape's cylinders that HsSeamTurned makes, where every
// face is a cylinder about one axis or a plane across it; none otherwise.
std::optional<gp_Trsf> HsSeamTurn(const TopoDS_Shape& shape);

// The shape turned about the axis of its cylinders, where every face is a cylinder about
// one axis or a plane across it (so the turn leaves the solid as it is); none otherwise.
std::optional<TopoDS_Shape> HsSeamTurned(const TopoDS_Shape& shape);

// The shape turned about the axis of its cylinders (as HsSeamTurned may turn it) so that
// the seam of its cylinder runs along the line where that cylinder touches a plane face of
// the body (a post tangent to a box's side, reaching past the side's bottom edge): the
// kernel finds a line of touch between faces ill, and may lose the post's wall there, but
// an edge along it as it finds any edge on a face. None where no cylinder of the shape
// touches a face of the body so, or the turned seam would not run on that face.
std::optional<TopoDS_Shape> HsSeamOntoTouch(const TopoDS_Shape& shape, const TopoDS_Shape& body);

// Whether a seam of one of the tool's cylinders runs on the body's boundary somewhere
// (a hole tangent to the side along its seam, filled again by its own cylinder), read at
// points along the part of the seam that passes the body's box.
bool HsSeamOnBoundary(const TopoDS_Shape& tool, const TopoDS_Shape& body);

// Whether a seam of one of the shape's own cylinders runs along another of its faces (a
// pocket tangent to the block's end along its seam): there the kernel's Booleans may take
// a tool as wholly in material, its fuse and its common alike.
bool HsSeamAlongOwnFace(const TopoDS_Shape& shape);
