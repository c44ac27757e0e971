// The English texts of the sweep lists.
#include "EnglishResources.h"

// Ids may have gaps, and 3031 and 3032 can stand here with their list, because the gathered table
// is sorted later.
static const KvEnglishStrings sweepListStrings({
    {2933, L"Orientation"},
    {2937, L"Path Tangent"},
    {2939, L"All Faces"},
    {2940, L"Follow Path"},
    {2941, L"Keep Normal Constant"},
    {2942, L"Follow Path and 1st Guide Curve"},
    {2943, L"Follow 1st and 2nd Guide Curves"},
    {3031, L"Twist Along Path"},
    {3032, L"Twist Along Path with Normal Constant"},
});
