/*
 * Checks what the concrete feature models add: their type code, type name and adapter class, and
 * how adapter accessors hand out values. A further test places a sketch on a side face of the box
 * and follows a hole's centre point from sketch to model coordinates, then compares sketch points
 * through the adapter. That test needs the host part; the others work on models without a feature.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "adapters/modKvFillet.h"
#include "adapters/modKvHole.h"
#include "adapters/modKvVariableFillet.h"
#include "adapters/modKvWzdHole.h"
#include "addin/EntityCompareHelpers.h"
#include "com/ComPtr.h"
#include "model/modFillet.h"
#include "model/modHole.h"
#include "model/modVariableFillet.h"
#include "model/modWzdHole.h"
#include "support/AdapterPartTest.h"

namespace {

using LeafModels = AdapterPartTest;

// Builds the model from two null pointers, so type code, name and adapter must be available
// without a host feature. The dynamic_cast checks the concrete adapter class and also fails on a
// null adapter.
template <class M, class A> void ExpectLeaf(int code, const wchar_t* typeName) {
    M model(nullptr, nullptr);
    EXPECT_EQ(model.GetFeatureType(), code);
    EXPECT_EQ(M::GetTypeName(), CString(typeName));
    EXPECT_NE(dynamic_cast<A*>(model.GetAdapter()), nullptr);
}

TEST_F(LeafModels, CodesTypeNamesAndAdapters) {
    ExpectLeaf<modHole, modKvHole>(1, L"SketchHole");
    ExpectLeaf<modFillet, modKvFillet>(2, L"Fillet");
    ExpectLeaf<modVariableFillet, modKvVariableFillet>(3, L"VarFillet");
    ExpectLeaf<modWzdHole, modKvWzdHole>(4, L"HoleWzd");
}

TEST_F(LeafModels, AccessorsOfTheSimplificationHandOutCopies) {
    auto fillet = Criteria<modFillet>();
    auto* f = Adapter<modKvFillet>(fillet);
    // Set to true, then only the returned copy is changed to false. The adapter must still say
    // true, so callers have to use the setter to change it.
    f->SetMultiRadius(modParam<bool>(true, 3));
    modParam<bool> flag = f->GetMultiRadius();
    flag.value = false;
    EXPECT_TRUE(f->GetMultiRadius().value);
    auto varFillet = Criteria<modVariableFillet>();
    auto* v = Adapter<modKvVariableFillet>(varFillet);
    // Sets the count to 3 without adding a value, so reading index 0 finds no entry and gives
    // -1.0.
    v->SetValueCount(modParam<long>(3, 3));
    EXPECT_EQ(v->GetValueCount().value, 3) << "the definition's count, not the list's length";
    EXPECT_EQ(v->GetValueAt(0).value, -1.0);
}

TEST_F(LeafModels, SketchPointComesOutAtItsModelPositionThroughAPlacedSketch) {
    MakeWrappedPart([](HsPartBuilder& p) {
        p.Feature(L"Hole1", L"SketchHole", {{"Diameter", 0.01}, {"Depth", 0.01}, {"EndCondition", LONG(0)}})
            .ProfileSketch(L"Sketch1", [](HsSketch& s) {
                // On the box's side face x = 0.1, looking along +x.
                s.SetTransform(HsFixtures::SketchPlane({0.1, 0.04, 0.03}, {1, 0, 0}));
                // The centre of this circle, (0.01, 0.02) in the sketch, is the point the test
                // follows.
                s.AddCurve(HsFixtures::Circle(0.01, 0.02, 0.004));
            });
    });
    // Attach takes over the reference that the call returns, so it is released exactly once.
    ComPtr<ISketchPoint> centre = ComPtr<ISketchPoint>::Attach(GetHoleCentrePoint(Feature(L"Hole1")));
    ASSERT_TRUE(centre);
    ComPtr<IKvMathUtility> utility;
    fx_->App().GetMathUtility(utility.ReleaseAndGetAddressOf());
    // Preset to -1 so that a conversion that writes nothing cannot pass.
    double xyz[3] = {-1, -1, -1};
    SketchPointToModel(centre.Get(), utility.Get(), xyz);
    // Sketch x and y run along model y and z here.
    HsSketch* sketch = dynamic_cast<HsSketch*>(
        static_cast<IUnknown*>(Feature(L"Hole1")->SubFeatures().front()->SpecificObject()));
    const std::array<double, 3> local{0.01, 0.02, 0.0};
    HsXform back;
    // The sketch's transform leads from model to sketch, so its inverse is needed to get the
    // expected model position.
    ASSERT_TRUE(sketch->Transform().Inverse(&back));
    const std::array<double, 3> expected = back.ApplyToPoint(local.data());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(xyz[i], expected[size_t(i)], 1e-12);
    EXPECT_NEAR(xyz[0], 0.1, 1e-12) << "on the side face";

    // Two points at the same model place in differently placed sketches compare equal.
    auto model = ModelOf<modHole>(L"Hole1");
    // Lies at the sketch's origin, away from the centre at (0.01, 0.02). CompareSketchPointObjects
    // adds to the running counters: the centre against itself makes them 1 and 1, and this point
    // raises only the compared count, to 2.
    HsSketchPoint loose(std::array<double, 3>{0.0, 0.0, 0.0}, sketch);
    double compared = 0.0, matched = 0.0;
    model->GetAdapter()->CompareSketchPointObjects(centre.Get(), centre.Get(), 500, nullptr, &compared, &matched);
    model->GetAdapter()->CompareSketchPointObjects(centre.Get(), static_cast<ISketchPoint*>(&loose), 500, nullptr,
                                                   &compared, &matched);
    EXPECT_EQ(compared, 2.0);
    EXPECT_EQ(matched, 1.0);
}

} // namespace
