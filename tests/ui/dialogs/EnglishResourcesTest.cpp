// The English library gathers its texts and templates from one file per area: no id
// may come from two of them, and no template may give a control id twice.
#include "support/LoadedAddinTest.h"

#include "win/ResourceTable.h"

#include <set>

TEST(EnglishResourcesTest, NoIdIsGivenTwice) {
    HMODULE library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
    ASSERT_NE(library, nullptr);
    const KvResourceTable* table = KvResourceTableOf(library);
    ASSERT_NE(table, nullptr);
    for (std::size_t i = 1; i < table->stringCount; ++i)
        EXPECT_LT(table->strings[i - 1].id, table->strings[i].id) << "string " << table->strings[i].id;
    for (std::size_t i = 1; i < table->dialogCount; ++i)
        EXPECT_LT(table->dialogs[i - 1].id, table->dialogs[i].id) << "template " << table->dialogs[i].id;
    for (std::size_t i = 0; i < table->dialogCount; ++i) {
        const KvDialogTemplate& dialog = table->dialogs[i];
        std::set<UINT> ids;
        for (std::size_t c = 0; c < dialog.controlCount; ++c) {
            const UINT id = dialog.controls[c].id;
            if (id != 0xFFFF) EXPECT_TRUE(ids.insert(id).second) << "template " << dialog.id << " control " << id;
        }
    }
    FreeLibrary(library);
}
