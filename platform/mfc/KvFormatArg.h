// The printf-style formatter behind CString::Format. Formats are written as on the
// home platform: in a wide format "%s" takes a wide text, "%S" (or "%hs") a narrow
// one, "%c" a wide character, "%C" a narrow one, "%I64d" a 64-bit integer.
//
// Format and the checked formatter are variadic templates: every argument is turned
// into a KvFormatArg that knows its own type, so a conversion never reads an argument
// as something it is not ("%ld" of a 32-bit LONG, "%s" of a CString, "%d" of a
// double all print what was passed). A conversion without an argument prints
// nothing; surplus arguments are ignored; "%n" writes nothing.
#pragma once

#include "com/ComTypes.h"
#include <cstdarg>
#include <cstddef>
#include <string>
#include <type_traits>

class KvFormatArg {
public:
    enum Kind { None, Signed, Unsigned, Real, WideText, NarrowText, Pointer };

    KvFormatArg() = default;

    template <class T> KvFormatArg(const T& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            m_kind = Pointer;
        } else if constexpr (std::is_enum_v<D>) {
            SetInteger(static_cast<std::underlying_type_t<D>>(value));
        } else if constexpr (std::is_integral_v<D>) {
            SetInteger(value);
        } else if constexpr (std::is_floating_point_v<D>) {
            m_kind = Real;
            m_real = static_cast<double>(value);
        } else if constexpr (std::is_same_v<D, std::wstring>) {
            m_kind = WideText;
            m_wide = value.c_str();
        } else if constexpr (std::is_same_v<D, std::string>) {
            m_kind = NarrowText;
            m_narrow = value.c_str();
        } else if constexpr (std::is_convertible_v<const T&, const wchar_t*>) {
            // Wide pointers, arrays and CString (through its text conversion).
            m_kind = WideText;
            m_wide = static_cast<const wchar_t*>(value);
        } else if constexpr (std::is_convertible_v<const T&, const char*>) {
            m_kind = NarrowText;
            m_narrow = static_cast<const char*>(value);
        } else if constexpr (std::is_pointer_v<D>) {
            m_kind = Pointer;
            m_pointer = reinterpret_cast<const void*>(value);
        } else {
            static_assert(sizeof(T) == 0, "this type cannot be formatted");
        }
    }

    Kind GetKind() const { return m_kind; }
    long long GetSigned() const { return m_signed; }
    unsigned long long GetUnsigned() const { return m_unsigned; }
    double GetReal() const { return m_real; }
    const wchar_t* GetWide() const { return m_wide; }
    const char* GetNarrow() const { return m_narrow; }
    const void* GetPointer() const { return m_pointer; }

    // The argument class the checked formatter names it by: 's' text, 'd' integer,
    // 'f' real, 'p' pointer, 0 none.
    wchar_t GetClass() const;

private:
    template <class I> void SetInteger(I value) {
        if constexpr (std::is_signed_v<I>) {
            m_kind = Signed;
            m_signed = value;
        } else {
            m_kind = Unsigned;
            m_unsigned = value;
        }
    }

    Kind m_kind = None;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_real = 0.0;
    const wchar_t* m_wide = nullptr;
    const char* m_narrow = nullptr;
    const void* m_pointer = nullptr;
};

// Appends `format` filled with the given arguments to `out`; output of any length.
void KvFormatAppendArgs(std::wstring& out, LPCWSTR format, const KvFormatArg* args, std::size_t count);
// The same for a C variable argument list; arguments are read by the conversions'
// home-platform meaning, so they must match them (as with any printf).
void KvFormatAppendV(std::wstring& out, LPCWSTR format, va_list args);

// The argument class of a conversion letter: 's' (s S), 'd' (d i u x X o), 'f' (f F e E
// g G a A), 'c' (c C), 'p' (p), 'n' (n); 0 for any other letter.
wchar_t KvFormatConversionClass(wchar_t conversion);

// The argument classes of a format's conversions, in order ('s', 'd', 'f', 'c' or
// 'p' each; "%%" has none). Answers false for a format that a text from outside may
// not carry: a '*' width or precision, a positional "%1$d", "%n", an unknown
// conversion or a '%' at the end.
bool KvFormatConversionClasses(LPCWSTR format, std::wstring& classes);
