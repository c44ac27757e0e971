// The English pattern dialogs: circular (templates 131 and 129), linear (354 and 135),
// curve-driven (378 and 379), sketch-driven (137) and table-driven (136), and their
// texts. Lists filled by the dialogs have no entries here.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Shared by the five find dialogs, each passing a count of 5. The list takes one choice only, so
// features together with faces need an entry of their own.
const LPCWSTR kSeedKinds[] = {L"<any>", L"Features", L"Faces", L"Features and faces", L"Bodies"};
// No comes before Yes, as in kKeepNoYes below, so position 1 means No in both.
const LPCWSTR kAnyNoYes[] = {L"<any>", L"No", L"Yes"};
const LPCWSTR kKeepNoYes[] = {L"<keep>", L"No", L"Yes"};
const LPCWSTR kFindCurveMethods[] = {L"<any>", L"Along the curve", L"Offset from the curve"};
const LPCWSTR kKeepCurveMethods[] = {L"<keep>", L"Along the curve", L"Offset from the curve"};

// A value row: label, edit, spin and (when given) compare button.
#define KV_VALUE_ROW(label, text, edit, spin, compare, y)                                                        \
    Label(label, text, 10, y + 2), Edit(edit, 90, y), Spin(spin, 150, y), Push(compare, L"", 165, y)
// The row expands to three entries of the control array, which the sizeof count includes. The
// argument y is that of the edit and the spin; the label goes 2 units lower to line up with the
// edit's text, so a row at 8 has its label at 10.
#define KV_VALUE_ROW_NO_COMPARE(label, text, edit, spin, y) Label(label, text, 10, y + 2), Edit(edit, 90, y), Spin(spin, 150, y)

// The two lists given as nullptr and 0 start empty and must be filled when the dialog opens, while
// the seed list brings its entries with it.
const KvDialogControl kFindCircularControls[] = {
    KV_VALUE_ROW(0xFFFF, L"Instances:", 1001, 484, 479, 8),
    KV_VALUE_ROW(0xFFFF, L"Angle:", 487, 485, 480, 26),
    Label(0xFFFF, L"Seed type:", 10, 46),
    Choice(1012, 90, 44, kSeedKinds, 5),
    KV_VALUE_ROW(0xFFFF, L"Seed count:", 483, 486, 481, 62),
    Label(0xFFFF, L"Equal spacing:", 10, 82),
    Choice(1010, 90, 80, nullptr, 0),
    Label(0xFFFF, L"Geometry pattern:", 10, 100),
    Choice(1011, 90, 98, nullptr, 0),
    KV_DIALOG_BUTTONS(120),
};

// The ids do not carry over from the find dialog: 1011 is the equal spacing box here but the
// geometry pattern list there, and 1012 is the geometry pattern box here but the seed type list
// there.
const KvDialogControl kModifyCircularControls[] = {
    KV_VALUE_ROW_NO_COMPARE(0xFFFF, L"Instances:", 1001, 488, 8),
    KV_VALUE_ROW_NO_COMPARE(0xFFFF, L"Angle:", 489, 490, 26),
    Check(1011, L"&Equal spacing", 10, 46),
    Check(1012, L"&Geometry pattern", 100, 46),
    KV_DIALOG_BUTTONS(66),
};

// The labels of the second direction (498, 499 and 645) have their own ids, unlike those of the
// first, so the whole block can follow check box 180.
const KvDialogControl kFindLinearControls[] = {
    KV_VALUE_ROW(0xFFFF, L"Instances 1:", 1001, 492, 1000, 8),
    KV_VALUE_ROW(0xFFFF, L"Spacing 1:", 494, 496, 1002, 26),
    Label(0xFFFF, L"Geometry pattern:", 10, 46),
    Choice(523, 90, 44, nullptr, 0),
    Check(180, L"&Second direction", 10, 64),
    KV_VALUE_ROW(498, L"Instances 2:", 491, 493, 1009, 80),
    KV_VALUE_ROW(499, L"Spacing 2:", 495, 497, 1012, 98),
    Label(645, L"Seed only:", 10, 118),
    Choice(644, 90, 116, nullptr, 0),
    Label(0xFFFF, L"Seed type:", 10, 138),
    Choice(524, 90, 136, kSeedKinds, 5),
    KV_VALUE_ROW(0xFFFF, L"Seed count:", 1007, 1008, 1006, 154),
    KV_DIALOG_BUTTONS(176),
};

