// The checked formatter: the one way to fill a format that comes from outside the
// program (a resource text, a registry value, a host string) with arguments.
//
//   CString text;
//   KvFormatChecked(text, resourceText, L"sd", name, count);
//
// `expected` names the arguments the call site passes, one letter each, in order:
//   's'  a text (wide or narrow pointer, CString)     - matches %s %S %ls %hs ...
//   'd'  an integer (any width, signed or unsigned)   - matches %d %i %u %x %X %o
//   'f'  a real                                       - matches %f %e %g %a (any case)
//   'c'  a character (an integer)                     - matches %c %C
//   'p'  a pointer                                    - matches %p
// (a conversion letter itself names its class, so L"x" equals L"d" and L"lf" is not
// allowed: write L"f").
// The format is used only when its conversions, in order, are exactly of these
// classes; flags, width and precision are free, "%%" is always allowed. A '*' width
// or precision, "%n", a positional "%1$d", an unknown conversion or a lone '%' at the
// end refuse the format. The arguments themselves must be of the classes named;
// a call site that passes others refuses too (and asserts in debug builds).
//
// Accepted: `out` is the filled format; answers true.
// Refused: `out` is the format text itself, every '%' left as it stands, no argument
// substituted; answers false. A null format is the empty text.
#pragma once

#include "mfc/CString.h"
#include "mfc/KvFormatArg.h"
#include <cstddef>

bool KvFormatCheckedArgs(CString& out, LPCTSTR format, LPCTSTR expected, const KvFormatArg* args,
                         std::size_t count);

template <class... Args>
bool KvFormatChecked(CString& out, LPCTSTR format, LPCTSTR expected, const Args&... args) {
    const KvFormatArg list[] = {KvFormatArg(), KvFormatArg(args)...};
    return KvFormatCheckedArgs(out, format, expected, list + 1, sizeof...(Args));
}
