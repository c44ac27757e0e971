// ComPtr<T>: holds one reference on an interface pointer, for the platform and
// host code (the add-in manages its references by hand, as on its home platform).
#pragma once

#include "com/ComTypes.h"
#include <utility>

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~ComPtr() { Reset(); }
    ComPtr& operator=(const ComPtr& o) { ComPtr(o).Swap(*this); return *this; }
    ComPtr& operator=(ComPtr&& o) noexcept { ComPtr(std::move(o)).Swap(*this); return *this; }

    // Takes over a reference the caller already owns.
    static ComPtr Attach(T* p) { ComPtr c; c.p_ = p; return c; }
    // Gives the reference to the caller.
    T* Detach() { return std::exchange(p_, nullptr); }
    void Reset() { if (T* p = std::exchange(p_, nullptr)) p->Release(); }
    void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Address for an out parameter; releases what was held.
    T** ReleaseAndGetAddressOf() { Reset(); return &p_; }

    template <class U> ComPtr<U> As() const {
        ComPtr<U> out;
        if (p_) p_->QueryInterface(KvIidOf<U>::get(), reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
        return out;
    }

private:
    T* p_ = nullptr;
};
