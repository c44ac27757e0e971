// The boundary comparison of a face pair: start coedges, loops of one or several
// coedges and point loops, the edge pairing of a changed pair, and the comparison of
// two edges by curve kind. Equal edges leave an EdgeDiff record on both edges and the
// resolved mark on the faces around them.
#include <cmath>
#include <vector>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/FaceDiff.h"
#include "bodydiff/BodyDiffListItems.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {
// The first record of the edge's attribute, or none.
EdgeDiff* FirstRecord(const MOD_EDGE& edge) {
    // Only record 0 is consulted, so later records on the same edge play no part in the start
    // search or in the single-edge shortcut.
    EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(edge);
    return attribute && attribute->GetRecordCount() > 0 ? attribute->GetRecord(0) : nullptr;
}

// Identity is that of the host edge, not of the wrapper, because separate MOD_EDGE objects can
// stand for one edge.
bool SameEdge(const MOD_EDGE& a, const MOD_EDGE& b) {
    return a.host_edge() == b.host_edge();
}

// The roles matter: edge 1 is compared with edge 1 and edge 2 with edge 2. A missing record on
// either side gives false.
bool SameRecordEdges(const EdgeDiff* a, const EdgeDiff* b) {
    return a && b && SameEdge(a->GetEdge1(), b->GetEdge1()) && SameEdge(a->GetEdge2(), b->GetEdge2());
}

// Both bounds are strict. With a tolerance of 0.01 and b = 5, 5.005 passes and 5.02 fails; a
// tolerance of 0 would reject even equal values.
bool Within(double a, double b) {
    const double tol = BDiffTolerance();
    return b - tol < a && a < b + tol;
}

// Midpoints on the other edge, with lengths alike: "same" for curves of no known kind.
bool MidpointsOnEachOther(const MILPosition& m1, const MILPosition& m2, const MOD_EDGE& e1,
                          const MOD_EDGE& e2) {
    // Only the midpoints are tested here; the callers compare the lengths themselves. Both
    // projections must succeed, so a short edge lying on a long one normally fails.
    MILPosition q1, q2;
    e1.closest_point(m2, 0, q1);
    e2.closest_point(m1, 0, q2);
    return BDiffNear(m2, q1) && BDiffNear(m1, q2);
}

} // namespace

int FaceDiff::RefinedKind(const MOD_EDGE& edge) {
    const int kind = edge.curve().kind();
    // Only kinds 3 to 5 ask for the cached kind. A host kind 4 with cached kind 1 is then compared
    // as a circle, while cached kind 8 leaves it at 4.
    if (kind < 3 || kind > 5) return kind;
    const int cached = edge.curve_kind();
    return cached == 8 ? kind : cached;
}

bool FaceDiff::FindStartCoEdges(const MOD_LOOP& loop1, const MOD_LOOP& loop2, MOD_VERTEX& vertex1,
                                MOD_VERTEX& vertex2, MOD_COEDGE& coedge1, MOD_COEDGE& coedge2) {
    // The vertices are cleared and not set again here, so the caller gets null vertices even when
    // the search succeeds.
    vertex1 = MOD_VERTEX();
    vertex2 = MOD_VERTEX();
    if (m_kind == 1 && (loop1.is_point_loop() || loop2.is_point_loop())) return false;
    // Handles that are both filled on entry make the search fail, so callers must pass fresh ones.
    if (!coedge1.is_null() && !coedge2.is_null()) return false;
    MDLEntityList a, b;
    loop1.coedges(a);
    loop2.coedges(b);
    return FindStartIn(a, b, coedge1, coedge2);
}

