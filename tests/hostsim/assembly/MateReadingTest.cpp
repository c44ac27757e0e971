// A mate whose end is a feature's first face reads that face when the end is read, in the
// configuration the end's component is shown in where the mate is read: through a
// component of the active document showing the mate's assembly, as that component's copy
// is shown there; in its own assembly, in that assembly's active configuration. Reading
// leaves the part as it was.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/HsAssembly.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsPartGeometry.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "support/AuditedHostTest.h"

namespace {

// Block.krvprt: a block with two holes, Hole2 suppressed in Lite. Sub.krvasm (Default, SA,
// opening in SA) shows it as P (Default, Lite in SA) and Q, mated on P's Hole2 and Q's
// Block. Top.krvasm (Default, T2) shows Sub as S-1 (Default, SA in T2) and S-2 (SA).
class MateReading : public AuditedHostTest {
protected:
    void SetUp() override {
        block_ = HsSmallFeatureBlock::Open(fx_, L"C:\\m\\Block.krvprt", 2);
        block_->AddConfig(L"Lite");
        block_->FindFeatureByName(L"Hole2")->SetSuppressedIn(L"Lite", true);
        fx_.RegisterAssembly(L"C:\\m\\Sub.krvasm", [](HsAssemblyBuilder& a) {
            a.Config(L"SA")
                .Component(L"P", L"C:\\m\\Block.krvprt")
                .ShownIn(L"SA", L"Lite")
                .Component(L"Q", L"C:\\m\\Block.krvprt")
                .Mate(L"Coincident1", L"MateCoincident",
                      {{L"P", kvSelFace, nullptr, nullptr, L"Hole2"}, {L"Q", kvSelFace, nullptr, nullptr, L"Block"}});
            a.Doc().Activate(L"SA");
        });
        top_ = fx_.OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Config(L"T2")
                .Component(L"S-1", L"C:\\m\\Sub.krvasm", L"Default")
                .ShownIn(L"T2", L"SA")
                .Component(L"S-2", L"C:\\m\\Sub.krvasm", L"SA");
        });
        sub_ = top_->FindComponentByPath(L"S-1")->Model();
    }

    // The mate as the walk meets it below a component of the top (its own assembly's for
    // none), one reference.
    IKvMate* MateThrough(const wchar_t* component) {
        IFeature* feature = nullptr;
        if (component)
            top_->FindComponentByPath(component)->GetFirstFeature(&feature);
        else
            sub_->GetFirstFeature(&feature);
        IFeature* mate = nullptr;
        if (feature) feature->GetFirstSubFeature(&mate);
        IDispatch* specific = nullptr;
        if (mate) mate->GetSpecificObject(&specific);
        IKvMate* out = nullptr;
        if (specific) specific->QueryInterface(IID_IKvMate, reinterpret_cast<void**>(&out));
        for (IUnknown* u : std::initializer_list<IUnknown*>{specific, mate, feature})
            if (u) u->Release();
        return out;
    }

    // Whether the mate's first end (P's Hole2) has its face.
    static bool HoleEndHasFace(IKvMate* mate) {
        IKvMateEntity* end = nullptr;
        mate->GetEntity(0, &end);
        IDispatch* face = nullptr;
        if (end) end->GetReference(&face);
        if (end) end->Release();
        if (!face) return false;
        face->Release();
        return true;
    }

    HsFixture fx_;
    HsDocument* block_ = nullptr;
    HsDocument* sub_ = nullptr;
    HsDocument* top_ = nullptr;
};

TEST_F(MateReading, EachInstanceReadsTheEndAsItIsShownWhateverTheSubAssemblyIsIn) {
    // Both readings held at once, as a search collects mates before it reads them.
    IKvMate* first = MateThrough(L"S-1");
    IKvMate* second = MateThrough(L"S-2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(HoleEndHasFace(first)) << "S-1 shows Sub in Default, where P shows Default";
    EXPECT_FALSE(HoleEndHasFace(second)) << "S-2 shows Sub in SA, where P shows Lite";
    // Read again once the top shows S-1 in SA.
    ASSERT_TRUE(top_->Activate(L"T2"));
    EXPECT_FALSE(HoleEndHasFace(first));
    // Through the same component, the same reading.
    IKvMate* again = MateThrough(L"S-1");
    EXPECT_EQ(again, first);
    for (IKvMate* m : {first, second, again}) m->Release();
}

TEST_F(MateReading, InItsOwnAssemblyTheEndIsReadInThatAssemblysConfiguration) {
    IKvMate* own = MateThrough(nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(HoleEndHasFace(own)) << "Sub in SA shows P in Lite";
    ASSERT_TRUE(sub_->Activate(L"Default"));
    EXPECT_TRUE(HoleEndHasFace(own));
    own->Release();
}

TEST_F(MateReading, ReadingInAnotherConfigurationLeavesThePartAsItWas) {
    ASSERT_TRUE(block_->Activate(L"Lite"));
    const LONG status = block_->FindFeatureByName(L"Hole1")->Status();
    IKvMate* first = MateThrough(L"S-1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(HoleEndHasFace(first)) << "built in Default for the moment";
    first->Release();
    EXPECT_EQ(block_->ActiveConfigName(), L"Lite");
    EXPECT_EQ(block_->FindFeatureByName(L"Hole1")->Status(), status);
    EXPECT_EQ(block_->Geometry()->FeatureFaceCount(*block_->FindFeatureByName(L"Hole2")), 0)
        << "the part's shape is Lite's again";
}

} // namespace
