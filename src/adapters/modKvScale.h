// modKvScale: the adapter of a scale feature ("Scale"): what it is taken about (code
// 2: a reference entity), the uniform flag and three factors (all equal to the first
// when uniform). The reference entity is held with one reference of its own, given
// back when replaced and by the destructor; it is compared by placement, never written.
#pragma once

#include "adapters/modKvFeature.h"
#include "host/ScaleData.h"

class modKvScale : public modKvFeature {
public:
    explicit modKvScale(modFeature* owningModel);
    ~modKvScale() override;

    bool ReadDefinition() override;
    bool WriteDefinition() override;
    double CompareParameters(modFeature* other, nrReportList* list) override;
    double CompareGeometry(modFeature* other, nrReportList* list) override;
    void CopyParameters(modFeature* other) override;

    modParam<long> GetScaleAbout() const { return ScaleAbout; }
    void SetScaleAbout(modParam<long> p) { ScaleAbout = p; }
    modParam<bool> GetUniform() const { return Uniform; }
    void SetUniform(modParam<bool> p) { Uniform = p; }
    modParam<double> GetFactor1() const { return Factor1; }
    void SetFactor1(modParam<double> p) { Factor1 = p; }
    modParam<double> GetFactor2() const { return Factor2; }
    void SetFactor2(modParam<double> p) { Factor2 = p; }
    modParam<double> GetFactor3() const { return Factor3; }
    void SetFactor3(modParam<double> p) { Factor3 = p; }
    // Takes a reference on the entity kept and gives back the one it replaces.
    void SetReferenceEntity(modParam<IDispatch*> p);
    IDispatch* GetReferenceEntity() const { return ScaleReference.value; }

    static const EnumTextTable* GetEnumTextTable0();

private:
    IDispatch* ReadReference() const;

    IKvScaleData* FeatureData = nullptr;
    modParam<long> ScaleAbout;
    modParam<bool> Uniform;
    modParam<double> Factor1;
    modParam<double> Factor2;
    modParam<double> Factor3;
    modParam<IDispatch*> ScaleReference;
};
