// Fixture of the simplification tests: the add-in's application object with the built
// English language library, a part open, active and wrapped (the work part), the
// driver's output arrays given back after every test, and a clean reference audit.
//
//   nrqoxPartDoc* part = OpenBlock(3);                 // the small-feature block
//   nrqoxPartDoc* cube = OpenCube({L"Marker"});        // a 10 x 10 x 10 cube (volume 1000)
//   int n = Run(0.0, 0.0, 2.0, 0.0, 0);                 // the driver: features_, records_, error_
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/nrqoxPartDoc.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "model/modFeature.h"
#include "simplify/AutoPartSimplification.h"
#include "support/UiPartTest.h"
#include "ui/sheet/ReportProgress.h"

class SimplifyPartTest : public UiPartTest {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        ResetProgressReporter();
    }
    void TearDown() override {
        ClearResults();
        UiPartTest::TearDown();
    }

    // Makes the host's active document the add-in's work part.
    nrqoxPartDoc* Activate(HsDocument* part) {
        part_ = part;
        app_->RefreshActiveDoc();
        work_ = app_->GetWorkPartDoc();
        return work_;
    }
    nrqoxPartDoc* OpenBlock(int n, const HsSmallFeatureBlock::Options& o = {}) {
        return Activate(HsSmallFeatureBlock::Open(*fx_, L"C:\\s\\Block.krvprt", n, o));
    }
    // A cube "Block" of volume 1000 (one body: every reference size is 1.0) and the
    // features the builder adds, each named in `keep` left as it is by its rebuild.
    nrqoxPartDoc* OpenCube(const std::vector<std::wstring>& keep,
                           const std::function<void(HsPartBuilder&)>& more = nullptr) {
        HsDocument* part = fx_->OpenPart(L"C:\\s\\Cube.krvprt", [more](HsPartBuilder& p) {
            p.Feature(L"Block", L"Base");
            if (more) more(p);
            for (const auto& f : p.Doc().Features())
                f->SetFlag(false);
        });
        std::vector<HsBrepStep> steps{{L"Block", HsBrepSteps::Box(10, 10, 10)}};
        for (const std::wstring& name : keep)
            steps.push_back({name, [](HsStepContext&) { return true; }});
        part->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::move(steps)));
        return Activate(part);
    }

    int Run(double fillet, double chamfer, double hole, double extrusion, int flag) {
        ClearResults();
        return RunAutoPartSimplification(fillet, chamfer, hole, extrusion, flag, &error_, &features_, &records_);
    }
    void ClearResults() {
        ReleaseFeatureArray(&features_);
        for (int i = 0; i < records_.GetSize(); ++i) {
            delete records_.GetAt(i)->GetModel();
            delete records_.GetAt(i);
        }
        records_.RemoveAll();
    }
    std::vector<std::wstring> FeatureNames() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < features_.GetSize(); ++i) {
            BSTR name = nullptr;
            features_.GetAt(i)->GetName(&name);
            names.emplace_back(name);
            SysFreeString(name);
        }
        return names;
    }
    HsBrepPartGeometry& Geometry() { return *dynamic_cast<HsBrepPartGeometry*>(part_->Geometry()); }

    HsDocument* part_ = nullptr;
    nrqoxPartDoc* work_ = nullptr;
    int error_ = -1;
    nrHostFeatureArray features_;
    nrAPSFeatureArray records_;
};
