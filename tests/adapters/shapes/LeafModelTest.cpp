/*
 * Checks for seven model classes that the numeric feature code, the type name and the class of the
 * adapter created with the model belong together, driven by one table whose rows each carry a
 * factory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ShapeAdapterTest.h"
#include "adapters/modKvBreakCorner.h"
#include "adapters/modKvLoft.h"
#include "adapters/modKvScale.h"
#include "adapters/modKvShell.h"
#include "adapters/modKvSweep.h"
#include "model/modBreakCorner.h"
#include "model/modLoft.h"
#include "model/modScale.h"
#include "model/modShell.h"
#include "model/modSweep.h"

namespace {

class LeafModels : public ShapeAdapterTest {};

// Wraps the concrete types in one signature so that the table can hold them all. The new model is
// handed out even when the adapter has the wrong class, so the caller must take ownership whatever
// the result.
template <class M, class A> std::function<bool(modFeature**)> Make() {
    return [](modFeature** made) {
        *made = new M(nullptr, nullptr);
        return dynamic_cast<A*>((*made)->GetAdapter()) != nullptr;
    };
}

TEST_F(LeafModels, CodesTypeNamesAndAdapters) {
    struct Case {
        int code;
        CString typeName;
        const wchar_t* expected;
        std::function<bool(modFeature**)> make;
    };
    const Case cases[] = {
        {20, modShell::GetTypeName(), L"Shell", Make<modShell, modKvShell>()},
        {22, modSweep::GetTypeName(), L"Sweep", Make<modSweep, modKvSweep>()},
        {23, modCutSweep::GetTypeName(), L"SweepCut", Make<modCutSweep, modKvSweep>()},
        {25, modLoft::GetTypeName(), L"Blend", Make<modLoft, modKvLoft>()},
        {26, modCutLoft::GetTypeName(), L"BlendCut", Make<modCutLoft, modKvLoft>()},
        {44, modScale::GetTypeName(), L"Scale", Make<modScale, modKvScale>()},
        {57, modBreakCorner::GetTypeName(), L"BreakCornerFeat", Make<modBreakCorner, modKvBreakCorner>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(std::wstring(c.typeName.GetString()), c.expected);
        modFeature* made = nullptr;
        EXPECT_TRUE(c.make(&made));
        // Takes ownership straight after the call; a failed EXPECT does not leave the loop body,
        // so the model is still released.
        std::unique_ptr<modFeature> model(made);
        EXPECT_EQ(model->GetFeatureType(), c.code);
    }
}

} // namespace
