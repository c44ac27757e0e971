// Parts that regenerate from their features' committed values on the kernel: what a
// modify, a suppression or a rollback does to volumes and faces, how many modelling
// steps a rebuild runs when it starts from a stored shape, and the small-feature block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include "hostsim/HsFixture.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/HsText.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "support/AuditedHostTest.h"
#include "support/PartMeasures.h"

namespace {

class Regeneration : public AuditedHostTest {
protected:
    HsDocument* Block(int n, const HsSmallFeatureBlock::Options& o = {}) {
        part_ = HsSmallFeatureBlock::Open(fx_, L"C:\\b\\Block.krvprt", n, o);
        return part_;
    }
    HsBrepPartGeometry& Geometry() { return *dynamic_cast<HsBrepPartGeometry*>(part_->Geometry()); }
    double Volume() { return PartVolume(part_); }
    LONG Faces(const wchar_t* feature) { return FeatureFaceCount(part_, feature); }
    // Commits new values through a definition as a list's modify does; the host's answer.
    bool Modify(const wchar_t* feature, const char* key, double value) {
        HsFeature* f = part_->FindFeatureByName(feature);
        IDispatch* definition = nullptr;
        f->GetDefinition(&definition);
        HsFeatureDefinition::From(definition)->Values().Set(key, value);
        VARIANT_BOOL done = 0;
        f->ApplyDefinition(definition, static_cast<IKvModelDoc*>(part_), nullptr, &done);
        definition->Release();
        return done != 0;
    }

    HsFixture fx_;
    HsDocument* part_ = nullptr;
};

constexpr double kPi = 3.14159265358979323846;

TEST_F(Regeneration, ThroughHoleRemovesItsCylinderAndRollbackPutsItBack) {
    Block(2);
    const double block = 2 * 10.0 * 10.0 * 10.0;
    const double cylinder = kPi * 0.5 * 0.5 * 10.0;
    EXPECT_NEAR(Volume(), block - 2 * cylinder, 1e-9 * block);
    EXPECT_EQ(Faces(L"Hole2"), 1);
    part_->SetRollback(kvTreeBefore, L"Hole2");
    EXPECT_NEAR(Volume(), block - cylinder, 1e-9 * block);
    EXPECT_EQ(Faces(L"Hole2"), 0);
    EXPECT_EQ(Faces(L"Hole1"), 1);
}

TEST_F(Regeneration, SizesComeFromTheCommittedValuesAtEachRebuild) {
    Block(1);
    const double before = Volume();
    ASSERT_TRUE(Modify(L"Hole1", "Diameter", 2.0));
    EXPECT_NEAR(before - Volume(), kPi * (1.0 - 0.25) * 10.0, 1e-9 * before);
    part_->FindFeatureByName(L"Hole1")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), 1000.0, 1e-9 * 1000.0);
}

TEST_F(Regeneration, PadsAndPocketsTakeTheirDepths) {
    HsSmallFeatureBlock::Options o;
    o.kinds = {HsSmallFeatureBlock::Kind::Pad, HsSmallFeatureBlock::Kind::Pocket};
    o.size = 2.0;
    o.depth = 0.5;
    Block(2, o);
    EXPECT_NEAR(Volume(), 2000.0, 1e-9 * 2000.0); // the pad adds what the pocket takes
    ASSERT_TRUE(Modify(L"Pad1", "Depth1", 1.5));
    EXPECT_NEAR(Volume(), 2000.0 + 4.0 * 1.0, 1e-9 * 2000.0);
    EXPECT_EQ(Faces(L"Pad1"), 5);
    EXPECT_EQ(Faces(L"Pocket2"), 5);
}

TEST_F(Regeneration, AModifyTheKernelCannotBuildLeavesTheFeatureFailedUntilItsValuesReturn) {
    part_ = fx_.OpenPart(L"C:\\b\\Rounded.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss").Feature(L"Fillet1", L"Fillet", {{"Kind", LONG(0)}, {"Radius", 0.01}});
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.01)}}));
    const double before = Volume();
    const LONG faces = Faces(L"Fillet1");
    // Rounds wider than half the side meet: the kernel refuses them.
    EXPECT_FALSE(Modify(L"Fillet1", "Radius", 0.045));
    EXPECT_NE(part_->FindFeatureByName(L"Fillet1")->Status(), 0);
    EXPECT_EQ(Faces(L"Fillet1"), 0);
    ASSERT_TRUE(Modify(L"Fillet1", "Radius", 0.01));
    EXPECT_NEAR(Volume(), before, 1e-12 * before);
    EXPECT_EQ(Faces(L"Fillet1"), faces);
}

