// nrqoxKvAssemblyDoc: the add-in's handler of one host assembly. This form adds to
// the assembly wrapper what the search lists and the command sheet use: the count of
// features the last suppress loop suppressed, a one-byte state flag, the per-row
// component names and configurations of the current list, the distinct parts
// records, and the selection of a host object for the lists.
#pragma once

#include "addin/CKvAssemblyDoc.h"
#include "addin/CxComponentInfo.h"
#include "mfc/CList.h"
#include "mfc/CStringList.h"

class nrqoxKvAssemblyDoc : public CKvAssemblyDoc {
public:
    explicit nrqoxKvAssemblyDoc(IKvModelDoc* document) : CKvAssemblyDoc(document) {}
    ~nrqoxKvAssemblyDoc() override = default;

    void SetSuppressedCount(int count) { m_suppressedCount = count; }
    int GetSuppressedCount() const { return m_suppressedCount; }
    void SetStateFlag(bool flag) { m_stateFlag = flag; }
    bool GetStateFlag() const { return m_stateFlag; }

    // Selects a host object with the host's resources current: flag 1 appends it
    // (the feature select with append and mark 0), any other flag selects it alone
    // (the entity select). The host's answer (non-zero when selected); 0 without a
    // document or an object, or when the object offers neither select.
    int SelectEntity(BYTE flag, IDispatch* object);

    // One entry per row key of the current list (its found index): the path of the
    // component in which the row's feature was found and that component's
    // configuration. A key out of range reads as empty text and is not written.
    CStringList& GetCandidateComponentNames() { return m_candidateComponentNames; }
    CStringList& GetCandidateConfigurations() { return m_candidateConfigurations; }
    CString GetCandidateComponentName(int key) const { return EntryAt(m_candidateComponentNames, key); }
    CString GetCandidateConfiguration(int key) const { return EntryAt(m_candidateConfigurations, key); }
    void SetCandidateConfiguration(int key, const CString& name) {
        if (POSITION at = key >= 0 ? m_candidateConfigurations.FindIndex(key) : nullptr)
            m_candidateConfigurations.SetAt(at, name);
    }
    // The distinct parts records (the component walk's, then the assembly-context
    // suppression's).
    CList<CxComponentInfo>& GetDistinctParts() { return m_distinctParts; }

private:
    static CString EntryAt(const CStringList& list, int key) {
        POSITION at = key >= 0 ? list.FindIndex(key) : nullptr;
        return at ? list.GetAt(at) : CString();
    }

    CStringList m_candidateComponentNames{10};
    CStringList m_candidateConfigurations{10};
    CList<CxComponentInfo> m_distinctParts{10};
    int m_suppressedCount = 0;
    bool m_stateFlag = false;
};
