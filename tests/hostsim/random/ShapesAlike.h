// Two shapes, or a shape and a mass answer, told alike by a measure other than the kernel's
// quick one, where that one reads them apart by its own error: the kernel's fine measure,
// the host's measure that closes the gap an edge short of its vertex leaves, and the
// faces' shares about the corners of the shape's box.
//
//   if (AlikeByFineMeasure(made, reference)) ... // held so, its reason named
#pragma once

#include <TopoDS_Shape.hxx>

// Whether the shapes have one volume by the kernel's fine measure (KernelMassOf), where its
// quick one reads them apart (that rule's few points per face are off by some 1e-5 mm^3 on
// a round's faces bounded by the curves where tools cut them), or the host told them apart
// (ToldOfOneShape).
bool AlikeByFineMeasure(const TopoDS_Shape& made, const TopoDS_Shape& reference);

// Whether a volume told after a change and back, other than the one told before, is the
// same shape's told another way: the shapes alike by the kernel's fine measure, and the
// volume told within the mass answer's tolerance of it (MassDifference). The host tells a
// state's volume by the sums of the row that applied its tools, over that row's base, or
// measures its shape; made again, the state's tools may go in another row over another
// base, whose sums round otherwise by some 1e-9 of the volume.
bool ToldOfOneShape(double told, const TopoDS_Shape& before, const TopoDS_Shape& after);

// Whether the shapes have one volume by the host's measure where an edge of either
// ends short of its vertex: the kernel's measure leaves that gap open and counts a
// strip from a line of its own to it, the host's closes it.
bool AlikeByHostMeasure(const TopoDS_Shape& made, const TopoDS_Shape& reference);

// Whether the kernel's measure of its shape lost a face's inertia (KernelSharesAbout) and
// its faces' shares added about each corner of the shape's box, none moved, give `told`.
bool InertiaLostByTheKernel(const TopoDS_Shape& reference, const double* told);