// A feature already in error does not fail the change of another: the host answers
// for the feature changed and for those that were sound before it.
TEST_F(Regeneration, AModifyGoesThroughBesideAFeatureAlreadyInError) {
    part_ = fx_.OpenPart(L"C:\\b\\Rounded.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss")
            .Feature(L"Fillet1", L"Fillet", {{"Kind", LONG(0)}, {"Radius", 0.045}})
            .Feature(L"Hole1", L"SketchHole", {{"Diameter", 0.01}, {"EndCondition", LONG(1)}});
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.01)},
                                {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.005)}}));
    ASSERT_NE(part_->FindFeatureByName(L"Fillet1")->Status(), 0);
    const double before = Volume();
    EXPECT_TRUE(Modify(L"Hole1", "Diameter", 0.02));
    EXPECT_EQ(part_->FindFeatureByName(L"Hole1")->Status(), 0);
    EXPECT_NE(part_->FindFeatureByName(L"Fillet1")->Status(), 0);
    EXPECT_LT(Volume(), before);
    // Putting the round right is a change that goes through, and breaking it again is not.
    EXPECT_TRUE(Modify(L"Fillet1", "Radius", 0.01));
    EXPECT_FALSE(Modify(L"Fillet1", "Radius", 0.045));
}

TEST_F(Regeneration, RollbackTakesStoredShapesAndRunsNoStep) {
    Block(4);
    HsBrepPartGeometry& g = Geometry();
    EXPECT_EQ(g.StepsRun(), 5); // the block and four holes
    g.ResetCounters();
    part_->SetRollback(kvTreeBefore, L"Hole3");
    part_->SetRollback(kvTreeAfter, L"Hole3");
    part_->SetRollback(kvTreeEnd, L"");
    EXPECT_EQ(g.StepsRun(), 0);
    EXPECT_EQ(g.Regenerations(), 3);
    // A change runs its feature's step, once; the holes after it read no more than the
    // part's box, which the change left as it was, and owe the same tools again.
    ASSERT_TRUE(Modify(L"Hole2", "Diameter", 0.8));
    EXPECT_EQ(g.StepsRun(), 1);
}

// What a part answers of its shape: volume, faces, each feature's faces, and the loops
// of its body's faces as the host's entities give them.
struct ShapeAnswers {
    double volume = 0;
    long faces = 0;
    std::vector<LONG> featureFaces;
    // Of each face: its loops, the coedges of its outer loops, all its coedges, and those
    // along their edge (the faces in order of these).
    std::vector<std::array<LONG, 4>> loops;
};

std::vector<std::array<LONG, 4>> LoopsOf(HsDocument* part) {
    std::vector<std::array<LONG, 4>> loops;
    IBody2* raw = nullptr;
    if (part->Geometry()->GetBodies(0, 1, &raw) != 1) return loops;
    ComPtr<IBody2> body = ComPtr<IBody2>::Attach(raw);
    ComPtr<IFace> face;
    body->IGetFirstFace(face.ReleaseAndGetAddressOf());
    while (face) {
        LONG count = 0, outer = 0, coedges = 0, along = 0;
        ComPtr<ILoop> loop;
        face->IGetFirstLoop(loop.ReleaseAndGetAddressOf());
        while (loop) {
            ++count;
            VARIANT_BOOL isOuter = VARIANT_FALSE;
            loop->IsOuter(&isOuter);
            LONG edges = 0;
            loop->GetEdgeCount(&edges);
            if (isOuter != VARIANT_FALSE) outer += edges;
            ComPtr<ICoEdge> coedge;
            loop->IGetFirstCoEdge(coedge.ReleaseAndGetAddressOf());
            for (LONG k = 0; k < edges && coedge; ++k) {
                ++coedges;
                VARIANT_BOOL sense = VARIANT_FALSE;
                coedge->GetSense(&sense);
                along += sense != VARIANT_FALSE;
                ComPtr<ICoEdge> next;
                coedge->IGetNext(next.ReleaseAndGetAddressOf());
                coedge = next;
            }
            ComPtr<ILoop> next;
            loop->IGetNext(next.ReleaseAndGetAddressOf());
            loop = next;
        }
        loops.push_back({count, outer, coedges, along});
        ComPtr<IFace> next;
        face->IGetNextFace(next.ReleaseAndGetAddressOf());
        face = next;
    }
    std::sort(loops.begin(), loops.end());
    return loops;
}

ShapeAnswers AnswersOf(HsDocument* part) {
    ShapeAnswers a;
    a.volume = PartVolume(part);
    a.faces = part->Geometry()->FaceCount();
    for (const auto& f : part->Features())
        a.featureFaces.push_back(FeatureFaceCount(part, f->Name().c_str()));
    a.loops = LoopsOf(part);
    return a;
}

void ExpectSameAnswers(const ShapeAnswers& a, const ShapeAnswers& b) {
    EXPECT_NEAR(a.volume, b.volume, 1e-12 * b.volume);
    EXPECT_EQ(a.faces, b.faces);
    EXPECT_EQ(a.featureFaces, b.featureFaces);
    EXPECT_FALSE(a.loops.empty());
    EXPECT_EQ(a.loops, b.loops);
}

