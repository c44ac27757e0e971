// The event sinks of model views and drawings. Every handler answers false to the
// host. The view sink takes a transform report only when its variant holds an array
// of at least 13 doubles, copies them into the shared transform buffer and leaves
// the array to the host.
#pragma once

#include "addin/CControlItem.h"

class CKvGraphicsView;
class CKvDrawingDoc;

class kvxViewEvents : public CControlItem {
public:
    explicit kvxViewEvents(CKvGraphicsView* owner) : m_owner(owner) {}

    BOOL OnRepaint(LONG window);
    BOOL OnTransformArray(const VARIANT* values);
    // The document deletes the view wrapper, which ends this sink.
    BOOL OnViewDestroyed();
    BOOL OnEvent4();
    BOOL OnEvent5();

private:
    CKvGraphicsView* m_owner;
    DECLARE_EVENTSINK_MAP()
};

class kvxDrawingEvents : public CControlItem {
public:
    explicit kvxDrawingEvents(CKvDrawingDoc* owner) : m_owner(owner) {}

    BOOL OnDocumentDestroyed();
    BOOL OnEvent5();
    BOOL OnEvent24();

private:
    CKvDrawingDoc* m_owner;
    DECLARE_EVENTSINK_MAP()
};

// The 13 values of the last transform report of any view.
const double* GetViewTransformBuffer();
