// The passes of a run and what the statistics callback can stop; the entries that
// compare whole bodies or fill a caller's record.
#include <algorithm>
#include <stdexcept>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BodyDiffComparison.h"
#include "support/BodyDiffHostTest.h"

namespace {

using HsBrepCompareFixtures::RectangleSheet;

// Answers false at the given occurrence of one statistic, or throws there.
struct Stopper {
    int statistic = -1;
    // Counted from 1, because StopAt increments seen before comparing: with 3, two calls pass and
    // the third one stops or throws.
    int occurrence = 1;
    bool throwIt = false;
    // Calls so far for the chosen statistic. Calls for other statistics don't advance it, since
    // the test in StopAt short-circuits before the increment.
    int seen = 0;
};
// Shared by the tests because the callback is a plain function and can carry no state of its own.
Stopper g_stop;
bool StopAt(int statistic, int) {
    // Once seen has gone past occurrence the answer is true again, so each setting of g_stop acts
    // at one call. With occurrence 2 the answers run true, false, true.
    if (statistic != g_stop.statistic || ++g_stop.seen != g_stop.occurrence) return true;
    if (g_stop.throwIt) throw std::runtime_error("stopped");
    return false;
}

// Fixture for tests that either drive a BodyDiffComparison stage by stage or go through the entry
// functions. The first kind sets up attribute definitions itself through Comparison, so the
// fixture removes them after each test.
class BodyDiffPasses : public BodyDiffHostTest {
protected:
    void SetUp() override {
        BodyDiffHostTest::SetUp();
        AddInOptions();
        // The stopper is global; without the reset, a target and count from the previous test
        // would carry over into this one.
        g_stop = Stopper();
    }
    void TearDown() override {
        // Attributes go before the definitions they were made from, and the base class closes down
        // last, mirroring SetUp. A test that leaves early through a failed ASSERT, before its
        // Finish call, still gets this cleanup.
        ClearBodyDiffAttributes();
        BodyDiffReleaseAttribDefs();
        BodyDiffHostTest::TearDown();
    }
    // A comparison of two face sets with its definitions in place.
    std::unique_ptr<BodyDiffComparison> Comparison(std::vector<IFace*>& a, std::vector<IFace*>& b) {
        // The definitions are made through the host entity of the first face, so the first set
        // must not be empty. They come before the constructor, so the comparison starts with them
        // present.
        BodyDiffDefineAttribDefs(MOD_FACE(a[0]).entity().host_entity(), "BodyDiff");
        return std::make_unique<BodyDiffComparison>(a.data(), LONG(a.size()), b.data(), LONG(b.size()));
    }
};

// Stops box clashing at each of its callbacks in turn and checks how many clash pairs survive.
// Stops up to the count of stage 3 leave none; a stop during or after stage 3 keeps what was
// collected so far.
TEST_F(BodyDiffPasses, CallbackStopsBoxClashingWhereDocumented) {
    struct Case {
        const char* what;
        BDiffStatistic statistic;
        int occurrence;
        // Expected both as the return value of MatchFacePairs and as the stored clash pair count.
        // In the second-face case the first face has already added its 5 pairs when the stop
        // comes, hence 5 and not 0 or 30.
        int pairs;
    };
    // Two like boxes: the first face of set 1 clashes with five faces of set 2 (all
    // but the opposite one); the six faces give 6 * 5 clash pairs.
    const Case cases[] = {
        {"count of stage 1", NUM_BOX_CLASHING_STAGE1_CALLBACKS, 1, 0},
        {"a face of stage 1", BOX_CLASHING_STAGE1_CALLBACK, 3, 0},
        {"end of stage 1", BOX_CLASHING_STAGE1_OVER, 1, 0},
        {"a face of stage 2", BOX_CLASHING_STAGE2_CALLBACK, 1, 0},
        {"end of stage 2", BOX_CLASHING_STAGE2_OVER, 1, 0},
        {"count of stage 3", NUM_BOX_CLASHING_STAGE3_CALLBACKS, 1, 0},
        {"second face of stage 3", BOX_CLASHING_STAGE3_CALLBACK, 2, 5},
        {"end of stage 3", BOX_CLASHING_STAGE3_OVER, 1, 30},
        {"the last count", NUM_BOX_CLASHING_FACE_PAIRS, 1, 30},
    };
    BodyDiffSetStatisticsCallback(&StopAt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box()), b = FacesOf(HsBrepFixtures::Box());
        // Assigning the whole struct also puts throwIt back to false and seen back to 0, so every
        // case counts from its own start.
        g_stop = {BDiffStatisticNumber(c.statistic), c.occurrence};
        auto comparison = Comparison(a, b);
        EXPECT_EQ(comparison->MatchFacePairs(), c.pairs);
        EXPECT_EQ(comparison->GetClashPairCount(), c.pairs);
    }
}

