#include "MIL/KV/MDL/MILAttrib.h"

#include <cstdio>
#include <unordered_map>

namespace {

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

} // namespace

MILAttrib::MILAttrib(const MDLEntity& entity, const MDLAttribDef* definition) : m_handle(NextHandle()) {
    Table()[m_handle] = this;
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(m_handle));
    SetAttribText(text, entity, definition);
}

MILAttrib::~MILAttrib() {
    Table().erase(m_handle);
}

MILAttrib* MILAttrib::Find(const MDLEntity& entity, const MDLAttribDef* definition) {
    const std::unique_ptr<char[]> text = GetAttribText(entity, definition);
    unsigned handle = 0;
    if (!text || std::sscanf(text.get(), "%x", &handle) != 1) return nullptr;
    const auto found = Table().find(handle);
    return found == Table().end() ? nullptr : found->second;
}

MILAttrib* MILAttrib::Detach(const MDLEntity& entity, const MDLAttribDef* definition, bool deleteIt,
                             unsigned char* removed) {
    MILAttrib* object = Find(entity, definition);
    if (!object) return nullptr;
    const unsigned char answer = RemoveAttrib(entity, definition);
    if (answer && removed) *removed = answer;
    if (!deleteIt) return object;
    delete object;
    return nullptr;
}

unsigned char MILAttrib::Remove(const MDLEntity& entity, const MDLAttribDef* definition) {
    unsigned char removed = 0;
    Detach(entity, definition, false, &removed);
    return removed;
}
