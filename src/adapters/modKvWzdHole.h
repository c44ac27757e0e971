// modKvWzdHole: the adapter of a hole-wizard hole ("HoleWzd"). A hole has a type
// code 0 to 55; its dimensions are fifteen numeric entries, entry i standing for
// the label at position i of the type's row of HoleTypeTable, so a dimension is
// found by label (or a synonym of it) and read and written through the host
// property the label names. Besides: the end condition, three descriptive texts
// (not for legacy types 0 to 9), the countersink and tap codes (read only) and a
// face and vertex that are only copied.
//
// Comparisons work on the labels the two types' rows have in common; a label only
// one row has counts as a failed test. Lookups are pure functions of the table.
// Writes stop with false at the first put the host refuses, before the modify call.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/HoleWizardData.h"
#include "model/NRFpArray.h"

class modKvWzdHole : public modKvFeature {
public:
    using DimensionGetter = HRESULT (IKvHoleWizardData::*)(double*);
    using DimensionSetter = HRESULT (IKvHoleWizardData::*)(double);

    explicit modKvWzdHole(modFeature* owningModel);
    ~modKvWzdHole() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareHoleType(modFeature* other, nrReportList* list) override;
    double IsSameHoleType(modFeature* other) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    double QuickCompare(modFeature* other) override;
    virtual double CompareDimensions(modFeature* other);

    modParam<int> GetHoleType() const { return holeType; }
    void SetHoleType(modParam<int> type) { holeType = type; }
    modParam<int> GetEndCondition() const { return endCondition; }
    void SetEndCondition(modParam<int> code) { endCondition = code; }
    modParam<CString> GetText(int i) const { return i == 0 ? text1 : i == 1 ? text2 : text3; }
    modParam<long> GetCountersinkCode() const { return countersinkCode; }
    modParam<long> GetTapCode() const { return tapCode; }
    modParam<IFace*> GetFace() const { return face; }
    void SetFace(modParam<IFace*> f) { face = f; }
    modParam<IVertex*> GetVertex() const { return vertex; }
    void SetVertex(modParam<IVertex*> v) { vertex = v; }
    int GetDimensionCount() const { return dimensions.GetSize(); }
    // The entry of a label (or a synonym) of this hole's type; null when the type has none.
    modParam<double>* GetDimension(const CString& label);
    void SetDimension(const CString& label, modParam<double> value);
    // The entry of the type's main diameter; -1.0 without one.
    double GetMainDiameter();
    int GetHoleKind() const { return GetHoleKindOf(holeType.value); }

    // Table lookups.
    static int GetHoleKindOf(int typeCode);
    static CString FindTypeRow(int typeCode);
    static int GetLabelIndex(int typeCode, const CString& label);
    static bool AreSynonyms(const CString& a, const CString& b);
    static bool IsAngleLabel(const CString& label);
    static int GetLabelCode(const CString& label);
    static CString GetDiameterLabel(int typeCode);
    static int CountCommonLabels(const CString& rowA, const CString& rowB);
    static int CountCommonLabelsOfTypes(int typeA, int typeB);
    static int LabelDifference(int typeA, int typeB);
    // New texts appended; the caller deletes them.
    static void CommonLabels(int typeA, int typeB, NRFpArray<CString*>& labels);
    static int FindTypeCodeByLabels(const CString& labelList);
    static DimensionGetter GetDimensionGetter(const CString& label);
    static DimensionSetter GetDimensionSetter(const CString& label);
    // The placement sketch of a model's hole (its first sub-feature's sketch), or null.
    static ISketch* GetPlacementSketch(modFeature* model);

    static const EnumTextTable* GetHoleTypeTextTable();
    static const EnumTextTable* GetCountersinkCodeTextTable();
    static const EnumTextTable* GetTapCodeTextTable();

    void ReadDimension(const CString& label, DimensionGetter getter);
    // False when the host refused the value.
    bool WriteDimension(const CString& label, DimensionSetter setter);

private:
    static void DeleteLabels(NRFpArray<CString*>& labels);

    IKvHoleWizardData* data = nullptr;
    modParam<int> holeType;
    modParam<int> endCondition;
    modParam<CString> text1, text2, text3;
    modParam<long> countersinkCode;
    modParam<long> tapCode;
    NRFpArray<modParam<double>*> dimensions;
    modParam<IFace*> face;
    modParam<IVertex*> vertex;
};
