// Node storage of the list and map classes, allocated in blocks of the size the
// collection was constructed with. A freed node goes back to the pool (its value
// reset, its owner cleared) and the blocks live as long as the collection, so a
// position that outlived its element is recognised instead of reaching freed memory.
#pragma once

#include "com/ComTypes.h"
#include <memory>
#include <vector>

template <class Node> class KvNodePool {
public:
    explicit KvNodePool(INT_PTR blockSize) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
    KvNodePool(const KvNodePool&) = delete;
    KvNodePool& operator=(const KvNodePool&) = delete;

    // A node marked as owned by `owner`, its value default.
    Node* Allocate(const void* owner) {
        if (!m_free) {
            m_blocks.emplace_back(new Node[static_cast<std::size_t>(m_blockSize)]);
            Node* block = m_blocks.back().get();
            for (INT_PTR i = m_blockSize; i-- > 0;) {
                block[i].pNext = m_free;
                m_free = &block[i];
            }
        }
        Node* node = m_free;
        m_free = node->pNext;
        node->pNext = nullptr;
        node->owner = owner;
        return node;
    }

    void Free(Node* node) {
        node->Reset();
        node->owner = nullptr;
        node->pNext = m_free;
        m_free = node;
    }

    INT_PTR GetBlockSize() const { return m_blockSize; }

private:
    INT_PTR m_blockSize;
    std::vector<std::unique_ptr<Node[]>> m_blocks;
    Node* m_free = nullptr;
};
