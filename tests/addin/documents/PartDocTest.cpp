/*
 * Checks the part wrapper on simulated parts: the volume it gives each feature, the tree position
 * it keeps over a fillet search, the triangles it makes of a body, and how it sorts features by
 * type name. Most tests build a part with named, typed features, take its wrapper through Handler
 * and compare the answers with the host's geometry and logs. The size maps are filled by
 * ComputeBodySizes and kept until ClearSizeMaps, so they must be computed before SizeOf can read
 * them. Models and tessellation records that the wrapper makes are deleted by the test. The last
 * tests check the tables that turn a type text into a list index, for parts and for assemblies.
 */
#include <gtest/gtest.h>

#include "addin/CKvTessRecords.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "addin/nrqoxPartDoc.h"
#include "model/modCurveDrivenPattern.h"
#include "model/modFillet.h"
#include "model/modUnsupportedFeat.h"
#include "support/FeaturePartTest.h"
#include "support/ModelHostTest.h"
#include "support/UiPartTest.h"

namespace {

class PartDocTest : public FeaturePartOn<ModelHostTest> {
protected:
    // The cast is unchecked, so it holds only for documents for which Wrap makes a part handler.
    nrqoxPartDoc* Handler(HsDocument* part) { return static_cast<nrqoxPartDoc*>(Wrap(part)); }
    // Looks a feature up by its host pointer and gives -1.0 when the map has no entry, which stays
    // distinct from a stored volume of 0.0. The map must exist, so ComputeBodySizes has to run
    // first.
    double SizeOf(nrqoxPartDoc* doc, const std::wstring& feature) {
        double value = -1.0;
        doc->GetFeatureSizeMap()->Lookup(HostFeature(part_, feature), value);
        return value;
    }
};

TEST_F(PartDocTest, OneBodyGivesEveryFeatureItsVolume) {
    MakePart([](HsPartBuilder& p) {
        p.Feature(L"Plane1", L"RefPlane");
        p.Feature(L"Folder1", L"FtrFolder");
    });
    nrqoxPartDoc* doc = Handler(part_);
    EXPECT_TRUE(doc->ComputeBodySizes());
    ASSERT_NE(doc->GetFeatureSizeMap(), nullptr);
    // The three are the box's Extrude1 and the two features added above. With a single body even a
    // plane and a folder, which make no faces, take that body's volume.
    EXPECT_EQ(doc->GetFeatureSizeMap()->GetCount(), 3);
    for (const wchar_t* name : {L"Extrude1", L"Plane1", L"Folder1"}) {
        SCOPED_TRACE(std::wstring(name));
        EXPECT_NEAR(SizeOf(doc, name), kBoxVolume, 1e-12);
    }

    // Nothing is asked again until the maps are cleared.
    HsFaults::Instance().Clear();
    EXPECT_TRUE(doc->ComputeBodySizes());
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDoc::GetFirstFeature"), 0);
    // Neither features nor bodies are read again: the second call is answered from the maps
    // already there.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvPartDoc::EnumBodies"), 0);
}

TEST_F(PartDocTest, FeatureOnTwoBodiesTakesTheSmallerVolume) {
    part_ = fx_->OpenPart(L"C:\\parts\\Cubes.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Cubes", L"Boss");
        p.Feature(L"Sketch1", L"ProfileFeature");
    });
    // A single step builds both cubes, so the one feature Cubes owns faces on two bodies.
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Cubes", HsBrepSteps::Cubes({2.0, 3.0})}}));
    nrqoxPartDoc* doc = Handler(part_);
    NRFpArray<IBody2*> bodies;
    EXPECT_TRUE(doc->GetBodies(bodies, -1, false));
    ASSERT_EQ(bodies.GetSize(), 2);
    // GetBodies hands out a reference with each pointer, and the caller gives it back.
    for (int i = 0; i < bodies.GetSize(); ++i) bodies.GetAt(i)->Release();

    HsFeature* cubes = part_->FindFeatureByName(L"Cubes");
    HsBrepBody* body = Geometry()->Bodies()[0];
    // The counts are taken before the maps exist, so what the maps hold shows as a difference.
    const ULONG featureRefs = cubes->References();
    const ULONG bodyRefs = body->References();
    EXPECT_TRUE(doc->ComputeBodySizes());
    // The cubes have edges 2 and 3, hence volumes 8 and 27, and the smaller one is stored.
    EXPECT_NEAR(SizeOf(doc, L"Cubes"), 8.0, 1e-9);
    EXPECT_EQ(doc->GetFeatureSizeMap()->GetCount(), 1); // the sketch has no faces
    EXPECT_EQ(doc->GetBodySizeMap()->GetCount(), 2);
    // The feature map holds one reference on its key, even though the feature was met on two
    // bodies; the body map does the same for each body.
    EXPECT_EQ(cubes->References(), featureRefs + 1);
    EXPECT_EQ(body->References(), bodyRefs + 1);

    doc->ClearSizeMaps();
    EXPECT_EQ(doc->GetFeatureSizeMap(), nullptr);
    EXPECT_EQ(doc->GetBodySizeMap(), nullptr);
    EXPECT_EQ(cubes->References(), featureRefs);
    EXPECT_EQ(body->References(), bodyRefs);
    // Clearing again with both maps already null must do nothing.
    doc->ClearSizeMaps();
}

