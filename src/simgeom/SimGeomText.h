// Formatting and parsing of the simplified-geometry text forms.
//
// The texts are kept on host entities and read back later, so they must not depend on
// the process's numeric locale: both directions run under the "C" numeric conventions
// ('.' as the decimal point) whatever the caller has set. Writing sizes the text
// first, so large magnitudes are written in full.
#pragma once

#include <cstdarg>

// printf-style; the text in a new character array (array delete) through *text; 1.
int SimGeomWriteText(char** text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// sscanf-style; the number of fields assigned, or -1 for a null text or an input failure.
int SimGeomScanText(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
