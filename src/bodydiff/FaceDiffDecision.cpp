// The decision of a face pair: interaction type, status, and the searches and tests
// it runs on the two faces' loops.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bodydiff/BDiffLoopIndex.h"
#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/FaceDiff.h"
#include "bodydiff/BodyDiffListItems.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {
MOD_LOOP LoopAt(const MDLEntityList& list, int i) {
    return MOD_LOOP(static_cast<ILoop*>(list.GetAt(i)));
}
MOD_EDGE EdgeAt(const MDLEntityList& list, int i) {
    return MOD_EDGE(static_cast<IEdge*>(list.GetAt(i)));
}
// Two null faces do not count as the same face.
bool SameFace(const MOD_FACE& a, const MOD_FACE& b) {
    return a.host_face() && a.host_face() == b.host_face();
}

} // namespace

double BDiffTolerance() {
    return GetBDiffOptions().GetTolerance();
}
double BDiffFineTolerance() {
    return GetBDiffOptions().GetFineTolerance();
}
bool BDiffNear(const MILPosition& a, const MILPosition& b) {
    return a.IsNear(b, BDiffTolerance());
}
// Vectors whose angle cannot be measured are not parallel. With a fine tolerance of 0.001, an
// angle of 0.0005 passes, and 3.1411 passes only when opposite directions are allowed.
bool BDiffParallel(const MILVector& a, const MILVector& b, bool oppositeToo) {
    double angle = 0.0;
    if (!a.MILAngleBetween(b, angle)) return false;
    const double ft = BDiffFineTolerance();
    if (-ft < angle && angle < ft) return true;
    return oppositeToo && BDiffPi - ft < angle && angle < BDiffPi + ft;
}
double BDiffBoxVolume(const MILBox& box) {
    double v = 1.0;
    for (const MILInterval& r : {box.XRange(), box.YRange(), box.ZRange()}) {
        const double l = r.Length();
        // A flat box keeps a usable measure: extents 2, 3 and 0 give 6 instead of 0.
        v *= std::fabs(l) < 1e-4 ? 1.0 : l;
    }
    return v;
}

// Needs both boxes to be set. Equal loop counts settle the type before the boxes are looked at.
// The same-box test comes before containment, since a box could also be said to contain its equal.
// m_containing is meaningful only with type 1, where it steers which inner loops are tried against
// which outer loops.
void FaceDiff::ClassifyInteraction() {
    MDLEntityList outer1, inner1, outer2, inner2;
    m_face1.outer_and_inner_loops(outer1, inner1);
    m_face2.outer_and_inner_loops(outer2, inner2);
    if (outer1.GetCount() == outer2.GetCount() && inner1.GetCount() == inner2.GetCount()) {
        m_interaction = 0;
    } else if (m_box1.MILSameBox(m_box2)) {
        m_interaction = 3;
    } else if (MILBox::MILBoxContains(&m_box1, &m_box2)) {
        m_interaction = 1;
        m_containing = 1;
    } else if (MILBox::MILBoxContains(&m_box2, &m_box1)) {
        m_interaction = 1;
        m_containing = 2;
    } else {
        m_interaction = 4;
    }
}

