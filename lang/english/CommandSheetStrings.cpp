// The English texts and icon of the command sheet: its caption, buttons, messages and
// the columns of the simplification candidates.
#include "EnglishResources.h"

static const KvEnglishStrings commandSheetStrings({
    {102, L"Feature Commands"},
    {103, L"Check at least one kind of feature to simplify."},
    {105, L"Another document is active now. Click OK to refresh the results for it, or Cancel to keep them as they are."},
    {2706, L"The command works on the active part document. Activate a part document, then press Refresh."},
    {2707, L"This part holds imported or base features; they are not searched."},
    {2708, L"Another document is active now. Click OK to search it instead, or Cancel to stop."},
    {2846, L"Run"},
    {2847, L"Stop"},
    {2848, L"Refresh"},
    {2868, L"Close"},
    {2999, L"Feature"},
    {3000, L"Description"},
    {3001, L"Size"},
    {3002, L"Limit"},
    {3003, L"Kind"},
    {3033, L"Component"},
    {3050, L"Selecting the features in their components..."},
});

// The sheet's small icon: a blue magnifier ring on white.
static const KvEnglishIcons commandSheetIcons({
    {316, 16, 16,
     [](int x, int y) -> DWORD {
         const int dx = x - 6, dy = y - 6;
         const int d = dx * dx + dy * dy;
         if (d >= 12 && d <= 25) return 0x00C05020;
         if (x >= 9 && y >= 9 && x - y >= -1 && x - y <= 1) return 0x00303030;
         return 0x00FFFFFF;
     }},
});
