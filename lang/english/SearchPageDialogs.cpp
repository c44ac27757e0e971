// The English Find (template 156), Modify (157) and Suppress (133) pages of the command
// sheet, and the texts those pages show: their categories and questions.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Expands to four controls in two rows 20 units apart. With categoryY 12 the labels stand at 12
// and 32, and the combo boxes two units higher at 10 and 30, which lines up their texts.
#define KV_SEARCH_CHOICE(categoryY)                                                                          \
    Label(650, L"Category:", 10, categoryY), Choice(596, 80, categoryY - 2, nullptr, 0, 120),                \
        Label(651, L"Feature type:", 10, categoryY + 20), Choice(1087, 80, categoryY + 18, nullptr, 0, 120)
// Both boxes share one row: the first ends at 10 + 100 = 110 and the second starts at 115.
#define KV_INCLUDE_CHECKS(y)                                                                                 \
    Check(180, L"Include &suppressed", 10, y, 100), Check(181, L"Include &unsuppressed", 115, y, 110)

const KvDialogControl kSearchFindControls[] = {
    KV_SEARCH_CHOICE(12),
    Push(1019, L"&Parameters...", 80, 52, 70),
    KV_INCLUDE_CHECKS(75),
};

// The first three entries repeat the Find page's controls with the same ids and places; the modify
// controls start below them at 95.
const KvDialogControl kSearchModifyControls[] = {
    KV_SEARCH_CHOICE(12),
    Push(1019, L"&Parameters...", 80, 52, 70),
    KV_INCLUDE_CHECKS(75),
    // The second pair shows what the first chose, next to the replacement buttons.
    {WC_COMBOBOX, 1021, L"", WS_VISIBLE | WS_DISABLED | CBS_DROPDOWNLIST, 10, 95, 80, 80, 0},
    {WC_COMBOBOX, 1088, L"", WS_VISIBLE | WS_DISABLED | CBS_DROPDOWNLIST, 95, 95, 110, 80, 0},
    Push(1035, L"&Replacement values...", 10, 115, 95),
    Push(1008, L"Modify &selected", 110, 115, 70),
    Push(1020, L"Modify &all", 185, 115, 50),
};

// The marked letters on this page are P, S, U, E, L and T, each used once; a new button needs a
// letter outside that set.
const KvDialogControl kSuppressControls[] = {
    KV_SEARCH_CHOICE(12),
    Push(1019, L"&Parameters...", 80, 52, 70),
    KV_INCLUDE_CHECKS(75),
    Push(1030, L"Suppress s&elected", 10, 95, 80),
    Push(1031, L"Suppress a&ll", 95, 95, 80),
    Push(1032, L"Unsuppress selec&ted", 10, 115, 80),
    Push(1033, L"Unsuppress all", 95, 115, 80),
};

#undef KV_SEARCH_CHOICE
#undef KV_INCLUDE_CHECKS
} // namespace

// The count comes from sizeof, so a control added to an array is counted by itself; this works
// only for a true array, not for a pointer. The page is 240 units wide, and the widest row, on the
// Modify page, ends at 185 + 50 = 235.
#define KV_PAGE(id, caption, controls)                                                                       \
    { id, caption, kPageStyle, 0, 0, 240, 140, controls, sizeof controls / sizeof controls[0], L"Sans", 8, 0 }

// Nothing reads this object by name: its constructor adds the pages to the shared dialog table
// while the library loads.
static const KvEnglishDialogs searchPageDialogs({
    KV_PAGE(133, L"Suppress", kSuppressControls),
    KV_PAGE(156, L"Find", kSearchFindControls),
    KV_PAGE(157, L"Modify", kSearchModifyControls),
});

static const KvEnglishStrings searchPageStrings({
    {194, L"New search criteria start a new search: the found features are cleared. Refresh and go on?"},
    {198, L"Select the rows of the features to modify first."},
    {2964, L"Bosses"},
    {2965, L"Cuts"},
    {2966, L"Applied features"},
    {2967, L"Patterns and mirrors"},
    {3042, L"Features cannot be suppressed while this document's suppression option is off. Switch it on?"},
});
