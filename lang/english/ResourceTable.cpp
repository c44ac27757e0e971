// The one export of the language resource library: its resource table.
#include "EnglishResources.h"

extern "C" KV_EXPORT const KvResourceTable* KvGetResourceTable() {
    static const KvResourceTable table = {
        KV_RESOURCE_TABLE_VERSION, EnglishStrings().data(), EnglishStrings().size(),
        EnglishDialogs().data(),   EnglishDialogs().size(), EnglishPictures().data(),
        EnglishPictures().size(),
    };
    return &table;
}