// Success does not promise coedges. When two coedges start at the same point but end apart, the
// answer is true and both handles stay as they came. FindLoopPair takes that as contact, while
// CompareMultiEdgeLoops needs the handles and tests them for null.
bool FaceDiff::FindStartIn(const MDLEntityList& a, const MDLEntityList& b, MOD_COEDGE& coedge1,
                           MOD_COEDGE& coedge2) {
    // What the search reads of loop 2, read once.
    std::vector<EdgeDiff*> records2;
    std::vector<MILPosition> starts2, ends2;
    for (int j = 0; j < b.GetCount(); ++j) {
        const MOD_COEDGE cb = BodyDiffCoEdgeAt(b, j);
        records2.push_back(FirstRecord(cb.edge()));
        starts2.push_back(cb.start_position());
        ends2.push_back(cb.end_position());
    }
    for (int i = 0; i < a.GetCount(); ++i) {
        const MOD_COEDGE ca = BodyDiffCoEdgeAt(a, i);
        const MILPosition sa = ca.start_position();
        EdgeDiff* record1 = FirstRecord(ca.edge());
        for (int j = 0; j < b.GetCount(); ++j) {
            // Edges already recorded together by an earlier comparison are accepted as the start
            // without looking at positions.
            if (record1 && records2[size_t(j)] && SameRecordEdges(record1, records2[size_t(j)])) {
                coedge1 = ca;
                coedge2 = BodyDiffCoEdgeAt(b, j);
                return true;
            }
            if (!BDiffNear(sa, starts2[size_t(j)])) continue;
            if (BDiffNear(ca.end_position(), ends2[size_t(j)])) {
                coedge1 = ca;
                coedge2 = BodyDiffCoEdgeAt(b, j);
            }
            // The first coinciding start ends the search whether or not the ends agree; later
            // coedges are not tried.
            return true;
        }
    }
    return false;
}

// A loop of one coedge has no neighbours to align, so the edges are compared directly: circles and
// ellipses by their curve data, everything else by midpoints and length.
bool FaceDiff::CompareSingleEdgeLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2) {
    const MOD_COEDGE c1 = loop1.first_coedge(), c2 = loop2.first_coedge();
    const MOD_EDGE e1 = c1.edge(), e2 = c2.edge();
    // The edges already share a record, so the answer is known and no second record is made.
    if (SameRecordEdges(FirstRecord(e1), FirstRecord(e2))) return true;
    const int k1 = RefinedKind(e1), k2 = RefinedKind(e2);
    bool equal = false;
    if (k1 != k2) {
        equal = false;
    } else if (k1 == 1) {
        equal = CirclesCoincide(e1, e2);
    } else if (k1 == 2) {
        equal = EllipsesCoincide(e1, e2);
    } else {
        equal = MidpointsOnEachOther(c1.mid_position(), c2.mid_position(), e1, e2) &&
                Within(c1.edge_length(), c2.edge_length());
    }
    // The record lets later comparisons take the shortcut above and marks the faces on both sides,
    // which CheckDecidedByEdges looks for.
    if (equal) RecordEdges(c1, c2, 0);
    return equal;
}

// Finds one matching coedge pair, then steps through both loops together with next(). Each step
// must agree at start, end and middle, so loops that pass the same points in opposite directions
// do not compare equal.
bool FaceDiff::CompareMultiEdgeLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2) {
    if (loop1.num_coedges() != loop2.num_coedges()) return false;
    MOD_VERTEX v1, v2;
    MOD_COEDGE c1, c2;
    // The null tests are needed because the start search can report a common start point without
    // giving coedges.
    if (!FindStartCoEdges(loop1, loop2, v1, v2, c1, c2) || c1.is_null() || c2.is_null()) return false;
    const int n = c1.loop().num_coedges();
    for (int k = 0; k < n; ++k) {
        if (!BDiffNear(c1.start_position(), c2.start_position())) return false;
        if (!BDiffNear(c1.end_position(), c2.end_position())) return false;
        const MOD_EDGE e1 = c1.edge(), e2 = c2.edge();
        const MILPosition m1 = c1.mid_position(), m2 = c2.mid_position();
        // Midpoints may lie apart on the same curve, so it is also enough that each edge contains
        // the other's midpoint. Arcs with common ends but different bulge fail both tests.
        if (!BDiffNear(m1, m2) && !(e1.contains_point(m2) && e2.contains_point(m1))) return false;
        // A pair is recorded unless both edges already carry an attribute. Records are written
        // during the walk, so those of earlier steps remain when a later step returns false.
        if (!EDGEDIFF_ATTRIBUTE::Find(e1) || !EDGEDIFF_ATTRIBUTE::Find(e2)) RecordEdges(c1, c2, 0);
        c1 = c1.next();
        c2 = c2.next();
    }
    return true;
}

