// The application framework's own operations: resource guards, the cancel point, the
// journal, file copies and open states, and wrappers of documents that go while a
// command runs.
#include "FrameTestSupport.h"

#include "addin/CKvHelp.h"
#include "addin/CKvPartDoc.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "platform/win/WinTestSupport.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

#include <filesystem>
#include <fstream>

namespace {

// Makes a handle that is only a number to compare. It names no loaded module, so nothing may load
// resources through it.
HINSTANCE FakeModule(uintptr_t n) {
    return reinterpret_cast<HINSTANCE>(n);
}

// An application whose language library is a made-up module handle.
class GuardApp : public nrqoxApp {
public:
    explicit GuardApp(HINSTANCE resources) { m_resourceHandle = resources; }
    // Cleared before the base destructor runs, so that the base never sees the made-up handle.
    ~GuardApp() override { m_resourceHandle = nullptr; }
};

// The first saved handle is static and shared by the guards, and the current resource handle is
// global. Both are put back after each test, since a made-up handle left behind would reach later
// code that loads resources.
class ResourceGuards : public ::testing::Test {
protected:
    void SetUp() override { nrResourceGuard::ResetFirstSaved(); }
    void TearDown() override {
        nrResourceGuard::ResetFirstSaved();
        KvAfxResetResourceHandle();
    }
};

} // namespace

TEST_F(ResourceGuards, NestedGuardsRestoreWhatTheOuterOneFound) {
    GuardApp app(FakeModule(0x200));
    AfxSetResourceHandle(FakeModule(0x100));
    {
        nrResourceGuard outer;
        EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x200));
        {
            nrResourceGuard inner;
            // The inner guard itself found 0x200 on entry, yet the original handle is 0x100, the
            // one the outermost guard saved first.
            nrResourceGuard::UseOriginalResources();
            EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x100));
            nrResourceGuard::UseAddinResources();
            EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x200));
        }
        EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x200));
    }
    EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x100));
}

TEST_F(ResourceGuards, TheFirstSavedHandleIsHeldUntilAGuardThatSavedNoneEnds) {
    GuardApp app(FakeModule(0x200));
    // With no handle set at the start, the outer guard saves null, and null then counts as the
    // original handle.
    AfxSetResourceHandle(nullptr);
    {
        nrResourceGuard outer; // saves none: the first saved handle is none
        {
            nrResourceGuard inner;
            // Set to a third value so that the null read below can come only from the switch to
            // the original handle.
            AfxSetResourceHandle(FakeModule(0x300));
            nrResourceGuard::UseOriginalResources();
            EXPECT_EQ(AfxGetResourceHandle(), nullptr);
            nrResourceGuard::UseAddinResources();
        }
        // The inner guard restores the 0x200 it found, and the outer one then restores null.
        EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x200));
    }
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    // Forgotten: switching to the original handle does nothing now.
    AfxSetResourceHandle(FakeModule(0x400));
    nrResourceGuard::UseOriginalResources();
    EXPECT_EQ(AfxGetResourceHandle(), FakeModule(0x400));
}

TEST_F(FrameTest, OneStopIsAnsweredOnceByTheCancelPointWithItsText) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    CStatusBarCtrl status;
    ASSERT_TRUE(status.Create(WS_VISIBLE, CRect(0, 380, 600, 400), &parent, 1));
    g_statusBar = &status;
    // Puts a message in the queue so that finding it empty afterwards proves that the cancel point
    // pumped it.
    parent.PostMessage(WM_NULL, 0, 0);
    g_stopRequested = 1;
    // The cancel point uses up the request by clearing g_stopRequested and records it in
    // g_runCancelled. The second call below returns FALSE although g_runCancelled is still 1, so
    // the request alone decides the answer.
    EXPECT_TRUE(PumpMessagesAndCheckCancel());
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE)); // the queue was emptied
    EXPECT_EQ(CString(status.GetText(0)), CString(L"The run was stopped."));
    EXPECT_EQ(g_stopRequested, 0);
    EXPECT_EQ(g_runCancelled, 1);
    EXPECT_FALSE(PumpMessagesAndCheckCancel());
    // The status bar is a local of this test, so the global pointer must be cleared before it goes
    // out of scope.
    g_statusBar = nullptr;
    g_runCancelled = 0;
}

