// Edge pair records and their collection into a caller's record; faces split in two
// paired with the face they came from.
#include <set>
#include <utility>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BdfEdgePair.h"
#include "bodydiff/BdfSplitFace.h"
#include "bodydiff/BodyDiffComparison.h"
#include "support/BodyDiffHostTest.h"

namespace {

using namespace HsBrepFixtures;
using HsBrepCompareFixtures::RectangleSheet;
using HsBrepCompareFixtures::SplitSquareSheet;
using HsBrepCompareFixtures::SquareSheet;

// The helpers unpack what the tests compare: the edges of a face, and the edges and kind of a
// record handed over as an untyped pointer, which is how the collected lists return their items.
// The casts assume a BdfEdgePair, so these helpers must not be given an item of a face pair list.
class EdgeAndSplitPairs : public BodyDiffHostTest {
protected:
    void TearDown() override {
        // Attributes are cleared while their definitions still exist, and both steps come before
        // the base class tears down its own state. Keep this order when adding cleanup.
        ClearBodyDiffAttributes();
        BodyDiffReleaseAttribDefs();
        BodyDiffHostTest::TearDown();
    }
    static std::vector<IEdge*> EdgesOf(IFace* face) {
        MDLEntityList list;
        MOD_FACE(face).edges(list);
        std::vector<IEdge*> edges;
        for (int i = 0; i < list.GetCount(); ++i)
            edges.push_back(static_cast<IEdge*>(list.GetAt(i)));
        return edges;
    }
    static std::pair<IEdge*, IEdge*> EdgesOfPair(void* record) {
        IEdge *e1 = nullptr, *e2 = nullptr;
        BDiffResult r;
        // Both getters share one outcome that is not looked at. A getter that fails leaves its
        // argument alone, so an edge the record cannot give comes back as null and the caller's
        // comparison fails on it.
        static_cast<BdfEdgePair*>(record)->GetEdge1(r, e1);
        static_cast<BdfEdgePair*>(record)->GetEdge2(r, e2);
        return {e1, e2};
    }
    // The kind is returned even when the record calls itself invalid: a kind 3 record without a
    // side gives 3 with ok set to false. A test that cares about validity has to pass ok as well.
    static int Kind(void* record, bool* ok = nullptr) {
        int kind = -1;
        BDiffResult r;
        static_cast<BdfEdgePair*>(record)->GetKind(r, kind);
        if (ok) *ok = r.IsOk();
        return kind;
    }
};

TEST_F(EdgeAndSplitPairs, EdgePairRecordsAnswerByKindAndEdges) {
    const std::vector<IEdge*> edges = EdgesOf(FacesOf(Box())[0]);
    // This marker is compared but not dereferenced. Being neither null nor a real edge, it shows
    // that a failing getter left its argument alone, which a null start value could not tell from
    // a reset to null.
    IEdge* const untouched = reinterpret_cast<IEdge*>(0x1);
    {
        SCOPED_TRACE("kind 1, one edge a side");
        BdfEdgePair pair(1, 0);
        BDiffResult r;
        pair.AddEdge1(r, edges[0]);
        pair.AddEdge2(r, edges[1]);
        EXPECT_EQ(Kind(&pair), 1);
        EXPECT_EQ(EdgesOfPair(&pair), std::make_pair(edges[0], edges[1]));
        // The start values differ from the expected zeros, so the checks below also prove that the
        // getters wrote to their arguments.
        unsigned value = 9;
        unsigned char flag = 9, first = 9;
        pair.GetValueAndFlag(r, value, flag);
        pair.GetFlag(r, first);
        EXPECT_TRUE(r.IsOk());
        EXPECT_EQ(value, 0u);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(first, 0);
    }
    {
        SCOPED_TRACE("kind 2 without a side-2 edge");
        BdfEdgePair pair(2, 7);
        BDiffResult r;
        pair.AddEdge1(r, edges[0]);
        IEdge* edge = untouched;
        pair.GetEdge2(r, edge);
        // 201 is the number of BDF_ERROR_general_error under the built-in numbering.
        EXPECT_EQ(r.GetNumber(), 201);
        EXPECT_EQ(edge, untouched);
        BdfEdgeList list;
        pair.GetEdges2(r, list);
        EXPECT_EQ(r.GetNumber(), 201);
        EXPECT_EQ(list.GetCount(), 0);
        bool ok = false;
        // Kind works with an outcome of its own, so the 201 left in r plays no part. A kind 2
        // record stays valid although its second side is empty.
        EXPECT_EQ(Kind(&pair, &ok), 2);
        EXPECT_TRUE(ok);
    }
    {
        SCOPED_TRACE("two side-1 edges");
        BdfEdgePair pair(1, 0);
        BDiffResult r;
        // Adding edge 2 before edge 1 makes the order of insertion differ from the order in the
        // face, so the list checks below can tell which of the two the record keeps.
        pair.AddEdge1(r, edges[2]);
        pair.AddEdge1(r, edges[1]);
        IEdge* edge = untouched;
        // With two edges on the side there is no single answer, so the single getter fails instead
        // of picking one; the list getter is the way to read such a record.
        pair.GetEdge1(r, edge);
        EXPECT_EQ(r.GetNumber(), 201);
        EXPECT_EQ(edge, untouched);
        BdfEdgeList list;
        pair.GetEdges1(r, list);
        // The same r held 201 a moment ago, so this also shows that a successful call replaces an
        // earlier error.
        EXPECT_TRUE(r.IsOk());
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.ItemAt(0), edges[2]);
        EXPECT_EQ(list.ItemAt(1), edges[1]);
    }
    {
        SCOPED_TRACE("kind 3 needs its side; kind 0 is never valid");
        BdfEdgePair one(3, 0), none(0, 0);
        bool ok = true;
        EXPECT_EQ(Kind(&one, &ok), 3);
        EXPECT_FALSE(ok);
        BDiffResult r;
        // Giving the side makes the same record valid; its kind was 3 before and stays 3.
        one.SetSide(r, 3);
        EXPECT_EQ(Kind(&one, &ok), 3);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Kind(&none, &ok), 0);
        EXPECT_FALSE(ok);
    }
}

