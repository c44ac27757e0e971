// ComponentRecord: one distinct part of an assembly for the simplification: the
// component of its first instance, its name, path and referenced configuration, the
// handler of its part (owned) and the candidates its part list collected with their
// models (neither owned: the owner's current list owns them once they reach it).
// The record holds the one reference on the component it was given.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"
#include "model/NRFpArray.h"

class modFeature;
class nrAPSFeature;
class nrqoxKvAssemblyDoc;
class nrqoxKvPartDoc;

class ComponentRecord {
public:
    // Takes over the caller's reference on the component; without a model document the
    // record has no component (and no part handler).
    ComponentRecord(IKvComponent* component, nrqoxKvAssemblyDoc* owner);
    ~ComponentRecord();
    ComponentRecord(const ComponentRecord&) = delete;
    ComponentRecord& operator=(const ComponentRecord&) = delete;

    IKvComponent* GetComponent() const { return m_component; }
    CString GetName() const { return m_name; }
    CString GetPath() const { return m_path; }
    void SetPath(const CString& path) { m_path = path; }
    CString GetConfiguration() const { return m_configuration; }
    void SetConfiguration(const CString& configuration) { m_configuration = configuration; }
    nrqoxKvAssemblyDoc* GetOwner() const { return m_owner; }
    nrqoxKvPartDoc* GetPartDoc() const { return m_partDoc; }

    // The part's list collects the candidates with the part handler as the work part;
    // they go on to the owner's current list, which owns them from then on.
    void CollectCandidates();

    NRFpArray<modFeature*>& GetFoundModels() { return m_foundModels; }
    NRFpArray<nrAPSFeature*>& GetCandidates() { return m_candidates; }
    int GetCandidateCount() const { return m_candidateCount; }
    void SetCandidateCount(int count) { m_candidateCount = count; }

private:
    int m_candidateCount = 0;
    NRFpArray<modFeature*> m_foundModels;
    NRFpArray<nrAPSFeature*> m_candidates;
    IKvComponent* m_component = nullptr;
    CString m_name;
    CString m_path;
    CString m_configuration;
    nrqoxKvPartDoc* m_partDoc = nullptr;
    nrqoxKvAssemblyDoc* m_owner = nullptr;
};