TEST_F(PartDocTest, BodyOfAnotherKindHasNoVolume) {
    MakePart([](HsPartBuilder&) {});
    nrqoxPartDoc* doc = Handler(part_);
    // ArmFrom affects every call from the first on, where Arm affects a single one, so no later
    // query of the kind can succeed.
    HsFaults::Instance().ArmFrom("IBody::GetBodyKind", 1);
    EXPECT_TRUE(doc->ComputeBodySizes());
    // The value is 0.0 and not the -1.0 of SizeOf: the feature is in the map, with no volume.
    EXPECT_EQ(SizeOf(doc, L"Extrude1"), 0.0);
}

TEST_F(PartDocTest, PartWithoutBodiesKeepsAnEmptyFeatureMap) {
    HsDocument* part = fx_->App().New(kvDocPart, L"Empty");
    nrqoxPartDoc* doc = Handler(part);
    EXPECT_TRUE(doc->IsEmpty());
    // Without bodies the call reports false, yet it leaves an empty feature map behind and no body
    // map. A caller may look features up after a failure but has to allow for a null body map.
    EXPECT_FALSE(doc->ComputeBodySizes());
    ASSERT_NE(doc->GetFeatureSizeMap(), nullptr);
    EXPECT_EQ(doc->GetFeatureSizeMap()->GetCount(), 0);
    EXPECT_EQ(doc->GetBodySizeMap(), nullptr);
    // An assembly is empty to a part wrapper.
    CKvPartDoc assembly(fx_->App().New(kvDocAssembly, L"Asm")->Hand<IKvModelDoc>());
    EXPECT_TRUE(assembly.IsEmpty());
}

TEST_F(PartDocTest, FilletSearchStoresTheFirstBuiltItemAndForgetsIt) {
    MakePart([](HsPartBuilder& p) { p.Feature(L"Sketch9", L"ProfileFeature"); });
    nrqoxPartDoc* doc = Handler(part_);
    doc->PrepareFilletSearch();
    // The name stored is that of the feature added to the box part, and FinishFilletSearch uses it
    // to move the tree.
    EXPECT_EQ(doc->GetStoredItemName(), CString(L"Sketch9"));
    doc->FinishFilletSearch();
    ASSERT_EQ(part_->TreePositionLog().size(), 1u);
    EXPECT_EQ(part_->TreePositionLog()[0], (std::pair<LONG, std::wstring>{4, L"Sketch9"}));

    // A search that finds no item leaves no name behind to move the tree to.
    HsFaults::Instance().Arm("IKvModelDocEx::GetTreeItemCount", 1);
    doc->PrepareFilletSearch();
    // The name from the first search is wiped even though this one failed; otherwise the next
    // finish would move the tree to an old item.
    EXPECT_EQ(doc->GetStoredItemName(), CString(L""));
    doc->FinishFilletSearch();
    // The log still has the single move of the first search, so finishing with an empty name moves
    // nothing.
    EXPECT_EQ(part_->TreePositionLog().size(), 1u);
}

