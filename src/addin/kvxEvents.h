// The add-in's host event sinks: application, part and assembly events. Each handler
// answers the negation of its owner operation's answer (an owner answering 1 gives
// false to the host). Drawing and view events are in kvxViewEvents.h.
#pragma once

#include "addin/CControlItem.h"

class CKvApp;
class CKvPartDoc;
class CKvAssemblyDoc;
class CKvModelDoc;

class kvxAppEvents : public CControlItem {
public:
    explicit kvxAppEvents(CKvApp* owner) : m_owner(owner) {}

    BOOL OnDocumentOpened(LPCOLESTR path);
    BOOL OnDocumentCreated(IDispatch* document, LONG type);
    // Closes the application, which ends this sink (it lives until Invoke returns).
    BOOL OnHostClosing();
    BOOL OnActiveDocumentChanged();

private:
    CKvApp* m_owner;
    DECLARE_EVENTSINK_MAP()
};

class kvxPartEvents : public CControlItem {
public:
    explicit kvxPartEvents(CKvPartDoc* owner) : m_owner(owner) {}

    BOOL OnEvent1();
    BOOL OnDocumentDestroyed();
    BOOL OnEvent3();
    BOOL OnEvent5();
    BOOL OnEvent27();
    BOOL OnEvent29();
    // The document wrapper adds a view wrapper for the active or the new view.
    BOOL OnActiveViewChanged();
    BOOL OnViewCreated(IDispatch* view);

private:
    CKvPartDoc* m_owner;
    DECLARE_EVENTSINK_MAP()
};

class kvxAssemblyEvents : public CControlItem {
public:
    explicit kvxAssemblyEvents(CKvAssemblyDoc* owner) : m_owner(owner) {}

    BOOL OnComponentEvent(IDispatch* component, LONG state);
    BOOL OnDocumentDestroyed();
    BOOL OnEvent18(LONG state, LPCOLESTR name);
    BOOL OnEvent20(LONG state, LPCOLESTR name);
    BOOL OnEvent21();
    BOOL OnEvent3();
    BOOL OnEvent11();
    BOOL OnEvent5();
    BOOL OnEvent33();

private:
    CKvAssemblyDoc* m_owner;
    DECLARE_EVENTSINK_MAP()
};

// The wrapper's application deletes it for a destroyed document; false when the
// wrapper has no application. Answers the application's answer.
int NotifyDocumentDestroyed(CKvModelDoc* wrapper);
