/*
 * Puts the original sub-shapes back into a shape built from their copies. The constructor copies
 * the topology and maps each copied TShape to its original. ShareBack then walks the history's
 * result from the top: Table::Back asks Table::Double at each sub-shape, takes the whole original
 * where the answer is yes, and otherwise goes down to the children, rebuilding a parent only where
 * a child changed. Both keep their answers by TShape, as sub-shapes are shared between parents.
 * Geometry is compared by handle, which works because the copy shares its curves and surfaces with
 * the original.
 */
#include "hostsim/rebuild/HsOwnCopy.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_PointRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Iterator.hxx>

#include "hostsim/rebuild/HsShapeTable.h"

namespace {

using TShapeKey = const TopoDS_TShape*;

bool SameHandles(const BRep_PointRepresentation& a, const BRep_PointRepresentation& b) {
    if (a.DynamicType() != b.DynamicType() || a.Location() != b.Location() || a.Parameter() != b.Parameter())
        return false;
    // The kernel's accessors throw on a kind that lacks the value, so each is read only after its
    // kind is tested; the equal dynamic types vouch for b.
    if (a.IsPointOnCurve()) return a.Curve() == b.Curve();
    if (a.IsPointOnCurveOnSurface()) return a.PCurve() == b.PCurve() && a.Surface() == b.Surface();
    if (a.IsPointOnSurface()) return a.Parameter2() == b.Parameter2() && a.Surface() == b.Surface();
    return false; // a kind this does not know: not told the same
}

bool SameHandles(const BRep_CurveRepresentation& a, const BRep_CurveRepresentation& b) {
    if (a.DynamicType() != b.DynamicType()) return false;
    if (a.IsRegularity()) {
        // The continuity between two faces, told of them in either order.
        const bool same = a.Surface() == b.Surface() && a.Location() == b.Location() &&
                          a.Surface2() == b.Surface2() && a.Location2() == b.Location2();
        const bool swapped = a.Surface() == b.Surface2() && a.Location() == b.Location2() &&
                             a.Surface2() == b.Surface() && a.Location2() == b.Location();
        return (same || swapped) && a.Continuity() == b.Continuity();
    }
    if (a.Location() != b.Location()) return false;
    // Stays false for a representation neither of the next two tests compares, such as a 3D
    // polygon, so that an edge holding one is not taken for a double.
    bool known = false;
    if (a.IsCurve3D()) {
        known = true;
        if (a.Curve3D() != b.Curve3D()) return false;
    }
    if (a.IsCurveOnSurface()) {
        known = true;
        if (a.PCurve() != b.PCurve() || a.Surface() != b.Surface()) return false;
    }
    if (a.IsCurveOnClosedSurface() && (a.PCurve2() != b.PCurve2() || a.Continuity() != b.Continuity()))
        return false;
    if (const auto* g = dynamic_cast<const BRep_GCurve*>(&a)) {
        const auto& h = static_cast<const BRep_GCurve&>(b);
        if (g->First() != h.First() || g->Last() != h.Last()) return false;
    }
    return known; // polygons and kinds this does not know: not told the same
}

// The same representations in any order: a copy need not list them as its original does.
template <class List, class Same> bool SameLists(const List& a, const List& b, Same same) {
    if (a.Extent() != b.Extent()) return false;
    // Each entry of b may answer for one of a only: with a = {x, x} and b = {x, y}, the second x
    // finds its match used and y different, and the lists differ.
    std::vector<bool> matched(size_t(b.Extent()), false);
    for (auto i = a.cbegin(); i != a.cend(); ++i) {
        size_t k = 0;
        auto j = b.cbegin();
        // The end is tested first, which keeps k within matched.
        for (; j != b.cend() && (matched[k] || !same(**i, **j)); ++j, ++k) {
        }
        if (j == b.cend()) return false;
        matched[k] = true;
    }
    return true;
}

// Tolerances as the kernel reads them: none is below its confusion (a copy takes that where
// its original holds less).
bool SameTolerance(double a, double b) {
    // With a confusion of 1e-7, 1e-9 and 1e-7 count as the same, 1e-7 and 2e-7 do not.
    return std::max(a, Precision::Confusion()) == std::max(b, Precision::Confusion());
}

// The data a vertex, edge or face holds besides its sub-shapes.
bool SameOwnData(const TopoDS_TShape& a, const TopoDS_TShape& b) {
    // The casts of b below rest on the caller having found both dynamic types equal, as Double
    // does before it calls this.
    if (const auto* v = dynamic_cast<const BRep_TVertex*>(&a)) {
        const auto& w = static_cast<const BRep_TVertex&>(b);
        return SameTolerance(v->Tolerance(), w.Tolerance()) && v->Pnt().IsEqual(w.Pnt(), 0.0) &&
               SameLists(v->Points(), w.Points(),
                         [](const BRep_PointRepresentation& x, const BRep_PointRepresentation& y) {
                             return SameHandles(x, y);
                         });
    }
    if (const auto* e = dynamic_cast<const BRep_TEdge*>(&a)) {
        const auto& f = static_cast<const BRep_TEdge&>(b);
        return SameTolerance(e->Tolerance(), f.Tolerance()) && e->SameParameter() == f.SameParameter() &&
               e->SameRange() == f.SameRange() && e->Degenerated() == f.Degenerated() &&
               SameLists(e->Curves(), f.Curves(),
                         [](const BRep_CurveRepresentation& x, const BRep_CurveRepresentation& y) {
                             return SameHandles(x, y);
                         });
    }
    if (const auto* s = dynamic_cast<const BRep_TFace*>(&a)) {
        const auto& t = static_cast<const BRep_TFace&>(b);
        // A triangulation on either side is enough for a face not to be told the same.
        return s->Surface() == t.Surface() && s->Location() == t.Location() &&
               SameTolerance(s->Tolerance(), t.Tolerance()) &&
               s->NaturalRestriction() == t.NaturalRestriction() && s->Triangulations().IsEmpty() &&
               t.Triangulations().IsEmpty();
    }
    return true; // wires, shells, solids and compounds hold only their sub-shapes
}

// Free, Modified, Checked and Locked are left out: they may differ between a copy and its original
// without making them different shapes.
bool SameFlags(const TopoDS_TShape& a, const TopoDS_TShape& b) {
    return a.Orientable() == b.Orientable() && a.Closed() == b.Closed() && a.Infinite() == b.Infinite() &&
           a.Convex() == b.Convex();
}

// The TShape alone, forward and without a location. The orientation must be set, as a default
// shape's is external.
TopoDS_Shape Held(const Handle(TopoDS_TShape) & tshape) {
    TopoDS_Shape shape;
    shape.TShape(tshape);
    shape.Orientation(TopAbs_FORWARD);
    return shape;
}

} // namespace

