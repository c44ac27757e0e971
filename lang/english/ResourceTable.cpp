// The one export of the language resource library: its resource table, gathered from
// the area files.
#include "EnglishResources.h"

#include <algorithm>

namespace {
// A function-local static exists as soon as the first KvEnglishStrings constructor asks for it,
// even if that runs before this file's own statics are set up.
std::vector<KvResourceString>& StringParts() {
    static std::vector<KvResourceString> parts;
    return parts;
}
std::vector<KvDialogTemplate>& DialogParts() {
    static std::vector<KvDialogTemplate> parts;
    return parts;
}
} // namespace

KvEnglishStrings::KvEnglishStrings(std::initializer_list<KvResourceString> strings) {
    StringParts().insert(StringParts().end(), strings.begin(), strings.end());
}

KvEnglishDialogs::KvEnglishDialogs(std::initializer_list<KvDialogTemplate> dialogs) {
    DialogParts().insert(DialogParts().end(), dialogs.begin(), dialogs.end());
}

const std::vector<KvResourceString>& EnglishStrings() {
    // The first call fixes the table, so every area file must have added its strings by then.
    // Duplicate ids are kept side by side: 2732 comes from two of the list files, and their order
    // follows the order of registration, so such texts should agree.
    static const std::vector<KvResourceString> strings = [] {
        std::vector<KvResourceString> all = StringParts();
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }();
    return strings;
}

const std::vector<KvDialogTemplate>& EnglishDialogs() {
    static const std::vector<KvDialogTemplate> dialogs = [] {
        std::vector<KvDialogTemplate> all = DialogParts();
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        return all;
    }();
    return dialogs;
}

extern "C" KV_EXPORT const KvResourceTable* KvGetResourceTable() {
    // The table holds bare pointers into the three function-local vectors. They stay valid because
    // those vectors are const once built.
    static const KvResourceTable table = {
        KV_RESOURCE_TABLE_VERSION, EnglishStrings().data(), EnglishStrings().size(),
        EnglishDialogs().data(),   EnglishDialogs().size(), EnglishPictures().data(),
        EnglishPictures().size(),
    };
    return &table;
}
