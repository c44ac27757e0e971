// Fixture of the Simplify page tests: the simplification fixture's application and
// work part (a block with four small features, every one a candidate), the
// command sheet opened by the command operation on its Simplify page, and what a
// test reads of the page: its controls by id, the kind combo's texts and checks, the
// configuration tree as text. The sheet is closed after every test.
#pragma once

#include <string>
#include <vector>

#include "addin/CSettingsKey.h"
#include "addin/nrResourceGuard.h"
#include "mfc/KvUiUser.h"
#include "model/TextLookup.h"
#include "platform/win/WinTestSupport.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "support/SimplifyPartTest.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

#ifndef VK_F2
#define VK_F2 0x71
#endif

// The application initialised as the host starts it, so that it has its settings (read
// from the test's own store), on the language library the fixture loaded.
class SettingsApp : public UiPartApp {
public:
    explicit SettingsApp(HMODULE library) : UiPartApp(library) {}
    bool Start(IKvApp* host) {
        const HINSTANCE library = m_resourceHandle;
        m_resourceHandle = nullptr;
        const bool started = Initialize(host);
        // The library is not found beside the test program: the fixture's stays.
        FreeResourceDll();
        m_resourceHandle = library;
        return started;
    }
};

class SimplifyPageTest : public SimplifyPartTest {
protected:
    static constexpr int kSimplifyPageIndex = 3;

    void SetUp() override {
        SimplifyPartTest::SetUp();
        app_->OnAppClose();
        auto* app = new SettingsApp(library_);
        app_ = app;
        ASSERT_TRUE(app->Start(fx_->App().Hand<IKvApp>()));
        ASSERT_NE(Settings(), nullptr);
        ui.Clear();
        OpenBlockPart();
    }
    void TearDown() override {
        CloseSheet();
        SimplifyPartTest::TearDown();
    }

    // The sheet as the command opens it, on its Simplify page (the only page of an
    // assembly sheet).
    void OpenSheet() {
        ShowCommandSheet(0);
        ASSERT_NE(g_commandSheet, nullptr);
        if (!g_commandSheet->m_assemblyMode && !g_commandSheet->m_partHandler) g_commandSheet->m_partHandler = work_;
        if (!g_commandSheet->m_assemblyMode) {
            nrResourceGuard guard;
            ASSERT_TRUE(g_commandSheet->SetActivePage(kSimplifyPageIndex));
        }
        ASSERT_NE(Page().GetSafeHwnd(), nullptr);
    }
    void CloseSheet() {
        if (g_commandSheet && g_commandSheet->GetSafeHwnd()) g_commandSheet->DestroyWindow();
        ASSERT_EQ(g_commandSheet, nullptr);
    }
    // The settings are saved when the application closes: into a store of the test's own.
    wintest::TempFolder folder_;
    wintest::EnvScope registry_{"KV_REGISTRY_FILE", folder_ / "registry.kvreg"};

