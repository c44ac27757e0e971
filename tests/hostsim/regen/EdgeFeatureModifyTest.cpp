// Rounds and bevels on a part of many holes after a modify: a hole, stud or round changed
// far from a round hands it the same near shape and keeps it; one changed near it runs it
// again. Either way the part equals the part made with every step on the whole shape.
#include <gtest/gtest.h>

#include "hostsim/regen/LocalEdgeFeatures.h"

namespace {

TEST_F(LocalEdgeFeatures, AModifiedHoleBeforeTheRoundsRebuildsAlike) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      Holes(7, 8), ChamferStep(L"Chamfer1", 0.2, {Rim(7)})};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    for (HsDocument* part : {local, whole})
        Change(part, L"Hole4", "Diameter", 3.0);
    EXPECT_EQ(Geometry(local).StepsRunNear(), 4); // both at the open, both again
    ExpectAlike(local, whole);
}

// A hole changed far from the rounds and bevels that carried it hands them the same
// near shape: they are kept as they were and only the hole's step runs. A change near
// one runs it again, and the steps after it that start from its shape. (A rollback into
// the row makes the shape there, which the steps after it then start from.)
TEST_F(LocalEdgeFeatures, AModifiedHoleFarFromTheRoundsKeepsThem) {
    const std::vector<PartStep> steps{BlockStep(), Holes(1, 6), FilletStep(L"Fillet1", 0.2, {Rim(2)}),
                                      Holes(7, 8), ChamferStep(L"Chamfer1", 0.2, {Rim(7)})};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    struct Case {
        const wchar_t* hole;
        double diameter;
        bool kept; // the round and the bevel kept: only the hole's step runs
    };
    const Case cases[] = {
        {L"Hole4", 3.0, true},  // carried past both
        {L"Hole8", 1.5, true},  // owed after the round, carried past the bevel
        {L"Hole7", 1.2, false}, // the bevel's
        {L"Hole4", 1.0, true},  // back
        {L"Hole2", 0.8, false}, // the round's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HsNarrow(c.hole));
        Geometry(local).ResetCounters();
        for (HsDocument* part : {local, whole})
            Change(part, c.hole, "Diameter", c.diameter);
        if (c.kept)
            EXPECT_EQ(Geometry(local).StepsRun(), 1);
        else
            EXPECT_GT(Geometry(local).StepsRun(), 1);
        const Answers a = Measure(local), b = Measure(whole);
        ExpectSameShape(a, b);
        EXPECT_EQ(a.statuses, b.statuses);
    }
    ExpectAlike(local, whole);
}

