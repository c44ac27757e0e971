#include "hostsim/rebuild/HsRowShell.h"

#include <unordered_map>
#include <utility>

#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"

namespace {

bool SameFaces(const HsRowShell::Faces& a, const HsRowShell::Faces& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (!a[k].IsEqual(b[k])) return false;
    return true;
}

// A face of the shell kept that goes, or one of the shell now that came.
struct Met {
    TopAbs_Orientation way;
    enum { New, Gone, Stays, Came } state;
};

// The place of a face never bound; a face that went keeps -1.
constexpr long kUnbound = -2;

// Faces of fewer wires cost little to count whole.
constexpr int kPairedWires = 8;

// The surface of a face that may take another's place: one that carries no location of
// its own and holds many wires; null for any other. at: where the face places it.
const Geom_Surface* PairedSurface(const TopoDS_Face& face, TopLoc_Location& at) {
    if (!face.Location().IsIdentity() || face.NbChildren() < kPairedWires) return nullptr;
    return BRep_Tool::Surface(face, at).get();
}

} // namespace

std::unique_ptr<HsRowShell> HsRowShell::Close(std::unique_ptr<HsRowShell> kept, const TopoDS_Shape& body,
                                              std::vector<Faces> groups, const std::vector<long>& was,
                                              Faces rest) {
    if (kept && kept->body_.IsEqual(body) && !kept->Worn() && kept->Change(groups, was, rest)) return kept;
    // Over no faces kept, every face comes and every edge is checked: the answer is the
    // whole shell's.
    std::unique_ptr<HsRowShell> fresh(new HsRowShell(body));
    if (!fresh->Change(groups, {}, rest)) return nullptr;
    return fresh;
}

bool HsRowShell::Change(std::vector<Faces>& groups, const std::vector<long>& was, Faces& rest) {
    ++stamp_;
    changed_ = 0;
    touched_.clear();
    std::vector<bool> taken(groups_.size(), false), same(groups.size(), false);
    for (size_t g = 0; g < groups.size() && g < was.size(); ++g) {
        const long w = was[g];
        if (w < 0 || size_t(w) >= groups_.size() || taken[size_t(w)]) continue;
        same[g] = taken[size_t(w)] = SameFaces(groups_[size_t(w)], groups[g]);
    }
    // The faces that go and those that come; a face that does both stays as it was.
    HsShapeTable<Met> met;
    std::vector<Going> going;
    std::vector<const TopoDS_Face*> came;
    auto go = [&](const Faces& faces) {
        for (const TopoDS_Face& f : faces) {
            Met& m = met.Bind(f, {f.Orientation(), Met::New});
            if (m.state != Met::New) return false; // met twice
            m.state = Met::Gone;
            going.push_back({&f});
        }
        return true;
    };
    auto come = [&](const Faces& faces) {
        for (const TopoDS_Face& f : faces) {
            Met& m = met.Bind(f, {f.Orientation(), Met::New});
            if (m.state == Met::New) {
                m.state = Met::Came;
                came.push_back(&f);
            } else if (m.state == Met::Gone && m.way == f.Orientation()) {
                m.state = Met::Stays;
            } else {
                return false; // met twice
            }
        }
        return true;
    };
    for (size_t g = 0; g < groups_.size(); ++g)
        if (!taken[g] && !go(groups_[g])) return false;
    if (!go(rest_)) return false;
    for (size_t g = 0; g < groups.size(); ++g)
        if (!same[g] && !come(groups[g])) return false;
    if (!come(rest)) return false;
    std::vector<Going> gone;
    for (const Going& g : going)
        if (met.Seek(*g.face)->state == Met::Gone) gone.push_back(g);
    Pair(gone, came);

    // Uses go before any come, so that an edge passed from one face to another is not
    // taken for a third face on it.
    std::vector<long> changed; // the places of the faces that came or changed
    size_t left = faces_;
    for (const Going& g : gone) {
        long& place = placeOf_.Bind(*g.face, kUnbound);
        if (place < 0) return false; // not of the shell kept
        const long at = place;
        ++changed_;
        if (g.by) continue; // below
        place = -1;
        --left;
        if (!CountFace(*g.face, at, -1)) return false;
    }
    for (const Going& g : gone) {
        if (!g.by) continue;
        // The face that takes the place of one that went keeps it: its edges change where
        // its wires do.
        long& place = placeOf_.Bind(*g.face, kUnbound);
        const long at = place;
        place = -1;
        long& by = placeOf_.Bind(*g.by, kUnbound);
        if (by >= 0) return false; // met twice
        placeEntries_ += by == kUnbound;
        by = at;
        bool differs = false;
        if (!CountDiffering(*g.face, *g.by, at, &differs)) return false;
        if (differs) changed.push_back(at);
    }
    for (const TopoDS_Face* f : came) {
        long& place = placeOf_.Bind(*f, kUnbound);
        if (place >= 0) return false; // met twice
        placeEntries_ += place == kUnbound;
        place = places_++;
        ++changed_;
        changed.push_back(place);
        if (!CountFace(*f, place, +1)) return false;
    }
    const size_t after = left + came.size();
    if (after == 0 || !Joined(changed, after > changed.size())) return false;
    faces_ = after;
    groups_ = std::move(groups);
    rest_ = std::move(rest);
    return true;
}

