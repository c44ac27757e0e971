/*
 * Checks small text and number helpers: a tokenizer whose tokens are read by index or with a
 * cursor, the conversion of a page choice to a flag, a string comparison and a descending sort.
 * Each tokenizer keeps its own tokens and position, so several can be in use at once.
 */
#include "model/TextLookup.h"
#include "model/nrStrtok.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaves the cursor on the last token, since GetAt moves it.
std::vector<CString> Tokens(nrStrtok& tokenizer) {
    std::vector<CString> tokens;
    for (int i = 0; i < tokenizer.GetCount(); ++i)
        tokens.push_back(tokenizer.GetAt(i));
    return tokens;
}

// Runs of delimiters count as one, and those at the ends give no token. A space that is not a
// delimiter is a token like any other, and with no delimiters the whole text is one token.
TEST(TokenizerTest, SplitsAtAnyDelimiterAndDropsEmptyTokens) {
    const struct {
        const wchar_t* text;
        const wchar_t* delimiters;
        std::vector<CString> tokens;
    } cases[] = {
        {L"00,Diameter,Depth,", L",", {L"00", L"Diameter", L"Depth"}},
        {L"48,Thru Tap Drill Dia.,Thread Depth", L",", {L"48", L"Thru Tap Drill Dia.", L"Thread Depth"}},
        {L"a,,b", L",", {L"a", L"b"}},
        {L",,a;b, ;c;;", L",;", {L"a", L"b", L" ", L"c"}},
        {L"no delimiter here", L",", {L"no delimiter here"}},
        {L"", L",", {}},
        {L",,,", L",", {}},
        {L"a,b", L"", {L"a,b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(L"[") + c.text + L"] at [" + c.delimiters + L"]");
        nrStrtok tokenizer(c.text, c.delimiters);
        EXPECT_EQ(static_cast<int>(c.tokens.size()), tokenizer.GetCount());
        EXPECT_EQ(c.tokens, Tokens(tokenizer));
    }
}

// Both inner tokenizers exist before either is read, which would fail if they shared one position
// as calls to strtok do.
TEST(TokenizerTest, TwoTokenizersWorkSideBySide) {
    nrStrtok outer(L"1,2;3,4", L";");
    ASSERT_EQ(2, outer.GetCount());
    nrStrtok first(outer.GetAt(0), L",");
    nrStrtok second(outer.GetAt(1), L",");
    EXPECT_EQ(std::vector<CString>({L"1", L"2"}), Tokens(first));
    EXPECT_EQ(std::vector<CString>({L"3", L"4"}), Tokens(second));
}

TEST(TokenizerTest, CursorMovesWithinTheTokensOnly) {
    nrStrtok tokens(L"a b c", L" ");
    CString token;
    EXPECT_FALSE(tokens.GetPrev(token)); // cursor starts on the first token
    EXPECT_TRUE(tokens.GetNext(token));
    EXPECT_EQ(CString(L"b"), token);
    EXPECT_TRUE(tokens.GetLast(token));
    EXPECT_EQ(CString(L"c"), token);
    // Already on the last token: the cursor stays at c, so the GetPrev after it gives b.
    EXPECT_FALSE(tokens.GetNext(token));
    EXPECT_TRUE(tokens.GetPrev(token));
    EXPECT_EQ(CString(L"b"), token);
    EXPECT_TRUE(tokens.GetFirst(token));
    EXPECT_EQ(CString(L"a"), token);

    // An index outside the tokens leaves the cursor where GetAt last put it.
    EXPECT_EQ(CString(L"c"), tokens.GetAt(2));
    EXPECT_EQ(CString(), tokens.GetAt(3));
    EXPECT_EQ(CString(), tokens.GetAt(-1));
    EXPECT_TRUE(tokens.GetPrev(token));
    EXPECT_EQ(CString(L"b"), token);
}

// A failed move must leave the caller's text alone, so the preset text survives all four calls;
// GetAt gives an empty text instead.
TEST(TokenizerTest, NoTokensAnswersEmptyEverywhere) {
    nrStrtok tokens(L";;", L";");
    CString token(L"kept");
    EXPECT_EQ(0, tokens.GetCount());
    EXPECT_EQ(CString(), tokens.GetAt(0));
    EXPECT_FALSE(tokens.GetFirst(token));
    EXPECT_FALSE(tokens.GetNext(token));
    EXPECT_FALSE(tokens.GetPrev(token));
    EXPECT_FALSE(tokens.GetLast(token));
    EXPECT_EQ(CString(L"kept"), token);
}

// Only choice 1 gives true, with condition 3. Choice 0 gives false and lets the mode pick the
// condition: 0 for mode 0, 7 for mode 1, 3 for mode 2. The other choices give false with condition
// 3.
TEST(ChoiceTest, PageChoicesBecomeFlagsWithConditions) {
    const struct {
        int choice, mode;
        bool value;
        int condition;
    } cases[] = {
        {0, 0, false, 0}, {0, 1, false, 7}, {0, 2, false, 3}, {1, 0, true, 3},   {1, 1, true, 3},
        {2, 0, false, 3}, {2, 1, false, 3}, {5, 0, false, 3}, {-1, 1, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice) + " mode " + std::to_string(c.mode));
        const modParam<bool> param = MakeBoolParamFromChoice(c.choice, c.mode);
        EXPECT_EQ(c.value, param.value);
        EXPECT_EQ(c.condition, param.condition);
    }
}

TEST(TextCompareTest, StringsEqualIsCaseSensitive) {
    EXPECT_EQ(1, StringsEqual(L"Fillet1", L"Fillet1"));
    EXPECT_EQ(0, StringsEqual(L"Fillet1", L"fillet1"));
    EXPECT_EQ(0, StringsEqual(L"Fillet1", L"Fillet"));
    EXPECT_EQ(1, StringsEqual(L"", L""));
}

TEST(SortTest, IntsSortLargestFirst) {
    int values[] = {3, -2, 9, 3, 0, 12};
    SortIntsDescending(values, 6);
    EXPECT_EQ(std::vector<int>({12, 9, 3, 3, 0, -2}), std::vector<int>(values, values + 6));
    int a = 1, b = 2;
    // A positive result puts the first argument behind the second: 1 is smaller than 2, so it
    // comes later.
    EXPECT_EQ(1, CompareIntsDescending(&a, &b));
    EXPECT_EQ(-1, CompareIntsDescending(&b, &a));
    EXPECT_EQ(0, CompareIntsDescending(&a, &a));
}

} // namespace
