// KvComObject<I...>: the reference counting and QueryInterface of a COM object
// that implements the interfaces I... . It starts with one reference, which the
// creator owns (ComPtr<I>::Attach(new Derived(...))), and deletes itself when the
// last reference goes. QueryInterface answers each I, IUnknown and, for an I
// derived from IDispatch, IID_IDispatch; a derived class answers further IIDs
// (base interfaces, tear-offs) by overriding QueryExtraInterface.
#pragma once

#include "com/ComTypes.h"

#include <atomic>
#include <type_traits>

// Number of KvComObject instances alive in the process, for leak checks in tests.
long KvLiveComObjectCount();

namespace kvcom_detail {
void ComObjectCreated();
void ComObjectDestroyed();
} // namespace kvcom_detail

template <class... Interfaces> class KvComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "a COM object implements at least one interface");

public:
    KvComObject() { kvcom_detail::ComObjectCreated(); }
    KvComObject(const KvComObject&) = delete;
    KvComObject& operator=(const KvComObject&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        IUnknown* found = nullptr;
        if (riid == IID_IUnknown) found = Identity();
        ((found = found ? found : Match<Interfaces>(riid)), ...);
        if (!found) return QueryExtraInterface(riid, ppv);
        found->AddRef();
        *ppv = found;
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // The object's identity: the IUnknown that QueryInterface(IID_IUnknown) gives.
    IUnknown* Identity() { return static_cast<IUnknown*>(static_cast<First*>(this)); }

protected:
    virtual ~KvComObject() { kvcom_detail::ComObjectDestroyed(); }

    // Further interfaces: on success set *ppv to an interface pointer that already
    // holds a reference for the caller.
    virtual HRESULT QueryExtraInterface(REFIID /*riid*/, void** /*ppv*/) { return E_NOINTERFACE; }

    ULONG ReferenceCount() const { return refs_.load(); }

private:
    template <class First_, class...> struct Front { using type = First_; };
    using First = typename Front<Interfaces...>::type;

    template <class I> IUnknown* Match(REFIID riid) {
        I* self = static_cast<I*>(this);
        if (riid == KvIidOf<I>::get()) return self;
        if constexpr (std::is_base_of_v<IDispatch, I>) {
            if (riid == IID_IDispatch) return static_cast<IDispatch*>(self);
        }
        return nullptr;
    }

    std::atomic<ULONG> refs_{1};
};
