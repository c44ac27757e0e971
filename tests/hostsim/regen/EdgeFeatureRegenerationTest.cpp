// Rounds and bevels on a part of many holes: rollbacks and walks along the tree measure
// from the rows and from what each step changed; a cut or a round the kernel cannot make
// fails only its own feature.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp_Pln.hxx>

#include "hostsim/regen/LocalEdgeFeatures.h"

namespace {

// The holes carried past a round are one row with those after it: a rollback into that
// row answers the volume from the row's pieces, without a kernel operation, as the
// part made step by step has it there.
TEST_F(LocalEdgeFeatures, ARollbackIntoTheRowAfterARoundMeasuresFromTheRow) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 4), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      StudStep(L"Stud1", HoleX(5), 5.0), Holes(6, 8)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsRunNear(), 1);
    for (const wchar_t* position : {L"Stud1", L"Hole6", L"Hole7"}) {
        SCOPED_TRACE(HsNarrow(position));
        for (HsDocument* part : {local, whole})
            part->SetRollback(kvTreeAfter, position);
        Geometry(local).ResetCounters();
        const double volume = PartVolume(local);
        EXPECT_EQ(Geometry(local).CutsRun(), 0);
        EXPECT_NEAR(volume, PartVolume(whole), 1e-9 * volume);
    }
    ExpectAlike(local, whole);
}

// A walk along the tree after rounds and bevels answers all the mass properties at
// each position from what each step changed and from the rows' pieces, without a
// kernel operation or making the shape there, as the part measured on its whole body
// has them: holes and studs a round applied near it, or left owed past it and made in
// the row after the last round, and the rounds themselves. Two holes that one bevel
// applied are told by one row made along the walk, and so is a stud whose round was made
// on the stud alone.
TEST_F(LocalEdgeFeatures, AWalkAlongTheTreeMeasuresFromWhatEachStepChanged) {
    struct Case {
        const char* what;
        std::vector<PartStep> steps;
        // Rows the walk makes: a stud whose round was made on the stud alone, with tools
        // carried past it, has no shape made there that tells its mass.
        long rows;
    };
    std::vector<PartStep> groups{BlockStep()};
    for (int i = 1; i <= 4; ++i) {
        const std::wstring n = std::to_wstring(i);
        groups.push_back(HoleStep(L"Hole" + n, HoleX(i), 5.0));
        groups.push_back(StudStep(L"Stud" + n, HoleX(i) + 3.0, 5.0));
        groups.push_back(FilletStep(L"Round" + n, 0.2, {Rim(i)}));
    }
    const Case cases[] = {
        {"rounds and bevels after a row, a stud and a round among them",
         {BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
          ChamferStep(L"Chamfer1", 0.2, {Rim(5, false), Rim(6)}),
          FilletStep(L"Fillet2", 1.0, {EdgeAt(20, 0, kBlockSide)}), StudStep(L"Stud1", HoleX(7), 5.0),
          FilletStep(L"Fillet3", 0.3, {EdgeAt(HoleX(7) + 1.0, 5.0, kBlockSide + 2.0)}), Holes(8, 8)},
         2},
        {"groups of a hole, a stud beside it and a round on the hole's rim", groups, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HsDocument* local = Open(c.steps, true);
        HsDocument* whole = Open(c.steps, false);
        Geometry(whole).SetIncremental(false);
        Geometry(local).ResetCounters();
        for (size_t f = 1; f < local->Features().size(); ++f) {
            const std::wstring position = local->Features()[f]->Name();
            SCOPED_TRACE(HsNarrow(position));
            for (HsDocument* part : {local, whole})
                part->SetRollback(kvTreeAfter, position);
            const long cuts = Geometry(local).CutsRun();
            double told[12] = {}, measured[12] = {};
            ASSERT_TRUE(local->Geometry()->MassProperties(told));
            EXPECT_EQ(Geometry(local).CutsRun(), cuts);
            ASSERT_TRUE(whole->Geometry()->MassProperties(measured));
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(told[i], measured[i], 1e-9) << "centre " << i;
            for (int i : {3, 4, 5})
                EXPECT_NEAR(told[i] / measured[i], 1.0, 1e-8) << "value " << i;
            const double inertia = std::max({measured[6], measured[7], measured[8]});
            for (int i = 6; i < 12; ++i)
                EXPECT_NEAR(told[i], measured[i], 1e-7 * inertia) << "inertia " << i;
        }
        EXPECT_LE(Geometry(local).CutsRun(), c.rows);
        EXPECT_EQ(Geometry(local).StepsRun(), 0);
        ExpectAlike(local, whole);
    }
}

// A cut left owed that the kernel cannot make fails its own feature, not the round,
// nor a feature after it that leaves the shape as it is.
TEST_F(LocalEdgeFeatures, ACarriedCutTheKernelRefusesFailsOnlyItsFeature) {
    const std::vector<PartStep> steps{[](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Sheet1", L"Cut");
        p.Feature(L"Plane1", L"RefPlane");
        p.Feature(L"Fillet1", L"Fillet",
                  {{"Kind", LONG(0)}, {"Radius", 0.002}, {"Items", HsLocators{EdgeAt(0.035, 0.04, 0.06)}}});
    }};
    // A cut by a sheet is no cut of material: the kernel refuses it.
    const HsBrepStepFn sheet = [](HsStepContext& step) {
        return step.Remove(
            BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0.075, 0.04, 0.03), gp::DZ()), -0.005, 0.005, -0.005, 0.005)
                .Face());
    };
    const std::vector<HsBrepStep> named{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                        {L"Hole1", HsBrepSteps::Hole(0.025, 0.04, 0.01)},
                                        {L"Sheet1", sheet}};
    HsDocument* local = Open(steps, true, named);
    HsDocument* whole = Open(steps, false, named);
    EXPECT_EQ(Geometry(local).StepsRunNear(), 1);
    for (HsDocument* part : {local, whole}) {
        EXPECT_EQ(part->FindFeatureByName(L"Sheet1")->Status(), 1);
        EXPECT_EQ(part->FindFeatureByName(L"Plane1")->Status(), 0);
        EXPECT_EQ(part->FindFeatureByName(L"Fillet1")->Status(), 0);
        EXPECT_EQ(FeatureFaceCount(part, L"Fillet1"), 1);
    }
    ExpectAlike(local, whole);
}