// The answers of a block of n holes, one of them with another diameter, rebuilt from scratch.
ShapeAnswers FromScratch(int n, const wchar_t* hole, double diameter) {
    HsFixture fx;
    HsDocument* scratch = HsSmallFeatureBlock::Open(fx, L"C:\\b\\Scratch.krvprt", n);
    dynamic_cast<HsBrepPartGeometry&>(*scratch->Geometry()).SetIncremental(false);
    scratch->FindFeatureByName(hole)->Values().Set("Diameter", diameter);
    if (!scratch->Rebuild()) ADD_FAILURE() << "the rebuild from scratch failed";
    return AnswersOf(scratch);
}

// A plate of n holes 4 mm wide, spread at random (the same each time) at least 8 mm
// apart, each hole as wide as its Diameter; rebuilt from scratch each time unless
// incremental. leftmost: the name of the hole nearest the plate's left side.
HsDocument* OpenSpread(HsFixture& fx, const std::wstring& path, int n, bool incremental,
                       std::wstring* leftmost) {
    auto name = [](size_t i) { return L"Hole" + std::to_wstring(i + 1); };
    const double side = 0.24;
    std::vector<std::array<double, 2>> at;
    for (uint64_t seed = 12345; at.size() < size_t(n);) {
        auto next = [&seed] {
            return double(seed = (seed * 1103515245 + 12345) % (1ull << 31)) / double(1ull << 31);
        };
        const double x = 0.01 + next() * (side - 0.02), y = 0.01 + next() * (side - 0.02);
        if (std::all_of(at.begin(), at.end(),
                        [&](const auto& p) { return std::hypot(x - p[0], y - p[1]) > 0.008; }))
            at.push_back({x, y});
    }
    HsDocument* part = fx.OpenPart(path, [&](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss");
        for (size_t i = 0; i < at.size(); ++i)
            p.Feature(name(i), L"SketchHole", {{"Diameter", 0.004}, {"EndCondition", LONG(1)}});
    });
    std::vector<HsBrepStep> steps{{L"Base", HsBrepSteps::Box(side, side, 0.01)}};
    for (size_t i = 0; i < at.size(); ++i)
        steps.push_back({name(i), HsBrepSteps::Hole(at[i][0], at[i][1], 0.002)});
    auto geometry = std::make_unique<HsBrepPartGeometry>(steps);
    geometry->SetIncremental(incremental);
    part->SetGeometry(std::move(geometry));
    *leftmost = name(size_t(std::min_element(at.begin(), at.end()) - at.begin()));
    return part;
}

// A change to one hole of a long row makes again only the split of the group of holes
// it lies in: the holes after it owe their very tools again, and the other groups'
// pieces are those of the row made before. The shape is the one a rebuild from
// scratch makes, and changing the hole back gives the part's first shape again.
TEST_F(Regeneration, AChangeInALongRowSplitsOnlyItsGroupAndGivesTheShapeARebuildFromScratchGives) {
    Block(150); // groups of at most 8 holes along the block
    HsBrepPartGeometry& g = Geometry();
    const ShapeAnswers first = AnswersOf(part_);
    for (double diameter : {2.0, 1.0}) {
        SCOPED_TRACE(diameter);
        g.ResetCounters();
        const long split = g.GroupsSplit();
        ASSERT_TRUE(Modify(L"Hole100", "Diameter", diameter));
        EXPECT_EQ(g.StepsRun(), 1);
        EXPECT_EQ(g.CutsRun(), 1);
        EXPECT_EQ(g.GroupsSplit() - split, 1);
        const ShapeAnswers changed = AnswersOf(part_);
        if (diameter == 1.0) ExpectSameAnswers(changed, first);
        ExpectSameAnswers(changed, FromScratch(150, L"Hole100", diameter));
    }
}

// A change to the hole at the edge of a spread of holes moves the edge of the tools'
// box, and the change back moves it again: the groups keep their order all the same,
// so each change splits again only the hole's own group, and the shape is the one a
// rebuild from scratch makes.
TEST_F(Regeneration, AChangeAtTheEdgeOfASpreadOfHolesSplitsOnlyItsGroup) {
    std::wstring hole;
    part_ = OpenSpread(fx_, L"C:\\b\\Spread.krvprt", 150, true, &hole);
    HsBrepPartGeometry& g = Geometry();
    for (double diameter : {0.002, 0.004}) {
        SCOPED_TRACE(diameter);
        const long split = g.GroupsSplit();
        ASSERT_TRUE(Modify(hole.c_str(), "Diameter", diameter));
        EXPECT_EQ(g.GroupsSplit() - split, 1);
        HsFixture fx;
        HsDocument* scratch = OpenSpread(fx, L"C:\\b\\Scratch.krvprt", 150, false, &hole);
        scratch->FindFeatureByName(hole)->Values().Set("Diameter", diameter);
        ASSERT_TRUE(scratch->Rebuild());
        ExpectSameAnswers(AnswersOf(part_), AnswersOf(scratch));
    }
}

