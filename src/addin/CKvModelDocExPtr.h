// CKvModelDocExPtr: the extended interface of a host document for one scope. Null
// when there is no document or it does not offer the interface; released at scope end.
#pragma once

#include "host/kvhost.h"

class CKvModelDocExPtr {
public:
    explicit CKvModelDocExPtr(IKvModelDoc* document) {
        if (document) document->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&m_docEx));
    }
    ~CKvModelDocExPtr() {
        if (m_docEx) m_docEx->Release();
    }
    CKvModelDocExPtr(const CKvModelDocExPtr&) = delete;
    CKvModelDocExPtr& operator=(const CKvModelDocExPtr&) = delete;

    IKvModelDocEx* Get() const { return m_docEx; }

private:
    IKvModelDocEx* m_docEx = nullptr;
};