TEST_F(FrameTest, JournalTextIsWrappedForTheHost) {
    app_->SendJournalText(L"CMD:FindFeat");
    ASSERT_EQ(fx_->App().Journal().size(), 1u);
    EXPECT_EQ(fx_->App().Journal()[0], L"<KVUTILITIES>CMD:FindFeat</KVUTILITIES>");
    // A host without a journal gets nothing.
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvJournal), 1, HsFault::NullObject);
    // The query for the journal interface now yields no object, so the text is dropped and the
    // count stays at one.
    app_->SendJournalText(L"CMD:FindFeat");
    EXPECT_EQ(fx_->App().Journal().size(), 1u);
}

TEST_F(FrameTest, CopiesGoToTheFirstFreeNameInTheTemporaryFolder) {
    wintest::TempFolder temp;
    // Points the temporary folder at a new empty one, so that which names are free is known in
    // advance.
    wintest::EnvScope tmpdir("TMPDIR", temp.path());
    const std::string source = temp / "b.c.krvprt";
    wintest::WriteFile(source, "part");
    // The source is made read-only to show that its copy does not keep that attribute.
    std::filesystem::permissions(source, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // Widens byte by byte, which is right only while the path is plain ASCII.
    CString path(std::wstring(source.begin(), source.end()).c_str());

    // The path is both input and output, and on success it holds the name of the copy. The dot
    // inside b.c and the colon in x:y are dropped, which gives bc_xy.
    ASSERT_TRUE(app_->CopyToUniqueFile(path, L"x:y"));
    const std::wstring first = std::wstring(temp.path().begin(), temp.path().end()) + L"/bc_xy.krvprt";
    EXPECT_EQ(std::wstring(path), first);
    EXPECT_EQ(GetFileAttributesW(path) & FILE_ATTRIBUTE_READONLY, 0u); // the copy can be written

    CString again(std::wstring(source.begin(), source.end()).c_str());
    // The first copy still exists, so the same request must move on to the next free name, with _1
    // added.
    ASSERT_TRUE(app_->CopyToUniqueFile(again, L"x:y"));
    EXPECT_EQ(std::wstring(again), std::wstring(temp.path().begin(), temp.path().end()) + L"/bc_xy_1.krvprt");
    EXPECT_EQ(wintest::ReadFile(temp / "bc_xy_1.krvprt"), "part");
}

TEST_F(FrameTest, OpenStatusTakesTheFirstFullMatchOverEarlierPartialOnes) {
    // Opened first so that a file of the same name in another folder is met before the real match.
    OpenPart(L"C:\\other\\Plate.krvprt");
    OpenPart(L"C:\\m\\Plate.krvprt");
    // 28 means that path and configuration match, 4 that only the path does, and 7 that just the
    // file name does, in another folder. The path is compared without regard to case, and an empty
    // configuration name does not spoil a match. In the third case the 4 from the second document
    // prevails over the 7 from the first.
    const struct {
        const wchar_t* path;
        const wchar_t* configuration;
        int status;
    } cases[] = {
        {L"C:\\m\\Plate.krvprt", L"Default", 28}, // after a 7 from the first wrapper
        {L"c:\\M\\plate.KRVPRT", L"", 28},
        {L"C:\\m\\Plate.krvprt", L"Other", 4},
        {L"C:\\n\\Plate.krvprt", L"Default", 7},
        {L"C:\\m\\Bolt.krvprt", L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.path) + L" " + c.configuration);
        EXPECT_EQ(app_->GetOpenStatus(c.path, c.configuration), c.status);
    }
}

TEST_F(FrameTest, ADocumentDestroyedDuringACommandLosesItsWrapperWhenTheCommandEnds) {
    HsDocument* part = OpenPart(L"C:\\m\\Plate.krvprt");
    CKvModelDoc* wrapper = app_->FindDocByModel(part);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(app_->GetActiveDoc(), wrapper);
    {
        // While this scope is open, the wrapper of a closed document is taken out of the lookups
        // but not destroyed, so a running command can still hold it. The reference count falls
        // from 1 to 0 only when the scope ends, and the wrapper pointer must not be used after
        // that.
        CKvCommandScope command(app_);
        fx_->App().Close(part);
        EXPECT_EQ(app_->FindDocByModel(part), nullptr);
        EXPECT_EQ(app_->GetActiveDoc(), nullptr);
        EXPECT_EQ(part->References(), 1u); // the wrapper is still there for the command
    }
    EXPECT_EQ(part->References(), 0u);
}