// Runs the whole comparison and stops it in the later passes. A stop is a normal end of that pass:
// the run still succeeds, and pairs that didn't get through are reported as faces found on one
// side.
TEST_F(BodyDiffPasses, CallbackStopsTheFilterAndTheDecision) {
    BodyDiffSetStatisticsCallback(&StopAt);
    struct Case {
        const char* what;
        BDiffStatistic statistic;
        // Expected matched pairs; the rest of the six faces of box 1 must turn up in only1, so 1
        // matched leaves 5 and 0 matched leaves 6.
        size_t matched;
    };
    const Case cases[] = {
        // The first clash pair is the first faces' own: it passes and is kept alone.
        {"first pair of the geometry filter", NUM_FACE_PAIR_PROCESSED_FOR_GEOMETRY_COMPARISON, 1},
        {"count of the decision", NUM_GEOMETRY_MATCHING_FACE_PAIRS, 0},
        {"first decided pair", NUM_FACE_PAIR_PROCESSED_FOR_INTERACTION_TYPE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box()), b = FacesOf(HsBrepFixtures::Box());
        g_stop = {BDiffStatisticNumber(c.statistic), 1};
        const BodyDiffOutcomeSets r = Compare(a, b);
        ASSERT_TRUE(r.ran) << "a stopped pass does not fail the run";
        EXPECT_EQ(r.matched1.size(), c.matched);
        EXPECT_EQ(r.only1.size(), a.size() - c.matched);
        // With no match expected there is no first element to look at.
        if (c.matched) {
            EXPECT_EQ(r.matched1[0], a[0]);
        }
    }
}

// Unlike an answer of false, an exception makes the run fail. The checks sit inside the loop,
// ahead of TearDown, so they show that the entry itself cleaned up.
TEST_F(BodyDiffPasses, ThrowingCallbackFailsTheEntryAndLeavesNothingBehind) {
    BodyDiffSetStatisticsCallback(&StopAt);
    for (BDiffStatistic where : {BOX_CLASHING_STAGE3_OVER, NUM_FACE_PAIR_PROCESSED_FOR_INTERACTION_TYPE}) {
        SCOPED_TRACE(where);
        const std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box()), b = FacesOf(HsBrepFixtures::Box());
        // For the interaction pass the throw comes at the third pair, when two have already gone
        // through and there is partial work to discard.
        g_stop = {BDiffStatisticNumber(where), 3, true};
        // The end of stage 3 is a single event rather than one per face, so waiting for a third
        // occurrence would let the run finish without a throw.
        if (where == BOX_CLASHING_STAGE3_OVER) g_stop.occurrence = 1;
        const BodyDiffOutcomeSets r = Compare(a, b);
        EXPECT_FALSE(r.ran);
        EXPECT_TRUE(r.matched1.empty() && r.only1.empty());
        EXPECT_EQ(BodyDiffAttributeCount(), 0);
        EXPECT_EQ(FACEDIFF_ATTRIBUTE::Definition().Get(), nullptr) << "definitions released";
    }
}

// The unit square in set 1 pairs with both faces of set 2: an equal square, and a smaller one of
// side 0.5 lying inside it. Resolving the shared face must keep the pair with status 0.
TEST_F(BodyDiffPasses, MatchedPairWinsOverAChangedOneAndItsPartnerGoesUnpaired) {
    std::vector<IFace*> a = {FacesOf(RectangleSheet(0, 0, 1, 1))[0]};
    std::vector<IFace*> b = {FacesOf(RectangleSheet(0, 0, 1, 1))[0],
                             FacesOf(RectangleSheet(0.25, 0.25, 0.75, 0.75))[0]};
    auto comparison = Comparison(a, b);
    comparison->RunStages();
    // The stages alone leave both pairs standing; the drop to one comes from the attach and
    // resolve steps that follow.
    ASSERT_EQ(comparison->GetFacePairCount(), 2);
    comparison->AttachPairs();
    comparison->ResolveAmbiguousFaces();
    ASSERT_EQ(comparison->GetFacePairCount(), 1);
    EXPECT_EQ(comparison->GetFacePair(0)->GetStatus(), 0u);
    // The partner of the dropped pair isn't lost: the small square moves to the unpaired faces of
    // set 2.
    EXPECT_EQ(comparison->GetUnpaired2().count(), 1);
    EXPECT_EQ(comparison->GetUnpaired2()[0], b[1]);
    comparison->Finish();
}

