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

private:
    int m_suppressedCount = 0;
    bool m_stateFlag = false;
};
