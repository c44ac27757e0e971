// The English revolve (template 329), draft (327), dome (332) and rib (331) dialogs.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// The Choice calls below pass the lengths 4 and 3 by hand, so a new entry needs its count changed
// too. The entry for any kind moves the revolve kinds up by one: "One direction" is at index 1,
// while "Neutral plane" is at 0.
const LPCWSTR kRevolveKinds[] = {L"<any>", L"One direction", L"Mid plane", L"Two directions"};
const LPCWSTR kDraftKinds[] = {L"Neutral plane", L"Parting line", L"Step draft"};

const KvDialogControl kRevolveControls[] = {
    Label(0xFFFF, L"Revolve type:", 10, 10),
    Choice(442, 90, 8, kRevolveKinds, 4),
    Label(0xFFFF, L"Angle:", 10, 30),
    Edit(160, 90, 28),
    Spin(392, 150, 28),
    Push(391, L"", 165, 28),
    Check(180, L"&Thin feature", 10, 50),
    Label(454, L"Thickness:", 10, 70),
    Edit(444, 90, 68),
    Spin(445, 150, 68),
    Push(393, L"", 165, 68),
    KV_DIALOG_BUTTONS(90),
};

// Ids are shared between these dialogs but not always with the same role: button 393 stands beside
// the angle here and in the rib dialog, but beside the thickness in the revolve dialog.
const KvDialogControl kDraftControls[] = {
    Label(0xFFFF, L"Draft type:", 10, 10),
    Choice(442, 90, 8, kDraftKinds, 3),
    Label(0xFFFF, L"Angle:", 10, 30),
    Edit(160, 90, 28),
    Spin(392, 150, 28),
    Push(393, L"", 165, 28),
    KV_DIALOG_BUTTONS(50),
};

const KvDialogControl kDomeControls[] = {
    Label(0xFFFF, L"Distance:", 10, 10),
    Edit(452, 90, 8),
    Spin(446, 150, 8),
    Push(447, L"", 165, 8),
    KV_DIALOG_BUTTONS(30),
};

// Check boxes 180 and 181 concern the draft here, while 180 means a thin feature in the revolve
// dialog.
const KvDialogControl kRibControls[] = {
    Label(0xFFFF, L"Thickness:", 10, 10),
    Edit(444, 90, 8),
    Spin(445, 150, 8),
    Push(453, L"", 165, 8),
    Check(476, L"&Modify draft", 10, 30),
    Check(181, L"&Draft", 100, 30),
    Label(395, L"Draft angle:", 10, 50),
    Edit(430, 90, 48),
    Spin(392, 150, 48),
    Push(393, L"", 165, 48),
    Check(180, L"Draft &outward", 10, 70),
    KV_DIALOG_BUTTONS(90),
};
} // namespace

// Height is the position of the button row plus 20 in all four dialogs, for example 30 and 50 for
// the dome; a new row must move both.
#define KV_TEMPLATE(id, caption, controls, height)                                                               \
    {id, caption, kDialogStyle, 0, 0, 220, height, controls, sizeof controls / sizeof controls[0], L"Sans", 8, 0}

static const KvEnglishDialogs smallFeatureDialogs({
    KV_TEMPLATE(327, L"Draft", kDraftControls, 70),
    KV_TEMPLATE(329, L"Revolve", kRevolveControls, 110),
    KV_TEMPLATE(331, L"Rib", kRibControls, 110),
    KV_TEMPLATE(332, L"Dome", kDomeControls, 50),
});

static const KvEnglishStrings smallFeatureStrings({
    {2856, L"App&ly Draft"},
});
