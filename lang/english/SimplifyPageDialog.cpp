// The English Simplify page of the command sheet (template 380) and its texts. The
// kind texts are matched by substring against the stored choice, so none of them
// (with 2812, "All") contains another.
#include "DialogTemplateParts.h"

#include "mfc/CTreeCtrl.h"

namespace {
using namespace kvlang;

// The owner measures and draws the items, each with its own height, while CBS_HASSTRINGS makes the
// control keep the texts so that they can still be read back.
constexpr DWORD kKindComboStyle =
    kTab | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
// Labels can be edited in place, and the selection stays visible when the focus moves from the
// tree to one of the buttons.
constexpr DWORD kTreeStyle = kTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                             TVS_EDITLABELS | TVS_SHOWSELALWAYS;

// Works on a copy, so it can wrap the result of any control helper and only add the one style bit.
constexpr KvDialogControl Disabled(KvDialogControl control) {
    control.style |= WS_DISABLED;
    return control;
}

// Heights are set by hand: the tree ends at 112 + 60 = 172, and the button rows follow at 178 and
// 196 in a page 215 high. The 90 given for the combo box includes its dropped list.
const KvDialogControl kSimplifyControls[] = {
    Label(0xFFFF, L"Features to find:", 10, 10),
    {WC_COMBOBOX, 1087, L"", kKindComboStyle, 90, 8, 120, 90, 0},
    Label(653, L"Simplification factor:", 10, 30),
    Edit(654, 90, 28, 50),
    Spin(655, 140, 28),
    Label(656, L"(of each feature's size)", 155, 30, 80),
    Radio(684, L"Small features by &size", 10, 48, true),
    Radio(686, L"&Every feature of the kinds", 120, 48, false),
    // Until a run has found candidates, where to suppress them and the buttons are off.
    Disabled(Check(182, L"Suppress in a &new configuration", 10, 66, 160)),
    Disabled(Label(719, L"New configuration name:", 10, 82, 80)),
    Disabled(Edit(159, 90, 80, 120)),
    Check(658, L"Keep features that &mates use", 10, 98, 160),
    {WC_TREEVIEW, 721, L"", kTreeStyle | WS_DISABLED, 10, 112, 200, 60, 0},
    Disabled(Push(1030, L"Suppress &selected", 10, 178, 95)),
    Disabled(Push(1031, L"Suppress &all", 110, 178, 95)),
    Disabled(Push(1032, L"&Unsuppress selected", 10, 196, 95)),
    Disabled(Push(1033, L"Unsuppress a&ll", 110, 196, 95)),
};
} // namespace

static const KvEnglishDialogs simplifyPageDialogs({
    {380, L"Simplify", kPageStyle, 0, 0, 220, 215, kSimplifyControls,
     sizeof kSimplifyControls / sizeof kSimplifyControls[0], L"Sans", 8, 0},
});

// In 2852 the lower limit is excluded and the upper one included, so the check behind it must
// compare the same way. A new kind text must be compared with the others in both directions: "Cut
// Extrusions" would also match "Extrusions".
static const KvEnglishStrings simplifyPageStrings({
    {2852, L"Enter a factor greater than %1 and at most %2."},
    {2995, L"Fillets"},
    {2996, L"Chamfers"},
    {2997, L"Holes"},
    {2998, L"Extrusions"},
    {3041, L"The document does not ask before it suppresses features. Switch that option on before the "
           L"features are suppressed?"},
    {3047, L"More than 500 features are to be suppressed.\n\nYes: create the new configuration and prepare its "
           L"components first.\nNo: suppress them in the active configuration, without a new configuration.\n"
           L"Cancel: suppress nothing."},
    {3051, L"Suppress in a &new assembly configuration"},
    {3060, L"Revolutions"},
});