TEST_F(PartDocTest, BoxTessellatesIntoTrianglesCoveringItsFaces) {
    MakePart([](HsPartBuilder&) {});
    // A face carries its identifier only when it is above 0.
    Geometry()->Body()->Faces()[0]->SetFaceId(7);
    Geometry()->Body()->Faces()[1]->SetFaceId(-3);
    IBody2* body = Geometry()->Body()->Hand<IBody2>();
    // The result is a separate tree of records owned by the caller, so the body can be released at
    // once.
    CKvTessBody* tess = CKvPartDoc::TessellateBody(body, 1e-4);
    body->Release();
    ASSERT_NE(tess, nullptr);
    ASSERT_EQ(tess->GetSize(), 6);
    // Only the face given 7 shows its number. The one given -3 reads -1, as do the faces that were
    // given none.
    for (int f = 0; f < tess->GetSize(); ++f) EXPECT_EQ((*tess->ElementAt(f))->GetId(), f == 0 ? 7 : -1) << f;
    double area = 0.0;
    for (int f = 0; f < tess->GetSize(); ++f) {
        CKvTessFace* face = *tess->ElementAt(f);
        // A rectangular face takes at least two triangles.
        EXPECT_GE(face->GetSize(), 2);
        for (int t = 0; t < face->GetSize(); ++t) {
            CKvTessTriangle* triangle = *face->ElementAt(t);
            // Triangles are numbered by the tessellation, unlike a fresh record, whose identifier
            // is -1.
            EXPECT_GE(triangle->GetId(), 0);
            const double* a = triangle->GetPoint(0)->GetCoordinates();
            const double* b = triangle->GetPoint(1)->GetCoordinates();
            const double* c = triangle->GetPoint(2)->GetCoordinates();
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            // Half the length of the cross product of two edges is the triangle's area. It does
            // not depend on the order of the points, so this sum says nothing about which way the
            // triangles face.
            area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        }
    }
    // The sum has to match the whole surface of the box, so a missing or overlapping triangle
    // would show.
    EXPECT_NEAR(area, 2 * (kX * kY + kY * kZ + kX * kZ), 1e-9);
    delete tess;

    // A face whose identifier cannot be read keeps the record's -1.
    HsFaults::Instance().Arm("IFace::GetFaceId", 1);
    body = Geometry()->Body()->Hand<IBody2>();
    tess = CKvPartDoc::TessellateBody(body, 1e-4);
    body->Release();
    ASSERT_NE(tess, nullptr);
    EXPECT_EQ((*tess->ElementAt(0))->GetId(), -1);
    // Only the identifier is lost; the face still has its two triangles.
    EXPECT_EQ((*tess->ElementAt(0))->GetSize(), 2);
    delete tess;
}

// ---- the part handler ----

TEST_F(PartDocTest, FactoryMakesModelsByTypeName) {
    // There are three outcomes: a model of its own, the general modUnsupportedFeat, or no model at
    // all.
    const struct {
        const wchar_t* type;
        bool made;
        bool unsupported;
    } cases[] = {{L"Shell", true, true},     {L"CirPattern", true, true},    {L"Imported", true, true},
                 {L"Fillet", true, false},   {L"CutThin", true, false},      {L"RevCut", true, false},
                 {L"BlendCut", true, false}, {L"CurvePattern", true, false}, {L"Dome", false, false},
                 {L"Rib", false, false},     {L"Scale", false, false},       {L"PLine", false, false}};
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\Kinds.krvprt", [&](HsPartBuilder& p) {
        for (const auto& c : cases) p.Feature(std::wstring(L"F_") + c.type, c.type);
    });
    nrqoxPartDoc* doc = Handler(part);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.type));
        modFeature* model = nullptr;
        EXPECT_EQ(doc->CreateFeatureModel(HostFeature(part, std::wstring(L"F_") + c.type), &model), c.made);
        // The return value and the pointer have to agree, so a caller may test either one.
        EXPECT_EQ(model != nullptr, c.made);
        if (model) {
            EXPECT_EQ(dynamic_cast<modUnsupportedFeat*>(model) != nullptr, c.unsupported);
        }
        if (std::wstring(c.type) == L"CurvePattern") {
            EXPECT_NE(dynamic_cast<modCurveDrivenPattern*>(model), nullptr);
        }
        // The caller owns the model. Where none was made the pointer is null, and deleting null
        // does nothing.
        delete model;
    }
}

