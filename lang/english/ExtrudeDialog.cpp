// The English extrude dialog (template 325) and its texts. The second direction's
// block sits above the thin-wall block, which moves up into its place while there is
// no second direction; OK, Cancel and Help stay at the top right.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// The entries are bare texts with no code beside them, so changing their order changes what each
// position means. The 8 passed to Choice for list 385 is written by hand and has to follow the
// array's length.
const LPCWSTR kEndConditions1[] = {L"<any>",          L"Blind",           L"Through all",
                                   L"Up to next",     L"Up to vertex",    L"Up to surface",
                                   L"Offset from surface", L"Mid plane"};
// Positions 0 to 6 mean the same as in kEndConditions1. Only its last entry, Mid plane, is absent:
// such an extrusion grows to both sides at once and leaves no separate second direction to set.
const LPCWSTR kEndConditions2[] = {L"<any>",        L"Blind",         L"Through all",
                                   L"Up to next",   L"Up to vertex",  L"Up to surface",
                                   L"Offset from surface"};
const LPCWSTR kStartConditions[] = {L"<any>", L"Sketch plane", L"Offset"};
const LPCWSTR kThinKinds[] = {L"<any>", L"One direction", L"Mid plane", L"Two directions"};

// Labels numbered 0xFFFF share that id and cannot be fetched singly; one that has to be hidden or
// moved needs its own, as 680 to 682 have. The pairs 713/714 and 715/716 lie on the same spot, so
// only one pair can be shown at a time. The second direction starts at y 176 and the thin wall at
// 288, so the thin-wall block takes its place by moving up 112 units.
const KvDialogControl kExtrudeControls[] = {
    Label(0xFFFF, L"Start from:", 10, 10),
    Choice(672, 90, 8, kStartConditions, 3),
    Label(673, L"Offset:", 10, 28),
    Edit(675, 90, 26),
    Spin(676, 150, 26),
    Push(674, L"", 165, 26),
    Label(0xFFFF, L"End condition:", 10, 50),
    Choice(385, 90, 48, kEndConditions1, 8),
    Label(394, L"Depth:", 10, 68),
    Edit(159, 90, 66),
    Spin(387, 150, 66),
    Push(390, L"", 165, 66),
    Check(182, L"&Change draft", 10, 86),
    Check(181, L"&Draft", 90, 86),
    Check(180, L"Draft &outward", 170, 86),
    Label(395, L"Draft angle:", 10, 104),
    Edit(430, 90, 102),
    Spin(392, 150, 102),
    Push(393, L"", 165, 102),
    Label(703, L"Flip side:", 10, 122),
    Choice(693, 90, 120, kThreeWay, 3, 60),
    Label(704, L"Offset reversed:", 160, 122),
    Choice(694, 230, 120, kThreeWay, 3, 60),
    Label(713, L"Merge result:", 10, 140),
    Choice(714, 90, 138, kThreeWay, 3),
    Label(715, L"Flip side to cut:", 10, 140),
    Choice(716, 90, 138, kThreeWay, 3),
    Label(0xFFFF, L"Second direction:", 10, 158),
    Choice(717, 90, 156, kThreeWay, 3),
    Label(680, L"Direction 2", 10, 176),
    Label(681, L"End condition:", 10, 194),
    Choice(386, 90, 192, kEndConditions2, 7),
    Label(396, L"Depth:", 10, 212),
    Edit(160, 90, 210),
    Spin(388, 150, 210),
    Push(397, L"", 165, 210),
    Check(183, L"C&hange draft", 10, 230),
    Check(184, L"D&raft", 90, 230),
    Check(185, L"Draft o&utward", 170, 230),
    Label(682, L"Draft angle:", 10, 248),
    Label(398, L"", 80, 248, 5),
    Edit(431, 90, 246),
    Spin(399, 150, 246),
    Push(400, L"", 165, 246),
    Label(708, L"Flip side:", 10, 266),
    Choice(711, 90, 264, kThreeWay, 3, 60),
    Label(709, L"Offset reversed:", 160, 266),
    Choice(712, 230, 264, kThreeWay, 3, 60),
    Check(478, L"&Thin feature", 10, 288),
    Label(549, L"", 100, 288, 5),
    Label(666, L"Thin type:", 10, 306),
    Choice(667, 90, 304, kThinKinds, 4),
    Label(450, L"Thickness:", 10, 324),
    Edit(448, 90, 322),
    Spin(449, 150, 322),
    Push(391, L"", 165, 322),
    Label(668, L"Thickness 2:", 10, 342),
    Edit(670, 90, 340),
    Spin(519, 150, 340),
    Push(669, L"", 165, 340),
    Push(IDOK, L"OK", 280, 8, 50, BS_DEFPUSHBUTTON),
    Push(IDCANCEL, L"Cancel", 280, 26),
    Push(9, L"&Help", 280, 44),
};
} // namespace

// The template refers to the control array instead of listing the controls, so the array needs
// static storage and must be defined above this registrar: objects in one file are initialized in
// order of definition.
static const KvEnglishDialogs extrudeDialogs({
    {325, L"Extrude", kDialogStyle, 0, 0, 340, 364, kExtrudeControls,
     sizeof kExtrudeControls / sizeof kExtrudeControls[0], L"Sans", 8, 0},
});

// These four titles fill the gap from 2779 to 2782 in FeatureDialogStrings.cpp; an id belongs in
// one of the two files, not both.
static const KvEnglishStrings extrudeStrings({
    {2779, L"Find Extruded Bosses"},
    {2780, L"Modify Extruded Bosses"},
    {2781, L"Find Extruded Cuts"},
    {2782, L"Modify Extruded Cuts"},
    {2860, L"&Draft while changing"},
});