// There is no check box for the second direction here. Its labels 500, 501 and 646 still have
// their own ids, so its rows can be switched off from code.
const KvDialogControl kModifyLinearControls[] = {
    KV_VALUE_ROW_NO_COMPARE(0xFFFF, L"Instances 1:", 1001, 1003, 8),
    KV_VALUE_ROW_NO_COMPARE(0xFFFF, L"Spacing 1:", 1004, 1005, 26),
    Label(0xFFFF, L"Geometry pattern:", 10, 46),
    Choice(647, 90, 44, kKeepNoYes, 3),
    KV_VALUE_ROW_NO_COMPARE(500, L"Instances 2:", 1010, 1011, 64),
    KV_VALUE_ROW_NO_COMPARE(501, L"Spacing 2:", 1013, 1014, 82),
    Label(646, L"Seed only:", 10, 102),
    Choice(639, 90, 100, kKeepNoYes, 3),
    KV_DIALOG_BUTTONS(122),
};

// Some ids have another role than in the linear find dialog: 499 is a spin here and the label of
// the second spacing there, and 524 is the second equal spacing list here and the seed type list
// there. Handlers for the two cannot be exchanged.
const KvDialogControl kFindCurveControls[] = {
    KV_VALUE_ROW(599, L"Instances 1:", 597, 598, 596, 8),
    Label(0xFFFF, L"Equal spacing 1:", 10, 28),
    Choice(525, 90, 26, kAnyNoYes, 3),
    KV_VALUE_ROW(605, L"Spacing 1:", 604, 499, 1004, 44),
    Label(0xFFFF, L"Curve method:", 10, 64),
    Choice(526, 90, 62, kFindCurveMethods, 3),
    Label(0xFFFF, L"Align to curve:", 10, 82),
    Choice(529, 90, 80, kAnyNoYes, 3),
    Check(613, L"&Second direction", 10, 100),
    KV_VALUE_ROW(600, L"Instances 2:", 601, 603, 602, 116),
    Label(620, L"Equal spacing 2:", 10, 136),
    Choice(524, 90, 134, kAnyNoYes, 3),
    KV_VALUE_ROW(606, L"Spacing 2:", 608, 607, 1003, 152),
    Label(615, L"Seed only:", 10, 172),
    Choice(612, 90, 170, kAnyNoYes, 3),
    Label(0xFFFF, L"Geometry pattern:", 10, 190),
    Choice(527, 90, 188, kAnyNoYes, 3),
    Label(0xFFFF, L"Seed type:", 10, 208),
    Choice(528, 90, 206, kSeedKinds, 5),
    KV_VALUE_ROW(617, L"Seed count:", 609, 611, 610, 224),
    KV_DIALOG_BUTTONS(246),
};

