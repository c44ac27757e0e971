/*
 * Formats printf-style wide text from either a typed argument array or a C variable argument list.
 * Format copies plain text, has ParseConversion turn what follows a '%' into a Conversion, fetches
 * star values and then the argument from an ArgSource, and lets AppendConversion write the result.
 * Numbers go through the C library with a rebuilt narrow specification, while text and characters
 * are padded here. Output is appended, so what the string already held stays. The class letters
 * let a caller compare a format's conversions with the kinds of its arguments before formatting.
 */
#include "mfc/KvFormatArg.h"

#include "mfc/KvTextConvert.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>

namespace {

// None, Int32 and Wide have no case of their own where integers are read or narrowed, so they are
// treated as plain int.
enum class Length { None, Char, Short, Long, LongLong, Size, Int32, Wide };

// One parsed conversion: "%[flags][width][.precision][length]conversion".
struct Conversion {
    std::string flags;
    // -1 means not given, for the precision too; that differs from a precision of 0, which "%.f"
    // asks for.
    int width = -1;
    // Set for a '*'; Format then fetches the number from the arguments and stores it in width, and
    // does the same for the precision.
    bool widthStar = false;
    int precision = -1;
    bool precisionStar = false;
    Length length = Length::None;
    wchar_t conversion = 0;
};

// Parses the conversion that starts after a '%' at format[i]; answers the index after
// it, or 0 when the text there is no conversion (or uses a positional argument).
std::size_t ParseConversion(const wchar_t* format, std::size_t i, Conversion& conv) {
    // The test for a terminator is needed because wcschr also finds the closing zero of its set. A
    // leading '0' is taken here as a flag, so "%08d" gives flags "0" and width 8.
    while (format[i] && std::wcschr(L"-+ #0", format[i]))
        conv.flags.push_back(static_cast<char>(format[i++]));
    auto readNumber = [&](int& value) {
        long long n = 0;
        // Digits past the cap are still consumed, so parsing goes on at the right place, and n
        // cannot overflow.
        while (format[i] >= L'0' && format[i] <= L'9') {
            n = n * 10 + (format[i++] - L'0');
            if (n > 1000000) n = 1000000; // wider than any sane text; keeps the buffer bounded
        }
        value = static_cast<int>(n);
    };
    if (format[i] == L'*') {
        conv.widthStar = true;
        ++i;
    } else if (format[i] >= L'0' && format[i] <= L'9') {
        readNumber(conv.width);
        // "%1$d" asks for an argument by position, and the sources can only be read in order.
        if (format[i] == L'$') return 0;
    }
    if (format[i] == L'.') {
        ++i;
        conv.precision = 0;
        if (format[i] == L'*') {
            conv.precisionStar = true;
            ++i;
        } else {
            readNumber(conv.precision);
        }
    }
    switch (format[i]) {
    case L'h':
        ++i;
        conv.length = Length::Short;
        if (format[i] == L'h') {
            ++i;
            conv.length = Length::Char;
        }
        break;
    case L'l':
        ++i;
        conv.length = Length::Long;
        if (format[i] == L'l') {
            ++i;
            conv.length = Length::LongLong;
        }
        break;
    case L'L':
    case L'q':
    case L'j':
        ++i;
        conv.length = Length::LongLong;
        break;
    case L'z':
    case L't':
        ++i;
        conv.length = Length::Size;
        break;
    case L'w':
        ++i;
        conv.length = Length::Wide;
        break;
    // "%I64d" takes 64 bits and "%I32d" an int; an 'I' without either number means pointer size.
    case L'I':
        ++i;
        if (format[i] == L'6' && format[i + 1] == L'4') {
            i += 2;
            conv.length = Length::LongLong;
        } else if (format[i] == L'3' && format[i + 1] == L'2') {
            i += 2;
            conv.length = Length::Int32;
        } else {
            conv.length = Length::Size;
        }
        break;
    default:
        break;
    }
    // 0 can serve as the refusal because a real result is at least 2: the '%' and the conversion
    // letter lie before it. "%-8.3ls" gives flags "-", width 8, precision 3, length Long and
    // conversion 's', and answers 7.
    if (!format[i] || !std::wcschr(L"diouxXeEfFgGaAcCsSpn", format[i])) return 0;
    conv.conversion = format[i];
    return i + 1;
}

} // namespace

