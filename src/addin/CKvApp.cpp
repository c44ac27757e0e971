#include "addin/CKvApp.h"

#include "addin/CKvPartDoc.h"

CKvApp::~CKvApp() {
    for (int i = 0; i < m_documents.GetSize(); ++i)
        delete m_documents.GetAt(i);
    m_documents.RemoveAll();
}

CKvModelDoc* CKvApp::CreateDocWrapper(IKvModelDoc* document) {
    if (!document) return nullptr;
    VARIANT_BOOL visible = 0;
    VARIANT_BOOL busy = 0;
    document->GetVisible(&visible);
    document->GetBusy(&busy);
    if (!visible || busy) {
        document->Release();
        return nullptr;
    }
    if (CKvModelDoc* existing = FindDocByModel(document)) {
        document->Release();
        return existing;
    }
    LONG type = kvDocNone;
    document->GetType(&type);
    CKvModelDoc* wrapper = nullptr;
    switch (type) {
    case kvDocPart:
        wrapper = NewPartDoc(document);
        break;
    case kvDocAssembly:
        wrapper = NewAssemblyDoc(document);
        break;
    case kvDocDrawing:
        wrapper = NewDrawingDoc(document);
        break;
    default:
        break;
    }
    if (!wrapper) {
        document->Release();
        return nullptr;
    }
    wrapper->SetApplication(this);
    m_documents.Add(wrapper);
    return wrapper;
}

CKvModelDoc* CKvApp::FindDocByModel(IKvModelDoc* document) const {
    if (!document) return nullptr;
    for (int i = 0; i < m_documents.GetSize(); ++i) {
        CKvModelDoc* wrapper = m_documents.GetAt(i);
        if (wrapper->GetModelDoc() == document) return wrapper;
    }
    return nullptr;
}

int CKvApp::OnDocumentDestroyed(CKvModelDoc* wrapper) {
    if (m_documents.Remove(wrapper)) delete wrapper;
    return 1;
}

CKvModelDoc* CKvApp::NewPartDoc(IKvModelDoc* document) {
    return new CKvPartDoc(document);
}

// The assembly and drawing wrappers come with the add-in frame; until then such
// documents have none.
CKvModelDoc* CKvApp::NewAssemblyDoc(IKvModelDoc*) {
    return nullptr;
}

CKvModelDoc* CKvApp::NewDrawingDoc(IKvModelDoc*) {
    return nullptr;
}