TEST_F(BodyDiffPasses, OverlapAreaSplitDropsChangedPairsOverlappingTooLittle) {
    // With the area test on, faces overlapping in part become changed pairs: one
    // overlapping 0.54 of its smaller face, one 0.15; beside them a matched pair.
    BodyDiffSetOptions(1e-6, 1e-9, true, false, false, false, false, 0.0);
    std::vector<IFace*> a = {FacesOf(RectangleSheet(0, 0, 1, 1))[0], FacesOf(RectangleSheet(5, 0, 6, 1))[0],
                             FacesOf(RectangleSheet(10, 0, 11, 1))[0]};
    // Second pair: the overlap is 0.7 by 0.3 = 0.21, and the smaller face is 1.3 by 0.3 = 0.39,
    // giving 0.54. Third pair: 0.2 by 0.3 = 0.06 over the same 0.39 gives 0.15.
    std::vector<IFace*> b = {FacesOf(RectangleSheet(0, 0, 1, 1))[0], FacesOf(RectangleSheet(5.3, 0.3, 6.6, 0.6))[0],
                             FacesOf(RectangleSheet(10.8, 0.3, 12.1, 0.6))[0]};
    auto comparison = Comparison(a, b);
    comparison->RunStages();
    ASSERT_EQ(comparison->GetFacePairCount(), 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(comparison->GetFacePair(i)->GetStatus(), i == 0 ? 0u : 3u);

    // Set after the stages have run, so all three pairs exist first and the split alone applies
    // the limit: 0.54 stays above 0.5, 0.15 falls below.
    GetBDiffOptions().SetAreaRatio(0.5);
    // Resets the call counts, so that the area calls checked below come from the split and not
    // from the stages before it.
    HsFaults::Instance().Clear();
    EXPECT_TRUE(comparison->SplitByOverlapArea());
    // Two changed pairs with two faces each make 4 calls.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFace::GetArea"), 4) << "the matched pair is passed over";
    ASSERT_EQ(comparison->GetFacePairCount(), 2);
    EXPECT_EQ(comparison->GetFacePair(0)->GetFace1().host_face(), a[0]);
    EXPECT_EQ(comparison->GetFacePair(0)->GetStatus(), 0u);
    EXPECT_EQ(comparison->GetFacePair(1)->GetFace1().host_face(), a[1]);
    EXPECT_EQ(comparison->GetFacePair(1)->GetStatus(), 3u);
    // Dropping a pair hands back both of its faces, one to each unpaired list.
    ASSERT_EQ(comparison->GetUnpaired1().count(), 1);
    EXPECT_EQ(comparison->GetUnpaired1()[0], a[2]);
    ASSERT_EQ(comparison->GetUnpaired2().count(), 1);
    EXPECT_EQ(comparison->GetUnpaired2()[0], b[2]);
    comparison->Finish();
}

// The box has one loop on each face, while the top and bottom of the box with a hole have two, so
// those two pairs must go although the faces lie in the same planes.
TEST_F(BodyDiffPasses, SingleEdgeFlagDropsPairsOfOtherLoopCounts) {
    BodyDiffSetOptions(1e-6, 1e-9, true, true, false, false, false, -1.0);
    std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box()), b = FacesOf(HsBrepFixtures::BoxWithHole());
    auto comparison = Comparison(a, b);
    // The passes are called one at a time, in the order they depend on: clash pairs, then the
    // geometry filter over them, then the classification of what is left.
    comparison->MatchFacePairs();
    comparison->FilterByGeometry();
    comparison->ClassifyInteractions();
    for (int i = 0; i < comparison->GetFacePairCount(); ++i)
        EXPECT_EQ(comparison->GetFacePair(i)->GetInteractionType(), 0u);
    EXPECT_EQ(comparison->GetFacePairCount(), 4) << "the four sides; top and bottom gained a loop";
    // The fifth option, the one the edge test below switches as pairing, is false here.
    EXPECT_FALSE(comparison->PairEdges());
}

