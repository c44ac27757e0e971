// Shapes for tests, with the feature that made each face taken from the kernel's
// construction history: a feature owns the faces its operation generated; faces an
// operation only modified stay with the feature that made them.
//
//   HsBrepShape part = HsBrepFixtures::FilletedBoxWithHole();
//   HsBrepBody* body = HsBrepFixtures::NewBody(part);   // one reference, kept by the audit
//
// Sizes are in metres. Feature names: "Extrude1" (box, cylinder), "Revolve1" (cone,
// sphere, torus), "Hole1", "Fillet1", "Chamfer1".
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include "hostsim/brep/HsBrep.h"

struct HsBrepShape {
    TopoDS_Shape shape;
    HsFaceFeatureNames features;
};

// Follows faces through modelling operations and names the feature of each face.
class HsBrepHistory {
public:
    HsBrepHistory(const TopoDS_Shape& base, const std::wstring& feature);
    // The operation's result becomes the shape; faces it did not take from the old
    // shape belong to feature.
    void Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature);
    // The same for an operation that used several tools (one Boolean cutting the tools
    // of several features): faces made of a tool's faces belong to that tool's feature.
    struct Tool {
        TopoDS_Shape shape;
        const std::wstring* feature;
    };
    void Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature, const std::vector<Tool>& tools);
    // The same when only part of the operation's result is kept (some of its solids).
    void Apply(const TopoDS_Shape& kept, BRepBuilderAPI_MakeShape& operation, const std::wstring& feature,
               const std::vector<Tool>& tools);
    // The same with what an operation made of each face told apart from the operation.
    using Modified = std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>;
    void Apply(const TopoDS_Shape& kept, const Modified& modified, const std::wstring& feature,
               const std::vector<Tool>& tools);
    // The same where the operation names the owner of each face of its result (a face
    // it names none belongs to feature).
    using OwnerOf = std::function<const std::wstring*(const TopoDS_Shape& face)>;
    void Apply(const TopoDS_Shape& next, const OwnerOf& owner, const std::wstring& feature);
    const HsBrepShape& Result() const { return result_; }

private:
    HsBrepShape result_;
};

namespace HsBrepFixtures {

constexpr double kBoxX = 0.1, kBoxY = 0.08, kBoxZ = 0.06; // box corner at the origin
constexpr double kHoleRadius = 0.01;                      // through the box along z, at its centre
constexpr double kFilletRadius = 0.01;                    // on the four edges along z
constexpr double kChamferDistance = 0.01;                 // on the four edges along z

HsBrepShape Box(double x = kBoxX, double y = kBoxY, double z = kBoxZ);
HsBrepShape Cylinder(double radius = 0.02, double height = 0.05);
// Cylinder() with its side face split in two halves through the axis.
HsBrepShape SplitCylinder();
HsBrepShape Cone(double radius1 = 0.03, double radius2 = 0.01, double height = 0.04);
HsBrepShape Sphere(double radius = 0.025);
HsBrepShape Torus(double major = 0.04, double minor = 0.01);
HsBrepShape BoxWithHole();
HsBrepShape FilletedBox();
HsBrepShape ChamferedBox();
HsBrepShape FilletedBoxWithHole();
// The box with two holes of kHoleRadius through it along z, at x 0.03 and 0.07, y 0.04.
HsBrepShape BoxWithTwoHoles();
// Cylinder() with a radial hole of radius 0.005 through it along y at z 0.025, clear
// of the side face's seam (which lies at +x).
HsBrepShape DrilledCylinder();
// A base 0.1 x 0.08 x 0.02 and an upright 0.02 thick at x = 0 rising to z = 0.06: the
// L-shaped profile in the plane y = 0 swept 0.08 along y.
HsBrepShape LBlock();
// One face each, as a sheet: a B-spline arc in the plane z = 0 swept 0.03 along z
// (a surface of linear extrusion), and turned a full turn about the y axis (a
// surface of revolution).
HsBrepShape ExtrudedFace();
HsBrepShape RevolvedFace();
// Two boxes alike but for the top face, which the second one has 10 mm higher.
std::pair<HsBrepShape, HsBrepShape> BoxesDifferingInOneFace();

// A face on a B-spline copy of the face's surface, bounded by the face's UV box.
TopoDS_Face BSplineCopy(const TopoDS_Face& face);
// An edge on a B-spline copy of the edge's curve over the edge's range.
TopoDS_Edge BSplineCopy(const TopoDS_Edge& edge);

// The edges along z at the corners of the shape's box (a hole's seam is not one).
std::vector<TopoDS_Edge> EdgesAlongZAtCorners(const TopoDS_Shape& shape);

// A body of the shape, owned by the caller's one reference (kept by the audit).
HsBrepBody* NewBody(const HsBrepShape& shape);

} // namespace HsBrepFixtures
