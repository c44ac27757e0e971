/*
 * Fills a format only when three descriptions of the arguments agree: the classes the caller
 * names, the arguments really passed and the conversions found in the format. The named classes
 * are held against the arguments first, then against the format. One mismatch anywhere and the
 * format text itself becomes the result.
 */
#include "mfc/KvFormatChecked.h"

#include <string>

namespace {

wchar_t ExpectedClass(wchar_t letter) {
    wchar_t cls = KvFormatConversionClass(letter);
    // 'n' has a class of its own, but turning it into 0 makes Acceptable refuse it like an unknown
    // letter.
    return cls == L'n' ? 0 : cls;
}

bool ArgumentFits(wchar_t expectedClass, const KvFormatArg& arg) {
    wchar_t argClass = arg.GetClass();
    switch (expectedClass) {
    case L'c':
        return argClass == L'd';
    case L'f':
        // An integer may fill a real: class 'f' accepts 3 as well as 3.0, while 'd' refuses 3.0.
        return argClass == L'f' || argClass == L'd';
    case L's':
        return argClass == L's';
    default:
        return argClass == expectedClass;
    }
}

bool Acceptable(LPCTSTR format, LPCTSTR expected, const KvFormatArg* args, std::size_t count) {
    std::wstring classes;
    if (!KvFormatConversionClasses(format, classes)) return false;
    std::wstring wanted;
    for (LPCTSTR p = expected ? expected : L""; *p; ++p) {
        wchar_t c = ExpectedClass(*p);
        if (!c) {
            ASSERT(!"unknown argument class");
            return false;
        }
        wanted.push_back(c);
    }
    if (wanted.size() != count) {
        ASSERT(!"the arguments do not match the classes named");
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!ArgumentFits(wanted[i], args[i])) {
            ASSERT(!"the arguments do not match the classes named");
            return false;
        }
    }
    // Number and order both count: "sd" accepts "%s: %5d" but refuses "%d %s" and a lone "%s".
    return classes == wanted;
}

} // namespace

bool KvFormatCheckedArgs(CString& out, LPCTSTR format, LPCTSTR expected, const KvFormatArg* args,
                         std::size_t count) {
    if (!Acceptable(format, expected, args, count)) {
        out = format;
        return false;
    }
    // Filled apart from out, because an argument may point into the text that out still holds.
    std::wstring text;
    KvFormatAppendArgs(text, format, args, count);
    out = text.c_str();
    return true;
}
