// The parts of the English resource table, one source file each, gathered by
// ResourceTable.cpp.
#pragma once

#include "win/ResourceTable.h"

#include <vector>

const std::vector<KvResourceString>& EnglishStrings();
const std::vector<KvDialogTemplate>& EnglishDialogs();
const std::vector<KvPicture>& EnglishPictures();
