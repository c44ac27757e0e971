/*
 * Builds a small resource module in memory, so that dialogs, pages and pictures can be loaded by
 * id without a real resource file. Control arrays feed the dialog templates, and these go with the
 * pictures into one table. SetUp registers that table under a made-up module handle and makes the
 * handle current, and TearDown undoes both in an order that matters.
 */
#include "UiTestSupport.h"

namespace mfcui_test {
namespace {
const LPCWSTR kFreeComboItems[] = {L"Extrude", L"Revolve"};

// WS_GROUP on the first radio button opens the group and the one on the following combo box closes
// it, so the three buttons exclude one another.
const KvDialogControl kValuesControls[] = {
    {WC_EDIT, kName, L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 14, 0},
    {WC_EDIT, kCount, L"", WS_VISIBLE | WS_TABSTOP, 10, 30, 100, 14, 0},
    {WC_EDIT, kRatio, L"", WS_VISIBLE | WS_TABSTOP, 10, 50, 100, 14, 0},
    {WC_BUTTON, kEnabled, L"Enabled", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 70, 100, 10, 0},
    {WC_BUTTON, kRadioFirst, L"One", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 10, 90, 50, 10,
     0},
    {WC_BUTTON, kRadioFirst + 1, L"Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 100, 50, 10, 0},
    {WC_BUTTON, kRadioFirst + 2, L"Three", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 110, 50, 10, 0},
    {WC_COMBOBOX, kKindCombo, L"", WS_VISIBLE | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST, 120, 10, 80, 60, 0},
    {WC_COMBOBOX, kFreeCombo, L"", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 120, 30, 80, 60, 0,
     kFreeComboItems, 2},
    {WC_LISTBOX, kList, L"", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 120, 50, 80, 40, 0},
    {WC_BUTTON, IDOK, L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 100, 40, 14, 0},
    {WC_BUTTON, IDCANCEL, L"Cancel", WS_VISIBLE | WS_TABSTOP, 165, 100, 40, 14, 0},
};

// The three page templates share this array, so kPageEdit exists on each page and has to be looked
// up through its own page.
const KvDialogControl kPageControls[] = {
    {WC_EDIT, kPageEdit, L"", WS_VISIBLE | WS_TABSTOP, 5, 5, 80, 14, 0},
};

const KvDialogTemplate kDialogs[] = {
    {kValuesDialog, L"Values", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 220, 130,
     kValuesControls, sizeof kValuesControls / sizeof kValuesControls[0], L"Sans", 8, 0},
    {kPageA, L"Alpha", WS_CHILD | WS_CAPTION, 0, 0, 150, 80, kPageControls, 1, L"Sans", 8, 0},
    {kPageB, L"Beta", WS_CHILD | WS_CAPTION, 0, 0, 180, 90, kPageControls, 1, L"Sans", 8, 0},
    {kPageC, L"Gamma", WS_CHILD | WS_CAPTION, 0, 0, 120, 60, kPageControls, 1, nullptr, 0, 0},
};

// A bitmap file header for a strip 48 pixels wide and 16 high (three 16-pixel images).
const BYTE kStrip[26] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 48, 0, 0, 0, 16, 0, 0, 0};
const KvPicture kPictures[] = {{kStripBitmap, KvPictureBitmap, L"strip", kStrip, sizeof kStrip},
                               {kAppIcon, KvPictureIcon, L"app", nullptr, 0}};

const KvResourceTable kTable = {KV_RESOURCE_TABLE_VERSION,
                                nullptr,
                                0,
                                kDialogs,
                                sizeof kDialogs / sizeof kDialogs[0],
                                kPictures,
                                sizeof kPictures / sizeof kPictures[0]};
} // namespace

HINSTANCE TestModule() {
    // The address of a static is non-null, unique in the process and the same on every call, which
    // is all a handle needs here.
    static int marker;
    return reinterpret_cast<HINSTANCE>(&marker);
}

void UiTest::SetUp() {
    ScriptedWindowTest::SetUp();
    KvRegisterModuleResources(TestModule(), &kTable);
    // The old handle must be read before it is replaced, or TearDown could not restore it.
    previousModule_ = AfxGetResourceHandle();
    AfxSetResourceHandle(TestModule());
}

void UiTest::TearDown() {
    // The base fixture is torn down while the templates are still registered. The handle is
    // restored before the table is dropped, so the current module never lacks its resources.
    ScriptedWindowTest::TearDown();
    AfxSetResourceHandle(previousModule_);
    KvRegisterModuleResources(TestModule(), nullptr);
}

} // namespace mfcui_test
