// The English bitmaps and icons, gathered from the area files like the strings; drawn
// bitmaps are kept as 24-bit bitmap files.
#include "EnglishResources.h"

#include <algorithm>
#include <cstdint>
#include <deque>

namespace {
// Built on first use, because the constructors below run for static objects in other source files,
// whose initialisation order is not fixed.
std::vector<KvPicture>& PictureParts() {
    static std::vector<KvPicture> parts;
    return parts;
}
// The files the table points into; a deque never moves what it holds.
std::deque<std::vector<BYTE>>& Files() {
    static std::deque<std::vector<BYTE>> files;
    return files;
}

// Writes the low bytes of the value, lowest first, whatever the machine's own byte order: 54 in
// four bytes becomes 54, 0, 0, 0.
void Put(std::vector<BYTE>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<BYTE>(value >> (8 * i));
}

std::vector<BYTE> BitmapFile(const KvDrawnBitmap& bitmap) {
    constexpr std::size_t kHeaders = 14 + 40;
    // A negative size counts as zero, which leaves a file of 54 header bytes and no pixels.
    const int width = std::max(bitmap.width, 0), height = std::max(bitmap.height, 0);
    // The format pads each row to a multiple of four bytes: width 5 gives (15 + 3) / 4 * 4 = 16,
    // width 4 stays at 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t pixels = stride * static_cast<std::size_t>(height);
    std::vector<BYTE> file(kHeaders + pixels, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    Put(file, 10, kHeaders, 4);
    Put(file, 14, 40, 4);
    Put(file, 18, static_cast<std::uint32_t>(width), 4);
    Put(file, 22, static_cast<std::uint32_t>(height), 4);
    Put(file, 26, 1, 2);  // planes
    Put(file, 28, 24, 2); // bits per pixel
    Put(file, 34, static_cast<std::uint32_t>(pixels), 4);
    // Rows bottom up, each point blue, green, red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Without a colour function every point is white. Red sits in the low byte of the
            // colour, so the shifts below put blue first.
            const DWORD c = bitmap.colour ? bitmap.colour(x, y) : 0xFFFFFF;
            // For 5 by 2 points, y = 0 starts at 54 + 16 * 1 = 70 and y = 1 at 54.
            const std::size_t at = kHeaders + stride * static_cast<std::size_t>(height - 1 - y) + 3 * x;
            file[at] = static_cast<BYTE>(c >> 16);
            file[at + 1] = static_cast<BYTE>(c >> 8);
            file[at + 2] = static_cast<BYTE>(c);
        }
    return file;
}
} // namespace

KvEnglishBitmaps::KvEnglishBitmaps(std::initializer_list<KvDrawnBitmap> bitmaps) {
    for (const KvDrawnBitmap& bitmap : bitmaps) {
        // The reference names the copy held by the deque. The table entry keeps a bare pointer
        // into it, so a stored file must not be resized or removed.
        const std::vector<BYTE>& file = Files().emplace_back(BitmapFile(bitmap));
        PictureParts().push_back(KvPicture{bitmap.id, KvPictureBitmap, nullptr, file.data(), file.size()});
    }
}

KvEnglishIcons::KvEnglishIcons(std::initializer_list<KvDrawnBitmap> icons) {
    for (const KvDrawnBitmap& icon : icons) {
        // An icon is stored as the same kind of bitmap file; only the kind field tells the two
        // apart.
        const std::vector<BYTE>& file = Files().emplace_back(BitmapFile(icon));
        PictureParts().push_back(KvPicture{icon.id, KvPictureIcon, nullptr, file.data(), file.size()});
    }
}

const std::vector<KvPicture>& EnglishPictures() {
    // Copied and sorted once, on the first call, so a picture added after that does not appear.
    static const std::vector<KvPicture> pictures = [] {
        std::vector<KvPicture> all = PictureParts();
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
        });
        return all;
    }();
    return pictures;
}