// The pieces of the groups a change leaves as they were keep the kernel's answers that
// decided them: a change to a hole near the end of a long row, and
// the change back, classify only that group's pieces again, and the shape is the one a
// rebuild from scratch makes.
TEST_F(Regeneration, AChangeInALongRowClassifiesOnlyThePiecesOfItsGroup) {
    Block(150); // groups of at most 8 holes along the block
    HsBrepPartGeometry& g = Geometry();
    const long all = g.PiecesClassified();
    const ShapeAnswers first = AnswersOf(part_);
    for (double diameter : {2.0, 1.0}) {
        SCOPED_TRACE(diameter);
        const long before = g.PiecesClassified();
        ASSERT_TRUE(Modify(L"Hole140", "Diameter", diameter));
        const long classified = g.PiecesClassified() - before;
        EXPECT_GT(classified, 0);
        EXPECT_LT(classified * 4, all) << classified << " of " << all;
        const ShapeAnswers changed = AnswersOf(part_);
        if (diameter == 1.0) ExpectSameAnswers(changed, first);
        ExpectSameAnswers(changed, FromScratch(150, L"Hole140", diameter));
    }
}

// A hole whose step fails leaves the row's shape as it was before it; the holes after
// it owe their tools over that shape, and putting the hole right gives the first shape.
TEST_F(Regeneration, AFailedChangeInARowLeavesTheOtherHolesAndPuttingItRightGivesTheFirstShape) {
    part_ = fx_.OpenPart(L"C:\\b\\Row.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss");
        for (int i = 1; i <= 4; ++i)
            p.Feature(L"Hole" + std::to_wstring(i), L"SketchHole", {{"Diameter", 0.01}, {"EndCondition", LONG(1)}});
    });
    std::vector<HsBrepStep> steps{{L"Base", HsBrepSteps::Box(0.1, 0.08, 0.06)}};
    for (int i = 1; i <= 4; ++i) {
        // Holes wider than 2 cm stand for holes the kernel cannot make.
        HsBrepStepFn hole = HsBrepSteps::Hole(0.02 * i, 0.04, 0.005);
        steps.push_back({L"Hole" + std::to_wstring(i),
                         [hole](HsStepContext& c) { return c.Values().Double("Diameter") <= 0.02 && hole(c); }});
    }
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(steps));
    const ShapeAnswers first = AnswersOf(part_);
    const double hole = kPi * 0.005 * 0.005 * 0.06;
    EXPECT_FALSE(Modify(L"Hole2", "Diameter", 0.03));
    EXPECT_NE(part_->FindFeatureByName(L"Hole2")->Status(), 0);
    for (const wchar_t* name : {L"Hole1", L"Hole3", L"Hole4"})
        EXPECT_EQ(part_->FindFeatureByName(name)->Status(), 0) << name;
    EXPECT_NEAR(Volume(), first.volume + hole, 1e-9 * first.volume);
    EXPECT_EQ(Faces(L"Hole2"), 0);
    EXPECT_EQ(Faces(L"Hole4"), 1);
    EXPECT_TRUE(Modify(L"Hole2", "Diameter", 0.01));
    ExpectSameAnswers(AnswersOf(part_), first);
}

// A rebuild that gives a body the shape it has keeps its entities (a caller's face
// stays the part's face); one that changes the shape makes new faces on the same body.
TEST_F(Regeneration, ARebuildKeepsTheFacesOfAnUnchangedShapeAndRenewsThoseOfAChangedOne) {
    Block(2);
    HsBrepBody* body = Geometry().Body();
    ASSERT_NE(body, nullptr);
    const std::vector<HsBrepFace*> before = body->Faces();
    // Held, so that no new face can take the place of a freed one.
    for (HsBrepFace* face : before)
        face->AddRef();
    ASSERT_TRUE(part_->Rebuild());
    EXPECT_EQ(Geometry().Body(), body);
    EXPECT_EQ(body->Faces(), before);
    part_->SetRollback(kvTreeBefore, L"Hole2");
    EXPECT_EQ(Geometry().Body(), body);
    const std::vector<HsBrepFace*> rolledBack = body->Faces();
    EXPECT_EQ(rolledBack.size(), before.size() - 1);
    for (HsBrepFace* face : rolledBack)
        EXPECT_EQ(std::count(before.begin(), before.end(), face), 0);
    for (HsBrepFace* face : before)
        face->Release();
}

