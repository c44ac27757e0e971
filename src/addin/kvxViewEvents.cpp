/*
 * Receives the events of model views and drawings. The view sink checks a transform report, copies
 * it into one static buffer and passes that buffer to its owner. All views share the buffer, so a
 * report from one overwrites the values of another, and a pointer from GetViewTransformBuffer
 * shows the change.
 */
#include "addin/kvxViewEvents.h"

#include "addin/CKvDrawingDoc.h"
#include "addin/CKvGraphicsView.h"
#include "addin/kvxEvents.h"

namespace {
double transformBuffer[13] = {};
const LONG kTransformValues = 13;
} // namespace

const double* GetViewTransformBuffer() {
    return transformBuffer;
}

// ---- view ----

BEGIN_EVENTSINK_MAP(kvxViewEvents, CCmdTarget)
ON_EVENT(kvxViewEvents, -1, 1, OnRepaint, VTS_I4)
ON_EVENT(kvxViewEvents, -1, 2, OnTransformArray, VTS_VARIANT)
ON_EVENT(kvxViewEvents, -1, 3, OnViewDestroyed, VTS_NONE)
ON_EVENT(kvxViewEvents, -1, 4, OnEvent4, VTS_NONE)
ON_EVENT(kvxViewEvents, -1, 5, OnEvent5, VTS_NONE)
END_EVENTSINK_MAP()

BOOL kvxViewEvents::OnRepaint(LONG) {
    return FALSE;
}

BOOL kvxViewEvents::OnTransformArray(const VARIANT* values) {
    // The type must match exactly, so an array passed by reference (VT_BYREF set) is ignored.
    if (!values || values->vt != (VT_ARRAY | VT_R8) || !values->parray) return FALSE;
    SAFEARRAY* array = values->parray;
    LONG lower = 0, upper = -1;
    // Both bounds are inclusive: 0 to 12 and 1 to 13 each give the 13 values needed.
    if (SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(array, 1, &upper)) || upper - lower + 1 < kTransformValues)
        return FALSE;
    double* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)))) return FALSE;
    // Copied while the array is locked, so the owner is called only after the host's array is
    // released.
    std::copy(data, data + kTransformValues, transformBuffer);
    SafeArrayUnaccessData(array);
    m_owner->OnTransform(transformBuffer);
    return FALSE;
}

BOOL kvxViewEvents::OnViewDestroyed() {
    // Removing the view ends this sink, so nothing may touch m_owner after this call.
    if (CKvModelDoc* document = m_owner->GetOwnerDocument()) document->RemoveView(m_owner);
    return FALSE;
}

BOOL kvxViewEvents::OnEvent4() {
    m_owner->OnEvent4();
    return FALSE;
}

BOOL kvxViewEvents::OnEvent5() {
    m_owner->OnEvent5();
    return FALSE;
}

// ---- drawing ----

BEGIN_EVENTSINK_MAP(kvxDrawingEvents, CCmdTarget)
ON_EVENT(kvxDrawingEvents, -1, 2, OnDocumentDestroyed, VTS_NONE)
ON_EVENT(kvxDrawingEvents, -1, 5, OnEvent5, VTS_NONE)
ON_EVENT(kvxDrawingEvents, -1, 24, OnEvent24, VTS_NONE)
END_EVENTSINK_MAP()

BOOL kvxDrawingEvents::OnDocumentDestroyed() {
    return !NotifyDocumentDestroyed(m_owner);
}

BOOL kvxDrawingEvents::OnEvent5() {
    return !m_owner->OnEvent5();
}

BOOL kvxDrawingEvents::OnEvent24() {
    return !m_owner->OnEvent24();
}
