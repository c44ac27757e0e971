/*
 * Pins down the growable array: when its block grows and by how much, which slots stay zeroed, and
 * what removal, copying, appending and sorting do to the elements. The helpers build an array from
 * a list and copy its contents into a vector, so that a whole state is compared in one step.
 * Several tests depend on the first block having ten slots, which the eleventh element outgrows.
 */
#include "model/NRFpArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

template <class T> std::vector<T> Contents(const NRFpArray<T>& array) {
    std::vector<T> values;
    for (int i = 0; i < array.GetSize(); ++i)
        values.push_back(*array.ElementAt(i));
    return values;
}

// Looks at raw bytes from the first unused slot to the end of the block, whatever the element
// type. For a full array the size is 0 and the address is not read.
template <class T> bool UnusedSlotsAreZero(const NRFpArray<T>& array) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(array.ElementAt(array.GetSize()));
    const size_t size = sizeof(T) * (array.GetCapacity() - array.GetSize());
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

NRFpArray<int> Of(std::initializer_list<int> values) {
    NRFpArray<int> array;
    for (int v : values)
        array.Add(v);
    return array;
}

int CompareInts(const int* a, const int* b) {
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

TEST(GrowableArrayTest, NewArrayIsEmptyWithTenZeroedSlots) {
    NRFpArray<double> array;
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(10, array.GetCapacity());
    EXPECT_EQ(1, array.GetGrowBy());
    EXPECT_TRUE(UnusedSlotsAreZero(array));
}

// The array grows only when an element is added to a full block: the 11th add takes 10 slots to
// 11, the 12th takes 11 to 15, and the 306th takes 305 to 367. The 367 adds fill that last block
// exactly.
TEST(GrowableArrayTest, CapacityFollowsTheGrowthSchedule) {
    const int schedule[] = {10, 11, 15, 22, 32, 44, 58, 74, 93, 115, 141, 172, 209, 253, 305, 367};
    NRFpArray<int> array;
    std::vector<int> capacities = {array.GetCapacity()};
    for (int i = 0; i < 367; ++i) {
        array.Add(i + 1);
        if (array.GetCapacity() != capacities.back()) capacities.push_back(array.GetCapacity());
    }
    EXPECT_EQ(std::vector<int>(std::begin(schedule), std::end(schedule)), capacities);
    EXPECT_EQ(367, array.GetSize());
    for (int i = 0; i < 367; ++i)
        ASSERT_EQ(i + 1, *array.ElementAt(i));
}

// GetGrowBy is the step that the next growth will take. At 11 slots it is 4, so the next block has
// 15; there it is 7, which leads to 22, and then 10 leads to 32.
TEST(GrowableArrayTest, GrowthStepsAtTheEleventhAndLaterAdds) {
    NRFpArray<int> array;
    const struct {
        int adds;
        int capacity;
        int growBy;
    } steps[] = {{10, 10, 1}, {11, 11, 4}, {12, 15, 7}, {16, 22, 10}, {23, 32, 12}};
    int added = 0;
    for (const auto& step : steps) {
        while (added < step.adds)
            array.Add(added++);
        SCOPED_TRACE(step.adds);
        EXPECT_EQ(step.capacity, array.GetCapacity());
        EXPECT_EQ(step.growBy, array.GetGrowBy());
        EXPECT_TRUE(UnusedSlotsAreZero(array));
    }
}

// The first value needs 37 bits; cut to 32 it would read 0x3456789A.
TEST(GrowableArrayTest, ElementsKeepTheirFullWidth) {
    NRFpArray<long> longs;
    longs.Add(0x123456789AL);
    longs.Add(-2);
    EXPECT_EQ(std::vector<long>({0x123456789AL, -2}), Contents(longs));

    int a = 0, b = 0;
    NRFpArray<int*> pointers;
    pointers.Add(&a);
    pointers.Add(&b);
    EXPECT_EQ(&b, *pointers.ElementAt(1));
    EXPECT_EQ(&a, pointers.GetAt(0));
}

TEST(GrowableArrayTest, RemoveAllOfAGrownArrayStartsOverWithTenSlots) {
    NRFpArray<int> array;
    for (int i = 1; i <= 16; ++i)
        array.Add(i);
    ASSERT_EQ(22, array.GetCapacity());
    array.RemoveAll();
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(10, array.GetCapacity());
    EXPECT_EQ(1, array.GetGrowBy());
    EXPECT_TRUE(UnusedSlotsAreZero(array));
}

// Three elements never leave the first block, so RemoveAll clears it in place and its address
// stays the same.
TEST(GrowableArrayTest, RemoveAllKeepsAndZeroesAnUngrownBlock) {
    NRFpArray<int> array = Of({1, 2, 3});
    const int* block = array.ElementAt(0);
    array.RemoveAll();
    EXPECT_EQ(block, array.ElementAt(0));
    EXPECT_EQ(0, array.GetSize());
    EXPECT_TRUE(UnusedSlotsAreZero(array));
}

TEST(GrowableArrayTest, RemoveAtShiftsDownAndRefusesIndexesOutside) {
    NRFpArray<int> array = Of({1, 2, 3, 4});
    EXPECT_TRUE(array.RemoveAt(3));
    EXPECT_EQ(std::vector<int>({1, 2, 3}), Contents(array));
    EXPECT_FALSE(array.RemoveAt(3));
    EXPECT_FALSE(array.RemoveAt(-1));
    EXPECT_EQ(std::vector<int>({1, 2, 3}), Contents(array));
    EXPECT_TRUE(array.RemoveAt(0));
    EXPECT_EQ(std::vector<int>({2, 3}), Contents(array));
}

TEST(GrowableArrayTest, RemoveTakesOnlyTheFirstOccurrence) {
    NRFpArray<int> array = Of({5, 7, 5, 9});
    EXPECT_TRUE(array.Remove(5));
    EXPECT_EQ(std::vector<int>({7, 5, 9}), Contents(array));
    EXPECT_TRUE(array.Remove(9));
    EXPECT_EQ(std::vector<int>({7, 5}), Contents(array));
    EXPECT_FALSE(array.Remove(4));
    EXPECT_EQ(2, array.GetSize());
}

TEST(GrowableArrayTest, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
    const int a = 1, b = 2, c = 3;
    NRFpArray<int> array = Of({a, b, a, a, c, b});
    array.RemoveDuplicates();
    EXPECT_EQ(std::vector<int>({a, b, c}), Contents(array));

    // A run of equal values catches a loop that steps on after a removal and so skips the
    // neighbour that moved into the gap.
    NRFpArray<int> same = Of({4, 4, 4, 4});
    same.RemoveDuplicates();
    EXPECT_EQ(std::vector<int>({4}), Contents(same));

    // Many values, each met again and again after its first place.
    NRFpArray<int> many;
    std::vector<int> firsts;
    // 7 and 101 share no factor, so i * 7 % 101 runs through all of 0 to 100 before it repeats,
    // and the first 101 values are the expected result. 5000 adds make 49 full rounds and 51
    // values more.
    for (int i = 0; i < 5000; ++i) {
        many.Add((i * 7) % 101);
        if (i < 101) firsts.push_back((i * 7) % 101);
    }
    many.RemoveDuplicates();
    EXPECT_EQ(firsts, Contents(many));
}

TEST(GrowableArrayTest, FindAnswersTheFirstMatchingElement) {
    NRFpArray<int> array = Of({3, 8, 8, 1});
    EXPECT_EQ(array.ElementAt(1), array.Find(8, CompareInts));
    EXPECT_EQ(nullptr, array.Find(4, CompareInts));

    array.AddUnique(1, CompareInts);
    EXPECT_EQ(std::vector<int>({3, 8, 8, 1}), Contents(array));
    array.AddUnique(6, CompareInts);
    EXPECT_EQ(std::vector<int>({3, 8, 8, 1, 6}), Contents(array));
}

// A copy repeats the capacity of 15 and the growth step, not just the 12 elements. It has its own
// block, so changing it leaves the source as it was.
TEST(GrowableArrayTest, CopyTakesShapeAndContentsAndStaysIndependent) {
    NRFpArray<int> source;
    for (int i = 0; i < 12; ++i)
        source.Add(i);
    ASSERT_EQ(15, source.GetCapacity());

    NRFpArray<int> copy(source);
    EXPECT_EQ(15, copy.GetCapacity());
    EXPECT_EQ(12, copy.GetSize());
    EXPECT_EQ(source.GetGrowBy(), copy.GetGrowBy());
    EXPECT_EQ(Contents(source), Contents(copy));
    EXPECT_TRUE(UnusedSlotsAreZero(copy));

    *copy.ElementAt(0) = 100;
    copy.RemoveAt(5);
    EXPECT_EQ(0, *source.ElementAt(0));
    EXPECT_EQ(12, source.GetSize());

    NRFpArray<int> assigned = Of({9});
    assigned = source;
    EXPECT_EQ(Contents(source), Contents(assigned));
    EXPECT_EQ(15, assigned.GetCapacity());
}

TEST(GrowableArrayTest, AppendAddsEveryElementInOrderEvenFromItself) {
    NRFpArray<int> array = Of({1, 2});
    array.Append(Of({3, 4}));
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), Contents(array));
    // The size rises during the append, so the count has to be fixed beforehand or the loop would
    // never end. The 8 elements still fit the first ten slots; the next test covers growth.
    array.Append(array);
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 1, 2, 3, 4}), Contents(array));
}