TEST_F(EdgeAndSplitPairs, EdgePairsOfABoxWithAFaceMoved) {
    auto [a, b] = BoxesDifferingInOneFace();
    IBody2* box = Body(a);
    IBody2* taller = Body(b);
    BdfTopoDiffData data;
    BDiffOptions options;
    // Edge pairing is off by default, so it has to be switched on before the comparison runs.
    options.SetEdgePairingFlag(true);
    ASSERT_TRUE(BodyDiffCompareBodiesToData(box, taller, &data, options).IsOk());
    // The bottom's four edges are the same; the four upright edges grew; the top's
    // edges are found on one side each.
    EXPECT_EQ(data.matchedEdgePairs.GetCount(), 4);
    // A box has twelve edges, and the counts add up to that on each side: 4 matched + 4 changed +
    // 4 found on that side only = 12.
    EXPECT_EQ(data.changedEdgePairs.GetCount(), 4);
    EXPECT_EQ(data.edgesOnlyIn1.GetCount(), 4);
    EXPECT_EQ(data.edgesOnlyIn2.GetCount(), 4);
    // Each edge of a box borders two faces, so walking face by face meets it twice; the sets keep
    // it once. The lookups below compare pointers, not geometry.
    std::set<IEdge*> edges1, edges2;
    for (IFace* face : Faces(box))
        for (IEdge* edge : EdgesOf(face))
            edges1.insert(edge);
    for (IFace* face : Faces(taller))
        for (IEdge* edge : EdgesOf(face))
            edges2.insert(edge);
    // Declared outside both loops, so a pair found in the matched list and again in the changed
    // list would be caught as well as a repeat within one list.
    std::set<std::pair<IEdge*, IEdge*>> handedOn;
    // Only the first element spells out std::pair; the type of the list is deduced from it and the
    // second braces are converted to it. The lists are passed by address so that they are not
    // copied.
    for (auto [list, kind] : {std::pair{&data.matchedEdgePairs, 1}, {&data.changedEdgePairs, 2}}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            bool ok = false;
            EXPECT_EQ(Kind(list->ItemAt(i), &ok), kind);
            EXPECT_TRUE(ok);
            const auto edges = EdgesOfPair(list->ItemAt(i));
            // The first edge must come from the lower box and the second from the taller one, so a
            // record with its sides swapped fails here.
            EXPECT_TRUE(edges1.count(edges.first) && edges2.count(edges.second));
            EXPECT_TRUE(handedOn.insert(edges).second) << "each edge record once";
        }
    }
    for (auto [list, side] : {std::pair{&data.edgesOnlyIn1, 1}, {&data.edgesOnlyIn2, 2}}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            bool ok = false;
            EXPECT_EQ(Kind(list->ItemAt(i), &ok), 3);
            EXPECT_TRUE(ok) << "the side is set";
            IEdge *e1 = nullptr, *e2 = nullptr;
            // One of the two calls is meant to fail, so each gets an outcome of its own.
            BDiffResult r1, r2;
            static_cast<BdfEdgePair*>(list->ItemAt(i))->GetEdge1(r1, e1);
            static_cast<BdfEdgePair*>(list->ItemAt(i))->GetEdge2(r2, e2);
            EXPECT_EQ(r1.IsOk(), side == 1);
            EXPECT_EQ(r2.IsOk(), side == 2);
            // Only the edge of the record's own side is looked up; the other pointer is still
            // null.
            EXPECT_TRUE(side == 1 ? edges1.count(e1) : edges2.count(e2));
        }
    }

    // Without the flag no edge pair is collected.
    BdfTopoDiffData plain;
    // The bodies are the same as above, so the zero counts come from the missing flag and not from
    // the input.
    ASSERT_TRUE(BodyDiffCompareBodiesToData(box, taller, &plain, BDiffOptions()).IsOk());
    EXPECT_EQ(plain.matchedEdgePairs.GetCount() + plain.changedEdgePairs.GetCount() +
                  plain.edgesOnlyIn1.GetCount() + plain.edgesOnlyIn2.GetCount(),
              0);
}

