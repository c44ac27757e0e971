// A part's feature found through a component acts in that component's context while
// its assembly is the active document: what an assembly suppress run relies on.
#include <gtest/gtest.h>

#include "hostsim/HsDocSnapshot.h"
#include "hostsim/HsFixture.h"

namespace {

// Top.krvasm shows Block.krvprt twice: Block-1 in Default, Block-2 in Small.
class AssemblyContext : public ::testing::Test {
protected:
    // Small suppresses Fillet1 while Default leaves both features active, so one feature gives
    // opposite answers through the two components. The tests tell by that difference which context
    // is in force.
    void SetUp() override {
        fx_.RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Small")
                .Feature(L"Boss1", L"Boss")
                .Feature(L"Fillet1", L"Fillet")
                .SuppressedIn(L"Small");
        });
        top_ = fx_.OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\m\\Block.krvprt", L"Default")
                .Component(L"Block-2", L"C:\\m\\Block.krvprt", L"Small");
        });
        // Both components name the same file. This document, reached through Block-1, therefore
        // also owns the features that lookups through Block-2 return.
        block_ = top_->FindComponentByPath(L"Block-1")->Model();
    }
    // Runs while fx_ is still alive, so each reference a test took must be released in its own
    // body for the report to be empty. Clearing the faults keeps one armed here from reaching the
    // next test.
    void TearDown() override {
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // The feature as the component hands it out (one reference, released here).
    IFeature* InComponent(const wchar_t* component, const wchar_t* feature) {
        BSTR name = SysAllocString(feature);
        IFeature* found = nullptr;
        // The lookup also sets the context: the part hands out one object per feature, and the
        // latest lookup decides which component it acts for. Finish with a feature from one
        // component before looking it up through another.
        top_->FindComponentByPath(component)->FindFeature(name, &found);
        SysFreeString(name);
        if (found) found->Release(); // the part keeps it
        return found;
    }
    // Needs a feature that was found, since f is used without a null check. The answer depends on
    // the active document and on the feature's last lookup.
    static bool Suppressed(IFeature* f) {
        VARIANT_BOOL suppressed = 0;
        f->IsSuppressed(&suppressed);
        return suppressed != 0;
    }

    HsFixture fx_;
    HsDocument* top_ = nullptr;
    HsDocument* block_ = nullptr;
};

TEST_F(AssemblyContext, FeatureSelectsIntoTheAssemblyOncePerComponentAndSuppressesThereConfiguration) {
    IFeature* fillet1 = InComponent(L"Block-1", L"Fillet1");
    EXPECT_FALSE(Suppressed(fillet1)) << "as Block-1 shows it (Default)";
    VARIANT_BOOL done = 0;
    // Selected before the lookup through Block-2 below, which would move Fillet1 to that
    // component's context.
    ASSERT_EQ(fillet1->Select(1, 0, &done), S_OK);
    EXPECT_EQ(done, 1);
    IFeature* fillet2 = InComponent(L"Block-2", L"Fillet1");
    EXPECT_TRUE(Suppressed(fillet2)) << "as Block-2 shows it (Small)";
    IFeature* boss2 = InComponent(L"Block-2", L"Boss1");
    boss2->Select(1, 0, &done);
    EXPECT_EQ(HsDocSnapshot::Of(*top_).selection,
              (std::vector<std::wstring>{L"feature Fillet1 in Block-1", L"feature Boss1 in Block-2"}));
    EXPECT_TRUE(block_->Selection().empty());

    // Each entry is suppressed in the configuration its component shows: Fillet1 through Block-1
    // in Default, Boss1 through Block-2 in Small. Boss1 stays active in Default, so the two do not
    // mix.
    ASSERT_EQ(top_->SuppressSelection(&done), S_OK);
    const HsFeature* boss = block_->FindFeatureByName(L"Boss1");
    const HsFeature* fillet = block_->FindFeatureByName(L"Fillet1");
    EXPECT_TRUE(fillet->IsSuppressedIn(L"Default"));
    EXPECT_TRUE(boss->IsSuppressedIn(L"Small"));
    EXPECT_FALSE(boss->IsSuppressedIn(L"Default"));
}

