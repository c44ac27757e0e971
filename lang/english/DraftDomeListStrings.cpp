// The English texts of the draft and dome lists.
#include "EnglishResources.h"

static const KvEnglishStrings draftDomeListStrings({
    {2717, L"Distance"},
    {2718, L"Angle"},
    {2741, L"Neutral Plane"},
    {2742, L"Parting Line"},
    {2993, L"Step Draft"},
});
