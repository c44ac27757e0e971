// Connection points for objects that fire events.
//
// KvConnectionPoint is the IConnectionPoint for one outgoing interface. Advise
// keeps one reference on the sink's pointer for that interface and hands out
// cookies from 1 up (never reused); Unadvise releases it. To fire an event the
// owner takes SnapshotSinks() and calls each entry: the snapshot holds its own
// references, so a sink may unadvise itself (or others) while it is being called.
//
// KvConnectionPointContainer holds an object's connection points by IID. The
// object embeds one, passes itself as the container, and forwards its
// IConnectionPointContainer calls to it. The points keep a plain pointer back to
// the container (a reference would keep the object alive through its own
// member); when the container goes away the points are closed: they release their
// sinks and answer E_UNEXPECTED for the container.
#pragma once

#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ConnectionPoints.h"

#include <utility>
#include <vector>

class KvConnectionPoint : public KvComObject<IConnectionPoint> {
public:
    KvConnectionPoint(IConnectionPointContainer* container, REFIID iid);

    HRESULT GetConnectionInterface(IID* piid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** ppEnum) override;

    // Each entry is the sink's pointer for the outgoing interface, in the order the
    // sinks were advised.
    std::vector<ComPtr<IUnknown>> SnapshotSinks() const;
    // The same, typed as the outgoing interface I.
    template <class I> std::vector<ComPtr<I>> SnapshotSinksAs() const {
        std::vector<ComPtr<I>> out;
        out.reserve(sinks_.size());
        for (const auto& s : sinks_)
            out.emplace_back(static_cast<I*>(s.second.Get()));
        return out;
    }
    size_t SinkCount() const { return sinks_.size(); }
    const IID& Iid() const { return iid_; }

    // Releases every sink and forgets the container; later Advise calls fail with
    // E_UNEXPECTED, as there is no source left to fire them.
    void Close();

private:
    IConnectionPointContainer* container_;
    bool closed_ = false;
    IID iid_;
    DWORD nextCookie_ = 1;
    std::vector<std::pair<DWORD, ComPtr<IUnknown>>> sinks_;
};

class KvConnectionPointContainer {
public:
    // owner: the object whose IConnectionPointContainer this implements.
    explicit KvConnectionPointContainer(IConnectionPointContainer* owner) : owner_(owner) {}
    ~KvConnectionPointContainer();
    KvConnectionPointContainer(const KvConnectionPointContainer&) = delete;
    KvConnectionPointContainer& operator=(const KvConnectionPointContainer&) = delete;

    // The point for iid, created on first use.
    KvConnectionPoint* AddConnectionPoint(REFIID iid);
    // The point for iid, or null.
    KvConnectionPoint* Find(REFIID iid) const;

    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP);
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum);

private:
    IConnectionPointContainer* owner_;
    std::vector<ComPtr<KvConnectionPoint>> points_;
};