TEST_F(PartDocTest, SupportedTypesAreTheFortyTwoNamesWithTheirCase) {
    const wchar_t* const names[] = {
        L"Chamfer", L"Fillet", L"Cavity", L"Draft", L"MirrorSolid", L"CirPattern", L"LPattern", L"MirrorPattern",
        L"Shell", L"Blend", L"BlendCut", L"Extrusion", L"Boss", L"Cut", L"BossThin", L"CutThin", L"RefCurve",
        L"Revolution", L"RevCut", L"RevolutionThin", L"RevCutThin", L"Dome", L"Rib", L"Sweep", L"SweepCut",
        L"Stock", L"SurfCut", L"Thicken", L"ThickenCut", L"VarFillet", L"SketchHole", L"HoleWzd", L"Imported",
        L"BaseBody", L"DerivedLPattern", L"CosmeticThread", L"TablePattern", L"SketchPattern", L"Scale", L"PLine",
        L"BreakCornerFeat", L"CurvePattern"};
    // Guards the list itself, so that a name dropped by mistake does not go unnoticed. Support is
    // wider than the factory: Dome, Rib, Scale and PLine are in this list although
    // CreateFeatureModel makes nothing for them.
    ASSERT_EQ(sizeof names / sizeof names[0], 42u);
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\All.krvprt", [&](HsPartBuilder& p) {
        for (const wchar_t* name : names) p.Feature(std::wstring(L"F_") + name, name);
        // These two must be refused: imported differs from a supported name only in case, and
        // RefPlane is not in the list.
        p.Feature(L"lower", L"imported").Feature(L"Plane", L"RefPlane");
    });
    nrqoxPartDoc* doc = Handler(part);
    for (const wchar_t* name : names)
        EXPECT_TRUE(nrqoxPartDoc::IsSupportedFeatureType(HostFeature(part, std::wstring(L"F_") + name))) << name;
    EXPECT_FALSE(nrqoxPartDoc::IsSupportedFeatureType(HostFeature(part, L"lower")));
    EXPECT_FALSE(nrqoxPartDoc::IsSupportedFeatureType(HostFeature(part, L"Plane")));
    EXPECT_FALSE(nrqoxPartDoc::IsSupportedFeatureType(nullptr));
    EXPECT_FALSE(doc->HasOnlyNativeFeatures());

    HsDocument* native = fx_->OpenPart(L"C:\\parts\\Native.krvprt",
                                       [](HsPartBuilder& p) { p.Feature(L"lower", L"imported"); });
    // Native here means that no feature has a supported type. The lower-case imported does not
    // count as supported, so this part qualifies.
    EXPECT_TRUE(Handler(native)->HasOnlyNativeFeatures());
}

TEST_F(PartDocTest, SuppressedCountTakesSupportedTypesOnly) {
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\Dome.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Dome1", L"Dome").SuppressedIn(L"Default");
        p.Feature(L"Plane1", L"RefPlane").SuppressedIn(L"Default");
        p.Feature(L"Fillet1", L"Fillet");
    });
    nrqoxPartDoc* doc = Handler(part);
    // Dome1 is the one counted. Plane1 is suppressed too, but its type is not supported, and
    // Fillet1 is not suppressed.
    EXPECT_EQ(doc->CountSuppressedFeatures(), 1);
    EXPECT_TRUE(doc->AreAllFeaturesSound());
    EXPECT_EQ(doc->GetCurrentList(), doc->GetList(0));
    // The handler starts on the first list with nothing selected, which is given as -1.
    EXPECT_EQ(doc->GetSelectedTypePosition(), -1);
}

