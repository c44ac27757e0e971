// The English simple hole dialog (template 319).
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Any, then the host's end conditions 0 to 6.
const LPCWSTR kEndConditions[] = {L"<any>",          L"Blind",         L"Through All", L"Next",
                                  L"Up To Vertex",   L"Up To Surface", L"Offset From Surface",
                                  L"Up To Body"};

// List 385 takes 8 entries, one for any and seven for the codes, so a selection is one more than
// its code: position 5, Up To Surface, is code 4. The radio buttons have the consecutive ids 396
// to 398, which lets them be handled as one range; keep them together when renumbering.
const KvDialogControl kHoleControls[] = {
    Label(0xFFFF, L"End condition:", 10, 10),
    Choice(385, 90, 8, kEndConditions, 8),
    Label(394, L"Depth:", 10, 30),
    Edit(159, 90, 28),
    Spin(387, 150, 28),
    Push(390, L"", 165, 28),
    Label(0xFFFF, L"Diameter:", 10, 50),
    Edit(388, 90, 48),
    Spin(389, 150, 48),
    Push(391, L"", 165, 48),
    Check(181, L"&Modify draft", 10, 70),
    Check(180, L"&Draft", 100, 70),
    Label(395, L"Draft angle:", 10, 90),
    Edit(160, 90, 88),
    Spin(392, 150, 88),
    Push(393, L"", 165, 88),
    Radio(396, L"Inward", 10, 108, true),
    Radio(397, L"Outward", 75, 108, false),
    Radio(398, L"Either", 140, 108, false),
    Label(703, L"Option 1:", 10, 128),
    Choice(693, 90, 126, kThreeWay, 3),
    Label(704, L"Option 2:", 10, 148),
    Choice(694, 90, 146, kThreeWay, 3),
    KV_DIALOG_BUTTONS(170),
};
} // namespace

// The height of 190 is the button row's y of 170 plus 20. The control count comes from the array
// itself and needs no care when a control is added.
static const KvEnglishDialogs holeDialogs({
    {319, L"Simple Hole", kDialogStyle, 0, 0, 220, 190, kHoleControls, sizeof kHoleControls / sizeof kHoleControls[0],
     L"Sans", 8, 0},
});
