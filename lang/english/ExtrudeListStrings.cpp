// The English texts of the extrude lists: column titles, start and end conditions,
// directions and thin walls.
#include "EnglishResources.h"

static const KvEnglishStrings extrudeListStrings({
    {2719, L"Direction"},     {2721, L"Draft Angle"},    {2722, L"Thin"},
    {2723, L"Thickness"},     {2725, L"End Condition"},  {2749, L"Mid Plane"},
    {2750, L"One Direction"}, {2751, L"Two Directions"}, {2752, L" / "},
    {2753, L"Thin"},          {2754, L"Solid"},          {2948, L"Mid-Plane"},
    {2949, L"Two-Direction"}, {2950, L"Thin Type"},      {2980, L"Start"},
    {2991, L"Up To Body"},    {3053, L"Sketch Plane"},   {3054, L"Surface/Face/Plane"},
    {3055, L"Vertex"},        {3056, L"Offset"},         {3059, L"One-Direction"},
});