TEST_F(PartDocTest, RelatedFeatureCycleEnds) {
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\Cycle.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"A", L"Fillet").Feature(L"B", L"Fillet").Feature(L"C", L"Dome");
    });
    HsFeature* a = part->FindFeatureByName(L"A");
    HsFeature* b = part->FindFeatureByName(L"B");
    HsFeature* c = part->FindFeatureByName(L"C");
    // The relations form a loop with a repeat: A leads to B twice, and B leads to C and back to A.
    a->AddRelated(b);
    a->AddRelated(b);
    b->AddRelated(c);
    b->AddRelated(a);
    nrqoxPartDoc* doc = Handler(part);
    modFillet seed(a, part);
    NRFpArray<modFeature*> models;
    // One model results. B is taken once despite the double link, C is a Dome, for which the
    // factory makes no model, and A is the seed and is not added again. Without a check for
    // features already met, the walk from A to B and back would not end.
    EXPECT_EQ(doc->BuildFeatureModels(&seed, models), 1);
    ASSERT_EQ(models.GetSize(), 1);
    EXPECT_EQ(models.GetAt(0)->GetHostFeature(), static_cast<IFeature*>(b));
    // The comparison gives 1 for B against A and 0 for a model against itself.
    EXPECT_EQ(nrqoxPartDoc::CompareModelFeatures(models.GetAt(0), &seed), 1);
    EXPECT_EQ(nrqoxPartDoc::CompareModelFeatures(models.GetAt(0), models.GetAt(0)), 0);
    // The array holds plain pointers, so the caller deletes the models.
    delete models.GetAt(0);
}

TEST_F(PartDocTest, SelectByNameAppendsToTheSelection) {
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\Select.krvprt",
                                     [](HsPartBuilder& p) { p.Feature(L"A", L"Fillet").Feature(L"B", L"Fillet"); });
    nrqoxPartDoc* doc = Handler(part);
    modFillet first(HostFeature(part, L"A"), part);
    modFillet second(HostFeature(part, L"B"), part);
    EXPECT_EQ(doc->SelectFeature(true, &first), 1);
    EXPECT_EQ(doc->SelectFeature(true, &second), 1);
    EXPECT_EQ(part->Selection().size(), 2u);
    // With false the feature replaces the selection instead of joining it, so the count goes from
    // two to one.
    EXPECT_EQ(doc->SelectFeature(false, &first), 1);
    EXPECT_EQ(part->Selection().size(), 1u);
    EXPECT_EQ(doc->SelectFeature(true, nullptr), 0);
}

// The command sheet's feature-type texts choose the handler's list by the type-to-list
// table, whatever their position in a category's combo.
class FeatureTypeListTest : public UiPartTest {};

TEST_F(FeatureTypeListTest, TypeTextChoosesItsListSlot) {
    // The whole text must match with its case. The last three rows, a lower-case spelling, a part
    // of a text and the empty text, give -1.
    const struct {
        const wchar_t* text;
        int index;
    } cases[] = {{L"Simple Hole", 0},          {L"Rib", 6},
                 {L"Extruded Boss", 7},        {L"Swept Boss", 11},
                 {L"Dome", 15},                {L"Scale", 17},
                 {L"Curve Driven Pattern", 20}, {L"Mirror", 21},
                 {L"Sketch Driven Pattern", 23}, {L"extruded boss", -1},
                 {L"Boss", -1},                {L"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.text));
        EXPECT_EQ(nrqoxPartDoc::ListIndexForTypeText(c.text), c.index);
    }
}

// An assembly keeps seven of the part's lists; the sheet's type text chooses among those.
TEST_F(FeatureTypeListTest, TypeTextChoosesAnAssemblyListSlot) {
    // The indexes are those of the assembly's own lists and differ from the part's: Extruded Boss
    // is 5 here and 7 there. Types that only a part has, such as Rib, give -1.
    const struct {
        const wchar_t* text;
        int index;
    } cases[] = {{L"Simple Hole", 0}, {L"Hole Wizard", 1},   {L"Fillet", 2},      {L"Variable Fillet", 3},
                 {L"Chamfer", 4},     {L"Extruded Boss", 5}, {L"Extruded Cut", 6}, {L"Draft", -1},
                 {L"Rib", -1},        {L"Mirror", -1},       {L"", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.text));
        EXPECT_EQ(nrqoxKvAssemblyDoc::ListIndexForTypeText(c.text), c.index);
    }
}

} // namespace