void HsRowShell::Pair(std::vector<Going>& gone, std::vector<const TopoDS_Face*>& came) {
    std::unordered_map<const Geom_Surface*, std::vector<size_t>> on; // gone faces by surface
    std::vector<TopLoc_Location> at(gone.size());
    for (size_t k = 0; k < gone.size(); ++k)
        if (const Geom_Surface* surface = PairedSurface(*gone[k].face, at[k])) on[surface].push_back(k);
    if (on.empty()) return;
    std::vector<const TopoDS_Face*> unpaired;
    for (const TopoDS_Face* f : came) {
        TopLoc_Location placed;
        const Geom_Surface* surface = PairedSurface(*f, placed);
        auto same = surface ? on.find(surface) : on.end();
        bool paired = false;
        for (size_t k = 0; same != on.end() && k < same->second.size() && !paired; ++k) {
            Going& g = gone[same->second[k]];
            if (g.by || g.face->Orientation() != f->Orientation() || !at[same->second[k]].IsEqual(placed)) continue;
            g.by = f;
            paired = true;
        }
        if (!paired) unpaired.push_back(f);
    }
    came.swap(unpaired);
}

bool HsRowShell::CountUse(const TopoDS_Shape& edge, TopAbs_Orientation o, long face, int sign) {
    if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return true;
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) return false;
    Uses& uses = edges_.Bind(edge, Uses{});
    if (!uses.bound) {
        uses.bound = true;
        ++entries_;
    }
    if (uses.touched != stamp_) {
        uses.touched = stamp_;
        touched_.push_back(edge);
    }
    (o == TopAbs_FORWARD ? uses.forward : uses.reversed) += sign;
    if (sign > 0) {
        if (uses.count == 2) return false; // a third face on the edge: not closed
        if (uses.count++ == 0) ++live_;
        uses.faces[uses.count - 1] = face;
        return true;
    }
    for (int k = 0; k < uses.count; ++k)
        if (uses.faces[k] == face) {
            uses.faces[k] = uses.faces[--uses.count];
            uses.faces[uses.count] = -1;
            if (uses.count == 0) --live_;
            return true;
        }
    return false;
}

bool HsRowShell::Count(const TopoDS_Shape& child, TopAbs_Orientation way, long face, int sign) {
    return HsBrepSplit::ForEachEdgeUseOf(child, way, [&](const TopoDS_Shape& edge, TopAbs_Orientation o) {
        return CountUse(edge, o, face, sign);
    });
}

bool HsRowShell::CountFace(const TopoDS_Face& face, long place, int sign) {
    return HsBrepSplit::ForEachEdgeUse(face, face.Orientation(), [&](const TopoDS_Shape& edge, TopAbs_Orientation o) {
        return CountUse(edge, o, place, sign);
    });
}

bool HsRowShell::CountDiffering(const TopoDS_Face& gone, const TopoDS_Face& by, long place, bool* changed) {
    // Both carry no location (PairedSurface): their children are read as stored.
    struct Held {
        TopAbs_Orientation way;
        enum { New, Gone, Shared, Came } state;
    };
    HsShapeTable<Held> held;
    held.Reserve(size_t(gone.NbChildren()));
    for (TopoDS_Iterator w(gone, false, false); w.More(); w.Next()) {
        Held& h = held.Bind(w.Value(), {w.Value().Orientation(), Held::New});
        if (h.state != Held::New) return false; // held twice
        h.state = Held::Gone;
    }
    std::vector<TopoDS_Shape> came;
    for (TopoDS_Iterator w(by, false, false); w.More(); w.Next()) {
        Held& h = held.Bind(w.Value(), {w.Value().Orientation(), Held::New});
        if (h.state == Held::Gone && h.way == w.Value().Orientation()) {
            h.state = Held::Shared;
        } else if (h.state == Held::New) {
            h.state = Held::Came;
            came.push_back(w.Value());
        } else {
            return false; // held twice
        }
    }
    // The uses of the wires that went first, as a wire that came may hold their edges.
    for (TopoDS_Iterator w(gone, false, false); w.More(); w.Next()) {
        if (held.Seek(w.Value())->state != Held::Gone) continue;
        *changed = true;
        if (!Count(w.Value(), TopAbs::Compose(w.Value().Orientation(), gone.Orientation()), place, -1))
            return false;
    }
    for (const TopoDS_Shape& w : came) {
        *changed = true;
        if (!Count(w, TopAbs::Compose(w.Orientation(), by.Orientation()), place, +1)) return false;
    }
    return true;
}

bool HsRowShell::Joined(const std::vector<long>& changed, bool anyLeft) {
    std::unordered_map<long, int> at; // each face's place in parent
    std::vector<int> parent;
    auto place = [&](long face) {
        auto [it, added] = at.emplace(face, int(parent.size()));
        if (added) parent.push_back(it->second);
        return it->second;
    };
    auto root = [&parent](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };
    for (long f : changed)
        place(f);
    for (const TopoDS_Shape& edge : touched_) {
        const Uses& uses = edges_.Bind(edge, Uses{});
        if (uses.count == 0 && uses.forward == 0 && uses.reversed == 0) continue;
        if (uses.count != 2 || uses.forward != 1 || uses.reversed != 1) return false;
        parent[size_t(root(place(uses.faces[0])))] = root(place(uses.faces[1]));
    }
    // Nothing changed: the shell is the one kept. Faces left on no changed edge would
    // stand apart from those that came.
    if (parent.empty()) return touched_.empty();
    if (anyLeft && parent.size() == changed.size()) return false;
    int roots = 0;
    for (size_t i = 0; i < parent.size(); ++i)
        roots += root(int(i)) == int(i);
    return roots == 1;
}
