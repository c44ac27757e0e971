// Exact measures of trimmed faces and shapes, for the queries whose answers must hold
// at the scale of small parts (faces a few micrometres wide, read in metres): closest
// points, extreme points, areas and mass properties. Each works on the face's own
// surface and edges rather than on a shape-to-shape distance with a fixed precision.
#pragma once

#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>

#include <cmath>

namespace HsBrepMeasure {

// Whether the edge, as it lies in a face, bounds the face's region: an edge inside the
// face or outside it (the kernel leaves them where a tool only touched the face) does not.
inline bool Bounds(const TopoDS_Shape& edge) {
    return edge.Orientation() == TopAbs_FORWARD || edge.Orientation() == TopAbs_REVERSED;
}

// Relative accuracy of the integrated areas, volumes and centres on smooth faces.
constexpr double kRelativeAccuracy = 1e-9;
// Most surface evaluations the integration spends on one face: kFaceBudget and
// kPieceBudget for each piece of its boundary (an edge, or the part of one between
// knots); past it the best estimate stands.
constexpr long kFaceBudget = 200000, kPieceBudget = 450;

// The point of the curve between first and last closest to p; answers its parameter.
double ClosestOnCurve(const Handle(Geom_Curve) & curve, double first, double last, const gp_Pnt& p,
                      gp_Pnt& closest);

// The point of the trimmed face closest to p: the closest projection onto the surface
// that lies inside the face, else the closest point of its edges and vertices. False
// when the kernel finds none.
bool ClosestOnFace(const TopoDS_Face& face, const gp_Pnt& p, gp_Pnt& closest);

// A point of the shape's faces farthest along d; false for a shape without faces.
bool ExtremeOnShape(const TopoDS_Shape& shape, const gp_Dir& d, gp_Pnt& extreme);

// Area, volume, their centres and the volume's inertia, integrated over the faces of a shape to
// kRelativeAccuracy within each face's budget (its best estimate where the budget does
// not reach that): each face's parameter region by the boundary integral of its
// pcurves, the volume from the faces by the divergence theorem.
struct Moments {
    double area = 0;
    gp_XYZ areaMoment;      // centre of the area times the area
    double volume = 0;      // of the region the faces bound (oriented outward)
    gp_XYZ volumeMoment;    // centre of the volume times the volume
    double volumeScale = 0; // the faces' shares of the volume summed without sign
    gp_XYZ about;           // the point the inertia is taken about
    gp_Mat inertia;         // of the volume about `about`, as the kernel's matrices of inertia
    long evaluations = 0;   // of surfaces, over all faces
    long mostOnOneFace = 0; // of one face's surface
    // Whether the volume is told from zero: it stands out of what its faces' shares
    // leave by cancelling to the integration's accuracy.
    bool HasVolume() const { return std::fabs(volume) > kRelativeAccuracy * volumeScale; }
};
// False, leaving out as it was, for a shape without faces, with a face that has no
// surface, no edges or an edge without a parameter curve on it, or whose surface
// evaluates to something that is not a number.
bool Integrate(const TopoDS_Shape& shape, Moments& out);
// The same about a point and at a scale given for all faces, so that the measures of
// faces integrated apart add up to those of the region they bound together.
bool Integrate(const TopoDS_Shape& shape, const gp_XYZ& centre, double size, Moments& out);

// The same about the centre of the shape's box, for a body's own answer: where its faces
// close only within their edges' tolerance (a strip of a face narrower than it merged
// away, a neighbour's edge standing in for it), the strips between the curves each edge
// has on its two faces close them, where with them the volume is the same about a point
// far from the box's; else, and where the faces close, as Integrate.
bool IntegrateClosingGaps(const TopoDS_Shape& shape, Moments& out);

// The kernel's quick measure of the volume the shape's faces bound, each face's share
// taken about `about`: only to hold the host's own to, about the same point. Faces that
// close only within their edges' tolerance (a strip narrower than it merged away) bound
// a volume that rests on the point it is taken about. May throw the kernel's
// Standard_Failure.
double KernelVolume(const TopoDS_Shape& shape, const gp_XYZ& about);

// How far the face's wires stay open: where an edge's parameter curve ends short of the
// next edge's start (within the vertex's tolerance), the distance on the surface between
// the two, summed over the face. Zero for a face whose wires close. The host's integral
// closes such gaps; the kernel's quick measure does not, and reads the face as if each
// gap closed wherever its integration starts.
double WireGaps(const TopoDS_Face& face);
// How far the kernel's quick measure of a face's share, about `about`, may stray from the
// host's where its wires stay open: each gap read as closed along a column from wherever
// the kernel's integration starts, no longer than half a turn about the face's box (pi/2
// of its diagonal), times the volume's integrand there (a third of the distance from
// `about` to the box's far corner). Zero for a face whose wires close.
double OpenWireReach(const TopoDS_Face& face, const gp_XYZ& about);

} // namespace HsBrepMeasure
