// modKvRevolve: the adapter of a revolution (boss or cut, solid or thin): 13
// parameters, one angle and one wall thickness per direction. The revolve data
// interface and the profile sketch are held from construction to destruction.
//
// A read gives every value its own zero preset. A write puts what the adapter
// changes and stops with false, before the modify call, at the first put the host
// refuses; after the modify call the feature's status must be 0 as well.
#pragma once

#include "adapters/modKvFeature.h"
#include "adapters/modKvThinWall.h"
#include "host/RevolveData.h"

class modKvRevolve : public modKvFeature {
public:
    explicit modKvRevolve(modFeature* owningModel);
    ~modKvRevolve() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    void CopyParameters(modFeature* other) override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;

    // Whether the other meets this criterion's angle of direction 1 (forward) or 2.
    void CountForwardValueMatch(modKvRevolve* other, int* compared, int* matched);
    void CountReverseValueMatch(modKvRevolve* other, int* compared, int* matched);

    modParam<int> GetParam1() const { return param1; }
    void SetParam1(modParam<int> p) { param1 = p; }
    void SetParam2(modParam<bool> p) { param2 = p; }
    // The thin flag.
    modParam<bool> GetParam4() const { return thin; }
    void SetParam4(modParam<bool> p) { thin = p; }
    void SetParam5(modParam<bool> p) { param5 = p; }
    void SetParam6(modParam<bool> p) { param6 = p; }
    modParam<double> GetAngle1() const { return angle1; }
    void SetAngle1(modParam<double> p) { angle1 = p; }
    modParam<double> GetAngle2() const { return angle2; }
    void SetAngle2(modParam<double> p) { angle2 = p; }
    modParam<int> GetThinType() const { return thinType; }
    void SetThinType(modParam<int> p) { thinType = p; }
    modParam<double> GetThinThickness1() const { return thinThickness1; }
    void SetThinThickness1(modParam<double> p) { thinThickness1 = p; }
    modParam<double> GetThinThickness2() const { return thinThickness2; }
    void SetThinThickness2(modParam<double> p) { thinThickness2 = p; }

    static const EnumTextTable* Param1TextTable();
    static const EnumTextTable* AxisTypeTextTable();

private:
    void CompareDirection1(modKvRevolve* other, double* compared, double* matched, nrReportList* list);
    void CompareDirection2(modKvRevolve* other, double* compared, double* matched, nrReportList* list);
    void CompareAxis(modKvRevolve* other, nrReportList* list, double* compared, double* matched);
    void CompareMultiBodySettings(modKvRevolve* other, nrReportList* list, double* compared, double* matched);
    void GetMultiBodySettings(bool* flag, long* count);
    // ThinThickness1, plus ThinThickness2 for thin type 3, with the first's condition.
    modParam<double> TotalThickness() const;
    // The second thickness is read whatever the type: it is kept as the host holds it.
    modKvThinWall<IKvRevolveData, LONG, int> ThinWall();

    IKvRevolveData* data = nullptr;
    modParam<int> param1{0, 3};
    modParam<bool> param2{true, 3};
    modParam<bool> param3{false, 3};
    modParam<bool> thin{false, 3};
    modParam<bool> param5{false, 3};
    modParam<bool> param6{false, 3};
    modParam<bool> param7{false, 3};
    modParam<double> angle1{0.0, 3};
    modParam<double> angle2{0.0, 3};
    modParam<int> thinType{0, 3};
    modParam<double> thinThickness1{0.0, 3};
    modParam<double> thinThickness2{0.0, 3};
    modParam<ISketch*> profileSketch{nullptr, 3};
};
