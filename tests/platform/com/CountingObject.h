// A COM object for tests that lives on the stack and exposes its reference count,
// so a test can assert exactly how many references a call took or gave back.
// It never deletes itself; a count below its starting 1 shows a double release.
#pragma once

#include "com/kvcom.h"

#include <functional>
#include <vector>

class CountingObject : public IDispatch {
public:
    explicit CountingObject(bool offersDispatch = true) : offersDispatch(offersDispatch) {}

    ULONG refs = 1;
    bool offersDispatch;
    // Further IIDs answered with this object's IDispatch (dispinterface sinks).
    std::vector<IID> answers;
    std::function<HRESULT(DISPID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*)> onInvoke;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        bool ok = riid == IID_IUnknown || (offersDispatch && riid == IID_IDispatch);
        for (const IID& iid : answers)
            ok = ok || riid == iid;
        if (!ok) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                   UINT*) override {
        if (!onInvoke) return DISP_E_MEMBERNOTFOUND;
        return onInvoke(id, flags, params, result, excep);
    }
};
