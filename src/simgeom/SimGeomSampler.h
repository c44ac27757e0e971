// The surface of a face, sampled at chosen parameters: what every surface recogniser
// works from.
//
// Holds the face's surface and its parameter rectangle for the duration of one
// recognition. Evaluations give the point and the surface's unit normal; a failed
// host query answers false. The 10 x 10 grid of the rectangle runs in steps of a
// ninth, v in the outer loop and u in the inner one.
#pragma once

#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILParBox.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"
#include "MIL/Common/KMIL/MILSurface.h"

struct SimGeomParPair {
    double u, v;
};

class SimGeomSampler {
public:
    static constexpr int GridSize = 10;
    static constexpr int GridCount = GridSize * GridSize;

    explicit SimGeomSampler(const MILFace& face);

    // False when the face, its surface or its rectangle could not be had.
    bool IsValid() const { return m_valid; }
    SimGeomParPair Low() const { return {m_uLow, m_vLow}; }
    SimGeomParPair High() const { return {m_uHigh, m_vHigh}; }
    SimGeomParPair Mid() const { return {(m_uLow + m_uHigh) / 2.0, (m_vLow + m_vHigh) / 2.0}; }
    double UStep() const { return (m_uHigh - m_uLow) / (GridSize - 1); }
    double VStep() const { return (m_vHigh - m_vLow) / (GridSize - 1); }

    bool Eval(double u, double v, MILPosition& point, MILUnitVector& normal) const;
    bool Eval(const SimGeomParPair& at, MILPosition& point, MILUnitVector& normal) const {
        return Eval(at.u, at.v, point, normal);
    }
    // The reference parameters of the cone and torus tests: p1 = L + (H - L) / 7 and
    // p1 + (H - p1) / sqrt(m) for each divisor m in turn; then the v coordinates of the
    // first four are exchanged so that those four do not lie on one line.
    void ReferenceParams(const double* divisors, int count, SimGeomParPair* out) const;
    // The grid points with i and j from first to last, in grid order, into the arrays
    // (normals may be null); the number evaluated before the first failure.
    int SampleGrid(int first, int last, MILPosition* points, MILUnitVector* normals) const;

    // Visits the grid points with i and j from first to last in grid order with
    // (point, normal) while visit answers true; false at the first failed evaluation or
    // refusal.
    template <class Visit> bool ForGrid(int first, int last, Visit visit) const {
        const double du = UStep(), dv = VStep();
        MILPosition point;
        MILUnitVector normal;
        for (int j = first; j <= last; ++j)
            for (int i = first; i <= last; ++i)
                if (!Eval(m_uLow + i * du, m_vLow + j * dv, point, normal) || !visit(point, normal))
                    return false;
        return true;
    }

private:
    MILSurface m_surface;
    bool m_valid = false;
    double m_uLow = 0.0, m_uHigh = 0.0, m_vLow = 0.0, m_vHigh = 0.0;
};
