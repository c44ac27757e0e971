/*
 * Computes a triangle's unit normal once, at construction, and frees the points the triangle owns.
 */
#include "addin/CKvTessRecords.h"

#include <cmath>

CKvTessTriangle::CKvTessTriangle(CKvTessPoint* p0, CKvTessPoint* p1, CKvTessPoint* p2) : m_points{p0, p1, p2} {
    // Scaled first so that tiny facets keep their precision in the cross product.
    const double* o = p0->GetCoordinates();
    const double* u = p1->GetCoordinates();
    const double* v = p2->GetCoordinates();
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = (u[i] - o[i]) * 10000.0;
        b[i] = (v[i] - o[i]) * 10000.0;
    }
    // The order of the points sets the direction: (0,0,0), (1,0,0), (0,1,0) give (0, 0, 1e8),
    // which normalises to (0, 0, 1). Swapping the last two points turns it round.
    double n[3] = {a[1] * b[2] - a[2] * b[1], -(a[0] * b[2] - a[2] * b[0]), a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int i = 0; i < 3; ++i) m_normal[i] = n[i] / length;
}

CKvTessTriangle::~CKvTessTriangle() {
    for (CKvTessPoint* point : m_points) delete point;
}

void CKvTessTriangle::GetNormal(double* out) const {
    if (!out) return;
    for (int i = 0; i < 3; ++i) out[i] = m_normal[i];
}
