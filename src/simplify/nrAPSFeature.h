// nrAPSFeature: one simplification candidate, as the filters and the volume-based
// collection build it: the feature's model, its texts (feature name, type text,
// caption of the tested value), the tested value and the limit it was tested against.
// The feature lists add the component and its name in assembly mode.
//
// The record never owns its model or component: whoever holds the record array owns
// the models of its records (the automation object deletes them with the records,
// the feature lists adopt them). The builders below make one record and append it.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"
#include "model/NRFpArray.h"

class modFeature;
class modKvWzdHole;

class nrAPSFeature {
public:
    explicit nrAPSFeature(modFeature* model);
    virtual ~nrAPSFeature();
    nrAPSFeature(const nrAPSFeature&) = delete;
    nrAPSFeature& operator=(const nrAPSFeature&) = delete;

    modFeature* GetModel() const { return m_model; }
    IKvComponent* GetComponent() const { return m_component; }
    void SetComponent(IKvComponent* component) { m_component = component; }
    const CString& GetComponentName() const { return m_componentName; }
    void SetComponentName(const CString& name) { m_componentName = name; }
    const CString& GetFeatureName() const { return m_featureName; }
    const CString& GetTypeText() const { return m_typeText; }
    void SetTypeText(const CString& text) { m_typeText = text; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const CString& caption) { m_caption = caption; }
    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }
    double GetLimit() const { return m_limit; }
    void SetLimit(double limit) { m_limit = limit; }

private:
    modFeature* m_model;
    IKvComponent* m_component = nullptr;
    CString m_componentName;
    CString m_featureName;
    CString m_typeText;
    CString m_caption;
    double m_value = 0.0;
    double m_limit = 0.0;
};

using nrAPSFeatureArray = NRFpArray<nrAPSFeature*>;

void BuildHoleAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                         nrAPSFeatureArray* records);
void BuildWizardHoleAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                               nrAPSFeatureArray* records);
void BuildFilletAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                           nrAPSFeatureArray* records);
void BuildVariableFilletAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                                   nrAPSFeatureArray* records);
void BuildChamferAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records);
void BuildExtrudeAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records);
void BuildRevolveAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records);

// String 3014 filled with the hole kind's text; empty without an adapter.
CString GetWizardHoleTypeText(modKvWzdHole* adapter);
