/*
 * Checks the shared tables that turn an enum value into a message number. The fixture fills them
 * before each test, and the tests then fetch a table by its index and look values up in it. The
 * tables outlive a test, so a change made through the returned pointer stays until the next fill.
 */
#include "model/EnumTextTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers -100 for a missing value, a number that none of the expected entries uses. The index
// must be one for which GetEnumTextTable gives a table, as the result is dereferenced.
int MessageOf(int table, int value) {
    int message = -100;
    return GetEnumTextTable(table)->Lookup(value, message) ? message : -100;
}

class EnumTextTableTest : public ::testing::Test {
protected:
    void SetUp() override { InitEnumTextTables(); }
};

TEST_F(EnumTextTableTest, EveryTableHoldsItsNumberOfEntries) {
    // Tables not listed here are read by nothing and stay empty.
    const struct {
        int table;
        int entries;
    } sizes[] = {{0, 3},   {1, 5},  {2, 4},  {3, 6},  {4, 3},  {5, 2},  {6, 3},  {7, 3},  {8, 3},  {9, 2},
                 {10, 56}, {11, 4}, {12, 4}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {21, 2}, {30, 7}, {51, 19},
                 {53, 11}, {61, 4}, {71, 3}, {72, 3}, {75, 2}, {81, 6}, {82, 5}, {83, 2}, {85, 2}, {87, 2},
                 {88, 3},  {89, 2}, {90, 2}, {91, 3}, {93, 3}, {94, 4}, {95, 4}, {96, 4}, {98, 3}};
    // Zero-initialised, so each index absent from the list expects an empty table. The constant
    // must exceed 98, the highest index listed.
    int expected[kEnumTextTableCount] = {};
    for (const auto& s : sizes)
        expected[s.table] = s.entries;
    for (int t = 0; t < kEnumTextTableCount; ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        EXPECT_EQ(expected[t], GetEnumTextTable(t)->GetCount());
    }
    EXPECT_EQ(nullptr, GetEnumTextTable(-1));
    EXPECT_EQ(nullptr, GetEnumTextTable(99));
}

TEST_F(EnumTextTableTest, TablesMapValuesToTheirMessages) {
    const struct {
        int table, value, message;
    } entries[] = {
        {61, 0, 716},
        {61, 1, 197},
        {61, 2, 718},
        {61, 3, 717},
        {53, -1, 1561},
        {53, 0, 1562},
        {53, 9, 1571},
        {81, -1, 1671},
        {81, 3, 1668},
        {81, 5, 1670},
        {83, 1, 1},
        {83, 0, 2},
        {51, 26, 873},
        {51, 10, 867},
        {51, 52, 879},
        {21, 2, 831},
        {21, 1, 832},
        {30, 7, 717},
        {30, 2, 199},
        {3, 9, 1154},
        {12, 3, 1108},
        {75, 0, 741},
        {96, 4, 201},
        {98, 10, 867},
        // Hole-wizard codes 43 to 55 reuse the messages of codes 24 and 29 to 36.
        {10, 10, 411},
        {10, 24, 392},
        {10, 43, 392},
        {10, 44, 397},
        {10, 47, 400},
        {10, 33, 401},
        {10, 48, 401},
        {10, 52, 401},
        {10, 49, 403},
        {10, 50, 402},
        {10, 55, 404},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE("table " + std::to_string(e.table) + " value " + std::to_string(e.value));
        EXPECT_EQ(e.message, MessageOf(e.table, e.value));
    }
    // Compares addresses: the seed kind map is table 61 itself, not a copy.
    EXPECT_EQ(GetEnumTextTable(61), GetSeedKindTextMap());
}

TEST_F(EnumTextTableTest, ValuesOutsideATableAreMissing) {
    EXPECT_EQ(-100, MessageOf(0, -1));
    EXPECT_EQ(-100, MessageOf(61, 4));
    EXPECT_EQ(-100, MessageOf(6, 0));
    EXPECT_EQ(-100, MessageOf(17, 0));
}

// Changes three tables by hand, then refills. A fill that only wrote its own entries would put 718
// back in table 61 but leave the extra entry in table 17, so the old contents must go first.
TEST_F(EnumTextTableTest, FillingAgainGivesTheSameContents) {
    GetEnumTextTable(0)->SetAt(7, 1);
    GetEnumTextTable(61)->SetAt(2, 5);
    GetEnumTextTable(17)->SetAt(1, 1);
    InitEnumTextTables();
    EXPECT_EQ(3, GetEnumTextTable(0)->GetCount());
    EXPECT_EQ(718, MessageOf(61, 2));
    EXPECT_EQ(0, GetEnumTextTable(17)->GetCount());
}

} // namespace
