/*
 * Builds a shape's tight box from per-face boxes kept between calls. Each lookup takes a fresh
 * record of the face's surface, edges, curves, ranges and tolerances and compares it with the one
 * stored beside the box. A mismatch has the kernel box that face again.
 */
#include "hostsim/measure/HsBrepKeptBox.h"

#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

// Records are compared element by element, so the order of the pushes is part of the match. The
// pointers serve only as identities and keep nothing alive.
HsBrepKeptBox::HsBrepKeptBox(const TopoDS_Face& face) {
    TopLoc_Location place;
    parts.push_back(BRep_Tool::Surface(face, place).get());
    places.push_back(place);
    values.push_back(BRep_Tool::Tolerance(face));
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Shape& edge = e.Current();
        parts.push_back(edge.TShape().get());
        places.push_back(edge.Location());
        const auto* tedge = dynamic_cast<const BRep_TEdge*>(edge.TShape().get());
        if (!tedge) continue;
        values.push_back(tedge->Tolerance());
        for (const Handle(BRep_CurveRepresentation) & r : tedge->Curves()) {
            parts.push_back(r.get());
            places.push_back(r->Location());
            if (r->IsCurve3D()) parts.push_back(r->Curve3D().get());
            if (r->IsCurveOnSurface())
                parts.push_back(r->PCurve().get()), parts.push_back(r->Surface().get());
            // A seam edge, as on a full cylinder, has two curves on one surface.
            if (r->IsCurveOnClosedSurface()) parts.push_back(r->PCurve2().get());
            // An edge trimmed anew on the same curve changes no pointer, only these ends.
            if (const auto* g = dynamic_cast<const BRep_GCurve*>(r.get()))
                values.push_back(g->First()), values.push_back(g->Last());
        }
    }
}

// The map's key ignores orientation, so a reversed face finds the same box.
const Bnd_Box* HsBrepFaceBoxes::Find(const TopoDS_Face& face) const {
    const Kept* kept = boxes_.Seek(face);
    return kept && kept->rests.SameGeometry(HsBrepKeptBox(face)) ? &kept->box : nullptr;
}

Bnd_Box HsBrepFaceBoxes::TightBox(const TopoDS_Shape& shape) {
    // The kernel's tight box of a shape is that of each face, of each edge outside the
    // faces and of each vertex outside the edges.
    Bnd_Box box;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        const Bnd_Box* known = Find(face);
        if (!known) {
            Kept made{HsBrepKeptBox(face), Bnd_Box()};
            BRepBndLib::AddOptimal(face, made.box, false, false);
            // Bound replaces an outdated entry under the same key.
            known = &boxes_.Bound(face, made)->box;
        }
        box.Add(*known);
    }
    BRep_Builder builder;
    TopoDS_Compound loose;
    builder.MakeCompound(loose);
    bool any = false;
    // Skips edges within faces: a plain solid block gives six face boxes and nothing loose.
    for (TopExp_Explorer e(shape, TopAbs_EDGE, TopAbs_FACE); e.More(); e.Next(), any = true)
        builder.Add(loose, e.Current());
    for (TopExp_Explorer v(shape, TopAbs_VERTEX, TopAbs_EDGE); v.More(); v.Next(), any = true)
        builder.Add(loose, v.Current());
    if (any) BRepBndLib::AddOptimal(loose, box, false, false);
    return box;
}
