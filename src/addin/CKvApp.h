// CKvApp: the application base of the add-in's host framework. This first form keeps
// one wrapper per open host document and finds them again by host document; the
// add-in frame grows it with the connection, the events and the active document.
#pragma once

#include "addin/CKvModelDoc.h"
#include "model/NRFpArray.h"

class CKvApp {
public:
    CKvApp() = default;
    virtual ~CKvApp();
    CKvApp(const CKvApp&) = delete;
    CKvApp& operator=(const CKvApp&) = delete;

    // Takes over the caller's reference on the document. The existing wrapper when the
    // document has one; a new one (owned by the application) for a shown, idle part,
    // assembly or drawing whose factory makes one; else null, the reference released.
    CKvModelDoc* CreateDocWrapper(IKvModelDoc* document);
    // The wrapper whose host document is this pointer, or null.
    CKvModelDoc* FindDocByModel(IKvModelDoc* document) const;
    // Unlinks and deletes the wrapper when the application holds it.
    virtual int OnDocumentDestroyed(CKvModelDoc* wrapper);

protected:
    // Wrappers of a host part, assembly and drawing; each takes over the reference.
    virtual CKvModelDoc* NewPartDoc(IKvModelDoc* document);
    virtual CKvModelDoc* NewAssemblyDoc(IKvModelDoc* document);
    virtual CKvModelDoc* NewDrawingDoc(IKvModelDoc* document);

    NRFpArray<CKvModelDoc*> m_documents;
};