TEST_F(AssemblyContext, ASelectionReadBackAndSelectedAgainKeepsTheFeaturesComponent) {
    VARIANT_BOOL done = 0;
    InComponent(L"Block-2", L"Fillet1")->Select(1, 0, &done);
    IKvSelectionMgr* manager = nullptr;
    ASSERT_EQ(top_->GetSelectionMgr(&manager), S_OK);
    IDispatch* selected = nullptr;
    ASSERT_EQ(manager->GetSelectedObject(1, &selected), S_OK);
    // Emptying the selection first means the entry expected below can only come from selecting the
    // object again. The reference held in selected keeps that object usable meanwhile.
    top_->ClearSelection();
    ASSERT_EQ(top_->SelectEntity(selected, 1, &done), S_OK);
    EXPECT_EQ(HsDocSnapshot::Of(*top_).selection, (std::vector<std::wstring>{L"feature Fillet1 in Block-2"}));
    selected->Release();
    manager->Release();
}

TEST_F(AssemblyContext, WithThePartActiveTheFeatureActsInThePart) {
    IFeature* fillet = InComponent(L"Block-2", L"Fillet1");
    // The feature was looked up through Block-2, where it is suppressed. Making the part active
    // overrides that context without a new lookup.
    ASSERT_EQ(fx_.App().Open(L"C:\\m\\Block.krvprt"), block_);
    ASSERT_EQ(fx_.App().ActiveDocument(), block_);
    EXPECT_FALSE(Suppressed(fillet)) << "the part's active configuration, Default";
    VARIANT_BOOL done = 0;
    fillet->Select(0, 0, &done);
    EXPECT_EQ(block_->Selection().size(), 1u);
    EXPECT_TRUE(top_->Selection().empty());
}

TEST_F(AssemblyContext, WalkFromAComponentCarriesItsContextAndThePartsOwnLookupDropsIt) {
    IKvComponentEx* block2 = static_cast<IKvComponentEx*>(top_->FindComponentByPath(L"Block-2"));
    IFeature* boss = nullptr;
    ASSERT_EQ(block2->GetFirstFeature(&boss), S_OK);
    IFeature* fillet = nullptr;
    // Boss1 comes first and Fillet1 next, in the order SetUp builds them. The step passes on the
    // context of the feature it starts from.
    ASSERT_EQ(boss->GetNextFeature(&fillet), S_OK);
    EXPECT_TRUE(Suppressed(fillet)) << "as Block-2 shows it (Small)";

    BSTR name = SysAllocString(L"Fillet1");
    IFeature* own = nullptr;
    // This returns the same object as fillet, so its context changes for both pointers; that is
    // why fillet was checked beforehand.
    static_cast<IKvModelDoc*>(block_)->FindFeature(name, &own);
    SysFreeString(name);
    EXPECT_EQ(own, fillet);
    EXPECT_FALSE(Suppressed(own)) << "the part's active configuration, Default";
    // own and fillet are one object holding two references, so it is released twice.
    for (IUnknown* u : std::initializer_list<IUnknown*>{own, fillet, boss})
        u->Release();
}

TEST_F(AssemblyContext, DerivedConfigurationIsMadeByNameAndRefusedWithoutOneOrWhenTheHostRefuses) {
    IKvConfigurationManager* manager = nullptr;
    ASSERT_EQ(block_->GetConfigurationManager(&manager), S_OK);
    // True only when the call succeeds and also hands back a configuration. The parent is Small
    // each time, so a new configuration starts with Fillet1 suppressed.
    auto add = [&](const wchar_t* name) {
        BSTR text = SysAllocString(name), empty = SysAllocString(L""), parent = SysAllocString(L"Small");
        IKvConfiguration* made = nullptr;
        const HRESULT hr = manager->AddConfiguration(text, empty, empty, 64, parent, empty, &made);
        for (BSTR b : {text, empty, parent})
            SysFreeString(b);
        const bool ok = SUCCEEDED(hr) && made;
        if (made) made->Release();
        return ok;
    };
    EXPECT_FALSE(add(L""));
    EXPECT_FALSE(add(L"small")) << "a name in use, ignoring case";
    // The fault is spent on one call: the same name is refused here and accepted further down.
    HsFaults::Instance().Arm("IKvConfigurationManager::AddConfiguration", 1);
    EXPECT_FALSE(add(L"Simplified"));
    // None of the three refusals may leave a configuration behind.
    EXPECT_EQ(block_->ConfigNames(), (std::vector<std::wstring>{L"Default", L"Small"}));

    ASSERT_TRUE(add(L"Simplified"));
    EXPECT_TRUE(block_->FindFeatureByName(L"Fillet1")->IsSuppressedIn(L"Simplified")) << "derived from Small";
    BSTR name = SysAllocString(L"Simplified");
    VARIANT_BOOL done = 0;
    top_->FindComponentByPath(L"Block-2")->SetReferencedConfiguration(name, &done);
    SysFreeString(name);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(top_->FindComponentByPath(L"Block-2")->Configuration(), L"Simplified");
    manager->Release();
}

} // namespace