// The original of each copied sub-shape, by its copy; whether a copy is its original's
// double, and what each sub-shape of a result becomes, once told.
struct HsOwnCopy::Table {
    // The keys are bare addresses; the handles keep the originals alive.
    std::unordered_map<TShapeKey, Handle(TopoDS_TShape)> originals;
    mutable std::unordered_map<TShapeKey, bool> doubles;
    mutable std::unordered_map<TShapeKey, Handle(TopoDS_TShape)> back;

    // Whether the copy is the same as its original, all the way down.
    bool Double(const Handle(TopoDS_TShape) & copy) const {
        // A TShape the step itself made has no original, so it is no double. One changed part also
        // denies all that holds it: if a step only widens one edge of a copied box from 1e-7 to
        // 1e-5, that edge, its two wires and faces, the shell and the solid are no doubles, while
        // the other four faces still are.
        auto known = doubles.find(copy.get());
        if (known != doubles.end()) return known->second;
        bool same = false;
        auto original = originals.find(copy.get());
        if (original != originals.end()) {
            const TopoDS_TShape& a = *copy;
            const TopoDS_TShape& b = *original->second;
            same = a.DynamicType() == b.DynamicType() && a.NbChildren() == b.NbChildren() &&
                   SameFlags(a, b) && SameOwnData(a, b);
            // The equal child counts found above let j step along with i without running out.
            TopoDS_Iterator i(Held(copy), false, false), j(Held(original->second), false, false);
            for (; same && i.More(); i.Next(), j.Next()) {
                const TopoDS_Shape& c = i.Value();
                const TopoDS_Shape& o = j.Value();
                auto of = originals.find(c.TShape().get());
                // The child must come from the very TShape the original holds at this position,
                // not merely from an equal one. The recursion stands last, after the cheap tests.
                same = c.Orientation() == o.Orientation() && c.Location() == o.Location() &&
                       of != originals.end() && of->second == o.TShape() && Double(c.TShape());
            }
        }
        doubles.emplace(copy.get(), same);
        return same;
    }

