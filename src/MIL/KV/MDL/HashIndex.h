// Open-addressing index from a pointer-sized key to a list node, used by the entity
// lists for membership tests. Keys are the items' own values (pointers), never
// truncated. The table holds at most one live entry per key and grows eightfold when
// its insertion counter reaches half the capacity.
#pragma once

#include <cstdint>
#include <vector>

template <class Node> class HashIndex {
public:
    // n = 0 gives the empty table; otherwise 16 n slots, the counter starting at n.
    explicit HashIndex(unsigned n = 0)
        : m_capacity(n == 0 ? 0 : 8u * static_cast<unsigned>(n / 0.5)), m_used(n) {
        m_slots.assign(m_capacity, Slot());
    }

    void Insert(Node* node, std::uintptr_t key) {
        if (static_cast<double>(m_used) >= m_capacity * 0.5) Grow();
        if (m_used >= m_capacity) return;
        Slot* slot = SlotFor(key);
        if (!slot) return;
        *slot = Slot{node, key, false};
        ++m_used;
    }

    Node* Lookup(std::uintptr_t key) const {
        const Slot* slot = Live(key);
        return slot ? slot->node : nullptr;
    }

    bool Remove(std::uintptr_t key) {
        Slot* slot = const_cast<Slot*>(Live(key));
        if (!slot) return false;
        slot->deleted = true;
        return true;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_capacity = m_capacity == 0 ? 8 : 8 * m_capacity;
        m_slots.assign(m_capacity, Slot());
        for (const Slot& s : old)
            if (s.node && !s.deleted) *SlotFor(s.key) = s;
    }

    // The node of the next used slot from position on, moving the position past it;
    // none at the end and for a deleted slot.
    Node* Next(unsigned& position) const {
        while (position < m_capacity && !m_slots[position].node)
            ++position;
        if (position >= m_capacity) return nullptr;
        const Slot& s = m_slots[position++];
        return s.deleted ? nullptr : s.node;
    }

    void Clear() {
        m_slots.clear();
        m_capacity = 0;
        m_used = 0;
    }

    unsigned Capacity() const { return m_capacity; }

private:
    struct Slot {
        Node* node = nullptr;
        std::uintptr_t key = 0;
        bool deleted = false;
    };

    unsigned Home(std::uintptr_t key) const { return static_cast<unsigned>((key / 10) % m_capacity); }
    unsigned Step() const { return m_capacity / 8 == 1 ? m_capacity - 1 : m_capacity / 8 - 1; }

    // The live entry of key, or else the first deleted slot on its probe path, or else
    // the empty slot that ends it. Looking past deleted slots keeps a second live entry
    // of the key from being made.
    Slot* SlotFor(std::uintptr_t key) {
        if (m_capacity == 0) return nullptr;
        Slot* reusable = nullptr;
        unsigned slot = Home(key);
        for (unsigned probe = 0; probe < m_capacity; ++probe, slot = (slot + Step()) % m_capacity) {
            Slot& s = m_slots[slot];
            if (!s.node) return reusable ? reusable : &s;
            if (s.deleted) {
                if (!reusable) reusable = &s;
            } else if (s.key == key) {
                return &s;
            }
        }
        return reusable;
    }

    const Slot* Live(std::uintptr_t key) const {
        if (m_capacity == 0) return nullptr;
        unsigned slot = Home(key);
        for (unsigned probe = 0; probe < m_capacity; ++probe, slot = (slot + Step()) % m_capacity) {
            const Slot& s = m_slots[slot];
            if (!s.node) return nullptr;
            if (!s.deleted && s.key == key) return &s;
        }
        return nullptr;
    }

    unsigned m_capacity;
    unsigned m_used; // counts insertions; decides growth
    std::vector<Slot> m_slots;
};
