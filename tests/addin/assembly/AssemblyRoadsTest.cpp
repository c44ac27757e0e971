// The lists' assembly roads on the real handler, end to end as the Simplify page of an
// assembly runs them: the component walk, the rows, the simplified configuration, the
// switch of each target's component to a derived configuration of its part, the
// suppress run and the application's last call with the assembly's path.
#include "AssemblyTestFixture.h"

#include "addin/nrResourceGuard.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetConfigurationName.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

class AssemblyRoads : public AssemblyHandler {
protected:
    void TearDown() override {
        delete sheet_;
        sheet_ = nullptr;
        SetSheetConfigurationName(CString());
        AssemblyHandler::TearDown();
    }
    // The page open on the kinds given (entry 1 fillets, 3 holes) with the name typed
    // for the simplified configuration.
    void Page(std::vector<bool> kinds, const wchar_t* configuration) {
        SimplifyPageState page{true, 0.1, std::move(kinds), 0, L""};
        page.configurationName = configuration;
        SetSimplifyPageState(page);
        if (!sheet_) sheet_ = new CMyPropertySheet;
        g_commandSheet = sheet_;
        SetSheetConfigurationName(configuration);
    }
    // The six row columns after the component's, the last the status.
    void StatusColumn() {
        while (list_.GetHeaderCtrl()->GetItemCount() < 6)
            list_.InsertColumn(list_.GetHeaderCtrl()->GetItemCount(), L"", LVCFMT_LEFT, 100);
        nrResourceGuard guard;
        list_.InsertColumn(6, LoadResString(2712), LVCFMT_LEFT, 100);
    }
    void Collect(int mateProtection) {
        if (list_.GetHeaderCtrl()->GetItemCount() < 7) StatusColumn();
        app_->SetAssemblyMode(true);
        handler_->ClearResults();
        list_.DeleteAllItems();
        handler_->SetMateProtection(mateProtection);
        ASSERT_TRUE(handler_->HasContent());
        handler_->CollectComponents();
        handler_->ShowResults(&list_);
    }
    // The page's apply step on all rows: the new configuration, the components'
    // derived configurations, the suppress run, the application's last call.
    bool ApplyToAll(bool suppress) {
        if (!handler_->CreateSimplifiedConfig()) return false;
        handler_->GetDistinctParts().RemoveAll();
        nrFeatureList* list = handler_->GetCurrentList();
        // A component left unswitched stops the run before anything is suppressed.
        if (!list->SuppressInAssemblyContext(suppress, &list_, true)) {
            app_->FinishAssemblyRun(handler_);
            return true;
        }
        int suppressed = 0, unsuppressed = 0;
        list->CountStatusCells(&list_, 2, &suppressed, &unsuppressed);
        handler_->SetSuppressedCount(suppressed);
        list->RunSuppress(suppress, &list_, true);
        app_->FinishAssemblyRun(handler_);
        return true;
    }
    std::wstring Referenced(const wchar_t* component) const {
        return top_->FindComponentByPath(component)->Configuration();
    }
    bool SuppressedIn(HsDocument* part, const wchar_t* feature, const wchar_t* configuration) const {
        return part->FindFeatureByName(feature)->IsSuppressedIn(configuration);
    }

    CMyPropertySheet* sheet_ = nullptr;
};

TEST_F(AssemblyRoads, APartAtTheTopAndInASubAssemblyIsSuppressedInOneDerivedConfiguration) {
    OpenBlock();
    fx_->RegisterAssembly(L"C:\\a\\Sub.krvasm", [](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt");
    });
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt")
            .Component(L"Block-2", L"C:\\a\\Block.krvprt")
            .Component(L"Sub-1", L"C:\\a\\Sub.krvasm")
            .Component(L"Gone-1", L"C:\\a\\Missing.krvprt");
    });
    Page({false, false, false, true}, L"Light");
    Collect(0);
    EXPECT_EQ(Column(0), (Texts{L"Block-1", L"Block-1", L"Block-2", L"Block-2", L"Sub-1/Block-1", L"Sub-1/Block-1"}));
    EXPECT_EQ(Column(1), (Texts{L"Hole1", L"WizardHole4", L"Hole1", L"WizardHole4", L"Hole1", L"WizardHole4"}));
    const std::vector<std::wstring> blockConfigurations = block_->ConfigNames();

    HsFaults::Instance().Clear();
    ASSERT_TRUE(ApplyToAll(true));
    // The assembly's configuration; the part's derived one, made for Block-1 and reused
    // by the component of that name in Sub-1; the sub-assembly's, which its level of the
    // path needs; and Block-2's own, under a name the part does not use yet.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvConfigurationManager::AddConfiguration"), 4);
    EXPECT_EQ(top_->ActiveConfigName(), L"Light");
    EXPECT_EQ(Referenced(L"Block-1"), L"Light");
    EXPECT_EQ(Referenced(L"Sub-1/Block-1"), L"Light");
    EXPECT_EQ(Referenced(L"Sub-1"), L"Light");
    EXPECT_EQ(Referenced(L"Block-2"), L"Simplified_1");
    std::vector<std::wstring> expected = blockConfigurations;
    expected.insert(expected.end(), {L"Light", L"Simplified_1"});
    EXPECT_EQ(block_->ConfigNames(), expected);
    for (const wchar_t* hole : {L"Hole1", L"WizardHole4"}) {
        SCOPED_TRACE(CString(hole).GetString());
        EXPECT_TRUE(SuppressedIn(block_, hole, L"Light"));
        EXPECT_TRUE(SuppressedIn(block_, hole, L"Simplified_1"));
        EXPECT_FALSE(SuppressedIn(block_, hole, L"Default"));
        EXPECT_FALSE(SuppressedIn(block_, hole, L"Alt"));
    }
    EXPECT_FALSE(SuppressedIn(block_, L"Pad2", L"Light"));
    const wchar_t* const configurations[] = {L"Light", L"Light", L"Simplified_1", L"Simplified_1", L"Light", L"Light"};
    for (int key = 0; key < 6; ++key)
        EXPECT_EQ(handler_->GetCandidateConfiguration(key), CString(configurations[key]));
    EXPECT_EQ(Column(6), Texts(6, L"Suppressed"));
    EXPECT_EQ(handler_->GetSuppressedCount(), 6);
    // The host was handed the assembly's path once the run was over.
    EXPECT_EQ(fx_->App().ChangedDocuments(), (std::vector<std::wstring>{L"C:\\a\\Top.krvasm"}));
}

