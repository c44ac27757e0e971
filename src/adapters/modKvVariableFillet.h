// modKvVariableFillet: the adapter of a variable-radius fillet ("VarFillet"). Each
// item of the definition has two entities with a radius each; the adapter keeps
// the first radii (list 4) and the second radii (list 5) in item order, and the
// radii of the separate entries (list 6, read only). The lists own their elements,
// each a parameter with its own condition.
//
// The search criteria carry one radius pair under item-count condition 0: a
// candidate matches when one of its items has its larger radius meeting the first
// and its smaller the second. Nothing counted scores 0.0 here. Selection access is
// always given back (after the modify call on the write path); a write stops with
// false, before the modify call, at the first put or item fetch the host refuses.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/VarFilletData.h"
#include "model/NRFpArray.h"

using nrRadiusList = NRFpArray<modParam<double>*>;

class modKvVariableFillet : public modKvFeature {
public:
    explicit modKvVariableFillet(modFeature* owningModel);
    ~modKvVariableFillet() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;

    modParam<int> GetParam1() const { return param1; }
    // Lists 4 and 5 get count new elements (0.0, 3) each; parameter 1 becomes count.
    void SetRadiusPointCount(modParam<int> count);
    modParam<int> GetParam2() const { return param2; }
    void SetParam2(modParam<int> p) { param2 = p; }
    modParam<int> GetParam3() const { return param3; }
    void SetParam3(modParam<int> p) { param3 = p; }
    modParam<bool> GetParam7() const { return param7; }
    void SetParam7(modParam<bool> p) { param7 = p; }
    modParam<double> GetParam4At(int index) const { return ElementOf(list4, index); }
    modParam<double> GetParam5At(int index) const { return ElementOf(list5, index); }
    int GetParam4Count() const { return list4.GetSize(); }
    int GetParam5Count() const { return list5.GetSize(); }
    void SetParam4At(int index, modParam<double> value) { SetElement(list4, index, value); }
    void SetParam5At(int index, modParam<double> value) { SetElement(list5, index, value); }
    // Entry index of list 6; (-1.0, 3) outside it.
    modParam<double> GetValueAt(int index) const;
    modParam<long> GetValueCount() const { return param8; }
    // Entries the third list holds (its count may claim more).
    int GetValueListSize() const { return list6.GetSize(); }
    void SetValueCount(modParam<long> p) { param8 = p; }

    static int CountPairMatches(const nrRadiusList& criterion4, const nrRadiusList& criterion5,
                                const nrRadiusList& candidate4, const nrRadiusList& candidate5);
    static int CountItemsMatchingPair(const modParam<double>& radius1, const modParam<double>& radius2,
                                      const nrRadiusList& candidate4, const nrRadiusList& candidate5);
    static const EnumTextTable* GetVariableFilletParam3TextMap();

private:
    modParam<double> ElementOf(const nrRadiusList& list, int index) const;
    void SetElement(nrRadiusList& list, int index, const modParam<double>& value);
    static void Clear(nrRadiusList& list);

    IKvVarFilletData* data = nullptr;
    modParam<int> param1;
    modParam<int> param2;
    modParam<int> param3;
    nrRadiusList list4;
    nrRadiusList list5;
    nrRadiusList list6;
    modParam<bool> param7;
    modParam<long> param8;
};

// Element by element under each criterion element's condition; lists of different
// lengths count their surplus as failed tests, and with a report list add one
// entry for the lengths.
void CompareDoubleListParameter(int labelId, const nrRadiusList& a, const nrRadiusList& b, nrReportList* list,
                                double* compared, double* matched, int label2Id, int* tag);
void AccumulateDoubleListCompare(const CString& label, const nrRadiusList& a, const nrRadiusList& b,
                                 nrReportList* list, double* compared, double* matched, const CString& label2,
                                 int* tag);
