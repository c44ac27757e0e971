// CString's text operations, construction and buffers.
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

namespace {

// One row of the table test below. `op` runs on a CString built from `input`; `answer` is checked
// against its return value and `after` against the text it leaves. Rows share no state, so their
// order doesn't matter.
struct OpCase {
    const char* name;
    const wchar_t* input;
    std::function<int(CString&)> op; // answers what the operation answers (0 when nothing)
    int answer;
    const wchar_t* after;
};

TEST(CStringOps, ChangeAndAnswerAsExpected) {
    // The comma in `return s.Trim(), 0` drops the operation's own result, so one function type
    // fits every row. Replace and Remove answer how many matches they handled, Insert and Delete
    // the new length: Delete(1, 2) turns "abcd" into "ad" and answers 2. Replace takes matches
    // left to right without overlap, so "aaaa" holds two "aa", not three. Insert moves an index
    // outside the text to the nearer end, while Delete from index 7 of "abcd" changes nothing and
    // answers 4.
    const OpCase cases[] = {
        {"MakeUpper", L"Boss-Extrude1 \u00e9\u00df", [](CString& s) { return s.MakeUpper(), 0; }, 0,
         L"BOSS-EXTRUDE1 \u00c9\u00df"},
        {"MakeLower", L"Cut-Extrude \u0416", [](CString& s) { return s.MakeLower(), 0; }, 0,
         L"cut-extrude \u0436"},
        {"MakeReverse", L"abc", [](CString& s) { return s.MakeReverse(), 0; }, 0, L"cba"},
        {"Trim", L" \t a b \r\n", [](CString& s) { return s.Trim(), 0; }, 0, L"a b"},
        {"Trim all space", L"   ", [](CString& s) { return s.Trim(), 0; }, 0, L""},
        {"TrimLeft", L"  a  ", [](CString& s) { return s.TrimLeft(), 0; }, 0, L"a  "},
        {"TrimRight", L"  a  ", [](CString& s) { return s.TrimRight(), 0; }, 0, L"  a"},
        {"Trim char", L"xxaxx", [](CString& s) { return s.Trim(L'x'), 0; }, 0, L"a"},
        {"Trim chars", L"<[a]>", [](CString& s) { return s.Trim(L"<>[]"), 0; }, 0, L"a"},
        {"TrimLeft chars", L"0012", [](CString& s) { return s.TrimLeft(L"0"), 0; }, 0, L"12"},
        {"TrimRight chars", L"1.500", [](CString& s) { return s.TrimRight(L"0"), 0; }, 0, L"1.5"},
        {"Replace text", L"a.b.c", [](CString& s) { return s.Replace(L".", L"::"); }, 2, L"a::b::c"},
        {"Replace overlapping", L"aaaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, 2, L"bb"},
        {"Replace with empty", L"a-b-", [](CString& s) { return s.Replace(L"-", L""); }, 2, L"ab"},
        {"Replace nothing", L"abc", [](CString& s) { return s.Replace(L"", L"x"); }, 0, L"abc"},
        {"Replace null new", L"abc", [](CString& s) { return s.Replace(L"b", nullptr); }, 1, L"ac"},
        {"Replace char", L"a/b/c", [](CString& s) { return s.Replace(L'/', L'\\'); }, 2, L"a\\b\\c"},
        {"Remove", L"a b c", [](CString& s) { return s.Remove(L' '); }, 2, L"abc"},
        {"Insert text", L"ac", [](CString& s) { return s.Insert(1, L"b"); }, 3, L"abc"},
        {"Insert past end", L"ab", [](CString& s) { return s.Insert(10, L"c"); }, 3, L"abc"},
        {"Insert before start", L"bc", [](CString& s) { return s.Insert(-3, L'a'); }, 3, L"abc"},
        {"Delete", L"abcd", [](CString& s) { return s.Delete(1, 2); }, 2, L"ad"},
        {"Delete past end", L"abcd", [](CString& s) { return s.Delete(2, 10); }, 2, L"ab"},
        {"Delete outside", L"abcd", [](CString& s) { return s.Delete(7); }, 4, L"abcd"},
        {"SetAt", L"abc", [](CString& s) { return s.SetAt(1, L'X'), 0; }, 0, L"aXc"},
        {"+= text", L"ab", [](CString& s) { return (s += L"cd"), 0; }, 0, L"abcd"},
        {"+= null", L"ab", [](CString& s) { return (s += static_cast<LPCWSTR>(nullptr)), 0; }, 0, L"ab"},
        {"+= char", L"ab", [](CString& s) { return (s += L'c'), 0; }, 0, L"abc"},
        {"Empty", L"ab", [](CString& s) { return s.Empty(), 0; }, 0, L""},
    };
    for (const auto& c : cases) {
        // All rows fail on the same assertion lines, so the trace is what names the row in a
        // failure message.
        SCOPED_TRACE(c.name);
        CString s(c.input);
        // This call changes `s`, so it has to come before the two checks on the text.
        EXPECT_EQ(c.op(s), c.answer);
        EXPECT_STREQ(s.GetString(), c.after);
        // EXPECT_STREQ stops at the terminator and can't notice a stored length that no longer
        // matches the text; this check does.
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::wcslen(c.after)));
    }
}