    CMyPropertySheet* GetSafeSheet() const { return g_commandSheet; }
    CSimplifyPage& Page() const { return g_commandSheet->m_simplifyPage; }
    HWND Control(int id) const { return KvUiUser::FindControl(Page().m_hWnd, id); }
    CTreeCtrl& Tree() const { return Page().m_configurationTree; }
    nrqoxSettings* Settings() const { return app_->GetSettings(); }

    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < Page().m_kindCombo.GetCount(); ++i) {
            CString text;
            Page().m_kindCombo.GetLBText(i, text);
            texts.emplace_back(text);
        }
        return texts;
    }
    std::vector<int> Checks() const {
        std::vector<int> checks;
        for (int i = 0; i < Page().m_kindCombo.GetCount(); ++i)
            checks.push_back(Page().m_kindCombo.GetCheck(i));
        return checks;
    }
    static std::wstring WindowText(HWND window) {
        CString text;
        if (CWnd* w = CWnd::FromHandle(window)) w->GetWindowText(text);
        return std::wstring(text);
    }
    static std::wstring Text(int id) {
        nrResourceGuard guard;
        return std::wstring(LoadResString(id));
    }
    // "Name(children)" from the root down.
    std::wstring TreeText(HTREEITEM item = nullptr) const {
        std::wstring text;
        for (HTREEITEM i = item ? item : Tree().GetRootItem(); i; i = Tree().GetNextSiblingItem(i)) {
            text += std::wstring(Tree().GetItemText(i)) + L"(";
            if (HTREEITEM child = Tree().GetChildItem(i)) text += TreeText(child);
            text += L")";
        }
        return text;
    }

    // The work part becomes a block of a hole (0.5), a pad and a pocket (side 0.5,
    // depth 0.5) and a wizard hole, every one a candidate of any kind.
    void OpenBlockPart() {
        HsSmallFeatureBlock::Options o;
        o.kinds = {HsSmallFeatureBlock::Kind::SimpleHole, HsSmallFeatureBlock::Kind::Pad,
                   HsSmallFeatureBlock::Kind::Pocket, HsSmallFeatureBlock::Kind::WizardHole};
        o.size = 0.5;
        o.depth = 0.5;
        ASSERT_NE(Activate(HsSmallFeatureBlock::Open(*fx_, L"C:\\s\\Block.krvprt", 4, o)), nullptr);
    }
    HWND SheetControl(int id) const { return KvUiUser::FindControl(g_commandSheet->GetSafeHwnd(), id); }
    // Run on the sheet: the candidates as rows.
    void Run() { ASSERT_TRUE(KvUiUser::Click(SheetControl(CMyPropertySheet::kRunId))); }
    CListCtrl& List() const { return *g_commandSheet->m_listCtrl; }
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        for (int i = 0; i < List().GetItemCount(); ++i)
            texts.emplace_back(List().GetItemText(i, column));
        return texts;
    }
    std::vector<std::wstring> Names() const { return Column(0); }
    std::vector<std::wstring> Statuses() const { return Column(5); }
    bool SuppressedIn(const wchar_t* feature, const wchar_t* configuration) const {
        return part_->FindFeatureByName(feature)->IsSuppressedIn(configuration);
    }
    // The four run buttons' states, 1030 to 1033.
    std::vector<bool> RunButtons() const {
        std::vector<bool> states;
        for (int id : {1030, 1031, 1032, 1033})
            states.push_back(IsWindowEnabled(Control(id)) != FALSE);
        return states;
    }
    HTREEITEM TreeItem(const wchar_t* text, HTREEITEM from = nullptr) const {
        for (HTREEITEM i = from ? from : Tree().GetRootItem(); i; i = Tree().GetNextSiblingItem(i)) {
            if (std::wstring(Tree().GetItemText(i)) == text) return i;
            if (HTREEITEM child = Tree().GetChildItem(i))
                if (HTREEITEM found = TreeItem(text, child)) return found;
        }
        return nullptr;
    }

    // A configuration of the work part below `parent` (top-level for "").
    void AddConfiguration(const std::wstring& name, const std::wstring& parent) {
        HsConfiguration* c = part_->AddConfig(name);
        ASSERT_NE(c, nullptr);
        c->parentName = parent;
    }
    // The check of a new configuration off, so that the tree is in use (after a Run:
    // before one the check and the tree are off).
    void UseTree() {
        if (!IsWindowEnabled(Control(182))) Run();
        if (Page().m_newConfiguration) {
            ASSERT_TRUE(KvUiUser::Click(Control(182)));
        }
        ASSERT_TRUE(IsWindowEnabled(Control(721)));
    }
    // F2 on the tree's selected item, the text typed, then the key that ends the edit.
    void EditLabel(const wchar_t* text, UINT endKey) {
        ASSERT_TRUE(KvUiUser::PressKey(Control(721), VK_F2));
        CEdit* edit = Tree().GetEditControl();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(KvUiUser::TypeText(edit->m_hWnd, text));
        ASSERT_TRUE(KvUiUser::PressKey(edit->m_hWnd, endKey));
    }
};