// Needs the interaction type from ClassifyInteraction. Contact between the boundaries is sought
// first through loop starts, then through edges lying on each other; only without either do the
// closed-face, sample and area tests run. If those fail too, the type becomes 2 and the pair is
// separate.
unsigned FaceDiff::DecideStatus() {
    auto finish = [this](unsigned status) {
        m_status = status;
        // Statuses 2 and 4 leave the pair unresolved.
        m_resolved = status == 0 || status == 1 || status == 3;
        return m_status;
    };
    // An earlier edge match already ties these faces together, so the only question left is
    // whether the rest of the boundary agrees.
    if (CheckDecidedByEdges()) return finish(BoundariesEqual() ? 0 : 3);
    MOD_VERTEX v1, v2;
    MOD_COEDGE c1, c2;
    if (!FindLoopPair(v1, v2, c1, c2)) {
        // Fresh handles are needed, because the edge search gives up when both handles it receives
        // are filled.
        MOD_COEDGE s1, s2;
        MILPosition point;
        if (FindSharedEdge(s1, s2, point)) {
            m_edgeTouch = 1;
        } else {
            // The tests run from cheap to costly: loop counts, then point samples, then a solid
            // intersection.
            if (AreClosedFaces()) return finish(0);
            if (IsCoveredBySamples()) return finish(3);
            if (OverlapsByArea()) return finish(3);
            m_interaction = 2;
        }
    }
    switch (m_interaction) {
    case 0:
        if (BoundariesEqual()) return finish(0);
        // Loop counts agree but the boundaries do not. Overlapping corners mean one face that has
        // changed; otherwise the faces merely touch and are not a pair.
        return finish(CornersOverlap() ? 3 : 4);
    case 1:
        // VerticesTouch answers false in this class, so type 1 ends as status 3.
        return finish(VerticesTouch(v1, v2) ? 1 : 3);
    case 2:
        IsSeparate();
        return finish(2);
    default:
        // Types 3 and 4 have different loop counts, so their boundaries cannot be equal and need
        // no comparison.
        return finish(3);
    }
}

// Both faces must carry the edge mark, and some edge of face 1 must have a recorded partner
// bordering face 2. Only a positive answer is cached; a negative one is worked out again, since
// comparing other pairs can add records in the meantime.
bool FaceDiff::CheckDecidedByEdges() {
    if (m_decided) return true;
    if (!EDGE_RESOLVED_ATTRIBUTE::Find(m_face1) || !EDGE_RESOLVED_ATTRIBUTE::Find(m_face2)) return false;
    MDLEntityList edges;
    m_face1.edges(edges);
    for (int i = 0; i < edges.GetCount(); ++i) {
        EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(EdgeAt(edges, i));
        if (!attribute || attribute->GetRecordCount() == 0) continue;
        // Record 0 gives the partner in set 2. Face 2 may lie on either side of that edge, so both
        // are checked.
        const MOD_COEDGE coedge = attribute->GetRecord(0)->GetEdge2().first_coedge();
        if (SameFace(m_face2, coedge.face()) || SameFace(m_face2, coedge.partner_face())) {
            m_decided = 1;
            return true;
        }
    }
    return false;
}

// Tries outer loops against outer loops first and inner against inner last. True can come with
// null coedges, when the loops share only a start point.
bool FaceDiff::FindLoopPair(MOD_VERTEX& vertex1, MOD_VERTEX& vertex2, MOD_COEDGE& coedge1,
                            MOD_COEDGE& coedge2) {
    MDLEntityList outer1, inner1, outer2, inner2;
    m_face1.outer_and_inner_loops(outer1, inner1);
    m_face2.outer_and_inner_loops(outer2, inner2);
    auto tryAll = [&](const MDLEntityList& a, const MDLEntityList& b) {
        for (int i = 0; i < a.GetCount(); ++i)
            for (int j = 0; j < b.GetCount(); ++j)
                if (FindStartCoEdges(LoopAt(a, i), LoopAt(b, j), vertex1, vertex2, coedge1, coedge2)) return true;
        return false;
    };
    if (tryAll(outer1, outer2)) return true;
    // When one face encloses the other, a hole of the larger can follow the outer boundary of the
    // smaller, so its inner loops are tried against the other's outer loops.
    if (m_interaction == 1 && m_containing == 1 && tryAll(inner1, outer2)) return true;
    if (m_interaction == 1 && m_containing == 2 && tryAll(outer1, inner2)) return true;
    return tryAll(inner1, inner2);
}

