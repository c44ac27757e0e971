#include "hostsim/rebuild/HsRowShell.h"

#include <BRep_Tool.hxx>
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
    std::vector<bool> taken(groups_.size(), false), same(groups.size(), false);
    for (size_t g = 0; g < groups.size() && g < was.size(); ++g) {
        const long w = was[g];
        if (w < 0 || size_t(w) >= groups_.size() || taken[size_t(w)]) continue;
        same[g] = taken[size_t(w)] = SameFaces(groups_[size_t(w)], groups[g]);
    }
    // The faces that go and those that come; a face that does both stays as it was.
    HsShapeTable<Met> met;
    std::vector<const TopoDS_Face*> gone, came;
    auto go = [&](const Faces& faces) {
        for (const TopoDS_Face& f : faces) {
            Met& m = met.Bind(f, {f.Orientation(), Met::New});
            if (m.state != Met::New) return false; // met twice
            m.state = Met::Gone;
            gone.push_back(&f);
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

    std::vector<TopoDS_Shape> touched;
    size_t left = faces_;
    for (const TopoDS_Face* f : gone) {
        if (met.Seek(*f)->state != Met::Gone) continue;
        --left;
        ++changed_;
        if (!Count(*f, -1, touched)) return false;
    }
    for (const TopoDS_Face* f : came) {
        ++changed_;
        if (!Count(*f, +1, touched)) return false;
    }
    if (left + came.size() == 0 || !Joined(came, touched, left > 0)) return false;
    faces_ = left + came.size();
    groups_ = std::move(groups);
    rest_ = std::move(rest);
    return true;
}

bool HsRowShell::Count(const TopoDS_Face& face, int sign, std::vector<TopoDS_Shape>& touched) {
    return HsBrepSplit::ForEachEdgeUse(face, face.Orientation(), [&](const TopoDS_Shape& edge,
                                                                     TopAbs_Orientation way) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return true;
        if (way != TopAbs_FORWARD && way != TopAbs_REVERSED) return false;
        Uses& uses = edges_.Bind(edge, Uses{});
        if (!uses.bound) {
            uses.bound = true;
            ++entries_;
        }
        if (uses.touched != stamp_) {
            uses.touched = stamp_;
            touched.push_back(edge);
        }
        (way == TopAbs_FORWARD ? uses.forward : uses.reversed) += sign;
        if (sign > 0) {
            if (uses.count == 2) return false; // a third face on the edge: not closed
            if (uses.count++ == 0) ++live_;
            uses.faces[uses.count - 1] = face;
            return true;
        }
        for (int k = 0; k < uses.count; ++k)
            if (uses.faces[k].IsSame(face)) {
                uses.faces[k] = uses.faces[--uses.count];
                uses.faces[uses.count].Nullify();
                if (uses.count == 0) --live_;
                return true;
            }
        return false;
    });
}

bool HsRowShell::Joined(const std::vector<const TopoDS_Face*>& came, const std::vector<TopoDS_Shape>& touched,
                        bool anyLeft) {
    HsShapeTable<int> at; // each face's place in parent
    std::vector<int> parent;
    auto place = [&](const TopoDS_Face& face) {
        int& k = at.Bind(face, -1);
        if (k < 0) {
            k = int(parent.size());
            parent.push_back(k);
        }
        return k;
    };
    auto root = [&parent](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };
    for (const TopoDS_Face* f : came)
        place(*f);
    for (const TopoDS_Shape& edge : touched) {
        const Uses& uses = edges_.Bind(edge, Uses{});
        if (uses.count == 0 && uses.forward == 0 && uses.reversed == 0) continue;
        if (uses.count != 2 || uses.forward != 1 || uses.reversed != 1) return false;
        parent[size_t(root(place(uses.faces[0])))] = root(place(uses.faces[1]));
    }
    // Nothing changed: the shell is the one kept. Faces left on no changed edge would
    // stand apart from those that came.
    if (parent.empty()) return touched.empty();
    if (anyLeft && parent.size() == came.size()) return false;
    int roots = 0;
    for (size_t i = 0; i < parent.size(); ++i)
        roots += root(int(i)) == int(i);
    return roots == 1;
}
