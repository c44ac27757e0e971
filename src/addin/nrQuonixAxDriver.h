// The task-pane command control "QUONIXAX.QuonixAxCtrl.1" as the add-in drives it.
//
// nrQuonixAxDriver calls the control's dispatch interface (held, released with the
// driver): SetHost (DISPID 1) hands it the host's IUnknown, Start (DISPID 2) the mode
// as a VT_I4 number. nrQuonixEventSink listens to the control's end event (DISPID 1
// of its event interface {66057835-9530-4747-8699-832F6E2F21DC}) and ends the
// command with it; it holds the control's IUnknown and is advised without a
// reference on itself. Its owner ends it with Destroy (unadvise, release the control,
// give back the creation reference), so that the end event may end its own sink.
#pragma once

#include "mfc/kvmfc.h"

KV_DEFINE_GUID(DIID__DQuonixAxEvents, 0x66057835u, 0x9530, 0x4747, 0x86, 0x99, 0x83, 0x2F, 0x6E, 0x2F, 0x21,
               0xDC);

class nrQuonixAxDriver : public COleDispatchDriver {
public:
    explicit nrQuonixAxDriver(LPDISPATCH control) : COleDispatchDriver(control, TRUE) {}

    BOOL SetHost(IUnknown* host);
    BOOL Start(int mode);
};

class nrQuonixEventSink : public CCmdTarget {
public:
    explicit nrQuonixEventSink(IUnknown* control);
    ~nrQuonixEventSink() override;
    nrQuonixEventSink(const nrQuonixEventSink&) = delete;
    nrQuonixEventSink& operator=(const nrQuonixEventSink&) = delete;

    void OnEndQuonix();
    bool IsConnected() const { return m_cookie != 0; }
    void Disconnect();
    static void Destroy(nrQuonixEventSink* sink);

private:
    IUnknown* m_control;
    DWORD m_cookie = 0;

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};