// Rebuilds free the entities of the shapes they replace once nobody holds them, so a
// long run of modifies holds the entities of one shape; an entity a caller holds (or
// only its surface, or an enumerator listing it) stays valid and answers from its
// shape until let go.
TEST_F(Regeneration, RebuildsFreeTheEntitiesNobodyHoldsAndKeepThoseHeld) {
    Block(6);
    HsBrepBody* body = Geometry().Body();
    ASSERT_NE(body, nullptr);
    auto modifyBackAndForth = [&](int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(Modify(L"Hole3", "Diameter", i % 2 ? 1.0 : 0.5));
        HsAudit::Instance().Sweep(); // the definitions the modifies used
    };
    modifyBackAndForth(2);
    const size_t live = HsAudit::Instance().LiveObjectCount();
    modifyBackAndForth(6);
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), live);

    HsBrepFace* held = nullptr;
    for (HsBrepFace* face : body->Faces())
        if (face->FeatureName() == L"Hole3") held = face;
    ASSERT_NE(held, nullptr);
    ISurface* surface = nullptr;
    ASSERT_EQ(held->IGetSurface(&surface), S_OK);
    held->AddRef();
    double area = 0, radius[8] = {};
    ASSERT_EQ(held->GetArea(&area), S_OK);
    ASSERT_EQ(surface->get_ICylinderParams(radius), S_OK);
    modifyBackAndForth(3);
    EXPECT_EQ(std::count(body->Faces().begin(), body->Faces().end(), held), 0);
    double areaNow = 0, radiusNow[8] = {};
    EXPECT_EQ(held->GetArea(&areaNow), S_OK);
    EXPECT_EQ(areaNow, area);
    EXPECT_GT(HsAudit::Instance().LiveObjectCount(), live);
    // The surface alone keeps its face's shape.
    held->Release();
    modifyBackAndForth(2);
    EXPECT_EQ(surface->get_ICylinderParams(radiusNow), S_OK);
    EXPECT_EQ(radiusNow[6], radius[6]);
    surface->Release();
    modifyBackAndForth(1);
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), live);

    // An enumerator keeps the entities it lists while it is held.
    IEnumFaces* faces = nullptr;
    ASSERT_EQ(body->EnumFaces(&faces), S_OK);
    modifyBackAndForth(2);
    EXPECT_GT(HsAudit::Instance().LiveObjectCount(), live);
    IFace* first = nullptr;
    ULONG fetched = 0;
    ASSERT_EQ(faces->Next(1, &first, &fetched), S_OK);
    EXPECT_EQ(first->GetArea(&areaNow), S_OK);
    EXPECT_GT(areaNow, 0.0);
    first->Release();
    faces->Release();
    modifyBackAndForth(1);
    EXPECT_EQ(HsAudit::Instance().LiveObjectCount(), live);
}

// A value set on a face goes on with the same face of the part through rebuilds that
// change a hole of another group, also when nothing reads the part between them.
TEST_F(Regeneration, AValueSetOnAFaceGoesOnWithItThroughRebuildsNobodyReads) {
    Block(150); // groups of at most 8 holes along the block
    HsBrepBody* body = Geometry().Body();
    ASSERT_NE(body, nullptr);
    auto faceOf = [body](const wchar_t* feature) -> HsBrepFace* {
        for (HsBrepFace* face : body->Faces())
            if (face->FeatureName() == feature) return face;
        return nullptr;
    };
    BSTR name = SysAllocString(L"Mark"), value = SysAllocString(L"kept");
    IKvAttributeDef* def = nullptr;
    ASSERT_EQ(body->ICreateStringAttributeDef(name, &def), S_OK);
    HsBrepFace* marked = faceOf(L"Hole1");
    ASSERT_NE(marked, nullptr);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(marked->ISetStringAttribute(def, value, &done), S_OK);
    for (double diameter : {2.0, 1.0, 2.0})
        ASSERT_TRUE(Modify(L"Hole100", "Diameter", diameter));
    HsBrepFace* now = faceOf(L"Hole1");
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, marked);
    BSTR read = nullptr;
    EXPECT_EQ(now->IGetStringAttribute(def, &read), S_OK);
    EXPECT_EQ(std::wstring(read ? read : L"<none>"), L"kept");
    SysFreeString(read);
    SysFreeString(value);
    SysFreeString(name);
}

// Holes owe their cuts: a row of them is one Boolean however long, and a rollback
// into the row makes its shape from the nearest one made, so a walk along the tree
// costs one cut per position.
TEST_F(Regeneration, ARowOfHolesIsOneCutAndEachHoleKeepsItsFacesAndVolume) {
    Block(6);
    HsBrepPartGeometry& g = Geometry();
    EXPECT_EQ(g.CutsRun(), 1);
    const double block = 6 * 10.0 * 10.0 * 10.0;
    const double cylinder = kPi * 0.5 * 0.5 * 10.0;
    EXPECT_NEAR(Volume(), block - 6 * cylinder, 1e-9 * block);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Faces(HsSmallFeatureBlock::FeatureName(i).c_str()), 1) << i;
    g.ResetCounters();
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        part_->SetRollback(kvTreeAfter, HsSmallFeatureBlock::FeatureName(i));
        EXPECT_NEAR(Volume(), block - i * cylinder, 1e-9 * block);
        EXPECT_EQ(Faces(HsSmallFeatureBlock::FeatureName(i).c_str()), 1);
    }
    // The last position is the full rebuild's shape: nothing to cut.
    EXPECT_EQ(g.CutsRun(), 5);
    EXPECT_EQ(g.StepsRun(), 0);
    EXPECT_EQ(g.VolumesMeasured(), 6);
}