// There is no edge to record here, so a match leaves no trace on the neighbouring faces.
bool FaceDiff::ComparePointLoops(const MOD_LOOP& loop1, const MOD_LOOP& loop2) {
    MILPosition p1, p2;
    loop1.point_position(p1);
    loop2.point_position(p2);
    return BDiffNear(p1, p2);
}

void FaceDiff::RecordEdges(const MOD_COEDGE& coedge1, const MOD_COEDGE& coedge2, unsigned kind) {
    auto* record = new EdgeDiff(coedge1.edge(), coedge2.edge());
    record->Attach();
    record->SetKind(kind);
    MarkEdgeFaces(coedge1, coedge2);
}

// Up to four faces are marked, the two on either side of each edge. An edge with no partner
// contributes only its own face.
bool FaceDiff::MarkEdgeFaces(const MOD_COEDGE& coedge1, const MOD_COEDGE& coedge2) {
    for (const MOD_COEDGE& c : {coedge1, coedge2}) {
        for (const MOD_COEDGE& side : {c, c.partner()}) {
            if (side.is_null()) continue;
            const MOD_FACE face = side.loop().face();
            if (!face.is_null()) EDGE_RESOLVED_ATTRIBUTE::Mark(face);
        }
    }
    return true;
}

// For lines, circles and ellipses only the carrying curves are compared, not the extent of the
// edges: two separate segments of one straight line compare equal. Other kinds need midpoints on
// each other and equal lengths. ClassifyEdgePair adds the test of the ends.
bool FaceDiff::CompareEdges(const MOD_EDGE& edge1, const MOD_EDGE& edge2) {
    const int k1 = RefinedKind(edge1), k2 = RefinedKind(edge2);
    if (k1 != k2) return false;
    if (k1 == 0) return LinesCoincide(edge1, edge2);
    if (k1 == 1) return CirclesCoincide(edge1, edge2);
    if (k1 == 2) return EllipsesCoincide(edge1, edge2);
    return MidpointsOnEachOther(edge1.mid_position(), edge2.mid_position(), edge1, edge2) &&
           std::fabs(edge1.length() - edge2.length()) < BDiffTolerance();
}

bool FaceDiff::LinesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2) {
    MILPosition roots[2];
    MILVector directions[2];
    const MOD_EDGE edges[2] = {edge1, edge2};
    for (int i = 0; i < 2; ++i) {
        const int kind = edges[i].curve().kind();
        if (kind == 0) {
            edges[i].curve().line_params(roots[i], directions[i]);
        } else if (kind >= 3 && kind <= 5 && RefinedKind(edges[i]) == 0) {
            edges[i].line_params(roots[i], directions[i]);
        } else {
            return false;
        }
    }
    if (!BDiffParallel(directions[0], directions[1], true)) return false;
    // Coinciding roots are accepted first, because the difference of two nearly equal points has
    // no usable direction for the test below.
    if (BDiffNear(roots[0], roots[1])) return true;
    // The step from one root to the other must run along the line. With direction x, roots (0,0,0)
    // and (5,0,0) differ by (-5,0,0), which is opposite and passes; a root at (0,1,0) gives a
    // right angle and fails.
    return BDiffParallel(MILPositionDifference(roots[0], roots[1]), directions[0], true);
}

