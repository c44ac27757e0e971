#include "hostsim/rebuild/HsChangedFaces.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_Face.hxx>
#include <BRepCheck_Wire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

namespace {

// An edge that bounds its face (not an internal one, nor a degenerate one).
bool Bounding(const TopoDS_Shape& edge) {
    const TopAbs_Orientation o = edge.Orientation();
    return (o == TopAbs_FORWARD || o == TopAbs_REVERSED) && !BRep_Tool::Degenerated(TopoDS::Edge(edge));
}

// Whether the faces put in close the shell again with those kept. A kept face bounds the
// edges it bounded before, which it shared with a face taken out where any changed.
bool ClosesAgain(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out) {
    // Per edge: the faces put in that bound it, and those taken out.
    NCollection_DataMap<TopoDS_Shape, std::pair<int, int>, TopTools_ShapeMapHasher> uses;
    for (const auto& [faces, taken] : {std::make_pair(&in, false), std::make_pair(&out, true)})
        for (const TopoDS_Face& face : *faces)
            for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
                if (!Bounding(e.Current())) continue;
                if (!uses.IsBound(e.Current())) uses.Bind(e.Current(), {0, 0});
                std::pair<int, int>& n = uses.ChangeFind(e.Current());
                ++(taken ? n.second : n.first);
            }
    for (NCollection_DataMap<TopoDS_Shape, std::pair<int, int>, TopTools_ShapeMapHasher>::Iterator i(uses); i.More();
         i.Next()) {
        const auto [put, took] = i.Value();
        const int after = put + (took > 0 ? 2 - took : 0);
        if (after != 0 && after != 2) return false;
    }
    return true;
}

bool WireCloses(const TopoDS_Wire& w, const TopoDS_Face& face) {
    BRepCheck_Wire wire(w);
    return wire.Closed() == BRepCheck_NoError && wire.Closed2d(face) == BRepCheck_NoError &&
           wire.Orientation(face) == BRepCheck_NoError;
}

// Whether no edge of the face that the change made touches an edge of another of its
// wires: the wires of a face lie apart. Only the edges whose boxes meet are measured.
bool WiresApart(const TopoDS_Face& face, const TopTools_MapOfShape& made) {
    struct Edge {
        TopoDS_Edge edge;
        int wire;
        Bnd_Box box;
    };
    int wires = 0;
    bool any = false;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next(), ++wires)
        for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More() && !any; e.Next())
            any = made.Contains(e.Current());
    if (wires < 2 || !any) return true;
    std::vector<Edge> edges;
    wires = 0;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next(), ++wires)
        for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (!Bounding(e.Current())) continue;
            edges.push_back({TopoDS::Edge(e.Current()), wires, Bnd_Box()});
            BRepBndLib::Add(e.Current(), edges.back().box, false);
            edges.back().box.Enlarge(Precision::Confusion());
        }
    for (const Edge& a : edges) {
        if (!made.Contains(a.edge)) continue;
        for (const Edge& b : edges) {
            if (b.wire == a.wire || a.box.IsOut(b.box)) continue;
            BRepExtrema_DistShapeShape distance(a.edge, b.edge);
            const double touch = BRep_Tool::Tolerance(a.edge) + BRep_Tool::Tolerance(b.edge) + Precision::Confusion();
            if (!distance.IsDone() || distance.Value() <= touch) return false;
        }
    }
    return true;
}

// Whether the face's wires, one of them new, cross none of the others (a round ending on a
// line where two faces touch can leave a face whose wires cross away from what it made),
// nest as an outer wire round its holes and are turned so that they bound the face: a
// round picked where a rounded rim meets a face's edge can leave a face of sound wires, one
// of them turned the wrong way.
bool WiresInOrder(const TopoDS_Face& face, const TopTools_MapOfShape& old) {
    int wires = 0;
    bool changed = false;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next(), ++wires)
        changed = changed || !old.Contains(w.Current());
    if (!changed) return true;
    BRepCheck_Face check(face);
    return (wires < 2 || check.IntersectWires() == BRepCheck_NoError) &&
           check.ClassifyWires() == BRepCheck_NoError && check.OrientationOfWires() == BRepCheck_NoError;
}

