// Patches of face a shape holds twice, which the exact shape of a row never does: solids
// that share a patch (the kernel's fuse keeping an addition a solid of its own on a post's
// top), and two faces of one solid on one patch, a wall of no thickness between voids or
// a cut of no width (the kernel's cut of a slot keeping a hole's end cap under its floor
// where the hole opens into it).
//
//   if (SolidsBySharedArea(kernel) < CountOf(kernel, TopAbs_SOLID)) ...
//   if (FacesShareAPatch(kernel)) ...
//   const std::optional<PatchesHeldTwice> walls = FacesOnSharedPatches(kernel);
#pragma once

#include <optional>

#include <TopoDS_Shape.hxx>

// Whether the two shapes share a patch of face, not only lines or points: the area of face
// they share is more than a relative 1e-9 of the smaller's (a sliver of rounding size), or
// a point inside a plane face of one lies in a face of the other on that plane (the kernel's
// common of their faces may read none of a patch its fuse kept two solids on: a box on the
// top over a blind hole whose rim touches a pocket's corner there). Empty where the kernel
// cannot tell.
std::optional<bool> ShareAPatch(const TopoDS_Shape& a, const TopoDS_Shape& b);

// How many solids the shape's are when counted by what shares area: solids sharing a patch
// of face, directly or through others, count as one; -1 where the kernel cannot tell.
int SolidsBySharedArea(const TopoDS_Shape& shape);

// Whether the shape's solids, counted by what shares area, are fewer than its solids: the
// kernel kept apart solids that share a patch of face.
bool KeepsApartSolidsSharing(const TopoDS_Shape& shape);

// Whether the reference keeps apart solids that share a patch of face and the shape's solids
// are as many as the reference's counted by what shares area, none of them sharing one.
bool JoinsWhatSharesArea(const TopoDS_Shape& shape, const TopoDS_Shape& reference);

// The area of the shape's boundary without the patches its solids share: less each face
// of a solid that lies on another (a point inside it on a face of that one's plane), as the
// kernel's fuse parts both sides of such a patch alike where it keeps them apart; where it
// parts neither face of one side (the top whole under a box kept apart on it), the other
// side's faces tell the patch, left out twice. Empty where the faces so left out of two
// solids are not the same area.
std::optional<double> AreaUnshared(const TopoDS_Shape& shape);

// Whether two faces of one solid of the shape, on surfaces of one kind, share a patch;
// false where the kernel cannot tell.
bool FacesShareAPatch(const TopoDS_Shape& shape);

// What a shape holds twice where two faces of one solid share a patch: how many of those faces
// lie wholly on such patches (the exact shape has none of them), and the area held twice, each
// patch once (the exact shape's faces lack it twice, a side each).
struct PatchesHeldTwice {
    int faces = 0;
    double area = 0.0;
};

// Empty where the kernel cannot tell.
std::optional<PatchesHeldTwice> FacesOnSharedPatches(const TopoDS_Shape& shape);

// What the kernel's shape holds twice where the host's holds no patch twice: empty where the
// host's does too, the kernel's holds none, or the kernel cannot tell.
std::optional<PatchesHeldTwice> HeldTwiceOnlyIn(const TopoDS_Shape& kernel, const TopoDS_Shape& host);
