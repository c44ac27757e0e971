/*
 * Reads a face's surface and parameter rectangle once, then evaluates points and normals at
 * parameters derived from those bounds. Construction stops at the first host query that fails, and
 * a sampler left invalid answers false to every evaluation.
 */
#include "simgeom/SimGeomSampler.h"

#include <cmath>

SimGeomSampler::SimGeomSampler(const MILFace& face) {
    if (!face.IsValid()) return;
    m_surface = face.GetSurface();
    if (!m_surface.IsValid()) return;
    MILParBox range;
    if (m_surface.GetUVRange(range).GetCode() != MIL_RESULT_OK) return;
    m_uLow = range.URange().Low();
    m_uHigh = range.URange().High();
    m_vLow = range.VRange().Low();
    m_vHigh = range.VRange().High();
    // Set last, so an early return above leaves the sampler invalid.
    m_valid = true;
}

bool SimGeomSampler::Eval(double u, double v, MILPosition& point, MILUnitVector& normal) const {
    return m_valid && m_surface.EvalAtUVParam(u, v, point, normal).GetCode() == MIL_RESULT_OK;
}

int SimGeomSampler::SampleGrid(int first, int last, MILPosition* points, MILUnitVector* normals) const {
    const double du = UStep(), dv = VStep();
    int count = 0;
    MILUnitVector normal;
    for (int j = first; j <= last; ++j)
        for (int i = first; i <= last; ++i) {
            // Without a normals array the local normal takes the output. The failed point's slot
            // is not counted.
            if (!Eval(m_uLow + i * du, m_vLow + j * dv, points[count], normals ? normals[count] : normal))
                return count;
            ++count;
        }
    return count;
}

void SimGeomSampler::ReferenceParams(const double* divisors, int count, SimGeomParPair* out) const {
    const SimGeomParPair p1{m_uLow + (m_uHigh - m_uLow) / 7.0, m_vLow + (m_vHigh - m_vLow) / 7.0};
    out[0] = p1;
    for (int k = 0; k < count; ++k) {
        const double root = std::sqrt(divisors[k]);
        out[k + 1] = {p1.u + (m_uHigh - p1.u) / root, p1.v + (m_vHigh - p1.v) / root};
    }
    // The exchange needs four entries. They are copied first because the writes overlap the reads:
    // v values 1, 2, 3, 4 become 3, 4, 2, 3.
    if (count < 3) return;
    const double v1 = out[0].v, v2 = out[1].v, v3 = out[2].v, v4 = out[3].v;
    out[1].v = v4;
    out[3].v = (v2 + v4) / 2.0;
    out[0].v = v3;
    out[2].v = (v1 + v3) / 2.0;
}
