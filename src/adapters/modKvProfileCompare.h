// Comparison steps the loft and sweep adapters share: entity lists (profiles, guide
// curves) compared pair by pair in the host's order, the body options of two
// multi-body parts, and the total thin-wall thickness.
//
// Entity arrays hold the host's reference on each slot (null slots stay null); a
// count below 0 makes an empty array.
#pragma once

#include <functional>
#include <vector>

#include "host/kvhost.h"
#include "model/CompareParameter.h"

class modKvFeature;

using EntityFetch = std::function<HRESULT(LONG count, IDispatch** entities)>;

std::vector<IDispatch*> FetchEntityArray(long count, const EntityFetch& fetch);
void ReleaseEntityArray(std::vector<IDispatch*>& entities);

// Pairs below the smaller count: one entity comparison each and, when it matched,
// the placements of the two. Pairs of selection type 22 on both sides are skipped
// when skipType22 is set. Labels read "<text of labelId> [<i + 1>]".
void CompareEntityArrays(const std::vector<IDispatch*>& criterion, const std::vector<IDispatch*>& candidate,
                         int labelId, bool skipType22, nrReportList* list, double* compared, double* matched);

// The body options of two sides, compared only when both parts have more than one
// solid body; read(side, flag, count) reads side 0 (criterion) or 1.
void CompareBodyOptionsOfParts(IKvModelDoc* criterionDoc, IKvModelDoc* candidateDoc,
                               const std::function<void(int side, bool* flag, long* count)>& read,
                               modKvFeature* criterion, nrReportList* list, double* compared, double* matched);

// The first thickness plus the second for thin-wall type 3, with the first's condition.
modParam<double> TotalThinThickness(const modParam<double>& thickness1, double thickness2, short thinType);

// The document's extended interface (with a reference), with which the loft, sweep
// and break corner ask for selection access; null when it has none.
IKvModelDocEx* ExtendedDocument(IKvModelDoc* document);
