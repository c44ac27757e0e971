// A tool turned about its own axis: the same solid with the seams of its cylinders
// elsewhere, for a Boolean the kernel fails where a seam lies along a line of touch.
#pragma once

#include <optional>

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

// The turn about the axis of the shape's cylinders that HsSeamTurned makes, where every
// face is a cylinder about one axis or a plane across it; none otherwise.
std::optional<gp_Trsf> HsSeamTurn(const TopoDS_Shape& shape);

// The shape turned about the axis of its cylinders, where every face is a cylinder about
// one axis or a plane across it (so the turn leaves the solid as it is); none otherwise.
std::optional<TopoDS_Shape> HsSeamTurned(const TopoDS_Shape& shape);

// Whether a seam of one of the tool's cylinders runs on the body's boundary somewhere
// (a hole tangent to the side along its seam, filled again by its own cylinder).
bool HsSeamOnBoundary(const TopoDS_Shape& tool, const TopoDS_Shape& body);

// Whether a seam of one of the shape's own cylinders runs along another of its faces (a
// pocket tangent to the block's end along its seam): there the kernel's Booleans may take
// a tool as wholly in material, its fuse and its common alike.
bool HsSeamAlongOwnFace(const TopoDS_Shape& shape);
