// The unsupported-feature adapter, selection access held for a scope, and what the
// adapters ask of the document wrappers.
#include "addin/nrqoxKvAssemblyDoc.h"
#include <gtest/gtest.h>

#include "AdapterTestSupport.h"
#include "adapters/modKvSelectionAccess.h"
#include "adapters/modKvUnsupportedFeat.h"
#include "addin/CKvPartDoc.h"

namespace {

using UnsupportedAdapter = AdapterTest;

TEST_F(UnsupportedAdapter, ParametersAlwaysMatchWithoutReport) {
    auto hole = Model(L"Hole1");
    auto fillet = Model(L"Fillet1");
    modUnsupportedFeat criteria(nullptr, nullptr);
    OwnedReport report;
    // A hole and a fillet have nothing in common, yet they count as equal, because this adapter
    // knows no parameters that could differ. Even a model without a feature matches.
    EXPECT_EQ(hole->QuickCompare(fillet.get()), 1.0);
    EXPECT_EQ(hole->CompareParameters(fillet.get(), &report.list), 1.0);
    EXPECT_EQ(criteria.QuickCompare(hole.get()), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // The answer -1.0 lies outside the range of 0.0 to 1.0 used for match results, so a caller can
    // tell it from both a match and a difference.
    EXPECT_EQ(hole->CompareHoleType(fillet.get(), &report.list), -1.0);
    EXPECT_EQ(hole->GetAdapter()->IsSameHoleType(fillet.get()), -1.0);
    EXPECT_FALSE(hole->ReservedFlag());
    EXPECT_FALSE(hole->ReservedTest(nullptr));
}

TEST_F(UnsupportedAdapter, ReadWriteAndCopyLeaveTheHostAndTheModelAlone) {
    Feature(L"Hole1")->Values().Set("Diameter", 0.02);
    auto hole = Model(L"Hole1");
    auto fillet = Model(L"Fillet1");
    modUnsupportedFeat criteria(nullptr, nullptr);
    // Writing succeeds even without a feature, as there is nothing to write.
    EXPECT_TRUE(criteria.WriteDefinition());
    EXPECT_TRUE(hole->WriteDefinition());
    EXPECT_TRUE(hole->GetAdapter()->ReadDefinition());
    hole->ReadDefinition();
    // Copying from the fillet must change neither the hole's name nor its diameter, which are both
    // checked below.
    hole->CopyParameters(fillet.get());
    EXPECT_EQ(Text(hole->GetName()), L"Hole1");
    // The call counts prove that the host's definition was not even fetched, which the unchanged
    // diameter alone would not show.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::GetDefinition"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 0);
    EXPECT_EQ(Feature(L"Hole1")->Values().Double("Diameter"), 0.02);
}

TEST_F(UnsupportedAdapter, AppearanceAndFacesWorkAsForAnyFeature) {
    // The material goes in before either model is built, so both see the same one.
    Feature(L"Hole1")->SetMaterial({0.5, 0.5, 0.5, 0, 0, 0, 0, 0, 0});
    auto hole = Model(L"Hole1");
    auto again = Model(L"Hole1");
    EXPECT_EQ(hole->CompareAppearance(again.get(), nullptr), 1.0);
    // No own faces have been recorded for either model, so the base geometry comparison has zero
    // faces on both sides and reports a match.
    EXPECT_EQ(hole->CompareGeometry(again.get(), nullptr), 1.0);
    EXPECT_EQ(hole->GetStatusCode(), 0);
    EXPECT_EQ(hole->GetFeatureType(), 24);
}

// Fixture that holds the definition of Fillet1 for a whole test, along with the simulated host's
// view of it, whose grant name is used to ask the audit how many grants are open.
class SelectionAccess : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        IDispatch* definition = nullptr;
        Feature(L"Fillet1")->GetDefinition(&definition);
        definition->QueryInterface(IID_IKvFeatureDefinition, reinterpret_cast<void**>(&definition_));
        // QueryInterface has added a reference for definition_, so the first pointer can be
        // released at once.
        definition->Release();
        hsDefinition_ = HsFeatureDefinition::From(definition_);
    }
    void TearDown() override {
        // The definition goes before the base class takes the host down.
        definition_->Release();
        AdapterTest::TearDown();
    }
    // Leaves early on the first path, runs to the end on the second.
    bool UseSelections(bool leaveEarly) {
        modKvSelectionAccess access(definition_, HostDoc(plate_));
        if (!access.Granted()) return false;
        if (leaveEarly) return true;
        // The count is taken while access is still alive, so the grant must show as open exactly
        // once. The destructor gives it back only after the return value has been worked out.
        return HsAudit::Instance().OpenCount(hsDefinition_->GrantName()) == 1;
    }
    IKvFeatureDefinition* definition_ = nullptr;
    HsFeatureDefinition* hsDefinition_ = nullptr;
};

TEST_F(SelectionAccess, GrantIsGivenBackOnEveryPath) {
    EXPECT_TRUE(UseSelections(true));
    EXPECT_EQ(HsAudit::Instance().OpenCount(hsDefinition_->GrantName()), 0);
    EXPECT_TRUE(UseSelections(false));
    EXPECT_EQ(HsAudit::Instance().OpenCount(hsDefinition_->GrantName()), 0);
    // Two uses, one of them left early, make two releases: one for each grant and none in excess.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvFeatureDefinition::ReleaseSelectionAccess"), 2);
}

