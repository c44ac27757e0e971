// The English texts of the revolve lists.
#include "EnglishResources.h"

static const KvEnglishStrings revolveListStrings({
    {2732, L"Body"},
    {2764, L"One direction"},
    {2765, L"Mid plane"},
    {2766, L"Two directions"},
});
