// The English texts of the simple-hole and hole-wizard lists.
#include "EnglishResources.h"

static const KvEnglishStrings holeListStrings({
    {2726, L"Draft Direction"},
    {2755, L"Simple"},
    {2756, L"Outward"},
    {2757, L"Inward"},
});