TEST_F(EdgeAndSplitPairs, EdgesMeetingInReverseOrderPairAsChanged) {
    // A square in z = 0 and a wall at x = 1 on its side: no face pair, so the edges
    // are paired by their ends.
    std::vector<IFace*> floor = FacesOf(RectangleSheet(0, 0, 1, 1));
    // The wall lies in the plane x = 1 and spans y from 0 to 1 and z from 0 to 1, so its foot
    // coincides with the floor's side at x = 1.
    std::vector<IFace*> wall = FacesOf(HsBrepCompareFixtures::WallSheet(1, 0, 0, 1, 1));
    BdfTopoDiffData data;
    BDiffOptions options;
    options.SetEdgePairingFlag(true);
    ASSERT_TRUE(BodyDiffCompareFacesToData(1, floor.data(), 1, wall.data(), &data, options).IsOk());
    EXPECT_EQ(data.matchedEdgePairs.GetCount(), 0);
    // The floor has four edges, yet three pairs and two lone edges are expected, so one of its
    // edges stands in more than one record. The counts therefore do not add up per side as they do
    // for the boxes.
    ASSERT_EQ(data.changedEdgePairs.GetCount(), 3);
    EXPECT_EQ(data.edgesOnlyIn1.GetCount(), 2);
    EXPECT_EQ(data.edgesOnlyIn2.GetCount(), 1);
    // The floor's edge along y = 0 ends where the wall's edge along its foot starts.
    const auto [e1, e2] = EdgesOfPair(data.changedEdgePairs.ItemAt(0));
    // The second edge runs on from (1, 0, 0) to (1, 1, 0), so the two edges meet in one point
    // only, end to start, and that is enough for a changed pair.
    EXPECT_TRUE(MOD_EDGE(e1).end_position().IsNear(MILPosition(1, 0, 0), 1e-9));
    EXPECT_TRUE(MOD_EDGE(e2).start_position().IsNear(MILPosition(1, 0, 0), 1e-9));
    EXPECT_TRUE(MOD_EDGE(e2).end_position().IsNear(MILPosition(1, 1, 0), 1e-9));
}

