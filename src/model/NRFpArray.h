// NRFpArray: the add-in's growable array. Elements are stored by value in one
// zero-filled block that grows by a fixed schedule (steps 1, 4, 7, 10, then x1.2).
// The array owns its block only; pointer elements belong to whoever added them.
// Elements are copied and compared bytewise, so only trivially copyable types are
// allowed. Failed allocation is not handled here.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>

template <class T> class NRFpArray {
    static_assert(std::is_trivially_copyable<T>::value, "NRFpArray copies its elements bytewise");

public:
    NRFpArray() : data(NewBlock(10)), count(0), capacity(10), growBy(1) {}
    NRFpArray(const NRFpArray& other) : data(nullptr), count(0), capacity(0), growBy(1) { CopyFrom(other); }
    NRFpArray& operator=(const NRFpArray& other) {
        Assign(other);
        return *this;
    }
    ~NRFpArray() {
        if (capacity > 0) std::free(data);
    }

    void Assign(const NRFpArray& other) {
        if (this == &other) return;
        if (data) std::free(data);
        data = nullptr;
        CopyFrom(other);
    }

    int GetSize() const { return count; }
    int GetCapacity() const { return capacity; }
    int GetGrowBy() const { return growBy; }
    // No index test: callers loop from 0 to GetSize() - 1.
    T* ElementAt(int i) { return data + i; }
    const T* ElementAt(int i) const { return data + i; }
    T GetAt(int i) const { return data[i]; }

    void Add(const T& x) {
        // x may be one of our own elements: copy it before the old block is freed.
        alignas(T) unsigned char value[sizeof(T)];
        std::memcpy(value, &x, sizeof(T));
        if (count >= capacity) {
            T* block = Grow();
            std::memcpy(static_cast<void*>(block), data, sizeof(T) * count);
            std::free(data);
            data = block;
        }
        std::memcpy(static_cast<void*>(data + count), value, sizeof(T));
        ++count;
    }

    void Append(const NRFpArray& other) {
        const int n = other.count; // stable even when appending an array to itself
        for (int i = 0; i < n; ++i)
            Add(other.data[i]);
    }

    bool RemoveAt(int i) {
        if (i < 0 || i >= count) return false;
        if (i < count - 1)
            std::memmove(static_cast<void*>(data + i), data + i + 1, sizeof(T) * (count - 1 - i));
        --count;
        return true;
    }

    bool Remove(const T& x) {
        for (int i = 0; i < count; ++i) {
            if (SameBytes(data[i], x)) return RemoveAt(i);
        }
        return false;
    }

    // Keeps the first occurrence of each value, in order.
    // One pass over a set of the values met, so that a list of thousands of found
    // features is not compared pair by pair.
    void RemoveDuplicates() {
        std::unordered_set<std::string> met;
        met.reserve(size_t(count));
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            if (!met.emplace(reinterpret_cast<const char*>(data + i), sizeof(T)).second) continue;
            if (kept != i) std::memcpy(static_cast<void*>(data + kept), data + i, sizeof(T));
            ++kept;
        }
        count = kept;
    }

    void RemoveAll() {
        if (capacity != 10) {
            if (data) std::free(data);
            data = NewBlock(10);
            capacity = 10;
        } else {
            std::memset(static_cast<void*>(data), 0, sizeof(T) * capacity);
        }
        growBy = 1;
        count = 0;
    }

    // comparator(element address, key address) answers 0 for a match.
    template <class Comparator> T* Find(const T& key, Comparator comparator) {
        for (int i = 0; i < count; ++i) {
            if (comparator(ElementAt(i), &key) == 0) return ElementAt(i);
        }
        return nullptr;
    }

    template <class Comparator> void AddUnique(const T& x, Comparator comparator) {
        if (!Find(x, comparator)) Add(x);
    }

    // comparator(a address, b address) answers negative, zero or positive. A merge sort,
    // so that a comparator that is not a strict ordering cannot make it leave the block.
    template <class Comparator> void Sort(Comparator comparator) {
        if (count < 2) return;
        T* scratch = NewBlock(count);
        MergeSort(data, scratch, count, comparator);
        std::free(scratch);
    }

private:
    static T* NewBlock(int n) { return static_cast<T*>(std::calloc(static_cast<size_t>(n), sizeof(T))); }
    static bool SameBytes(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

    // Raises the capacity by the step, moves the step on and answers a new zero-filled
    // block of the new capacity; Add copies the elements and frees the old block.
    T* Grow() {
        capacity += growBy;
        if (growBy < 10)
            growBy += 3;
        else
            growBy = static_cast<int>(growBy * 1.2);
        return NewBlock(capacity);
    }

    void CopyFrom(const NRFpArray& other) {
        capacity = other.capacity;
        growBy = other.growBy;
        count = other.count;
        data = NewBlock(capacity);
        std::memcpy(static_cast<void*>(data), other.data, sizeof(T) * count);
    }

    template <class Comparator> static void MergeSort(T* items, T* scratch, int n, Comparator& comparator) {
        if (n < 2) return;
        const int half = n / 2;
        MergeSort(items, scratch, half, comparator);
        MergeSort(items + half, scratch, n - half, comparator);
        int left = 0, right = half, out = 0;
        while (left < half && right < n) {
            // Taking from the left on ties keeps equal elements in their order.
            if (comparator(items + right, items + left) < 0)
                std::memcpy(static_cast<void*>(scratch + out++), items + right++, sizeof(T));
            else
                std::memcpy(static_cast<void*>(scratch + out++), items + left++, sizeof(T));
        }
        while (left < half)
            std::memcpy(static_cast<void*>(scratch + out++), items + left++, sizeof(T));
        while (right < n)
            std::memcpy(static_cast<void*>(scratch + out++), items + right++, sizeof(T));
        std::memcpy(static_cast<void*>(items), scratch, sizeof(T) * n);
    }

    T* data;
    int count;
    int capacity;
    int growBy;
};
