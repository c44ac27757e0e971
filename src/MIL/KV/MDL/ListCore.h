// The doubly linked list with a movable cursor and an optional hash index that
// PtrList and PXDList are built on. Indexes given to it are logical: with the
// reversed flag set, logical index i is physical position count - 1 - i. Items are
// keyed by the caller (the key of an item never changes while it is in the list).
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "MIL/KV/MDL/HashIndex.h"

template <class Item> struct ListNode {
    ListNode(Item value, ListNode* prev, ListNode* nxt) : item(value), previous(prev), next(nxt) {
        if (previous) previous->next = this;
        if (next) next->previous = this;
    }
    Item item;
    ListNode* previous;
    ListNode* next;
};

template <class Item> class ListCore {
public:
    using Node = ListNode<Item>;

    ListCore() = default;
    ListCore(const ListCore&) = delete;
    ListCore& operator=(const ListCore&) = delete;
    ~ListCore() { FreeNodes(); }

    int Count() const { return m_count; }
    bool Reversed() const { return m_reversed; }
    void SetReversed(bool reversed) { m_reversed = reversed; }
    void ToggleReversed() { m_reversed = !m_reversed; }

    HashIndex<Node>* Index() const { return m_index.get(); }
    void SetIndex(std::unique_ptr<HashIndex<Node>> index) { m_index = std::move(index); }

    // Moves the cursor to logical index i, starting from whichever of the cursor, head
    // and tail is nearest, and answers the node.
    Node* Seek(int i) {
        const int p = Physical(i);
        const int fromCursor = std::abs(p - m_cursorIndex);
        const int fromHead = p;
        const int fromTail = std::abs(m_count - 1 - p);
        // Short jumps keep the cursor unless an end is exactly as near; longer ones
        // take the nearest of the three, the tail winning a tie with the head.
        int nearest = fromCursor;
        if (fromCursor > 4) nearest = std::min(fromCursor, std::min(fromHead, fromTail));
        if (nearest == fromHead) {
            m_cursor = m_head;
            m_cursorIndex = 0;
        }
        if (nearest == fromTail) {
            m_cursor = m_tail;
            m_cursorIndex = m_count - 1;
        }
        while (m_cursorIndex < p) {
            if (m_cursor) m_cursor = m_cursor->next;
            ++m_cursorIndex;
        }
        while (m_cursorIndex > p) {
            if (m_cursor) m_cursor = m_cursor->previous;
            --m_cursorIndex;
        }
        return m_cursor;
    }

    void Append(Item item, std::uintptr_t key) {
        Node* node;
        if (m_reversed) {
            node = new Node(item, nullptr, m_head);
            m_head = node;
            if (!m_tail) m_tail = node;
            m_cursorIndex = 0;
        } else {
            node = new Node(item, m_tail, nullptr);
            m_tail = node;
            if (!m_head) m_head = node;
            m_cursorIndex = m_count;
        }
        m_cursor = node;
        ++m_count;
        if (m_index) m_index->Insert(node, key);
    }

    // Inserts before logical index i; false (nothing inserted) outside 0 to count.
    bool InsertAt(Item item, std::uintptr_t key, int i) {
        if (i < 0 || i > m_count) return false;
        if (i == m_count) {
            Append(item, key);
        } else if (i == 0) {
            m_reversed = !m_reversed;
            Append(item, key);
            m_reversed = !m_reversed;
        } else {
            Node* at = Seek(i);
            Node* node;
            if (m_reversed) {
                node = new Node(item, at, at->next);
                if (m_tail == at) m_tail = node;
            } else {
                node = new Node(item, at->previous, at);
                if (m_head == at) m_head = node;
                ++m_cursorIndex;
            }
            ++m_count;
            if (m_index) m_index->Insert(node, key);
        }
        return true;
    }

    // Unlinks and frees the node at logical index i (within range). When the index
    // holds the key and another node still carries the item, the index keeps it.
    Item RemoveAt(int i, std::uintptr_t key) {
        Node* node = Seek(i);
        const int p = m_cursorIndex;
        Item item = node->item;
        if (node == m_head && node == m_tail) {
            m_head = m_tail = m_cursor = nullptr;
            m_cursorIndex = 0;
        } else if (node == m_head) {
            m_head = node->next;
            m_cursor = m_head;
            m_cursorIndex = 0;
        } else if (node == m_tail) {
            m_tail = node->previous;
            m_cursor = m_tail;
            m_cursorIndex = m_count - 2;
        } else {
            m_cursor = node->next;
            m_cursorIndex = p;
        }
        if (node->previous) node->previous->next = node->next;
        if (node->next) node->next->previous = node->previous;
        delete node;
        --m_count;
        if (m_index) {
            m_index->Remove(key);
            if (Node* other = FindNode(item)) m_index->Insert(other, key);
        }
        return item;
    }

    // The first logical index at or after start whose item equals item, or -1.
    int Scan(Item item, int start) {
        for (int i = start < 0 ? 0 : start; i < m_count; ++i)
            if (Seek(i)->item == item) return i;
        return -1;
    }

    // Frees every node, walking from the tail; the index stays as it is.
    void FreeNodes() {
        for (Node* node = m_tail; node;) {
            Node* previous = node->previous;
            delete node;
            node = previous;
        }
        m_head = m_tail = m_cursor = nullptr;
        m_count = 0;
        m_cursorIndex = 0;
    }

    template <class Fn> void ForEachPhysical(Fn fn) const {
        for (Node* node = m_head; node; node = node->next)
            fn(node);
    }

private:
    int Physical(int i) const { return m_reversed ? m_count - 1 - i : i; }

    Node* FindNode(Item item) const {
        for (Node* node = m_head; node; node = node->next)
            if (node->item == item) return node;
        return nullptr;
    }

    std::unique_ptr<HashIndex<Node>> m_index;
    int m_count = 0;
    bool m_reversed = false;
    Node* m_head = nullptr;
    Node* m_cursor = nullptr;
    Node* m_tail = nullptr;
    int m_cursorIndex = 0;
};
