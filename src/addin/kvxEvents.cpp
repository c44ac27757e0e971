/*
 * Turns host events into calls on the objects that own the sinks. An event map ties an event
 * number to a handler and its argument types; most handlers call one operation of m_owner and
 * return its negated answer, while the two view handlers and the component handler return FALSE
 * whatever happens. Numbers count only within their own map: 14 is a new view for a part but a
 * component event for an assembly. Destroyed part and assembly documents share the route through
 * NotifyDocumentDestroyed to the application object.
 */
#include "addin/kvxEvents.h"

#include "addin/CKvApp.h"
#include "addin/CKvAssemblyDoc.h"
#include "addin/CKvPartDoc.h"

int NotifyDocumentDestroyed(CKvModelDoc* wrapper) {
    // The application is fetched before the call, because the wrapper may be deleted during it and
    // must not be used afterwards. Without a wrapper or an application the answer is 0, which the
    // sinks turn into TRUE for the host.
    CKvApp* app = wrapper ? wrapper->GetApplication() : nullptr;
    return app ? app->OnDocumentDestroyed(wrapper) : 0;
}

// ---- application ----

BEGIN_EVENTSINK_MAP(kvxAppEvents, CCmdTarget)
ON_EVENT(kvxAppEvents, -1, 1, OnDocumentOpened, VTS_BSTR)
ON_EVENT(kvxAppEvents, -1, 2, OnDocumentCreated, VTS_DISPATCH VTS_I4)
ON_EVENT(kvxAppEvents, -1, 3, OnHostClosing, VTS_NONE)
ON_EVENT(kvxAppEvents, -1, 4, OnActiveDocumentChanged, VTS_NONE)
END_EVENTSINK_MAP()

BOOL kvxAppEvents::OnDocumentOpened(LPCOLESTR path) {
    return !m_owner->OnFileOpen(CString(path));
}

BOOL kvxAppEvents::OnDocumentCreated(IDispatch* document, LONG type) {
    return !m_owner->OnFileNew(document, type);
}

BOOL kvxAppEvents::OnHostClosing() {
    // The owner may end this sink during the call, so only the returned value is used after it and
    // no member is read.
    return !m_owner->OnAppClose();
}

BOOL kvxAppEvents::OnActiveDocumentChanged() {
    return !m_owner->OnActiveDocChange();
}

// ---- part ----

BEGIN_EVENTSINK_MAP(kvxPartEvents, CCmdTarget)
ON_EVENT(kvxPartEvents, -1, 1, OnEvent1, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 2, OnDocumentDestroyed, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 3, OnEvent3, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 5, OnEvent5, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 27, OnEvent27, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 29, OnEvent29, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 4, OnActiveViewChanged, VTS_NONE)
ON_EVENT(kvxPartEvents, -1, 14, OnViewCreated, VTS_DISPATCH)
END_EVENTSINK_MAP()

BOOL kvxPartEvents::OnEvent1() {
    return !m_owner->OnPartEvent1();
}
BOOL kvxPartEvents::OnDocumentDestroyed() {
    return !NotifyDocumentDestroyed(m_owner);
}
BOOL kvxPartEvents::OnEvent3() {
    return !m_owner->OnPartEvent3();
}
BOOL kvxPartEvents::OnEvent5() {
    return !m_owner->OnPartEvent5();
}
BOOL kvxPartEvents::OnEvent27() {
    return !m_owner->OnPartEvent27();
}
BOOL kvxPartEvents::OnEvent29() {
    return !m_owner->OnPartEvent29();
}
BOOL kvxPartEvents::OnActiveViewChanged() {
    IKvModelDoc* document = m_owner->GetModelDoc();
    IKvModelView* view = nullptr;
    // Both the result code and the pointer are tested, so AddView is not given a null view. The
    // view is not released here after it is handed over.
    if (document && SUCCEEDED(document->GetActiveView(&view)) && view) m_owner->AddView(view);
    return FALSE;
}
BOOL kvxPartEvents::OnViewCreated(IDispatch* object) {
    IKvModelView* view = nullptr;
    // The host passes a plain IDispatch; the query lets only objects with the view interface
    // through. As in OnActiveViewChanged, the reference gained is not released here.
    if (object && SUCCEEDED(object->QueryInterface(IID_IKvModelView, reinterpret_cast<void**>(&view))) && view)
        m_owner->AddView(view);
    return FALSE;
}

// ---- assembly ----

BEGIN_EVENTSINK_MAP(kvxAssemblyEvents, CCmdTarget)
ON_EVENT(kvxAssemblyEvents, -1, 14, OnComponentEvent, VTS_DISPATCH VTS_I4)
ON_EVENT(kvxAssemblyEvents, -1, 15, OnComponentEvent, VTS_DISPATCH VTS_I4)
ON_EVENT(kvxAssemblyEvents, -1, 2, OnDocumentDestroyed, VTS_NONE)
ON_EVENT(kvxAssemblyEvents, -1, 18, OnEvent18, VTS_I4 VTS_BSTR)
ON_EVENT(kvxAssemblyEvents, -1, 20, OnEvent20, VTS_I4 VTS_BSTR)
ON_EVENT(kvxAssemblyEvents, -1, 21, OnEvent21, VTS_NONE)
ON_EVENT(kvxAssemblyEvents, -1, 3, OnEvent3, VTS_NONE)
ON_EVENT(kvxAssemblyEvents, -1, 11, OnEvent11, VTS_NONE)
ON_EVENT(kvxAssemblyEvents, -1, 5, OnEvent5, VTS_NONE)
ON_EVENT(kvxAssemblyEvents, -1, 33, OnEvent33, VTS_NONE)
END_EVENTSINK_MAP()

BOOL kvxAssemblyEvents::OnComponentEvent(IDispatch*, LONG) {
    // Events 14 and 15 both arrive here and have no effect on the owner.
    return FALSE;
}
BOOL kvxAssemblyEvents::OnDocumentDestroyed() {
    return !NotifyDocumentDestroyed(m_owner);
}
BOOL kvxAssemblyEvents::OnEvent18(LONG state, LPCOLESTR name) {
    return !m_owner->OnEvent18(state, CString(name));
}
BOOL kvxAssemblyEvents::OnEvent20(LONG state, LPCOLESTR name) {
    return !m_owner->OnEvent20(state, CString(name));
}
BOOL kvxAssemblyEvents::OnEvent21() {
    return !m_owner->OnEvent21();
}
BOOL kvxAssemblyEvents::OnEvent3() {
    return !m_owner->OnEvent3();
}
BOOL kvxAssemblyEvents::OnEvent11() {
    return !m_owner->OnEvent11();
}
BOOL kvxAssemblyEvents::OnEvent5() {
    return !m_owner->OnEvent5();
}
BOOL kvxAssemblyEvents::OnEvent33() {
    return !m_owner->OnEvent33();
}
