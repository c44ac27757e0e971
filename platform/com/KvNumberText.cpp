/*
 * Reads and writes decimal numbers through from_chars and to_chars, which ignore the locale. The
 * reader first copies the characters that form a number into a narrow string while counting them,
 * then converts that string; the whole-text check builds on this count.
 */
#include "com/KvNumberText.h"

#include <charconv>
#include <cmath>
#include <cwctype>

namespace {
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
} // namespace

std::size_t KvReadNumber(const wchar_t* text, double& value) {
    if (!text) return 0;
    std::size_t i = 0;
    std::string narrow;
    if (text[i] == L'+' || text[i] == L'-') {
        // Only the minus is copied, as from_chars does not accept a leading plus.
        if (text[i] == L'-') narrow += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (IsDigit(text[i])) {
        narrow += char(text[i++]);
        ++digits;
    }
    if (text[i] == L'.') {
        narrow += '.';
        ++i;
        while (IsDigit(text[i])) {
            narrow += char(text[i++]);
            ++digits;
        }
    }
    if (digits == 0) return 0;
    // The exponent counts only when a digit follows: "2e5" reads three characters, "2em" just one,
    // leaving "em" to the caller.
    if (text[i] == L'e' || text[i] == L'E') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == L'+' || text[j] == L'-') exponent += char(text[j++]);
        if (IsDigit(text[j])) {
            while (IsDigit(text[j]))
                exponent += char(text[j++]);
            narrow += exponent;
            i = j;
        }
    }
    double parsed = 0.0;
    const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), parsed);
    // Out of range: infinity or zero of the right sign, as strtod gives.
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = narrow[0] == '-';
        const bool tiny = narrow.find("e-") != std::string::npos;
        parsed = tiny ? 0.0 : HUGE_VAL;
        if (negative) parsed = -parsed;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    value = parsed;
    return i;
}

bool KvParseNumber(const std::wstring& text, double& value) {
    double parsed = 0.0;
    const std::size_t read = KvReadNumber(text.c_str(), parsed);
    // An empty text reads 0 characters, which equals its size, so the test for zero is needed as
    // well.
    if (read == 0 || read != text.size()) return false;
    value = parsed;
    return true;
}

std::wstring KvFixedText(double value, int places) {
    if (places < 0) places = 0;
    if (places > 17) places = 17;
    // The largest double has 309 digits before the point; with sign, point and 17 decimals that
    // makes 328 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (result.ec != std::errc()) return std::wstring();
    return std::wstring(buffer, result.ptr);
}
