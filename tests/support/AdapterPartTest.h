// Adapter tests on parts whose features make geometry (FeaturePartTest's box and
// the features a test adds), with the add-in's application connected: models of
// the part's features, criteria models without a host feature, the part's volume.
//
//   MakePart([](HsPartBuilder& p) { p.Feature(L"Fillet1", L"Fillet", {...}); });
//   auto fillet = ModelOf<modFillet>(L"Fillet1");
//   auto criteria = Criteria<modFillet>();
//
// Face sets compare through the body-comparison double (pairs by area and box); a
// test executable that compares faces includes support/BodyDiffSeam.h once.
#pragma once

#include <memory>

#include "support/BodyDiffDouble.h"
#include "support/FeaturePartTest.h"
#include "support/ModelHostTest.h"

class AdapterPartTest : public FeaturePartOn<ModelHostTest> {
protected:
    void SetUp() override {
        FeaturePartOn<ModelHostTest>::SetUp();
        BodyDiffDouble::Instance().Reset();
    }
    void TearDown() override {
        BodyDiffDouble::Instance().Reset();
        FeaturePartOn<ModelHostTest>::TearDown();
    }
    HsDocument* MakeWrappedPart(const std::function<void(HsPartBuilder&)>& build) {
        HsDocument* part = MakePart(build);
        Wrap(part);
        return part;
    }
    template <class M> std::unique_ptr<M> ModelOf(const std::wstring& feature) {
        return std::make_unique<M>(part_->FindFeatureByName(feature), HostDoc(part_));
    }
    // A model of a feature of another part made in the test.
    template <class M> std::unique_ptr<M> ModelOf(const std::wstring& feature, HsDocument* part) {
        return std::make_unique<M>(part->FindFeatureByName(feature), HostDoc(part));
    }
    // The feature's committed values (the last part made when none is named).
    const HsValues& Committed(const std::wstring& feature, HsDocument* part = nullptr) const {
        return (part ? part : part_)->FindFeatureByName(feature)->Values();
    }
    // Calls of a host operation since the faults were last cleared.
    static int Calls(const std::string& op) { return HsFaults::Instance().CallCount(op); }
    template <class M> static std::unique_ptr<M> Criteria() { return std::make_unique<M>(nullptr, nullptr); }
    template <class A, class M> static A* Adapter(const std::unique_ptr<M>& model) {
        return dynamic_cast<A*>(model->GetAdapter());
    }
};
