// Numbers typed into the add-in's dialogs: the locale-free reader and the number
// edit's whole-text parse.
#include "FuzzSupport.h"

#include <cmath>
#include <string>

#include "com/KvNumberText.h"
#include "ui/dialogs/nrQOXEdit.h"

// Feeds one text, built from the input bytes, to the prefix reader, the whole-text parser and the
// dialog edit, then formats a finite result and parses it again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i)
        text.push_back(data[i] == 0xFF ? L'\u00A0' : wchar_t(data[i]));
    // Cuts at the first zero, where a c_str() reader stops: bytes 31 00 32 become "1", so size()
    // is 1 and comparable with read.
    text = text.c_str();
    double value = 0.0;
    const std::size_t read = KvReadNumber(text.c_str(), value);
    fuzz::Require(read <= text.size(), "the reader stays inside the text");
    double whole = 0.0;
    if (KvParseNumber(text, whole)) fuzz::Require(read == text.size(), "a whole number is read whole");
    double edit = 0.0;
    nrQOXEdit::ParseNumber(CString(text.c_str()), &edit);
    if (read > 0 && std::isfinite(value)) {
        double again = 0.0;
        const std::wstring fixed = KvFixedText(value, 6);
        // Only parsing must succeed; again is not compared with value.
        fuzz::Require(KvParseNumber(fixed, again), "a fixed text reads back");
    }
    return 0;
}