TEST_F(FrameTest, TheCurrentDocumentFollowsTheHostWithoutMakingWrappers) {
    HsDocument* part = OpenPart(L"C:\\m\\Plate.krvprt");
    CKvModelDoc* wrapper = app_->GetActiveDoc();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(app_->GetCurrentDoc(), wrapper);
    // A document busy when it is reported gets no wrapper, and asking does not make one.
    HsDocument* busy = OpenPart(L"C:\\m\\Busy.krvprt");
    EXPECT_EQ(part->References(), 1u);
    fx_->App().Activate(part);
    busy->SetBusy(true);
    // Drops the wrapper while the host still has the document open. When it is activated next it
    // is busy, so it is reported without getting a new wrapper.
    app_->OnDocumentDestroyed(app_->FindDocByModel(busy));
    fx_->App().Activate(busy);
    EXPECT_EQ(app_->GetActiveDoc(), nullptr);
    EXPECT_EQ(app_->GetCurrentDoc(), nullptr);
    EXPECT_EQ(busy->References(), 0u);
    fx_->App().Activate(part);
    // The same pointer as at the start shows that the part kept its wrapper while the other
    // document was active.
    EXPECT_EQ(app_->GetActiveDoc(), wrapper);
}

TEST_F(FrameTest, HelpOpensTheLanguageFolderHelpFileOnATopic) {
    EXPECT_EQ(CKvHelp::GetInstance(), CKvHelp::GetInstance());
    EXPECT_EQ(CKvHelp::GetInstance()->ShowHtmlHelp(1017, GetLanguageFilePath(2679), HH_HELP_CONTEXT), 1);
    ASSERT_EQ(ui.HelpRequests().size(), 1u);
    const KvHelpRequest& request = ui.HelpRequests()[0];
    EXPECT_EQ(request.kind, KvHelpKind::Html);
    EXPECT_EQ(request.caller, GetDesktopWindow());
    EXPECT_EQ(request.file, L"\\lang\\english\\QuonixKvHelp.chm");
    // 15 is the value of HH_HELP_CONTEXT, the command passed in above, and the topic number
    // travels as its data.
    EXPECT_EQ(request.command, 15u);
    EXPECT_EQ(request.data, 1017u);
    CKvHelp::ReleaseInstance();
}

TEST_F(FrameTest, TheCommandSheetIsMadeOnceInTheModeOfTheActiveDocument) {
    // The sheet takes the main window as its parent, so it has to be known before the first
    // command.
    KvSetMainWnd(&fx_->App().Frame().MainWindow());
    HsDocument* part = OpenPart(L"C:\\m\\Plate.krvprt");
    ShowCommandSheet(3);
    ASSERT_NE(g_commandSheet, nullptr);
    CMyPropertySheet* sheet = g_commandSheet;
    EXPECT_EQ(sheet->KvGetTitle(), CString(L"Find/Modify/Suppress/Simplify"));
    EXPECT_EQ(sheet->IsAssemblySheet(), 0);
    EXPECT_FALSE(app_->IsAssemblyMode());
    EXPECT_EQ(sheet->GetParent(), &fx_->App().Frame().MainWindow());

    // A later command on an assembly only brings the open part sheet back.
    fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    ShowCommandSheet(3);
    EXPECT_EQ(g_commandSheet, sheet);
    EXPECT_EQ(sheet->IsAssemblySheet(), 0);

    // The last document going closes the sheet; then an assembly gets an assembly sheet.
    fx_->App().Close(part);
    EXPECT_EQ(g_commandSheet, sheet);
    // The assembly is still open after the part has closed, so the sheet stays, and a different
    // command number does not replace it either.
    ShowCommandSheet(0);
    EXPECT_EQ(g_commandSheet, sheet);
    fx_->App().Close(fx_->App().ActiveDocument());
    EXPECT_EQ(g_commandSheet, nullptr);
    fx_->OpenAssembly(L"C:\\m\\Gear.krvasm", [](HsAssemblyBuilder&) {});
    ShowCommandSheet(2);
    ASSERT_NE(g_commandSheet, nullptr);
    EXPECT_EQ(g_commandSheet->KvGetTitle(), CString(L"Simplify Assembly"));
    EXPECT_EQ(g_commandSheet->IsAssemblySheet(), 1);
    EXPECT_TRUE(app_->IsAssemblyMode());
    // Destroying the window also clears the global pointer, so the next command would make a new
    // sheet.
    g_commandSheet->DestroyWindow();
    EXPECT_EQ(g_commandSheet, nullptr);
}
