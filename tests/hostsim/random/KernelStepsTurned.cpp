/*
 * Applies a row of tools with the cylinders' seams turned, and compares two shapes by the surface
 * each feature owns. The run changes the caller's steps in place, tool after tool, and joins faces
 * only once all are applied. The comparison reduces both shapes to one table of face counts and
 * areas, so it needs no matching of single faces.
 */
#include "KernelStepsTurned.h"

#include <cmath>
#include <map>
#include <utility>

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "hostsim/rebuild/HsSeamJoined.h"
#include "hostsim/rebuild/HsSeamTurned.h"

namespace {

// As the host turns a seam: one radian, off every grid line of the tools.
constexpr double kRowSeamTurn = 1.0;

// Per owner and kind of surface: the faces and their area.
using OwnedFaces = std::map<std::pair<std::wstring, GeomAbs_SurfaceType>, std::pair<int, double>>;

OwnedFaces OwnedFacesOf(const HsBrepShape& shape) {
    OwnedFaces owned;
    for (const auto& [face, owner] : shape.features) {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(face, props);
        // A new key starts at zero faces and zero area, so a wall parted into areas 2 and 4 ends
        // as two faces of area 6.
        auto& [count, area] = owned[{owner, BRepAdaptor_Surface(face, false).GetType()}];
        ++count;
        area += props.Mass();
    }
    return owned;
}

} // namespace

bool SeamOnLineOfTouch(const TopoDS_Shape& base, const std::vector<TopoDS_Shape>& tools) {
    for (size_t i = 0; i < tools.size(); ++i) {
        if (HsSeamOnBoundary(tools[i], base)) return true;
        for (size_t j = 0; j < tools.size(); ++j)
            if (j != i && HsSeamOnBoundary(tools[i], tools[j])) return true;
    }
    return false;
}

bool ApplyTurned(KernelSteps& steps, const std::vector<RandomTool>& specs, const std::vector<std::wstring>& names,
                 double scale) {
    std::vector<TopoDS_Shape> turned;
    for (size_t i = 0; i < specs.size(); ++i) {
        const TopoDS_Shape tool = specs[i].Shape(scale, kRowSeamTurn);
        if (!specs[i].box) turned.push_back(tool);
        // A failure here leaves the earlier tools applied in steps.
        if (!steps.Apply(tool, specs[i].adds, names[i])) return false;
    }
    // Refused, the steps stay parted: OwnedAlikeButSplits may still hold the row to them.
    HsSeamJoined(steps.history, turned, L"");
    return true;
}

bool OwnedAlikeButSplits(const HsBrepShape& made, const HsBrepShape& reference) {
    const OwnedFaces ours = OwnedFacesOf(made), theirs = OwnedFacesOf(reference);
    if (ours.size() != theirs.size()) return false;
    double total = 0;
    for (const auto& [key, faces] : theirs)
        total += faces.second;
    for (const auto& [key, faces] : theirs) {
        const auto it = ours.find(key);
        // With equal table sizes, finding each reference key proves the keys the same. The area
        // tolerance scales with the whole reference: a total of 6 allows 6e-7.
        if (it == ours.end() || std::fabs(it->second.second - faces.second) > 1e-7 * total) return false;
        const bool cylinder = key.second == GeomAbs_Cylinder;
        // Against two reference pieces, one made cylinder face passes and three fail; one plane
        // against two fails.
        if (cylinder ? it->second.first > faces.first : it->second.first != faces.first) return false;
    }
    return true;
}
