/*
 * Measures what a step made of a shape, so that its result on a part and on a lone tool can be
 * compared, and carries the step's ownership of faces along with the tool. HsMadeBy gives a sorted
 * record that HsSameMade compares pairwise, while HsChangedOnlyFacesOf compares faces by identity.
 * HsToolAfterStep records the step's faces by surface, and HsOwnToolFaces later looks those
 * surfaces up in a history.
 */
#include "hostsim/rebuild/HsStepOnTool.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsShapeTable.h"

namespace {

// Sizes the kernel's measures of one face made twice agree to: a face's area is
// integrated, and its box is the tight box of its curves and surface.
constexpr double kAreaTolerance = 1e-9; // relative
constexpr double kBoxTolerance = 1e-7;  // metres

HsStepMade::Face Measured(const TopoDS_Face& face) {
    HsStepMade::Face made{};
    made.kind = BRepAdaptor_Surface(face, false).GetType();
    made.area = HsBrepUtil::Area(face);
    Bnd_Box box;
    // Neither triangulation nor shape tolerance enters the box, so it depends on the geometry
    // alone; a void box leaves the six zeros.
    BRepBndLib::AddOptimal(face, box, false, false);
    if (!box.IsVoid()) box.Get(made.box[0], made.box[1], made.box[2], made.box[3], made.box[4], made.box[5]);
    return made;
}

bool Near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance;
}

} // namespace

HsStepMade HsMadeBy(const HsBrepShape& before, const HsBrepShape& after, const std::wstring& step) {
    HsStepMade made;
    // Cast before subtracting, as the sizes are unsigned: 10 faces become 8 gives -2.
    made.gained = long(after.features.size()) - long(before.features.size());
    for (const auto& [face, owner] : after.features)
        if (owner == step) made.faces.push_back(Measured(face));
    // HsSameMade pairs faces by index, so both records need this same order.
    std::sort(made.faces.begin(), made.faces.end(), [](const HsStepMade::Face& a, const HsStepMade::Face& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.area < b.area;
    });
    return made;
}

bool HsSameMade(const HsStepMade& a, const HsStepMade& b) {
    // A step that owns no face never matches, even against another empty record.
    if (a.gained != b.gained || a.faces.size() != b.faces.size() || a.faces.empty()) return false;
    for (size_t i = 0; i < a.faces.size(); ++i) {
        const HsStepMade::Face& x = a.faces[i];
        const HsStepMade::Face& y = b.faces[i];
        // The area tolerance scales with the larger face: at 0.02 it allows 2e-11.
        if (x.kind != y.kind || !Near(x.area, y.area, kAreaTolerance * std::max(x.area, y.area))) return false;
        for (int k = 0; k < 6; ++k)
            if (!Near(x.box[k], y.box[k], kBoxTolerance)) return false;
    }
    return true;
}

bool HsChangedOnlyFacesOf(const HsBrepShape& before, const HsBrepShape& after, const std::wstring& tool) {
    HsShapeTable<bool> kept;
    kept.Reserve(after.features.size());
    for (const auto& named : after.features)
        kept.Bind(named.first, true);
    return std::all_of(before.features.begin(), before.features.end(), [&](const auto& named) {
        // Only the pointer's being non-null counts, not the bool bound; a face rebuilt as a new
        // TShape counts as changed.
        return named.second == tool || kept.Seek(named.first);
    });
}

HsBrepTool HsToolAfterStep(const HsBrepTool& tool, const HsBrepShape& made, const std::wstring& step) {
    // A fresh copy, so the owners the given tool points to stay unchanged.
    auto owners = std::make_shared<HsToolFaceOwners>();
    if (tool.owners) *owners = *tool.owners;
    for (const auto& [face, owner] : made.features)
        if (owner == step) owners->faces.emplace_back(BRep_Tool::Surface(face), step);
    HsBrepTool after = tool;
    after.shape = made.shape;
    after.owners = std::move(owners);
    return after;
}

void HsOwnToolFaces(HsBrepHistory& history, const std::vector<const HsToolFaceOwners*>& owners) {
    std::unordered_map<const Geom_Surface*, const std::wstring*> bySurface;
    // The map borrows surfaces and names, so the owners must outlive the Reown call; the first
    // entry for a surface wins.
    for (const HsToolFaceOwners* tool : owners)
        for (const auto& [surface, owner] : tool->faces)
            bySurface.emplace(surface.get(), &owner);
    if (bySurface.empty()) return;
    history.Reown([&bySurface](const TopoDS_Shape& face) -> const std::wstring* {
        // Matches by the surface object's address, not by equal geometry.
        const auto found = bySurface.find(BRep_Tool::Surface(TopoDS::Face(face)).get());
        return found == bySurface.end() ? nullptr : found->second;
    });
}