bool FaceDiff::CirclesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2) {
    MILPosition centres[2];
    MILVector axes[2];
    double radii[2] = {0, 0};
    const MOD_EDGE edges[2] = {edge1, edge2};
    for (int i = 0; i < 2; ++i) {
        const int kind = edges[i].curve().kind();
        if (kind == 1) {
            edges[i].curve().circle_params(centres[i], axes[i], radii[i]);
        } else if (kind >= 3 && kind <= 5 && RefinedKind(edges[i]) == 1) {
            edges[i].circle_params(centres[i], axes[i], radii[i]);
        } else {
            return false;
        }
    }
    // Opposite axes are accepted, so the sense of travel around the circle does not matter. Arcs
    // of one circle compare equal wherever they lie on it.
    return BDiffNear(centres[0], centres[1]) && Within(radii[0], radii[1]) &&
           BDiffParallel(axes[0], axes[1], true);
}

bool FaceDiff::EllipsesCoincide(const MOD_EDGE& edge1, const MOD_EDGE& edge2) {
    MILPosition centres[2];
    MILVector firstAxes[2], secondAxes[2];
    double first[2] = {0, 0}, second[2] = {0, 0};
    const MOD_EDGE edges[2] = {edge1, edge2};
    for (int i = 0; i < 2; ++i) {
        const int kind = edges[i].curve().kind();
        if (kind == 2) {
            edges[i].curve().ellipse_params(centres[i], first[i], firstAxes[i], second[i], secondAxes[i]);
        } else if (kind >= 3 && kind <= 5 && RefinedKind(edges[i]) == 2) {
            edges[i].ellipse_params(centres[i], first[i], firstAxes[i], second[i], secondAxes[i]);
        } else {
            return false;
        }
    }
    const double tol = BDiffTolerance();
    // First is compared with first and second with second. Radii 5 and 3 against 3 and 5 do not
    // match, even when the axes are swapped to suit.
    return BDiffNear(centres[0], centres[1]) && std::fabs(first[0] - first[1]) < tol &&
           std::fabs(second[0] - second[1]) < tol && BDiffParallel(firstAxes[0], firstAxes[1], true) &&
           BDiffParallel(secondAxes[0], secondAxes[1], true);
}

bool FaceDiff::PairChangedEdges() {
    return PairChangedEdgesWith(false);
}

// Edges must have the same kind before any geometry is read. The caller supplies the kinds because
// the tolerant and the plain pairing refine them differently.
int FaceDiff::ClassifyEdgePair(const MOD_COEDGE& c1, const MOD_COEDGE& c2, int k1, int k2, bool innerLoops,
                               bool tolerant) {
    if (k1 != k2) return -1;
    const MOD_EDGE e1 = c1.edge(), e2 = c2.edge();
    // On a common curve, equal ends give 0 and one common end gives 1. A line from 0 to 10 against
    // 0 to 7 gives 1, and so does 10 to 0, since a reversed edge matches only crosswise. A line
    // from 2 to 5 gives -1, because it lies inside without sharing an end.
    auto byEnds = [&](bool curvesAgree) {
        if (!curvesAgree) return -1;
        const MILPosition s1 = e1.start_position(), t1 = e1.end_position();
        const MILPosition s2 = e2.start_position(), t2 = e2.end_position();
        // Two closed edges need only a common start point, since each one's end coincides with its
        // start.
        if ((BDiffNear(s1, t1) && BDiffNear(s2, t2) && BDiffNear(s1, s2)) ||
            (BDiffNear(s1, s2) && BDiffNear(t1, t2)))
            return 0;
        if (BDiffNear(s1, s2) || BDiffNear(t1, t2) || BDiffNear(s1, t2) || BDiffNear(t1, s2)) return 1;
        return -1;
    };
    auto byMidpoints = [&]() {
        const MILPosition m1 = c1.mid_position(), m2 = c2.mid_position();
        MILPosition q1, q2;
        e1.closest_point(m2, 0, q1);
        e2.closest_point(m1, 0, q2);
        // One midpoint on the other edge is enough here. Of two overlapping edges with lengths 10
        // and 4, only the shorter one's midpoint may lie on the other; they are then partly the
        // same, because the lengths differ.
        if (!BDiffNear(m2, q1) && !BDiffNear(m1, q2)) return -1;
        return std::fabs(e1.length() - e2.length()) < BDiffTolerance() ? 0 : 1;
    };
    if (k1 == 1) return byEnds(CirclesCoincide(e1, e2));
    if (k1 == 2) return byEnds(EllipsesCoincide(e1, e2));
    if (tolerant && innerLoops) {
        // Inner loops of the tolerant pair: circles, ellipses, kind 4, lines; nothing else.
        if (k1 == 4) return byMidpoints();
        if (k1 == 0) return byEnds(LinesCoincide(e1, e2));
        return -1;
    }
    if (k1 == 0) return byEnds(LinesCoincide(e1, e2));
    return byMidpoints();
}

