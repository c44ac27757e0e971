// The English string table: {id, text}, in id order. An id without an entry loads
// as empty text.
#include "EnglishResources.h"

const std::vector<KvResourceString>& EnglishStrings() {
    static const std::vector<KvResourceString> strings = {
    };
    return strings;
}
