// CMap: the class library's hash map from KEY (passed in as ARG_KEY) to VALUE
// (passed in as ARG_VALUE). Associations come in blocks of the size given to the
// constructor (10 by default); the table has 17 buckets until InitHashTable.
//
// Keys are hashed by HashKey(key): integers, enumerations and pointers have one
// here, texts (LPCTSTR, CString) too; another key type brings its own overload.
// Walks (GetStartPosition / GetNextAssoc) visit the buckets in order; removing the
// key just returned keeps the walk valid. A null or stale position asserts in debug
// builds and ends the walk in release builds, leaving the outputs untouched.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/KvNodePool.h"
#include <cstdint>
#include <memory>
#include <type_traits>

template <class ARG_KEY> inline UINT HashKey(ARG_KEY key) {
    if constexpr (std::is_pointer_v<ARG_KEY>) {
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    } else if constexpr (std::is_enum_v<ARG_KEY>) {
        return static_cast<UINT>(key);
    } else {
        static_assert(std::is_integral_v<ARG_KEY>, "give this key type a HashKey overload");
        auto v = static_cast<unsigned long long>(key);
        return static_cast<UINT>(v ^ (v >> 32));
    }
}

inline UINT HashKey(LPCTSTR key) {
    UINT hash = 0;
    for (; key && *key; ++key)
        hash = (hash << 5) + hash + static_cast<UINT>(*key);
    return hash;
}

inline UINT HashKey(const CString& key) {
    return HashKey(key.GetString());
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext = nullptr;
        const void* owner = nullptr;
        UINT nHashValue = 0;
        KEY key{};
        VALUE value{};
        void Reset() {
            key = KEY();
            value = VALUE();
        }
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_pool(nBlockSize) {}
    ~CMap() override = default;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        CAssoc* assoc = Find(key);
        if (!assoc) return FALSE;
        rValue = assoc->value;
        return TRUE;
    }
    // The value of `key`, added with a default value when missing.
    VALUE& operator[](ARG_KEY key) {
        if (CAssoc* assoc = Find(key)) return assoc->value;
        if (!m_pHashTable) InitHashTable(m_nHashTableSize);
        UINT hash = HashKey(key);
        CAssoc* assoc = m_pool.Allocate(this);
        assoc->nHashValue = hash;
        assoc->key = key;
        UINT bucket = hash % m_nHashTableSize;
        assoc->pNext = m_pHashTable[bucket];
        m_pHashTable[bucket] = assoc;
        ++m_nCount;
        return assoc->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (!m_pHashTable) return FALSE;
        CAssoc** link = &m_pHashTable[HashKey(key) % m_nHashTableSize];
        for (; *link; link = &(*link)->pNext) {
            if ((*link)->key == key) {
                CAssoc* assoc = *link;
                *link = assoc->pNext;
                m_pool.Free(assoc);
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll() {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                while (CAssoc* assoc = m_pHashTable[i]) {
                    m_pHashTable[i] = assoc->pNext;
                    m_pool.Free(assoc);
                }
            }
        }
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return ToPosition(FirstFrom(0)); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        auto* assoc = reinterpret_cast<CAssoc*>(rNextPosition);
        bool valid = assoc && rNextPosition != BEFORE_START_POSITION && assoc->owner == this;
        ASSERT(valid);
        if (!valid) {
            rNextPosition = nullptr;
            return;
        }
        rKey = assoc->key;
        rValue = assoc->value;
        rNextPosition =
            ToPosition(assoc->pNext ? assoc->pNext : FirstFrom(assoc->nHashValue % m_nHashTableSize + 1));
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets (a prime a little above the expected count serves
    // best); entries already in the map are kept and rehashed.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
        ASSERT(hashSize > 0);
        if (hashSize == 0) hashSize = 17;
        std::unique_ptr<CAssoc*[]> old = std::move(m_pHashTable);
        UINT oldSize = m_nHashTableSize;
        m_nHashTableSize = hashSize;
        if (bAllocNow || old) m_pHashTable.reset(new CAssoc*[hashSize]());
        if (!old) return;
        // Bucket by bucket, keeping each chain's order.
        for (UINT i = oldSize; i-- > 0;) {
            CAssoc* chain = nullptr;
            for (CAssoc* a = old[i]; a;) {
                CAssoc* next = a->pNext;
                a->pNext = chain;
                chain = a;
                a = next;
            }
            while (chain) {
                CAssoc* next = chain->pNext;
                UINT bucket = chain->nHashValue % m_nHashTableSize;
                chain->pNext = m_pHashTable[bucket];
                m_pHashTable[bucket] = chain;
                chain = next;
            }
        }
    }

    INT_PTR GetBlockSize() const { return m_pool.GetBlockSize(); }

private:
    static POSITION ToPosition(CAssoc* assoc) { return reinterpret_cast<POSITION>(assoc); }

    CAssoc* Find(ARG_KEY key) const {
        if (!m_pHashTable) return nullptr;
        for (CAssoc* a = m_pHashTable[HashKey(key) % m_nHashTableSize]; a; a = a->pNext) {
            if (a->key == key) return a;
        }
        return nullptr;
    }

    CAssoc* FirstFrom(UINT bucket) const {
        if (!m_pHashTable) return nullptr;
        for (; bucket < m_nHashTableSize; ++bucket) {
            if (m_pHashTable[bucket]) return m_pHashTable[bucket];
        }
        return nullptr;
    }

    KvNodePool<CAssoc> m_pool;
    std::unique_ptr<CAssoc*[]> m_pHashTable;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
};
