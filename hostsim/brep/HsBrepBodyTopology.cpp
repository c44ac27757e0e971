// Bodies: the topology tables of a shape (its faces, loops, edges and vertices as
// entities), made at first read or carried over from the body before a rebuild, and
// the lifetime of those entities.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepEnum.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepTessellation.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>

namespace {

using Modified = HsBrepBody::Modified;

// The shapes an old sub-shape continues as: itself, and what the history says.
TopTools_ListOfShape Successors(const TopoDS_Shape& old, const Modified& modified) {
    TopTools_ListOfShape out;
    out.Append(old);
    if (!modified) return out;
    TopTools_ListOfShape more = modified(old);
    out.Append(more);
    return out;
}

void Merge(HsBrepAttributes::Values& into, const HsBrepAttributes::Values& from) {
    for (const auto& value : from)
        into.insert(value);
}

using EdgeUse = std::pair<HsBrepEdge*, TopoDS_Edge>; // the edge and its use, oriented in the face

// The uses of a wire (its seams dropped) as chains that each end where they start.
// A chain goes on with the next unused use, in the wire's order, that starts where it
// ends, so the wire may list its edges in any order: a band whose wire runs round part
// of one ring, down the seam, round the other ring and back gives two chains. A chain
// that finds no continuation ends there.
std::vector<std::vector<EdgeUse>> ClosedChains(const std::vector<EdgeUse>& uses) {
    std::vector<std::vector<EdgeUse>> chains;
    std::vector<bool> used(uses.size(), false);
    for (size_t first = 0; first < uses.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::vector<EdgeUse> chain = {uses[first]};
        const TopoDS_Vertex start = TopExp::FirstVertex(uses[first].second, true);
        size_t last = first;
        for (;;) {
            const TopoDS_Vertex end = TopExp::LastVertex(uses[last].second, true);
            if (end.IsNull() || end.IsSame(start)) break;
            size_t next = uses.size();
            for (size_t k = 1; k < uses.size() && next == uses.size(); ++k) {
                const size_t at = (last + k) % uses.size();
                if (!used[at] && TopExp::FirstVertex(uses[at].second, true).IsSame(end)) next = at;
            }
            if (next == uses.size()) break;
            used[next] = true;
            chain.push_back(uses[next]);
            last = next;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

} // namespace

HsBrepBody::HsBrepBody(const TopoDS_Shape& shape, const HsFaceFeatureNames& features)
    : HsBrepEntity<IBody2>("IBody", this, kvSelBody), shape_(shape) {
    Build(features);
}

HsBrepBody::~HsBrepBody() = default;

HsBrepBody* HsBrepBody::NewTransient(const TopoDS_Shape& shape) {
    return HsMakeTransient<HsBrepBody>(shape);
}

void HsBrepBody::Build(const HsFaceFeatureNames& features, const Topology* previous) {
    auto topo = std::make_unique<Topology>();
    TopExp::MapShapes(shape_, TopAbs_FACE, topo->faceMap);
    // The host's faces have no seams: a cylinder band is bounded by two circle loops,
    // a cone by its circle and a point loop at the apex. A seam is an edge that joins
    // one periodic face to itself.
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge;
    TopExp::MapShapesAndAncestors(shape_, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
    auto isSeam = [&](const TopoDS_Edge& e) {
        const int i = facesOfEdge.FindIndex(e);
        if (!i || facesOfEdge(i).IsEmpty()) return false;
        const TopoDS_Face f = TopoDS::Face(facesOfEdge(i).First());
        for (const TopoDS_Shape& g : facesOfEdge(i))
            if (!g.IsSame(f)) return false;
        return BRep_Tool::IsClosed(e, f);
    };
    TopTools_IndexedMapOfShape allEdges, allVertices;
    TopExp::MapShapes(shape_, TopAbs_EDGE, allEdges);
    TopExp::MapShapes(shape_, TopAbs_VERTEX, allVertices);
    TopTools_MapOfShape ends; // vertices of edges with two ends; a closed edge has none
    for (int i = 1; i <= allEdges.Extent(); ++i) {
        const TopoDS_Edge& e = TopoDS::Edge(allEdges(i));
        if (BRep_Tool::Degenerated(e) || isSeam(e)) continue;
        topo->edgeMap.Add(e);
        TopoDS_Vertex first, last;
        TopExp::Vertices(e, first, last);
        if (!first.IsNull() && !last.IsNull() && !first.IsSame(last)) ends.Add(first), ends.Add(last);
    }
    for (int i = 1; i <= allVertices.Extent(); ++i)
        if (ends.Contains(allVertices(i))) topo->vertexMap.Add(allVertices(i));

    auto own = [&](auto* object) {
        topo->owned.emplace_back(object);
        return object;
    };
    for (int i = 1; i <= topo->vertexMap.Extent(); ++i)
        topo->vertices.push_back(own(new HsBrepVertex(this, TopoDS::Vertex(topo->vertexMap(i)))));
    for (int i = 1; i <= topo->edgeMap.Extent(); ++i) {
        TopoDS_Edge edge = TopoDS::Edge(topo->edgeMap(i).Oriented(TopAbs_FORWARD));
        HsBrepEdge* made = own(new HsBrepEdge(this, edge));
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last);
        const int firstAt = first.IsNull() ? 0 : topo->vertexMap.FindIndex(first);
        const int lastAt = last.IsNull() ? 0 : topo->vertexMap.FindIndex(last);
        HsBrepVertex* start = firstAt ? topo->vertices[firstAt - 1] : nullptr;
        HsBrepVertex* end = lastAt ? topo->vertices[lastAt - 1] : nullptr;
        if (start) start->Edges().push_back(made);
        if (end && end != start) end->Edges().push_back(made);
        if (start && start == end)
            made->SetVertices(nullptr, nullptr); // closed: no end vertices
        else
            made->SetVertices(start, end);
        topo->edges.push_back(made);
    }
    // The last name given for a face holds.
    NCollection_DataMap<TopoDS_Shape, const std::wstring*, TopTools_ShapeMapHasher> names;
    for (const auto& named : features)
        names.Bind(named.first, &named.second);
    LoopsByWire oldLoops;
    if (previous)
        for (HsBrepFace* face : previous->faces)
            for (HsBrepLoop* loop : face->Loops())
                if (!loop->CoEdges().empty()) oldLoops.Bind(loop->Shape(), loop);
    for (int i = 1; i <= topo->faceMap.Extent(); ++i) {
        TopoDS_Face face = TopoDS::Face(topo->faceMap(i));
        HsBrepFace* made = own(new HsBrepFace(this, face));
        if (const std::wstring* const* name = names.Seek(face)) made->SetFeatureName(**name);
        if (!topo->faces.empty()) topo->faces.back()->SetNext(made);
        topo->faces.push_back(made);

        if (!previous || !CopyLoops(*topo, made, *previous)) MakeLoops(*topo, made, oldLoops, previous);
    }
    // Successors around each loop; partners: the other uses of the same edge, in turn.
    for (HsBrepEdge* edge : topo->edges) {
        auto& uses = edge->CoEdges();
        for (size_t k = 0; k < uses.size(); ++k) {
            HsBrepCoEdge* c = uses[k];
            auto& ring = c->Loop()->CoEdges();
            const size_t at = std::find(ring.begin(), ring.end(), c) - ring.begin();
            HsBrepCoEdge* partner = uses.size() > 1 ? uses[(k + 1) % uses.size()] : nullptr;
            c->Link(ring[(at + 1) % ring.size()], partner);
        }
    }
    current_ = std::move(topo);
}

TopoDS_Wire HsBrepBody::OuterWireOf(Topology& topo, const TopoDS_Face& face, const Topology* before) {
    TopLoc_Location location;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, location);
    int wires = 0;
    for (TopoDS_Iterator w(face); w.More() && wires < 2; w.Next())
        ++wires;
    if (wires < 2 || surface.IsNull()) return BRepTools::OuterWire(face);
    // The kernel's outer wire is the one whose parameter bounds hold all others'. A
    // wire the replaced shape had on the same surface has the same bounds: only new
    // wires are bounded again (on a face of many holes, most of its wires).
    const Topology::WireBounds* outer = nullptr;
    std::vector<const Topology::WireBounds*> all;
    bool anyKept = false;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
        const TopoDS_Wire wire = TopoDS::Wire(w.Current());
        const Topology::WireBounds* kept = before ? before->wireBounds.Seek(wire) : nullptr;
        Topology::WireBounds bounds;
        if (kept && kept->wire.IsEqual(wire) && kept->surface == surface && kept->location.IsEqual(location)) {
            bounds = *kept;
            anyKept = true;
        } else {
            bounds = {wire, surface, location};
            BRepTools::UVBounds(face, wire, bounds.u0, bounds.u1, bounds.v0, bounds.v1);
        }
        const Topology::WireBounds* bound = topo.wireBounds.Bound(wire, bounds);
        all.push_back(bound);
        if (!outer || bound->u0 < outer->u0) outer = bound;
    }
    // Taken only where its bounds hold every other's clearly; else, and where no bounds
    // were kept, the kernel decides.
    if (!anyKept) return BRepTools::OuterWire(face);
    constexpr double kClear = 1e-7;
    for (const Topology::WireBounds* b : all)
        if (b != outer && !(b->u0 > outer->u0 + kClear && b->u1 < outer->u1 - kClear &&
                            b->v0 > outer->v0 + kClear && b->v1 < outer->v1 - kClear))
            return BRepTools::OuterWire(face);
    return outer->wire;
}

void HsBrepBody::MakeLoops(Topology& topo, HsBrepFace* made, const LoopsByWire& previous, const Topology* before) {
    auto own = [&](auto* object) {
        topo.owned.emplace_back(object);
        return object;
    };
    const TopoDS_Face& face = made->Shape();
    // Outer loop first, then the others in the face's order, each wire as it lies
    // in the oriented face.
    const TopoDS_Wire outer = OuterWireOf(topo, face, before);
    std::vector<TopoDS_Wire> wires;
    for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
        const TopoDS_Wire found = TopoDS::Wire(w.Current());
        if (!outer.IsNull() && found.IsSame(outer))
            wires.insert(wires.begin(), found);
        else
            wires.push_back(found);
    }
    for (const TopoDS_Wire& wire : wires) {
        if (CopyLoop(topo, made, wire, wire.IsSame(outer), previous)) continue;
        // Without seams one wire can hold several closed chains; each is a loop.
        std::vector<EdgeUse> uses;
        int pointLoops = 0;
        for (BRepTools_WireExplorer x(wire, face); x.More(); x.Next()) {
            const TopoDS_Edge& edge = x.Current();
            if (BRep_Tool::Degenerated(edge)) {
                ++pointLoops;
                continue;
            }
            const TopAbs_Orientation o =
                edge.Orientation(); // the explorer's own answer can miss the wire's turn
            const int at = topo.edgeMap.FindIndex(edge);
            if ((o != TopAbs_FORWARD && o != TopAbs_REVERSED) || !at) continue;
            uses.emplace_back(topo.edges[at - 1], edge);
        }
        const std::vector<std::vector<EdgeUse>> chains = ClosedChains(uses);
        bool first = true;
        for (const auto& chain : chains) {
            TopoDS_Wire piece = wire;
            if (chains.size() > 1 || pointLoops > 0) {
                BRep_Builder builder;
                builder.MakeWire(piece);
                for (const auto& use : chain)
                    builder.Add(piece, use.second);
            }
            HsBrepLoop* loop = own(new HsBrepLoop(this, made, piece, first && wire.IsSame(outer)));
            first = false;
            for (const auto& use : chain) {
                auto* coedge = own(
                    new HsBrepCoEdge(this, loop, use.first, use.second.Orientation() == TopAbs_FORWARD));
                loop->CoEdges().push_back(coedge);
                use.first->CoEdges().push_back(coedge);
            }
            if (!made->Loops().empty()) made->Loops().back()->SetNext(loop);
            made->Loops().push_back(loop);
        }
        // An apex or a pole is a loop without coedges.
        for (int k = 0; k < pointLoops; ++k) {
            TopoDS_Wire none;
            BRep_Builder().MakeWire(none);
            HsBrepLoop* loop = own(new HsBrepLoop(this, made, none, false));
            if (!made->Loops().empty()) made->Loops().back()->SetNext(loop);
            made->Loops().push_back(loop);
        }
    }
}

