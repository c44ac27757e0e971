// CString::Format and the checked formatter: home-platform conversions mapped for
// this C library, outputs of any length, and formats from outside refused unless
// their conversions are exactly those the call site passes.
#include "mfc/kvmfc.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

// Each case needs arguments of its own types, which a table cannot hold, so fill is a function
// that passes them; lambdas without captures convert to it.
struct FormatCase {
    const wchar_t* format;
    std::wstring (*fill)(const wchar_t* format);
    const wchar_t* expected;
};

// Declared ahead because ReadsItsOwnTextAsFormatOrArgument calls it before its definition.
void FormatThroughVaList(CString& out, bool append, const wchar_t* format, ...);

// Hands the arguments on with their types intact, which lets Format tell wide from narrow text and
// whole numbers from reals.
template <class... A> std::wstring Fill(const wchar_t* format, const A&... args) {
    CString s;
    s.Format(format, args...);
    return s.GetString();
}

// The argument's own type counts as well as the conversion: %s takes wide, narrow and CString
// text, %f with 3 gives 3.000000 and %d with 3.9 gives 3. Sizes follow the conversion: %hd keeps
// 16 bits, so 70000 becomes 70000 - 65536 = 4464, and %x shows -1 as 32 bits, ffffffff.
TEST(CStringFormat, ConvertsAsTheHomePlatformDoes) {
    const FormatCase cases[] = {
        {L"%s", [](const wchar_t* f) { return Fill(f, L"wide"); }, L"wide"},
        {L"%ls|%ws", [](const wchar_t* f) { return Fill(f, L"a", L"b"); }, L"a|b"},
        {L"%S|%hs", [](const wchar_t* f) { return Fill(f, "narrow", "h"); }, L"narrow|h"},
        {L"%s", [](const wchar_t* f) { return Fill(f, CString(L"object")); }, L"object"},
        {L"%s", [](const wchar_t* f) { return Fill(f, "caf\xC3\xA9"); }, L"caf\u00E9"},
        {L"%s", [](const wchar_t* f) { return Fill(f, static_cast<const wchar_t*>(nullptr)); }, L"(null)"},
        {L"[%-6s][%6s][%.2s]", [](const wchar_t* f) { return Fill(f, L"ab", L"cd", L"efgh"); },
         L"[ab    ][    cd][ef]"},
        {L"%c%c%C", [](const wchar_t* f) { return Fill(f, L'x', L'\u00E9', 'n'); }, L"x\u00E9n"},
        {L"%d %i %u", [](const wchar_t* f) { return Fill(f, -42, 7, 3000000000u); }, L"-42 7 3000000000"},
        {L"%ld", [](const wchar_t* f) { return Fill(f, static_cast<LONG>(-123456)); }, L"-123456"},
        {L"%ld", [](const wchar_t* f) { return Fill(f, 9000000000L); }, L"9000000000"},
        {L"%I64d|%lld", [](const wchar_t* f) { return Fill(f, -9000000000LL, 1LL << 40); },
         L"-9000000000|1099511627776"},
        {L"%x %X %#x", [](const wchar_t* f) { return Fill(f, 255, 0xABCu, 16); }, L"ff ABC 0x10"},
        {L"%x", [](const wchar_t* f) { return Fill(f, -1); }, L"ffffffff"},
        {L"%08x", [](const wchar_t* f) { return Fill(f, 0x1234); }, L"00001234"},
        {L"%02d:%+d:% d:%-4d|", [](const wchar_t* f) { return Fill(f, 5, 3, 4, 7); }, L"05:+3: 4:7   |"},
        {L"%hd", [](const wchar_t* f) { return Fill(f, 70000); }, L"4464"},
        {L"%f", [](const wchar_t* f) { return Fill(f, 2.5); }, L"2.500000"},
        {L"%lf", [](const wchar_t* f) { return Fill(f, 0.25); }, L"0.250000"},
        {L"%.16lf", [](const wchar_t* f) { return Fill(f, 0.1); }, L"0.1000000000000000"},
        {L"%10.6f|", [](const wchar_t* f) { return Fill(f, 2.0); }, L"  2.000000|"},
        {L"%g %e", [](const wchar_t* f) { return Fill(f, 0.0001, 12345.678); }, L"0.0001 1.234568e+04"},
        {L"%f", [](const wchar_t* f) { return Fill(f, 3); }, L"3.000000"},
        {L"%d", [](const wchar_t* f) { return Fill(f, 3.9); }, L"3"},
        {L"100%%", [](const wchar_t* f) { return Fill(f); }, L"100%"},
        {L"%5.1f%%", [](const wchar_t* f) { return Fill(f, 12.34); }, L" 12.3%"},
        {L"%*d|%.*f", [](const wchar_t* f) { return Fill(f, 4, 7, 2, 1.0); }, L"   7|1.00"},
        {L"%s<%d>", [](const wchar_t* f) { return Fill(f, L"name", 3); }, L"name<3>"},
        {L" (%d,%d,%d)", [](const wchar_t* f) { return Fill(f, 1, -2, 3); }, L" (1,-2,3)"},
        {L"(%ld, %ld)", [](const wchar_t* f) { return Fill(f, 1L, 2L); }, L"(1, 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        EXPECT_EQ(c.fill(c.format), c.expected);
    }
}

TEST(CStringFormat, ToleratesMissingSurplusAndBrokenConversions) {
    // A conversion without an argument leaves nothing behind, and the text around it stays.
    EXPECT_EQ(Fill(L"a%db%sc"), L"abc");
    EXPECT_EQ(Fill(L"%d", 1, 2, 3), L"1");
    // An argument of the wrong kind gives empty text; it is not read as something else.
    EXPECT_EQ(Fill(L"%d", L"text"), L"");
    EXPECT_EQ(Fill(L"%s", 5), L"");
    EXPECT_EQ(Fill(L"50%"), L"50%");
    // An unknown conversion is copied as it stands and uses up no argument, so %d still gets the
    // 4.
    EXPECT_EQ(Fill(L"%y%d", 4), L"%y4");
    EXPECT_EQ(Fill(L"%2$d", 4), L"%2$d");
    // %n prints nothing and must not write through the pointer, so 99 has to survive. It does use
    // up its argument, which is why %d prints 6.
    int written = 99;
    EXPECT_EQ(Fill(L"ab%n|%d", &written, 6), L"ab|6");
    EXPECT_EQ(written, 99);
    EXPECT_EQ(Fill(nullptr, 1), L"");
}

TEST(CStringFormat, ProducesOutputOfAnyLength) {
    std::wstring longText(100000, L'q');
    CString s;
    s.Format(L"<%s>", longText.c_str());
    // 100000 characters plus the two brackets.
    ASSERT_EQ(s.GetLength(), 100002);
    EXPECT_EQ(s.GetAt(0), L'<');
    EXPECT_EQ(s.GetAt(100001), L'>');

    s.Format(L"%5000d", 1);
    EXPECT_EQ(s.GetLength(), 5000);
    EXPECT_EQ(s.Right(2), L" 1");

    s.Format(L"%.300f", 1.0);
    // The digit 1, the point and 300 decimals make 302.
    EXPECT_EQ(s.GetLength(), 302);
}

TEST(CStringFormat, AppendFormatKeepsTheText) {
    CString s(L"items:");
    for (int i = 1; i <= 3; ++i)
        s.AppendFormat(L" [%d]", i);
    EXPECT_EQ(s, L"items: [1] [2] [3]");
    s.Format(L"%d", 9);
    EXPECT_EQ(s, L"9");
}

TEST(CStringFormat, ReadsItsOwnTextAsFormatOrArgument) {
    CString s(L"Boss");
    // The target is also an argument, so the result has to be complete before the old text is
    // given up. The calls below do the same with a raw pointer into the text and with the format
    // itself.
    s.Format(L"%s (%d)", s, 2);
    EXPECT_EQ(s, L"Boss (2)");
    s.AppendFormat(L" / %s", s.GetString());
    EXPECT_EQ(s, L"Boss (2) / Boss (2)");
    CString f(L"%d%%");
    f.Format(f, 50);
    EXPECT_EQ(f, L"50%");
    CString v(L"x");
    // Both pointers lead into v's own text while v is being extended: "x" followed by "x" twice.
    FormatThroughVaList(v, true, L"%s%s", v.GetString(), v.GetString());
    EXPECT_EQ(v, L"xxx");
}

// Turns a plain argument list into the va_list that the V forms take. Strings have to be passed as
// pointers here, hence the GetString() calls at the callers.
void FormatThroughVaList(CString& out, bool append, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    if (append)
        out.AppendFormatV(format, args);
    else
        out.FormatV(format, args);
    va_end(args);
}

TEST(CStringFormat, FormatVReadsArgumentsByTheirConversions) {
    CString s(L"old");
    // A va_list carries no types, so each conversion must match the size and kind of its argument,
    // unlike in Fill. A mismatch would also misread the arguments after it.
    FormatThroughVaList(s, false, L"%s|%S|%c|%d|%ld|%I64d|%x|%.16lf|%%|%5.2f", L"w", "n", L'c', -7, 8L,
                        1LL << 33, 255u, 0.5, 3.14159);
    EXPECT_EQ(s, L"w|n|c|-7|8|8589934592|ff|0.5000000000000000|%| 3.14");
    // The star takes the 3 as width and the 1 as value, giving two blanks and the digit.
    FormatThroughVaList(s, true, L"+%*d", 3, 1);
    EXPECT_EQ(s, L"w|n|c|-7|8|8589934592|ff|0.5000000000000000|%| 3.14+  1");
}

// expected has one letter for each argument of the call, in order. text is what out holds
// afterwards, whether or not the format was accepted.
struct CheckedCase {
    const wchar_t* format;
    const wchar_t* expected;
    bool accepted;
    const wchar_t* text;
};

// Kinds, number and order must all agree with the letters: too few conversions are refused just
// like too many. Flags, widths, sizes and %% do not count against a format, but a star width, %n
// and numbered arguments do. A refused format is returned unfilled.
TEST(KvFormatChecked, AcceptsOnlyTheConversionsTheCallSitePasses) {
    const CheckedCase cases[] = {
        {L"Feature %s has %d faces", L"sd", true, L"Feature Boss has 12 faces"},
        {L"%-8s|%5d|%%", L"sd", true, L"Boss    |   12|%"},
        {L"%ls %x", L"sx", true, L"Boss c"},
        {L"%S %ld", L"sd", true, L"Boss 12"},
        {L"no conversions", L"sd", false, L"no conversions"},
        {L"%d %s", L"sd", false, L"%d %s"},
        {L"%s %d %d", L"sd", false, L"%s %d %d"},
        {L"%s %f", L"sd", false, L"%s %f"},
        {L"%s %*d", L"sd", false, L"%s %*d"},
        {L"%s %n%d", L"sd", false, L"%s %n%d"},
        {L"%1$s %2$d", L"sd", false, L"%1$s %2$d"},
        {L"%s %d%", L"sd", false, L"%s %d%"},
        {L"%s %y", L"sd", false, L"%s %y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        CString out(L"previous");
        // The arguments are the same for each case, so a format that asks for others has to be
        // refused before any is read.
        EXPECT_EQ(KvFormatChecked(out, c.format, c.expected, L"Boss", 12), c.accepted);
        EXPECT_EQ(out, c.text);
    }
}

TEST(KvFormatChecked, HandlesRealsCharactersAndNoArguments) {
    CString out;
    // The double nearest to 2.345 lies slightly above it, so two decimals give 2.35.
    EXPECT_TRUE(KvFormatChecked(out, L"%.2f mm (%c)", L"fc", 2.345, L'x'));
    EXPECT_EQ(out, L"2.35 mm (x)");
    EXPECT_TRUE(KvFormatChecked(out, L"100%% done", L""));
    EXPECT_EQ(out, L"100% done");
    // With no letters only %% is allowed. The refused text keeps both percent signs, since nothing
    // was formatted.
    EXPECT_FALSE(KvFormatChecked(out, L"%d%% done", L""));
    EXPECT_EQ(out, L"%d%% done");
    // A CString and a narrow string both count as the letter s.
    EXPECT_TRUE(KvFormatChecked(out, L"Range %s to %s", L"ss", CString(L"1"), "2"));
    EXPECT_EQ(out, L"Range 1 to 2");
    // There is no format text to fall back on here, so out is emptied.
    EXPECT_FALSE(KvFormatChecked(out, nullptr, L"d", 1));
    EXPECT_EQ(out, L"");
}

TEST(AfxFormatStrings, InsertsPositionalTextsOnly) {
    const LPCTSTR texts[] = {L"3", L"10"};
    CString out;
    // Only numbers up to the count of texts are markers: %3 stays because there are two texts, and
    // %d and %% are plain text here.
    AfxFormatStrings(out, L"Item %1 of %2 (%d%%, %3)", texts, 2);
    EXPECT_EQ(out, L"Item 3 of 10 (%d%%, %3)");
    // Markers may repeat and come in any order: 10, 3, 10 run together as 10310.
    AfxFormatStrings(out, L"%2%1%2", texts, 2);
    EXPECT_EQ(out, L"10310");
    AfxFormatStrings(out, L"end %", texts, 2);
    EXPECT_EQ(out, L"end %");
}

} // namespace
