// A void the kernel's Booleans put out as a solid of its own, inside out, goes back into the
// solid that holds it, its faces and their owners as they were; one that no solid holds stays.
#include <gtest/gtest.h>

#include <algorithm>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsVoidsBack.h"

namespace {

TEST(VoidsBack, AVoidPutOutInsideOutGoesBackIntoTheSolidThatHoldsIt) {
    struct Case {
        const char* what;
        double at; // the inside-out cube's low corner, 2 on a side
        int solids, shells;
    };
    const Case cases[] = {
        {"inside the block", 4.0, 1, 2},
        {"beside the block", 20.0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TopoDS_Shape block = BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape();
        const TopoDS_Shape inverted = BRepPrimAPI_MakeBox(gp_Pnt(c.at, 4, 4), 2.0, 2.0, 2.0).Shape().Reversed();
        ASSERT_TRUE(HsInsideOut(inverted));
        BRep_Builder builder;
        TopoDS_Compound both;
        builder.MakeCompound(both);
        builder.Add(both, block);
        builder.Add(both, inverted);
        HsBrepHistory history(block, L"Block");
        history.Apply(both, [](const TopoDS_Shape&) { return nullptr; }, L"Void");
        HsVoidsPutBack(history);
        const TopoDS_Shape& made = history.Result().shape;
        EXPECT_EQ(HsBrepUtil::CountOf(made, TopAbs_SOLID), c.solids);
        EXPECT_EQ(HsBrepUtil::CountOf(made, TopAbs_SHELL), c.shells);
        EXPECT_NEAR(HsBrepUtil::Volume(made), 1000.0 - 8.0, 1e-9);
        // The same faces, each with the owner it had.
        ASSERT_EQ(history.Result().features.size(), 12u);
        for (TopExp_Explorer f(inverted, TopAbs_FACE); f.More(); f.Next()) {
            const auto& named = history.Result().features;
            const auto it = std::find_if(named.begin(), named.end(),
                                         [&](const auto& n) { return n.first.IsSame(f.Current()); });
            ASSERT_NE(it, named.end());
            EXPECT_EQ(it->second, L"Void");
        }
    }
    // A shape with no solid inside out is handed back as it is.
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape();
    EXPECT_TRUE(HsVoidsPutBack(block).IsSame(block));
}

} // namespace
