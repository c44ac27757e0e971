// The English fillet dialogs: constant radius (template 321) and variable radius (322).
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

const LPCWSTR kFilletOptions[] = {L"<any>", L"Round corners off", L"Keep features", L"Keep edges"};
// The one list here without a neutral first entry: position 0 is already a real choice, while in
// the two option lists it is <any>.
const LPCWSTR kPropagation[] = {L"Tangent edges"};
const LPCWSTR kVariableOptions[] = {L"<any>", L"Smooth transition", L"Straight transition"};

// The tree is written out field by field: class, id, text, style, position, size, extended style.
// Its window class comes from the common controls library, which must be initialized before the
// dialog is created, or creation fails. It covers x 10 to 110 and y 10 to 70, which is why the
// radius column starts at 120 and the full-width rows at 80.
const KvDialogControl kSimpleFilletControls[] = {
    {WC_TREEVIEW, 658, L"", kTab | WS_BORDER, 10, 10, 100, 60, 0},
    Label(1134, L"Radius:", 120, 10),
    Edit(401, 120, 22),
    Spin(388, 180, 22),
    Push(399, L"", 195, 22),
    Choice(402, 120, 42, kPropagation, 1),
    Label(652, L"Option:", 10, 80),
    Choice(403, 90, 78, kFilletOptions, 4),
    Label(0xFFFF, L"Round corners:", 10, 100),
    Choice(687, 90, 98, kThreeWay, 3),
    Label(0xFFFF, L"Keep features:", 10, 120),
    Choice(688, 90, 118, kThreeWay, 3),
    Label(0xFFFF, L"Tangent propagation:", 10, 140),
    Choice(689, 90, 138, kThreeWay, 3),
    Label(0xFFFF, L"Face fillet option 1:", 10, 160),
    Choice(690, 90, 158, kThreeWay, 3),
    Label(0xFFFF, L"Face fillet option 2:", 10, 180),
    Choice(691, 90, 178, kThreeWay, 3),
    KV_DIALOG_BUTTONS(200),
};

// Ids are unique only within one template: 402 is the maximum radius edit here but the propagation
// list in the constant radius dialog.
const KvDialogControl kVariableFilletControls[] = {
    Label(0xFFFF, L"Maximum radius:", 10, 10),
    Edit(402, 90, 8),
    Spin(389, 150, 8),
    Push(400, L"", 165, 8),
    Label(0xFFFF, L"Minimum radius:", 10, 30),
    Edit(413, 90, 28),
    Spin(419, 150, 28),
    Push(414, L"", 165, 28),
    Label(0xFFFF, L"Transition:", 10, 50),
    Choice(418, 90, 48, kVariableOptions, 3),
    Label(0xFFFF, L"Round corners:", 10, 70),
    Choice(687, 90, 68, kThreeWay, 3),
    Label(0xFFFF, L"Straight transition:", 10, 90),
    Choice(692, 90, 88, kThreeWay, 3),
    KV_DIALOG_BUTTONS(110),
};
} // namespace

// Each height is the button row's y plus 20 (200 and 220, 110 and 130), so a new row has to change
// both numbers.
static const KvEnglishDialogs filletDialogs({
    {321, L"Fillet", kDialogStyle, 0, 0, 250, 220, kSimpleFilletControls,
     sizeof kSimpleFilletControls / sizeof kSimpleFilletControls[0], L"Sans", 8, 0},
    {322, L"Variable Radius Fillet", kDialogStyle, 0, 0, 220, 130, kVariableFilletControls,
     sizeof kVariableFilletControls / sizeof kVariableFilletControls[0], L"Sans", 8, 0},
});

// Id 2768, the variable radius text between the first two, is in FilletListStrings.cpp.
static const KvEnglishStrings filletStrings({
    {2767, L"Constant radius"},
    {2769, L"Face fillet"},
    {2994, L"Full round fillet"},
});
