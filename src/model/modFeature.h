// modFeature: the model of one feature of the host's tree, or, without a host
// feature, a set of search criteria or replacement values. The model keeps the
// feature's identity (host pointers, name, assembly context texts, colour); its
// adapter (a modKvFeature subclass, created by the leaf class's constructor and owned
// here) holds the typed parameters and talks to the host. The virtual operations
// forward to the adapter.
//
// The model holds one reference on its host feature for as long as it keeps the
// pointer. The document and component pointers are borrowed. Comparisons given no
// other model answer 0.0.
#pragma once

#include <cstdint>

#include "host/kvhost.h"
#include "model/CompareParameter.h"
#include "model/modParam.h"

class modKvFeature;

class modFeature {
public:
    modFeature(IFeature* hostFeature, IKvModelDoc* document);
    modFeature(IFeature* hostFeature, modFeature* owner, IKvModelDoc* document);
    virtual ~modFeature();
    modFeature(const modFeature&) = delete;
    modFeature& operator=(const modFeature&) = delete;

    virtual bool ReservedFlag();
    virtual void ReservedAction();
    // False when there is no definition to read (none had from the host).
    virtual bool ReadDefinition();
    virtual bool WriteDefinition();
    virtual double CompareParameters(modFeature* other, nrReportList* list);
    virtual double CompareHoleType(modFeature* other, nrReportList* list);
    virtual double CompareGeometry(modFeature* other, nrReportList* list);
    virtual double CompareSuppression(modFeature* other, nrReportList* list);
    virtual double CompareAppearance(modFeature* other, nrReportList* list);
    // Copies the other model's parameters whose condition is not 7.
    virtual void CopyParameters(modFeature* other);
    virtual double QuickCompare(modFeature* other);
    virtual int GetFeatureType() = 0;
    virtual CString GetName();
    // 1.0 when the names are equal ignoring case.
    virtual double CompareName(modFeature* other);
    // The host feature's status, -1 when it cannot be read.
    virtual int GetStatusCode();
    virtual bool ReservedTest(void* argument);

    modKvFeature* GetAdapter() const { return adapter; }
    IFeature* GetHostFeature() const { return hostFeature; }
    // Takes a reference on the new feature and gives back the one on the old.
    void SetHostFeature(IFeature* feature);
    IKvModelDoc* GetDocument() const { return document; }
    modFeature* GetOwner() const { return owner; }

    // The host call's status; *suppressed is false when the host does not answer.
    int IsSuppressed(bool* suppressed);
    bool Suppress();
    bool Unsuppress();
    // The colour as three fractions; false for a null out pointer.
    bool GetColor(double* rgb);
    void QueryHostFlag();

    // Assembly context. A component path names nested components from the top,
    // separated by "/".
    CString GetComponentSelectionName(const CString& componentPath);
    // The component, with a reference the caller releases; null when none is found.
    IKvComponent* GetComponentByPath(const CString& componentPath);
    // The feature of this model's name in that component, with a reference; or null.
    IFeature* GetFeatureInComponent(const CString& componentPath);

    void SetReferencedConfiguration(const CString& text) { referencedConfiguration = text; }
    CString GetReferencedConfiguration() const { return referencedConfiguration; }
    void SetConfigurationName(const CString& text) { configurationName = text; }
    CString GetConfigurationName() const { return configurationName; }
    CString GetComponentName() const { return componentName; }
    void SetComponentName(const CString& text) { componentName = text; }
    CString GetComponentPath() const { return componentPath; }
    void SetComponentPath(const CString& text) { componentPath = text; }
    IKvComponent* GetComponent() const { return component; }
    void SetComponent(IKvComponent* value) { component = value; }

    // Packed colour: red in bits 0-7, green 8-15, blue 16-23.
    modParam<uint32_t> colour;
    // True when colour and lighting were read from the feature itself.
    modParam<bool> hasOwnMaterial;

protected:
    friend class modKvFeature;

    IFeature* hostFeature;
    modKvFeature* adapter = nullptr;
    IKvModelDoc* document;
    modFeature* owner;
    IKvComponent* component = nullptr;
    CString componentName;
    CString componentPath;
    CString referencedConfiguration;
    CString configurationName;
    CString name;
};
