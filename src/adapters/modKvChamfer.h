// modKvChamfer: the adapter of a chamfer ("Chamfer"). Ten parameters: the chamfer
// type (1 angle-distance, 2 distance-distance, 3 vertex, 18 and 19 their one-distance
// forms), equal distances, the angle, distances 1 and 2, vertex distances 1 to 3 and
// options 9 and 10 of the extended interface.
//
// The chamfer data interface is held from construction to destruction; the extended
// interface only within one operation, and a write puts equal distances and options
// 9 and 10 through it only when the last read reached it. A write puts only what the
// type reads and stops with false, before the modify call, at the first put the host
// refuses. The Find filter (QuickCompare) has a rule of its own: it folds 18 into 2 and 19 into 3
// and compares every value whatever the types. The geometry comparison needs both
// extended interfaces and both grants, else it tests nothing (1.0).
#pragma once

#include "adapters/modKvFeature.h"
#include "host/ChamferData.h"

class modKvChamfer : public modKvFeature {
public:
    explicit modKvChamfer(modFeature* owningModel);

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    double QuickCompare(modFeature* other) override;

    // One list each (A, B, C): compares the counts, and with compareValues the
    // per-entity values; *countsEqual tells whether the counts agree.
    bool CompareSelectionListA(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                               nrReportList* list, bool* countsEqual);
    bool CompareSelectionListB(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                               nrReportList* list, bool* countsEqual);
    bool CompareSelectionListC(IKvChamferDataEx* mine, IKvChamferDataEx* theirs, bool compareValues,
                               nrReportList* list, bool* countsEqual);

    modParam<int> GetChamferType() const { return chamferType; }
    void SetChamferType(modParam<int> p) { chamferType = p; }
    modParam<bool> GetEqualDistance() const { return equalDistance; }
    void SetEqualDistance(modParam<bool> p) { equalDistance = p; }
    modParam<double> GetAngle() const { return angle; }
    void SetAngle(modParam<double> p) { angle = p; }
    modParam<double> GetDistance1() const { return distance1; }
    void SetDistance1(modParam<double> p) { distance1 = p; }
    modParam<double> GetDistance2() const { return distance2; }
    void SetDistance2(modParam<double> p) { distance2 = p; }
    modParam<double> GetVertexDistance1() const { return vertexDistance1; }
    void SetVertexDistance1(modParam<double> p) { vertexDistance1 = p; }
    modParam<double> GetVertexDistance2() const { return vertexDistance2; }
    void SetVertexDistance2(modParam<double> p) { vertexDistance2 = p; }
    modParam<double> GetVertexDistance3() const { return vertexDistance3; }
    void SetVertexDistance3(modParam<double> p) { vertexDistance3 = p; }
    modParam<bool> GetParam9() const { return param9; }
    void SetParam9(modParam<bool> p) { param9 = p; }
    modParam<bool> GetParam10() const { return param10; }
    void SetParam10(modParam<bool> p) { param10 = p; }

private:
    bool CompareSelectionList(LONG which, int countLabel, int entityLabel, IKvChamferDataEx* mine,
                              IKvChamferDataEx* theirs, bool compareValues, nrReportList* list, bool* countsEqual);
    IKvChamferDataEx* Extended() const;
    // One distance, read as a size (0.0 when the host does not give it).
    double ReadDistance(HRESULT (IKvChamferData::*get)(LONG, double*), LONG index);

    IKvChamferData* data = nullptr;
    modParam<int> chamferType;
    modParam<bool> equalDistance;
    modParam<double> angle;
    modParam<double> distance1;
    modParam<double> distance2;
    modParam<double> vertexDistance1;
    modParam<double> vertexDistance2;
    modParam<double> vertexDistance3;
    modParam<bool> param9;
    modParam<bool> param10;
    // The last read reached the extended interface.
    bool extendedRead = false;
};

// The enumeration texts of the chamfer types, of yes/no, and of the kinds of a
// dome's sketch reference.
const EnumTextTable* GetChamferTypeTable();
const EnumTextTable* GetYesNoTable();
const EnumTextTable* GetDomeReferenceKindTable();
