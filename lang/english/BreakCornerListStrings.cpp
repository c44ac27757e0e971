// The English texts of the break corner list.
#include "EnglishResources.h"

static const KvEnglishStrings breakCornerListStrings({
    {2926, L"Chamfer"},
    // 2927, the round kind's text, is also the word after a chamfer's kind text in the
    // simplification's type texts: it is given once, in SimplifyStrings.cpp.
    {2928, L"Chamfer Distance"},
    {2929, L"Fillet Radius"},
});
