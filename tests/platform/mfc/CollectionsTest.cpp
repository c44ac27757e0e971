// The class library's collections: order, growth, removal while walking by
// POSITION, hash collisions, and misuse that must stay inside the collection.
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Lists the elements from head to tail. GetNext answers the element at `pos` and moves `pos` on,
// to null after the last one, which ends the loop. A space follows each element, so expected texts
// end in a space and an empty list gives an empty text.
template <class LIST> std::wstring Joined(const LIST& list) {
    std::wstring out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        out += list.GetNext(pos).GetString();
        out += L' ';
    }
    return out;
}

// Copies the elements in use, GetSize of them, so spare capacity never shows up in a comparison.
// An empty array gives an empty range.
std::vector<int> Values(const CArray<int, int>& a) {
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

// --- arrays ---

TEST(CArray, AddsInsertsAndRemovesInOrder) {
    CArray<int, int> a;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.Add(i * 10), i);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetUpperBound(), 4);
    a.InsertAt(1, 5);
    // The third argument is a repeat count: -1 goes in twice at the front and moves the earlier
    // elements up by two.
    a.InsertAt(0, -1, 2);
    EXPECT_EQ(Values(a), (std::vector<int>{-1, -1, 0, 5, 10, 20, 30, 40}));
    // Takes out 0, 5 and 10, at indexes 2 to 4; the tail closes the gap. The next removal ends
    // exactly at the last element, so nothing has to move.
    a.RemoveAt(2, 3);
    EXPECT_EQ(Values(a), (std::vector<int>{-1, -1, 20, 30, 40}));
    a.RemoveAt(3, 2);
    EXPECT_EQ(Values(a), (std::vector<int>{-1, -1, 20}));
    a.SetAt(0, 7);
    // ElementAt and operator[] answer references, so these two lines write into the array itself:
    // 20 becomes 8 and the next 20 becomes 21.
    a.ElementAt(1) = 8;
    a[2] += 1;
    EXPECT_EQ(Values(a), (std::vector<int>{7, 8, 21}));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // The upper bound is the size minus one, hence -1 for an empty array; loops up to and
    // including it then run zero times.
    EXPECT_EQ(a.GetUpperBound(), -1);
}

TEST(CArray, GrowsAndShrinksWithDefaultElements) {
    CArray<int, int> a;
    // The 16 is a growth step, not a size: three elements exist afterwards.
    a.SetSize(3, 16);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 0, 0}));
    // Index 5 is past the end, so the array grows to six and the skipped indexes 3 and 4 are
    // filled with zeros.
    a.SetAtGrow(5, 9);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 0, 0, 0, 0, 9}));
    a.InsertAt(8, 4); // past the end: grows up to the index first
    EXPECT_EQ(Values(a), (std::vector<int>{0, 0, 0, 0, 0, 9, 0, 0, 4}));
    a.SetSize(2);
    a.SetSize(4);
    EXPECT_EQ(Values(a), (std::vector<int>{0, 0, 0, 0}));
    // Only spare capacity may go; the size stays at four.
    a.FreeExtra();
    EXPECT_EQ(a.GetSize(), 4);
}

TEST(CArray, CopiesAppendsAndAddsItsOwnElements) {
    CStringArray a;
    a.Add(L"one");
    a.Add(CString("two"));
    // An element of the array itself survives the growth that adding it causes.
    for (int i = 0; i < 20; ++i)
        a.Add(a[0]);
    EXPECT_EQ(a.GetSize(), 22);
    EXPECT_EQ(a.GetAt(21), L"one");

    CStringArray b;
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 22);
    // Append answers the index of the first element it added, which is the old size, 22. When an
    // array is appended to itself, the count must be fixed beforehand, or the source would grow
    // along with the target. Index 23 is then the copy of index 1, "two".
    EXPECT_EQ(b.Append(b), 22);
    EXPECT_EQ(b.GetSize(), 44);
    EXPECT_EQ(b[23], L"two");

    CArray<int, int> c, d;
    c.Add(1), c.Add(4);
    d.Add(2), d.Add(3);
    // This overload takes a pointer to another array and inserts all of its elements in order,
    // here 2 and 3 between 1 and 4.
    c.InsertAt(1, &d);
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2, 3, 4}));
}

