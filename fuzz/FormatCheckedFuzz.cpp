// The checked formatter given a format text from outside: any text is either filled
// with the arguments it names or answered as it stands, and nothing reads past it.
#include "FuzzSupport.h"

#include <string>

#include "mfc/KvFormatChecked.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the call site; the rest is the format, one character per
    // byte, with 0xFE and 0xFF standing for characters beyond one byte.
    std::wstring format;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t b = data[i];
        format.push_back(b == 0xFF ? L'\u20AC' : b == 0xFE ? wchar_t(0x1F600) : wchar_t(b));
    }
    const std::wstring shown = format.c_str();
    CString out;
    const CString name(L"Fillet1");
    bool filled = false;
    switch (data[0] % 8) {
    case 0:
        filled = KvFormatChecked(out, format.c_str(), L"");
        break;
    case 1:
        filled = KvFormatChecked(out, format.c_str(), L"s", name);
        break;
    case 2:
        filled = KvFormatChecked(out, format.c_str(), L"d", -12345);
        break;
    case 3:
        filled = KvFormatChecked(out, format.c_str(), L"f", 2.5);
        break;
    case 4:
        filled = KvFormatChecked(out, format.c_str(), L"sd", "narrow", 7u);
        break;
    case 5:
        filled = KvFormatChecked(out, format.c_str(), L"fs", 1e300, name);
        break;
    case 6:
        filled = KvFormatChecked(out, format.c_str(), L"cp", L'x', static_cast<const void*>(&out));
        break;
    default:
        filled = KvFormatChecked(out, format.c_str(), L"dsfd", 1LL << 40, L"wide", -0.0, 0);
        break;
    }
    if (!filled) fuzz::Require(shown == out.GetString(), "a refused format is answered as it stands");
    return 0;
}