bool FaceDiff::PairChangedEdgesWith(bool tolerant) {
    // Pairing applies only to a changed pair, so DecideStatus or SetStatus must have set status 3
    // beforehand.
    if (m_status != 3) return false;
    MDLEntityList outer1, inner1, outer2, inner2;
    m_face1.outer_and_inner_coedges(outer1, inner1);
    m_face2.outer_and_inner_coedges(outer2, inner2);
    // The tolerant pairing refines kind 4 alone and leaves 3 and 5 as the host reports them,
    // unlike RefinedKind.
    auto refined = [tolerant](const MOD_EDGE& e) {
        if (!tolerant) return RefinedKind(e);
        const int kind = e.curve().kind();
        if (kind != 4) return kind;
        const int cached = e.curve_kind();
        return cached == 8 ? kind : cached;
    };
    auto pairUp = [&](const MDLEntityList& a, const MDLEntityList& b, bool inner) {
        for (int i = 0; i < a.GetCount(); ++i) {
            const MOD_COEDGE c1 = BodyDiffCoEdgeAt(a, i);
            // This is tested once per first edge, before the inner loop, so one edge can gain
            // several partners. An edge from 0 to 10 against pieces 0 to 6 and 6 to 10 gets two
            // records of kind 1.
            if (EDGEDIFF_ATTRIBUTE::Find(c1.edge())) continue;
            const int k1 = refined(c1.edge());
            for (int j = 0; j < b.GetCount(); ++j) {
                const MOD_COEDGE c2 = BodyDiffCoEdgeAt(b, j);
                // A second edge that already has a record is passed over, so no edge of face 2 is
                // given two partners in this pairing.
                if (EDGEDIFF_ATTRIBUTE::Find(c2.edge())) continue;
                const int kind = ClassifyEdgePair(c1, c2, k1, refined(c2.edge()), inner, tolerant);
                if (kind >= 0) RecordEdges(c1, c2, static_cast<unsigned>(kind));
            }
        }
    };
    // Outer coedges are paired only with outer ones and inner only with inner ones.
    pairUp(outer1, outer2, false);
    pairUp(inner1, inner2, true);
    return true;
}

// The same record goes onto both edges, so it can be found from either body. A null edge is
// skipped.
bool EdgeDiff::Attach() {
    for (const MOD_EDGE& edge : {m_edge1, m_edge2}) {
        if (edge.is_null()) continue;
        if (EDGEDIFF_ATTRIBUTE* attribute = EDGEDIFF_ATTRIBUTE::Find(edge))
            attribute->AddRecord(this);
        else
            EDGEDIFF_ATTRIBUTE::Attach(edge, this);
    }
    return true;
}

// Detaching is done by edge, not by record: the call does not say which record on the edge is
// meant.
bool EdgeDiff::Detach() {
    for (const MOD_EDGE& edge : {m_edge1, m_edge2})
        if (!edge.is_null()) EDGEDIFF_ATTRIBUTE::Detach(edge, true);
    return true;
}
