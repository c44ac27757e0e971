// The English texts of the revolve and rib lists.
#include "EnglishResources.h"

static const KvEnglishStrings revolveRibListStrings({
    {2732, L"Body"},
    {2733, L"Thickness"},
    {2764, L"One direction"},
    {2765, L"Mid plane"},
    {2766, L"Two directions"},
});