// Rounds the kernel cannot make of the edge located: each fails its own feature in both
// ways, the part is the part without it, and the features after it build. A stud standing
// on the top tangent to a side touches the top edge at one point, where that edge and the
// stud's foot both go on tangent to the edge rounded: the kernel's round reads a face that
// is not there (the process fails), or makes an unsound shape; so does a round of an
// edge at whose end the top face is pinched to a point. A round of a stud's seam
// changes nothing. A stud inside the block tangent to its end leaves only lines between
// pieces of one plane there, and its round builds.
TEST_F(LocalEdgeFeatures, ARoundOfAnEdgeTheKernelCannotFollowFailsOnlyItsFeature) {
    struct Case {
        const char* what;
        PartStep stud;
        HsLocator at;
        LONG status;
    };
    const Case cases[] = {
        {"a stud tangent to the end, the round at the point it touches",
         CylinderTool(L"Stud", true, 79, 2.5, 1, kBlockSide, 11), EdgeAt(80, 2.5, kBlockSide), 1},
        {"a stud tangent to the end and the back, the round ending where it touches",
         CylinderTool(L"Stud", true, 79, 9, 1, kBlockSide, 11), EdgeAt(80, 9, kBlockSide), 1},
        {"a stud tangent to the start, the round ending where it touches",
         CylinderTool(L"Stud", true, 1, 2.5, 1, kBlockSide, 11), EdgeAt(0, 3, kBlockSide), 1},
        {"the seam of a stud", CylinderTool(L"Stud", true, 79, 2.5, 1, kBlockSide, 11), EdgeAt(80, 2.5, 10.5), 1},
        {"a stud inside the block tangent to the end", CylinderTool(L"Stud", true, 79, 2.5, 1, 0, kBlockSide),
         EdgeAt(80, 2, kBlockSide), 0},
        // The stud's foot edge and the hole's rim leave its corner as one: the top face
        // is pinched to a point there.
        {"a stud whose corner touches a hole's rim, the round of its upright edge there",
         [](HsPartBuilder& p) {
             CylinderTool(L"Hole", false, 19, 4, 1.5, 0, kBlockSide)(p);
             BoxTool(L"Stud", true, 20.5, 4, kBlockSide, 23, 5, kBlockSide + 2)(p);
         },
         EdgeAt(20.5, 4, kBlockSide + 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PartStep after = BoxTool(L"After", true, 22.5, 4, 0, 23.5, 6, kBlockSide + 1);
        const std::vector<PartStep> steps{BlockStep(), c.stud, FilletStep(L"Fillet1", 0.2, {c.at}), after};
        HsDocument* local = Open(steps, true);
        HsDocument* whole = Open(steps, false);
        const Answers without = Measure(Open({BlockStep(), c.stud, after}, false));
        for (HsDocument* part : {local, whole}) {
            EXPECT_EQ(part->FindFeatureByName(L"Fillet1")->Status(), c.status);
            EXPECT_EQ(part->FindFeatureByName(L"After")->Status(), 0);
            const Answers a = Measure(part);
            EXPECT_TRUE(a.valid);
            if (c.status == 0) {
                EXPECT_LT(a.volume, without.volume);
                continue;
            }
            EXPECT_EQ(FeatureFaceCount(part, L"Fillet1"), 0);
            EXPECT_NEAR(a.volume, without.volume, 1e-9 * without.volume);
            EXPECT_EQ(a.faces, without.faces);
        }
        ExpectAlike(local, whole);
    }
}

// The addition equal to the block fills the bevel of the hole's edge and leaves the post
// standing out of the front, flush with the top: the top front edge goes on tangent along
// the post's sliver to its end against the post's wall, where lines between pieces of the
// front and of the top meet. The kernel's blend of that edge, a round or a bevel alike,
// ends the process there: each fails its own feature in both ways, and the part is the part
// without it.
TEST_F(LocalEdgeFeatures, ABlendGoingOnAlongAPostsSliverToItsWallFailsInEveryType) {
    const HsLocators edge{EdgeAt(8.5, 0, kBlockSide)};
    const auto breakCorner = [&edge](LONG type) -> PartStep {
        return [=](HsPartBuilder& p) {
            p.Feature(L"Edge", L"BreakCornerFeat", {{"CornerType", type}, {"Size", 0.2}, {"Entities", edge}});
        };
    };
    const struct {
        const char* what;
        PartStep blend;
    } cases[] = {
        {"a round", FilletStep(L"Edge", 0.2, edge)},
        {"a bevel", ChamferStep(L"Edge", 0.2, edge)},
        {"a break corner's bevel", breakCorner(1)},
        {"a break corner's round", breakCorner(2)},
    };
    std::vector<PartStep> sliver =
        Noted("C(13.5,0.5 r1 z5..10)- Chamfer(r0.5 at 15,0,10) C(13.5,0.5 r0.75 z5.25..10)+ B(0,0,0 .. 80,10,10)+");
    sliver.push_back(BoxTool(L"After", true, 40, 4, 0, 41, 6, kBlockSide + 1));
    const Answers without = Measure(Open(sliver, false));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PartStep> steps = sliver;
        steps.insert(steps.end() - 1, c.blend);
        HsDocument* local = Open(steps, true);
        HsDocument* whole = Open(steps, false);
        for (HsDocument* part : {local, whole}) {
            EXPECT_EQ(part->FindFeatureByName(L"Edge")->Status(), 1);
            EXPECT_EQ(part->FindFeatureByName(L"After")->Status(), 0);
            const Answers a = Measure(part);
            EXPECT_TRUE(a.valid);
            EXPECT_NEAR(a.volume, without.volume, 1e-9 * without.volume);
            EXPECT_EQ(a.faces, without.faces);
        }
        ExpectAlike(local, whole);
    }
}

} // namespace