TEST_F(EdgeAndSplitPairs, SplitFaceBuildsAPairOnlyForTwoPartnersSharingAnEdge) {
    IFace* square = FacesOf(SquareSheet())[0];
    const std::vector<IFace*> diagonal = FacesOf(SplitSquareSheet(true));
    const std::vector<IFace*> midline = FacesOf(SplitSquareSheet(false));
    // This rectangle starts at (1, 1), where the unit rectangle below ends, so the two share a
    // corner point and no edge.
    IFace* corner = FacesOf(RectangleSheet(1, 1, 2, 2))[0];
    IFace* other = FacesOf(RectangleSheet(0, 0, 1, 1))[0];
    struct Case {
        const char* what;
        std::vector<IFace*> partners;
        int side;
        int state; // 0: no pair
    };
    // A diagonal ends in two corners of the square, a midline inside two of its sides. The first
    // split is expected as state 1, the second as state 2.
    const Case cases[] = {
        {"one partner", {diagonal[0]}, 2, 0},
        {"three partners", {diagonal[0], diagonal[1], other}, 2, 0},
        {"two touching at a vertex", {other, corner}, 2, 0},
        {"no side set", {diagonal[0], diagonal[1]}, 0, 0},
        {"split along the diagonal", {diagonal[0], diagonal[1]}, 2, 1},
        {"split along the midline", {midline[0], midline[1]}, 2, 2},
        {"the one face on side 2", {diagonal[0], diagonal[1]}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BdfSplitFace split;
        split.SetFace(MOD_FACE(square));
        // The side set here is that of the partners, not of the square: with 2 the square is read
        // from side 1 and the two halves from side 2. With 0 no pair is built.
        split.SetSide(c.side);
        for (IFace* face : c.partners)
            split.AddPartner(MOD_FACE(face));
        // If the repeat counted, the valid cases would have three partners and be refused, and the
        // case of one partner would have two.
        split.AddPartner(MOD_FACE(c.partners[0])); // once only
        BdfFacePair* const untouched = reinterpret_cast<BdfFacePair*>(0x1);
        BdfFacePair* pair = untouched;
        ASSERT_EQ(split.Build(pair), c.state != 0);
        EXPECT_EQ(split.IsResolved(), c.state != 0);
        if (c.state == 0) {
            EXPECT_EQ(pair, untouched);
            continue;
        }
        // The caller owns the pair that Build hands out. In the refused cases the pointer is still
        // the marker, so it must not reach this line.
        const std::unique_ptr<BdfFacePair> owned(pair);
        // The two halves meet along the cut alone: one edge with its two end points.
        EXPECT_EQ(split.SharedEdges().count(), 1);
        EXPECT_EQ(split.SharedVertices().count(), 2);
        BDiffResult r;
        int state = 0;
        pair->GetState(r, state);
        EXPECT_EQ(state, c.state);
        BdfFaceList one, two;
        const bool oneOnSide1 = c.side == 2;
        oneOnSide1 ? pair->GetFaces1(r, one) : pair->GetFaces2(r, one);
        oneOnSide1 ? pair->GetFaces2(r, two) : pair->GetFaces1(r, two);
        ASSERT_EQ(one.GetCount(), 1);
        EXPECT_EQ(one.ItemAt(0), square);
        ASSERT_EQ(two.GetCount(), 2);
        EXPECT_EQ(two.ItemAt(0), c.partners[0]);
        EXPECT_EQ(two.ItemAt(1), c.partners[1]);
    }
}

TEST_F(EdgeAndSplitPairs, ResolveSplitFacesHandsOnTheSplitPairOnly) {
    std::vector<IFace*> square = FacesOf(SquareSheet());
    // Both rounds use the same square and exchange the sides, because the open face is passed in a
    // different argument for each side.
    for (bool squareOnSide1 : {true, false}) {
        SCOPED_TRACE(squareOnSide1 ? "square on side 1" : "square on side 2");
        std::vector<IFace*> halves = FacesOf(SplitSquareSheet(true));
        std::vector<IFace*>& set1 = squareOnSide1 ? square : halves;
        std::vector<IFace*>& set2 = squareOnSide1 ? halves : square;
        BodyDiffDefineAttribDefs(MOD_FACE(set1[0]).entity().host_entity(), "BodyDiff");
        BodyDiffComparison comparison(set1.data(), LONG(set1.size()), set2.data(), LONG(set2.size()));
        comparison.RunStages();
        comparison.AttachPairs();
        // Before the split is resolved, the square is paired with each half separately, which
        // gives two pairs.
        ASSERT_EQ(comparison.GetFacePairCount(), 2);
        MOD_ENTITY_LIST open, none;
        open.append(square[0]);
        squareOnSide1 ? comparison.ResolveSplitFaces(open, none) : comparison.ResolveSplitFaces(none, open);
        EXPECT_TRUE(comparison.GetFacePair(0)->IsSplitCovered());
        EXPECT_TRUE(comparison.GetFacePair(1)->IsSplitCovered());
        BdfTopoDiffData data;
        // The pairs are collected before Finish, and the record is read after it, so what was
        // collected has to outlast the end of the comparison.
        comparison.CollectFacePairs(data);
        comparison.Finish();
        EXPECT_EQ(data.changedFacePairs.GetCount(), 0) << "the covered pairs are not handed on";
        ASSERT_EQ(data.matchedFacePairs.GetCount(), 1);
        auto* pair = static_cast<BdfFacePair*>(data.matchedFacePairs.ItemAt(0));
        BdfFaceList one, two;
        BDiffResult r;
        squareOnSide1 ? pair->GetFaces1(r, one) : pair->GetFaces2(r, one);
        squareOnSide1 ? pair->GetFaces2(r, two) : pair->GetFaces1(r, two);
        ASSERT_EQ(one.GetCount(), 1);
        EXPECT_EQ(one.ItemAt(0), square[0]);
        EXPECT_EQ(two.GetCount(), 2);
        // The square is used again in the next round and must enter it without attributes from
        // this one.
        ClearBodyDiffAttributes();
    }
}

} // namespace