// Whether two faces that share no vertex meet along a line: a face the change made that
// only touches another at a point (a bevel of a floor's rim where the hole is tangent to a
// side) keeps the shell sound.
// Where the kernel cannot tell, they are taken to cross.
bool Crosses(const TopoDS_Face& made, const TopoDS_Face& other) {
    try {
        BRepExtrema_DistShapeShape distance(made, other);
        const double touch = BRep_Tool::Tolerance(made) + BRep_Tool::Tolerance(other) + Precision::Confusion();
        if (!distance.IsDone()) return true;
        if (distance.Value() > touch) return false;
        BRepAlgoAPI_Section section(made, other);
        if (!section.IsDone() || section.HasErrors()) return true;
        double length = 0.0;
        for (TopExp_Explorer e(section.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
            GProp_GProps props;
            BRepGProp::LinearProperties(e.Current(), props);
            length += props.Mass();
        }
        return length > 10 * touch;
    } catch (const Standard_Failure&) {
        return true;
    }
}

// A face the change made and what lies within reach of it, measured only as far as the
// faces asked about need: its quick box at once, the tight box of its edges and its own
// tight box (a torus's costs a search over its surface) when first asked.
class MadeReach {
  public:
    MadeReach(const TopoDS_Face& face, double reach) : face_(face), reach_(reach) {
        BRepBndLib::Add(face, quick_, true);
        quick_.Enlarge(reach + Precision::Confusion());
    }

    // Holds every point within reach of the face.
    const Bnd_Box& Quick() const { return quick_; }

    // Whether a tight box comes within reach of the face's edges. Each edge lies within its
    // tolerance of the face, so its tight box, grown by reach less that tolerance, lies
    // within the face's tight box grown by reach: a box it meets comes within reach of the face.
    bool EdgesReach(const Bnd_Box& tight) {
        if (!edgesMeasured_) {
            edgesMeasured_ = true;
            double tolerance = 0.0;
            for (TopExp_Explorer e(face_, TopAbs_EDGE); e.More(); e.Next()) {
                if (!BRep_Tool::IsGeometric(TopoDS::Edge(e.Current()))) continue;
                BRepBndLib::AddOptimal(e.Current(), edges_, false, false);
                tolerance = std::max(tolerance, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
            }
            const double grow = reach_ + Precision::Confusion() - tolerance;
            if (grow < 0.0) edges_.SetVoid();
            else edges_.Enlarge(grow);
        }
        return !edges_.IsVoid() && !edges_.IsOut(tight);
    }

    // Whether a tight box comes within reach of the face's tight box.
    bool Reaches(const Bnd_Box& tight) {
        if (!tightMeasured_) {
            tightMeasured_ = true;
            BRepBndLib::AddOptimal(face_, tight_, false, true);
            tight_.Enlarge(reach_ + Precision::Confusion());
        }
        return !tight_.IsOut(tight);
    }

  private:
    TopoDS_Face face_;
    double reach_;
    Bnd_Box quick_;
    Bnd_Box edges_, tight_;
    bool edgesMeasured_ = false, tightMeasured_ = false;
};

// Whether the face shares a vertex with a face the change made: the two meet there, and
// their tight boxes hold points within the vertex's tolerance of it.
bool SharesVertex(const TopoDS_Face& face, const TopTools_MapOfShape& madeVertices, double reach) {
    for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next())
        if (madeVertices.Contains(v.Current()) && 2 * BRep_Tool::Tolerance(TopoDS::Vertex(v.Current())) <= reach)
            return true;
    return false;
}

// Whether each edge of a face put in, other than those it made (checked whole with their
// edges), that no face taken out had is sound with its vertices: a round that carries on a
// face a bevel made before ends it on a new edge with a wall beside it, which the kernel
// may leave just past its vertex's tolerance, its faces and wires otherwise sound.
bool NewEdgesSound(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out,
                   const TopTools_MapOfShape& made) {
    TopTools_MapOfShape oldEdges, checked;
    for (const TopoDS_Face& face : out)
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            oldEdges.Add(e.Current());
    for (const TopoDS_Face& face : in) {
        if (made.Contains(face)) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            if (!oldEdges.Contains(e.Current()) && checked.Add(e.Current()) &&
                !BRepCheck_Analyzer(e.Current()).IsValid())
                return false;
    }
    return true;
}

} // namespace

