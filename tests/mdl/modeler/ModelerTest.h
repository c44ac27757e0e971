// The modeller tests' fixture: the process-wide modeller holds a simulated host
// modeller for the test and is cleared after it; helpers measure bodies and find
// faces of the host's fixture shapes.
#pragma once

#include "mdl/MdlTestSupport.h"

#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/KV/modeler/MIL_MODELER.h"
#include "hostsim/brep/HsBrepModeler.h"

class ModelerTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        IKvModeler* host = HsBrepModeler::NewTransient();
        modeler = MIL_MODELER(host);
        host->Release();
    }
    void TearDown() override {
        modeler = MIL_MODELER();
        MIL_MODELER::ClearGlobal();
        MdlTest::TearDown();
    }

    static double Volume(const MOD_BODY& body) { return Mass(body, 3); }
    static double Area(const MOD_BODY& body) { return Mass(body, 4); }
    static double Mass(const MOD_BODY& body, int at) {
        double v[12] = {};
        if (body.is_null() || body.host_body()->IGetMassProperties(1.0, v) != S_OK) return -1.0;
        return v[at];
    }
    static std::vector<MOD_FACE> Faces(const MOD_BODY& body) {
        MOD_ENTITY_LIST list;
        body.all_faces(list);
        std::vector<MOD_FACE> out;
        for (int i = 0; i < list.count(); ++i)
            out.emplace_back(static_cast<IFace*>(list[i]));
        return out;
    }
    // The planar face whose outward normal is n.
    static MOD_FACE FaceWithNormal(const MOD_BODY& body, const MILVector& n) {
        for (const MOD_FACE& f : Faces(body))
            if (f.is_planar() && MILSamePosition(f.plane_normal(), n)) return f;
        return MOD_FACE();
    }
    static MOD_FACE FirstCurvedFace(const MOD_BODY& body) {
        for (const MOD_FACE& f : Faces(body))
            if (!f.is_planar()) return f;
        return MOD_FACE();
    }
    // The coedges of the face's outer loop in loop order.
    static std::vector<MOD_COEDGE> OuterCoEdges(const MOD_FACE& face) {
        const MOD_LOOP loop = face.outer_loop();
        std::vector<MOD_COEDGE> out;
        MOD_COEDGE c = loop.first_coedge();
        for (int i = 0; i < loop.num_coedges() && !c.is_null(); ++i, c = c.next())
            out.push_back(c);
        return out;
    }
    static MOD_ENTITY_LIST ListOf(const std::vector<MOD_COEDGE>& coedges) {
        MOD_ENTITY_LIST list;
        for (const MOD_COEDGE& c : coedges)
            list.append(c.host_coedge());
        return list;
    }
    static MOD_BODY Body(const HsBrepShape& shape) {
        IBody* raw = HsBrepFixtures::NewBody(shape);
        MOD_BODY body(raw);
        raw->Release();
        return body;
    }

    MIL_MODELER modeler;
};