    // The shape with each double replaced by its original, rebuilt where a sub-shape changed.
    Handle(TopoDS_TShape) Back(const Handle(TopoDS_TShape) & shape) const {
        // More than a saving of time: two faces sharing a changed edge must both get the same
        // rebuilt edge, or they would no longer be joined there.
        auto known = back.find(shape.get());
        if (known != back.end()) return known->second;
        Handle(TopoDS_TShape) result = shape;
        if (Double(shape)) {
            result = originals.find(shape.get())->second;
        } else {
            std::vector<TopoDS_Shape> children;
            bool changed = false;
            for (TopoDS_Iterator i(Held(shape), false, false); i.More(); i.Next()) {
                TopoDS_Shape child = i.Value();
                const Handle(TopoDS_TShape) now = Back(child.TShape());
                changed = changed || now != child.TShape();
                // Only the TShape is swapped; the child keeps its orientation and its place within
                // the parent.
                child.TShape(now);
                children.push_back(child);
            }
            if (changed) {
                // The empty copy of a face keeps its surface handle, by which the kernel finds the
                // curves its edges hold on it.
                TopoDS_Shape rebuilt = Held(shape).EmptyCopied();
                TopoDS_Builder builder;
                for (const TopoDS_Shape& child : children)
                    builder.Add(rebuilt, child);
                // The empty copy starts with default flags, so the shape's own are set again. Free
                // comes after the children are added, because the builder refuses to add to a
                // shape that is not free.
                rebuilt.Orientable(shape->Orientable());
                rebuilt.Closed(shape->Closed());
                rebuilt.Infinite(shape->Infinite());
                rebuilt.Convex(shape->Convex());
                rebuilt.Free(shape->Free());
                result = rebuilt.TShape();
            }
        }
        back.emplace(shape.get(), result);
        return result;
    }
};

HsOwnCopy::HsOwnCopy(const TopoDS_Shape& original)
    : original_(original), copy_(original, false, false), originals_(std::make_unique<Table>()) {
    TopTools_IndexedMapOfShape parts;
    TopExp::MapShapes(original, parts);
    originals_->originals.reserve(size_t(parts.Extent()) + 1);
    originals_->originals.emplace(copy_.Shape().TShape().get(), original.TShape());
    // The map counts from 1. A TShape met again, as the whole shape is here, keeps its first
    // entry.
    for (int i = 1; i <= parts.Extent(); ++i)
        originals_->originals.emplace(copy_.ModifiedShape(parts(i)).TShape().get(), parts(i).TShape());
}

// Defined here, where Table is complete, as the unique_ptr needs it to delete one.
HsOwnCopy::~HsOwnCopy() = default;

void HsOwnCopy::ShareBack(HsBrepHistory& history, const std::wstring& step) const {
    const HsBrepShape& made = history.Result();
    TopoDS_Shape shape = made.shape;
    if (shape.IsNull()) return;
    // Answers from an earlier call may be stale: the step may have altered a copy in place since,
    // and the address of a freed shape may now belong to another.
    originals_->doubles.clear();
    originals_->back.clear();
    shape.TShape(originals_->Back(made.shape.TShape()));
    // No double was found anywhere, so the history is left untouched.
    if (shape.TShape() == made.shape.TShape()) return;
    HsShapeTable<const std::wstring*> owners;
    owners.Reserve(made.features.size());
    for (const auto& [face, owner] : made.features) {
        // Owners are bound to the faces as they will stand in the new shape, each at its old place
        // and orientation. The table points to the names in the history's own list, so it is good
        // only while that list stands.
        TopoDS_Shape back = face;
        back.TShape(originals_->Back(face.TShape()));
        owners.Bind(back, &owner);
    }
    history.Apply(
        shape,
        [&owners](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : nullptr;
        },
        step);
}
