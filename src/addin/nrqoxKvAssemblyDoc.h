// nrqoxKvAssemblyDoc: the add-in's handler of one host assembly. This first form adds
// to the assembly wrapper the two fields the search lists and the command sheet set:
// the count of features the last suppress loop suppressed, and a one-byte state flag.
#pragma once

#include "addin/CKvAssemblyDoc.h"

class nrqoxKvAssemblyDoc : public CKvAssemblyDoc {
public:
    explicit nrqoxKvAssemblyDoc(IKvModelDoc* document) : CKvAssemblyDoc(document) {}
    ~nrqoxKvAssemblyDoc() override = default;

    void SetSuppressedCount(int count) { m_suppressedCount = count; }
    int GetSuppressedCount() const { return m_suppressedCount; }
    void SetStateFlag(bool flag) { m_stateFlag = flag; }
    bool GetStateFlag() const { return m_stateFlag; }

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

private:
    static CString EntryAt(const CStringList& list, int key) {
        POSITION at = key >= 0 ? list.FindIndex(key) : nullptr;
        return at ? list.GetAt(at) : CString();
    }

    CStringList m_candidateComponentNames{10};
    CStringList m_candidateConfigurations{10};
    int m_suppressedCount = 0;
    bool m_stateFlag = false;
};
