/*
 * Settles doubtful volume comparisons by measuring the shapes again in other ways, index 3 of each
 * mass array being the volume. Two shapes are held to an absolute bound scaled from kLength and
 * kSide, a told volume to a relative one.
 */
#include "ShapesAlike.h"

#include <cmath>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "RandomPartMakers.h"
#include "hostsim/KernelSteps.h"

bool AlikeByFineMeasure(const TopoDS_Shape& made, const TopoDS_Shape& reference) {
    if (made.IsNull() || reference.IsNull()) return false;
    return std::fabs(KernelMassOf(made)[3] - KernelMassOf(reference)[3]) <= 1e-9 * kLength * kSide * kSide;
}

bool ToldOfOneShape(double told, const TopoDS_Shape& before, const TopoDS_Shape& after) {
    // Also turns away null shapes before the measuring below.
    if (!AlikeByFineMeasure(after, before)) return false;
    const double fine = KernelMassOf(after)[3];
    // With a fine volume of 50000, told may be off by 0.005.
    return std::fabs(told - fine) <= 1e-7 * std::fabs(fine);
}

bool AlikeByHostMeasure(const TopoDS_Shape& made, const TopoDS_Shape& reference) {
    // Without a short edge in either shape the answer is false, even for equal volumes.
    if (made.IsNull() || reference.IsNull() ||
        !(HasShortEdges(made, 1e-9 * kLength) || HasShortEdges(reference, 1e-9 * kLength)))
        return false;
    double a[12] = {}, b[12] = {};
    return HostMassOf(made, a) && HostMassOf(reference, b) &&
           std::fabs(a[3] - b[3]) <= 1e-9 * kLength * kSide * kSide;
}

bool InertiaLostByTheKernel(const TopoDS_Shape& reference, const double* told) {
    if (!ShareNearNothingAboutVertices(reference, 1e-9 * std::fabs(told[3]))) return false;
    Bnd_Box box;
    BRepBndLib::Add(reference, box, false);
    // Both opposite corners must reproduce told; one mismatch is enough for false.
    for (const gp_Pnt& corner : {box.CornerMin(), box.CornerMax()})
        if (!MassDifference(told, MassValues(KernelSharesAbout(reference, corner), reference), kLength).empty())
            return false;
    return true;
}
