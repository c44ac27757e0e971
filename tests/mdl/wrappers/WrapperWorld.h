// Handles on known geometry of the simulated host for the wrapper tests: a box
// 0.1 x 0.08 x 0.06 at the origin, its top face (z = 0.06) with its first loop, coedge,
// edge, vertex, plane and line, and a cylinder (radius 0.02, height 0.05, axis z
// through the origin) with its lateral face, cylindrical surface and circle.
#pragma once

#include "mdl/MdlTestSupport.h"

#include <cmath>

#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MDLCoEdge.h"
#include "MIL/KV/MDL/MDLCurve.h"
#include "MIL/KV/MDL/MDLEdge.h"
#include "MIL/KV/MDL/MDLFace.h"
#include "MIL/KV/MDL/MDLLoop.h"
#include "MIL/KV/MDL/MDLSurface.h"
#include "MIL/KV/MDL/MDLVertex.h"

struct WrapperWorld {
    MDLBody body, cylinder;
    MDLFace face, lateral;
    MDLLoop loop;
    MDLCoEdge coedge;
    MDLEdge edge, circle;
    MDLVertex vertex;
    MDLSurface surface, cylSurface;
    MDLCurve curve, circleCurve;
};

// Faces of a body, with the handles the list held.
inline std::vector<MDLFace> MdlFaces(const MDLBody& body) {
    MDLEntityList list;
    body.GetAllFaces(list);
    std::vector<MDLFace> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(static_cast<IFace*>(list.GetAt(i)));
    return out;
}

inline std::vector<MDLEdge> MdlEdges(const MDLFace& face) {
    MDLEntityList list;
    face.GetEdges(list);
    std::vector<MDLEdge> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.emplace_back(static_cast<IEdge*>(list.GetAt(i)));
    return out;
}

// The face of the body whose box lies in the plane z = z.
inline MDLFace MdlFaceAtZ(const MDLBody& body, double z) {
    for (const MDLFace& f : MdlFaces(body)) {
        const MILBox box = f.GetBox().GetValue();
        if (std::fabs(box.Low().Z() - z) < 1e-9 && std::fabs(box.High().Z() - z) < 1e-9) return f;
    }
    return MDLFace();
}

inline MDLFace MdlFaceOfKind(const MDLBody& body, int kind) {
    for (const MDLFace& f : MdlFaces(body)) {
        int k = -1;
        f.GetSurface().GetValue().GetType(k);
        if (k == kind) return f;
    }
    return MDLFace();
}

// Fills the world from two fixture bodies; everything it holds goes with it.
inline void MdlBuildWorld(WrapperWorld& w, IBody* box, IBody* cylinder) {
    w.body = box;
    w.cylinder = cylinder;
    w.face = MdlFaceAtZ(w.body, HsBrepFixtures::kBoxZ);
    w.loop = w.face.GetFirstLoop().GetValue();
    w.coedge = w.loop.GetFirstCoEdge().GetValue();
    w.edge = w.coedge.GetEdge().GetValue();
    w.vertex = w.edge.GetStartVertex().GetValue();
    w.surface = w.face.GetSurface().GetValue();
    w.curve = w.edge.GetCurve().GetValue();
    w.lateral = MdlFaceOfKind(w.cylinder, MDL_SURFACE_CONE);
    w.cylSurface = w.lateral.GetSurface().GetValue();
    for (const MDLEdge& e : MdlEdges(w.lateral)) {
        int kind = -1;
        e.GetCurve().GetValue().GetType(kind);
        if (kind == MDL_CURVE_CIRCLE) w.circle = e;
    }
    w.circleCurve = w.circle.GetCurve().GetValue();
}

class WrapperTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        box = NewBody(HsBrepFixtures::Box());
        cyl = NewBody(HsBrepFixtures::Cylinder());
        MdlBuildWorld(w, box.Get(), cyl.Get());
        MdlReports().clear();
        HsFaults::Instance().Clear();
    }
    void TearDown() override {
        w = WrapperWorld();
        box.Reset();
        cyl.Reset();
        MdlTest::TearDown();
    }

    ComPtr<IBody2> box, cyl;
    WrapperWorld w;
};
