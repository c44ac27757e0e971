// Outgoing events of a simulated host object: one connection point for the
// object's event interface, its IProvideClassInfo2 answer, and firing.
//
// Fire calls every advised sink's IDispatch::Invoke at once, from inside the host
// operation that caused the event, as the host does: a sink may call back into the
// host, unadvise, or close the object that fires (the firing object keeps itself
// alive for the duration).
#pragma once

#include <vector>

#include "com/ConnectionPointImpl.h"
#include "com/DispatchHelpers.h"
#include "hostsim/HsObject.h"

class HsEventSource {
public:
    HsEventSource(IConnectionPointContainer* owner, REFIID events);
    HsEventSource(const HsEventSource&) = delete;
    HsEventSource& operator=(const HsEventSource&) = delete;

    // Arguments in natural order; each sink gets its own copy.
    void Fire(HsObject* source, DISPID id, std::vector<VARIANT> args = {});
    size_t SinkCount() const;
    // The advised sinks (each with a reference), so a test can call one as the host does.
    std::vector<ComPtr<IDispatch>> Sinks() const;
    const IID& EventIid() const { return iid_; }

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
        return container_.FindConnectionPoint(riid, point);
    }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) {
        return container_.EnumConnectionPoints(points);
    }
    HRESULT GetGUID(DWORD kind, GUID* guid);

private:
    IID iid_;
    KvConnectionPointContainer container_;
};

// The IConnectionPointContainer and IProvideClassInfo2 methods of a class that has
// an HsEventSource member.
#define HS_EVENT_SOURCE_METHODS(member)                                                                      \
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {                                  \
        return member.EnumConnectionPoints(points);                                                          \
    }                                                                                                        \
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {                            \
        return member.FindConnectionPoint(riid, point);                                                      \
    }                                                                                                        \
    HRESULT GetClassInfo(ITypeInfo** info) override {                                                        \
        if (info) *info = nullptr;                                                                           \
        return E_NOTIMPL;                                                                                    \
    }                                                                                                        \
    HRESULT GetGUID(DWORD kind, GUID* guid) override {                                                       \
        return member.GetGUID(kind, guid);                                                                   \
    }
