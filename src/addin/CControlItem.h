// CControlItem: base of the add-in's host event sinks. Connect asks the source for its
// default event interface (IProvideClassInfo2) and advises a nested dispatch handler
// on the source's connection point for it; each incoming Invoke goes to the sink
// class's event map (entries by DISPID) and answers the handler's BOOL as VT_BOOL
// (false for a DISPID without an entry).
//
// Lifetime: a sink is counted. Its owner ends it with Destroy (disconnect, give back
// the creation reference), never with delete: an Invoke in progress holds a reference
// of its own, so a handler may destroy its sink, and with it the sink's owner, and the
// objects go only when Invoke has returned. Work that must wait until no event is
// being dispatched (deleting the application) goes through AfterDispatch.
#pragma once

#include "mfc/kvmfc.h"

#include <functional>

class CControlItem : public CCmdTarget {
public:
    CControlItem() = default;
    ~CControlItem() override;

    // False when the source has no class information or no connection point container.
    bool Connect(IUnknown* source);
    void Disconnect();
    // Disconnects the sink and gives back its creation reference.
    static void Destroy(CControlItem* item);

    // Runs the action now, or when the outermost event dispatch in progress returns.
    static void AfterDispatch(std::function<void()> action);
    static bool IsDispatching();

    const IID& GetEventIid() const { return m_eventIid; }
    bool IsConnected() const { return m_connectionPoint != nullptr; }

protected:
    LPUNKNOWN GetInterfaceHook(const void* iid) override;

    class XEventHandler : public IDispatch {
    public:
        explicit XEventHandler(CControlItem* outer) : m_pOuter(outer) {}
        HRESULT QueryInterface(REFIID riid, void** ppv) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT GetTypeInfoCount(UINT* count) override;
        HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
        HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
        HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* excepInfo, UINT* argErr) override;
        CControlItem* m_pOuter;
    } m_xEventHandler{this};
    friend class XEventHandler;

    IUnknown* m_source = nullptr; // not held
    IConnectionPoint* m_connectionPoint = nullptr;
    DWORD m_cookie = 0;
    IID m_eventIid = GUID_NULL;
};
