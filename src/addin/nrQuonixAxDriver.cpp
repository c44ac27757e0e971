/*
 * Drives the task-pane control through two numbered calls and waits for its end event. The event
 * sink connects itself in its constructor, and a non-zero cookie marks a standing connection. When
 * the control reports its end, the application is told first and the task pane closed after that.
 */
#include "addin/nrQuonixAxDriver.h"

#include "addin/nrqoxApp.h"

BOOL nrQuonixAxDriver::SetHost(IUnknown* host) {
    BOOL answer = FALSE;
    static const BYTE parameters[] = VTS_UNKNOWN;
    InvokeHelper(1, DISPATCH_METHOD, VT_BOOL, &answer, parameters, host);
    return answer;
}

BOOL nrQuonixAxDriver::Start(int mode) {
    // The mode travels as a number: a receiver could take a VT_UNKNOWN for an object.
    BOOL answer = FALSE;
    static const BYTE parameters[] = VTS_I4;
    InvokeHelper(2, DISPATCH_METHOD, VT_BOOL, &answer, parameters, mode);
    return answer;
}

BEGIN_DISPATCH_MAP(nrQuonixEventSink, CCmdTarget)
DISP_FUNCTION_ID(nrQuonixEventSink, "EndQuonix", 1, OnEndQuonix, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(nrQuonixEventSink, CCmdTarget)
INTERFACE_PART(nrQuonixEventSink, DIID__DQuonixAxEvents, Dispatch)
END_INTERFACE_MAP()

nrQuonixEventSink::nrQuonixEventSink(IUnknown* control) : m_control(control) {
    EnableAutomation();
    if (m_control) {
        m_control->AddRef();
        // The first FALSE means the connection takes no reference on the sink; Disconnect has to
        // pass the same value, or the count would go wrong.
        if (!AfxConnectionAdvise(m_control, DIID__DQuonixAxEvents, GetIDispatch(FALSE), FALSE, &m_cookie))
            m_cookie = 0;
    }
}

nrQuonixEventSink::~nrQuonixEventSink() {
    Disconnect();
}

void nrQuonixEventSink::Disconnect() {
    IUnknown* control = m_control;
    // Cleared before the control is called, so a repeated call, such as the destructor's after
    // Destroy, returns at once and the control is released once.
    m_control = nullptr;
    if (!control) return;
    if (m_cookie) AfxConnectionUnadvise(control, DIID__DQuonixAxEvents, GetIDispatch(FALSE), FALSE, m_cookie);
    m_cookie = 0;
    control->Release();
}

void nrQuonixEventSink::Destroy(nrQuonixEventSink* sink) {
    if (!sink) return;
    sink->Disconnect();
    sink->ExternalRelease();
}

void nrQuonixEventSink::OnEndQuonix() {
    nrqoxApp* app = GetAddinApp();
    if (!app) return;
    app->OnQuonixEnded();
    app->CloseTaskPane();
}