// Six faces against seven: the top pairs with both halves, giving 7 pairs in all. After the last
// pass each has status 0, and the promotion reason tells how it got there.
TEST_F(BodyDiffPasses, FinalPassPromotesChangedPairsAmongSettledNeighbours) {
    BodyDiffSetOptions(1e-6, 1e-9, true, false, false, true, false, -1.0);
    std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box()), b = FacesOf(HsBrepCompareFixtures::BoxWithSplitTop());
    auto comparison = Comparison(a, b);
    comparison->RunStages();
    comparison->AttachPairs();
    comparison->ResolveAmbiguousFaces();
    // Comes after the ambiguous faces are resolved. Both top pairs are still there at this point,
    // as neither half matches the whole top better.
    comparison->PromoteSettledPairs();
    // Collected before Finish, so that nothing is read from the pairs after it.
    std::vector<unsigned> reasons;
    for (int i = 0; i < comparison->GetFacePairCount(); ++i) {
        EXPECT_EQ(comparison->GetFacePair(i)->GetStatus(), 0u);
        reasons.push_back(comparison->GetFacePair(i)->GetPromotionReason());
    }
    comparison->Finish();
    // The top's two pairs are ambiguous; the two sides the split edge ends on gained an edge.
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), 1u), 2);
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), 2u), 2);
    // The bottom and the two sides the split edge doesn't touch matched from the start; 2 + 2 + 3
    // accounts for all 7 pairs.
    EXPECT_EQ(std::count(reasons.begin(), reasons.end(), 0u), 3);
}

TEST_F(BodyDiffPasses, WholeBodiesGiveTheFaceEntrysResults) {
    const auto [pa, pb] = HsBrepCompareFixtures::Plates(9, 1.0);
    IBody2* a = Body(pa);
    IBody2* b = Body(pb);
    LONG counts[4] = {};
    IFace** arrays[6] = {};
    ASSERT_TRUE(BodyDiffCompareBodies(a, b, &counts[0], &arrays[0], &arrays[1], &counts[1], &arrays[2], &arrays[3],
                                      &counts[2], &arrays[4], &counts[3], &arrays[5]));
    // Each plate has 15 faces, 6 outer ones and 9 hole walls: the 4 sides and 8 walls match, top
    // and bottom changed, and one wall is left over on each side.
    EXPECT_EQ(counts[0], 12);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 1);
    // Matched and changed faces come as two parallel arrays sharing one count; the one-sided faces
    // have an array and a count each.
    const LONG sizes[6] = {counts[0], counts[0], counts[1], counts[1], counts[2], counts[3]};
    for (int k = 0; k < 6; ++k) {
        for (LONG i = 0; i < sizes[k]; ++i)
            arrays[k][i]->Release();
        delete[] arrays[k];
    }
    // The outputs still hold the counts and the freed pointers of the first call, so the zero and
    // null below show that a failing call overwrites them.
    EXPECT_FALSE(BodyDiffCompareBodies(a, nullptr, &counts[0], &arrays[0], &arrays[1], &counts[1], &arrays[2],
                                       &arrays[3], &counts[2], &arrays[4], &counts[3], &arrays[5]));
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(arrays[0], nullptr);
}

TEST_F(BodyDiffPasses, EdgeResultsOnlyWithEdgePairing) {
    IBody2* a = Body(HsBrepFixtures::Box());
    IBody2* b = Body(HsBrepFixtures::Box());
    for (bool pairing : {false, true}) {
        SCOPED_TRACE(pairing);
        BodyDiffSetOptions(1e-6, 1e-9, true, false, pairing, false, false, -1.0);
        // The edge counts start at -1, so a 0 shows that the entry wrote them even with pairing
        // switched off.
        LONG counts[4] = {}, edgeCounts[4] = {-1, -1, -1, -1};
        IFace** arrays[6] = {};
        IEdge** edges[6] = {};
        ASSERT_TRUE(BodyDiffCompareBodiesWithEdges(
            a, b, &counts[0], &arrays[0], &arrays[1], &counts[1], &arrays[2], &arrays[3], &counts[2], &arrays[4],
            &counts[3], &arrays[5], &edgeCounts[0], &edges[0], &edges[1], &edgeCounts[1], &edges[2], &edges[3],
            &edgeCounts[2], &edges[4], &edgeCounts[3], &edges[5]));
        EXPECT_EQ(counts[0], 6);
        // Six faces with four edges each meet every edge twice, 24 uses for 12 edges, so a count
        // of 12 means shared edges aren't reported twice.
        EXPECT_EQ(edgeCounts[0], pairing ? 12 : 0) << "each edge of the box once";
        EXPECT_EQ(edgeCounts[1] + edgeCounts[2] + edgeCounts[3], 0);
        for (int k = 0; k < 6; ++k) {
            // With pairing on, even the lists with no edges come back as allocated arrays, so they
            // must be deleted too; with it off the pointers are null.
            EXPECT_EQ(edges[k] != nullptr, pairing);
            // Maps six arrays to four counts: 0 and 1 use count 0, 2 and 3 use count 1, 4 uses
            // count 2 and 5 uses count 3. The faces below follow the same scheme.
            const LONG n = k < 2 ? edgeCounts[0] : k < 4 ? edgeCounts[1] : edgeCounts[k - 2];
            for (LONG i = 0; edges[k] && i < n; ++i)
                edges[k][i]->Release();
            delete[] edges[k];
            const LONG m = k < 2 ? counts[0] : k < 4 ? counts[1] : counts[k - 2];
            for (LONG i = 0; i < m; ++i)
                arrays[k][i]->Release();
            delete[] arrays[k];
        }
    }
}

