// Outgoing interfaces: connection point containers, connection points and the
// class information a sink uses to find its source interface.
#pragma once

#include "com/ComTypes.h"

// Declared ahead because a connection point hands out its container and the container hands out
// its points, so each interface names the other.
struct IConnectionPointContainer;

// Enumerators are not modelled beyond their existence; they answer E_NOTIMPL.
struct IEnumConnections : IUnknown {};
struct IEnumConnectionPoints : IUnknown {};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* piid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
    // The cookie written here is what Unadvise takes to end the connection; the sink pointer is
    // not accepted there.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** ppEnum) = 0;
};
KV_DEFINE_GUID(IID_IConnectionPoint, 0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
KV_INTERFACE_IID(IConnectionPoint, IID_IConnectionPoint);

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) = 0;
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;
};
KV_DEFINE_GUID(IID_IConnectionPointContainer, 0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
               0x1D, 0x07);
KV_INTERFACE_IID(IConnectionPointContainer, IID_IConnectionPointContainer);

// Leads from an object to its type description, from which a client can learn the object's
// interfaces.
struct IProvideClassInfo : IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;
};
KV_DEFINE_GUID(IID_IProvideClassInfo, 0xB196B283, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
KV_INTERFACE_IID(IProvideClassInfo, IID_IProvideClassInfo);

// The guidKind value that asks GetGUID for the IID of the default event dispinterface.
#define GUIDKIND_DEFAULT_SOURCE_DISP_IID 1
// Derives from IProvideClassInfo, so a pointer to it also serves where the base interface is
// wanted. GetGUID gives a sink the source IID without a walk through the type information.
struct IProvideClassInfo2 : IProvideClassInfo {
    virtual HRESULT GetGUID(DWORD guidKind, GUID* guid) = 0;
};
KV_DEFINE_GUID(IID_IProvideClassInfo2, 0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8,
               0x51);
KV_INTERFACE_IID(IProvideClassInfo2, IID_IProvideClassInfo2);
