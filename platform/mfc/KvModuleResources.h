// Resources of a module as the window layer reads them: from a table registered for
// the module handle (tests give a made-up handle one, so that no library needs test
// resources), else from the module's own exported table.
#pragma once

#include "win/ResourceTable.h"

#include <string>

// null removes the registration.
void KvRegisterModuleResources(HINSTANCE module, const KvResourceTable* table);
const KvResourceTable* KvModuleResourceTable(HINSTANCE module);
const KvDialogTemplate* KvFindModuleDialogTemplate(HINSTANCE module, UINT id);
// The text of string `id`; false (and an empty text) when the module has none.
bool KvModuleString(HINSTANCE module, UINT id, std::wstring& text);