bool HsChangedFacesSound(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out,
                         const TopTools_MapOfShape& made) {
    if (!ClosesAgain(in, out)) return false;
    // A wire a face taken out had was sound as it was.
    TopTools_MapOfShape old, madeEdges;
    for (const TopoDS_Face& face : out)
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next())
            old.Add(w.Current());
    for (TopTools_MapOfShape::Iterator f(made); f.More(); f.Next())
        for (TopExp_Explorer e(f.Key(), TopAbs_EDGE); e.More(); e.Next())
            madeEdges.Add(e.Current());
    for (const TopoDS_Face& face : in) {
        if (made.Contains(face)) continue;
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next())
            if (!old.Contains(w.Current()) && !WireCloses(TopoDS::Wire(w.Current()), face)) return false;
        if (!WiresApart(face, madeEdges) || !WiresInOrder(face, old)) return false;
    }
    return NewEdgesSound(in, out, made);
}

bool HsChangedNearMade(const std::vector<TopoDS_Face>& in, const std::vector<TopoDS_Face>& out,
                       const TopTools_MapOfShape& made, double reach) {
    std::vector<MadeReach> near;
    TopTools_MapOfShape madeVertices;
    for (TopTools_MapOfShape::Iterator f(made); f.More(); f.Next()) {
        if (f.Key().ShapeType() != TopAbs_FACE) continue;
        near.emplace_back(TopoDS::Face(f.Key()), reach);
        for (TopExp_Explorer v(f.Key(), TopAbs_VERTEX); v.More(); v.Next())
            madeVertices.Add(v.Current());
    }
    if (near.empty()) return true;
    for (const std::vector<TopoDS_Face>* faces : {&in, &out})
        for (const TopoDS_Face& face : *faces) {
            if (made.Contains(face) || SharesVertex(face, madeVertices, reach)) continue;
            // The quick boxes hold the tight ones: a made face whose quick box the face's
            // leaves apart is out of its reach, and only those left are measured tight.
            Bnd_Box quick;
            BRepBndLib::Add(face, quick, true);
            std::vector<MadeReach*> maybe;
            for (MadeReach& m : near)
                if (!m.Quick().IsOut(quick)) maybe.push_back(&m);
            if (maybe.empty()) return false;
            Bnd_Box tight;
            BRepBndLib::AddOptimal(face, tight, false, true);
            // The made faces' edges first: their own tight boxes only where the edges fall short.
            if (std::none_of(maybe.begin(), maybe.end(), [&tight](MadeReach* m) { return m->EdgesReach(tight); }) &&
                std::none_of(maybe.begin(), maybe.end(), [&tight](MadeReach* m) { return m->Reaches(tight); }))
                return false;
        }
    return true;
}

bool HsMadeFacesClear(const TopoDS_Shape& shape, const TopTools_MapOfShape& made) {
    struct Made {
        TopoDS_Face face;
        Bnd_Box box;
        TopTools_MapOfShape vertices;
    };
    std::vector<Made> faces;
    Bnd_Box all;
    for (TopTools_MapOfShape::Iterator f(made); f.More(); f.Next()) {
        if (f.Key().ShapeType() != TopAbs_FACE) continue;
        faces.push_back({TopoDS::Face(f.Key()), Bnd_Box(), {}});
        BRepBndLib::Add(f.Key(), faces.back().box, false);
        faces.back().box.Enlarge(BRep_Tool::Tolerance(faces.back().face) + Precision::Confusion());
        all.Add(faces.back().box);
        for (TopExp_Explorer v(f.Key(), TopAbs_VERTEX); v.More(); v.Next())
            faces.back().vertices.Add(v.Current());
    }
    TopTools_MapOfShape seen;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        if (made.Contains(f.Current()) || !seen.Add(f.Current())) continue;
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box, false);
        if (all.IsOut(box)) continue;
        const TopoDS_Face& other = TopoDS::Face(f.Current());
        for (const Made& m : faces) {
            if (m.box.IsOut(box)) continue;
            bool meets = false;
            for (TopExp_Explorer v(other, TopAbs_VERTEX); v.More() && !meets; v.Next())
                meets = m.vertices.Contains(v.Current());
            if (meets) continue;
            if (Crosses(m.face, other)) return false;
        }
    }
    return true;
}