bool FaceDiff::FindSharedEdge(MOD_COEDGE& coedge1, MOD_COEDGE& coedge2, MILPosition& point) {
    MDLEntityList outer1, inner1, outer2, inner2;
    m_face1.outer_and_inner_loops(outer1, inner1);
    m_face2.outer_and_inner_loops(outer2, inner2);
    const bool singleEdge = GetBDiffOptions().GetSingleEdgeFlag() == 1;
    auto tryAll = [&](const MDLEntityList& a, const MDLEntityList& b, bool classCondition) {
        for (int i = 0; i < a.GetCount(); ++i) {
            for (int j = 0; j < b.GetCount(); ++j) {
                const MOD_LOOP l1 = LoopAt(a, i), l2 = LoopAt(b, j);
                // With the option set, loops of like role are compared only if each has exactly
                // one coedge. The mixed searches below ignore the option.
                if (classCondition && (LoopClass(l1) != 1 || LoopClass(l2) != 1)) continue;
                if (LoopsShareEdge(l1, l2, coedge1, coedge2, point)) return true;
            }
        }
        return false;
    };
    if (tryAll(outer1, outer2, singleEdge)) return true;
    if (tryAll(inner1, inner2, singleEdge)) return true;
    if (m_interaction == 1 && m_containing == 1 && tryAll(inner1, outer2, false)) return true;
    if (m_interaction == 1 && m_containing == 2 && tryAll(outer1, inner2, false)) return true;
    return false;
}

// Looks for one edge's midpoint lying on the other edge and returns that midpoint as the shared
// point. For collinear edges 0 to 10 and 0 to 4, the second midpoint 2 lies on the first edge, so
// the point is 2. Trying both directions finds the contact whichever edge is longer.
bool FaceDiff::LoopsShareEdge(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_COEDGE& coedge1,
                              MOD_COEDGE& coedge2, MILPosition& point) {
    if (!coedge1.is_null() && !coedge2.is_null()) return false;
    MDLEntityList a, b;
    loop1.coedges(a);
    loop2.coedges(b);
    for (int i = 0; i < a.GetCount(); ++i) {
        const MOD_COEDGE ca = BodyDiffCoEdgeAt(a, i);
        const MILPosition ma = ca.mid_position();
        for (int j = 0; j < b.GetCount(); ++j) {
            const MOD_COEDGE cb = BodyDiffCoEdgeAt(b, j);
            const MILPosition mb = cb.mid_position();
            MILPosition q1, q2;
            ca.edge().closest_point(mb, 0, q1);
            if (BDiffNear(mb, q1)) {
                coedge1 = ca, coedge2 = cb, point = mb;
                return true;
            }
            cb.edge().closest_point(ma, 0, q2);
            if (BDiffNear(ma, q2)) {
                coedge1 = ca, coedge2 = cb, point = ma;
                return true;
            }
        }
    }
    return false;
}

int FaceDiff::LoopClass(const MOD_LOOP& loop) {
    const int n = loop.num_coedges();
    // Three coedges give class 0, one gives 1 and none gives 2, the class compared as a point
    // loop.
    return n >= 2 ? 0 : n == 1 ? 1 : 2;
}

bool FaceDiff::CompareLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2) {
    const int c = LoopClass(loop1);
    if (c != LoopClass(loop2)) return false;
    if (c == 0) return CompareMultiEdgeLoops(loop1, loop2);
    if (c == 1) return CompareSingleEdgeLoops(loop1, loop2);
    return ComparePointLoops(loop1, loop2);
}

// Such faces have no boundary to compare, so equality rests on the surface test that ran before
// the decision.
bool FaceDiff::AreClosedFaces() {
    return (m_kind == 2 || m_kind == 3 || m_kind == 4) && m_face1.num_valid_loops() == 0 &&
           m_face2.num_valid_loops() == 0;
}

