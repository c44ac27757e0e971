// Set-up of the adapter tests on parts whose features make geometry: a box
// ("Extrude1", 100 x 80 x 60 mm, corner at the origin) and what a test adds after it,
// each built by its feature type's step from its committed values, wrapped by the
// add-in. Helpers make leaf models of the part's features, read its volume and a
// feature's committed values, and list the host calls a path made.
//
//   HsDocument* part = MakePart([](HsPartBuilder& p) {
//       p.Feature(L"Chamfer1", L"Chamfer", {{"Type", 18}, {"Distance0", 0.005}, {"ListA", CornerEdges()}});
//   });
//   auto model = MakeModel<modChamfer>(L"Chamfer1");
//   auto* chamfer = AdapterOf<modKvChamfer>(*model);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hostsim/brep/HsBrepPartGeometry.h"
#include "model/modFeature.h"
#include "support/BodyDiffDouble.h"
#include "support/ModelHostTest.h"

class AdapterPartTest : public ModelHostTest {
public:
    static constexpr double kX = 0.1, kY = 0.08, kZ = 0.06;
    static constexpr double kBoxVolume = kX * kY * kZ;

protected:
    // Face sets compare through the body-comparison double (pairs by area and box);
    // each test executable includes support/BodyDiffSeam.h once.
    void SetUp() override {
        ModelHostTest::SetUp();
        BodyDiffDouble::Instance().Reset();
    }
    void TearDown() override {
        BodyDiffDouble::Instance().Reset();
        ModelHostTest::TearDown();
    }
    HsDocument* MakePart(const std::function<void(HsPartBuilder&)>& build,
                         const std::wstring& path = L"C:\\parts\\Block.krvprt") {
        HsDocument* part = fx_->OpenPart(path, [build](HsPartBuilder& p) {
            p.Feature(L"Extrude1", L"Boss");
            build(p);
        });
        part->SetGeometry(std::make_unique<HsBrepPartGeometry>(
            std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(kX, kY, kZ)}}));
        part->Rebuild();
        Wrap(part);
        if (!part_) part_ = part;
        return part;
    }
    template <class M> std::unique_ptr<M> MakeModel(const std::wstring& feature, HsDocument* part = nullptr) {
        HsDocument* doc = part ? part : part_;
        return std::make_unique<M>(doc->FindFeatureByName(feature), HostDoc(doc));
    }
    // A criteria or replacement model: no host feature.
    template <class M> std::unique_ptr<M> MakeCriteria() { return std::make_unique<M>(nullptr, nullptr); }
    template <class A> static A* AdapterOf(modFeature& model) { return dynamic_cast<A*>(model.GetAdapter()); }

    double Volume(HsDocument* part = nullptr) const {
        auto* geometry = static_cast<HsBrepPartGeometry*>((part ? part : part_)->Geometry());
        double values[12] = {};
        return geometry->MassProperties(values) ? values[3] : -1.0;
    }
    const HsValues& Committed(const std::wstring& feature, HsDocument* part = nullptr) const {
        return (part ? part : part_)->FindFeatureByName(feature)->Values();
    }
    static int Calls(const std::string& op) { return HsFaults::Instance().CallCount(op); }

    // The four edges along z at the box's corners, as locators at mid-height.
    static HsLocators CornerEdges() {
        return {HsFixtures::EdgeAt(0, 0, kZ / 2), HsFixtures::EdgeAt(kX, 0, kZ / 2),
                HsFixtures::EdgeAt(0, kY, kZ / 2), HsFixtures::EdgeAt(kX, kY, kZ / 2)};
    }
    // The sketch placement on the box's top face (sketch x, y = model x, y).
    static HsXform TopFace() { return HsFixtures::SketchPlane({0, 0, kZ}, {0, 0, 1}); }

    HsDocument* part_ = nullptr;
};
