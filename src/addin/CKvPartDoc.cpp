#include "addin/CKvPartDoc.h"

CKvPartDoc::CKvPartDoc(IKvModelDoc* document) : CKvModelDoc(document) {}

CKvPartDoc::~CKvPartDoc() = default;

int CKvPartDoc::GetBodyCount() {
    if (!m_document) return 0;
    IKvPartDoc* part = nullptr;
    if (FAILED(m_document->QueryInterface(IID_IKvPartDoc, reinterpret_cast<void**>(&part))) || !part)
        return 0;
    VARIANT bodies;
    VariantInit(&bodies);
    part->GetBodies(0, 0, &bodies);
    part->Release();
    int count = 0;
    if ((bodies.vt & VT_ARRAY) && bodies.parray) {
        LONG upper = -1;
        SafeArrayGetUBound(bodies.parray, 1, &upper);
        count = upper + 1 > 0 ? upper + 1 : 0;
    }
    VariantClear(&bodies);
    return count;
}
