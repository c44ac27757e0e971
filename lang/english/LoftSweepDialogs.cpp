// The English loft (templates 375 and 377) and sweep (371 and 373) dialogs and their
// texts.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// The lists come in pairs: the Find one opens with <any>, the Modify one with <keep>. From
// position 1 on both name the same things in the same order, so an entry added to one side only
// belongs at its end.
const LPCWSTR kFindThinKinds[] = {L"<any>", L"One direction", L"Mid plane", L"Two directions"};
const LPCWSTR kModifyThinKinds[] = {L"<keep>", L"One direction", L"Mid plane", L"Two directions"};
const LPCWSTR kFindReversed[] = {L"<any>", L"Not reversed", L"Reversed"};
const LPCWSTR kModifyReversed[] = {L"<keep>", L"Not reversed", L"Reversed"};
// Index 1 is "none", which has no value.
const LPCWSTR kFindConstraints[] = {L"<any>",          L"None",    L"Direction vector", L"Normal to profile",
                                    L"Tangent to face", L"Curvature to face"};
// One entry shorter than kFindConstraints: Curvature to face can be searched for but not set.
// Being the last entry there, its absence shifts no other position. The Modify lists therefore
// pass 5 where the Find lists pass 6.
const LPCWSTR kModifyConstraints[] = {L"<keep>", L"None", L"Direction vector", L"Normal to profile",
                                      L"Tangent to face"};
const LPCWSTR kFindOrientations[] = {L"<any>", L"Follow path", L"Keep normal constant"};
const LPCWSTR kModifyOrientations[] = {L"<keep>", L"Follow path", L"Keep normal constant"};
const LPCWSTR kFindEnds[] = {L"<any>", L"None", L"Normal to profile"};
const LPCWSTR kModifyEnds[] = {L"<keep>", L"None", L"Normal to profile"};
// Guide curves are offered for searching only; the modify sweep dialog has no such row and this
// list has no <keep> twin.
const LPCWSTR kFindGuides[] = {L"<any>", L"No guide curves", L"Guide curves"};
// Yes is position 1 and No position 2 here. The lists kAnyNoYes and kKeepNoYes in
// PatternDialogs.cpp have them the other way round, so code that reads a position cannot be shared
// between the two sets.
const LPCWSTR kModifyThreeWay[] = {L"<keep>", L"Yes", L"No"};
const LPCWSTR kFindThreeWay[] = {L"<any>", L"Yes", L"No"};

// Each value has a fourth control, a push button at x 165, which the modify template leaves out: a
// search compares with the value, a change just sets it. The labels of the thin-wall and tangency
// rows have their own ids, so these rows can be hidden or disabled as a whole.
const KvDialogControl kFindLoftControls[] = {
    Check(560, L"&Thin feature", 10, 10),
    Label(590, L"Thin type:", 10, 28),
    Choice(591, 90, 26, kFindThinKinds, 4),
    Label(550, L"Direction:", 10, 46),
    Choice(572, 90, 44, kFindReversed, 3),
    Label(592, L"Thickness:", 10, 64),
    Edit(594, 90, 62),
    Spin(593, 150, 62),
    Push(595, L"", 165, 62),
    Label(0xFFFF, L"Start constraint:", 10, 84),
    Choice(577, 90, 82, kFindConstraints, 6),
    Label(578, L"Start tangency:", 10, 102),
    Edit(581, 90, 100),
    Spin(580, 150, 100),
    Push(579, L"", 165, 100),
    Label(0xFFFF, L"End constraint:", 10, 122),
    Choice(582, 90, 120, kFindConstraints, 6),
    Label(583, L"End tangency:", 10, 140),
    Edit(585, 90, 138),
    Spin(586, 150, 138),
    Push(584, L"", 165, 138),
    Label(0xFFFF, L"Merge tangent faces:", 10, 160),
    Choice(639, 90, 158, kFindThreeWay, 3),
    Label(0xFFFF, L"Close loft:", 10, 178),
    Choice(587, 90, 176, kFindThreeWay, 3),
    Label(588, L"Merge result:", 10, 196),
    Choice(589, 90, 194, kFindThreeWay, 3),
    KV_DIALOG_BUTTONS(216),
};

// The rows stand at the same heights as in the find template, but most ids differ: the start
// constraint is 573 here and 577 there, closing the loft 554 and 587. Only the direction row keeps
// 550 and 572. Code written for one template does not find its controls in the other.
const KvDialogControl kModifyLoftControls[] = {
    Label(548, L"Thin wall", 10, 10),
    Label(549, L"Thin type:", 10, 28),
    Choice(562, 90, 26, kModifyThinKinds, 4),
    Label(550, L"Direction:", 10, 46),
    Choice(572, 90, 44, kModifyReversed, 3),
    Label(563, L"Thickness:", 10, 64),
    Edit(565, 90, 62),
    Spin(566, 150, 62),
    Label(0xFFFF, L"Start constraint:", 10, 84),
    Choice(573, 90, 82, kModifyConstraints, 5),
    Label(575, L"Start tangency:", 10, 102),
    Edit(161, 90, 100),
    Spin(521, 150, 100),
    Label(0xFFFF, L"End constraint:", 10, 122),
    Choice(574, 90, 120, kModifyConstraints, 5),
    Label(576, L"End tangency:", 10, 140),
    Edit(160, 90, 138),
    Spin(520, 150, 138),
    Label(0xFFFF, L"Merge tangent faces:", 10, 160),
    Choice(557, 90, 158, kModifyThreeWay, 3),
    Label(0xFFFF, L"Close loft:", 10, 178),
    Choice(554, 90, 176, kModifyThreeWay, 3),
    Label(555, L"Merge result:", 10, 196),
    Choice(567, 90, 194, kModifyThreeWay, 3),
    KV_DIALOG_BUTTONS(216),
};