// Every kind that only removes material joins the row's one cut, pockets too, whose
// tops lie in the block's top face; each feature keeps the faces its tool made.
TEST_F(Regeneration, RowsOfEachRemovingKindAreOneCut) {
    struct Case {
        HsSmallFeatureBlock::Kind kind;
        double removed; // by one feature
        LONG faces;
    };
    const double hole = kPi * 0.5 * 0.5 * 10.0;
    for (const Case& c : {Case{HsSmallFeatureBlock::Kind::SimpleHole, hole, 1},
                          Case{HsSmallFeatureBlock::Kind::WizardHole, hole, 1},
                          Case{HsSmallFeatureBlock::Kind::Pocket, 1.0, 5}}) {
        SCOPED_TRACE(int(c.kind));
        HsFixture fx;
        HsSmallFeatureBlock::Options o;
        o.kinds = {c.kind};
        part_ = HsSmallFeatureBlock::Open(fx, L"C:\\b\\Row.krvprt", 4, o);
        EXPECT_EQ(Geometry().CutsRun(), 1);
        EXPECT_NEAR(Volume(), 4000.0 - 4 * c.removed, 1e-9 * 4000.0);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Faces(HsSmallFeatureBlock::FeatureName(i, o).c_str()), c.faces) << i;
        EXPECT_EQ(Faces(L"Block"), 6);
    }
}

// Pads and pockets in turn are one row however long, whichever comes first. A rollback
// into the row answers the mass properties from the row's pieces without a kernel
// operation, and the shape there is made when something else reads it, a body held
// from before the rollback included.
TEST_F(Regeneration, PadsAndPocketsInTurnAreOneRowAndARollbackIntoItMeasuresBeforeItMakesTheShape) {
    using Kind = HsSmallFeatureBlock::Kind;
    for (const std::vector<Kind>& kinds :
         {std::vector<Kind>{Kind::Pad, Kind::Pocket}, std::vector<Kind>{Kind::Pocket, Kind::Pad}}) {
        SCOPED_TRACE(int(kinds.front()));
        HsFixture fx;
        HsSmallFeatureBlock::Options o;
        o.kinds = kinds;
        o.size = 2.0;
        o.depth = 0.5;
        part_ = HsSmallFeatureBlock::Open(fx, L"C:\\b\\Row.krvprt", 6, o);
        HsBrepPartGeometry& g = Geometry();
        EXPECT_EQ(g.CutsRun(), 1);
        EXPECT_NEAR(Volume(), 6000.0, 1e-9 * 6000.0);
        IBody2* held = nullptr;
        ASSERT_EQ(g.GetBodies(0, 1, &held), 1);
        double volume = 6000.0;
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            const std::wstring name = HsSmallFeatureBlock::FeatureName(i, o);
            volume += (name.rfind(L"Pad", 0) == 0 ? 1.0 : -1.0) * 2.0 * 2.0 * 0.5;
            g.ResetCounters();
            part_->SetRollback(kvTreeAfter, name);
            double rowMass[12] = {};
            ASSERT_TRUE(g.MassProperties(rowMass));
            EXPECT_NEAR(rowMass[3], volume, 1e-9 * volume);
            EXPECT_EQ(g.CutsRun(), 0);
            LONG faces = 0;
            ASSERT_EQ(held->GetFaceCount(&faces), S_OK);
            EXPECT_EQ(faces, 6 + 5 * i);
            EXPECT_EQ(g.CutsRun(), i < 6 ? 1 : 0);
            EXPECT_EQ(Faces(name.c_str()), 5);
            double bodyMass[12] = {};
            ASSERT_TRUE(g.MassProperties(bodyMass));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(rowMass[k], bodyMass[k], 1e-9 * 60.0) << k;
            for (int k : {3, 4, 5})
                EXPECT_NEAR(rowMass[k] / bodyMass[k], 1.0, 1e-9) << k;
            for (int k = 6; k < 12; ++k)
                EXPECT_NEAR(rowMass[k], bodyMass[k], 1e-8 * bodyMass[7]) << k;
        }
        EXPECT_EQ(g.StepsRun(), 0);
        held->Release();
    }
}

