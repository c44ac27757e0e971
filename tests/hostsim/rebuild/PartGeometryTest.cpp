/*
 * Checks that what a test does to a part through its document interfaces shows in the solid behind
 * it. Setup builds a three-feature tree and gives the part one geometry step per feature, tied by
 * name. The tests then roll back, suppress or enumerate, and read face counts, volume and bodies
 * back through the same part. Teardown gives up the document reference before it asks the audit
 * for an empty report.
 */
#include <gtest/gtest.h>

#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"

namespace {

// A part whose features make real geometry: the document's tree position,
// suppression and rebuilds reach the B-rep through the part geometry seam.
class HostPartGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        part_ = fx_.OpenPart(L"C:\\g.krvprt", [](HsPartBuilder& p) {
            p.Feature(L"Extrude1", L"Boss").Feature(L"Hole1", L"HoleWzd").Feature(L"Fillet1", L"Fillet");
        });
        // Each step carries the name of a tree feature. Lengths are in metres, so the block is 100
        // x 80 x 60 mm.
        part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
            std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                    {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)},
                                    {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.01)}}));
        doc_ = part_->Hand<IKvModelDoc>();
    }
    void TearDown() override {
        doc_->Release();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    LONG FaceCount(const wchar_t* feature) {
        // Starts at -1 so that a call that writes nothing can't pass for a feature with no faces.
        LONG count = -1;
        part_->FindFeatureByName(feature)->GetFaceCount(&count);
        return count;
    }
    double Volume() {
        IKvModelDocEx* ex = part_->Hand<IKvModelDocEx>();
        IKvDocAux2* aux = nullptr;
        ex->GetDocAux2(&aux);
        LONG status = -1;
        double values[12] = {};
        aux->GetMassProperties(1, &status, 12, values);
        aux->Release();
        ex->Release();
        // A failed measure gives -1, which no expected volume here comes near.
        return status == 0 ? values[3] : -1.0;
    }

    HsFixture fx_;
    HsDocument* part_ = nullptr;
    IKvModelDoc* doc_ = nullptr;
};

TEST_F(HostPartGeometry, RollbackTakesFacesAndVolumeWithIt) {
    const double full = Volume();
    EXPECT_GT(FaceCount(L"Hole1"), 0);
    // The bar also takes out Fillet1, which follows the hole, so the plain box of 0.00048 is left
    // with its corners square.
    part_->SetRollback(kvTreeBefore, L"Hole1");
    EXPECT_EQ(FaceCount(L"Hole1"), 0);
    EXPECT_NEAR(Volume(), 0.1 * 0.08 * 0.06, 1e-9);
    part_->SetRollback(kvTreeEnd, L"");
    EXPECT_NEAR(Volume(), full, 1e-12);
}

TEST_F(HostPartGeometry, SuppressionRebuildsWithoutTheFeature) {
    IFeature* hole = nullptr;
    BSTR name = SysAllocString(L"Hole1");
    doc_->FindFeature(name, &hole);
    SysFreeString(name);
    VARIANT_BOOL done = 0;
    hole->SetSuppression(kvSuppress, kvConfigThis, 1, nullptr, &done);
    // Each of four rounded corners loses a square of side r less a quarter circle: about 5.15e-6
    // in all, leaving 0.00047485.
    EXPECT_NEAR(Volume(), 0.1 * 0.08 * 0.06 - 4 * (0.01 * 0.01 - 3.14159265358979 * 0.01 * 0.01 / 4) * 0.06,
                1e-9);
    hole->Release();
}

TEST_F(HostPartGeometry, BodiesOneAtATimeAndAsAnArray) {
    IKvPartDoc* p = part_->Hand<IKvPartDoc>();
    IKvEnumBodies* bodies = nullptr;
    ASSERT_EQ(p->EnumBodies(-1, 0, &bodies), S_OK);
    IBody2* body = nullptr;
    ULONG fetched = 0;
    EXPECT_EQ(bodies->Next(1, &body, &fetched), S_OK);
    IBody2* more = nullptr;
    EXPECT_EQ(bodies->Next(1, &more, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    LONG count = 0;
    p->GetBodyCount(0, &count);
    EXPECT_EQ(count, 1);
    VARIANT array;
    VariantInit(&array);
    p->GetBodies(0, 0, &array);
    ASSERT_EQ(array.vt, VT_ARRAY | VT_DISPATCH);
    IDispatch** items = nullptr;
    SafeArrayAccessData(array.parray, reinterpret_cast<void**>(&items));
    // The array's pointer is only borrowed, and VariantClear drops the array's own references.
    EXPECT_EQ(items[0], static_cast<IDispatch*>(body)) << "the same body by either way";
    SafeArrayUnaccessData(array.parray);
    VariantClear(&array);
    body->Release();
    bodies->Release();
    p->Release();
}

} // namespace
