// UTF-8 conversions of the Windows substitutes' own (file names, registry store).
#pragma once

#include <string>

namespace kvwin {
// Values beyond U+10FFFF become U+FFFD.
std::string WideToUtf8(const std::wstring& text);
// Malformed input becomes U+FFFD.
std::wstring Utf8ToWide(const std::string& text);
} // namespace kvwin
