// The English texts of the simple-hole and hole-wizard lists.
#include "EnglishResources.h"

static const KvEnglishStrings holeListStrings({
    {2726, L"Draft Direction"},
    {2727, L"C'Bore Dia."},
    {2728, L"C'Bore Depth"},
    {2729, L"C'Sink Dia."},
    {2730, L"C'Sink Angle"},
    {2755, L"Simple"},
    {2756, L"Outward"},
    {2757, L"Inward"},
    {2762, L"Legacy"},
});
