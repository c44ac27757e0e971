// The task-pane presentation of a command: the control in a host tab, its end event,
// and the save a never-saved assembly needs first.
#include "FrameTestSupport.h"

#include "model/FilePath.h"

namespace {

// Runs commands by number on the application object and follows what the host sees: a tab is
// added, its control is started with a mode, and the control's end event takes back both the tab
// and the host state. An assembly without a path first goes through a question and a save dialog,
// whose answers the tests queue beforehand. Pane and Control look at the host's newest tab and
// give null when there is none, so the tests assert on them before going further.
class TaskPane : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        HsTaskPaneControl::Register();
    }
    HsTaskPaneView* Pane() const {
        return fx_->App().TaskPanes().empty() ? nullptr : fx_->App().TaskPanes().back().get();
    }
    HsTaskPaneControl* Control() const { return Pane() ? HsTaskPaneControl::From(Pane()->Control()) : nullptr; }
};

} // namespace

TEST_F(TaskPane, TheControlGetsHostAndModeAndItsEndRestoresTheHostAndRemovesTheTab) {
    OpenPart(L"C:\\m\\Plate.krvprt");
    app_->RunCommand(2);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Pane()->Tooltip(), L"Find/Modify/Suppress/Simplify");
    EXPECT_EQ(Pane()->Picture(), std::wstring(GetAddinTempFolder() + L"\\Quonix_tab.bmp"));
    HsTaskPaneControl* control = Control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->SetHostCalls(), 1);
    EXPECT_EQ(control->Host(), static_cast<IUnknown*>(fx_->App().HostIdentity()));
    ASSERT_EQ(control->Starts().size(), 1u);
    EXPECT_EQ(control->Starts()[0].vt, VT_I4);
    EXPECT_EQ(control->Starts()[0].mode, 2);
    EXPECT_TRUE(fx_->App().HostState());
    EXPECT_EQ(control->EventSinkCount(), 1u);

    // Kept from before the end event, so Removed() is asked of this same view whatever the host's
    // list holds afterwards.
    HsTaskPaneView* pane = Pane();
    control->RaiseEnd();
    EXPECT_FALSE(fx_->App().HostState());
    EXPECT_TRUE(pane->Removed());
    EXPECT_EQ(app_->GetTaskPaneView(), nullptr);
    EXPECT_EQ(app_->GetControlEventSink(), nullptr);
}

TEST_F(TaskPane, ANeverSavedAssemblyIsSavedUnderTheChosenPathFirst) {
    HsDocument* assembly = fx_->App().New(kvDocAssembly, L"Top");
    // Both answers must be queued before RunCommand, which asks and saves before it returns.
    ui.QueueMessageBoxAnswer(IDYES);
    ui.QueueFileDialogAnswer(L"C:\\work\\Gearbox.krvasm");
    app_->RunCommand(3);

    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.style, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(ui.MessageBoxes()[0].request.text,
              L"The assembly has never been saved. It must be saved before it is simplified. Save it now?");
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const KvFileDialogRequest& dialog = ui.FileDialogs()[0];
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(dialog.defaultExtension, L"KRVASM");
    EXPECT_EQ(dialog.fileName, L"Top");
    EXPECT_EQ(dialog.filter, L"Assembly files (*.asm; *.krvasm)|*.asm;*.krvasm||");
    // A save may name a file that does not exist yet, so this flag must be clear.
    EXPECT_EQ(dialog.flags & OFN_FILEMUSTEXIST, 0u);

    EXPECT_EQ(assembly->Path(), L"C:\\work\\Gearbox.krvasm");
    // Preference 201 is switched on and then off, once each and in that order; without the second
    // write it would stay on in the host.
    const std::vector<std::pair<LONG, bool>> quietSave = {{201, true}, {201, false}};
    EXPECT_EQ(fx_->App().BoolPrefWrites(), quietSave);
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(Pane()->Tooltip(), L"Simplify Assembly");
    ASSERT_NE(Control(), nullptr);
    EXPECT_EQ(Control()->Starts()[0].mode, 3);
    Control()->RaiseEnd();
}

TEST_F(TaskPane, NothingOpensWhenTheSaveIsDeclinedOrCancelled) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "dialog cancelled" : "question answered No");
        HsDocument* assembly = fx_->App().New(kvDocAssembly);
        // Yes with no file name queued stands for a cancelled dialog; No must not reach the file
        // dialog at all.
        ui.QueueMessageBoxAnswer(yes ? IDYES : IDNO);
        app_->RunCommand(3);
        EXPECT_EQ(ui.FileDialogs().size(), yes ? 1u : 0u);
        EXPECT_TRUE(fx_->App().TaskPanes().empty());
        EXPECT_FALSE(fx_->App().HostState());
        EXPECT_EQ(assembly->Path(), L"");
        // Dialogs are counted per pass, so the record has to start empty again.
        ui.Clear();
    }
}

TEST_F(TaskPane, ASavedAssemblyIsNotAskedAbout) {
    fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    app_->RunCommand(0);
    EXPECT_TRUE(ui.MessageBoxes().empty());
    ASSERT_NE(Control(), nullptr);
    Control()->RaiseEnd();
}

TEST_F(TaskPane, ARefusedTabLeavesTheHostStateAsItWas) {
    OpenPart(L"C:\\m\\Plate.krvprt");
    // Makes the first request for a tab fail; the host state, true while a pane is open, must then
    // read false.
    HsFaults::Instance().Arm("IKvApp::AddTaskPaneTab", 1);
    app_->RunCommand(1);
    EXPECT_TRUE(fx_->App().TaskPanes().empty());
    EXPECT_FALSE(fx_->App().HostState());
}
