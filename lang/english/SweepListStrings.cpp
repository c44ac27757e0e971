// The English texts of the sweep lists.
#include "EnglishResources.h"

static const KvEnglishStrings sweepListStrings({
    {2931, L"Start Tangency"},
    {2932, L"End Tangency"},
    {2933, L"Orientation"},
    {2934, L"Guide Curves"},
    {2936, L"None"},
    {2937, L"Normal to Profile"},
    {2938, L"Direction Vector"},
    {2939, L"All Faces"},
    {2940, L"Follow Path"},
    {2941, L"Keep Normal Constant"},
    {2942, L"Follow Path and 1st Guide Curve"},
    {2943, L"Follow 1st and 2nd Guide Curves"},
    {2946, L"One-Direction"},
    {2947, L"Reverse"},
    {2969, L"D1 "},
    {2970, L"D2 "},
    {3031, L"Twist Along Path"},
    {3032, L"Twist Along Path with Normal Constant"},
});