TEST(CArray, OutOfRangeAccessStaysInsideTheArray) {
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    a.Add(3);
    // Differs from 0, so that the release build can tell an answered default from a read that
    // never took place.
    int read = -1;
    EXPECT_DEBUG_DEATH(read = a.GetAt(3), "");
    EXPECT_DEBUG_DEATH(a.SetAt(-1, 5), "");
    EXPECT_DEBUG_DEATH(a[7] = 5, "");
    EXPECT_DEBUG_DEATH(a.RemoveAt(5), "");
    // The start is valid but the count is too large. With NDEBUG the removal is cut to the two
    // elements that exist, leaving {1}. The calls before it must not have changed the array, or
    // that result would differ.
    EXPECT_DEBUG_DEATH(a.RemoveAt(1, 99), "");
#ifdef NDEBUG
    EXPECT_EQ(read, 0);
    EXPECT_EQ(a[7], 0);                          // the scratch element was reset, nothing was written
    EXPECT_EQ(Values(a), (std::vector<int>{1})); // RemoveAt(1, 99) removed only what there was
#else
    (void)read;
#endif
    // With NDEBUG a negative size is taken as empty.
    EXPECT_DEBUG_DEATH(a.SetSize(-3), "");
#ifdef NDEBUG
    EXPECT_TRUE(a.IsEmpty());
#endif
}

// The pointers refer to local variables, so an array that tried to delete them on removal or
// destruction would fail here. Removing the first moves the second down to index 0.
TEST(CPtrArray, HoldsPointersWithoutOwningThem) {
    int x = 0, y = 0;
    CPtrArray a;
    a.Add(&x);
    a.Add(&y);
    a.RemoveAt(0);
    EXPECT_EQ(a.GetAt(0), &y);
}

// --- lists ---

TEST(CList, KeepsOrderThroughAddsAndInserts) {
    CStringList list;
    list.AddTail(L"c");
    list.AddHead(L"b");
    // This position is kept and used after further inserts. That works because a position stays
    // with its element while others are added around it.
    POSITION d = list.AddTail(L"d");
    list.AddHead(CString(L"a"));
    list.InsertAfter(d, L"e");
    list.InsertBefore(d, L"c2");
    // A null position stands for an end of the list: InsertBefore then adds at the head,
    // InsertAfter at the tail.
    list.InsertBefore(nullptr, L"0");
    list.InsertAfter(nullptr, L"z");
    EXPECT_EQ(Joined(list), L"0 a b c c2 d e z ");
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(list.GetHead(), L"0");
    EXPECT_EQ(list.GetTail(), L"z");

    std::wstring backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards += list.GetPrev(pos).GetString();
    // The elements come in reverse order, but each keeps its own spelling, so "c2" is not turned
    // round.
    EXPECT_EQ(backwards, L"zedc2cba0");

    EXPECT_EQ(list.RemoveHead(), L"0");
    EXPECT_EQ(list.RemoveTail(), L"z");
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), L"c");
    // Six elements are left, with indexes 0 to 5, so 6 is the first one that has no position.
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(list.FindIndex(0), L"A");
    EXPECT_EQ(Joined(list), L"A b c c2 d e ");
}

TEST(CList, FindsExactValuesAfterAStart) {
    CStringList list(10);
    list.AddTail(L"x");
    POSITION second = list.AddTail(L"y");
    POSITION third = list.AddTail(L"x");
    EXPECT_EQ(list.Find(L"x"), list.GetHeadPosition());
    // The search begins after the given position, so the "x" at the head is skipped and the third
    // element found. For the same reason "y" is not found when starting from its own position.
    EXPECT_EQ(list.Find(L"x", list.GetHeadPosition()), third);
    EXPECT_EQ(list.Find(L"y"), second);
    EXPECT_EQ(list.Find(L"X"), nullptr);
    EXPECT_EQ(list.Find(L"y", second), nullptr);
}

TEST(CList, RemovesWhileWalking) {
    CList<int, int> list;
    for (int i = 0; i < 10; ++i)
        list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves `pos` on before the removal, so the element's own position has to be saved
        // first. Removing `current` then leaves `pos` valid. The values 0, 3, 6 and 9 go.
        POSITION current = pos;
        if (list.GetNext(pos) % 3 == 0) list.RemoveAt(current);
    }
    std::vector<int> left;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        left.push_back(list.GetNext(pos));
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(list.GetCount(), 6);

    // Freed nodes are reused; the list stays consistent.
    for (int i = 0; i < 30; ++i)
        list.AddHead(100 + i);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    // RemoveAll must leave a list that can be filled again, not just an empty one.
    list.AddTail(5);
    EXPECT_EQ(list.GetHead(), 5);
}

