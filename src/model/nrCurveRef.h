// nrCurveRef: one sketch curve with the kind the host reported for it (0 line,
// 1 arc, 2 ellipse, 3 spline, 4 edge curve, 5 parabola), for comparing a feature's
// driving curve. Holds one reference on the curve while it lives. Two curve
// references count one test for the kind and, when the kinds agree, one test for
// the curves: fixed kinds by their points and values, splines and edge curves by
// walking their points or edges in step.
//
//   nrCurveRef criterion(a), candidate(b);
//   criterion.AddCurveCompareInfo(candidate, labelId, list, &compared, &matched);
#pragma once

#include "host/kvhost.h"
#include "model/CompareParameter.h"

class nrCurveRef {
public:
    explicit nrCurveRef(IKvSketchCurve* curve);
    nrCurveRef(const nrCurveRef& other);
    nrCurveRef& operator=(const nrCurveRef& other);
    ~nrCurveRef();

    int GetKind() const { return kind; }
    // With a reference for the caller; null when none.
    IKvSketchCurve* GetCurve() const;
    // The name of the feature that owns the curve; empty when there is none.
    CString GetOwnerName() const;
    // The kind text as the curve reports its kind now, "@" and the owner's name.
    CString GetKindText() const;

    void AddCurveCompareInfo(const nrCurveRef& candidate, int labelId, nrReportList* list, double* compared,
                             double* matched) const;
    void CompareCurveRefs(const nrCurveRef& candidate, const CString& label, nrReportList* list,
                          double* compared, double* matched) const;
    void AddCurveCompareInfoEntry(const nrCurveRef& candidate, const CString& label, nrReportList* list,
                                  double* compared, double* matched) const;

    // Each adds one test; 1 when the two curves agree, else 0.
    int CompareKind0Curves(const nrCurveRef& candidate, double* compared, double* matched) const;
    int CompareKind1Curves(const nrCurveRef& candidate, double* compared, double* matched) const;
    int CompareKind2Curves(const nrCurveRef& candidate, double* compared, double* matched) const;
    int CompareKind3Curves(const nrCurveRef& candidate, double* compared, double* matched) const;
    int CompareKind4Curves(const nrCurveRef& candidate, double* compared, double* matched) const;
    int CompareKind5Curves(const nrCurveRef& candidate, double* compared, double* matched) const;

private:
    int kind;
    IKvSketchCurve* curve;
};
