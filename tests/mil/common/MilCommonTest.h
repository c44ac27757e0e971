// Shared set-up of the common-level tests: the host-wrapper set-up (fault table,
// reference audit, recorded reports), the attribute-name prefix without which the
// simplified-geometry caches hold nothing, the recogniser double cleared, and helpers
// that pick faces and edges of the fixtures by where they lie.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "mdl/MdlTestSupport.h"
#include "support/SimGeomDouble.h"

class MilTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        SetAttribNamePrefix("BodyDiff");
        SimGeomDouble::Instance().Reset();
        ResetSimGeomState();
    }
    void TearDown() override {
        SimGeomDouble::Instance().Reset();
        ResetSimGeomState();
        bodies.clear();
        MdlTest::TearDown();
    }

    MILBody Body(const HsBrepShape& shape) {
        bodies.push_back(NewBody(shape));
        return MILBody(bodies.back().Get());
    }

    // The first face (edge) of the body that the test accepts, or the null handle.
    static MILFace FaceWhere(const MILBody& body, const std::function<bool(const MILFace&)>& test) {
        MDLEntityList faces;
        body.GetAllFaces(faces);
        for (int i = 0; i < faces.GetCount(); ++i) {
            const MILFace f(static_cast<IFace*>(faces.GetAt(i)));
            if (test(f)) return f;
        }
        return MILFace();
    }
    static MILEdge EdgeWhere(const MILBody& body, const std::function<bool(const MILEdge&)>& test) {
        MDLEntityList edges;
        body.GetAllEdges(edges);
        for (int i = 0; i < edges.GetCount(); ++i) {
            const MILEdge e(static_cast<IEdge*>(edges.GetAt(i)));
            if (test(e)) return e;
        }
        return MILEdge();
    }
    // The face whose box lies in the plane coordinate axis = value.
    static MILFace FaceAt(const MILBody& body, int axis, double value) {
        return FaceWhere(body, [&](const MILFace& f) {
            const MILBox b = f.GetBox().GetValue();
            return std::fabs(b.Low()[axis] - value) < 1e-6 && std::fabs(b.High()[axis] - value) < 1e-6;
        });
    }
    // The face of the surface kind the host gives.
    static MILFace FaceOfKind(const MILBody& body, int kind) {
        return FaceWhere(body, [&](const MILFace& f) {
            int k = -1;
            f.GetSurface().GetType(k);
            return k == kind;
        });
    }

    std::vector<ComPtr<IBody2>> bodies;
};

inline bool Near(const MILPosition& p, const MILPosition& q, double tol = 1e-6) {
    return std::fabs(p.X() - q.X()) < tol && std::fabs(p.Y() - q.Y()) < tol && std::fabs(p.Z() - q.Z()) < tol;
}
inline bool Near(const MILVector& p, const MILVector& q, double tol = 1e-6) {
    return std::fabs(p.X() - q.X()) < tol && std::fabs(p.Y() - q.Y()) < tol && std::fabs(p.Z() - q.Z()) < tol;
}
