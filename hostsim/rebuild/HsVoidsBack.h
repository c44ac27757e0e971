// The kernel's Booleans place each void's shell by classifying it against the solids
// around it, and where they misread it (a hole closed by a boss standing on its rim, its
// lid in the plane of the top) they put the void out as a solid of its own, inside out
// (of negative volume). Every later Boolean takes such a solid for material everywhere
// outside the void: a fuse far from it keeps the addition and the void and loses the part
// (the kernel's steps do so with status 0), and the host's checks refuse every way. So
// no state keeps one: each is put back as a shell of the solid of material that holds it,
// as the void was before the Boolean.
//
//   HsVoidsPutBack(history);   // after a Boolean's answer is applied
#pragma once

#include <vector>

#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"

// A solid of the shells, added in their order each as it is: its orientation and closed
// flag are the caller's (the outer shell first, then the voids, by custom).
TopoDS_Solid HsSolidOfShells(const std::vector<TopoDS_Shape>& shells);

// Whether the solid is inside out: of negative volume, a void put out on its own.
bool HsInsideOut(const TopoDS_Shape& solid);

// The shape with each solid inside out put back into the one solid of material whose outer
// shell holds it (judged a little off a point inside each of its faces); a solid inside out
// that no one solid holds stays as it is. The shape itself where there is none.
TopoDS_Shape HsVoidsPutBack(const TopoDS_Shape& shape);

// The same for a history's result, each face keeping its owner.
void HsVoidsPutBack(HsBrepHistory& history);
