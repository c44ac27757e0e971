// The English chamfer dialog (template 323) and its texts.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Any, then the three chamfer kinds.
const LPCWSTR kChamferKinds[] = {L"<any>", L"Angle distance", L"Distance distance", L"Vertex"};

// Rows are 20 units apart, with labels 2 units below the top of their edits. Edit ids do not
// follow row order: Distance 2 is 162, Distance 3 is 161 and Angle is 160. The count 4 must match
// kChamferKinds.
const KvDialogControl kChamferControls[] = {
    Label(0xFFFF, L"Kind:", 10, 10),
    Choice(420, 90, 8, kChamferKinds, 4),
    Label(424, L"Distance:", 10, 30),
    Edit(159, 90, 28),
    Spin(421, 150, 28),
    Push(423, L"", 165, 28),
    Label(428, L"Distance 2:", 10, 50),
    Edit(162, 90, 48),
    Spin(427, 150, 48),
    Push(429, L"", 165, 48),
    Label(425, L"Distance 3:", 10, 70),
    Edit(161, 90, 68),
    Spin(422, 150, 68),
    Push(426, L"", 165, 68),
    Label(395, L"Angle:", 10, 90),
    Edit(160, 90, 88),
    Spin(392, 150, 88),
    Push(391, L"", 165, 88),
    Label(706, L"Equal distances:", 10, 110),
    Choice(695, 90, 108, kThreeWay, 3),
    Label(698, L"Flip direction:", 10, 130),
    Choice(687, 90, 128, kThreeWay, 3),
    Label(699, L"Keep features:", 10, 150),
    Choice(688, 90, 148, kThreeWay, 3),
    KV_DIALOG_BUTTONS(170),
};
} // namespace

// The height of 190 leaves room for the buttons, which start at 170 and end at 184; a further row
// has to move both numbers.
static const KvEnglishDialogs chamferDialogs({
    {323, L"Chamfer", kDialogStyle, 0, 0, 220, 190, kChamferControls,
     sizeof kChamferControls / sizeof kChamferControls[0], L"Sans", 8, 0},
});

// The two refusals cover both directions between the vertex kind and the other two kinds.
static const KvEnglishStrings chamferStrings({
    {2709, L"An angle-distance or distance-distance chamfer cannot be changed into a vertex chamfer."},
    {2710, L"A vertex chamfer cannot be changed into an angle-distance or distance-distance chamfer."},
    {2866, L"Distance 1:"},
    {2867, L"Distance:"},
});