// A read-only counterpart of OpCase. The const reference keeps a query from changing the text,
// which lets the rows share one string.
struct QueryCase {
    const char* name;
    std::function<int(const CString&)> query;
    int answer;
};

TEST(CStringOps, SearchesAndComparesWithExactAnswers) {
    // Positions used below: "Fillet1" fills 0 to 6, the first '@' is at 7, "Part-1" fills 8 to 13,
    // the second '@' is at 14 and "Asm" ends at 17.
    const CString s(L"Fillet1@Part-1@Asm");
    // A start index is inclusive: Find(L'@', 7) answers 7, and from 8 it answers 14. A start that
    // is negative or past the end answers -1. Empty text is found at 0, null text not at all.
    // FindOneOf answers the lowest position in the string, whatever the order of the set: '@' at 7
    // comes before '-' at 12.
    const QueryCase cases[] = {
        {"Find char", [](const CString& t) { return t.Find(L'@'); }, 7},
        {"Find char from", [](const CString& t) { return t.Find(L'@', 8); }, 14},
        {"Find char at start", [](const CString& t) { return t.Find(L'@', 7); }, 7},
        {"Find char missing", [](const CString& t) { return t.Find(L'#'); }, -1},
        {"Find char start past end", [](const CString& t) { return t.Find(L'F', 100); }, -1},
        {"Find char negative start", [](const CString& t) { return t.Find(L'F', -1); }, -1},
        {"Find text", [](const CString& t) { return t.Find(L"Part"); }, 8},
        {"Find text from", [](const CString& t) { return t.Find(L"@", 8); }, 14},
        {"Find text case", [](const CString& t) { return t.Find(L"part"); }, -1},
        {"Find empty", [](const CString& t) { return t.Find(L""); }, 0},
        {"Find null", [](const CString& t) { return t.Find(static_cast<LPCTSTR>(nullptr)); }, -1},
        {"ReverseFind", [](const CString& t) { return t.ReverseFind(L'@'); }, 14},
        {"ReverseFind missing", [](const CString& t) { return t.ReverseFind(L'#'); }, -1},
        {"FindOneOf", [](const CString& t) { return t.FindOneOf(L"-@"); }, 7},
        {"FindOneOf none", [](const CString& t) { return t.FindOneOf(L"xyz"); }, -1},
        {"Compare equal", [](const CString& t) { return t.Compare(L"Fillet1@Part-1@Asm"); }, 0},
        {"Compare less", [](const CString& t) { return t.Compare(L"Fillet2"); }, -1},
        {"Compare greater", [](const CString& t) { return t.Compare(L"Boss"); }, 1},
        {"Compare null", [](const CString& t) { return t.Compare(nullptr); }, 1},
        {"Compare case", [](const CString& t) { return t.Compare(L"fillet1@part-1@asm"); }, -1},
        {"CompareNoCase equal", [](const CString& t) { return t.CompareNoCase(L"FILLET1@PART-1@ASM"); }, 0},
        {"CompareNoCase less", [](const CString& t) { return t.CompareNoCase(L"FILLET1@Q"); }, -1},
        {"CompareNoCase longer", [](const CString& t) { return t.CompareNoCase(L"fillet1@part-1@asm2"); },
         -1},
        {"CompareNoCase shorter", [](const CString& t) { return t.CompareNoCase(L"fillet1"); }, 1},
        {"CompareNoCase accents",
         [](const CString&) { return CString(L"\u00c9T\u00c9").CompareNoCase(L"\u00e9t\u00e9"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparisons must answer exactly -1, 0 or 1, not just the right sign. "Fillet2" gives -1
        // because '1' sorts before '2' at index 6, and the lower-case text gives -1 because 'F'
        // has a smaller code than 'f'.
        EXPECT_EQ(c.query(s), c.answer);
    }
}

TEST(CStringOps, ExtractsClampedPieces) {
    const CString s(L"Fillet1@Part");
    // The index of '@' is 7, which is also the number of characters before it, so it can be passed
    // to Left as a count. If the character were missing, Find would answer -1 and Left would give
    // an empty string, as for -5 below.
    EXPECT_EQ(s.Left(s.Find(L'@')), L"Fillet1");
    EXPECT_EQ(s.Mid(8), L"Part");
    EXPECT_EQ(s.Mid(2, 3), L"lle");
    // A negative start becomes 0 and the count stays whole, so the result is "Fil" and not just
    // "F".
    EXPECT_EQ(s.Mid(-2, 3), L"Fil");
    // The text has 12 characters, so only two remain from index 10 and the count of 50 is cut to
    // that. A start at 12 or beyond leaves nothing.
    EXPECT_EQ(s.Mid(10, 50), L"rt");
    EXPECT_EQ(s.Mid(12), L"");
    EXPECT_EQ(s.Mid(40), L"");
    EXPECT_EQ(s.Mid(3, -1), L"");
    EXPECT_EQ(s.Left(0), L"");
    EXPECT_EQ(s.Left(-5), L"");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Right(4), L"Part");
    EXPECT_EQ(s.Right(99), s);
    EXPECT_EQ(s.Right(-1), L"");
}

TEST(CStringOps, ConcatenatesAndComparesWithOperators) {
    CString a(L"ab");
    EXPECT_EQ(a + L"cd", L"abcd");
    // With a literal or a character on the left, a member operator of CString can't be chosen, so
    // these forms need free overloads.
    EXPECT_EQ(L"x" + a, L"xab");
    EXPECT_EQ(a + a, L"abab");
    EXPECT_EQ(a + L'!', L"ab!");
    EXPECT_EQ(L'<' + a, L"<ab");
    EXPECT_TRUE(a == L"ab");
    EXPECT_TRUE(L"ab" == a);
    EXPECT_TRUE(a != CString(L"AB"));
    // Order is decided by the first differing character, not by length: "ab" sorts before "b"
    // although it is longer.
    EXPECT_TRUE(a < L"b");
    EXPECT_TRUE(CString(L"b") > a);
    EXPECT_TRUE(a <= CString(L"ab"));
    EXPECT_TRUE(a >= L"aa");
}

TEST(CStringConstruction, TakesWideNarrowAndRepeatedText) {
    EXPECT_EQ(CString(), L"");
    // The casts choose the wide and the narrow constructor in turn; a bare nullptr would fit both.
    EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
    EXPECT_EQ(CString("plain"), L"plain");
    // Narrow text is read as UTF-8: the three bytes E2 82 AC become the single character U+20AC.
    EXPECT_EQ(CString("\xE2\x82\xAC 5"), L"\u20AC 5");
    // A byte that starts no valid sequence stands for itself.
    EXPECT_EQ(CString("a\xE9z"), L"a\u00E9z");
    // E2 opens a three-byte sequence, but the text ends after two bytes. Neither byte is dropped;
    // each becomes the character with its own value.
    EXPECT_EQ(CString("\xE2\x82"), L"\u00E2\u0082");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L"abc", 0), L"");
    EXPECT_EQ(CString(L'-', 4), L"----");
    EXPECT_EQ(CString(L'-', -1), L"");
    CString s;
    s = "narrow";
    EXPECT_EQ(s, L"narrow");
    s = L'c';
    EXPECT_EQ(s, L"c");
    // Assigning null has to clear the "c" held from the step before, not leave it in place.
    s = static_cast<LPCWSTR>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    // U+1F600 lies above U+FFFF, so with a 16-bit wchar_t it is stored as a surrogate pair. The
    // pair must be joined into one four-byte sequence instead of being encoded as two halves.
    EXPECT_EQ(KvWideToUtf8(L"\u20AC\U0001F600"), "\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(CStringBuffer, WritesThroughTheBufferAndReleasesIt) {
    CString s(L"abc");
    // The request counts characters without the terminator: the ten digits copied below need
    // eleven places. Text already in the string has to survive the growth.
    LPTSTR p = s.GetBuffer(10);
    EXPECT_EQ(std::wcsncmp(p, L"abc", 3), 0);
    std::wcscpy(p, L"0123456789");
    // Without an argument the length is taken from the terminator in the buffer, here ten.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"0123456789");

    // Asking for 0 still gives access to the ten characters present, so index 4 is a valid place
    // to cut. The pointer is fetched again because one from before ReleaseBuffer must not be
    // reused.
    p = s.GetBuffer(0);
    p[4] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"0123");

    p = s.GetBuffer(20);
    std::wcscpy(p, L"abcdef");
    // An explicit length wins over the terminator: six characters were written and three are kept.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"abc");

    // Unlike GetBuffer, this sets the length at once, so GetLength answers 2 before the buffer is
    // released.
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(s.GetLength(), 2);
    p[1] = L'Z';
    // 50 is more than was ever asked for, and the string must still end up as the two characters
    // "aZ".
    s.ReleaseBuffer(50);
    EXPECT_EQ(s, L"aZ");
}

// EXPECT_DEBUG_DEATH checks different things per build. In a debug build the statement must end a
// child process, so the parent's variables stay as they were; with NDEBUG it simply runs here, and
// the checks at the end look at its effects.
TEST(CStringBuffer, OutOfRangeIndexesAreHarmless) {
    CString s(L"ab");
    // The start value differs from 0, so finding 0 later proves that GetAt answered it.
    TCHAR ch = L'?';
    // Index 2 is where the terminator of "ab" sits; GetAt counts it as out of range.
    EXPECT_DEBUG_DEATH(ch = s.GetAt(2), "");
    EXPECT_DEBUG_DEATH(s.SetAt(-1, L'x'), "");
#ifndef NDEBUG
    (void)ch;
#else
    EXPECT_EQ(ch, 0);
    EXPECT_EQ(s[5], 0);
    EXPECT_EQ(s, L"ab");
#endif
}

} // namespace
