// Set-up of the shell, scale, loft, sweep and break corner adapter tests: parts of
// AdapterPartTest (features built by their types' kernel steps), the body comparison
// stand-in, and texts for the messages above the usual range that these adapters
// report with.
#pragma once

#include <memory>
#include <string>

#include "support/AdapterPartTest.h"
#include "support/BodyDiffDouble.h"

// The radius of the circular profiles that the loft and sweep tests add.
constexpr double kR = 0.01;

class ShapeAdapterTest : public AdapterPartTest {
protected:
    void SetUp() override {
        AdapterPartTest::SetUp();
        BodyDiffDouble::Instance().Reset();
    }
    void TearDown() override {
        BodyDiffDouble::Instance().Reset();
        AdapterPartTest::TearDown();
    }

    // A leaf model of the part's feature, or (name empty) one without a host feature.
    template <class M> std::unique_ptr<M> Model(const std::wstring& name = L"") {
        return name.empty() ? Criteria<M>() : ModelOf<M>(name);
    }

    IdMessageTexts shapeMessages_{{260, L"curve %d"}, {1214, L"M1214"}, {1219, L"M1219"}, {1220, L"M1220"},
                                  {1221, L"M1221"}, {1222, L"M1222"}, {1223, L"M1223"}, {1224, L"M1224"},
                                  {1686, L"M1686"}, {1687, L"M1687"}};
};
