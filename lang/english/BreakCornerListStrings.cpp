// The English texts of the break corner list. Its kind-2 text, 2927, is also the noun of
// the simplification's chamfer records and stands with them.
#include "EnglishResources.h"

static const KvEnglishStrings breakCornerListStrings({
    {2926, L"Chamfer"},
    {2928, L"Chamfer Distance"},
    {2929, L"Fillet Radius"},
});
