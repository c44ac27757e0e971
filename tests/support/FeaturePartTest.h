// Parts whose features make real geometry from their committed values: a box
// ("Extrude1", 100 x 80 x 60 mm, corner at the origin) and the features a test adds
// after it, each built by its feature type's step. Helpers read the part's volume,
// change a feature's definition through one of its data interfaces as the add-in
// would, and place sketches on the box's top face.
//
//   MakePart([](HsPartBuilder& p) {
//       p.Feature(L"Fillet1", L"Fillet", {{"Kind", 0}, {"Radius", 0.01}, {"Items", CornerEdges()}});
//   });
//   EXPECT_TRUE(Modify<IKvFilletData>(L"Fillet1", [](IKvFilletData* d) { d->PutRadius(0.02); }));
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"

// The sizes of the box.
struct FeaturePartBox {
    static constexpr double kX = 0.1, kY = 0.08, kZ = 0.06;
    static constexpr double kBoxVolume = kX * kY * kZ;
};

// The helpers on a base fixture that owns the host fixture as fx_ (this header's
// FeaturePartBase, or the add-in's ModelHostTest).
template <class Base> class FeaturePartOn : public Base, public FeaturePartBox {
protected:
    void TearDown() override {
        part_ = nullptr;
        Base::TearDown();
    }

    // The box, then what build adds; geometry from the feature types.
    HsDocument* MakePart(const std::function<void(HsPartBuilder&)>& build) {
        // A new file each time, so one test can make several parts.
        const std::wstring path = L"C:\\parts\\Block" + std::to_wstring(++parts_) + L".krvprt";
        part_ = this->fx_->OpenPart(path, [build](HsPartBuilder& p) {
            p.Feature(L"Extrude1", L"Boss");
            build(p);
        });
        part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
            std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(kX, kY, kZ)}}));
        return part_;
    }
    HsBrepPartGeometry* Geometry() const { return static_cast<HsBrepPartGeometry*>(part_->Geometry()); }
    double Volume() const {
        double values[12] = {};
        return Geometry()->MassProperties(values) ? values[3] : -1.0;
    }
    HsFeature* Feature(const std::wstring& name) const { return part_->FindFeatureByName(name); }

    // Gets the feature's definition, queries the data interface I, lets change put
    // values and applies the definition: the host's answer (false when refused or
    // not rebuilt). Every reference taken is given back.
    template <class I> bool Modify(const std::wstring& feature, const std::function<void(I*)>& change) {
        HsFeature* f = Feature(feature);
        IDispatch* definition = nullptr;
        if (FAILED(f->GetDefinition(&definition)) || !definition) return false;
        I* data = nullptr;
        definition->QueryInterface(KvIidOf<I>::get(), reinterpret_cast<void**>(&data));
        definition->Release();
        if (!data) return false;
        change(data);
        VARIANT_BOOL done = 0;
        const HRESULT hr = f->ApplyDefinition(data, static_cast<IKvModelDoc*>(part_), nullptr, &done);
        data->Release();
        return SUCCEEDED(hr) && done != 0;
    }

    // The four edges along z at the box's corners, as locators at mid-height.
    static HsLocators CornerEdges() {
        return {HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX, 0, kZ / 2),
                HsFixtures::EdgeAt(0, kY, kZ / 2), HsFixtures::EdgeAt(kX, kY, kZ / 2)};
    }
    // The sketch placement on the box's top face (sketch x, y = model x, y).
    static HsXform TopFace() { return HsFixtures::SketchPlane({0, 0, kZ}, {0, 0, 1}); }

    HsDocument* part_ = nullptr;
    int parts_ = 0;
};

class FeaturePartBase : public ::testing::Test {
protected:
    void TearDown() override {
        fx_.reset();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    std::unique_ptr<HsFixture> fx_ = std::make_unique<HsFixture>();
};

using FeaturePartTest = FeaturePartOn<FeaturePartBase>;
