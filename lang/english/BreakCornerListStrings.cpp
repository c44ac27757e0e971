// The English texts of the break corner list.
#include "EnglishResources.h"

static const KvEnglishStrings breakCornerListStrings({
    {2926, L"Chamfer"},
    {2927, L"Fillet"},
    {2928, L"Chamfer Distance"},
    {2929, L"Fillet Radius"},
});