std::vector<MILParPos> FaceDiff::GridSamples(const double* bounds) {
    const double du = (bounds[1] - bounds[0]) / 4, dv = (bounds[3] - bounds[2]) / 4;
    // Written as a negation so that a range that is not a number is refused along with empty and
    // reversed ones.
    if (!(du > 0) || !(dv > 0)) return {};
    struct Sample {
        MILParPos uv;
        int rank;
    };
    std::vector<Sample> grid;
    // The steps add up as the parameters grow, which may reach a fifth sample; a step
    // lost in the parameter's precision ends the walk.
    int i = 0;
    // Over 0 to 1 the step is 0.25 and the samples are 0, 0.25, 0.5 and 0.75; the upper bound
    // itself is not sampled. When adding the step no longer changes u, u jumps to the bound, which
    // prevents an endless loop.
    for (double u = bounds[0]; u < bounds[1]; u = u + du > u ? u + du : bounds[1], ++i) {
        int j = 0;
        // The rank is the distance in steps from index (2, 2): the middle has rank 0, (3, 3) has
        // rank 2 and (0, 0) has rank 4.
        for (double v = bounds[2]; v < bounds[3]; v = v + dv > v ? v + dv : bounds[3], ++j)
            grid.push_back({MILParPos(u, v), std::abs(i - 2) + std::abs(j - 2)});
    }
    // A stable sort keeps samples of equal rank in walking order, so the sequence is the same on
    // each run.
    std::stable_sort(grid.begin(), grid.end(), [](const Sample& a, const Sample& b) { return a.rank < b.rank; });
    std::vector<MILParPos> samples;
    samples.reserve(grid.size());
    for (const Sample& sample : grid)
        samples.push_back(sample.uv);
    return samples;
}

// True when at least one sample lies on the smaller face S and each sample on S also lies on the
// larger face T. One point on S but off T refutes the cover. This shows cover at the samples, not
// between them.
bool FaceDiff::IsCoveredBySamples() {
    MOD_FACE s, t;
    SmallerAndLarger(s, t);
    double b[4] = {0, 0, 0, 0};
    s.uv_bounds(b);
    const std::vector<MILParPos> samples = GridSamples(b);
    if (samples.empty()) return false;
    const MOD_SURFACE surface = s.surface();
    bool accepted = false;
    for (const MILParPos& uv : samples) {
        MILPosition p;
        MILUnitVector n;
        surface.point_normal_at(uv, p, n);
        if (accepted) {
            // Once a sample is accepted, a point on T settles nothing whether it lies on
            // S or not: S is asked only about points off T.
            if (t.contains_point(p, false)) continue;
            if (s.contains_point(p, false)) return false;
            continue;
        }
        // The grid spans the whole parameter box, so a sample may fall in a hole or outside the
        // trimmed face; it then says nothing about T.
        if (!s.contains_point(p, false)) continue;
        if (!t.contains_point(p, false)) return false;
        accepted = true;
    }
    // Still false if no sample hit S, so a thin face missed by the grid does not count as covered.
    return accepted;
}

// Measures the outer boundary by sampling its coedges. The caller's box is written only on
// success; faces without loops, and the kinds refused below, leave it untouched.
bool FaceDiff::ComputeLoopBox(const MOD_FACE& face, MILBox& box) {
    if (face.is_null() || face.num_valid_loops() == 0) return false;
    if (m_kind == 2 || m_kind == 3 || m_kind == 5) return false;
    if (m_kind == 4 && face.num_valid_loops() == 1) return false;
    MDLEntityList outer, inner, coedges;
    face.outer_and_inner_loops(outer, inner);
    if (outer.GetCount() == 0) return false;
    for (int i = 0; i < outer.GetCount(); ++i) {
        MDLEntityList c;
        LoopAt(outer, i).coedges(c);
        coedges.AppendAllUnique(c);
    }
    bool first = true;
    MILPosition low, high;
    auto take = [&](const MILPosition& p) {
        if (first) {
            low = high = p;
            first = false;
            return;
        }
        for (int k = 0; k < 3; ++k) {
            // A limit moves only when exceeded by more than 1e-8, so rounding noise does not widen
            // the box.
            if (p[k] < low[k] - 1e-8) low[k] = p[k];
            if (p[k] > high[k] + 1e-8) high[k] = p[k];
        }
    };
    for (int i = 0; i < coedges.GetCount(); ++i) {
        const MOD_COEDGE c = BodyDiffCoEdgeAt(coedges, i);
        // At most 256 samples per coedge, whatever the edge's length.
        const double count = std::floor(c.edge_length() / 0.1);
        // Length 0.5 gives 5 and is raised to 16, length 5.05 gives 50, and length 100 gives 1000
        // and is cut to 256. The limits are applied before the cast, because converting a double
        // too large for int is undefined.
        const int n = count < 16 ? 16 : count > 256 ? 256 : static_cast<int>(count);
        double t0 = 0, t1 = 0;
        c.start_end_params(t0, t1, nullptr, nullptr);
        // The end parameter is left out: over 0 to 8 with 16 samples the last is at 7.5. In a
        // closed loop the next coedge starts at the omitted point.
        for (int k = 0; k < n; ++k)
            take(c.position_at(t0 + k * (t1 - t0) / n));
    }
    if (first) return false;
    box = MILBox(low, high);
    return true;
}