bool HsBrepBody::NewEdgesOf(const Topology& topo, HsBrepLoop& old, std::vector<HsBrepEdge*>& edges) {
    for (HsBrepCoEdge* coedge : old.CoEdges()) {
        const int e = topo.edgeMap.FindIndex(coedge->Edge()->Shape());
        if (!e) return false;
        edges.push_back(topo.edges[size_t(e) - 1]);
    }
    return true;
}

void HsBrepBody::AddLoop(Topology& topo, HsBrepFace* made, HsBrepLoop& old, bool outer,
                         const std::vector<HsBrepEdge*>& edges, size_t& next) {
    auto* loop = new HsBrepLoop(this, made, old.Shape(), outer);
    topo.owned.emplace_back(loop); // owned at once, as MakeLoops owns what it makes
    for (HsBrepCoEdge* oldCoEdge : old.CoEdges()) {
        HsBrepEdge* edge = edges[next++];
        auto* coedge = new HsBrepCoEdge(this, loop, edge, oldCoEdge->Forward());
        topo.owned.emplace_back(coedge);
        loop->CoEdges().push_back(coedge);
        edge->CoEdges().push_back(coedge);
    }
    if (!made->Loops().empty()) made->Loops().back()->SetNext(loop);
    made->Loops().push_back(loop);
}

