// The document's ray query: straight rays against the faces of the given bodies.
#include "hostsim/HsDocument.h"

#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Precision.hxx>
#include <gp_Lin.hxx>

#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"

HRESULT HsDocument::RayIntersections(LONG bodyCount, IBody* const* bodies, LONG rayCount, const double* points,
                                     double dx, double dy, double dz, LONG, double, double offset, LONG* hits) {
    HS_CHECK_OUT(hits);
    *hits = 0;
    rayHits_.clear();
    if ((bodyCount > 0 && !bodies) || (rayCount > 0 && !points) || bodyCount < 0 || rayCount < 0)
        return E_INVALIDARG;
    HS_FAULT("IKvModelDoc::RayIntersections");
    const gp_Vec d(dx, dy, dz);
    if (d.Magnitude() < 1e-12) return E_INVALIDARG;
    try {
        for (LONG b = 0; b < bodyCount; ++b) {
            HsBrepBody* body = HsBrepBodyOf(bodies[b]);
            if (!body) return E_INVALIDARG;
            IntCurvesFace_ShapeIntersector intersector;
            intersector.Load(body->Shape(), Precision::Confusion());
            for (LONG r = 0; r < rayCount; ++r) {
                const gp_Pnt p(points[3 * r], points[3 * r + 1], points[3 * r + 2]);
                intersector.Perform(gp_Lin(p, gp_Dir(d)), offset, Precision::Infinite());
                if (!intersector.IsDone()) return E_FAIL;
                intersector.SortResult();
                for (int i = 1; i <= intersector.NbPnt(); ++i) {
                    const gp_Pnt hit = intersector.Pnt(i);
                    rayHits_.push_back({{double(b), double(r), 1.0, hit.X(), hit.Y(), hit.Z()},
                                        body->FindFace(intersector.Face(i))});
                }
            }
        }
    } catch (const Standard_Failure&) {
        rayHits_.clear();
        return E_FAIL;
    }
    *hits = static_cast<LONG>(rayHits_.size());
    return S_OK;
}

HRESULT HsDocument::GetRayIntersectionsPoints(LONG capacity, double* records) {
    if (!records) return E_POINTER;
    HS_FAULT("IKvModelDoc::GetRayIntersectionsPoints");
    for (size_t i = 0; i < rayHits_.size() && LONG(i) < capacity; ++i)
        for (int k = 0; k < 6; ++k) records[6 * i + k] = rayHits_[i].first[k];
    return S_OK;
}

HRESULT HsDocument::GetRayIntersectionsTopology(LONG capacity, IUnknown** entities) {
    if (!entities) return E_POINTER;
    HS_FAULT("IKvModelDoc::GetRayIntersectionsTopology");
    for (size_t i = 0; i < rayHits_.size() && LONG(i) < capacity; ++i) {
        entities[i] = rayHits_[i].second;
        if (entities[i]) entities[i]->AddRef();
    }
    return S_OK;
}
