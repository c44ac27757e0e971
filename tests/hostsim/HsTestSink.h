// An event sink for tests of the simulated host: advises itself on a host object's
// default event interface and logs "<label>:<dispid>" for every event, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "com/kvcom.h"

class HsTestSink : public KvComObject<IDispatch> {
public:
    using Handler = std::function<void(DISPID, DISPPARAMS*)>;
    HsTestSink(std::string label, std::vector<std::string>* log) : label_(std::move(label)), log_(log) {}

    // Connects to source's default event interface; false when it offers none.
    bool Connect(IUnknown* source) {
        IProvideClassInfo2* info = nullptr;
        if (FAILED(source->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info))))
            return false;
        info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &iid_);
        info->Release();
        IConnectionPointContainer* container = nullptr;
        if (FAILED(
                source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))))
            return false;
        container->FindConnectionPoint(iid_, &point_);
        container->Release();
        return point_ && SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
    }
    void Disconnect() {
        if (!point_) return;
        point_->Unadvise(cookie_);
        point_->Release();
        point_ = nullptr;
    }
    // Runs inside Invoke, after the event is logged.
    void OnEvent(Handler handler) { handler_ = std::move(handler); }

    HRESULT GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        log_->push_back(label_ + ":" + std::to_string(id));
        if (handler_) handler_(id, params);
        if (result) {
            VariantClear(result);
            result->vt = VT_BOOL;
            result->boolVal = 0;
        }
        return S_OK;
    }

protected:
    ~HsTestSink() override { Disconnect(); }
    HRESULT QueryExtraInterface(REFIID riid, void** ppv) override {
        if (riid != iid_) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }

private:
    std::string label_;
    std::vector<std::string>* log_;
    IID iid_ = GUID_NULL;
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
    Handler handler_;
};

// Sinks of one test sharing one log; disconnected and released at the end.
class HsSinkSet {
public:
    HsSinkSet() = default;
    HsSinkSet(const HsSinkSet&) = delete;
    HsSinkSet& operator=(const HsSinkSet&) = delete;
    ~HsSinkSet() {
        for (HsTestSink* s : sinks_) {
            s->Disconnect();
            s->Release();
        }
    }
    // A sink on source's default event interface, or null when it offers none.
    HsTestSink* Listen(const std::string& label, IUnknown* source) {
        auto* sink = new HsTestSink(label, &log);
        sinks_.push_back(sink);
        return sink->Connect(source) ? sink : nullptr;
    }

    std::vector<std::string> log;

private:
    std::vector<HsTestSink*> sinks_;
};