// A rollback into a row whose pieces tell no mass after its first tool: a hole crossing the
// plate's side 0.5 mm from its axis, a second tangent to that side crossing the first a hair
// inside it. The side's piece between them closes only by its gaps, and the row's pieces,
// summed over the plate's mass, tell 1.3e-3 mm^3 over the exact volume after the first
// hole: the shape there is made and measured.
TEST_F(Regeneration, ARollbackIntoARowWhosePiecesTellNoMassThereMeasuresTheShape) {
    const auto hole = [](double x, double y, double r) {
        const TopoDS_Shape tool =
            BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x * 1e-3, y * 1e-3, 0), gp::DZ()), r * 1e-3, 13e-3).Shape();
        return [tool](HsStepContext& c) { return c.Remove(tool); };
    };
    part_ = fx_.OpenPart(L"C:\\b\\Side.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss").Feature(L"Hole1", L"Cut").Feature(L"Hole2", L"Cut");
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(0.03, 0.02, 0.01)},
                                {L"Hole1", hole(30.5, 5, 5)},
                                {L"Hole2", hole(26, 0, 4)}}));
    HsBrepPartGeometry& g = Geometry();
    EXPECT_EQ(g.CutsRun(), 1);
    part_->SetRollback(kvTreeAfter, L"Hole1");
    // The plate less the segment of the first hole's circle inside the side, 10 mm high.
    const double exact = (6000.0 - 10.0 * (25.0 * std::acos(0.1) - 0.5 * std::sqrt(24.75))) * 1e-9;
    double mass[12] = {};
    ASSERT_TRUE(g.MassProperties(mass));
    EXPECT_NEAR(mass[3], exact, 1e-9 * exact);
    EXPECT_NEAR(Volume(), exact, 1e-9 * exact);
}

// A step in a row reads the part's box with what the row's earlier steps added: a
// blind hole after a boss starts from the boss's top, as it would after the boss were
// fused on its own.
TEST_F(Regeneration, AStepAfterAnAdditionInTheRowSeesTheAddedMaterialInTheBox) {
    part_ = fx_.OpenPart(L"C:\\b\\Raised.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss")
            .Feature(L"Riser", L"Boss")
            .Feature(L"Hole1", L"SketchHole",
                     {{"Diameter", 0.02}, {"EndCondition", LONG(0)}, {"Depth", 0.02}});
    });
    const TopoDS_Shape riser = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0.06), 0.02, 0.02, 0.01).Shape();
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                {L"Riser", [riser](HsStepContext& c) { return c.Add(riser); }},
                                {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)}}));
    EXPECT_EQ(Geometry().CutsRun(), 1); // the riser and the hole are one row
    // From z = 0.07 - 0.02 = 0.05 the hole goes 0.01 into the base.
    EXPECT_NEAR(Volume(), 0.1 * 0.08 * 0.06 + 0.02 * 0.02 * 0.01 - kPi * 0.01 * 0.01 * 0.01, 1e-12);
}

// Features that make no shape before the first solid leave nothing to start from.
TEST_F(Regeneration, AFeatureWithoutGeometryBeforeTheFirstSolidChangesNothing) {
    part_ = fx_.OpenPart(L"C:\\b\\Planed.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Plane1", L"RefPlane");
        HsSmallFeatureBlock::Build(p, 2);
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>());
    EXPECT_TRUE(part_->Rebuild());
    EXPECT_EQ(part_->FindFeatureByName(L"Block")->Status(), 0);
    const double block = 2 * 10.0 * 10.0 * 10.0;
    EXPECT_NEAR(Volume(), block - 2 * kPi * 0.5 * 0.5 * 10.0, 1e-9 * block);
}