TEST_F(AssemblyRoads, AFilletAMateDependsOnIsKeptAndTheOtherSuppressedInTheNewConfigurationOnly) {
    // A cube with two small fillets; the mated axis stands on Fillet1.
    HsDocument* part = fx_->OpenPart(L"C:\\a\\Cube.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Block", L"Base")
            .Feature(L"Fillet1", L"Fillet", {{"Kind", LONG(0)}, {"Radius", 0.5}})
            .Feature(L"Fillet2", L"Fillet", {{"Kind", LONG(0)}, {"Radius", 0.5}})
            .Feature(L"Axis1", L"RefAxis");
        for (const auto& f : p.Doc().Features())
            f->SetFlag(false);
    });
    std::vector<HsBrepStep> steps{{L"Block", HsBrepSteps::Box(10, 10, 10)}};
    for (const wchar_t* name : {L"Fillet1", L"Fillet2", L"Axis1"})
        steps.push_back({name, [](HsStepContext&) { return true; }});
    part->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::move(steps)));
    HsFeature* axis = part->FindFeatureByName(L"Axis1");
    axis->AddParent(part->FindFeatureByName(L"Fillet1"));
    OpenTop([&](HsAssemblyBuilder& a) {
        a.Component(L"Cube-1", L"C:\\a\\Cube.krvprt")
            .Component(L"Cube-2", L"C:\\a\\Cube.krvprt")
            .Mate(L"Coincident1", L"MateCoincident", {{L"Cube-1", 5, static_cast<IFeature*>(axis)}});
    });
    // Blanks typed around the name go for the parts' configurations as for the assembly's.
    Page({false, true}, L" Light ");
    Collect(0);
    EXPECT_EQ(Column(1), (Texts{L"Fillet1", L"Fillet2", L"Fillet1", L"Fillet2"}));
    Collect(1);
    // The mate holds Cube-1 and Cube-2 alike: they show one part.
    EXPECT_EQ(Column(0), (Texts{L"Cube-1", L"Cube-2"}));
    EXPECT_EQ(Column(1), (Texts{L"Fillet2", L"Fillet2"}));

    ASSERT_TRUE(ApplyToAll(true));
    EXPECT_TRUE(SuppressedIn(part, L"Fillet2", L"Light"));
    EXPECT_FALSE(SuppressedIn(part, L"Fillet2", L"Default"));
    EXPECT_FALSE(SuppressedIn(part, L"Fillet1", L"Light"));
    EXPECT_FALSE(SuppressedIn(part, L"Fillet1", L"Default"));
    EXPECT_EQ(Column(6), (Texts{L"Suppressed", L"Suppressed"}));
    EXPECT_EQ(Referenced(L"Cube-1"), L"Light");
    EXPECT_EQ(Referenced(L"Cube-2"), L"Simplified_1");

    // Unsuppressing all again in a second new configuration brings the fillet back there.
    Page({false, true}, L"Light2");
    ASSERT_TRUE(ApplyToAll(false));
    EXPECT_FALSE(SuppressedIn(part, L"Fillet2", L"Light2"));
    EXPECT_EQ(Column(6), Texts(2, L"Unsuppressed"));
    EXPECT_EQ(handler_->GetSuppressedCount(), 0);
}

