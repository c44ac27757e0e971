// The English hole-wizard sheet and its pages: the grid page (template 333), the
// legacy-holes page (template 340), the all-holes page (template 353) and their texts.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Entry i stands for end-condition code i - 1; entry 0 for any.
const LPCWSTR kWizardEndConditions[] = {L"All",          L"Blind",         L"Through All",
                                        L"Up To Next",   L"Up To Vertex",  L"Up To Surface",
                                        L"Offset From Surface"};

// In the order of the page's type table.
const LPCWSTR kLegacyTypes[] = {L"Counterbore with drill angle", L"Counterdrill with drill angle",
                                L"Counterbore",                  L"Counterdrill",
                                L"Countersink",                  L"Countersink with drill angle",
                                L"Simple",                       L"Simple with drill angle",
                                L"Tapped",                       L"Tapped with drill angle"};

// The type list does not run in the order of the pictures in HoleWizardPictures.cpp. Positions 1
// to 8 match pictures 343 to 350, but position 0, counterbore with drill angle, is picture 351 and
// position 9, tapped with drill angle, is 342. Adding 342 to the position would therefore give the
// wrong picture at both ends. The lists are 120 wide to hold the long type names.
const KvDialogControl kLegacyControls[] = {
    Label(0xFFFF, L"Hole type:", 10, 10),
    Choice(460, 90, 8, kLegacyTypes, 10, 120),
    Label(0xFFFF, L"End condition:", 10, 30),
    Choice(461, 90, 28, kWizardEndConditions, 7, 120),
    // Where the page puts its parameter list.
    {WC_STATIC, 462, L"", 0, 10, 50, 150, 90, 0},
    {WC_STATIC, 463, L"", WS_VISIBLE | SS_BITMAP, 170, 50, 60, 60, 0},
};

// The placeholder has no WS_VISIBLE style, as it only marks an area: x 7 to 167, leaving the
// picture its place from 172. The picture control names no bitmap, so it stays empty until one is
// set at run time.
const KvDialogControl kGridPageControls[] = {
    // Where the page puts its grid.
    {WC_STATIC, 1003, L"", 0, 7, 7, 160, 100, 0},
    {WC_STATIC, 458, L"", WS_VISIBLE | SS_BITMAP, 172, 10, 60, 60, 0},
};

// The end-condition list is the one the legacy page uses, so a change to its entries reaches both
// pages, and both counts of 7 must follow.
const KvDialogControl kAllHolesControls[] = {
    Label(0xFFFF, L"End condition:", 10, 10),
    Choice(470, 90, 8, kWizardEndConditions, 7),
    Label(0xFFFF, L"Hole diameter:", 10, 30),
    Edit(159, 90, 28),
    Spin(464, 150, 28),
    Push(468, L"", 165, 28),
    Label(0xFFFF, L"Hole depth:", 10, 50),
    Edit(466, 90, 48),
    Spin(387, 150, 48),
    Push(469, L"", 165, 48),
};
} // namespace

// The pages have no button row, unlike the stand-alone dialogs, because a property sheet brings
// its own buttons.
static const KvEnglishDialogs holeWizardDialogs({
    {333, L"Hole Wizard Holes", kPageStyle, 0, 0, 240, 150, kGridPageControls,
     sizeof kGridPageControls / sizeof kGridPageControls[0], L"Sans", 8, 0},
    {340, L"Legacy Holes", kPageStyle, 0, 0, 240, 150, kLegacyControls,
     sizeof kLegacyControls / sizeof kLegacyControls[0], L"Sans", 8, 0},
    {353, L"All Holes", kPageStyle, 0, 0, 230, 150, kAllHolesControls,
     sizeof kAllHolesControls / sizeof kAllHolesControls[0], L"Sans", 8, 0},
});

// Ids 2743 to 2748 follow the end-condition codes 0 to 5, so the text of a code is 2743 plus the
// code: Up To Surface is code 4 and id 2747. Some texts appear twice under different ids, such as
// Hole as 2760 and 2814; each id is looked up by itself, so equal texts cannot be merged.
static const KvEnglishStrings holeWizardStrings({
    {2720, L"Depth"},
    {2724, L"Diameter"},
    {2731, L"Thread"},
    {2743, L"Blind"},
    {2744, L"Through All"},
    {2745, L"Up To Next"},
    {2746, L"Up To Vertex"},
    {2747, L"Up To Surface"},
    {2748, L"Offset From Surface"},
    {2758, L"Counterbore"},
    {2759, L"Countersink"},
    {2760, L"Hole"},
    {2761, L"Tap"},
    {2763, L"Pipe Tap"},
    {2795, L"Find Hole Wizard Holes"},
    {2796, L"Modify Hole Wizard Holes"},
    {2811, L"End condition"},
    {2812, L"All"},
    {2814, L"Hole"},
    {2815, L"Drill angle"},
    {2816, L"Counterbore"},
    {2817, L"Countersink"},
    {2818, L"Hole end condition"},
    {2819, L"Tap drill end condition"},
    {2820, L"Tap drill"},
    {2821, L"Value"},
    {2822, L"Parameter"},
    {2823, L"Counterbore diameter"},
    {2824, L"Counterbore depth"},
    {2825, L"Drill angle"},
    {2826, L"Counterdrill diameter"},
    {2827, L"Counterdrill depth"},
    {2828, L"Counterdrill angle"},
    {2829, L"Minor diameter"},
    {2830, L"Major diameter"},
    {2831, L"Countersink angle"},
    {2832, L"Countersink diameter"},
    {2834, L"No depth applies to the chosen end condition."},
    {2849, L"Help"},
    {2850, L"Parameter"},
});
