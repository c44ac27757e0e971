// The adapter base: what it reads at construction, suppression per configuration,
// suppress and unsuppress, status, flagged sub-objects and end-condition texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "AdapterTestSupport.h"

namespace {

using AdapterConstruction = AdapterTest;

// Colour parts are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, 0.25 gives
// 63.75 and so 63. Red sits in the low byte. GetColor therefore returns 127/255 rather than the
// 0.5 that was set.
TEST_F(AdapterConstruction, ReadsNameAndOwnMaterialOfTheFeature) {
    Feature(L"Fillet1")->SetMaterial({0.5, 0.25, 1.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    // A document colour unlike the feature's own, so a wrong fallback would show in the packed
    // value.
    plate_->IntPrefs()[185] = 0x00123456;
    auto model = Model(L"Fillet1");
    EXPECT_EQ(Text(model->GetName()), L"Fillet1");
    EXPECT_EQ(model->colour.value, 127u | 63u << 8 | 255u << 16);
    EXPECT_TRUE(model->hasOwnMaterial.value);
    double rgb[3] = {};
    ASSERT_TRUE(model->GetColor(rgb));
    EXPECT_EQ(rgb[0], 127 / 255.0);
    EXPECT_EQ(rgb[1], 63 / 255.0);
    EXPECT_EQ(rgb[2], 1.0);
    const modFeatLightProp& light = model->GetAdapter()->GetLightValues().value;
    EXPECT_TRUE(light.isSet);
    const double expected[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(light.values[i], expected[i]) << i;
    EXPECT_EQ(model->GetAdapter()->GetLightValues().condition, 3);
}

// Fillet1 is given no material here, so the colour comes from integer preference 185 and the six
// light values from double preferences 73 to 78, 0.73 to 0.78 in order. isSet stays false although
// the values are filled in.
TEST_F(AdapterConstruction, UnreadableMaterialTakesTheDocumentsDefaults) {
    plate_->IntPrefs()[185] = 0x00402010;
    for (LONG id = 73; id <= 78; ++id)
        plate_->DoublePrefs()[id] = id / 100.0;
    auto model = Model(L"Fillet1");
    EXPECT_EQ(model->colour.value, 0x00402010u);
    EXPECT_FALSE(model->hasOwnMaterial.value);
    const modFeatLightProp& light = model->GetAdapter()->GetLightValues().value;
    EXPECT_FALSE(light.isSet);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(light.values[i], (73 + i) / 100.0) << i;

    // The same when the host call fails outright.
    HsFaults::Instance().Arm("IFeature::GetMaterialValues", 1);
    // A successful read of this material would give 0x00FFFFFF and set hasOwnMaterial, so the
    // document colour below can only come from the failed call.
    Feature(L"Hole1")->SetMaterial({1, 1, 1, 1, 1, 1, 1, 1, 1});
    auto failed = Model(L"Hole1");
    EXPECT_EQ(failed->colour.value, 0x00402010u);
    EXPECT_FALSE(failed->hasOwnMaterial.value);
}

// Loose.krvprt is opened but not passed to Wrap as the plate is. The colour then keeps all bits
// set, which no packed three-byte colour can equal.
TEST_F(AdapterConstruction, WithoutDocumentWrapperDefaultsStayAndNoTextureIsRead) {
    HsDocument* loose =
        fx_->OpenPart(L"C:\\m\\Loose.krvprt", [](HsPartBuilder& p) { p.Feature(L"Cut1", L"Cut"); });
    // Cut1 does have a texture in Default, so Present staying false, together with a call count of
    // 0, shows that the host was not asked.
    loose->FindFeatureByName(L"Cut1")->SetTextureIn(L"Default", {L"Wood", L"", 1.0, 0.0, false});
    auto model = Model(L"Cut1", loose);
    EXPECT_EQ(Text(model->GetName()), L"Cut1");
    EXPECT_EQ(model->colour.value, 0xFFFFFFFFu);
    EXPECT_FALSE(model->GetAdapter()->GetLightValues().value.isSet);
    EXPECT_FALSE(model->GetAdapter()->GetTexture().value.Present);
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::GetTexture"), 0);
}

// Angles are set in degrees and read in radians: 90 becomes pi/2. Oak carries a file path and
// resolves to it while Name stays Oak. Steel is set in Small only, and since Default is active
// Extrude1 reports no texture.
TEST_F(AdapterConstruction, ReadsTheTextureOfTheActiveConfiguration) {
    Feature(L"Fillet1")->SetTextureIn(L"Default", {L"Wood", L"", 0.75, 90.0, true});
    Feature(L"Hole1")->SetTextureIn(L"Default", {L"Oak", L"C:\\textures\\oak.png", 0.5, 0.0, false});
    Feature(L"Extrude1")->SetTextureIn(L"Small", {L"Steel", L"", 0.5, 0.0, false});

    auto fillet = Model(L"Fillet1");
    const modFeatTextureProp& t = fillet->GetAdapter()->GetTexture().value;
    EXPECT_TRUE(t.Present);
    EXPECT_EQ(Text(t.Name), L"Wood");
    EXPECT_EQ(Text(t.ResolvedName), L"Wood");
    EXPECT_EQ(t.Value, 0.75);
    EXPECT_EQ(t.Angle, 1.5707963267948966);
    EXPECT_TRUE(t.Option);

    auto hole = Model(L"Hole1");
    EXPECT_EQ(Text(hole->GetAdapter()->GetTexture().value.ResolvedName), L"C:\\textures\\oak.png");
    EXPECT_EQ(Text(hole->GetAdapter()->GetTexture().value.Name), L"Oak");

    auto extrude = Model(L"Extrude1");
    EXPECT_FALSE(extrude->GetAdapter()->GetTexture().value.Present);
    EXPECT_EQ(Text(extrude->GetAdapter()->GetTexture().value.Name), L"");
}

TEST_F(AdapterConstruction, UnreadableNameLeavesItEmpty) {
    // Construction reads the name twice, as the next test pins, so a fault on one read alone could
    // be hidden by the other.
    HsFaults::Instance().ArmFrom("IFeature::GetName", 1);
    auto model = Model(L"Fillet1");
    EXPECT_EQ(Text(model->GetName()), L"");
}

// The count is checked before GetName is called on the model, so both host reads belong to
// construction. One more or one fewer read there breaks this test.
TEST_F(AdapterConstruction, UnsupportedModelReadsTheNameTwice) {
    auto model = Model(L"Hole1");
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::GetName"), 2);
    EXPECT_EQ(Text(model->GetName()), L"Hole1");
}

using AdapterSuppression = AdapterTest;

// Fillet1 is suppressed in Small only; Default is active.
TEST_F(AdapterSuppression, StateIsAskedInTheModelsConfigurationOrTheActiveOne) {
    // The plate has the configurations Default and Small. Large does not exist, so asking in it
    // gives E_INVALIDARG, and the output is still written: it goes from the true left by Small to
    // false.
    Feature(L"Fillet1")->SetSuppressedIn(L"Small", true);
    auto model = Model(L"Fillet1");
    bool suppressed = true;
    EXPECT_EQ(model->IsSuppressed(&suppressed), S_OK);
    EXPECT_FALSE(suppressed);
    model->SetConfigurationName(L"Small");
    EXPECT_EQ(model->IsSuppressed(&suppressed), S_OK);
    EXPECT_TRUE(suppressed);
    model->SetConfigurationName(L"Large");
    EXPECT_EQ(model->IsSuppressed(&suppressed), E_INVALIDARG);
    EXPECT_FALSE(suppressed);
}

// Fillet1 really is suppressed in Default, so the false answer comes from the failure path and not
// from the feature's state. Callers must look at the status to tell the two apart.
TEST_F(AdapterSuppression, FailedQueryReturnsItsStatusAndAnUnsuppressedState) {
    Feature(L"Fillet1")->SetSuppressedIn(L"Default", true);
    auto model = Model(L"Fillet1");
    HsFaults::Instance().Arm("IFeature::GetSuppression", 1);
    bool suppressed = true;
    EXPECT_EQ(model->IsSuppressed(&suppressed), E_FAIL);
    EXPECT_FALSE(suppressed);
}

// The result tells whether a change was made, not whether the wanted state holds: unsuppressing an
// unsuppressed feature answers false. The host's set calls run 0, 1, 1, 2 over the four steps, as
// a request for the present state stops before the host.
TEST_F(AdapterSuppression, SuppressAndUnsuppressCallTheHostOnlyWhenTheStateChanges) {
    auto model = Model(L"Fillet1");
    HsFeature* fillet = Feature(L"Fillet1");
    auto setCalls = [] { return HsFaults::Instance().CallCount("IFeature::SetSuppression"); };

    EXPECT_FALSE(model->Unsuppress());
    EXPECT_EQ(setCalls(), 0);
    EXPECT_TRUE(model->Suppress());
    EXPECT_TRUE(fillet->IsSuppressedIn(L"Default"));
    EXPECT_EQ(setCalls(), 1);
    EXPECT_FALSE(model->Suppress());
    EXPECT_EQ(setCalls(), 1);
    EXPECT_TRUE(model->Unsuppress());
    EXPECT_FALSE(fillet->IsSuppressedIn(L"Default"));
    EXPECT_EQ(setCalls(), 2);

    // In a named configuration only that configuration changes.
    model->SetConfigurationName(L"Small");
    EXPECT_TRUE(model->Suppress());
    EXPECT_TRUE(fillet->IsSuppressedIn(L"Small"));
    EXPECT_FALSE(fillet->IsSuppressedIn(L"Default"));
}

// A refused call answers false and leaves the feature unsuppressed. A model built on null pointers
// must survive the same calls, and its IsSuppressed still overwrites the true put in beforehand.
TEST_F(AdapterSuppression, HostRefusalAndMissingFeatureAreFailures) {
    auto model = Model(L"Fillet1");
    HsFaults::Instance().Arm("IFeature::SetSuppression", 1);
    EXPECT_FALSE(model->Suppress());
    EXPECT_FALSE(Feature(L"Fillet1")->IsSuppressedIn(L"Default"));

    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_FALSE(criteria.Suppress());
    EXPECT_FALSE(criteria.Unsuppress());
    bool suppressed = true;
    criteria.IsSuppressed(&suppressed);
    EXPECT_FALSE(suppressed);
}

using AdapterHostState = AdapterTest;

// The last check runs while the feature still holds status 5, so -1 stands for the failed read and
// not for a stored code.
TEST_F(AdapterHostState, StatusCodeIsTheFeaturesOrMinusOne) {
    auto model = Model(L"Hole1");
    EXPECT_EQ(model->GetStatusCode(), 0);
    Feature(L"Hole1")->SetStatus(5);
    EXPECT_EQ(model->GetStatusCode(), 5);
    HsFaults::Instance().Arm("IFeature::GetStatus", 1);
    EXPECT_EQ(model->GetStatusCode(), -1);
}

// One flagged sub-object among several is enough, and none at all means not flagged. A model
// without a feature also answers false.
TEST_F(AdapterHostState, AnyFlaggedSubObjectFlagsTheFeature) {
    struct Case {
        std::vector<bool> flags;
        bool flagged;
    };
    const Case cases[] = {{{}, false}, {{false, false}, false}, {{false, true, false}, true}, {{true}, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Each case gets a new feature, Sketch1 to Sketch4, so sub-objects do not pile up between
        // cases. The trace above is taken before the increment: trace 0 belongs to Sketch1.
        const std::wstring name = L"Sketch" + std::to_wstring(++n);
        plate_->AddFeature(name, L"ProfileFeature");
        for (bool flag : c.flags)
            Feature(name)->AddSubObject(flag, nullptr);
        auto model = Model(name);
        EXPECT_EQ(model->GetAdapter()->HasFlaggedSubObject(), c.flagged);
    }
    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_FALSE(criteria.GetAdapter()->HasFlaggedSubObject());
}

// The sub-object's flag is false, so true can only come from the failed read. This is the opposite
// of QueryHostFeatureFlag, which answers false on failure.
TEST_F(AdapterHostState, SubObjectWhoseFlagCannotBeReadCountsAsFlagged) {
    Feature(L"Hole1")->AddSubObject(false, nullptr);
    auto model = Model(L"Hole1");
    HsFaults::Instance().Arm("IKvSubObject::GetFlag", 1);
    EXPECT_TRUE(model->GetAdapter()->HasFlaggedSubObject());
}

TEST_F(AdapterHostState, EndConditionTextsAndFeatureFlag) {
    // The position is the end-condition code and the value its message number. The numbers are not
    // consecutive throughout: code 6 gives M47 but code 7 gives M790. Codes just outside, -1 and
    // 8, give an empty text.
    const int messages[] = {41, 42, 43, 44, 45, 46, 47, 790};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(Text(modKvFeature::EndConditionText(code)), L"M" + std::to_wstring(messages[code])) << code;
    EXPECT_EQ(Text(modKvFeature::EndConditionText(8)), L"");
    EXPECT_EQ(Text(modKvFeature::EndConditionText(-1)), L"");

    auto model = Model(L"Hole1");
    EXPECT_TRUE(model->GetAdapter()->QueryHostFeatureFlag());
    Feature(L"Hole1")->SetFlag(false);
    EXPECT_FALSE(model->GetAdapter()->QueryHostFeatureFlag());
    HsFaults::Instance().Arm("IFeature::GetFlag", 1);
    // Set back to true so that the false below comes from the failed call and not from the flag.
    Feature(L"Hole1")->SetFlag(true);
    EXPECT_FALSE(model->GetAdapter()->QueryHostFeatureFlag());
}

// The packed colour is split back with red in the low byte: 0x33 is 51, written as 51/255 or 0.2,
// green is 0 and blue 0xFF is 1.0. The host takes nine values at once, so the six light values
// must be written along with the colour or they would be lost.
TEST_F(AdapterHostState, ApplyColourWritesTheModelsColourAndKeepsTheLighting) {
    Feature(L"Hole1")->SetMaterial({0.0, 0.0, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    auto model = Model(L"Hole1");
    model->colour.value = 0x00FF0033;
    EXPECT_EQ(model->GetAdapter()->ApplyColour(), S_OK);
    double values[9] = {};
    LONG status = 1;
    Feature(L"Hole1")->GetMaterialValues(9, values, &status);
    const double expected[9] = {0x33 / 255.0, 0.0, 1.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
}

} // namespace
