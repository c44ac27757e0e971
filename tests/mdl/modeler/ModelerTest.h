// The modeller tests' fixture: the process-wide modeller holds a simulated host
// modeller that records what it is handed, for the test, and is cleared after it;
// helpers measure bodies and find faces of the host's fixture shapes.
#pragma once

#include "mdl/MdlTestSupport.h"

#include <cmath>
#include <optional>
#include <vector>

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/MOD_EDGE.h"
#include "MIL/Common/KMIL/MOD_LOOP.h"
#include "MIL/KV/modeler/MIL_MODELER.h"
#include "hostsim/brep/HsBrepModeler.h"

// A host modeller that records what the add-in hands it and, where a test scripts an
// answer, gives that instead of the kernel's.
class RecordingModeler : public HsBrepModeler {
public:
    // Last arguments seen.
    LONG keepSeparate = -7, entityMode = -7, replaced = -7;
    VARIANT_BOOL entityFlag = -7;
    std::vector<double> tolerances1, tolerances2;
    std::vector<LONG> senses;
    // Scripted answers: a stitch of this many boxes (none written for a count past 100)
    // with its error value, where the faces meet, and section curves (each handed out
    // with a reference of its own).
    std::optional<LONG> stitched, meeting;
    LONG stitchError = 0;
    std::optional<std::vector<ICurve*>> section;

    HRESULT ICreateBodiesFromSheets(LONG count, IUnknown** sheets, LONG keep, LONG* resultCount,
                                    IBody** results, LONG* error) override {
        keepSeparate = keep;
        if (!stitched)
            return HsBrepModeler::ICreateBodiesFromSheets(count, sheets, keep, resultCount, results, error);
        for (LONG i = 0; *stitched <= 100 && i < *stitched; ++i)
            results[i] = HsBrepFixtures::NewBody(HsBrepFixtures::Box());
        *resultCount = *stitched;
        *error = stitchError;
        return S_OK;
    }
    HRESULT ICreateBodyFromEntities(LONG count, IUnknown** entities, LONG mode, VARIANT_BOOL flag,
                                    VARIANT_BOOL* done, IBody** body) override {
        entityMode = mode, entityFlag = flag;
        return HsBrepModeler::ICreateBodyFromEntities(count, entities, mode, flag, done, body);
    }
    HRESULT ICreateBodyFromTopology(LONG bodyKind, LONG count, const LONG* kinds, const double* t1,
                                    const double* t2, const double* points, ICurve** curves,
                                    ISurface** surfaces, LONG relations, const LONG* parents,
                                    const LONG* children, const LONG* relationSenses, IBody** body) override {
        tolerances1.assign(t1, t1 + count);
        tolerances2.assign(t2, t2 + count);
        return HsBrepModeler::ICreateBodyFromTopology(bodyKind, count, kinds, t1, t2, points, curves,
                                                      surfaces, relations, parents, children, relationSenses,
                                                      body);
    }
    HRESULT IReplaceFaceSurfaces(LONG count, IFace** faces, ISurface** surfaces, const LONG* given,
                                 double tolerance, VARIANT_BOOL* done) override {
        replaced = count;
        senses.assign(given, given + count);
        return HsBrepModeler::IReplaceFaceSurfaces(count, faces, surfaces, given, tolerance, done);
    }
    HRESULT IGetEdgesAndVerticesCount(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2, LONG option,
                                      LONG* counts, VARIANT_BOOL* done) override {
        if (!meeting)
            return HsBrepModeler::IGetEdgesAndVerticesCount(count1, set1, count2, set2, option, counts, done);
        counts[0] = counts[1] = counts[2] = 0;
        counts[3] = *meeting;
        *done = 1;
        return S_OK;
    }
    HRESULT ISection(VARIANT bodies, IDispatch* cutter, double tolerance, VARIANT* curves, VARIANT* faces,
                     VARIANT* chains, LONG* count) override {
        if (!section) return HsBrepModeler::ISection(bodies, cutter, tolerance, curves, faces, chains, count);
        SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(section->size()));
        for (LONG i = 0; i < LONG(section->size()); ++i)
            SafeArrayPutElement(array, &i, static_cast<IDispatch*>((*section)[i]));
        VariantInit(curves), VariantInit(faces), VariantInit(chains);
        curves->vt = VT_ARRAY | VT_DISPATCH, curves->parray = array;
        *count = LONG(section->size());
        return S_OK;
    }
};

class ModelerTest : public MdlTest {
protected:
    void SetUp() override {
        MdlTest::SetUp();
        recorder = HsMakeTransient<RecordingModeler>();
        modeler = MIL_MODELER(recorder);
        recorder->Release();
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
    // The modeller's host, alive while the modeller holds it.
    RecordingModeler* recorder = nullptr;
};
