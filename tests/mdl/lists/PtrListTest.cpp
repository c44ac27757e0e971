// The untyped list: logical order under the reversed flag, insertion, removal with the
// cursor, keyed lookups through the hash index, sorting.
#include <gtest/gtest.h>

#include <vector>

#include "MIL/KV/MDL/PtrList.h"

namespace {

// Exercises a list of untyped pointers, using the addresses of these cells as items. P turns an
// index into an address, ListOf builds a list from indices and Items reads one back in logical
// order, so whole contents can be compared at once. Identity is the address; the values in the
// cells matter just to the sorting and FindIf tests, which fill them first.
int g_cells[16];
void* P(int i) {
    return &g_cells[i];
}

std::vector<void*> Items(PtrList& list) {
    std::vector<void*> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list[i]);
    return out;
}

PtrList ListOf(std::initializer_list<int> cells) {
    PtrList list;
    for (int c : cells)
        list.Append(P(c));
    return list;
}

TEST(PtrList, NewListIsEmptyAndRemovesNothing) {
    PtrList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.RemoveLast(), nullptr);
    EXPECT_FALSE(list.Remove(P(0)));
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_FALSE(list.Find(P(0)));
}

TEST(PtrList, ConstructionFromAddressesStepsByStride) {
    // The stride is in bytes, so two ints per step reach cells 0, 2 and 4.
    PtrList list(P(0), 3, sizeof(int) * 2);
    EXPECT_EQ(Items(list), (std::vector<void*>{P(0), P(2), P(4)}));
    // A null base gives an empty list although the count passed is 3.
    PtrList none(nullptr, 3, 4);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(PtrList, ReversedListAppendsAtPhysicalHeadAndKeepsLogicalOrder) {
    PtrList list = ListOf({1, 2, 3});
    list.Reverse();
    EXPECT_EQ(Items(list), (std::vector<void*>{P(3), P(2), P(1)}));
    list.Append(P(4));
    EXPECT_EQ(Items(list), (std::vector<void*>{P(3), P(2), P(1), P(4)}));
    list.InsertAt(P(5), 0);
    // Indices are logical even while reversed: in {5, 3, 2, 1, 4} index 2 holds cell 2, and the
    // new item goes in front of it.
    list.InsertAt(P(6), 2);
    EXPECT_EQ(Items(list), (std::vector<void*>{P(5), P(3), P(6), P(2), P(1), P(4)}));

    PtrList copy(list);
    EXPECT_TRUE(copy.IsReversed());
    EXPECT_EQ(Items(copy), Items(list));
    list.Reverse();
    EXPECT_EQ(Items(list), (std::vector<void*>{P(4), P(1), P(2), P(6), P(3), P(5)}));
}

TEST(PtrList, InsertAtPlacesBeforeTheIndexAndRefusesOutsideTheRange) {
    PtrList list = ListOf({1, 2, 3});
    EXPECT_TRUE(list.InsertAt(P(9), 1));
    // The list has four items by now, so index 4 equals the count and appends.
    EXPECT_TRUE(list.InsertAt(P(8), 4));
    EXPECT_TRUE(list.InsertAt(P(7), 0));
    EXPECT_FALSE(list.InsertAt(P(6), 7));
    EXPECT_FALSE(list.InsertAt(P(6), -1));
    EXPECT_EQ(Items(list), (std::vector<void*>{P(7), P(1), P(9), P(2), P(3), P(8)}));
}

TEST(PtrList, RemovalKeepsEveryOtherItemReachableFromTheCursor) {
    // Reads after each removal walk from wherever the cursor was left.
    for (int removed = 0; removed < 7; ++removed) {
        SCOPED_TRACE(removed);
        PtrList list = ListOf({0, 1, 2, 3, 4, 5, 6});
        // Read for its side effect: it leaves the cursor at index 3, so the seven rounds remove
        // items before, at and behind it.
        list[3];
        EXPECT_TRUE(list.RemoveAt(removed));
        std::vector<void*> expected;
        for (int i = 0; i < 7; ++i)
            if (i != removed) expected.push_back(P(i));
        EXPECT_EQ(Items(list), expected);
        // Reading downwards as well shows a break that an upward walk would not meet.
        std::vector<void*> backwards;
        for (int i = list.GetCount() - 1; i >= 0; --i)
            backwards.push_back(list[i]);
        EXPECT_EQ(backwards, std::vector<void*>(expected.rbegin(), expected.rend()));
    }
}

TEST(PtrList, RandomAccessAfterAnyReadGivesTheItem) {
    for (int n : {1, 5, 6, 12}) {
        std::vector<void*> expected;
        PtrList list;
        for (int i = 0; i < n; ++i) {
            list.Append(P(i));
            expected.push_back(P(i));
        }
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to) {
                // Leaves the cursor at the first index, so the next read has to get from there to
                // the second. Twelve items give 144 such pairs.
                list[from];
                ASSERT_EQ(list[to], expected[to]) << n << " items, " << from << " -> " << to;
            }
    }
}

TEST(PtrList, RemoveTakesTheFirstOccurrenceFromTheStart) {
    PtrList list = ListOf({1, 2, 1, 3});
    // With a start of 1 the copy at index 0 is passed over and the one at index 2 goes. Taking the
    // first copy would leave {2, 1, 3} instead.
    int start = 1;
    EXPECT_TRUE(list.Remove(P(1), &start));
    EXPECT_EQ(Items(list), (std::vector<void*>{P(1), P(2), P(3)}));
    EXPECT_EQ(list.RemoveLast(), P(3));
    EXPECT_EQ(Items(list), (std::vector<void*>{P(1), P(2)}));
}