// Unlike the two loft templates, the two sweep templates give their shared lists and edits the
// same ids, for example 535 for the orientation and 159 for the thickness. Renumbering one here
// means renumbering it in kModifySweepControls as well.
const KvDialogControl kFindSweepControls[] = {
    Check(180, L"&Thin feature", 10, 10),
    Label(551, L"Thin type:", 10, 28),
    Choice(544, 90, 26, kFindThinKinds, 4),
    Label(550, L"Direction:", 10, 46),
    Choice(547, 90, 44, kFindReversed, 3),
    Label(539, L"Thickness:", 10, 64),
    Edit(159, 90, 62),
    Spin(519, 150, 62),
    Push(540, L"", 165, 62),
    Label(0xFFFF, L"Guide curves:", 10, 84),
    Choice(538, 90, 82, kFindGuides, 3),
    Label(0xFFFF, L"Orientation:", 10, 102),
    Choice(535, 90, 100, kFindOrientations, 3),
    Label(0xFFFF, L"Merge tangent faces:", 10, 120),
    Choice(541, 90, 118, kFindThreeWay, 3),
    Label(0xFFFF, L"Show preview:", 10, 138),
    Choice(546, 90, 136, kFindThreeWay, 3),
    Label(0xFFFF, L"Start tangency:", 10, 156),
    Choice(542, 90, 154, kFindEnds, 3),
    Label(0xFFFF, L"End tangency:", 10, 174),
    Choice(543, 90, 172, kFindEnds, 3),
    Label(552, L"Merge result:", 10, 192),
    Choice(537, 90, 190, kFindThreeWay, 3),
    Label(0xFFFF, L"Align with end faces:", 10, 210),
    Choice(536, 90, 208, kFindThreeWay, 3),
    KV_DIALOG_BUTTONS(230),
};

// Without the guide curves row, everything from the orientation down sits 18 units higher than in
// the find template, and so do the buttons (212 instead of 230).
const KvDialogControl kModifySweepControls[] = {
    Label(548, L"Thin wall", 10, 10),
    Label(549, L"Thin type:", 10, 28),
    Choice(544, 90, 26, kModifyThinKinds, 4),
    Label(550, L"Direction:", 10, 46),
    Choice(547, 90, 44, kModifyReversed, 3),
    Label(539, L"Thickness:", 10, 64),
    Edit(159, 90, 62),
    Spin(519, 150, 62),
    Label(0xFFFF, L"Orientation:", 10, 84),
    Choice(535, 90, 82, kModifyOrientations, 3),
    Label(0xFFFF, L"Merge tangent faces:", 10, 102),
    Choice(541, 90, 100, kModifyThreeWay, 3),
    Label(0xFFFF, L"Show preview:", 10, 120),
    Choice(546, 90, 118, kModifyThreeWay, 3),
    Label(0xFFFF, L"Start tangency:", 10, 138),
    Choice(542, 90, 136, kModifyEnds, 3),
    Label(0xFFFF, L"End tangency:", 10, 156),
    Choice(543, 90, 154, kModifyEnds, 3),
    Label(552, L"Merge result:", 10, 174),
    Choice(537, 90, 172, kModifyThreeWay, 3),
    Label(641, L"Align with end faces:", 10, 192),
    Choice(536, 90, 190, kModifyThreeWay, 3),
    KV_DIALOG_BUTTONS(212),
};
} // namespace

// This has to be a macro called with the array's own name: passed to a function as a pointer, the
// array would lose its length and the sizeof quotient would give a wrong count.
#define KV_TEMPLATE(id, caption, controls, height)                                                               \
    {id, caption, kDialogStyle, 0, 0, 220, height, controls, sizeof controls / sizeof controls[0], L"Sans", 8, 0}

// Templates 371 and 375 are for finding, 373 and 377 for modifying; the captions do not tell them
// apart. The last argument is the button row's y plus 20, as in 230 and 250 for template 371.
static const KvEnglishDialogs loftSweepDialogs({
    KV_TEMPLATE(371, L"Sweep", kFindSweepControls, 250),
    KV_TEMPLATE(373, L"Sweep", kModifySweepControls, 232),
    KV_TEMPLATE(375, L"Loft", kFindLoftControls, 236),
    KV_TEMPLATE(377, L"Loft", kModifyLoftControls, 236),
});

// The Modify titles are not in the order of the Find titles. Adding 4 leads from Find to Modify
// for the bosses (2951 to 2955), but the cuts are swapped: 2953 is Find Swept Cuts and 2957 is
// Modify Lofted Cuts. Choose each title by its own id.
static const KvEnglishStrings loftSweepStrings({
    {2951, L"Find Swept Bosses"},
    {2952, L"Find Lofted Bosses"},
    {2953, L"Find Swept Cuts"},
    {2954, L"Find Lofted Cuts"},
    {2955, L"Modify Swept Bosses"},
    {2956, L"Modify Lofted Bosses"},
    {2957, L"Modify Lofted Cuts"},
    {2958, L"Modify Swept Cuts"},
    {2981, L"Enter the tangency length for the features that have no end constraint."},
});