// A target deep in a chain of sub-assemblies is switched level by level, each level
// selected once by its name (the level above's with its own added): a walk that looked
// each level up from the top again would grow with the cube of the depth.
TEST_F(AssemblyRoads, ATargetDeepInANestSelectsEachLevelOnce) {
    OpenBlock();
    const int levels = 5;
    auto path = [](int level) { return L"C:\\a\\Sub" + std::to_wstring(level) + L".krvasm"; };
    for (int level = levels; level >= 1; --level) {
        const std::wstring below = level == levels ? L"C:\\a\\Block.krvprt" : path(level + 1);
        fx_->RegisterAssembly(path(level), [below](HsAssemblyBuilder& a) { a.Component(L"Level-1", below); });
    }
    OpenTop([&](HsAssemblyBuilder& a) { a.Component(L"Level-1", path(1)); });
    Page({false, false, false, true}, L"Light");
    Collect(0);
    std::wstring deepest = L"Level-1";
    for (int level = 1; level <= levels; ++level) deepest += L"/Level-1";
    ASSERT_EQ(Column(0), Texts(2, deepest));
    ASSERT_TRUE(handler_->CreateSimplifiedConfig());
    HsFaults::Instance().Clear();
    ASSERT_TRUE(handler_->GetCurrentList()->SuppressInAssemblyContext(true, &list_, true));
    // Both rows' targets walk the path: one selection a level each.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDocExtension::SelectByName"), 2 * (levels + 1));
    for (std::wstring level = deepest;; level.resize(level.rfind(L'/'))) {
        EXPECT_EQ(Referenced(level.c_str()), L"Light") << std::string(level.begin(), level.end());
        if (level.find(L'/') == std::wstring::npos) break;
    }
    EXPECT_TRUE(top_->Selection().empty());
}

TEST_F(AssemblyRoads, WhatTheUserHadSelectedIsNotSuppressedWithTheCandidates) {
    OpenBlock();
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt").Component(L"Block-2", L"C:\\a\\Block.krvprt");
    });
    Page({false, false, false, true}, L"Light");
    Collect(0);
    HsComponent* selected = top_->FindComponentByPath(L"Block-2");
    VARIANT_BOOL done = 0;
    static_cast<IKvComponent*>(selected)->Select(0, &done);
    ASSERT_TRUE(done);
    ASSERT_TRUE(ApplyToAll(true));
    EXPECT_TRUE(SuppressedIn(block_, L"Hole1", L"Light"));
    EXPECT_FALSE(selected->IsSkippedIn(L"Light"));
    EXPECT_FALSE(selected->IsSkippedIn(L"Default"));
}

TEST_F(AssemblyRoads, ARefusedNameStopsTheApplyBeforeAnythingIsSuppressed) {
    OpenBlock();
    OpenTop([](HsAssemblyBuilder& a) { a.Component(L"Block-1", L"C:\\a\\Block.krvprt"); });
    Page({false, false, false, true}, L"a@b");
    Collect(0);
    ASSERT_EQ(list_.GetItemCount(), 2);
    EXPECT_FALSE(ApplyToAll(true));
    EXPECT_FALSE(SuppressedIn(block_, L"Hole1", L"Default"));
    EXPECT_EQ(Referenced(L"Block-1"), L"Default");
    EXPECT_TRUE(fx_->App().ChangedDocuments().empty());
}

TEST_F(AssemblyRoads, AnyHostCallOfTheWalkAndTheApplyMayFailOrHandOutNothing) {
    OpenBlock();
    fx_->RegisterAssembly(L"C:\\a\\Sub.krvasm", [](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt");
    });
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt").Component(L"Sub-1", L"C:\\a\\Sub.krvasm");
    });
    int runs = 0;
    auto run = [&] {
        Page({false, false, false, true}, (L"Light" + std::to_wstring(++runs)).c_str());
        Collect(0);
        ApplyToAll(runs % 2 == 1);
    };
    HsFaults::Instance().Clear();
    run();
    const std::map<std::string, int> calls = HsFaults::Instance().CallCounts();
    ASSERT_GT(calls.size(), 20u);
    for (const auto& [op, count] : calls) {
        for (HsFault kind : {HsFault::Fail, HsFault::NullObject}) {
            SCOPED_TRACE(op);
            HsFaults::Instance().Clear();
            HsFaults::Instance().Arm(op, 1, kind);
            run();
            HsFaults::Instance().Arm(op, count, kind);
            run();
        }
    }
    HsFaults::Instance().Clear();
}

TEST_F(AssemblyRoads, TheRunsLastCallHandsThePathAndMayFail) {
    OpenTop([](HsAssemblyBuilder&) {});
    app_->FinishAssemblyRun(nullptr);
    HsFaults::Instance().Arm("IKvApp::DocumentChanged", 1);
    app_->FinishAssemblyRun(handler_);
    EXPECT_TRUE(fx_->App().ChangedDocuments().empty());
    app_->FinishAssemblyRun(handler_);
    EXPECT_EQ(fx_->App().ChangedDocuments(), (std::vector<std::wstring>{L"C:\\a\\Top.krvasm"}));
    // A document the host has no path for (never saved) is refused by the host.
    CKvModelDoc unsaved(nullptr);
    app_->FinishAssemblyRun(&unsaved);
    EXPECT_EQ(fx_->App().ChangedDocuments().size(), 1u);
}

} // namespace
