// The host modeller: bodies, surfaces and curves that belong to no document. A
// modeller is made for one caller (transient, kept by the audit); what it makes is
// transient too. Failures answer E_INVALIDARG for arguments it cannot use and
// E_FAIL when the kernel cannot build the result.
#pragma once

#include <map>

#include "hostsim/brep/HsBrep.h"

class HsBrepModeler : public HsComObject<IKvModeler> {
public:
    HsBrepModeler();
    // A modeller with one reference for the caller.
    static IKvModeler* NewTransient();
    // The sewing and point tolerance (identifier 2).
    double Tolerance() const;

    HRESULT ICreateBoxBody(const double* params, IBody** body) override;
    HRESULT ICreateCylinderBody(const double* params, IBody** body) override;
    HRESULT ICreateBodyFromEntities(LONG count, IUnknown** entities, LONG mode, VARIANT_BOOL flag,
                                    VARIANT_BOOL* done, IBody** body) override;
    HRESULT ICreateBodyFromTopology(LONG bodyKind, LONG count, const LONG* kinds, const double* tolerances1,
                                    const double* tolerances2, const double* points, ICurve** curves,
                                    ISurface** surfaces, LONG relations, const LONG* parents,
                                    const LONG* children, const LONG* senses, IBody** body) override;
    HRESULT ICreateBodiesFromSheets(LONG count, IUnknown** sheets, LONG keepSeparate, LONG* resultCount,
                                    IBody** results, LONG* error) override;
    HRESULT ICreatePlanarSurface(double x, double y, double z, double nx, double ny, double nz,
                                 ISurface** plane) override;
    HRESULT ICreateExtrudedSurface(ICurve* profile, double dx, double dy, double dz,
                                   ISurface** surface) override;
    HRESULT ICreateSheetFromSurface(ISurface* surface, double u0, double u1, double v0, double v1,
                                    IBody** sheet) override;
    HRESULT ISetTolerances(LONG count, const LONG* ids, const double* values, LONG* answer) override;
    HRESULT IResetTolerances(LONG count, const LONG* ids, LONG* answer) override;
    HRESULT ISectionByPlane(LONG count, IBody** bodies, const double* root, const double* normal,
                            LONG capacity, ICurve** curves, LONG* written) override;
    HRESULT ICreateBCurve(LONG size, const double* data, ICurve** curve) override;
    HRESULT ICreateBCurve2(const LONG* header, const double* knots, const double* values,
                           ICurve** curve) override;
    HRESULT ISection(VARIANT bodies, IDispatch* cutter, double tolerance, VARIANT* curves, VARIANT* faces,
                     VARIANT* chains, LONG* count) override;
    HRESULT IProjectCurve(ICurve* curve, ISurface* surface, double dx, double dy, double dz,
                          ICurve** projected) override;

    // HsBrepModelerFaces.cpp: surfaces of faces, where sets meet, bodies from objects,
    // cutting planes.
    HRESULT IReplaceFaceSurfaces(LONG count, IFace** faces, ISurface** surfaces, const LONG* senses,
                                 double tolerance, VARIANT_BOOL* done) override;
    HRESULT IGetEdgesAndVerticesCount(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2, LONG option,
                                      LONG* counts, VARIANT_BOOL* done) override;
    HRESULT IGetEdgesAndVertices(LONG count1, IUnknown** set1, LONG count2, IUnknown** set2, LONG option,
                                 const LONG* capacities, IEdge** edges1, IEdge** edges2, IVertex** vertices1,
                                 IVertex** vertices2, LONG* written) override;
    HRESULT ICreateBodyFromObject(IUnknown* object, IBody** body) override;
    HRESULT ICreateCutPlane(double nx, double ny, double nz, double offset, IKvCutPlane** plane) override;

private:
    HRESULT MakeBCurve(int dim, int order, int count, const double* knots, const double* values,
                       ICurve** curve);
    std::map<LONG, double> tolerances_;
};