bool HsBrepBody::CopyLoops(Topology& topo, HsBrepFace* made, const Topology& previous) {
    // A face the last shape had as it is (a rebuild that changed other features) has
    // the same loops: they are made again from the old face's, without exploring its wires.
    const TopoDS_Face& face = made->Shape();
    const int at = previous.faceMap.FindIndex(face);
    if (!at) return false;
    HsBrepFace* old = previous.faces[size_t(at) - 1];
    if (!old->Shape().IsEqual(face)) return false;
    std::vector<HsBrepEdge*> edges; // the new edge of each old coedge, in turn
    for (HsBrepLoop* loop : old->Loops())
        if (!NewEdgesOf(topo, *loop, edges)) return false;
    size_t next = 0;
    for (HsBrepLoop* oldLoop : old->Loops())
        AddLoop(topo, made, *oldLoop, oldLoop->Outer(), edges, next);
    return true;
}

bool HsBrepBody::CopyLoop(Topology& topo, HsBrepFace* made, const TopoDS_Wire& wire, bool outer,
                          const LoopsByWire& previous) {
    // A wire the last shape had whole as one loop, on the same surface (a face made
    // again with the wires of its unchanged neighbours), runs the same way: its loop is
    // made again from the old one, without exploring the wire on the face.
    HsBrepLoop* const* found = previous.Seek(wire);
    if (!found || !(*found)->Shape().IsEqual(wire)) return false;
    HsBrepLoop& old = **found;
    TopLoc_Location a, b;
    if (BRep_Tool::Surface(made->Shape(), a) != BRep_Tool::Surface(old.Face()->Shape(), b) || !a.IsEqual(b))
        return false;
    size_t uses = 0; // the wire's edges the new topology makes coedges of, as MakeLoops counts them
    for (TopoDS_Iterator e(wire, false, false); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Value());
        const TopAbs_Orientation o = edge.Orientation();
        if (BRep_Tool::Degenerated(edge)) return false;
        if ((o == TopAbs_FORWARD || o == TopAbs_REVERSED) && topo.edgeMap.Contains(edge)) ++uses;
    }
    std::vector<HsBrepEdge*> edges;
    if (uses != old.CoEdges().size() || !NewEdgesOf(topo, old, edges)) return false;
    size_t next = 0;
    AddLoop(topo, made, old, outer, edges, next);
    return true;
}

