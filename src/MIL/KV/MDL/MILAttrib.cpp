/*
 * Ties C++ objects to host entities through a text attribute. The constructor draws a handle,
 * enters the object in a table and writes the handle as text on the entity; Find reads that text
 * back and looks the handle up. The mark drawn for each run makes texts stored under another mark
 * fail to match, since their handles mean nothing in this table.
 */
#include "MIL/KV/MDL/MILAttrib.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>

namespace {

// Holds plain pointers and owns none of them; the constructor enters an object and the destructor
// takes it out.
std::unordered_map<std::uint32_t, MILAttrib*>& Table() {
    static std::unordered_map<std::uint32_t, MILAttrib*> table;
    return table;
}

std::uint32_t NextHandle() {
    static std::uint32_t last = 0;
    // Handles are not reused while their object lives; 0 is never one.
    do {
        ++last;
    } while (last == 0 || Table().count(last));
    return last;
}

// "<mark>:" with the mark of this run, drawn once; 0 is never a mark.
const std::string& RunPrefix() {
    static const std::string prefix = [] {
        std::random_device entropy;
        std::uint32_t mark = 0;
        while (mark == 0)
            mark = static_cast<std::uint32_t>(entropy());
        char text[16];
        std::snprintf(text, sizeof text, "%x:", static_cast<unsigned>(mark));
        return std::string(text);
    }();
    return prefix;
}

} // namespace

std::string MILAttrib::HandleText(std::uint32_t handle) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(handle));
    return RunPrefix() + digits;
}

// The handle of a text in exactly the form HandleText writes with this run's mark.
bool MILAttrib::ReadHandle(const char* text, std::uint32_t& handle) {
    const std::string& prefix = RunPrefix();
    if (std::strncmp(text, prefix.c_str(), prefix.size()) != 0) return false;
    const char* digits = text + prefix.size();
    const size_t n = std::strlen(digits);
    // Eight hex digits are the most a 32-bit handle needs, so value cannot overflow. The digits
    // "1f" give 1 * 16 + 15 = 31.
    if (n == 0 || n > 8) return false;
    std::uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = digits[i];
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return false;
    }
    // Leading zeros are not a form the writer makes.
    if (HandleText(value) != text) return false;
    handle = value;
    return true;
}

MILAttrib::MILAttrib(const MDLEntity& entity, const MDLAttribDef* definition) : m_handle(NextHandle()) {
    Table()[m_handle] = this;
    SetAttribText(HandleText(m_handle).c_str(), entity, definition);
}

MILAttrib::~MILAttrib() {
    // Only the table entry goes; the text on the entity is not removed here.
    Table().erase(m_handle);
}

MILAttrib* MILAttrib::Find(const MDLEntity& entity, const MDLAttribDef* definition) {
    const std::unique_ptr<char[]> text = GetAttribText(entity, definition);
    std::uint32_t handle = 0;
    if (!text || !ReadHandle(text.get(), handle)) return nullptr;
    const auto found = Table().find(handle);
    return found == Table().end() ? nullptr : found->second;
}

MILAttrib* MILAttrib::Detach(const MDLEntity& entity, const MDLAttribDef* definition, bool deleteIt,
                             unsigned char* removed) {
    // Has to come before RemoveAttrib, because the object is found through the very text that call
    // removes.
    MILAttrib* object = Find(entity, definition);
    if (!object) return nullptr;
    const unsigned char answer = RemoveAttrib(entity, definition);
    // Written only for a non-zero answer, so callers set their variable first, as Remove does.
    if (answer && removed) *removed = answer;
    if (!deleteIt) return object;
    // Deletion does not depend on RemoveAttrib's answer. A null return therefore means either that
    // no object was found or that it was deleted.
    delete object;
    return nullptr;
}

unsigned char MILAttrib::Remove(const MDLEntity& entity, const MDLAttribDef* definition) {
    unsigned char removed = 0;
    // With deleteIt false the object stays alive and in the table.
    Detach(entity, definition, false, &removed);
    return removed;
}
