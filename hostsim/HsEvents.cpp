/*
 * Delivers a host object's events to the sinks advised on its connection point, which is looked up
 * by iid_ on each call. Fire walks a snapshot of the sinks, so one may unadvise during the loop,
 * and hands each its own copies of the arguments. With no connection point or no sinks, nothing is
 * invoked and the sink queries answer 0 or an empty list.
 */
#include "hostsim/HsEvents.h"

HsEventSource::HsEventSource(IConnectionPointContainer* owner, REFIID events)
    : iid_(events), container_(owner) {
    container_.AddConnectionPoint(events);
}

void HsEventSource::Fire(HsObject* source, DISPID id, std::vector<VARIANT> args) {
    KvConnectionPoint* point = container_.Find(iid_);
    if (point && point->SinkCount() > 0) {
        // A sink may close the source while it runs; the reference keeps it (see HsAudit.h).
        source->AddHostRef();
        for (const ComPtr<IDispatch>& sink : point->SnapshotSinksAs<IDispatch>()) {
            std::vector<VARIANT> copy(args.size());
            for (size_t i = 0; i < args.size(); ++i) {
                VariantInit(&copy[i]);
                VariantCopy(&copy[i], &args[i]);
            }
            VARIANT result;
            VariantInit(&result);
            KvInvoke(sink.Get(), id, DISPATCH_METHOD, std::move(copy), &result);
            VariantClear(&result);
        }
        source->ReleaseHostRef();
    }
    // Fire takes over what args hold and releases it even when no sink was called, so a caller
    // must not clear the same values again.
    for (VARIANT& v : args)
        VariantClear(&v);
}

size_t HsEventSource::SinkCount() const {
    KvConnectionPoint* point = container_.Find(iid_);
    return point ? point->SinkCount() : 0;
}

std::vector<ComPtr<IDispatch>> HsEventSource::Sinks() const {
    KvConnectionPoint* point = container_.Find(iid_);
    return point ? point->SnapshotSinksAs<IDispatch>() : std::vector<ComPtr<IDispatch>>();
}

HRESULT HsEventSource::GetGUID(DWORD kind, GUID* guid) {
    if (!guid) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    *guid = iid_;
    return S_OK;
}
