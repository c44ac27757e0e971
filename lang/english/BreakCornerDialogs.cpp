// The English break corner dialogs (templates 365 and 369): no help button.
#include "DialogTemplateParts.h"

namespace {
using namespace kvlang;

// Lays out the dialogs for finding and modifying break corners as constant control tables, which a
// static object takes up with their template numbers during static initialisation.
const LPCWSTR kFindKinds[] = {L"<any>", L"Chamfer", L"Fillet"};
const LPCWSTR kModifyKinds[] = {L"<keep>", L"Chamfer", L"Fillet"};

const KvDialogControl kFindControls[] = {
    Label(0xFFFF, L"Corner type:", 10, 10),
    Choice(527, 90, 8, kFindKinds, 3),
    Label(528, L"Chamfer distance:", 10, 30),
    Edit(159, 90, 28),
    Spin(519, 150, 28),
    Push(530, L"", 165, 28),
    Label(531, L"Fillet radius:", 10, 50),
    Edit(160, 90, 48),
    Spin(520, 150, 48),
    Push(532, L"", 165, 48),
    Push(IDOK, L"OK", 10, 70, 50, BS_DEFPUSHBUTTON),
    Push(IDCANCEL, L"Cancel", 65, 70),
};

// Shares its edit, spin and label ids with the find table, but the list has its own id, 534, and
// there are no push buttons beside the edits.
const KvDialogControl kModifyControls[] = {
    Label(0xFFFF, L"Corner type:", 10, 10),
    Choice(534, 90, 8, kModifyKinds, 3),
    Label(528, L"Chamfer distance:", 10, 30),
    Edit(159, 90, 28),
    Spin(519, 150, 28),
    Label(531, L"Fillet radius:", 10, 50),
    Edit(160, 90, 48),
    Spin(520, 150, 48),
    Push(IDOK, L"OK", 10, 70, 50, BS_DEFPUSHBUTTON),
    Push(IDCANCEL, L"Cancel", 65, 70),
};
} // namespace

// The control counts are computed from the arrays, so adding a row needs no change here, though
// the height of 90 must still fit it.
static const KvEnglishDialogs breakCornerDialogs({
    {365, L"Find Break Corners", kDialogStyle, 0, 0, 220, 90, kFindControls,
     sizeof kFindControls / sizeof kFindControls[0], L"Sans", 8, 0},
    {369, L"Modify Break Corners", kDialogStyle, 0, 0, 220, 90, kModifyControls,
     sizeof kModifyControls / sizeof kModifyControls[0], L"Sans", 8, 0},
});