TEST(CList, AppendsListsIncludingItself) {
    CStringList a, b;
    a.AddTail(L"1");
    a.AddTail(L"2");
    b.AddTail(L"x");
    b.AddTail(&a);
    // Adding a whole list at the head keeps its order, "1 2 x"; putting the elements in front one
    // by one from the start would give "2 1 x".
    b.AddHead(&a);
    EXPECT_EQ(Joined(b), L"1 2 x 1 2 ");
    // Only the two elements present at the start may be copied. A walk that ran to the current
    // tail would keep meeting the elements it had just added.
    a.AddTail(&a);
    EXPECT_EQ(Joined(a), L"1 2 1 2 ");
}

TEST(CList, StaleAndForeignPositionsAreRefused) {
    CList<int, int> list, other;
    POSITION first = list.AddTail(1);
    list.AddTail(2);
    POSITION foreign = other.AddTail(9);
    // From here on `first` names a removed element, while `foreign` is valid but belongs to
    // `other`. Both must be refused.
    list.RemoveAt(first);

    EXPECT_DEBUG_DEATH(list.RemoveAt(first), "");
    EXPECT_DEBUG_DEATH(list.SetAt(foreign, 5), "");
    EXPECT_DEBUG_DEATH(list.RemoveAt(nullptr), "");
    EXPECT_DEBUG_DEATH(list.RemoveAt(BEFORE_START_POSITION), "");
#ifdef NDEBUG
    // Works on a copy because GetNext changes its argument: a refused position is set to null,
    // which ends a walk, and the answer is a default value.
    POSITION walk = first;
    EXPECT_EQ(list.GetNext(walk), 0);
    EXPECT_EQ(walk, nullptr);
    EXPECT_EQ(list.InsertAfter(foreign, 3), nullptr);
    CList<int, int> empty;
    EXPECT_EQ(empty.RemoveHead(), 0);
    EXPECT_EQ(empty.GetTail(), 0);
    // The list still holds just the 2 and `other` its 9, so none of the refused calls changed
    // either list.
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), 2);
    EXPECT_EQ(other.GetHead(), 9);
#endif
}

TEST(CObList, HoldsObjectsTheOwnerDeletes) {
    struct Item : CObject {
        explicit Item(int v) : value(v) {}
        int value;
    };
    CObList list(10);
    list.AddTail(new Item(1));
    list.AddTail(new Item(2));
    CPtrList pointers;
    int sum = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // The cast is unchecked; it holds because only Items were added to this list.
        auto* item = static_cast<Item*>(list.GetNext(pos));
        sum += item->value;
        pointers.AddTail(item);
    }
    EXPECT_EQ(sum, 3);
    // The pointer list stores plain addresses. The search succeeds because an Item and its only
    // base, CObject, start at the same address.
    EXPECT_NE(pointers.Find(list.GetTail()), nullptr);
    // RemoveHead unlinks the element and hands the pointer back, so the delete is the caller's
    // task. It goes through CObject's virtual destructor. `pointers` still holds the old addresses
    // afterwards and must not be followed.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// --- maps ---