// Three list ids change their meaning against the find dialog. 525 is the first equal spacing
// there and the alignment here, 526 the curve method there and the first equal spacing here, 527
// the geometry pattern there and the second equal spacing here. All three exist in both templates,
// so a mix-up raises no error and reads the wrong list.
const KvDialogControl kModifyCurveControls[] = {
    KV_VALUE_ROW_NO_COMPARE(623, L"Instances 1:", 621, 622, 8),
    Label(0xFFFF, L"Equal spacing 1:", 10, 28),
    Choice(526, 90, 26, kKeepNoYes, 3),
    KV_VALUE_ROW_NO_COMPARE(627, L"Spacing 1:", 625, 626, 44),
    Label(0xFFFF, L"Curve method:", 10, 64),
    Choice(630, 90, 62, kKeepCurveMethods, 3),
    Label(0xFFFF, L"Alignment:", 10, 82),
    Choice(525, 90, 80, kKeepCurveMethods, 3),
    KV_VALUE_ROW_NO_COMPARE(624, L"Instances 2:", 1002, 1005, 100),
    Label(636, L"Equal spacing 2:", 10, 120),
    Choice(527, 90, 118, kKeepNoYes, 3),
    KV_VALUE_ROW_NO_COMPARE(629, L"Spacing 2:", 496, 628, 136),
    Label(633, L"Seed only:", 10, 156),
    Choice(634, 90, 154, kKeepNoYes, 3),
    Label(0xFFFF, L"Geometry pattern:", 10, 174),
    Choice(638, 90, 172, kKeepNoYes, 3),
    KV_DIALOG_BUTTONS(194),
};

// Laid out like the table-driven dialog below, with the same ids for the value rows, but 526 is
// the seed type list here and the geometry pattern list there.
const KvDialogControl kFindSketchControls[] = {
    KV_VALUE_ROW(0xFFFF, L"Instances:", 1013, 1014, 1012, 8),
    Label(0xFFFF, L"Geometry pattern:", 10, 28),
    Choice(525, 90, 26, nullptr, 0),
    Label(0xFFFF, L"Seed type:", 10, 46),
    Choice(526, 90, 44, kSeedKinds, 5),
    KV_VALUE_ROW(0xFFFF, L"Seed count:", 1007, 1008, 1006, 62),
    KV_DIALOG_BUTTONS(84),
};

// The seed type list is 642 here, as 526 is taken by the geometry pattern.
const KvDialogControl kFindTableControls[] = {
    KV_VALUE_ROW(0xFFFF, L"Instances:", 1013, 1014, 1012, 8),
    Label(0xFFFF, L"Geometry pattern:", 10, 28),
    Choice(526, 90, 26, nullptr, 0),
    Label(0xFFFF, L"Seed type:", 10, 46),
    Choice(642, 90, 44, kSeedKinds, 5),
    KV_VALUE_ROW(0xFFFF, L"Seed count:", 1007, 1008, 1006, 62),
    KV_DIALOG_BUTTONS(84),
};
} // namespace

// A separate copy of the macro in LoftSweepDialogs.cpp: a change to the width or font there does
// not reach these dialogs.
#define KV_TEMPLATE(id, caption, controls, height)                                                               \
    {id, caption, kDialogStyle, 0, 0, 220, height, controls, sizeof controls / sizeof controls[0], L"Sans", 8, 0}

// All heights are the y given to KV_DIALOG_BUTTONS plus 20, for example 246 and 266 for template
// 378. Sketch-driven and table-driven patterns have a find template only.
static const KvEnglishDialogs patternDialogs({
    KV_TEMPLATE(129, L"Modify Circular Patterns", kModifyCircularControls, 86),
    KV_TEMPLATE(131, L"Find Circular Patterns", kFindCircularControls, 140),
    KV_TEMPLATE(135, L"Modify Linear Patterns", kModifyLinearControls, 142),
    KV_TEMPLATE(136, L"Find Table Driven Patterns", kFindTableControls, 104),
    KV_TEMPLATE(137, L"Find Sketch Driven Patterns", kFindSketchControls, 104),
    KV_TEMPLATE(354, L"Find Linear Patterns", kFindLinearControls, 196),
    KV_TEMPLATE(378, L"Find Curve Driven Patterns", kFindCurveControls, 266),
    KV_TEMPLATE(379, L"Modify Curve Driven Patterns", kModifyCurveControls, 214),
});

// The first three texts repeat kAnyNoYes in the same order, but as table strings that can be
// loaded by id, which the array's entries cannot.
static const KvEnglishStrings patternStrings({
    {2881, L"<any>"},
    {2882, L"No"},
    {2883, L"Yes"},
    {2979, L"Enter a spacing for each direction whose spacing is set."},
});
