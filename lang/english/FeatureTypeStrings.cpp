// The feature-type names of the command sheet's pages; the part handler chooses its
// search list by them.
#include "EnglishResources.h"

static const KvEnglishStrings featureTypeStrings({
    {2797, L"Simple Holes"},
    {2798, L"Hole Wizard Holes"},
    {2799, L"Fillets"},
    {2800, L"Variable Radius Fillets"},
    {2801, L"Chamfers"},
    {2802, L"Drafts"},
    {2803, L"Ribs"},
    {2804, L"Extruded Bosses"},
    {2805, L"Extruded Cuts"},
    {2806, L"Revolved Bosses"},
    {2807, L"Revolved Cuts"},
    {2808, L"Domes"},
    {2870, L"Mirrors"},
    {2873, L"Table Driven Patterns"},
    {2879, L"Sketch Driven Patterns"},
    {2884, L"Circular Patterns"},
    {2885, L"Linear Patterns"},
    {2900, L"Shells"},
    {2903, L"Scales"},
    {2921, L"Swept Bosses"},
    {2922, L"Swept Cuts"},
    {2923, L"Lofted Bosses"},
    {2924, L"Lofted Cuts"},
    {2974, L"Curve Driven Patterns"},
});
