// Adapter tests on parts whose features make geometry (FeaturePartTest's box and
// the features a test adds), with the add-in's application connected: models of
// the part's features, criteria models without a host feature, the part's volume.
//
//   MakePart([](HsPartBuilder& p) { p.Feature(L"Fillet1", L"Fillet", {...}); });
//   auto fillet = ModelOf<modFillet>(L"Fillet1");
//   auto criteria = Criteria<modFillet>();
#pragma once

#include <memory>

#include "support/FeaturePartTest.h"
#include "support/ModelHostTest.h"

class AdapterPartTest : public FeaturePartOn<ModelHostTest> {
protected:
    HsDocument* MakeWrappedPart(const std::function<void(HsPartBuilder&)>& build) {
        HsDocument* part = MakePart(build);
        Wrap(part);
        return part;
    }
    template <class M> std::unique_ptr<M> ModelOf(const std::wstring& feature) {
        return std::make_unique<M>(part_->FindFeatureByName(feature), HostDoc(part_));
    }
    template <class M> static std::unique_ptr<M> Criteria() { return std::make_unique<M>(nullptr, nullptr); }
    template <class A, class M> static A* Adapter(const std::unique_ptr<M>& model) {
        return dynamic_cast<A*>(model->GetAdapter());
    }
};
