/*
 * Carries the name of a feature on each face of a shape across replacements of that shape. The
 * Apply overloads lead into one another: those given an operation or its Modified lists build a
 * table from face to owner, and the last walks the new shape's faces, asks the owner of each and
 * falls back to the feature passed in. Regroup goes the same way with a table of the present faces
 * alone. The tables point at names rather than copy them, many of them inside result_, so the new
 * list is built apart and result_ replaced only once it is complete.
 */
#include "hostsim/rebuild/HsBrepHistory.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace {

// How many faces the shape holds, a face counted as often as it is used: a shell's
// faces are counted without being explored.
size_t FaceUses(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return 0;
    switch (shape.ShapeType()) {
    case TopAbs_FACE:
        return 1;
    case TopAbs_SHELL:
        return size_t(shape.NbChildren());
    case TopAbs_WIRE:
    case TopAbs_EDGE:
    case TopAbs_VERTEX:
        return 0;
    default:
        break;
    }
    size_t uses = 0;
    // Children are taken without the parent's orientation and location, which a count does not
    // need. The sum is an upper bound for reserving: two six-faced solids sharing one face give 12
    // uses for 11 faces.
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next())
        uses += FaceUses(it.Value());
    return uses;
}

} // namespace

HsBrepHistory::HsBrepHistory(const TopoDS_Shape& base, const std::wstring& feature) {
    result_.shape = base;
    for (TopExp_Explorer e(base, TopAbs_FACE); e.More(); e.Next())
        result_.features.emplace_back(TopoDS::Face(e.Current()), feature);
}

void HsBrepHistory::Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature) {
    Apply(operation, feature, {});
}

void HsBrepHistory::Apply(BRepBuilderAPI_MakeShape& operation, const std::wstring& feature,
                          const std::vector<Tool>& tools) {
    Apply(operation.Shape(), operation, feature, tools);
}

void HsBrepHistory::Apply(const TopoDS_Shape& next, BRepBuilderAPI_MakeShape& operation,
                          const std::wstring& feature, const std::vector<Tool>& tools) {
    Apply(
        next,
        [&](const TopoDS_Shape& face) -> const TopTools_ListOfShape& { return operation.Modified(face); },
        feature, tools);
}

void HsBrepHistory::Apply(const TopoDS_Shape& next, const Modified& modified, const std::wstring& feature,
                          const std::vector<Tool>& tools) {
    // Each old face, and what the operation made of it, keeps the first owner met;
    // then each tool's faces and what the operation made of them.
    Owners owners;
    owners.Reserve(result_.features.size());
    // An old face of Extrude1 split into A and B binds itself, A and B to Extrude1; a new face
    // bound by neither loop goes to feature. Old faces come first, so one that a tool shares keeps
    // its old owner.
    auto own = [&](const TopoDS_Shape& face, const std::wstring* owner) {
        owners.Bind(face, owner);
        for (const TopoDS_Shape& m : modified(face))
            owners.Bind(m, owner);
    };
    for (const auto& old : result_.features)
        own(old.first, &old.second);
    for (const Tool& tool : tools)
        for (TopExp_Explorer e(tool.shape, TopAbs_FACE); e.More(); e.Next())
            own(e.Current(), tool.feature);
    ApplyOwned(next, owners, feature);
}

void HsBrepHistory::Apply(const TopoDS_Shape& next, const OwnerOf& owner, const std::wstring& feature) {
    // Each face once, in the order it is first met.
    const size_t uses = FaceUses(next);
    HsFaceFeatureNames named;
    named.reserve(uses);
    HsShapeTable<bool> met;
    met.Reserve(uses);
    for (TopExp_Explorer e(next, TopAbs_FACE); e.More(); e.Next()) {
        // For a face met before, Bind hands back the flag already set, so a face shared by two
        // solids is named once.
        bool& seen = met.Bind(e.Current(), false);
        if (seen) continue;
        seen = true;
        const TopoDS_Face& face = TopoDS::Face(e.Current());
        const std::wstring* by = owner(face);
        named.emplace_back(face, by ? *by : feature);
    }
    result_.shape = next;
    result_.features = std::move(named);
}

void HsBrepHistory::Regroup(const TopoDS_Shape& next, const std::wstring& feature) {
    ApplyOwned(next, OwnersOfFaces(), feature);
}

void HsBrepHistory::ApplyOwned(const TopoDS_Shape& next, const Owners& owners, const std::wstring& feature) {
    Apply(
        next,
        [&owners](const TopoDS_Shape& face) -> const std::wstring* {
            // An unbound face and one bound to a null name both end as null, which Apply turns
            // into feature.
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : nullptr;
        },
        feature);
}

void HsBrepHistory::Reown(const OwnerOf& owner) {
    // Only names change, in place: the shape and the order of its faces stay.
    for (auto& [face, feature] : result_.features)
        if (const std::wstring* by = owner(face)) feature = *by;
}

HsBrepHistory::Owners HsBrepHistory::OwnersOfFaces() const {
    Owners owners;
    owners.Reserve(result_.features.size());
    for (const auto& named : result_.features)
        owners.Bind(named.first, &named.second);
    return owners;
}
