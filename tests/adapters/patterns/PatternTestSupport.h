// Set-up of the pattern adapter tests: the box part of FeaturePartTest with a
// through hole (Hole1, radius 5 mm at x = y = 20 mm on the top face) and the pattern
// features a test adds after it, wrapped by the add-in; reference axes and planes
// the tests own; models of the patterns on the host features and as criteria.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/SimpleHoleData.h"
#include "hostsim/HsSketch.h"
#include "support/BodyDiffDouble.h"
#include "support/FeaturePartTest.h"
#include "support/IdMessageTexts.h"
#include "support/ModelHostTest.h"
#include "support/OwnedReport.h"

using Entry = std::vector<std::wstring>;

class PatternTest : public FeaturePartTest {
public:
    static constexpr double kHoleRadius = 0.005;
    static double HoleVolume() { return std::acos(-1.0) * kHoleRadius * kHoleRadius * kZ; }

protected:
    void SetUp() override {
        HsFaults::Instance().Clear();
        BodyDiffDouble::Instance().Reset();
        InitEnumTextTables();
        app_ = std::make_unique<TestAddinApp>(static_cast<IKvApp*>(&fx_->App()));
    }
    void TearDown() override {
        app_.reset();
        BodyDiffDouble::Instance().Reset();
        FeaturePartTest::TearDown();
    }

    // The box with Hole1, then what build adds (hole is Hole1's host feature).
    HsDocument* MakeHolePart(const std::function<void(HsPartBuilder&, IDispatch* hole)>& build) {
        HsDocument* part = MakePart([build](HsPartBuilder& p) {
            p.Feature(L"Hole1", L"SketchHole", {{"Diameter", 2 * kHoleRadius}, {"EndCondition", 1}})
                .ProfileSketch(L"Sketch1", [](HsSketch& s) {
                    s.SetTransform(TopFace());
                    s.AddCurve(HsFixtures::Circle(0.02, 0.02, kHoleRadius));
                });
            IDispatch* hole = static_cast<IFeature*>(p.Doc().FindFeatureByName(L"Hole1"));
            build(p, hole);
        });
        app_->CreateDocWrapper(part->Hand<IKvModelDoc>());
        return part;
    }
    static std::vector<IDispatch*> Seeds(IDispatch* feature) { return {feature}; }

    IRefAxis* Axis(double x0, double y0, double z0, double x1, double y1, double z1) {
        owned_.push_back(HsMakeOwned<HsRefAxis>(L"Axis" + std::to_wstring(owned_.size()),
                                                std::array<double, 6>{x0, y0, z0, x1, y1, z1}));
        return static_cast<HsRefAxis*>(owned_.back().get());
    }
    IRefPlane* Plane(double x, double y, double z, double nx, double ny, double nz) {
        owned_.push_back(HsMakeOwned<HsRefPlane>(L"Plane" + std::to_wstring(owned_.size()),
                                                 std::array<double, 9>{x, y, z, nx, ny, nz, 0, 0, 0}));
        return static_cast<HsRefPlane*>(owned_.back().get());
    }
    template <class Model> std::unique_ptr<Model> ModelOf(const std::wstring& name) {
        return std::make_unique<Model>(Feature(name), static_cast<IKvModelDoc*>(part_));
    }
    template <class Model> static std::unique_ptr<Model> Criteria() {
        return std::make_unique<Model>(nullptr, nullptr);
    }
    template <class Adapter, class Model> static Adapter* AdapterOf(const std::unique_ptr<Model>& model) {
        return dynamic_cast<Adapter*>(model->GetAdapter());
    }

    std::unique_ptr<TestAddinApp> app_;
    IdMessageTexts messages_;
    std::vector<HsOwned<HsObject>> owned_;
};
