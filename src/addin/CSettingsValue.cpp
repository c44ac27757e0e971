/*
 * Turns one named setting into one registry value and back. Each Save or Load opens the settings
 * key for itself, does one transfer through the helpers below and closes the handle again, so no
 * handle outlives a call. The numeric types go through the DWORD helpers, the double as raw bytes,
 * and strings, points and rectangles share the text helpers. Loads change the member only after
 * the whole read has passed its checks.
 */
#include "addin/CSettingsValue.h"

#include "addin/CSettingsKey.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CSettingsValue, CObject)

namespace {

// The key of a value's save or load, closed at scope end.
class OpenedKey {
public:
    // OpenKey creates a path that is missing, so a load can also bring the key into being.
    explicit OpenedKey(CSettingsKey& key) : m_key(key.OpenKey()) {}
    ~OpenedKey() {
        if (m_key) RegCloseKey(m_key);
    }
    // Not copyable: two holders of one handle would close it twice.
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key;
};

// size is in bytes, not characters. False when the key can't be opened or the registry refuses the
// value.
bool WriteValue(CSettingsKey& key, const CString& name, DWORD type, const void* data, size_t size) {
    OpenedKey opened(key);
    if (!opened.Get()) return false;
    return RegSetValueExW(opened.Get(), name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
}

bool WriteDword(CSettingsKey& key, const CString& name, DWORD value) {
    return WriteValue(key, name, REG_DWORD, &value, sizeof value);
}

bool ReadDword(CSettingsKey& key, const CString& name, DWORD& value) {
    OpenedKey opened(key);
    return opened.Get() && KvRegQueryDword(opened.Get(), name, value);
}

bool WriteText(CSettingsKey& key, const CString& name, const CString& text) {
    // The registry wants bytes including the terminator: "10 20" has 5 characters, so (5 + 1) * 2
    // = 12 bytes.
    const size_t size = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(WCHAR);
    return WriteValue(key, name, REG_SZ, static_cast<LPCTSTR>(text), size);
}

// A REG_SZ value whose data is whole characters ending with the terminator; any other
// reads as absent.
bool ReadText(CSettingsKey& key, const CString& name, CString& text) {
    OpenedKey opened(key);
    if (!opened.Get()) return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no buffer this call only reports type and size, which decide whether the data is fit to
    // read and how large the buffer must be.
    if (RegQueryValueExW(opened.Get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    // The zero test also keeps buffer.back() below from being used on an empty vector.
    if (type != REG_SZ || size == 0 || size % sizeof(WCHAR) != 0) return false;
    std::vector<WCHAR> buffer(size / sizeof(WCHAR));
    // size goes in as the capacity and comes back as the length read; a value that shrank between
    // the two queries fails the comparison.
    if (RegQueryValueExW(opened.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        size != buffer.size() * sizeof(WCHAR) || buffer.back() != L'\0')
        return false;
    // Assigned only here, since CStringValue::Load passes its member directly. The copy ends at
    // the first terminator in the data.
    text = buffer.data();
    return true;
}

// Exactly `count` 32-bit numbers separated by blanks, nothing else.
bool ScanNumbers(const CString& text, int32_t* values, int count) {
    const std::string narrow = KvWideToUtf8(static_cast<LPCTSTR>(text));
    const char* p = narrow.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtoll skips the blanks before a number and stops after its last digit. Parsing in 64
        // bits lets the range test see values such as 3000000000 instead of a wrapped result.
        const long long value = std::strtoll(p, &end, 10);
        if (end == p || value < INT32_MIN || value > INT32_MAX) return false;
        values[i] = static_cast<int32_t>(value);
        p = end;
    }
    while (*p == ' ')
        ++p;
    // Anything left over rejects the text: "10 20 30" read with count 2 stops at the 3.
    return *p == '\0';
}

} // namespace

// The base has no data to store, yet it can't be abstract because DYNCREATE must be able to
// construct it.
bool CSettingsValue::Save(CSettingsKey&) {
    return false;
}

bool CSettingsValue::Load(CSettingsKey&) {
    return false;
}

bool CIntValue::Save(CSettingsKey& key) {
    return WriteDword(key, m_name, static_cast<DWORD>(m_value));
}

bool CIntValue::Load(CSettingsKey& key) {
    DWORD value = 0;
    if (!ReadDword(key, m_name, value)) return false;
    m_value = static_cast<int32_t>(value);
    return true;
}

bool CShortValue::Save(CSettingsKey& key) {
    // Widened with its sign, so -1 is stored as 0xFFFFFFFF.
    return WriteDword(key, m_name, static_cast<DWORD>(static_cast<int32_t>(m_value)));
}

bool CShortValue::Load(CSettingsKey& key) {
    DWORD value = 0;
    if (!ReadDword(key, m_name, value)) return false;
    // Keeps the low 16 bits: 0xFFFFFFFF gives -1 again, and 0x00012345 gives 0x2345.
    m_value = static_cast<short>(value & 0xFFFFu);
    return true;
}

bool CColorValue::Save(CSettingsKey& key) {
    return WriteDword(key, m_name, m_value);
}

bool CColorValue::Load(CSettingsKey& key) {
    DWORD value = 0;
    if (!ReadDword(key, m_name, value)) return false;
    m_value = value;
    return true;
}

bool CDoubleValue::Save(CSettingsKey& key) {
    // The raw bytes bring back the exact double, with no rounding through text.
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &m_value, sizeof bytes);
    return WriteValue(key, m_name, REG_BINARY, bytes, sizeof bytes);
}

bool CDoubleValue::Load(CSettingsKey& key) {
    OpenedKey opened(key);
    double value = 0.0;
    if (!opened.Get() || !KvRegQueryBinary(opened.Get(), m_name, &value, sizeof value)) return false;
    m_value = value;
    return true;
}

bool CStringValue::Save(CSettingsKey& key) {
    return WriteText(key, m_name, m_value);
}

bool CStringValue::Load(CSettingsKey& key) {
    return ReadText(key, m_name, m_value);
}

bool CPointValue::Save(CSettingsKey& key) {
    CString text;
    text.Format(L"%d %d", m_x, m_y);
    return WriteText(key, m_name, text);
}

bool CPointValue::Load(CSettingsKey& key) {
    CString text;
    int32_t values[2];
    // Scanned into a local array first, so a text whose second number is bad does not change m_x
    // alone.
    if (!ReadText(key, m_name, text) || !ScanNumbers(text, values, 2)) return false;
    m_x = values[0];
    m_y = values[1];
    return true;
}

bool CRectValue::Save(CSettingsKey& key) {
    CString text;
    text.Format(L"%d %d %d %d", m_left, m_top, m_right, m_bottom);
    return WriteText(key, m_name, text);
}

bool CRectValue::Load(CSettingsKey& key) {
    CString text;
    int32_t values[4];
    if (!ReadText(key, m_name, text) || !ScanNumbers(text, values, 4)) return false;
    m_left = values[0];
    m_top = values[1];
    m_right = values[2];
    m_bottom = values[3];
    return true;
}
