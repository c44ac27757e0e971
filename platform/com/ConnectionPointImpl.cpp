/*
 * Keeps the sinks that listen to an object's events, one list per outgoing interface. A client
 * asks the container for the point of an interface, advises its sink there and later gives the
 * cookie back to end the connection; the firing object works on a snapshot of the list. The
 * container holds a reference on its points and clients may hold others, so a point can outlive
 * the container and is closed when the container is destroyed.
 */
#include "com/ConnectionPointImpl.h"

#include <algorithm>

KvConnectionPoint::KvConnectionPoint(IConnectionPointContainer* container, REFIID iid)
    : container_(container), iid_(iid) {}

HRESULT KvConnectionPoint::GetConnectionInterface(IID* piid) {
    if (!piid) return E_POINTER;
    *piid = iid_;
    return S_OK;
}

HRESULT KvConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (!ppCPC) return E_POINTER;
    *ppCPC = container_;
    // After Close the container is null, so the caller gets a null output along with the error.
    if (!container_) return E_UNEXPECTED;
    container_->AddRef();
    return S_OK;
}

HRESULT KvConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    if (closed_) return E_UNEXPECTED;
    void* typed = nullptr;
    // The sink is stored by its pointer for iid_, not by the one passed in, because
    // SnapshotSinksAs casts the stored pointer straight to that interface.
    if (FAILED(sink->QueryInterface(iid_, &typed)) || !typed) return CONNECT_E_CANNOTCONNECT;
    // QueryInterface gave the reference this point keeps.
    sinks_.emplace_back(nextCookie_, ComPtr<IUnknown>::Attach(static_cast<IUnknown*>(typed)));
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT KvConnectionPoint::Unadvise(DWORD cookie) {
    auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& s) { return s.first == cookie; });
    if (it == sinks_.end()) return CONNECT_E_NOCONNECTION;
    // The sink's Release may call back into this point, so it runs after the erase.
    ComPtr<IUnknown> released = std::move(it->second);
    sinks_.erase(it);
    return S_OK;
}

HRESULT KvConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
    if (ppEnum) *ppEnum = nullptr;
    return E_NOTIMPL;
}

std::vector<ComPtr<IUnknown>> KvConnectionPoint::SnapshotSinks() const {
    std::vector<ComPtr<IUnknown>> out;
    out.reserve(sinks_.size());
    for (const auto& s : sinks_)
        out.push_back(s.second);
    return out;
}

void KvConnectionPoint::Close() {
    // The state changes before any sink is released: the sinks go with the local at the end, so
    // one that calls back finds an empty list and a closed point.
    container_ = nullptr;
    closed_ = true;
    auto released = std::move(sinks_);
    sinks_.clear();
}

KvConnectionPointContainer::~KvConnectionPointContainer() {
    for (auto& p : points_)
        p->Close();
}

KvConnectionPoint* KvConnectionPointContainer::AddConnectionPoint(REFIID iid) {
    // A second point for the same IID would split the sinks between two lists.
    if (KvConnectionPoint* existing = Find(iid)) return existing;
    points_.push_back(ComPtr<KvConnectionPoint>::Attach(new KvConnectionPoint(owner_, iid)));
    return points_.back().Get();
}

KvConnectionPoint* KvConnectionPointContainer::Find(REFIID iid) const {
    for (const auto& p : points_)
        if (p->Iid() == iid) return p.Get();
    return nullptr;
}

HRESULT KvConnectionPointContainer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    if (!ppCP) return E_POINTER;
    *ppCP = nullptr;
    KvConnectionPoint* point = Find(riid);
    if (!point) return CONNECT_E_NOCONNECTION;
    point->AddRef();
    *ppCP = point;
    return S_OK;
}

HRESULT KvConnectionPointContainer::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    if (ppEnum) *ppEnum = nullptr;
    return E_NOTIMPL;
}
