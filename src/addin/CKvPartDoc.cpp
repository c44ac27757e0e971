/*
 * Reads the part's bodies from the host as one array, counts them and lists their faces, and
 * creates and drops the part's event sink. GetBodyCount and CollectBodyFaces each fetch a fresh
 * array and clear it before returning. What outlives a collection is the references in the face
 * lists and the list of copies. A second collection appends to them, so ClearFaceLists has to run
 * first when a fresh set is wanted.
 */
#include "addin/CKvPartDoc.h"

#include "addin/EntityCompareHelpers.h"
#include "addin/kvxEvents.h"

namespace {

// The part's bodies as the host hands them over (the body-array query with two zeros).
void FetchBodies(IKvModelDoc* document, VARIANT& bodies) {
    // Initialised before any early return, so the callers can test and clear the variant whatever
    // happened here.
    VariantInit(&bodies);
    if (!document) return;
    IKvPartDoc* part = nullptr;
    if (FAILED(document->QueryInterface(IID_IKvPartDoc, reinterpret_cast<void**>(&part))) || !part) return;
    part->GetBodies(0, 0, &bodies);
    part->Release();
}

// Bodies come as an array of dispatch pointers; anything else holds none.
LONG ElementCount(const VARIANT& bodies) {
    if (bodies.vt != (VT_ARRAY | VT_DISPATCH) || !bodies.parray) return 0;
    LONG upper = -1;
    SafeArrayGetUBound(bodies.parray, 1, &upper);
    // The upper bound is inclusive: 2 means three elements at indexes 0 to 2, while -1, also left
    // by a failed query, means none.
    return upper + 1 > 0 ? upper + 1 : 0;
}

} // namespace

CKvPartDoc::CKvPartDoc(IKvModelDoc* document) : CKvModelDoc(document) {}

CKvPartDoc::~CKvPartDoc() {
    CControlItem::Destroy(m_events);
    m_events = nullptr;
    ClearSizeMaps();
    ClearFaceLists();
}

void CKvPartDoc::SetApplication(CKvApp* application) {
    CKvModelDoc::SetApplication(application);
    // A later call still passes the application to the base but keeps the sink already connected.
    if (m_events) return;
    m_events = new kvxPartEvents(this);
    m_events->Connect(m_document);
}

int CKvPartDoc::GetBodyCount() {
    VARIANT bodies;
    FetchBodies(m_document, bodies);
    const int count = ElementCount(bodies);
    VariantClear(&bodies);
    return count;
}

bool CKvPartDoc::CollectBodyFaces() {
    VARIANT bodies;
    FetchBodies(m_document, bodies);
    const LONG count = ElementCount(bodies);
    for (LONG i = 0; i < count; ++i) {
        // The array holds dispatch pointers; each fetched one carries a reference.
        IDispatch* element = nullptr;
        if (FAILED(SafeArrayGetElement(bodies.parray, &i, &element)) || !element) continue;
        IBody2* body = nullptr;
        element->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&body));
        element->Release();
        if (!body) continue;
        IBody* copy = nullptr;
        body->ICopy(&copy);
        AddBodyFaces(body, m_bodyFaces);
        if (copy) {
            AddBodyFaces(copy, m_copyFaces);
            // The reference from ICopy moves into this list, so it is not released here.
            m_bodyCopies.Add(copy);
        }
        body->Release();
    }
    VariantClear(&bodies);
    return count > 0;
}

void CKvPartDoc::AddBodyFaces(IBody* body, NRFpArray<IFace*>& list) {
    ::CollectBodyFaces(body, list);
}

void CKvPartDoc::ClearFaceLists() {
    for (NRFpArray<IFace*>* list : {&m_bodyFaces, &m_copyFaces}) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (IFace* face = list->GetAt(i)) face->Release();
        list->RemoveAll();
    }
    for (int i = 0; i < m_bodyCopies.GetSize(); ++i)
        m_bodyCopies.GetAt(i)->Release();
    m_bodyCopies.RemoveAll();
}
