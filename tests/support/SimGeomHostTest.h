// Set-up of the recogniser and analyser tests: faces on given surface patches and edges
// on given curves as simulated-host bodies, the recognisers' tolerances, the analyser's
// values and the layer's options at their load values, a clean fault table, and a clean
// reference audit after each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepPatches.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLBody.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "simgeom/SimGeomTolerance.h"
#include "simgeom/SrSurfaceAnalyser.h"

class SimGeomHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
        SetMILErrorHook(&Quiet, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        ResetSrAnalyserState();
    }
    void TearDown() override {
        m_bodies.clear();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        SetMILErrorHook(nullptr, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        ResetSrAnalyserState();
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
    }

    // The face of a one-face body that the test keeps until it ends.
    MILFace FaceOf(const TopoDS_Face& face) {
        const ComPtr<IBody2> body = Keep(face);
        const MDLFace first = MDLBody(body.Get()).GetFirstFace().GetValue();
        return MILFace(first.GetIFace());
    }
    // The edge of a one-edge body that the test keeps until it ends.
    MILEdge EdgeOf(const TopoDS_Edge& edge) {
        const ComPtr<IBody2> body = Keep(edge);
        MDLEntityList edges;
        MDLBody(body.Get()).GetAllEdges(edges);
        return MILEdge(static_cast<IEdge*>(edges.GetAt(0)));
    }

private:
    static unsigned char Quiet(std::int32_t, std::intptr_t) { return 1; }
    ComPtr<IBody2> Keep(const TopoDS_Shape& shape) {
        m_bodies.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepShape{shape, {}})));
        return m_bodies.back();
    }
    std::vector<ComPtr<IBody2>> m_bodies;
};
