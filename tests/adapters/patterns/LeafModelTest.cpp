/*
 * Checks what the four pattern models have in common: a fixed type code, a type name, an adapter
 * of the matching class, and refusal to work without a host feature.
 */
#include <gtest/gtest.h>

#include "PatternTestSupport.h"
#include "adapters/modKvCircularPattern.h"
#include "adapters/modKvLinearPattern.h"
#include "adapters/modKvMirrorPattern.h"
#include "adapters/modKvMirrorSolid.h"
#include "model/modCircularPattern.h"
#include "model/modLinearPattern.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"

namespace {

class PatternLeafModel : public PatternTest {};

// Both constructor arguments are null, so a model must be able to build its adapter with nothing
// behind it. The dynamic_cast proves the adapter's concrete class, which a plain non-null check
// would not.
template <class Model, class Adapter> void ExpectLeaf(int code, const wchar_t* typeName) {
    SCOPED_TRACE(typeName);
    Model model(nullptr, nullptr);
    EXPECT_EQ(model.GetFeatureType(), code);
    EXPECT_EQ(std::wstring(Model::GetTypeName().GetString()), typeName);
    EXPECT_NE(dynamic_cast<Adapter*>(model.GetAdapter()), nullptr);
    EXPECT_FALSE(model.GetAdapter()->ReadDefinition()) << "no host feature, no data interface";
}

TEST_F(PatternLeafModel, CodesTypeNamesAndAdapters) {
    ExpectLeaf<modMirrorPattern, modKvMirrorPattern>(34, L"MirrorPattern");
    ExpectLeaf<modCircularPattern, modKvCircularPattern>(35, L"CirPattern");
    ExpectLeaf<modLinearPattern, modKvLinearPattern>(36, L"LPattern");
    ExpectLeaf<modMirrorSolid, modKvMirrorSolid>(37, L"MirrorSolid");
}

TEST_F(PatternLeafModel, ModelsWithoutHostFeatureRefuseWritesAndGeometry) {
    modLinearPattern linear(nullptr, nullptr);
    modLinearPattern other(nullptr, nullptr);
    EXPECT_FALSE(linear.GetAdapter()->WriteDefinition());
    // Two models without host features score 0, not 1: having nothing to compare is no match here.
    // A null candidate scores 0 too.
    EXPECT_DOUBLE_EQ(linear.GetAdapter()->CompareGeometry(&other, nullptr), 0.0);
    EXPECT_DOUBLE_EQ(linear.GetAdapter()->CompareParameters(nullptr, nullptr), 0.0);
    modCircularPattern circular(nullptr, nullptr);
    EXPECT_FALSE(circular.GetAdapter()->WriteDefinition());
    EXPECT_DOUBLE_EQ(circular.GetAdapter()->CompareParameters(&linear, nullptr), 0.0) << "another type";
}

} // namespace
