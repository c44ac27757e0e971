// The English texts of the shell and scale lists.
#include "EnglishResources.h"

static const KvEnglishStrings shellScaleListStrings({
    {2909, L"Scale About"},
    {2910, L"Scaling"},
    {2911, L"X Factor"},
    {2912, L"Y Factor"},
    {2913, L"Z Factor"},
    {2914, L"Max "},
    {2915, L"Min "},
    {2917, L"Thickness"},
    {2919, L"No"},
    {2920, L"Yes"},
});
