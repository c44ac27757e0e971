// The English texts of the constant- and variable-radius fillet lists.
#include "EnglishResources.h"

static const KvEnglishStrings filletListStrings({
    {2734, L"Matching"},
    {2768, L"Variable radius"},
    {2770, L"Max "},
    {2771, L"Min "},
    {2772, L"R "},
    {3015, L"Smooth"},
    {3057, L"Straight"},
    {3058, L"Transition"},
});
