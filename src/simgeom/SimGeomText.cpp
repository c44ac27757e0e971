/*
 * Formats and scans text with the calling thread switched to the "C" locale, which is restored
 * before the result is handed back.
 */
#include "simgeom/SimGeomText.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

// Switches the calling thread to the "C" numeric conventions for its lifetime.
class CNumericScope {
public:
    // uselocale returns the locale it replaces, which the destructor puts back.
    CNumericScope() : m_previous(uselocale(CLocale())) {}
    ~CNumericScope() { uselocale(m_previous); }
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    static locale_t CLocale() {
        // Created on first use and kept for the life of the process.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t m_previous;
};

} // namespace

int SimGeomWriteText(char** text, const char* format, ...) {
    std::string buffer;
    {
        CNumericScope scope;
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        // The measuring pass consumes args, so the writing pass needs the copy in again.
        const int length = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        // A formatting error gives a negative length; the caller then gets an empty string, still
        // with the answer 1.
        if (length > 0) {
            // The extra character holds the terminator vsnprintf writes, and is trimmed
            // afterwards.
            buffer.resize(static_cast<size_t>(length) + 1);
            std::vsnprintf(&buffer[0], buffer.size(), format, again);
            buffer.resize(static_cast<size_t>(length));
        }
        va_end(again);
    }
    char* out = new char[buffer.size() + 1];
    std::memcpy(out, buffer.c_str(), buffer.size() + 1);
    *text = out;
    return 1;
}

int SimGeomScanText(const char* text, const char* format, ...) {
    if (!text) return -1;
    CNumericScope scope;
    va_list args;
    va_start(args, format);
    const int fields = std::vsscanf(text, format, args);
    va_end(args);
    return fields;
}
