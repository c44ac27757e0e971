// List parameters compared as multisets: order does not matter, repetitions do, and
// a difference is reported as the elements only one side has. Each comparison counts
// one test (two with the count test) and answers -1 when the criterion's condition
// is not 3, else 1 when its tests all matched, 0 otherwise. Parameters passed by
// value are the comparison's own copies, which it sorts and shrinks.
#pragma once

#include "host/kvhost.h"
#include "model/CompareParameter.h"

// The features compare by their names, ignoring case; a feature without a name is left out.
int CompareFeatureListParams(int labelId, const modParam<NRFpArray<IFeature*>>& criterion,
                             const modParam<NRFpArray<IFeature*>>& candidate, nrReportList* list,
                             double* compared, double* matched);
// Texts compare ignoring case. The lists never own their texts.
int CompareTextListParams(int labelId, modParam<NRFpArray<wchar_t*>> criterion,
                          modParam<NRFpArray<wchar_t*>> candidate, nrReportList* list, double* compared,
                          double* matched, bool compareCounts);
int CompareLongListParams(int labelId, modParam<NRFpArray<long>> criterion,
                          modParam<NRFpArray<long>> candidate, nrReportList* list, double* compared,
                          double* matched, bool compareCounts);

// Sort comparators over element addresses: 0 equal, -1 first before second, 1 after.
int CompareTextsNoCase(wchar_t* const* a, wchar_t* const* b);
int CompareLongs(const long* a, const long* b);
