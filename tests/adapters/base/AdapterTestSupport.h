// Set-up of the adapter base tests: a part Plate.krvprt whose features make real
// faces (Extrude1 a box, Hole1 a hole through it, Fillet1 its four vertical edges),
// wrapped by the add-in, and unsupported-feature models on its features.
#pragma once

#include <memory>
#include <string>

#include "adapters/modKvFeature.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "model/modUnsupportedFeat.h"
#include "support/BodyDiffDouble.h"
#include "support/ModelHostTest.h"

using Entry = std::vector<std::wstring>;

class AdapterTest : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        BodyDiffDouble::Instance().Reset();
        plate_ = OpenPlate(L"C:\\m\\Plate.krvprt");
    }
    void TearDown() override {
        BodyDiffDouble::Instance().Reset();
        ModelHostTest::TearDown();
    }

    // A wrapped part with the three features and their geometry, and a configuration Small.
    HsDocument* OpenPlate(const std::wstring& path) {
        HsDocument* part = fx_->OpenPart(path, [](HsPartBuilder& p) {
            p.Config(L"Small")
                .Feature(L"Extrude1", L"Extrude")
                .Feature(L"Hole1", L"Hole")
                .Feature(L"Fillet1", L"Fillet");
        });
        part->SetGeometry(std::make_unique<HsBrepPartGeometry>(
            std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                    {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)},
                                    {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.01)}}));
        part->Rebuild();
        Wrap(part);
        return part;
    }
    HsFeature* Feature(const std::wstring& name, HsDocument* part = nullptr) {
        return (part ? part : plate_)->FindFeatureByName(name);
    }
    std::unique_ptr<modUnsupportedFeat> Model(const std::wstring& name, HsDocument* part = nullptr) {
        HsDocument* doc = part ? part : plate_;
        return std::make_unique<modUnsupportedFeat>(doc->FindFeatureByName(name), HostDoc(doc));
    }
    static std::wstring Text(const CString& text) { return text.GetString(); }

    HsDocument* plate_ = nullptr;
};
