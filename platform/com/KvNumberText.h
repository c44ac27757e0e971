// Numbers to and from text with the point as decimal separator, whatever the process
// locale: the host's units and the add-in's number edits read and write texts that
// must mean the same on every machine.
#pragma once

#include <cstddef>
#include <string>

// Reads a number at the start of `text`: an optional sign, digits with at most one
// point (at least one digit in all) and an optional exponent ("e" or "E", an optional
// sign, digits). Nothing else is a number (no hexadecimal, "inf" or "nan", no leading
// blank). Answers the characters read, 0 when the text does not start with a number;
// `value` is set only when something was read.
std::size_t KvReadNumber(const wchar_t* text, double& value);
// The whole text is one number as KvReadNumber reads it.
bool KvParseNumber(const std::wstring& text, double& value);
// The value with `places` decimals (0 to 17), as "%.*f" writes it in the "C" locale.
std::wstring KvFixedText(double value, int places);
