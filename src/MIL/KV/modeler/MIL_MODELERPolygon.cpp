// A face's outer boundary as a polygon in its surface's parameters, and the
// point-in-polygon test that restricts grid searches to the face.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <algorithm>
#include <cmath>

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/Common/KMIL/MILTolerance.h"

namespace {

constexpr int kCurveSamples = 10;

// Walks a loop's coedges once: at most the loop's coedge count, so a host whose
// successors never come back to the first coedge still ends.
template <class Visit> void WalkLoop(const MOD_LOOP& loop, Visit visit) {
    const int n = loop.num_coedges();
    const MOD_COEDGE first = loop.first_coedge();
    MOD_COEDGE c = first;
    for (int i = 0; i < n && !c.is_null(); ++i) {
        visit(c);
        c = c.next();
        if (c.host_coedge() == first.host_coedge()) break;
    }
}

} // namespace

void MIL_MODELER::GetFaceUVPolygon(const MOD_FACE& face, std::vector<double>& us, std::vector<double>& vs,
                                   int& count) {
    if (face.is_null()) return;
    MOD_ENTITY_LIST outer, inner;
    face.outer_and_inner_loops(outer, inner);
    if (outer.count() < 1) return;
    const MOD_SURFACE surface = face.surface();
    std::vector<double> u, v;
    auto append = [&](const MILPosition& p) {
        MILParPos uv;
        surface.param_at(p, uv);
        u.push_back(uv.u.Value());
        v.push_back(uv.v.Value());
    };
    for (int i = 0; i < outer.count(); ++i) {
        WalkLoop(MOD_LOOP(static_cast<ILoop*>(outer[i])), [&](const MOD_COEDGE& c) {
            const MOD_CURVE curve = c.edge().curve();
            if (curve.kind() == 0) {
                append(c.end_position());
                return;
            }
            // The coedge's own parameters run its way, and a closed edge's span its
            // whole curve.
            double t0 = 0.0, t1 = 0.0;
            c.start_end_params(t0, t1, nullptr, nullptr);
            const double step = (t1 - t0) / kCurveSamples;
            for (int k = 1; k <= kCurveSamples; ++k)
                append(curve.position_at(k == kCurveSamples ? t1 : t0 + k * step));
        });
        if (!u.empty()) {
            u.push_back(u[0]);
            v.push_back(v[0]);
        }
    }
    us = std::move(u);
    vs = std::move(v);
    count = int(us.size());
}

bool MIL_MODELER::IsPointInPolygon(double u, double v, const double* us, const double* vs, const int* count) {
    if (!us || !vs || !count || *count < 2) return true;
    const double t = MILPositionTolerance, f = MILFineTolerance;
    int crossings = 0;
    for (int i = 1; i < *count; ++i) {
        const double x1 = us[i - 1], y1 = vs[i - 1], x2 = us[i], y2 = vs[i];
        if (!(std::min(y1, y2) + t < v && v < std::max(y1, y2) + t)) continue;
        if (!(u < std::max(x1, x2) + t)) continue;
        if (std::fabs(y2 - y1) < t) continue;
        const bool vertical = std::fabs(x2 - x1) < t;
        const double x = (v - y1) * (x2 - x1) / (y2 - y1) + x1;
        if (vertical || u < x + f) ++crossings;
    }
    return crossings % 2 == 1;
}