void HsBrepBody::Replace(const TopoDS_Shape& shape, const Modified& modified) {
    // The same shape again (a rebuild that changed nothing of it) keeps its entities.
    if (shape.IsEqual(shape_)) return;
    Topology& old = Topo();
    HsFaceFeatureNames features;
    for (HsBrepFace* face : old.faces) {
        if (face->FeatureName().empty()) continue;
        for (const TopoDS_Shape& s : Successors(face->Shape(), modified))
            if (s.ShapeType() == TopAbs_FACE) features.emplace_back(TopoDS::Face(s), face->FeatureName());
    }
    Retire();
    shape_ = shape;
    Build(features, retired_.back().get());
    CarryAttributes(*retired_.back(), *this, modified);
}

void HsBrepBody::Renew(const TopoDS_Shape& shape, std::shared_ptr<const HsFaceFeatureNames> features) {
    if (shape.IsEqual(shape_)) {
        if (!current_) {
            names_ = std::move(features);
            return;
        }
        if (features)
            for (const auto& named : *features)
                if (HsBrepFace* face = FindFace(named.first)) face->SetFeatureName(named.second);
        return;
    }
    // Entities read since the last rebuild will likely be read again: they are made now,
    // taking over the loops of the faces kept. Values set on an entity go on with the
    // same sub-shape of the new shape, so those are made now too.
    const bool now = current_ && (read_ || HasAttributes(*current_));
    Retire();
    shape_ = shape;
    names_ = std::move(features);
    if (!now) return;
    Build(names_ ? *names_ : HsFaceFeatureNames{}, retired_.back().get());
    names_.reset();
    CarryAttributes(*retired_.back(), *this, {});
    read_ = false;
}

