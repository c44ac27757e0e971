// Set-up of the body comparison's tests: bodies of simulated-host shapes kept until
// the test ends, their faces as arrays, a comparison whose result arrays are read
// into vectors and given back, and after each test the comparison's process-wide
// state reset, no attribute value left on any body and a clean reference audit.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bodydiff/BodyDiff.h"
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/BodyDiffEntries.h"
#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepCompareFixtures.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "simgeom/SimGeomTolerance.h"

// The four counts and six arrays of a comparison, the arrays copied out.
struct BodyDiffOutcomeSets {
    bool ran = false;
    std::vector<IFace*> matched1, matched2, changed1, changed2, only1, only2;
};

class BodyDiffHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
        HsBrepAttributeTable::Instance().Reset();
        SetMILErrorHook(&Quiet, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        ResetBodyDiffState();
        ReleaseGeometryAttribDefs();
    }
    void TearDown() override {
        // The simplified-geometry cache stays on its faces and edges by design.
        std::vector<const IKvAttributeDef*> cache;
        for (const MDLAttribDef* d : {GetCurveAttribDef(), GetSurfaceAttribDef()})
            if (d) cache.push_back(d->GetDefinition());
        for (const ComPtr<IBody2>& body : m_bodies)
            EXPECT_EQ(HsBrepCompareFixtures::AttributeValueCount(body.Get(), cache), 0) << "values left on a body";
        EXPECT_EQ(BodyDiffAttributeCount(), 0) << "attribute objects left alive";
        ResetBodyDiffState();
        ReleaseGeometryAttribDefs();
        m_bodies.clear();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        SetMILErrorHook(nullptr, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        HsBrepAttributeTable::Instance().Reset();
        HsFaults::Instance().Clear();
        HsAudit::Instance().Reset();
    }

    // A body of the shape that the test keeps until it ends.
    IBody2* Body(const HsBrepShape& shape) {
        m_bodies.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(shape)));
        return m_bodies.back().Get();
    }
    // The body's faces in the host's order (the body keeps them alive).
    static std::vector<IFace*> Faces(IBody2* body) {
        std::vector<IFace*> faces;
        for (HsBrepFace* face : HsBrepBodyOf(body)->Faces())
            faces.push_back(face);
        return faces;
    }
    std::vector<IFace*> FacesOf(const HsBrepShape& shape) { return Faces(Body(shape)); }

    // The add-in's options.
    static void AddInOptions() { BodyDiffSetOptions(1e-6, 1e-9, true, false, false, false, false, -1.0); }

    // Runs BodyDiffCompareFaces; checks that the arrays hold exactly one reference per
    // entry, then gives the references and the arrays back.
    static BodyDiffOutcomeSets Compare(std::vector<IFace*> faces1, std::vector<IFace*> faces2) {
        std::map<IFace*, ULONG> before;
        for (const auto* set : {&faces1, &faces2})
            for (IFace* face : *set)
                if (face) before[face] = References(face);
        BodyDiffOutcomeSets out;
        LONG counts[4] = {-1, -1, -1, -1};
        IFace** arrays[6] = {};
        out.ran = BodyDiffCompareFaces(LONG(faces1.size()), faces1.data(), LONG(faces2.size()), faces2.data(),
                                       &counts[0], &arrays[0], &arrays[1], &counts[1], &arrays[2], &arrays[3],
                                       &counts[2], &arrays[4], &counts[3], &arrays[5]);
        std::vector<IFace*>* lists[6] = {&out.matched1, &out.matched2, &out.changed1,
                                         &out.changed2, &out.only1,    &out.only2};
        const LONG sizes[6] = {counts[0], counts[0], counts[1], counts[1], counts[2], counts[3]};
        std::map<IFace*, ULONG> entries;
        for (int k = 0; k < 6; ++k) {
            if (!arrays[k]) continue;
            lists[k]->assign(arrays[k], arrays[k] + sizes[k]);
            for (IFace* face : *lists[k])
                ++entries[face];
        }
        for (const auto& [face, n] : before)
            EXPECT_EQ(References(face), n + entries[face]) << "one reference per array entry";
        for (int k = 0; k < 6; ++k) {
            for (IFace* face : *lists[k])
                face->Release();
            delete[] arrays[k];
        }
        return out;
    }
    static ULONG References(IUnknown* p) {
        p->AddRef();
        return p->Release();
    }

private:
    static unsigned char Quiet(std::int32_t, std::intptr_t) { return 1; }
    std::vector<ComPtr<IBody2>> m_bodies;
};
