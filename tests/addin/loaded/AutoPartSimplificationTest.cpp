// The simplification automation object as another program uses it: the built add-in
// loaded into the host, the object fetched through its export, driven late-bound by
// DISPID and early-bound through IAutoPartSimp, with every reference accounted for.
#include <gtest/gtest.h>

#include "hostsim/HsSketch.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "simplify/IAutoPartSimp.h"
#include "support/LoadedAddinTest.h"

namespace {

class AutoPartSimplification : public LoadedAddinTest {
protected:
    void SetUp() override {
        LoadedAddinTest::SetUp();
        ASSERT_EQ(LoadAndStart(), 0);
        part_ = HsSmallFeatureBlock::Open(*fx_, L"C:\\a\\Block.krvprt", 3);
        ASSERT_EQ(api_.GetAutoPartSimplification(&object_), S_OK);
        ASSERT_NE(object_, nullptr);
    }
    void TearDown() override {
        if (object_) object_->Release();
        LoadedAddinTest::TearDown();
    }

    // Invokes a DISPID with the four factors, the flag and the error by reference.
    VARIANT Call(DISPID id, double hole, bool flag, LONG* error) {
        return InvokeSimplification(object_, id, hole, 0.0, flag, error);
    }
    ULONG RefsOf(const wchar_t* feature) const { return part_->FindFeatureByName(feature)->References(); }

    HsDocument* part_ = nullptr;
    IDispatch* object_ = nullptr;
};

TEST_F(AutoPartSimplification, TheExportAnswersTheOneObjectWithAReferenceEachTime) {
    // AddRef answers the new count: the creation reference and ours make 2.
    EXPECT_EQ(object_->AddRef(), 3u);
    object_->Release();
    IDispatch* again = nullptr;
    ASSERT_EQ(api_.GetAutoPartSimplification(&again), S_OK);
    EXPECT_EQ(again, object_);
    EXPECT_EQ(object_->AddRef(), 4u);
    object_->Release();
    again->Release();
}

TEST_F(AutoPartSimplification, LateBoundCountAndFeaturesInDriverOrder) {
    LONG error = -7;
    VARIANT count = Call(1, 1.0, false, &error);
    EXPECT_EQ(count.vt, VT_I4);
    EXPECT_EQ(count.lVal, 3);
    EXPECT_EQ(error, 0);

    const ULONG before = RefsOf(L"Hole1");
    VARIANT features = Call(2, 1.0, true, &error);
    ASSERT_EQ(features.vt, VT_ARRAY | VT_DISPATCH);
    LONG low = -1, high = -1;
    SafeArrayGetLBound(features.parray, 1, &low);
    SafeArrayGetUBound(features.parray, 1, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    for (LONG i = 0; i < 3; ++i) {
        IDispatch* element = nullptr;
        ASSERT_EQ(SafeArrayGetElement(features.parray, &i, &element), S_OK);
        const std::wstring expected = L"Hole" + std::to_wstring(i + 1);
        EXPECT_EQ(element, static_cast<IDispatch*>(static_cast<IFeature*>(part_->FindFeatureByName(expected))));
        element->Release();
    }
    // The array holds the only reference the call added.
    EXPECT_EQ(RefsOf(L"Hole1"), before + 1);
    VariantClear(&features);
    EXPECT_EQ(RefsOf(L"Hole1"), before);

    VARIANT none = Call(2, 0.0, false, &error);
    EXPECT_EQ(none.vt, VT_EMPTY);
}

TEST_F(AutoPartSimplification, EarlyBoundCopiesPassThenAddReferences) {
    IAutoPartSimp* simp = nullptr;
    ASSERT_EQ(object_->QueryInterface(IID_IAutoPartSimp, reinterpret_cast<void**>(&simp)), S_OK);
    LONG error = -7, count = -7;
    IDispatch* copies[3] = {};

    EXPECT_EQ(simp->CopySimplifiedFeatures(&error, &count, copies), S_FALSE);
    EXPECT_EQ(error, 1);

    const ULONG before = RefsOf(L"Hole2");
    EXPECT_EQ(simp->CollectSimplifiedFeatures(0.0, 0.0, 1.0, 0.0, VARIANT_FALSE, &error, &count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(RefsOf(L"Hole2"), before + 1);

    count = 2; // too small
    EXPECT_EQ(simp->CopySimplifiedFeatures(&error, &count, copies), S_FALSE);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(count, 0);

    count = 3;
    EXPECT_EQ(simp->CopySimplifiedFeatures(&error, &count, copies), S_OK);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(RefsOf(L"Hole2"), before + 1); // passed on, not added
    EXPECT_EQ(simp->CopySimplifiedFeatures(&error, &count, copies), S_OK);
    EXPECT_EQ(RefsOf(L"Hole2"), before + 2); // a second copy adds one

    // A new run releases nothing that was copied out; the caller gives back what it got.
    EXPECT_EQ(simp->CollectSimplifiedFeatures(0.0, 0.0, 1.0, 0.0, VARIANT_FALSE, &error, &count), S_OK);
    EXPECT_EQ(RefsOf(L"Hole2"), before + 3);
    for (IDispatch* f : copies) {
        f->Release();
        f->Release();
    }
    EXPECT_EQ(RefsOf(L"Hole2"), before + 1);
    // A run whose results were never copied gives them back first.
    EXPECT_EQ(simp->CollectSimplifiedFeatures(0.0, 0.0, 1.0, 0.0, VARIANT_FALSE, &error, &count), S_OK);
    EXPECT_EQ(RefsOf(L"Hole2"), before + 1);
    simp->Release();
    // Unloading gives back the results never handed out (the audit checks it).
}

TEST_F(AutoPartSimplification, OnlyVariantTrueAppliesTheProfileRuleEarlyBoundAndTrueLateBound) {
    HsSmallFeatureBlock::Options o;
    o.kinds = {HsSmallFeatureBlock::Kind::Pad};
    HsDocument* pads = HsSmallFeatureBlock::Open(*fx_, L"C:\\a\\Pads.krvprt", 1, o);
    // A profile with the further query object is profile-flagged.
    HsFeature* sketch = pads->FindFeatureByName(L"Pad1Sketch");
    dynamic_cast<HsSketch*>(static_cast<IUnknown*>(sketch->SpecificObject()))->SetQueryObject(static_cast<IFeature*>(sketch));

    IAutoPartSimp* simp = nullptr;
    ASSERT_EQ(object_->QueryInterface(IID_IAutoPartSimp, reinterpret_cast<void**>(&simp)), S_OK);
    LONG error = -7, count = -7;
    EXPECT_EQ(simp->CollectSimplifiedFeatures(0.0, 0.0, 0.0, 0.0, VARIANT_TRUE, &error, &count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(simp->CollectSimplifiedFeatures(0.0, 0.0, 0.0, 0.0, 1, &error, &count), S_OK);
    EXPECT_EQ(count, 0);
    simp->Release();

    VARIANT late = Call(1, 0.0, true, &error);
    EXPECT_EQ(late.lVal, 1);
}

} // namespace