bool FaceDiff::OverlapsByArea() {
    // Areas are costly queries: none is asked while the test is off.
    const double ratio = GetBDiffOptions().GetAreaRatio();
    // A negative ratio switches the test off.
    if (ratio < 0) return false;
    const double a1 = m_face1.area(0.1), a2 = m_face2.area(0.1);
    const MOD_BODY s1 = m_face1.create_sheet_body(), s2 = m_face2.create_sheet_body();
    MILBody b1(s1.host_body());
    MDLEntityList bodies;
    b1.Intersect(MILBody(s2.host_body()), bodies);
    double sum = 0.0;
    for (int i = 0; i < bodies.GetCount(); ++i)
        sum += MOD_BODY(static_cast<IBody*>(bodies.GetAt(i))).first_face().area(0.1);
    const double smaller = a2 <= a1 ? a2 : a1;
    // The common area is measured against the smaller face: areas 10 and 4 with 3 in common give
    // 0.75, which passes a ratio of 0.5. The test for a positive area comes first to avoid
    // dividing by zero.
    return smaller > 0 && sum / smaller > ratio;
}

// Equal loop counts are checked first. LoopsEqualIndexed only proves that each loop of face 1
// finds its own partner, so the counts are what rule out a leftover loop on face 2. Matching loops
// leave edge records behind as a side effect.
bool FaceDiff::BoundariesEqual() {
    if (m_face1.num_outer_loops() != m_face2.num_outer_loops() ||
        m_face1.num_inner_loops() != m_face2.num_inner_loops())
        return false;
    MDLEntityList outer1, inner1, outer2, inner2;
    m_face1.outer_and_inner_loops(outer1, inner1);
    m_face2.outer_and_inner_loops(outer2, inner2);
    return LoopsEqualIndexed(outer1, outer2) && LoopsEqualIndexed(inner1, inner2);
}

// Each loop of the first list against the remaining loops of the second, in order;
// the index only skips loops that cannot compare equal, and such a comparison
// records nothing either.
bool FaceDiff::LoopsEqualIndexed(MDLEntityList& loops1, MDLEntityList& loops2) {
    BDiffLoopIndex index(loops2);
    for (int i = 0; i < loops1.GetCount(); ++i) {
        const MOD_LOOP l1 = LoopAt(loops1, i);
        bool found = false;
        for (int j : index.Candidates(l1)) {
            if (!CompareLoops(l1, LoopAt(loops2, j))) continue;
            // Removing the partner stops two loops of face 1 from matching the same loop of face
            // 2. The search over the candidates ends right after the removal.
            index.Remove(j);
            found = true;
            break;
        }
        if (!found) return false;
    }
    return true;
}