// Checks the record filled by a run and then the separate post-pass on that record, once where it
// must leave the changed pairs alone and once where it must settle them.
TEST_F(BodyDiffPasses, RecordsOfARunHoldEveryFace) {
    const auto [pa, pb] = HsBrepCompareFixtures::Plates(4, 1.0);
    IBody2* a = Body(pa);
    IBody2* b = Body(pb);
    BdfTopoDiffData data;
    BDiffOptions options(1e-6, 1e-9, true, false, false, false, true, -1.0);
    ASSERT_TRUE(BodyDiffCompareBodiesToData(a, b, &data, options).IsOk());
    // Reads the shared options, not the local object, to see what the run left in force.
    EXPECT_EQ(GetBDiffOptions().GetTolerantFlag(), 0) << "the options are taken without the tolerant flag";
    EXPECT_EQ(data.matchedFacePairs.GetCount(), 7);
    EXPECT_EQ(data.changedFacePairs.GetCount(), 2);
    EXPECT_EQ(static_cast<BdfFacePair*>(data.changedFacePairs.ItemAt(0))->GetMark(), 1u);
    EXPECT_EQ(data.facesOnlyIn1.GetCount(), 1);
    EXPECT_EQ(data.facesOnlyIn2.GetCount(), 1);

    // The changed top and bottom border the moved hole's wall, found on one side only.
    ASSERT_TRUE(BodyDiffOptimise(&data, options).IsOk());
    EXPECT_EQ(data.changedFacePairs.GetCount(), 2);

    // Around a split top every face is paired: the post-pass settles the changed pairs.
    BdfTopoDiffData split;
    IBody2* box = Body(HsBrepFixtures::Box());
    IBody2* halves = Body(HsBrepCompareFixtures::BoxWithSplitTop());
    ASSERT_TRUE(BodyDiffCompareBodiesToData(box, halves, &split, options).IsOk());
    // The two halves of the top and the two sides that gained an edge; the other three faces match
    // at once.
    EXPECT_EQ(split.changedFacePairs.GetCount(), 4);
    ASSERT_TRUE(BodyDiffOptimise(&split, options).IsOk());
    EXPECT_EQ(split.changedFacePairs.GetCount(), 0);
    // The 4 settled pairs are moved, not dropped: 3 + 4 = 7.
    EXPECT_EQ(split.matchedFacePairs.GetCount(), 7);
}

// An empty face set is accepted and does nothing, while a null face, a negative count or null
// bodies give error 201.
TEST_F(BodyDiffPasses, RecordEntryInputChecks) {
    BdfTopoDiffData data;
    IFace* none[1] = {nullptr};
    std::vector<IFace*> a = FacesOf(HsBrepFixtures::Box());
    EXPECT_TRUE(BodyDiffCompareFacesToData(0, a.data(), 1, a.data(), &data, BDiffOptions()).IsOk());
    EXPECT_EQ(data.matchedFacePairs.GetCount() + data.facesOnlyIn1.GetCount(), 0) << "record untouched";
    EXPECT_EQ(BodyDiffCompareFacesToData(1, none, 1, a.data(), &data, BDiffOptions()).GetNumber(), 201);
    EXPECT_EQ(BodyDiffCompareFacesToData(-1, a.data(), 1, a.data(), &data, BDiffOptions()).GetNumber(), 201);
    EXPECT_EQ(BodyDiffCompareBodiesToData(nullptr, nullptr, &data, BDiffOptions()).GetNumber(), 201);
    // The same record is used after the failed calls; exactly 6 matches from a set compared with
    // itself show that they left no pairs behind in the result.
    ASSERT_TRUE(BodyDiffCompareFacesToData(6, a.data(), 6, a.data(), &data, BDiffOptions()).IsOk());
    EXPECT_EQ(data.matchedFacePairs.GetCount(), 6);
}

} // namespace