void HsBrepBody::Retire() {
    meshed_ = false;
    read_ = false;
    if (current_) retired_.push_back(std::move(current_));
}

HsBrepBody::Topology& HsBrepBody::Topo() const {
    Settle();
    read_ = true;
    if (!current_) {
        HsBrepBody* self = const_cast<HsBrepBody*>(this);
        self->Build(names_ ? *names_ : HsFaceFeatureNames{});
        self->names_.reset();
    }
    return *current_;
}

bool HsBrepBody::HasAttributes(const Topology& topology) {
    for (const HsBrepVertex* v : topology.vertices)
        if (!v->AttributeValues().empty()) return true;
    for (const HsBrepEdge* e : topology.edges)
        if (!e->AttributeValues().empty() || (e->CurveIfMade() && !e->CurveIfMade()->AttributeValues().empty()))
            return true;
    for (const HsBrepFace* f : topology.faces) {
        if (!f->AttributeValues().empty() || (f->SurfaceIfMade() && !f->SurfaceIfMade()->AttributeValues().empty()))
            return true;
        for (HsBrepLoop* loop : const_cast<HsBrepFace*>(f)->Loops()) {
            if (!loop->AttributeValues().empty()) return true;
            for (const HsBrepCoEdge* coedge : loop->CoEdges())
                if (!coedge->AttributeValues().empty()) return true;
        }
    }
    return false;
}

std::shared_ptr<const void> HsBrepBody::KeepEntities() const {
    Topo();
    // An entity does not know which of the body's shapes it belongs to: all are kept.
    auto all = std::make_shared<std::vector<std::shared_ptr<Topology>>>(retired_);
    all->push_back(current_);
    return all;
}

namespace {

// The body of the first of the entity kinds the object is, or null.
template <class... Entities> HsBrepBody* BodyOfAny(IUnknown* object) {
    HsBrepBody* body = nullptr;
    auto of = [](const auto* entity) { return entity ? entity->Body() : nullptr; };
    ((body = body ? body : of(dynamic_cast<Entities*>(object))), ...);
    return body;
}

} // namespace

std::shared_ptr<const void> HsBrepKeepEntity(IUnknown* entity) {
    HsBrepBody* body = BodyOfAny<HsBrepFace, HsBrepEdge, HsBrepVertex, HsBrepLoop, HsBrepCoEdge>(entity);
    return body ? body->KeepEntities() : nullptr;
}

