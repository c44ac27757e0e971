/*
 * Converts between UTF-8 and wide text one code point at a time, stopping at the given length or
 * the first zero. Decoding lets SequenceLength judge each position and falls back to the single
 * byte when it finds no valid sequence. Encoding picks the byte count from the size of the code
 * point. A malformed byte does not survive a round trip: E9 alone becomes U+00E9, which is written
 * back as C3 A9.
 */
#include "mfc/KvTextConvert.h"

#include <cstring>
#include <cwchar>

namespace {

// Length of the valid UTF-8 sequence at p (at most `left` bytes), 0 when invalid.
std::size_t SequenceLength(const unsigned char* p, std::size_t left, char32_t& cp) {
    unsigned char b = p[0];
    std::size_t n;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        // min is the smallest code point that needs this many bytes. It exposes overlong forms: C0
        // 80 yields 0, which is below 0x80, and is refused.
        n = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4, cp = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop so that a sequence cut off at the end is never read past.
    if (n > left) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC goes from 2 through 0x82 to 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

} // namespace

std::wstring KvUtf8ToWide(const char* text, std::size_t length) {
    std::wstring out;
    if (!text) return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t end = 0;
    while (end < length && p[end] != 0)
        ++end;
    out.reserve(end);
    for (std::size_t i = 0; i < end;) {
        char32_t cp = 0;
        std::size_t n = SequenceLength(p + i, end - i, cp);
        if (n == 0) {
            // Only this byte is used up and decoding resumes at the next, so E9 41 gives U+00E9
            // and then "A".
            out.push_back(static_cast<wchar_t>(p[i]));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += n;
    }
    return out;
}

std::wstring KvUtf8ToWide(const char* text) {
    return KvUtf8ToWide(text, text ? std::strlen(text) : 0);
}

std::string KvWideToUtf8(const wchar_t* text, std::size_t length) {
    std::string out;
    if (!text) return out;
    for (std::size_t i = 0; i < length && text[i] != 0; ++i) {
        auto cp = static_cast<char32_t>(text[i]);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // Has to come before the three-byte case, whose range includes the surrogates.
            out.push_back('?');
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp <= 0x10FFFF) {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string KvWideToUtf8(const wchar_t* text) {
    return KvWideToUtf8(text, text ? std::wcslen(text) : 0);
}