TEST(GrowableArrayTest, OwnElementsAddedWhileTheArrayGrowsKeepTheirValues) {
    // Full blocks, so that every round below moves the elements to a new block.
    NRFpArray<long> appended;
    for (long v = 1; v <= 10; ++v)
        appended.Add(v * 1000);
    std::vector<long> expected = Contents(appended);
    // The size doubles from 10 to 20, 40 and 80, past capacities of 10, 22 and 44.
    for (int round = 0; round < 3; ++round) {
        appended.Append(appended);
        expected.insert(expected.end(), expected.begin(), expected.end());
    }
    EXPECT_EQ(expected, Contents(appended));

    NRFpArray<long> single;
    for (long v = 1; v <= 10; ++v)
        single.Add(-v);
    std::vector<long> again = Contents(single);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const int capacity = single.GetCapacity();
        // The argument may refer to a slot in the block that this call replaces, so its value must
        // be taken before the old block goes. Growth happens here at i = 0, 1, 5, 12, 22 and 34.
        single.Add(*single.ElementAt(i));
        again.push_back(again[i]);
        ASSERT_EQ(again.back(), *single.ElementAt(single.GetSize() - 1));
        if (i == 0) {
            EXPECT_GT(single.GetCapacity(), capacity);
        }
    }
    EXPECT_EQ(again, Contents(single));
}

TEST(GrowableArrayTest, SortOrdersByTheComparator) {
    NRFpArray<int> array = Of({5, -1, 12, 3, 3, 0, 40, -7, 8, 2, 11, 6});
    array.Sort(CompareInts);
    EXPECT_EQ(std::vector<int>({-7, -1, 0, 2, 3, 3, 5, 6, 8, 11, 12, 40}), Contents(array));

    NRFpArray<long> longs;
    for (long v : {4L, 1L, 3L})
        longs.Add(v);
    longs.Sort([](const long* a, const long* b) { return int(*b - *a); });
    EXPECT_EQ(std::vector<long>({4, 3, 1}), Contents(longs));
}

// The answers cycle through -1, 0 and 1 whatever the elements are, which would be undefined
// behaviour for std::sort. No order is expected here, only that Sort ends and that 0 to 99 are
// each still there once.
TEST(GrowableArrayTest, SortSurvivesAComparatorThatIsNoOrder) {
    NRFpArray<int> array;
    for (int i = 0; i < 100; ++i)
        array.Add(i);
    int calls = 0;
    array.Sort([&calls](const int*, const int*) { return (calls++ % 3) - 1; });
    std::vector<int> values = Contents(array);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(i, values[i]);
}

} // namespace
