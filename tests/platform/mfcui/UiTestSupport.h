// Shared set-up of the window-layer tests: a made-up resource module with the dialog
// templates the tests use, a scripted UI driver, and a clean window registry per test.
#pragma once

#include "mfc/kvmfc.h"
#include "support/ScriptedWindowTest.h"

namespace mfcui_test {

// Template ids of the test module.
enum : UINT {
    kValuesDialog = 500, // edits, check box, radio group, combos, list box
    kPageA = 510,
    kPageB = 511,
    kPageC = 512,
    kMissingTemplate = 999,
};

// Pictures of the test module.
enum : UINT { kStripBitmap = 352, kAppIcon = 316 };

// Control ids of the values dialog.
enum : UINT {
    kName = 1001,
    kCount = 1002,
    kRatio = 1003,
    kEnabled = 1004,
    kRadioFirst = 1005, // three radio buttons 1005..1007
    kKindCombo = 1008,
    kFreeCombo = 1009,
    kList = 1010,
    kPageEdit = 1100,
};

HINSTANCE TestModule();

// Makes the test module's templates the current resource module for the life of a
// test, on top of the shared scripted-window fixture.
class UiTest : public ScriptedWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    KvScriptedUiDriver& driver = ui;

private:
    HINSTANCE previousModule_ = nullptr;
};

} // namespace mfcui_test
