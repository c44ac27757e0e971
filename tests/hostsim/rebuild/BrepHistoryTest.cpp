// A history's names after an operation: each face of the new shape once, in the order
// the shape is explored, with the owner the operation names or else the operation's
// feature; a face the shape uses twice (two solids on one face, a compound holding a
// solid twice) is named once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "hostsim/rebuild/HsBrepHistory.h"

namespace {

TopoDS_Shape Compound(const std::vector<TopoDS_Shape>& shapes) {
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& s : shapes)
        builder.Add(compound, s);
    return compound;
}

TEST(History, ANewShapeNamesEachFaceOnceInTheOrderExploredWithItsOwnerOrTheFeature) {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape();
    const TopoDS_Shape other = BRepPrimAPI_MakeBox(gp_Pnt(2.0, 0.0, 0.0), 1.0, 1.0, 1.0).Shape();
    TopTools_IndexedMapOfShape otherFaces;
    TopExp::MapShapes(other, TopAbs_FACE, otherFaces);
    const std::wstring extrude = L"Extrude1";
    struct Case {
        const char* name;
        TopoDS_Shape next;
    };
    const std::vector<Case> cases{
        {"the old solid again, reversed, and a new one", Compound({box, box.Reversed(), other})},
        {"a compound in a compound", Compound({Compound({other, box}), box})},
        {"a single new face", otherFaces(3)},
        {"a null shape", TopoDS_Shape()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HsBrepHistory history(box, extrude);
        TopTools_IndexedMapOfShape old;
        TopExp::MapShapes(box, TopAbs_FACE, old);
        history.Apply(
            c.next, [&](const TopoDS_Shape& face) { return old.Contains(face) ? &extrude : nullptr; },
            L"Cut1");
        TopTools_IndexedMapOfShape expected;
        if (!c.next.IsNull()) TopExp::MapShapes(c.next, TopAbs_FACE, expected);
        const HsFaceFeatureNames& named = history.Result().features;
        ASSERT_EQ(named.size(), size_t(expected.Extent()));
        for (int i = 1; i <= expected.Extent(); ++i) {
            const auto& [face, feature] = named[size_t(i - 1)];
            EXPECT_TRUE(face.IsEqual(expected(i))) << i;
            EXPECT_EQ(feature, old.Contains(face) ? extrude : L"Cut1") << i;
        }
    }
}

} // namespace
