// Text conversion, path splitting and the last-error value.
#include "win/kvwin.h"
#include "win/WinText.h"

#include <cwctype>

namespace {
// Converts between wide text and UTF-8, splits paths, compares names without case and keeps one
// error value per thread. The converters treat each wchar_t as a whole code point, so they rely on
// a 32-bit wchar_t, and KvNativePath builds on one of them. None of the text functions reports a
// failure or touches the error value.
thread_local DWORD lastError = ERROR_SUCCESS;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Copies [begin, end) into out, cut to limit - 1 characters.
void CopyPiece(const wchar_t* begin, const wchar_t* end, wchar_t* out, size_t limit) {
    if (!out) return;
    size_t n = static_cast<size_t>(end - begin);
    // limit must be at least 1, because limit - 1 would wrap for 0.
    if (n > limit - 1) n = limit - 1;
    for (size_t i = 0; i < n; ++i)
        out[i] = begin[i];
    out[n] = L'\0';
}
} // namespace

DWORD GetLastError() {
    return lastError;
}
void SetLastError(DWORD error) {
    lastError = error;
}

std::string kvwin::WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // The cast makes a negative wchar_t a huge value, so this test catches it too.
        if (c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Example: U+20AC gives 0xE2, then 0x82, then 0xAC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring kvwin::Utf8ToWide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // A continuation byte in lead position, or a byte from 0xF8 up, gets -1 and is malformed.
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        std::uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // The last continuation byte must lie inside the text. The sign is tested first because -1
        // would wrap in the cast.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms and values beyond Unicode are malformed too.
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are rejected.
        // Testing ok first keeps -1 from being used as an index.
        if (ok && (c < minimum[extra] || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out += L'\xFFFD';
            // Only one byte is skipped, so valid text after a broken sequence survives: E2 82 41
            // becomes U+FFFD, U+FFFD, "A".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string KvNativePath(LPCWSTR path) {
    if (!path) return std::string();
    std::wstring p(path);
    for (wchar_t& c : p)
        if (c == L'\\') c = L'/';
    return kvwin::WideToUtf8(p);
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
    static const wchar_t empty[] = L"";
    if (!path) path = empty;
    const wchar_t* p = path;
    // p[0] is tested first so that an empty path is not read past its zero. Any character before
    // the colon counts as a drive.
    if (p[0] && p[1] == L':') p += 2;
    CopyPiece(path, p, drive, _MAX_DRIVE);

    const wchar_t* end = p;
    while (*end)
        ++end;
    const wchar_t* nameStart = p;
    // The name starts after the last separator; with none, the folder piece is empty.
    for (const wchar_t* q = p; q < end; ++q)
        if (IsSeparator(*q)) nameStart = q + 1;
    CopyPiece(p, nameStart, dir, _MAX_DIR);

    const wchar_t* dot = end;
    // Scanning back finds the last dot and stops at nameStart, so dots in folder names do not
    // count. "C:\a.b\x.tar.gz" gives "C:", "\a.b\", "x.tar" and ".gz"; ".profile" is all
    // extension. Without a dot the extension is empty.
    for (const wchar_t* q = end; q > nameStart; --q) {
        if (q[-1] == L'.') {
            dot = q - 1;
            break;
        }
    }
    CopyPiece(nameStart, dot, fname, _MAX_FNAME);
    CopyPiece(dot, end, ext, _MAX_EXT);
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::wint_t ca = std::towlower(static_cast<std::wint_t>(a[i]));
        std::wint_t cb = std::towlower(static_cast<std::wint_t>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both texts end here. If only one ended, its zero already differed above, so neither is
        // read past its end.
        if (ca == 0) return 0;
    }
    return 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
    // The largest size_t serves as no limit, leaving the terminating zero to end the comparison.
    return _wcsnicmp(a, b, static_cast<size_t>(-1));
}