// A plate 24 x 20 x 4 m with a pocket that holds half a blind hole, and a stud apart
// from both: wherever the stud stands among them the pocket takes only what the hole
// left. With a second blind hole into the pocket's side before it, the pocket still
// takes what both left, and the part stays one solid.
TEST_F(Regeneration, AStudApartAmongAHoleAndAPocketThatMeetLeavesThePocketWhatTheHolesLeft) {
    using Step = std::function<void(HsPartBuilder&)>;
    const auto prism = [](const wchar_t* name, bool adds, double z, double depth, double x0, double y0, double x1,
                          double y1) -> Step {
        return [=](HsPartBuilder& p) {
            p.Feature(name, adds ? L"Boss" : L"Cut", {{"Depth1", depth}, {"EndCondition1", LONG(0)}})
                .ProfileSketch(std::wstring(name) + L"Sketch", [=](HsSketch& s) {
                    s.SetTransform(HsFixtures::SketchPlane({0, 0, z}, {0, 0, 1}));
                    HsFixtures::Rectangle(s, x0, y0, x1, y1);
                });
        };
    };
    const auto hole = [](const wchar_t* name, double x, double y, double d, double depth) -> Step {
        return [=](HsPartBuilder& p) {
            p.Feature(name, L"SketchHole", {{"Diameter", d}, {"Depth", depth}, {"EndCondition", LONG(0)}})
                .ProfileSketch(std::wstring(name) + L"Sketch", [=](HsSketch& s) {
                    s.SetTransform(HsFixtures::SketchPlane({x, y, 4}, {0, 0, 1}));
                    s.AddCurve(HsFixtures::Circle(0, 0, d / 2));
                });
        };
    };
    const Step plate = prism(L"Plate", true, 0, 4, 0, 0, 24, 20), hole1 = hole(L"Hole1", 1, 15, 2, 2),
               stud = prism(L"Stud", true, 4, 1, 0, 7.5, 3, 9), pocket = prism(L"Pocket", false, 4, 2, 1, 12.5, 3.5, 16);
    // The area the two holes share, and the part less the pocket and both holes: the
    // pocket and the first hole's half outside it 2 deep, and the second hole's part
    // outside the pocket (two segments of the circle of radius 1.5 cut off 1 from its
    // centre, less the bit beyond both) 1 deep.
    const double lens = 0.3310198506252626, holed = 1902.316890958738;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double volume, pocket;
    };
    const Case cases[] = {
        {"the stud between", {plate, hole1, stud, pocket}, 1907 - kPi, 17.5 - kPi},
        {"the stud first", {plate, stud, hole1, pocket}, 1907 - kPi, 17.5 - kPi},
        {"the stud last", {plate, hole1, pocket, stud}, 1907 - kPi, 17.5 - kPi},
        {"a second hole",
         {plate, hole1, prism(L"Stud", true, 4, 1, 21, 2, 24, 3.5), hole(L"Hole2", 2.5, 13.5, 3, 1), pocket},
         holed,
         1924.5 - 2 * kPi - 2.25 * kPi + lens - holed},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part_ = fx_.OpenPart(L"C:\\b\\Stud" + std::to_wstring(++n) + L".krvprt", [&](HsPartBuilder& p) {
            for (const Step& step : c.steps)
                step(p);
        });
        part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{}));
        for (const auto& f : part_->Features())
            EXPECT_EQ(f->Status(), 0) << HsNarrow(f->Name());
        EXPECT_NEAR(Volume(), c.volume, 1e-9 * c.volume);
        EXPECT_EQ(Geometry().BodyCount(0), 1);
        part_->SetRollback(kvTreeBefore, L"Pocket");
        const double before = Volume();
        part_->SetRollback(kvTreeAfter, L"Pocket");
        EXPECT_NEAR(before - Volume(), c.pocket, 1e-9 * c.volume);
        part_->SetRollback(kvTreeEnd, L"");
        // The pocket changed and changed back is cut as it was.
        EXPECT_TRUE(Modify(L"Pocket", "Depth1", 1.5));
        EXPECT_TRUE(Modify(L"Pocket", "Depth1", 2.0));
        EXPECT_NEAR(Volume(), c.volume, 1e-9 * c.volume);
    }
}

TEST_F(Regeneration, FromScratchRunsEveryBuiltStepAtEachRebuild) {
    Block(4);
    HsBrepPartGeometry& g = Geometry();
    const double full = Volume();
    g.SetIncremental(false);
    g.ResetCounters();
    part_->SetRollback(kvTreeBefore, L"Hole3"); // block, Hole1, Hole2
    part_->SetRollback(kvTreeEnd, L"");         // all five
    EXPECT_EQ(g.StepsRun(), 8);
    EXPECT_NEAR(Volume(), full, 1e-12 * full);
}

TEST_F(Regeneration, VertexChamferCutsTheCornerByItsThreeDistances) {
    part_ = fx_.OpenPart(L"C:\\b\\Corner.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss").Feature(L"Chamfer1", L"Chamfer",
                                            {{"Type", LONG(3)},
                                             {"VertexDistance0", 1.0},
                                             {"VertexDistance1", 2.0},
                                             {"VertexDistance2", 3.0},
                                             {"Vertex", HsFixtures::VertexAt(10, 10, 10)}});
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(10, 10, 10)}}));
    EXPECT_NEAR(Volume(), 1000.0 - 1.0 * 2.0 * 3.0 / 6.0, 1e-9);
    EXPECT_EQ(Faces(L"Chamfer1"), 1);
}

TEST_F(Regeneration, NamedStepsReadTheirFeaturesSizes) {
    part_ = fx_.OpenPart(L"C:\\b\\Named.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss", {{"Depth1", 0.05}})
            .Feature(L"Hole1", L"SketchHole", {{"Diameter", 0.01}, {"EndCondition", LONG(0)}, {"Depth", 0.02}})
            .Feature(L"Fillet1", L"Fillet", {{"Radius", 0.005}});
    });
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Base", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                {L"Hole1", HsBrepSteps::Hole(0.05, 0.04, 0.01)},
                                {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.01)}}));
    const double corner = 4 * (0.005 * 0.005 - kPi * 0.005 * 0.005 / 4) * 0.05;
    EXPECT_NEAR(Volume(), 0.1 * 0.08 * 0.05 - kPi * 0.005 * 0.005 * 0.02 - corner, 1e-12);
}

} // namespace