// Folds letters that take the same sort of argument into one: 'x', 'u' and 'i' all answer 'd', and
// 'G' answers 'f'. 0 means the letter is no conversion.
wchar_t KvFormatConversionClass(wchar_t conversion) {
    switch (conversion) {
    case L's':
    case L'S':
        return L's';
    case L'c':
    case L'C':
        return L'c';
    case L'p':
        return L'p';
    case L'n':
        return L'n';
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        return L'f';
    case L'd':
    case L'i':
    case L'u':
    case L'x':
    case L'X':
    case L'o':
        return L'd';
    default:
        return 0;
    }
}

namespace {

// The capital letters mean the opposite width in a wide format: "%S" is narrow unless 'l' or 'w'
// makes it wide, while "%s" is wide unless 'h' makes it narrow.
bool WantsNarrowText(const Conversion& conv) {
    if (conv.conversion == L'S' || conv.conversion == L'C')
        return conv.length != Length::Long && conv.length != Length::Wide;
    return conv.length == Length::Short;
}

// Where the arguments come from: a typed array or a C variable argument list.
class ArgSource {
public:
    virtual ~ArgSource() = default;
    // The conversion is passed along because a variable argument list can only be read by a type,
    // which the format alone tells. False means that no argument is left.
    virtual bool Next(const Conversion& conv, KvFormatArg& arg) = 0;
    virtual bool NextInt(int& value) = 0;
};

class ArraySource : public ArgSource {
public:
    // Keeps only the pointer, so the array must outlive the source.
    ArraySource(const KvFormatArg* args, std::size_t count) : m_args(args), m_count(count) {}
    bool Next(const Conversion&, KvFormatArg& arg) override {
        if (m_next >= m_count) return false;
        arg = m_args[m_next++];
        return true;
    }
    // An argument that is not an integer is used up all the same, and value keeps the caller's
    // default.
    bool NextInt(int& value) override {
        KvFormatArg arg;
        if (!Next(Conversion(), arg)) return false;
        if (arg.GetKind() == KvFormatArg::Signed)
            value = static_cast<int>(arg.GetSigned());
        else if (arg.GetKind() == KvFormatArg::Unsigned)
            value = static_cast<int>(arg.GetUnsigned());
        else
            return false;
        return true;
    }

private:
    const KvFormatArg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
};

class VaListSource : public ArgSource {
public:
    // Works on a copy, so the caller's list does not move and the va_end in the destructor closes
    // this copy alone.
    explicit VaListSource(va_list args) { va_copy(m_args, args); }
    ~VaListSource() override { va_end(m_args); }
    bool NextInt(int& value) override {
        value = va_arg(m_args, int);
        return true;
    }
    // Must read exactly the type that was passed, or each later argument is misread. char and
    // short arrive promoted to int, so "%hd" takes the default branch and IntegerValue narrows it
    // later. The list cannot tell where it ends, so the answer is always true.
    bool Next(const Conversion& conv, KvFormatArg& arg) override {
        switch (KvFormatConversionClass(conv.conversion)) {
        case L's':
            if (WantsNarrowText(conv))
                arg = KvFormatArg(va_arg(m_args, const char*));
            else
                arg = KvFormatArg(va_arg(m_args, const wchar_t*));
            return true;
        case L'p':
        case L'n':
            // "%n" uses up its pointer as well, to keep the arguments after it in step.
            arg = KvFormatArg(va_arg(m_args, void*));
            return true;
        case L'f':
            // "%Lf" was passed a long double, which must be read as one before it is cut to
            // double.
            if (conv.length == Length::LongLong)
                arg = KvFormatArg(static_cast<double>(va_arg(m_args, long double)));
            else
                arg = KvFormatArg(va_arg(m_args, double));
            return true;
        default:
            break;
        }
        bool isSigned = conv.conversion == L'd' || conv.conversion == L'i';
        switch (conv.length) {
        case Length::Long:
            arg = isSigned ? KvFormatArg(va_arg(m_args, long)) : KvFormatArg(va_arg(m_args, unsigned long));
            break;
        case Length::LongLong:
            arg = isSigned ? KvFormatArg(va_arg(m_args, long long))
                           : KvFormatArg(va_arg(m_args, unsigned long long));
            break;
        case Length::Size:
            arg = isSigned ? KvFormatArg(va_arg(m_args, std::ptrdiff_t))
                           : KvFormatArg(va_arg(m_args, std::size_t));
            break;
        default:
            arg = isSigned ? KvFormatArg(va_arg(m_args, int)) : KvFormatArg(va_arg(m_args, unsigned int));
            break;
        }
        return true;
    }

private:
    va_list m_args;
};

// Unsigned values keep their bits: 18446744073709551615 becomes -1 here, and IntegerValue casts it
// back. Text kinds give 0.
long long ToSigned(const KvFormatArg& arg) {
    switch (arg.GetKind()) {
    case KvFormatArg::Signed:
        return arg.GetSigned();
    case KvFormatArg::Unsigned:
        return static_cast<long long>(arg.GetUnsigned());
    case KvFormatArg::Real: {
        // Out-of-range conversions of a double are undefined, so clamp first.
        double d = arg.GetReal();
        if (std::isnan(d)) return 0;
        // The constant is 2 to the power 63, one more than the largest long long, so equality must
        // be clamped too.
        if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    case KvFormatArg::Pointer:
        return static_cast<long long>(reinterpret_cast<std::uintptr_t>(arg.GetPointer()));
    default:
        return 0;
    }
}

double ToReal(const KvFormatArg& arg) {
    switch (arg.GetKind()) {
    case KvFormatArg::Real:
        return arg.GetReal();
    case KvFormatArg::Signed:
        return static_cast<double>(arg.GetSigned());
    case KvFormatArg::Unsigned:
        return static_cast<double>(arg.GetUnsigned());
    default:
        return 0.0;
    }
}

// Narrows an integer the way the length modifier says, as the home platform's
// printf reads its argument; `long` is taken at this platform's width.
void IntegerValue(const Conversion& conv, const KvFormatArg& arg, long long& s, unsigned long long& u) {
    long long v = ToSigned(arg);
    switch (conv.length) {
    case Length::Char:
        s = static_cast<signed char>(v), u = static_cast<unsigned char>(v);
        break;
    case Length::Short:
        s = static_cast<short>(v), u = static_cast<unsigned short>(v);
        break;
    case Length::Long:
        s = static_cast<long>(v), u = static_cast<unsigned long>(v);
        break;
    case Length::LongLong:
    case Length::Size:
        s = v, u = static_cast<unsigned long long>(v);
        break;
    default:
        s = static_cast<int>(v), u = static_cast<unsigned int>(v);
        break;
    }
}

// Formats one number with the C library (narrow, so every digit is ASCII) and
// appends it widened; the buffer is sized by a first measuring call.
template <class V> void AppendNumber(std::wstring& out, const std::string& conv, V value) {
    int n = std::snprintf(nullptr, 0, conv.c_str(), value);
    if (n <= 0) return;
    // The extra character is for the terminator, which snprintf writes and the append leaves out.
    std::string buffer(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&buffer[0], buffer.size(), conv.c_str(), value);
    out.append(buffer.begin(), buffer.begin() + n);
}

// The length comes from the caller rather than from conv, because the value has been narrowed and
// widened by then: "%08hx" is rebuilt as "%08llx".
std::string NumberSpec(const Conversion& conv, const char* length, wchar_t conversion) {
    std::string s = "%" + conv.flags;
    if (conv.width >= 0) s += std::to_string(conv.width);
    if (conv.precision >= 0) s += "." + std::to_string(conv.precision);
    s += length;
    s.push_back(static_cast<char>(conversion));
    return s;
}

// Pads with blanks only, whatever the '0' flag says, and never cuts: "ab" with width 5 gets three
// blanks, after it when '-' is set.
void AppendPadded(std::wstring& out, const Conversion& conv, const std::wstring& text) {
    std::size_t width = conv.width > 0 ? static_cast<std::size_t>(conv.width) : 0;
    std::size_t pad = width > text.size() ? width - text.size() : 0;
    bool left = conv.flags.find('-') != std::string::npos;
    if (!left) out.append(pad, L' ');
    out += text;
    if (left) out.append(pad, L' ');
}

// The precision bounds the reading as well as the output, so text without a terminator can be
// given with one. For narrow text it counts bytes first and wide characters after the conversion.
// A null pointer prints as "(null)", which the precision cuts too: "%.3s" gives "(nu". A number
// yields no text, only the padding.
void AppendText(std::wstring& out, const Conversion& conv, const KvFormatArg& arg) {
    std::size_t limit = conv.precision >= 0 ? static_cast<std::size_t>(conv.precision) : std::wstring::npos;
    std::wstring text;
    if (arg.GetKind() == KvFormatArg::WideText && arg.GetWide()) {
        const wchar_t* p = arg.GetWide();
        text.assign(p, limit == std::wstring::npos ? std::wcslen(p) : wcsnlen(p, limit));
    } else if (arg.GetKind() == KvFormatArg::NarrowText && arg.GetNarrow()) {
        const char* p = arg.GetNarrow();
        text = KvUtf8ToWide(p, limit == std::wstring::npos ? std::strlen(p) : strnlen(p, limit));
    } else if (arg.GetKind() == KvFormatArg::WideText || arg.GetKind() == KvFormatArg::NarrowText ||
               (arg.GetKind() == KvFormatArg::Pointer && !arg.GetPointer())) {
        text = L"(null)";
    }
    if (text.size() > limit) text.resize(limit);
    AppendPadded(out, conv, text);
}

void AppendConversion(std::wstring& out, const Conversion& conv, const KvFormatArg& arg) {
    switch (KvFormatConversionClass(conv.conversion)) {
    case L's':
        AppendText(out, conv, arg);
        return;
    case L'c': {
        long long v = ToSigned(arg);
        // Narrow characters keep just the low byte.
        auto ch = WantsNarrowText(conv) ? static_cast<wchar_t>(static_cast<unsigned char>(v))
                                        : static_cast<wchar_t>(v);
        // A zero character would end the text early for every reader; leave it out.
        AppendPadded(out, conv, ch ? std::wstring(1, ch) : std::wstring());
        return;
    }
    case L'p':
        AppendNumber(out, NumberSpec(conv, "", L'p'),
                     arg.GetKind() == KvFormatArg::Pointer
                         ? const_cast<void*>(arg.GetPointer())
                         : reinterpret_cast<void*>(static_cast<std::uintptr_t>(ToSigned(arg))));
        return;
    case L'n':
        return; // never writes through an argument
    case L'f':
        AppendNumber(out, NumberSpec(conv, "", conv.conversion), ToReal(arg));
        return;
    default:
        break;
    }
    // Text under an integer conversion prints nothing, not even padding.
    if (arg.GetKind() == KvFormatArg::WideText || arg.GetKind() == KvFormatArg::NarrowText) return;
    long long s;
    unsigned long long u;
    IntegerValue(conv, arg, s, u);
    // 'i' and 'd' print alike, so folding them leaves one letter to test for the signed form.
    wchar_t conversion = conv.conversion == L'i' ? L'd' : conv.conversion;
    if (conversion == L'd')
        AppendNumber(out, NumberSpec(conv, "ll", conversion), s);
    else
        AppendNumber(out, NumberSpec(conv, "ll", conversion), u);
}

void Format(std::wstring& out, LPCWSTR format, ArgSource& source) {
    if (!format) return;
    std::size_t i = 0;
    while (format[i]) {
        const wchar_t* percent = std::wcschr(format + i, L'%');
        if (!percent) {
            out.append(format + i);
            return;
        }
        std::size_t at = static_cast<std::size_t>(percent - format);
        out.append(format + i, at - i);
        // Must come before parsing, which refuses a second '%': "%%d" would otherwise print a '%'
        // and then take "%d" as a conversion.
        if (format[at + 1] == L'%') {
            out.push_back(L'%');
            i = at + 2;
            continue;
        }
        Conversion conv;
        std::size_t next = ParseConversion(format, at + 1, conv);
        if (next == 0) {
            // Not a conversion: the '%' stands for itself.
            out.push_back(L'%');
            // Goes on right after the '%', so the refused text is copied as it stands: "5%, done"
            // comes out unchanged.
            i = at + 1;
            continue;
        }
        // Width, then precision, then the value: this is the order in which C passes them. A width
        // of -8 becomes the '-' flag and width 8. When the array has run out, the defaults mean no
        // padding and no precision.
        if (conv.widthStar) {
            int width = 0;
            source.NextInt(width);
            if (width < 0) {
                conv.flags.push_back('-');
                width = -width;
            }
            conv.width = width > 1000000 ? 1000000 : width;
        }
        if (conv.precisionStar) {
            int precision = -1;
            source.NextInt(precision);
            // A negative precision counts as not given, as in C.
            conv.precision = precision < 0 ? -1 : (precision > 1000000 ? 1000000 : precision);
        }
        KvFormatArg arg;
        // With no argument left, the conversion vanishes and the text after it still prints:
        // "%d-%d" with only 5 gives "5-".
        if (source.Next(conv, arg)) AppendConversion(out, conv, arg);
        i = next;
    }
}

} // namespace

// Uses the letters of KvFormatConversionClass, so the two can be compared. No kind answers 'c' or
// 'n'.
wchar_t KvFormatArg::GetClass() const {
    switch (m_kind) {
    case Signed:
    case Unsigned:
        return L'd';
    case Real:
        return L'f';
    case WideText:
    case NarrowText:
        return L's';
    case Pointer:
        return L'p';
    default:
        return 0;
    }
}

void KvFormatAppendArgs(std::wstring& out, LPCWSTR format, const KvFormatArg* args, std::size_t count) {
    ArraySource source(args, count);
    Format(out, format, source);
}

// The caller's list stays where it was, and the caller still has to end it.
void KvFormatAppendV(std::wstring& out, LPCWSTR format, va_list args) {
    VaListSource source(args);
    Format(out, format, source);
}

// Gives one letter per argument, in order: "%5.2f: %s" gives "fs". A star would take an argument
// of its own and break that pairing, so it answers false, as do "%n" and a '%' that starts no
// conversion. On false, classes holds the letters found so far; a null format is true with none.
bool KvFormatConversionClasses(LPCWSTR format, std::wstring& classes) {
    classes.clear();
    if (!format) return true;
    for (std::size_t i = 0; format[i];) {
        if (format[i] != L'%') {
            ++i;
            continue;
        }
        if (format[i + 1] == L'%') {
            i += 2;
            continue;
        }
        Conversion conv;
        std::size_t next = ParseConversion(format, i + 1, conv);
        if (next == 0 || conv.widthStar || conv.precisionStar || conv.conversion == L'n') return false;
        classes.push_back(KvFormatConversionClass(conv.conversion));
        i = next;
    }
    return true;
}
