// Skipped pattern instances: the host numbers them from 0, the adapters hold them
// numbered from 1. A one-row pattern shows instance n as "(n)"; a grid of c columns
// as "(row, column)", numbered row by row from 1 (nothing when c is 0).
#pragma once

#include <vector>

#include "host/PatternSeedData.h"
#include "model/CompareParameter.h"

// Replaces the instances with the host's, each plus 1 (a count below 0 reads as
// none); on a failed host call they stay empty. The host's status.
HRESULT ReadSkippedInstances(IKvPatternSkips* data, NRFpArray<long>& instances);
// Puts the instances, each minus 1, with their count; the host's status.
HRESULT WriteSkippedInstances(IKvPatternSkips* data, const NRFpArray<long>& instances);

CString SkippedItemText(long instance);
// Empty when columns is 0.
CString SkippedGridText(long instance, long columns);
// The texts of instances in a grid of columns columns (none when it is 0), only
// those whose row and column are above 0.
std::vector<CString> SkippedGridTexts(const NRFpArray<long>& instances, long columns);
// Renumbers instances of a grid with oldCount2 columns into newCount1 rows by
// newCount2 columns, dropping those outside it (oldCount1 takes no part).
void RemapGridInstances(long newCount1, long newCount2, long oldCount1, long oldCount2,
                        NRFpArray<long>& instances);
// Items joined by ",".
CString JoinSkippedTexts(const std::vector<CString>& items);

// The skipped-instance comparison of two patterns: the numbers of instances (label
// 700) and the texts as unordered collections (label 443). Nothing when the
// criterion's condition is not 3.
void CompareSkippedTexts(const modParam<NRFpArray<long>>& criterion,
                         const modParam<NRFpArray<long>>& candidate,
                         const std::vector<CString>& criterionTexts,
                         const std::vector<CString>& candidateTexts, nrReportList* list, double* compared,
                         double* matched);
