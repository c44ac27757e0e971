// The English resource table is gathered from one source file per area. Each area file
// holds its strings and templates in static storage and hands them over with a
// registrar at namespace scope:
//
//     static const KvEnglishStrings strings({{2835, L"..."}, ...});
//     static const KvEnglishDialogs dialogs({{319, L"...", ...}});
//
// The gathered lists are in id order; an id given by two areas shows as two equal
// neighbours (the resource tests look for them).
#pragma once

#include "win/ResourceTable.h"

#include <initializer_list>
#include <vector>

struct KvEnglishStrings {
    KvEnglishStrings(std::initializer_list<KvResourceString> strings);
};
struct KvEnglishDialogs {
    KvEnglishDialogs(std::initializer_list<KvDialogTemplate> dialogs);
};

const std::vector<KvResourceString>& EnglishStrings();
const std::vector<KvDialogTemplate>& EnglishDialogs();
const std::vector<KvPicture>& EnglishPictures();
