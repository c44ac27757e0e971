// Module resources with test registrations taking precedence.
#include "mfc/KvModuleResources.h"

#include <map>

namespace {
std::map<HINSTANCE, const KvResourceTable*>& RegisteredTables() {
    // Created at the first call, so a registration made while other statics are still being set up
    // finds a working map.
    static std::map<HINSTANCE, const KvResourceTable*> tables;
    return tables;
}
} // namespace

void KvRegisterModuleResources(HINSTANCE module, const KvResourceTable* table) {
    if (table)
        RegisteredTables()[module] = table;
    else
        RegisteredTables().erase(module);
}

const KvResourceTable* KvModuleResourceTable(HINSTANCE module) {
    if (!module) return nullptr;
    auto& tables = RegisteredTables();
    auto it = tables.find(module);
    // A registered table replaces the module's own completely; an id it lacks is not looked up
    // there.
    return it != tables.end() ? it->second : KvResourceTableOf(module);
}

const KvDialogTemplate* KvFindModuleDialogTemplate(HINSTANCE module, UINT id) {
    return KvFindDialogTemplate(KvModuleResourceTable(module), id);
}

bool KvModuleString(HINSTANCE module, UINT id, std::wstring& text) {
    const KvResourceString* entry = KvFindResourceString(KvModuleResourceTable(module), id);
    text = entry && entry->text ? entry->text : L"";
    // An entry with a null text still counts as found: true, with an empty text.
    return entry != nullptr;
}
