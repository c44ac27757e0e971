// The command control the host's task pane creates for the ProgID
// "QUONIXAX.QuonixAxCtrl.1" (Register makes it creatable). It stands in for the
// external control: it records what the add-in hands it through its dispatch
// interface (DISPID 1 SetHost with the host's IUnknown, DISPID 2 Start with the
// mode) and raises its end event (DISPID 1 of its event interface) on demand.
#pragma once

#include <vector>

#include "hostsim/HsEvents.h"

// The control's dispatch interface, for its identity in the simulated host.
struct IHsTaskPaneControl : IDispatch {};
KV_DEFINE_GUID(IID_IHsTaskPaneControl, 0x4B560400u, 0x4B48, 0x4F53, 0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x48,
               0x53);
KV_INTERFACE_IID(IHsTaskPaneControl, IID_IHsTaskPaneControl);
// The event interface of the control ({66057835-9530-4747-8699-832F6E2F21DC}).
KV_DEFINE_GUID(DIID_HsTaskPaneControlEvents, 0x66057835u, 0x9530, 0x4747, 0x86, 0x99, 0x83, 0x2F, 0x6E, 0x2F,
               0x21, 0xDC);

class HsTaskPaneControl
    : public HsComObject<IHsTaskPaneControl, IConnectionPointContainer, IProvideClassInfo2> {
public:
    static constexpr const wchar_t* kProgId = L"QUONIXAX.QuonixAxCtrl.1";
    // Makes the ProgID creatable by task-pane tabs.
    static void Register();
    // The control behind an interface the task pane answered; null for another object.
    static HsTaskPaneControl* From(IUnknown* control);

    HsTaskPaneControl();
    HS_EVENT_SOURCE_METHODS(events_)
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excepInfo, UINT* argErr) override;

    // The IUnknown identity SetHost was given (not held); null before.
    IUnknown* Host() const { return host_; }
    int SetHostCalls() const { return setHostCalls_; }
    // Each Start: the argument's type and its value.
    struct Start {
        VARTYPE vt;
        LONG mode;
    };
    const std::vector<Start>& Starts() const { return starts_; }
    // The end event, as when the user closes the control.
    void RaiseEnd();
    size_t EventSinkCount() const { return events_.SinkCount(); }

private:
    HsEventSource events_;
    IUnknown* host_ = nullptr;
    int setHostCalls_ = 0;
    std::vector<Start> starts_;
};
