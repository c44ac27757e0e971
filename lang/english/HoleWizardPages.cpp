// The English hole-wizard pages: the all-holes page (template 353) and their texts.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Entry i stands for end-condition code i - 1; entry 0 for any.
const LPCWSTR kWizardEndConditions[] = {L"All",          L"Blind",         L"Through All",
                                        L"Up To Next",   L"Up To Vertex",  L"Up To Surface",
                                        L"Offset From Surface"};

constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;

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

static const KvEnglishDialogs holeWizardDialogs({
    {353, L"All Holes", kPageStyle, 0, 0, 230, 150, kAllHolesControls,
     sizeof kAllHolesControls / sizeof kAllHolesControls[0], L"Sans", 8, 0},
});

static const KvEnglishStrings holeWizardStrings({
    {2743, L"Blind"},
    {2812, L"All"},
});