void HsBrepBody::FreeRetired(const std::unordered_set<const IDispatch*>& pinned) {
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(),
                                  [&pinned](const std::shared_ptr<Topology>& topology) {
                                      return topology.use_count() == 1 && !Held(*topology, pinned);
                                  }),
                   retired_.end());
}

bool HsBrepBody::Held(const Topology& topology, const std::unordered_set<const IDispatch*>& pinned) {
    // Entities of one shape point at each other (loops at faces, coedges at edges, a
    // surface at its face): one held keeps them all.
    for (const HsOwned<HsObject>& object : topology.owned)
        if (object->References() > 0 || pinned.count(object->HostIdentity())) return true;
    for (const HsBrepFace* face : topology.faces)
        if (face->SurfaceIfMade() && face->SurfaceIfMade()->References() > 0) return true;
    for (const HsBrepEdge* edge : topology.edges)
        if (edge->CurveIfMade() && edge->CurveIfMade()->References() > 0) return true;
    return false;
}

void HsBrepBody::CarryAttributes(Topology& from, HsBrepBody& to, const Modified& modified) {
    for (HsBrepVertex* v : from.vertices)
        if (!v->AttributeValues().empty())
            for (const TopoDS_Shape& s : Successors(v->Shape(), modified))
                if (HsBrepVertex* n = to.FindVertex(s)) Merge(n->AttributeValues(), v->AttributeValues());
    for (HsBrepEdge* e : from.edges)
        for (const TopoDS_Shape& s : Successors(e->Shape(), modified))
            if (HsBrepEdge* n = to.FindEdge(s)) {
                Merge(n->AttributeValues(), e->AttributeValues());
                // A curve nobody asked for holds no attributes.
                HsBrepCurve* curve = e->CurveIfMade();
                if (curve && !curve->AttributeValues().empty())
                    Merge(n->Curve()->AttributeValues(), curve->AttributeValues());
            }
    for (HsBrepFace* f : from.faces)
        for (const TopoDS_Shape& s : Successors(f->Shape(), modified)) {
            HsBrepFace* n = to.FindFace(s);
            if (!n) continue;
            Merge(n->AttributeValues(), f->AttributeValues());
            HsBrepSurface* surface = f->SurfaceIfMade();
            if (surface && !surface->AttributeValues().empty())
                Merge(n->Surface()->AttributeValues(), surface->AttributeValues());
            // Loops and coedges continue in their places when the face keeps its shape.
            if (n->Loops().size() != f->Loops().size()) continue;
            for (size_t l = 0; l < f->Loops().size(); ++l) {
                HsBrepLoop* loop = f->Loops()[l];
                HsBrepLoop* other = n->Loops()[l];
                Merge(other->AttributeValues(), loop->AttributeValues());
                if (other->CoEdges().size() != loop->CoEdges().size()) continue;
                for (size_t k = 0; k < loop->CoEdges().size(); ++k)
                    Merge(other->CoEdges()[k]->AttributeValues(), loop->CoEdges()[k]->AttributeValues());
            }
        }
}

HsBrepFace* HsBrepBody::FindFace(const TopoDS_Shape& face) const {
    const Topology& topo = Topo();
    const int i = topo.faceMap.FindIndex(face);
    return i ? topo.faces[i - 1] : nullptr;
}
HsBrepEdge* HsBrepBody::FindEdge(const TopoDS_Shape& edge) const {
    const Topology& topo = Topo();
    const int i = topo.edgeMap.FindIndex(edge);
    return i ? topo.edges[i - 1] : nullptr;
}
HsBrepVertex* HsBrepBody::FindVertex(const TopoDS_Shape& vertex) const {
    const Topology& topo = Topo();
    const int i = topo.vertexMap.FindIndex(vertex);
    return i ? topo.vertices[i - 1] : nullptr;
}
HsBrepFace* HsBrepBody::OwnFace(IFace* face) const {
    Settle();
    HsBrepFace* f = HsBrepFaceOf(face);
    if (!f || f->Body() != this) return nullptr;
    return FindFace(f->Shape()) == f ? f : nullptr;
}
