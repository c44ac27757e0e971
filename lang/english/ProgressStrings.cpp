// The English texts of the progress reporter. Step texts take %1 (done) and %2 (total);
// the count texts one integer.
#include "EnglishResources.h"

static const KvEnglishStrings progressStrings({
    {2835, L"Finding features..."},
    {2836, L"Modifying features..."},
    {2837, L"Suppressing features..."},
    {2838, L"%d features selected"},
    {2839, L"Finding: feature %1 of %2"},
    {2840, L"Modifying: feature %1 of %2"},
    {2841, L"Suppressing: feature %1 of %2"},
    {2842, L"%d features found"},
    {2843, L"%d features modified"},
    {2844, L"%d features suppressed"},
    {2845, L"%d results"},
    {2861, L"Unsuppressing features..."},
    {2862, L"Unsuppressing: feature %1 of %2"},
    {2863, L"%d features unsuppressed"},
    {2988, L"Selecting features..."},
    {3044, L"Component %1 of %2"},
    {3045, L"Walking the assembly's components..."},
});
