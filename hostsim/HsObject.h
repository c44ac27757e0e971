// Base of every simulated host object: counted references (see HsAudit.h for who
// frees what), the IDispatch answers a host object gives without a type library,
// and QueryInterface over the interfaces an object implements.
//
//   class HsThing : public HsComObject<IKvThing, IKvEntity> { ... };
//   HsOwned<HsThing> thing = HsMakeOwned<HsThing>(...);   // owned by its parent
//   IKvThing* handed = HsMakeTransient<HsThing>(...);     // one reference, for a caller
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"

class HsObject {
public:
    explicit HsObject(const char* kind);
    virtual ~HsObject();
    HsObject(const HsObject&) = delete;
    HsObject& operator=(const HsObject&) = delete;

    ULONG AddHostRef() { return ++refs_; }
    // Never frees the object; a release without a reference is recorded.
    ULONG ReleaseHostRef();
    ULONG References() const { return refs_; }

    const char* Kind() const { return kind_; }
    // The object's IDispatch identity (the pointer QueryInterface answers for IUnknown).
    virtual IDispatch* HostIdentity() = 0;
    // A name for audit reports; objects with a name return it.
    virtual std::string AuditLabel() const { return std::string(); }

    // The owner lets go: frees the object, or keeps it as an orphan while references remain.
    static void Dispose(HsObject* object);
    // An object without owner (made for one call): kept by the audit.
    void MakeTransient();

private:
    friend class HsAudit;
    const char* kind_;
    ULONG refs_ = 0;
    size_t auditSlot_ = 0;     // where the audit lists it among the live objects
    bool keptByAudit_ = false; // owned by the audit (made for one call, or orphaned)
};

struct HsDisposer {
    void operator()(HsObject* object) const { HsObject::Dispose(object); }
};
template <class T> using HsOwned = std::unique_ptr<T, HsDisposer>;

template <class T, class... Args> HsOwned<T> HsMakeOwned(Args&&... args) {
    return HsOwned<T>(new T(std::forward<Args>(args)...));
}

// IUnknown and IDispatch of host objects that implement the interfaces I...
// (each derived from IDispatch). Queries are fault points (HsQueryOp).
template <class... I> class HsComObject : public HsObject, public I... {
public:
    explicit HsComObject(const char* kind) : HsObject(kind) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        switch (HsFaults::Instance().Hit(HsQueryOpName(riid), true)) {
        case HsFault::None:
        case HsFault::Throw: // raised inside Hit
            break;
        case HsFault::Fail:
            return E_FAIL;
        case HsFault::NullObject:
            return E_NOINTERFACE;
        }
        IUnknown* found = nullptr;
        if (riid == IID_IUnknown || riid == IID_IDispatch) found = AsDispatch();
        ((found = found ? found : Match<I>(riid)), ...);
        if (!found) found = QueryMore(riid);
        if (!found) return E_NOINTERFACE;
        found->AddRef();
        *ppv = found;
        return S_OK;
    }
    ULONG AddRef() override { return AddHostRef(); }
    ULONG Release() override { return ReleaseHostRef(); }

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    IDispatch* AsDispatch() { return static_cast<IDispatch*>(static_cast<First*>(this)); }
    IDispatch* HostIdentity() override { return AsDispatch(); }
    // This object as interface J, with one reference added for the caller.
    template <class J> J* Hand() {
        J* p = static_cast<J*>(this);
        p->AddRef();
        return p;
    }

protected:
    // Further interfaces (tear-offs, data views): an interface pointer without a reference added.
    virtual IUnknown* QueryMore(REFIID) { return nullptr; }

private:
    template <class F, class...> struct Front { using type = F; };
    using First = typename Front<I...>::type;
    template <class J> IUnknown* Match(REFIID riid) {
        return riid == KvIidOf<J>::get() ? static_cast<J*>(this) : nullptr;
    }
};

// A new object owned by nobody but its caller: starts with the caller's reference.
template <class T, class... Args> T* HsMakeTransient(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->MakeTransient();
    object->AddHostRef();
    return object;
}

// Hands an owned object out through an out pointer, with one reference.
template <class J, class T> HRESULT HsHandOut(T* object, J** out) {
    if (!out) return E_POINTER;
    *out = object ? object->template Hand<J>() : nullptr;
    return S_OK;
}