TEST_F(SelectionAccess, RefusedOrFailedGrantIsNotGivenBack) {
    {
        // Without a document there is nothing to grant access on, so the object is created but
        // holds no grant.
        modKvSelectionAccess refused(definition_, nullptr);
        EXPECT_FALSE(refused.Granted());
    }
    HsFaults::Instance().Arm("IKvFeatureDefinition::AccessSelections", 1);
    EXPECT_FALSE(UseSelections(false));
    {
        // The cast gives the null pointer the definition type. A missing definition must end in a
        // refusal and not in a call through null.
        modKvSelectionAccess none(static_cast<IKvFeatureDefinition*>(nullptr), HostDoc(plate_));
        EXPECT_FALSE(none.Granted());
    }
    // None of the three attempts obtained a grant, so no destructor may ask for a release.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvFeatureDefinition::ReleaseSelectionAccess"), 0);
}

TEST_F(SelectionAccess, AReleaseTheHostFailsIsAskedOnceMore) {
    // Otherwise the grant would stay open for good.
    HsFaults::Instance().Arm("IKvFeatureDefinition::ReleaseSelectionAccess", 1);
    EXPECT_TRUE(UseSelections(false));
    EXPECT_EQ(HsAudit::Instance().OpenCount(hsDefinition_->GrantName()), 0);
    // The first release fails and the second succeeds, which makes two calls for a single grant
    // and leaves none open.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvFeatureDefinition::ReleaseSelectionAccess"), 2);
}

using DocumentWrappers = AdapterTest;

TEST_F(DocumentWrappers, EachOpenDocumentHasOneWrapperFoundByItsHostDocument) {
    CKvModelDoc* wrapper = app_->FindDocByModel(HostDoc(plate_));
    ASSERT_NE(wrapper, nullptr);
    // Reporting a document a second time returns the wrapper it already has and does not build
    // another.
    EXPECT_EQ(Wrap(plate_), wrapper);
    EXPECT_EQ(Text(wrapper->GetActiveConfigName()), L"Default");
    // The preferences are changed after the wrapper was made and must be seen through it, so they
    // are read from the document and not kept from the start.
    plate_->IntPrefs()[185] = 77;
    plate_->DoublePrefs()[73] = 0.25;
    EXPECT_EQ(wrapper->GetIntPreference(185), 77);
    EXPECT_EQ(wrapper->GetDoublePreference(73), 0.25);

    // A document that is hidden or busy when it is reported gets no wrapper yet.
    HsDocument* busy = fx_->OpenPart(L"C:\\m\\Busy.krvprt", [](HsPartBuilder&) {});
    // Busy and hidden are tested one at a time, so each is shown to be enough to hold the wrapper
    // back. Once both are cleared, reporting the same document again succeeds.
    busy->SetBusy(true);
    EXPECT_EQ(Wrap(busy), nullptr);
    busy->SetBusy(false);
    busy->SetVisible(false);
    EXPECT_EQ(Wrap(busy), nullptr);
    busy->SetVisible(true);
    EXPECT_NE(Wrap(busy), nullptr);

    // Assemblies get the assembly handler; drawings get no wrapper.
    HsDocument* assembly = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder&) {});
    CKvModelDoc* assemblyWrapper = Wrap(assembly);
    // The cast tells the assembly handler from a plain wrapper and also fails if no wrapper was
    // made.
    EXPECT_NE(dynamic_cast<nrqoxKvAssemblyDoc*>(assemblyWrapper), nullptr);
    EXPECT_EQ(app_->FindDocByModel(HostDoc(assembly)), assemblyWrapper);
    EXPECT_EQ(Wrap(fx_->App().New(kvDocDrawing)), nullptr);
    EXPECT_EQ(app_->FindDocByModel(nullptr), nullptr);

    // This comes last because the plate can no longer be found by its host document afterwards.
    app_->OnDocumentDestroyed(wrapper);
    EXPECT_EQ(app_->FindDocByModel(HostDoc(plate_)), nullptr);
}

TEST_F(DocumentWrappers, PartWrapperCountsSolidBodies) {
    auto* part = dynamic_cast<CKvPartDoc*>(app_->FindDocByModel(HostDoc(plate_)));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetBodyCount(), 1);
    // An open part without features has a wrapper like any other, but no bodies to count.
    HsDocument* empty = fx_->OpenPart(L"C:\\m\\Empty.krvprt", [](HsPartBuilder&) {});
    auto* emptyPart = dynamic_cast<CKvPartDoc*>(Wrap(empty));
    ASSERT_NE(emptyPart, nullptr);
    EXPECT_EQ(emptyPart->GetBodyCount(), 0);

    // A wrapper without a host document answers with fixed fallbacks: no bodies, -1 for both kinds
    // of preference and an empty configuration name. Callers can thus ask without checking for a
    // document first.
    CKvPartDoc none(nullptr);
    EXPECT_EQ(none.GetBodyCount(), 0);
    EXPECT_EQ(none.GetIntPreference(185), -1);
    EXPECT_EQ(none.GetDoublePreference(73), -1.0);
    EXPECT_EQ(Text(none.GetActiveConfigName()), L"");
}

} // namespace
