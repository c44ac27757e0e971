// Values by shape, told apart as IsSame tells them (the same TShape at the same
// location), without an allocation per entry. A row binds thousands of pieces at every
// rebuild; most carry no location and are found by their TShape alone in one
// open-addressed table. Located shapes go to the kernel's map.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

template <class T> class HsShapeTable {
public:
    // Room for about n shapes without growing.
    void Reserve(size_t n) {
        if (n * 2 > slots_.size()) Rehash(n * 2);
    }

    const T* Seek(const TopoDS_Shape& shape) const {
        if (!shape.Location().IsIdentity()) return located_.Seek(shape);
        if (slots_.empty()) return nullptr;
        const TopoDS_TShape* key = shape.TShape().get();
        for (size_t at = Home(key);; at = (at + 1) & (slots_.size() - 1)) {
            if (slots_[at].key == key) return &slots_[at].value;
            if (!slots_[at].key) return nullptr;
        }
    }

    // Binds the shape to the value unless it is bound already; the value bound.
    T& Bind(const TopoDS_Shape& shape, const T& value) {
        if (!shape.Location().IsIdentity()) {
            if (T* bound = located_.ChangeSeek(shape)) return *bound;
            return *located_.Bound(shape, value);
        }
        if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(16, slots_.size() * 2));
        const TopoDS_TShape* key = shape.TShape().get();
        size_t at = Home(key);
        while (slots_[at].key && slots_[at].key != key)
            at = (at + 1) & (slots_.size() - 1);
        if (!slots_[at].key) {
            slots_[at] = {key, value};
            ++count_;
        }
        return slots_[at].value;
    }

    // Each value bound, in no particular order.
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const Slot& slot : slots_)
            if (slot.key) fn(slot.value);
        for (typename Located::Iterator it(located_); it.More(); it.Next())
            fn(it.Value());
    }

private:
    using Located = NCollection_DataMap<TopoDS_Shape, T, TopTools_ShapeMapHasher>;
    struct Slot {
        const TopoDS_TShape* key = nullptr;
        T value{};
    };

    size_t Home(const TopoDS_TShape* key) const {
        const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
        return size_t(mixed >> 32) & (slots_.size() - 1);
    }

    void Rehash(size_t wanted) {
        size_t size = 16;
        while (size < wanted)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (!slot.key) continue;
            size_t at = Home(slot.key);
            while (slots_[at].key)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    // The table holds bare pointers: the shapes bound must outlive it (a row's pieces do).
    std::vector<Slot> slots_;
    size_t count_ = 0;
    Located located_;
};
