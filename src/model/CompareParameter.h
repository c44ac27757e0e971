// The parameter comparison family. An adapter compares two models parameter by
// parameter: each call tests one condition of the criterion (first) against the
// candidate (second), adds 1 to *compared and the result to *matched, and, given a
// report list, appends an entry for a failed test. A condition the value type
// cannot evaluate (code 0, 7, ...) is neither counted nor reported. Without a list
// no text is fetched and nothing allocated; a null tag pointer means tag 0.
//
// Three shapes:
//  - plain fronts (Compare*Parameter) take message ids and fetch the label texts
//    only when a list is given (a second id of 0 or below means no second label);
//  - accumulations (Accumulate*Compare, AddCompareInfo*) take the texts;
//  - enumerated comparisons evaluate equality only (criterion code 3), answer the
//    test result and report both values as texts of an enumeration table.
#pragma once

#include "model/NRFpArray.h"
#include "model/modParam.h"
#include "model/nrCompareInfo.h"

class EnumTextTable;
// The host entity types come with nrCompareInfo.h.

using nrReportList = NRFpArray<nrCompareInfo*>;

// Plain fronts.
void CompareBoolParameter(int labelId, const modParam<bool>& criterion, const modParam<bool>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
void CompareDoubleParameter(int labelId, const modParam<double>& criterion, const modParam<double>& candidate,
                            nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
void CompareLongParameter(int labelId, const modParam<long>& criterion, const modParam<long>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
void CompareShortParameter(int labelId, const modParam<short>& criterion, const modParam<short>& candidate,
                           nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
void CompareTextParameter(int labelId, const modParam<CString>& criterion, const modParam<CString>& candidate,
                          nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
// Every condition code 1 to 6, unlike the enumerated CompareIntParameter.
void CompareIntValueParameter(int labelId, const modParam<int>& criterion, const modParam<int>& candidate,
                              nrReportList* list, double* compared, double* matched, int label2Id, int* tag);
// Points compare coordinate by coordinate whatever the condition, so they always count.
void ComparePositionParameter(int labelId, const modParam<nrposition>& criterion,
                              const modParam<nrposition>& candidate, nrReportList* list, double* compared,
                              double* matched, int label2Id, int* tag);
void CompareSketchParameter(int labelId, const modParam<ISketch*>& criterion,
                            const modParam<ISketch*>& candidate, nrReportList* list, double* compared,
                            double* matched, int label2Id, int* tag);

// Accumulations.
void AccumulateBoolCompare(const CString& label, const modParam<bool>& criterion,
                           const modParam<bool>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag);
void AccumulateDoubleCompare(const CString& label, const modParam<double>& criterion,
                             const modParam<double>& candidate, nrReportList* list, double* compared,
                             double* matched, const CString& label2, int* tag);
void AccumulateLongCompare(const CString& label, const modParam<long>& criterion,
                           const modParam<long>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag);
void AccumulateShortCompare(const CString& label, const modParam<short>& criterion,
                            const modParam<short>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag);
void AddCompareInfoText(const CString& label, const modParam<CString>& criterion,
                        const modParam<CString>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag);
void AddCompareInfoInt(const CString& label, const modParam<int>& criterion, const modParam<int>& candidate,
                       nrReportList* list, double* compared, double* matched, const CString& label2,
                       int* tag);
void AddCompareInfoPosition(const CString& label, const modParam<nrposition>& criterion,
                            const modParam<nrposition>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag);
// Entity parameters, by geometry.
void AddCompareInfoSketch(const CString& label, const modParam<ISketch*>& criterion,
                          const modParam<ISketch*>& candidate, nrReportList* list, double* compared,
                          double* matched, const CString& label2, int* tag);
void AddCompareInfoEdge(const CString& label, const modParam<IEdge*>& criterion,
                        const modParam<IEdge*>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag);
void AddCompareInfoRefAxis(const CString& label, const modParam<IRefAxis*>& criterion,
                           const modParam<IRefAxis*>& candidate, nrReportList* list, double* compared,
                           double* matched, const CString& label2, int* tag);
void AddCompareInfoRefPlane(const CString& label, const modParam<IRefPlane*>& criterion,
                            const modParam<IRefPlane*>& candidate, nrReportList* list, double* compared,
                            double* matched, const CString& label2, int* tag);
void AddCompareInfoFace(const CString& label, const modParam<IFace*>& criterion,
                        const modParam<IFace*>& candidate, nrReportList* list, double* compared,
                        double* matched, const CString& label2, int* tag);
void AddCompareInfoVertex(const CString& label, const modParam<IVertex*>& criterion,
                          const modParam<IVertex*>& candidate, nrReportList* list, double* compared,
                          double* matched, const CString& label2, int* tag);
void AddCompareInfoReferenceCurve(const CString& label, const modParam<IReferenceCurve*>& criterion,
                                  const modParam<IReferenceCurve*>& candidate, nrReportList* list,
                                  double* compared, double* matched, const CString& label2, int* tag);

// Enumerated comparisons: front (ids), second step (label text, second id: -1 for
// none), last step (texts). Each answers the test result, -1 when not evaluated.
int CompareIntParameter(int labelId, const modParam<int>& criterion, const modParam<int>& candidate,
                        nrReportList* list, double* compared, double* matched, const EnumTextTable* table,
                        int label2Id);
int AccumulateIntCompare(const CString& label, const modParam<int>& criterion, const modParam<int>& candidate,
                         nrReportList* list, double* compared, double* matched, const EnumTextTable* table,
                         int label2Id);
int AccumulateIntEnumCompare(const CString& label, const modParam<int>& criterion,
                             const modParam<int>& candidate, nrReportList* list, double* compared,
                             double* matched, const EnumTextTable* table, const CString& label2);

int CompareLongEnumParameter(int labelId, const modParam<long>& criterion, const modParam<long>& candidate,
                             nrReportList* list, double* compared, double* matched,
                             const EnumTextTable* table, int label2Id);
int CompareLongEnumParameterText(const CString& label, const modParam<long>& criterion,
                                 const modParam<long>& candidate, nrReportList* list, double* compared,
                                 double* matched, const EnumTextTable* table, int label2Id);
int AccumulateLongEnumCompare(const CString& label, const modParam<long>& criterion,
                              const modParam<long>& candidate, nrReportList* list, double* compared,
                              double* matched, const EnumTextTable* table, const CString& label2);

int CompareBoolEnumParameter(int labelId, const modParam<bool>& criterion, const modParam<bool>& candidate,
                             nrReportList* list, double* compared, double* matched,
                             const EnumTextTable* table, int label2Id);
int CompareBoolEnumParameterText(const CString& label, const modParam<bool>& criterion,
                                 const modParam<bool>& candidate, nrReportList* list, double* compared,
                                 double* matched, const EnumTextTable* table, int label2Id);
int AccumulateBoolEnumCompare(const CString& label, const modParam<bool>& criterion,
                              const modParam<bool>& candidate, nrReportList* list, double* compared,
                              double* matched, const EnumTextTable* table, const CString& label2);

int CompareShortEnumParameter(int labelId, const modParam<short>& criterion, const modParam<short>& candidate,
                              nrReportList* list, double* compared, double* matched,
                              const EnumTextTable* table, int label2Id);
int CompareShortEnumParameterText(const CString& label, const modParam<short>& criterion,
                                  const modParam<short>& candidate, nrReportList* list, double* compared,
                                  double* matched, const EnumTextTable* table, int label2Id);
int AccumulateShortEnumCompare(const CString& label, const modParam<short>& criterion,
                               const modParam<short>& candidate, nrReportList* list, double* compared,
                               double* matched, const EnumTextTable* table, const CString& label2);

// Two radius lists under condition 3 score over the size of their union: matched
// gets the equal element pairs, compared the union size. With countFlag set, lists of
// different lengths also report an entry for the lengths (counted nowhere). False,
// nothing counted, when the criterion's condition is not 3.
bool CompareRadiusArray(int labelId, const modParam<NRFpArray<double>>& criterion,
                        const modParam<NRFpArray<double>>& candidate, nrReportList* list, double* compared,
                        double* matched, int label2Id, int* tag, bool countFlag);

// The score of a parameter comparison: matched / compared, 1.0 when nothing was counted.
double ComputeMatchScore(double compared, double matched);
// A search keeps a candidate whose score lies strictly within CompareTolerance of 1.0.
bool IsMatchScoreAccepted(double score);
