// Conversions between the narrow texts (UTF-8) that reach the class library and its
// wide text. Malformed UTF-8 never fails: each byte that does not start a valid
// sequence stands for itself (as in Latin-1), so no input is lost or read past.
#pragma once

#include <cstddef>
#include <string>

// Decodes at most `length` bytes of `text` (stops early at a zero byte).
std::wstring KvUtf8ToWide(const char* text, std::size_t length);
std::wstring KvUtf8ToWide(const char* text);
// Code points that UTF-8 cannot carry (lone surrogates, beyond U+10FFFF) become '?'.
std::string KvWideToUtf8(const wchar_t* text, std::size_t length);
std::string KvWideToUtf8(const wchar_t* text);
