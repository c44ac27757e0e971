// modKvBreakCorner: the adapter of a break corner ("BreakCornerFeat"): the number of
// edges and faces it acts on (the host's count, never written), the corner type (1
// bevel, 2 round) and the size of each type. The host holds one size: it is read
// into, and written from, the member of the current type.
//
// CopyParameters brings the type and both sizes (each unless its condition is 7),
// never the entity count, so a snapshot and its restore round-trip. A write stops
// with false before the modify call at the first put the host refuses; after the
// modify the feature's status must read 0.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/BreakCornerData.h"
#include "model/NRFpArray.h"

class modKvBreakCorner : public modKvFeature {
public:
    explicit modKvBreakCorner(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    void CopyParameters(modFeature* other) override;

    modParam<long> GetEntityCount() const { return EntityCount; }
    void SetParam1(modParam<long> p) { EntityCount = p; }
    modParam<long> GetCornerType() const { return CornerType; }
    void SetCornerType(modParam<long> p) { CornerType = p; }
    modParam<double> GetValueForType1() const { return ValueForType1; }
    void SetValueForType1(modParam<double> p) { ValueForType1 = p; }
    modParam<double> GetValueForType2() const { return ValueForType2; }
    void SetValueForType2(modParam<double> p) { ValueForType2 = p; }

    // Each entity that answers as an edge goes to edges, each that answers as a face
    // to faces (with a reference each); others are ignored.
    static void SplitEdgesAndFaces(IDispatch** entities, long count, NRFpArray<IEdge*>& edges,
                                   NRFpArray<IFace*>& faces);
    static const EnumTextTable* GetEnumTextTable21();

private:
    IKvBreakCornerData* FeatureData = nullptr;
    modParam<long> EntityCount;
    modParam<long> CornerType;
    modParam<double> ValueForType1;
    modParam<double> ValueForType2;
};
