// Set-up of the shell, scale, loft, sweep and break corner adapter tests: the box
// part of FeaturePartTest (features built by their types' kernel steps), wrapped by
// the add-in, with message texts that name their id and leaf models on its features.
#pragma once

#include <memory>
#include <string>

#include "support/BodyDiffDouble.h"
#include "support/FeaturePartTest.h"
#include "support/ModelHostTest.h"

class ShapeAdapterTest : public FeaturePartTest {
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

    // A fresh host for the next case of a table.
    void Restart() {
        part_ = nullptr;
        app_.reset();
        fx_ = std::make_unique<HsFixture>();
        app_ = std::make_unique<TestAddinApp>(static_cast<IKvApp*>(&fx_->App()));
    }
    HsDocument* MakeWrappedPart(const std::function<void(HsPartBuilder&)>& build) {
        HsDocument* part = MakePart(build);
        app_->CreateDocWrapper(part->Hand<IKvModelDoc>());
        return part;
    }
    // A leaf model of the feature, or (name empty) one without a host feature.
    template <class M> std::unique_ptr<M> Model(const std::wstring& name = L"") {
        return std::make_unique<M>(name.empty() ? nullptr : static_cast<IFeature*>(Feature(name)),
                                   name.empty() ? nullptr : static_cast<IKvModelDoc*>(part_));
    }
    template <class A, class M> static A* Adapter(const std::unique_ptr<M>& model) {
        return dynamic_cast<A*>(model->GetAdapter());
    }

    std::unique_ptr<TestAddinApp> app_;
    IdMessageTexts messages_{{260, L"curve %d"}, {1214, L"M1214"}, {1219, L"M1219"}, {1220, L"M1220"},
                             {1221, L"M1221"}, {1222, L"M1222"}, {1223, L"M1223"}, {1224, L"M1224"},
                             {1686, L"M1686"}, {1687, L"M1687"}};
};
