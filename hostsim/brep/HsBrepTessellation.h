// A tessellation of some faces of a body, run on demand with the caller's chord
// tolerance. It meshes copies of the faces, so the body's own mesh is not touched.
#pragma once

#include <array>
#include <vector>

#include "hostsim/brep/HsBrep.h"

class HsBrepTessellation : public HsComObject<IKvTessellation> {
public:
    // keep: what keeps the faces alive while the tessellation is (HsBrepBody::KeepEntities).
    HsBrepTessellation(std::vector<HsBrepFace*> faces, std::shared_ptr<const void> keep);
    ULONG Release() override;

    HRESULT put_NeedErrorList(VARIANT_BOOL on) override;
    HRESULT put_NeedVertexNormals(VARIANT_BOOL on) override;
    HRESULT put_NeedFaceFacetMap(VARIANT_BOOL on) override;
    HRESULT put_CurveChordTolerance(double tolerance) override;
    HRESULT get_CurveChordTolerance(double* tolerance) override;
    HRESULT Tessellate(VARIANT_BOOL* done) override;
    HRESULT GetFaceFacets(IFace* face, LONG capacity, LONG* facets, LONG* count) override;
    HRESULT GetFacetFins(LONG facet, LONG* fins) override;
    HRESULT GetFinVertices(LONG fin, LONG* vertices) override;
    HRESULT GetVertexPoint(LONG vertex, double* point) override;

private:
    std::vector<HsBrepFace*> faces_;
    std::shared_ptr<const void> keep_;
    bool faceFacetMap_ = false;
    double chord_ = 0.001;
    std::vector<std::vector<LONG>> facetsOfFace_; // per face of faces_
    std::vector<std::array<LONG, 3>> facets_;     // fins
    std::vector<std::array<LONG, 2>> fins_;       // vertices
    std::vector<gp_Pnt> vertices_;
};