// A round made on its stud owes the stud so changed: a change to another stud or round
// carried past it hands it the same near shape, and it owes that tool again without
// running. A change to its own stud or to itself runs it again. The first round reads the
// part made with its stud (no tool to carry past it), and is made on its stud again.
TEST_F(LocalEdgeFeatures, AModifiedStudOrRoundKeepsTheRoundsMadeOnTheOtherStuds) {
    const std::vector<PartStep> steps{BlockStep(),
                                      SquareStud(L"Stud1", 5, 5),
                                      TopRound(L"Fillet1", 5, 5),
                                      SquareStud(L"Stud2", 15, 5),
                                      TopRound(L"Fillet2", 15, 5),
                                      Holes(3, 4),
                                      SquareStud(L"Stud3", 55, 5),
                                      TopRound(L"Fillet3", 55, 5)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsOnTool(), 3);
    struct Case {
        const wchar_t* feature;
        const char* key;
        double value;
        long run, onTool; // steps run; rounds made on their stud, run or kept
    };
    const Case cases[] = {
        {L"Fillet1", "Radius", 0.4, 1, 3},
        {L"Fillet2", "Radius", 0.2, 1, 2},
        // The through holes read the part's box, which the taller stud grows.
        {L"Stud1", "Depth1", 2.5, 4, 3},
        {L"Hole3", "Diameter", 1.5, 1, 1},
        {L"Stud2", "Depth1", 2.5, 2, 2},
        {L"Stud1", "Depth1", 2.0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(HsNarrow(c.feature));
        ChangeBoth(local, whole, c.feature, c.key, c.value);
        EXPECT_EQ(Geometry(local).StepsRun(), c.run);
        EXPECT_EQ(Geometry(local).StepsOnTool(), c.onTool);
    }
    ExpectAlike(local, whole);
}

// A round kept over a change before it compares only the tools owed otherwise than over
// the input it was last kept over. A cut from above a stud, owed before it, stays apart
// from the round while its bottom lies above the stud's top (the round is kept, each
// time); brought down into the stud's box it is near the round, which runs again on the
// shape with the cut applied, and the round after it on its stud anew (the shape below it
// is the one the round made now); lifted again, both are made on their studs again.
TEST_F(LocalEdgeFeatures, AToolBroughtNearAKeptRoundRunsItAgain) {
    const std::vector<PartStep> steps{BlockStep(),
                                      SquareStud(L"Stud1", 5, 5),
                                      TopRound(L"Fillet1", 5, 5),
                                      BoxTool(L"Cut1", false, 14.5, 4.5, 13, 15.5, 5.5, 14),
                                      SquareStud(L"Stud2", 15, 5),
                                      TopRound(L"Fillet2", 15, 5),
                                      SquareStud(L"Stud3", 35, 5),
                                      TopRound(L"Fillet3", 35, 5)};
    HsDocument* local = Open(steps, true);
    HsDocument* whole = Open(steps, false);
    ASSERT_EQ(Geometry(local).StepsOnTool(), 3);
    struct Case {
        double depth; // of the cut, down from 14
        long run, onTool;
    };
    const Case cases[] = {
        {1.5, 1, 2}, {1.2, 1, 2}, {1.8, 1, 2}, // apart: the rounds after the cut kept on their studs
        {2.5, 3, 1},                           // into the stud's box: the last round made on its stud anew
        {1.0, 3, 2},                           // apart again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        ChangeBoth(local, whole, L"Cut1", "Depth1", c.depth);
        EXPECT_EQ(Geometry(local).StepsRun(), c.run);
        EXPECT_EQ(Geometry(local).StepsOnTool(), c.onTool);
    }
    ExpectAlike(local, whole);
}

// A tool carried past a bevel and then moved into its band runs the bevel again: what the
// bevel made reaches the tool now. A boss standing a little inside the block's end, moved
// along x past the border of the end's top bevel on the top, then back out (the bevel
// runs again too: the boss it had applied lies apart now). With either boss in its band
// the kernel's bevel fails.
TEST_F(LocalEdgeFeatures, AToolMovedIntoTheBandOfABevelThatCarriedItRunsItAgain) {
    struct Case {
        const char* name;
        PartStep boss;
        double dx; // moves its side nearest the end past x 79.7
    };
    const Case cases[] = {
        {"a box", BoxTool(L"Boss1", true, 77, 4, 0, 79.5, 6, 12), 0.3},
        {"a cylinder", CylinderTool(L"Boss1", true, 77.5, 5, 1.75, 0, 20), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PartStep> steps{BlockStep(), c.boss, ChamferStep(L"Chamfer1", 0.3, {EdgeAt(80, 1, 10)})};
        HsDocument* local = Open(steps, true);
        HsDocument* whole = Open(steps, false);
        for (const double dx : {c.dx, -c.dx}) {
            Geometry(local).ResetCounters();
            for (HsDocument* part : {local, whole})
                MoveAlongX(part, L"Boss1", dx);
            EXPECT_GT(Geometry(local).StepsRun(), 1);
            const Answers a = Measure(local), b = Measure(whole);
            ExpectSameShape(a, b);
            EXPECT_EQ(a.statuses, b.statuses);
        }
        ExpectAlike(local, whole);
    }
}

} // namespace
