/*
 * Builds small parts from one feature each and works on them through the feature's data interface.
 * One test pushes an out-of-range value into an accepted feature and compares status and volume
 * across the attempt. The other follows a shell's definition to its face list, which opens only
 * between gaining and releasing selection access.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/BreakCornerData.h"
#include "host/ScaleData.h"
#include "host/ShellData.h"
#include "support/FeaturePartTest.h"

namespace {

// The table's lambdas take a ShapeFeatureTypes&, and C++ bars a derived test class from reaching a
// protected member through a base reference, so Modify is made public.
class ShapeFeatureTypes : public FeaturePartTest {
public:
    // For the table's refusing changes.
    using FeaturePartTest::Modify;
};

TEST_F(ShapeFeatureTypes, ValuesNotAboveZeroAreRefusedWithTheCommittedBodyKept) {
    struct Case {
        const wchar_t* type;
        HsValues values;
        std::function<bool(ShapeFeatureTypes&)> refuse;
    };
    const Case cases[] = {
        {L"Shell", {{"Thickness", 0.005}, {"Faces", HsLocators{HsFixtures::FaceAt(kX / 2, kY / 2, kZ)}}},
         [](ShapeFeatureTypes& t) {
             // Zero itself is out of range, not just negatives.
             return t.Modify<IKvShellData>(L"F1", [](IKvShellData* d) { d->PutThickness(0.0); });
         }},
        {L"Scale", {{"Uniform", false}, {"Factor1", 1.0}, {"Factor2", 1.0}, {"Factor3", 1.0}},
         [](ShapeFeatureTypes& t) {
             // Only the middle factor is bad, so a check of the first alone would miss it.
             return t.Modify<IKvScaleData>(L"F1", [](IKvScaleData* d) { d->PutFactors(1.0, -1.0, 1.0, 0); });
         }},
        {L"BreakCornerFeat", {{"CornerType", LONG(2)}, {"Size", 0.005}, {"Entities", CornerEdges()}},
         [](ShapeFeatureTypes& t) {
             return t.Modify<IKvBreakCornerData>(L"F1", [](IKvBreakCornerData* d) { d->PutSize(0.0); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.type)));
        MakePart([&](HsPartBuilder& p) { p.Feature(L"F1", c.type, c.values); });
        // The starting values must build cleanly, or the nonzero status below would prove nothing.
        ASSERT_EQ(Feature(L"F1")->Status(), 0);
        const double before = Volume();
        EXPECT_FALSE(c.refuse(*this));
        EXPECT_NE(Feature(L"F1")->Status(), 0);
        EXPECT_NEAR(Volume(), before, 1e-12);
    }
}

TEST_F(ShapeFeatureTypes, ShellFacesAreHandedOutOnlyInsideASelectionAccess) {
    // A point of the top within the wall's thickness of its edge: on the rim once shelled.
    MakePart([](HsPartBuilder& p) {
        p.Feature(L"Shell1", L"Shell",
                  {{"Thickness", 0.005}, {"Faces", HsLocators{HsFixtures::FaceAt(kX / 2, 0.0025, kZ)}}});
    });
    IDispatch* definition = nullptr;
    Feature(L"Shell1")->GetDefinition(&definition);
    IKvShellData* data = nullptr;
    definition->QueryInterface(IID_IKvShellData, reinterpret_cast<void**>(&data));
    definition->Release();
    // Starts at -1 so that an output left unwritten cannot pass for a count.
    LONG count = -1;
    EXPECT_EQ(data->GetFaceCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(data->GetThicknessFaceCount(&count), S_OK);
    EXPECT_EQ(count, 0) << "no list: none";
    IDispatch* faces[1] = {nullptr};
    // The counts above answer without access; the faces themselves do not.
    EXPECT_EQ(data->GetFaces(1, faces), E_ACCESSDENIED);
    VARIANT_BOOL granted = 0;
    data->AccessSelections(static_cast<IKvModelDoc*>(part_), nullptr, &granted);
    ASSERT_EQ(granted, 1);
    EXPECT_EQ(data->GetFaces(2, faces), E_INVALIDARG) << "more than the list holds";
    ASSERT_EQ(data->GetFaces(1, faces), S_OK);
    IFace* face = nullptr;
    faces[0]->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face));
    ASSERT_NE(face, nullptr);
    // Elements 2 and 5 are the lowest and highest z: both at kZ means a flat face at the top,
    // where a wall's side would span a range.
    double box[6] = {};
    face->IGetBox(box);
    // Nearest to the removed top's point: the rim the wall leaves at the top.
    EXPECT_NEAR(box[2], kZ, 1e-9);
    EXPECT_NEAR(box[5], kZ, 1e-9);
    // The query added its own reference, so face and faces[0] are each released.
    face->Release();
    faces[0]->Release();
    data->ReleaseSelectionAccess();
    data->Release();
}

} // namespace