// At a shared vertex, tests whether both edge directions of face 2 lie within the corner of face
// 1. Without usable shared vertices it answers true, so DecideStatus then calls the pair changed.
bool FaceDiff::CornersOverlap() {
    MDLEntityList v1, v2, c1, c2;
    if (!CollectSharedVertices(v1, v2, c1, c2) || v1.GetCount() == 0) return true;
    auto directions = [](const MOD_COEDGE& c, const MILPosition& p, MILUnitVector& a, MILUnitVector& b) {
        // Both directions must point away from the corner. The coedge may end or start there, so
        // the tangent of the arriving edge is negated and the neighbouring coedge supplies the
        // other side.
        if (c.end_position() == p) {
            a = MILNegateUnit(c.end_tangent());
            b = c.next().start_tangent();
        } else {
            a = c.start_tangent();
            b = MILNegateUnit(c.previous().end_tangent());
        }
    };
    for (int i = 0; i < v1.GetCount(); ++i) {
        const MILPosition p = MOD_VERTEX(static_cast<IVertex*>(v1.GetAt(i))).position();
        MILUnitVector d1a, d1b, d2a, d2b;
        directions(BodyDiffCoEdgeAt(c1, i), p, d1a, d1b);
        directions(BodyDiffCoEdgeAt(c2, i), p, d2a, d2b);
        const double c = MILCosAngle(d1a, d1b);
        auto inside = [&](const MILUnitVector& d) {
            // A direction is inside when its angle to each side is no larger than the corner
            // itself. For a corner of 90 degrees c is 0: a direction at 45 degrees gives 0.707
            // twice and passes, one at 120 degrees from the first side gives -0.5 and fails. The
            // 1e-8 admits directions that run along a side.
            return MILCosAngle(d1a, d) > c - 1e-8 && MILCosAngle(d1b, d) > c - 1e-8;
        };
        if (inside(d2a) && inside(d2b)) return true;
    }
    return false;
}

// Entry i of the four lists belongs to one shared vertex, because CornersOverlap reads them with a
// single index. A vertex found without a coedge on its face makes the counts differ, and the
// result is then false.
bool FaceDiff::CollectSharedVertices(MDLEntityList& vertices1, MDLEntityList& vertices2,
                                     MDLEntityList& coedges1, MDLEntityList& coedges2) {
    MDLEntityList a, b;
    m_face1.vertices(a);
    m_face2.vertices(b);
    std::vector<MILPosition> pb(static_cast<size_t>(b.GetCount()));
    for (int j = 0; j < b.GetCount(); ++j)
        pb[static_cast<size_t>(j)] = MOD_VERTEX(static_cast<IVertex*>(b.GetAt(j))).position();
    // The coedge at a vertex that lies on the face, directly or through its partner.
    auto coedgeAt = [](const MOD_VERTEX& vertex, const MOD_FACE& face) {
        MDLEntityList edges;
        vertex.edges(edges);
        for (int k = 0; k < edges.GetCount(); ++k) {
            const MOD_COEDGE c = EdgeAt(edges, k).first_coedge();
            if (SameFace(c.face(), face)) return c;
            const MOD_COEDGE partner = c.partner();
            if (!partner.is_null() && SameFace(partner.face(), face)) return partner;
        }
        // A null coedge is not appended by the loop below, which is how the final count check
        // notices the gap.
        return MOD_COEDGE();
    };
    for (int i = 0; i < a.GetCount(); ++i) {
        const MOD_VERTEX va(static_cast<IVertex*>(a.GetAt(i)));
        if (va.is_null()) continue;
        const MILPosition p = va.position();
        for (int j = 0; j < b.GetCount(); ++j) {
            const MOD_VERTEX vb(static_cast<IVertex*>(b.GetAt(j)));
            // Positions are compared with the point class's own equality here, not with BDiffNear
            // and the option's tolerance.
            if (vb.is_null() || !(p == pb[static_cast<size_t>(j)])) continue;
            vertices1.Append(a.GetAt(i));
            vertices2.Append(b.GetAt(j));
            const MOD_COEDGE ca = coedgeAt(va, m_face1), cb = coedgeAt(vb, m_face2);
            if (!ca.is_null()) coedges1.Append(ca.host_coedge());
            if (!cb.is_null()) coedges2.Append(cb.host_coedge());
        }
    }
    return vertices1.GetCount() == vertices2.GetCount() && coedges1.GetCount() == vertices1.GetCount() &&
           coedges2.GetCount() == vertices2.GetCount();
}
