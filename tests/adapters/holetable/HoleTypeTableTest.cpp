/*
 * Checks the table of hole types and the static lookups of modKvWzdHole built on it. Each row is
 * one comma-separated text with the type code first and the dimension labels after it, so a
 * label's position in the row is also the index of its value. The first test walks codes 0 to 55
 * against a hand-written list, the second covers lookups by code, label and synonym, and the third
 * compares the label sets of two types. Changing a row means changing the expected list here as
 * well.
 */
#include <gtest/gtest.h>

#include "adapters/HoleTypeTable.h"
#include "adapters/modKvWzdHole.h"
#include "model/nrStrtok.h"

namespace {

using H = modKvWzdHole;

TEST(HoleTypeTable, EveryCodeHasItsLabelCountKindAndDiameterLabel) {
    // Expected facts for one code. The position in the array is the code itself, so a new row must
    // go in at its own place.
    struct Row {
        int labels, kind;
        const wchar_t* diameter;
    };
    // Code by code: label count, kind, main diameter label.
    const Row rows[56] = {
        {2, 0, L"Diameter"},       {3, 0, L"Minor Diameter"}, {4, 0, L"Diameter"},       {4, 0, L"Diameter"},
        {5, 0, L"Diameter"},       {3, 0, L"Diameter"},       {4, 0, L"Minor Diameter"}, {5, 0, L"Diameter"},
        {5, 0, L"Diameter"},       {6, 0, L"Diameter"},       {6, 1, L"Hole Dia."},      {8, 1, L"Hole Dia."},
        {8, 1, L"Hole Dia."},      {10, 1, L"Hole Dia."},     {5, 1, L"Thru Hole Dia."}, {7, 1, L"Thru Hole Dia."},
        {7, 1, L"Thru Hole Dia."}, {9, 1, L"Thru Hole Dia."}, {7, 1, L"Thru Hole Dia."}, {9, 1, L"Thru Hole Dia."},
        {9, 1, L"Thru Hole Dia."}, {11, 1, L"Thru Hole Dia."}, {3, 3, L"Hole Dia."},     {5, 3, L"Hole Dia."},
        {6, 2, L"Hole Dia."},      {2, 3, L"Thru Hole Dia."}, {4, 3, L"Thru Hole Dia."}, {4, 3, L"Thru Hole Dia."},
        {6, 3, L"Thru Hole Dia."}, {5, 2, L"Thru Hole Dia."}, {7, 2, L"Thru Hole Dia."}, {5, 4, L"Tap Drill Dia."},
        {7, 4, L"Tap Drill Dia."}, {4, 4, L"Thru Tap Drill Dia."}, {6, 4, L"Thru Tap Drill Dia."},
        {6, 4, L"Thru Tap Drill Dia."}, {8, 4, L"Thru Tap Drill Dia."}, {6, 5, L"Tap Drill Dia."},
        {8, 5, L"Tap Drill Dia."}, {5, 5, L"Thru Tap Drill Dia."}, {7, 5, L"Thru Tap Drill Dia."},
        {7, 5, L"Thru Tap Drill Dia."}, {9, 5, L"Thru Tap Drill Dia."}, {6, 2, L"Hole Dia."},
        {5, 2, L"Thru Hole Dia."}, {7, 2, L"Thru Hole Dia."}, {5, 4, L"Tap Drill Dia."}, {7, 4, L"Tap Drill Dia."},
        {4, 4, L"Thru Tap Drill Dia."}, {6, 4, L"Thru Tap Drill Dia."}, {6, 4, L"Thru Tap Drill Dia."},
        {8, 4, L"Thru Tap Drill Dia."}, {4, 4, L"Thru Tap Drill Dia."}, {6, 4, L"Thru Tap Drill Dia."},
        {6, 4, L"Thru Tap Drill Dia."}, {8, 4, L"Thru Tap Drill Dia."},
    };
    for (int code = 0; code < 56; ++code) {
        SCOPED_TRACE(code);
        // Token 0 is the code and the rest are labels. The row "00,Diameter,Depth," gives three
        // tokens, hence two labels, and its closing comma adds none.
        nrStrtok tokens(H::FindTypeRow(code), L",");
        EXPECT_EQ(tokens.GetCount() - 1, rows[code].labels);
        EXPECT_EQ(H::GetHoleKindOf(code), rows[code].kind);
        EXPECT_EQ(H::GetDiameterLabel(code), CString(rows[code].diameter));
        // Starts at 1 to pass over the code. A label added to a row also needs a message code and
        // a getter, or these checks fail.
        for (int i = 1; i < tokens.GetCount(); ++i) {
            EXPECT_NE(H::GetLabelCode(tokens.GetAt(i)), -1) << "every label has a message";
            EXPECT_NE(H::GetDimensionGetter(tokens.GetAt(i)), nullptr);
        }
    }
}

TEST(HoleTypeTable, LookupCases) {
    EXPECT_EQ(H::FindTypeRow(0), CString(L"00,Diameter,Depth,"));
    EXPECT_EQ(H::FindTypeRow(48), CString(HoleTypeTable[48]));
    // Codes on both sides of the valid range 0 to 55. They give kind 0, which rows 0 to 9 have
    // too, so the kind alone does not tell whether a code has a row; the empty row text does.
    for (int code : {56, 100, -1, 57}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(H::FindTypeRow(code).IsEmpty());
        EXPECT_EQ(H::GetHoleKindOf(code), 0);
        EXPECT_TRUE(H::GetDiameterLabel(code).IsEmpty());
    }
    for (int code : {48, 52}) {
        nrStrtok tokens(H::FindTypeRow(code), L",");
        ASSERT_EQ(tokens.GetCount(), 5);
        EXPECT_EQ(tokens.GetAt(4), CString(L"Thread Depth"));
    }
    struct IndexCase {
        int code;
        const wchar_t* label;
        int index;
    };
    // Indexes count from 0 without the code, so Head Clearance, last of the 11 labels of row 21,
    // is at 10, and the text "10" is not found in row 10. Synonyms count as hits: Diameter finds
    // Hole Dia. in row 23. Row 1 has no plain diameter label, and Diameter gives -1 there.
    const IndexCase indexes[] = {
        {23, L"Diameter", 0},    {23, L"Depth", 1},         {23, L"Drill Angle", 4},     {1, L"Diameter", -1},
        {1, L"Hole Depth", 1},   {21, L"Head Clearance", 10}, {56, L"Diameter", -1},     {10, L"10", -1},
        {10, L"Hole Depth", 1},  {10, L"Depth", 1},         {10, L"Thread Depth", -1},   {0, L"Hole Dia.", 0},
        {57, L"Diameter", -1},   {10, L"Diameter", 0},      {33, L"Hole Dia.", 0},
    };
    for (const IndexCase& c : indexes) {
        SCOPED_TRACE(testing::Message() << c.code << " " << CString(c.label).GetString());
        EXPECT_EQ(H::GetLabelIndex(c.code, c.label), c.index);
    }
    struct SynonymCase {
        const wchar_t *a, *b;
        bool same;
    };
    // Only labels of a synonym group are synonyms, even of themselves: Depth matches Depth, but
    // Drill Angle does not match Drill Angle. A caller that wants equal labels to match must test
    // for equality as well.
    const SynonymCase synonyms[] = {
        {L"Hole Dia.", L"Thru Tap Drill Dia.", true}, {L"Hole Dia.", L"Hole Depth", false},
        {L"Drill Angle", L"Drill Angle", false},      {L"Depth", L"Depth", true},
        {L"Hole Dia.", L"Tap Drill Depth", false},    {L"Thread Depth", L"Thread Depth", false},
    };
    for (const SynonymCase& c : synonyms) {
        SCOPED_TRACE(CString(c.a).GetString());
        EXPECT_EQ(H::AreSynonyms(c.a, c.b), c.same);
    }
    EXPECT_TRUE(H::IsAngleLabel(L"Drill Angle"));
    // The angle test ignores case, whereas GetLabelCode below does not: "Diameter" gives 153 and
    // "diameter" gives -1.
    EXPECT_TRUE(H::IsAngleLabel(L"DRILL ANGLE"));
    EXPECT_TRUE(H::IsAngleLabel(L"THREAD ANGLE"));
    EXPECT_FALSE(H::IsAngleLabel(L"Head Clearance"));
    EXPECT_EQ(H::GetLabelCode(L"Diameter"), 153);
    EXPECT_EQ(H::GetLabelCode(L"Thread Angle"), 186);
    EXPECT_EQ(H::GetLabelCode(L"diameter"), -1);
    EXPECT_EQ(H::FindTypeCodeByLabels(L"Hole Dia.,Hole Depth,Drill Angle"), 22);
    // The list must be the complete label list of a row; two of the three labels of type 22 do not
    // find it.
    EXPECT_EQ(H::FindTypeCodeByLabels(L"Hole Dia.,Drill Angle"), -1);
    EXPECT_EQ(H::GetDimensionGetter(L"C-Bore Diameter"), H::GetDimensionGetter(L"C'Bore Dia."));
    EXPECT_EQ(H::GetDimensionGetter(L"Bore"), nullptr);
}

TEST(HoleTypeTable, LabelsTwoTypesShareAndLackCount) {
    EXPECT_EQ(H::CountCommonLabelsOfTypes(10, 22), 3);
    // Counts the labels that only one of the two rows has. Row 10 has six and row 22 three, all of
    // them shared, which leaves 3 + 0.
    EXPECT_EQ(H::LabelDifference(10, 22), 3);
    EXPECT_EQ(H::LabelDifference(22, 22), 0);
    // A code without a row has no labels: all of the other row's stand alone.
    EXPECT_EQ(H::LabelDifference(60, 22), 3);
    // CommonLabels fills the array with strings that belong to the caller, so the loop at the end
    // deletes each one. They come in the order of the row, from Hole Dia. to Drill Angle.
    NRFpArray<CString*> common;
    H::CommonLabels(22, 10, common);
    ASSERT_EQ(common.GetSize(), 3);
    EXPECT_EQ(*common.GetAt(0), CString(L"Hole Dia."));
    EXPECT_EQ(*common.GetAt(2), CString(L"Drill Angle"));
    for (int i = 0; i < common.GetSize(); ++i)
        delete common.GetAt(i);
}

} // namespace
