// The English resource table is gathered from one source file per area. Each area file
// holds its strings and templates in static storage and hands them over with a
// registrar at namespace scope:
//
//     static const KvEnglishStrings strings({{2835, L"..."}, ...});
//     static const KvEnglishDialogs dialogs({{319, L"...", ...}});
//     static const KvEnglishBitmaps bitmaps({{352, 32, 16, [](int x, int y) { ... }}});
//
// A bitmap is drawn once, when the library loads, into a bitmap file the table keeps.
//
// The gathered lists are in id order; an id given by two areas shows as two equal
// neighbours (the resource tests look for them).
#pragma once

#include "win/ResourceTable.h"

#include <functional>
#include <initializer_list>
#include <vector>

struct KvEnglishStrings {
    KvEnglishStrings(std::initializer_list<KvResourceString> strings);
};
struct KvEnglishDialogs {
    KvEnglishDialogs(std::initializer_list<KvDialogTemplate> dialogs);
};
// A picture drawn point by point: the colour (0x00BBGGRR) of each point, y downwards.
struct KvDrawnBitmap {
    UINT id;
    int width;
    int height;
    std::function<DWORD(int x, int y)> colour;
};
struct KvEnglishBitmaps {
    KvEnglishBitmaps(std::initializer_list<KvDrawnBitmap> bitmaps);
};
// Icons are drawn the same way (their ids are apart from the bitmaps').
struct KvEnglishIcons {
    KvEnglishIcons(std::initializer_list<KvDrawnBitmap> icons);
};

const std::vector<KvResourceString>& EnglishStrings();
const std::vector<KvDialogTemplate>& EnglishDialogs();
const std::vector<KvPicture>& EnglishPictures();
