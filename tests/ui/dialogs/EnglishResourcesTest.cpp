// The English library gathers its texts, templates and pictures from one file per
// area: no id may come from two of them, no template may give a control id twice, and
// every drawn picture is a bitmap file of its size.
#include "support/LoadedAddinTest.h"

#include "win/ResourceTable.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// Both tests load the built English library, get its resource table and read the entries directly,
// without opening a window. The first checks ids across strings, templates, controls and pictures,
// the second the headers and sizes of the hole wizard bitmaps. The table and the picture bytes lie
// in the library, so it is freed last.
TEST(EnglishResourcesTest, NoIdIsGivenTwice) {
    HMODULE library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
    ASSERT_NE(library, nullptr);
    const KvResourceTable* table = KvResourceTableOf(library);
    ASSERT_NE(table, nullptr);
    // Strictly rising neighbours prove in one pass that the ids are sorted and that none occurs
    // twice. Starting at 1 keeps the look back valid, and an empty table passes.
    for (std::size_t i = 1; i < table->stringCount; ++i)
        EXPECT_LT(table->strings[i - 1].id, table->strings[i].id) << "string " << table->strings[i].id;
    for (std::size_t i = 1; i < table->dialogCount; ++i)
        EXPECT_LT(table->dialogs[i - 1].id, table->dialogs[i].id) << "template " << table->dialogs[i].id;
    for (std::size_t i = 0; i < table->dialogCount; ++i) {
        const KvDialogTemplate& dialog = table->dialogs[i];
        std::set<UINT> ids;
        for (std::size_t c = 0; c < dialog.controlCount; ++c) {
            const UINT id = dialog.controls[c].id;
            // 0xFFFF is the shared id of static controls that no code addresses, so it may repeat
            // within a template.
            if (id == 0xFFFF) continue;
            EXPECT_TRUE(ids.insert(id).second) << "template " << dialog.id << " control " << id;
        }
    }
    for (std::size_t i = 1; i < table->pictureCount; ++i) {
        const KvPicture& a = table->pictures[i - 1];
        const KvPicture& b = table->pictures[i];
        // Pictures are ordered by kind first, so the same id may occur again under another kind.
        EXPECT_TRUE(a.kind < b.kind || (a.kind == b.kind && a.id < b.id)) << "picture " << b.id;
    }
    FreeLibrary(library);
}

TEST(EnglishResourcesTest, TheHoleWizardPicturesAreBitmapFilesOfTheirSize) {
    HMODULE library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
    ASSERT_NE(library, nullptr);
    const KvResourceTable* table = KvResourceTableOf(library);
    std::vector<UINT> ids;
    for (UINT id = 342; id <= 359; ++id)
        if (id != 353 && id != 354) ids.push_back(id);
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        const KvPicture* picture = KvFindPicture(table, KvPictureBitmap, id);
        ASSERT_NE(picture, nullptr);
        // A bitmap file starts with a 14-byte file header and a 40-byte info header. The reads
        // below stay within those 54 bytes, so this must be checked first.
        ASSERT_GE(picture->size, 54u);
        std::int32_t width = 0, height = 0;
        std::uint32_t fileSize = 0;
        std::uint16_t bits = 0;
        // The fields are copied out because their offsets in the byte array need not be aligned
        // for a direct read.
        std::memcpy(&fileSize, picture->bytes + 2, 4);
        std::memcpy(&width, picture->bytes + 18, 4);
        std::memcpy(&height, picture->bytes + 22, 4);
        std::memcpy(&bits, picture->bytes + 28, 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture->bytes), 2), "BM");
        EXPECT_EQ(fileSize, picture->size);
        EXPECT_EQ(bits, 24);
        // The grid's strip holds two 16-pixel images.
        EXPECT_EQ(width, id == 352 ? 32 : 64);
        EXPECT_EQ(height, id == 352 ? 16 : 64);
        // Bitmap rows are padded to a multiple of four bytes. A 64-pixel row takes 192 bytes, so a
        // picture has 54 + 192 * 64 = 12342 bytes; the strip has 54 + 96 * 16 = 1590.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        EXPECT_EQ(picture->size, 54 + stride * static_cast<std::size_t>(height));
    }
    FreeLibrary(library);
}
