// nrEntityRef: one host entity with the selection type the host reports for it, for
// comparing a feature parameter that may be an entity of several kinds. Holds one
// reference on the entity while it lives. Two references compare by selection type
// first (one test), then by the comparison of that type: geometry for edges, faces,
// vertices, planes, axes and sketches, the name for features, the segments for
// reference curves, the faces for features with faces.
//
//   nrEntityRef criterion(a), candidate(b);
//   criterion.AddEntityCompareInfo(candidate, labelId, list, &compared, &matched);
#pragma once

#include "host/kvhost.h"
#include "model/CompareParameter.h"

class nrEntityRef {
public:
    explicit nrEntityRef(IDispatch* entity);
    nrEntityRef(const nrEntityRef& other);
    nrEntityRef& operator=(const nrEntityRef& other);
    ~nrEntityRef();

    int GetType() const { return selectionType; }
    // With a reference for the caller; null when none.
    IDispatch* GetEntity() const;
    CString GetTypeText() const;
    // The feature's name; empty when the entity is no feature.
    CString GetFeatureName() const;
    // The kind of a reference-curve feature; empty for other type names.
    CString GetCurveKindText() const;
    // The sketch a sketch feature stands for, with a reference for the caller; null
    // when any step fails.
    ISketch* GetSketch() const;

    void AddEntityCompareInfo(const nrEntityRef& candidate, int labelId, nrReportList* list, double* compared,
                              double* matched) const;
    void AddEntityCompareInfoEntry(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                   double* compared, double* matched) const;
    void CompareEntityByType(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                             double* compared, double* matched) const;
    void CompareTypedEntities(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                              double* compared, double* matched) const;
    void CompareSketchEntities(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                               double* compared, double* matched) const;
    void CompareReferenceCurveEntities(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                       double* compared, double* matched) const;
    void CompareReferenceCurves(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                double* compared, double* matched) const;
    void CompareFeatureEntities(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                double* compared, double* matched) const;
    // The placements of two sketches (both references of selection type 9).
    void CompareSketchTransforms(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                 double* compared, double* matched) const;

private:
    int selectionType;
    IDispatch* entity;
};
