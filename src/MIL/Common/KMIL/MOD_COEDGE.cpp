/*
 * Answers questions about one coedge by passing them to its common-level handle and wrapping what
 * comes back in user-level handles. The junction queries start from fixed values and drop the
 * result code, so a caller sees those values when the handle writes nothing. Only the closing test
 * and the face sense add logic of their own.
 */
#include "MIL/Common/KMIL/MOD_COEDGE.h"

#include <cmath>

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

MOD_EDGE MOD_COEDGE::edge() const {
    return MOD_EDGE(m_coedge.GetEdge());
}

MOD_LOOP MOD_COEDGE::loop() const {
    return MOD_LOOP(m_coedge.GetLoop());
}

MOD_FACE MOD_COEDGE::face() const {
    return MOD_FACE(m_coedge.GetFace());
}

MOD_FACE MOD_COEDGE::partner_face() const {
    return MOD_FACE(m_coedge.GetPartnerFace());
}

// A coedge without an edge has length 0.0.
double MOD_COEDGE::edge_length() const {
    const MILEdge e = m_coedge.GetEdge();
    return e ? e.GetLength().GetValue() : 0.0;
}

namespace {
int Store(int junction, double angle, double* out) {
    if (out) *out = angle;
    return junction;
}
} // namespace

int MOD_COEDGE::junction_class(double* angle) const {
    // Class 8 with angle 0.0 is what the caller gets if the classification leaves both alone.
    int junction = 8;
    double a = 0.0;
    m_coedge.ClassifyAtMid(junction, a);
    return Store(junction, a, angle);
}

int MOD_COEDGE::junction_class_at_start(double* angle) const {
    int junction = 8;
    double a = 0.0;
    m_coedge.ClassifyAtStart(junction, a);
    return Store(junction, a, angle);
}

int MOD_COEDGE::junction_class_at_end(double* angle) const {
    int junction = 8;
    double a = 0.0;
    m_coedge.ClassifyAtEnd(junction, a);
    return Store(junction, a, angle);
}

int MOD_COEDGE::has_class_one_edge_at_vertex(bool atEnd) const {
    int flag = 4;
    m_coedge.HasClassOneEdgeAtVertex(atEnd, flag);
    return flag;
}

// The ends must meet crosswise, this start with the other's end and the reverse. Two coedges
// running the same way between distinct points do not close.
bool MOD_COEDGE::closes_with(MOD_COEDGE other) const {
    const auto near = [](const MILPosition& p, const MILPosition& q) {
        double squared = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double d = p[i] - q[i];
            // A quick way out per axis; the summed distance still decides. Offsets of 0.8
            // tolerance on two axes pass here but fail below, as 1.28 exceeds 1.
            if (std::fabs(d) > MILPositionTolerance) return false;
            squared += d * d;
        }
        return squared < MILPositionTolerance * MILPositionTolerance;
    };
    return near(other.end_position(), start_position()) && near(other.start_position(), end_position());
}

bool MOD_COEDGE::in_face_sense(const MOD_FACE& face) const {
    const MILEdge e = m_coedge.GetEdge();
    const bool along = e.EdgeInFaceSense(MILFace(face.host_face())).GetValue();
    // The edge's answer is turned round when the coedge's sense is false.
    return m_coedge.GetSense().GetValue() ? along : !along;
}
