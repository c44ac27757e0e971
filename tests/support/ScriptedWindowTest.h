// Fixture for tests that open windows and dialogs: the scripted UI driver of
// ScriptedUiTest (message boxes, help, modal dialog scripts, file and folder dialogs),
// and after each test every window destroyed and the posted messages dropped, so the
// next test starts with an empty window registry. A test fails when it leaves dialog
// scripts unused, which means an expected modal dialog never came.
#pragma once

#include "ScriptedUiTest.h"
#include "mfc/WindowApi.h"

class ScriptedWindowTest : public ScriptedUiTest {
protected:
    void TearDown() override {
        EXPECT_EQ(0u, ui.PendingDialogScripts()) << "dialog scripts left unused";
        KvResetWindows();
        ScriptedUiTest::TearDown();
    }
};