TEST(PtrList, FindWithStartWritesTheIndexFound) {
    PtrList list = ListOf({1, 2, 1});
    int start = 1;
    ASSERT_TRUE(list.Find(P(1), &start));
    EXPECT_EQ(start, 2);
    // Position 3 is just past the last item: nothing is found and the start value stays as it was.
    start = 3;
    EXPECT_FALSE(list.Find(P(1), &start));
    EXPECT_EQ(start, 3);
}

TEST(PtrList, FirstKeyedLookupBuildsSixteenSlotsPerItem) {
    PtrList list = ListOf({1, 2, 3, 4, 5});
    EXPECT_EQ(list.IndexCapacity(), 0u);
    EXPECT_TRUE(list.Find(P(3)));
    // Five items at sixteen slots each give 80.
    EXPECT_EQ(list.IndexCapacity(), 80u);
    EXPECT_FALSE(list.Find(P(9)));
    // The index exists by now and has just missed this pointer, so the append has to enter it
    // there too.
    list.Append(P(9));
    EXPECT_TRUE(list.Find(P(9)));
    list.RemoveAll();
    EXPECT_EQ(list.IndexCapacity(), 0u);
    EXPECT_FALSE(list.Find(P(9)));
}

TEST(PtrList, IndexStillFindsADuplicateAfterOneCopyIsRemoved) {
    PtrList list = ListOf({1, 2, 1});
    // Looks the pointer up while both copies are present. Removing one of them must not make the
    // other unfindable; only the removal of the last copy does.
    ASSERT_TRUE(list.Find(P(1)));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(list.Find(P(1)));
    list.AppendUnique(P(1));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_FALSE(list.Find(P(1)));
}

TEST(PtrList, IndexFollowsChurnOfManyItems) {
    PtrList list;
    list.Find(P(0));
    for (int round = 0; round < 50; ++round)
        for (int i = 0; i < 16; ++i) {
            list.AppendUnique(P(i));
            // Removes cells 5, 8, 11, 14, 1 and 4 in turn. The first four are appended again later
            // in the round, but 1 and 4 have had their turn, so each round ends without them and
            // the final check sees both hits and misses.
            if (i % 3 == 0) list.Remove(P((i + 5) % 16));
        }
    for (int i = 0; i < 16; ++i) {
        int start = 0;
        // The lookup with a start position and the one without have to agree, for present and
        // absent items alike.
        EXPECT_EQ(list.Find(P(i)), list.Find(P(i), &start)) << i;
    }
}

TEST(PtrList, SortOrdersByTheComparison) {
    for (int i = 0; i < 16; ++i)
        g_cells[i] = i;
    PtrList list = ListOf({3, 9, 1, 7, 1, 4});
    // The comparison returns -1 for the smaller value, yet the result runs from 9 down to 1: the
    // sort puts the greater item first.
    list.Sort([](const void* a, const void* b) {
        const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    });
    EXPECT_EQ(Items(list), (std::vector<void*>{P(9), P(7), P(4), P(3), P(1), P(1)}));
    // Here the greater value returns -1, so the order turns round. Only positions 1 to 3 change,
    // {7, 4, 3} to {3, 4, 7}, while 9 and the two 1s stay put.
    list.Sort(
        [](const void* a, const void* b) {
            return *static_cast<const int*>(a) > *static_cast<const int*>(b) ? -1 : 1;
        },
        1, 3);
    EXPECT_EQ(Items(list), (std::vector<void*>{P(9), P(3), P(4), P(7), P(1), P(1)}));
    EXPECT_TRUE(list.Find(P(7)));
}

TEST(PtrList, AssignmentAndAppendAllKeepDuplicatesAppendAllUniqueDropsThem) {
    PtrList a = ListOf({1, 2});
    PtrList b = ListOf({2, 3, 3});
    a.AppendAll(b);
    EXPECT_EQ(Items(a), (std::vector<void*>{P(1), P(2), P(2), P(3), P(3)}));
    PtrList c = ListOf({1});
    c.AppendAllUnique(b);
    EXPECT_EQ(Items(c), (std::vector<void*>{P(1), P(2), P(3)}));
    const PtrList& same = c;
    c = same;
    EXPECT_EQ(c.GetCount(), 3);
    b.Reverse();
    // Assignment takes over the direction along with the items, so {2, 3, 3} reversed reads {3, 3,
    // 2} in the target too.
    c = b;
    EXPECT_TRUE(c.IsReversed());
    EXPECT_EQ(Items(c), (std::vector<void*>{P(3), P(3), P(2)}));
}

TEST(PtrList, FindIfScansFromTheStartPosition) {
    for (int i = 0; i < 16; ++i)
        g_cells[i] = i;
    PtrList list = ListOf({5, 6, 7, 6});
    const int six = 6;
    int start = 2;
    // Zero means a match, as in a comparison. Starting at 2 skips the 6 at index 1 and finds the
    // one at index 3.
    auto same = [](const void* item, const void* value) {
        return *static_cast<const int*>(item) == *static_cast<const int*>(value) ? 0 : 1;
    };
    ASSERT_TRUE(list.FindIf(&six, same, &start));
    EXPECT_EQ(start, 3);
}

} // namespace
