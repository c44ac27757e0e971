// The English range messages of the unit and number edits: %1 the minimum, %2 the
// maximum, both as the edit shows them.
#include "EnglishResources.h"

static const KvEnglishStrings unitEditStrings({
    {2809, L"Enter a value greater than %1 and less than %2."},
    {2810, L"Enter a value from %1 to %2."},
});
