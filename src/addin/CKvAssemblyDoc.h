// CKvAssemblyDoc: the wrapper of one open host assembly. This first form owns the
// assembly's event sink (created and connected when it is given its application) and
// the hooks the sink calls for the assembly events; each does nothing and answers 1.
#pragma once

#include "addin/CKvModelDoc.h"

class kvxAssemblyEvents;

class CKvAssemblyDoc : public CKvModelDoc {
public:
    explicit CKvAssemblyDoc(IKvModelDoc* document) : CKvModelDoc(document) {}
    ~CKvAssemblyDoc() override;

    void SetApplication(CKvApp* application) override;

    virtual int OnEvent21() { return 1; }
    virtual int OnEvent3() { return 1; }
    virtual int OnEvent18(LONG, const CString&) { return 1; }
    virtual int OnEvent20(LONG, const CString&) { return 1; }
    virtual int OnEvent11() { return 1; }
    virtual int OnEvent5() { return 1; }
    virtual int OnEvent33() { return 1; }

    kvxAssemblyEvents* GetEventSink() const { return m_events; }

protected:
    kvxAssemblyEvents* m_events = nullptr;
};
