// The English shell (templates 363 and 364) and scale (362) dialogs and their texts.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// A value row is an edit, a spin and a button at 90, 150 and 165 on one height, with its label two
// units lower. The id 0xFFFF marks labels that no code needs to address.
const KvDialogControl kFindShellControls[] = {
    Label(0xFFFF, L"Thickness:", 10, 10),
    Edit(159, 90, 8),
    Spin(514, 150, 8),
    Push(513, L"", 165, 8),
    Radio(515, L"&Inward", 10, 30, true),
    Radio(516, L"&Outward", 75, 30, false),
    Radio(517, L"&Either", 140, 30, false),
    KV_DIALOG_BUTTONS(50),
};

// Only the first button of each radio set passes true: 515 opens the direction set and 2919 the
// target set. These control ids are separate from string ids, where 2919 and 2920 are other texts.
const KvDialogControl kModifyShellControls[] = {
    Check(182, L"Change &direction", 10, 10),
    Radio(515, L"&Inward", 10, 26, true),
    Radio(516, L"&Outward", 75, 26, false),
    Label(0xFFFF, L"Thickness:", 10, 46),
    Edit(444, 90, 44),
    Spin(445, 150, 44),
    Label(0xFFFF, L"Apply to:", 10, 64),
    Radio(2919, L"&Shell", 10, 78, true),
    Radio(2920, L"&Faces", 75, 78, false),
    Radio(2921, L"&Both", 140, 78, false),
    KV_DIALOG_BUTTONS(98),
};

// The factor rows are 18 units apart. The axis labels have ids of their own, unlike the other
// labels, so they can be addressed one by one.
const KvDialogControl kScaleControls[] = {
    Label(0xFFFF, L"Scale about:", 10, 10),
    Choice(502, 90, 8, nullptr, 0),
    Check(180, L"&Uniform", 10, 28),
    Check(181, L"&Non-uniform", 90, 28),
    Label(0xFFFF, L"Factor:", 10, 46),
    Edit(499, 90, 44),
    Spin(501, 150, 44),
    Push(1004, L"", 165, 44),
    Label(509, L"X factor:", 10, 64),
    Edit(498, 90, 62),
    Spin(500, 150, 62),
    Push(1003, L"", 165, 62),
    Label(510, L"Y factor:", 10, 82),
    Edit(504, 90, 80),
    Spin(508, 150, 80),
    Push(506, L"", 165, 80),
    Label(511, L"Z factor:", 10, 100),
    Edit(503, 90, 98),
    Spin(507, 150, 98),
    Push(505, L"", 165, 98),
    KV_DIALOG_BUTTONS(120),
};
} // namespace

// The height must follow the button row by hand: in all three dialogs it is the button position
// plus 20, such as 50 and 70 for Find Shells.
#define KV_TEMPLATE(id, caption, controls, height)                                                               \
    {id, caption, kDialogStyle, 0, 0, 220, height, controls, sizeof controls / sizeof controls[0], L"Sans", 8, 0}

static const KvEnglishDialogs shellScaleDialogs({
    KV_TEMPLATE(362, L"Scale", kScaleControls, 140),
    KV_TEMPLATE(363, L"Find Shells", kFindShellControls, 70),
    KV_TEMPLATE(364, L"Modify Shells", kModifyShellControls, 118),
});

static const KvEnglishStrings shellScaleStrings({
    {2904, L"Find Scales"},
    {2905, L"Modify Scales"},
    {2906, L"Centroid"},
    {2907, L"Origin"},
    {2908, L"Coordinate system"},
});