TEST(CMap, StoresLooksUpAndRemoves) {
    // The argument is the block size for allocating entries, not the size of the hash table.
    CMap<int, int, int, int> map(10);
    EXPECT_EQ(map.GetBlockSize(), 10);
    for (int i = 0; i < 50; ++i)
        map.SetAt(i, i * i);
    // The key exists already, so operator[] answers its value for overwriting and the count stays
    // at 50.
    map[7] = -7;
    EXPECT_EQ(map.GetCount(), 50);
    int value = 0;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(map.Lookup(49, value));
    EXPECT_EQ(value, 2401);
    // A marker value: a failed Lookup must leave the output variable alone.
    value = 123;
    EXPECT_FALSE(map.Lookup(50, value));
    EXPECT_EQ(value, 123);
    EXPECT_TRUE(map.RemoveKey(7));
    EXPECT_FALSE(map.RemoveKey(7));
    EXPECT_FALSE(map.Lookup(7, value));
    EXPECT_EQ(map[1000], 0); // operator[] adds a default value
    // 50 entries, less the removed key 7, plus key 1000, which the read through operator[] just
    // created.
    EXPECT_EQ(map.GetCount(), 50);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, KeepsEveryKeyWhenAllCollide) {
    CMap<int, int, CString, LPCTSTR> map;
    // One bucket puts all keys into the same chain, so lookups and removals depend on comparing
    // keys rather than on the hash.
    map.InitHashTable(1);
    EXPECT_EQ(map.GetHashTableSize(), 1u);
    for (int i = 0; i < 20; ++i)
        map.SetAt(i, CString(L'#', i));
    // Removes a middle key, then the first and the last one inserted, so that unlinking is tried
    // at different places in the chain.
    EXPECT_TRUE(map.RemoveKey(10));
    EXPECT_TRUE(map.RemoveKey(0));
    EXPECT_TRUE(map.RemoveKey(19));
    // Key 5 exists, so its value is replaced and no second entry appears; the count below is 20
    // less the three removed, 17.
    map.SetAt(5, L"five");
    CString text;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        bool expected = i != 0 && i != 10 && i != 19;
        EXPECT_EQ(map.Lookup(i, text), expected ? TRUE : FALSE);
        if (expected) {
            EXPECT_EQ(text, i == 5 ? CString(L"five") : CString(L'#', i));
        }
    }
    // Growing the table later keeps every entry.
    map.InitHashTable(31);
    EXPECT_EQ(map.GetCount(), 17);
    EXPECT_TRUE(map.Lookup(18, text));
    // The value for key i is i times '#', so the length shows that the entry still belongs to its
    // own key after the table changed size.
    EXPECT_EQ(text.GetLength(), 18);
}

TEST(CMap, WalksEveryEntryOnceAndAllowsRemovingTheCurrentOne) {
    CMapStringToString map;
    // Twelve keys in three buckets mean that at least one bucket holds four or more, so the walk
    // has to follow chains as well as move between buckets.
    map.InitHashTable(3);
    for (int i = 0; i < 12; ++i) {
        CString key;
        key.Format(L"k%d", i);
        map.SetAt(key, key + L"v");
    }
    std::map<std::wstring, std::wstring> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        // emplace answers false in `second` for a key already seen, so an entry visited twice
        // fails right here; the size check after the loop catches a skipped one.
        EXPECT_TRUE(seen.emplace(key.GetString(), value.GetString()).second);
        // GetNextAssoc has already moved `pos` on, so the entry just read can be removed without
        // disturbing the walk.
        if (key.Right(1) == L"1") map.RemoveKey(key);
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen[L"k7"], L"k7v");
    EXPECT_EQ(map.GetCount(), 10); // k1 and k11 removed during the walk
    CString value;
    EXPECT_FALSE(map.Lookup(L"k11", value));
    EXPECT_TRUE(map.Lookup(L"k10", value));
    EXPECT_FALSE(map.Lookup(L"K10", value));
}

TEST(CMap, StalePositionsEndTheWalk) {
    CMapPtrToPtr map;
    int a = 0, b = 0;
    map.SetAt(&a, &b);
    POSITION pos = map.GetStartPosition();
    map.RemoveKey(&a);
    // Both start as &b, so that the release build can see that a refused position writes nothing
    // to the outputs. The position itself becomes null, which would end a loop.
    void* key = &b;
    void* value = &b;
    EXPECT_DEBUG_DEATH(map.GetNextAssoc(pos, key, value), "");
#ifdef NDEBUG
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(key, &b);
#endif
}

TEST(CMap, KeysArePointersAndTexts) {
    // Declared but never defined: the map uses the pointer's value as its key and needs nothing of
    // the type behind it. The addresses below are made up and must never be followed.
    struct IThing;
    CMap<IThing*, IThing*, double, double> sizes(10);
    auto* first = reinterpret_cast<IThing*>(0x1000);
    auto* second = reinterpret_cast<IThing*>(0x1010);
    sizes.SetAt(first, 1.5);
    sizes.SetAt(second, 2.5);
    double size = 0;
    EXPECT_TRUE(sizes.Lookup(second, size));
    EXPECT_EQ(size, 2.5);

    CMapStringToPtr names;
    names.SetAt(L"Boss", first);
    void* found = nullptr;
    // A key stored from a literal is found through a CString with the same text, so texts are
    // compared by content, and case counts.
    EXPECT_TRUE(names.Lookup(CString(L"Boss"), found));
    EXPECT_EQ(found, first);
    EXPECT_FALSE(names.Lookup(L"boss", found));
}

} // namespace
