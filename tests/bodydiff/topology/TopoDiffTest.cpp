// Faces left unmatched paired through their paired neighbours, and how the faces of
// such a pair differ.
#include <map>
#include <string>

#include <TopoDS.hxx>

#include "bodydiff/BDiffOptions.h"
#include "bodydiff/BdfFacepairChangeInfo.h"
#include "bodydiff/BdfTopoDiffControl.h"
#include "support/BodyDiffHostTest.h"

namespace {

using namespace HsBrepFixtures;
using HsBrepCompareFixtures::RectangleSheet;
using HsBrepCompareFixtures::WallSheet;

// Fixture for pairing the faces that a body comparison left open. Its helpers find faces by place
// or surface kind, build records by hand, and turn the results into faces and strings that are
// easy to compare.
class TopoDiff : public BodyDiffHostTest {
protected:
    // The face of the body whose box centre is nearest the point.
    static IFace* FaceAt(IBody2* body, double x, double y, double z) {
        IFace* best = nullptr;
        double bestDistance = 1e300;
        for (IFace* face : Faces(body)) {
            const MILBox box = MOD_FACE(face).box();
            const double dx = (box.XRange().Low() + box.XRange().High()) / 2 - x;
            const double dy = (box.YRange().Low() + box.YRange().High()) / 2 - y;
            const double dz = (box.ZRange().Low() + box.ZRange().High()) / 2 - z;
            const double d = dx * dx + dy * dy + dz * dz;
            // Squared distances are enough for finding the nearest. The strict comparison keeps
            // the earlier face on a tie, and a body without faces gives null.
            if (d < bestDistance) {
                bestDistance = d;
                best = face;
            }
        }
        return best;
    }
    static IFace* Face1Of(void* record) {
        // The outcome is dropped, so a pair that cannot name a single face shows up as null unless
        // the getter writes something else.
        IFace* face = nullptr;
        BDiffResult r;
        static_cast<BdfFacePair*>(record)->GetFace1(r, face);
        return face;
    }
    static IFace* Face2Of(void* record) {
        IFace* face = nullptr;
        BDiffResult r;
        static_cast<BdfFacePair*>(record)->GetFace2(r, face);
        return face;
    }
    // The kinds of a pair's change records, as digits in their order.
    static std::string Changes(void* record) {
        std::string kinds;
        BdfPointerList& changes = static_cast<BdfFacePair*>(record)->Changes();
        for (int i = 0; i < changes.GetCount(); ++i)
            kinds += std::to_string(static_cast<BdfFacepairChangeInfo*>(changes.ItemAt(i))->GetKind());
        return kinds;
    }
    // A body comparison of the two shapes into the record, then the topology run.
    BDiffResult CompareAndPair(IBody2* a, IBody2* b, BdfTopoDiffData& data, const BdfTopoDiffControl& control) {
        EXPECT_TRUE(BodyDiffCompareBodiesToData(a, b, &data, BDiffOptions()).IsOk());
        return TopoDiffCompareBodies(a, b, &data, control);
    }
    // The first face of the body of the reduced surface kind.
    static IFace* FaceOfKind(IBody2* body, int kind) {
        for (IFace* face : Faces(body)) {
            bool simplified = false;
            // FaceKind wants a place for its second answer, which is not needed here. The tests
            // ask for kind 1 on cylinders and kind 2 on spheres; null means that the body has no
            // such face.
            if (BdfTopoDiffControl::FaceKind(MOD_FACE(face), simplified) == kind) return face;
        }
        return nullptr;
    }
    // Meant for bodies of a single face. The body must have at least one, because front() of an
    // empty vector is undefined.
    static IFace* Only(IBody2* body) { return Faces(body).front(); }
    static void AddPair(BdfPointerList& list, IFace* face1, IFace* face2, int state) {
        // The list stores only the pointer, so the pair has to be created with new; a local object
        // would be gone when the helper returns.
        auto* pair = new BdfFacePair(state);
        BDiffResult r;
        pair->AddFace1(r, face1);
        pair->AddFace2(r, face2);
        list.Append(pair);
    }
    static MOD_ENTITY_LIST List(std::initializer_list<IFace*> faces) {
        MOD_ENTITY_LIST list;
        for (IFace* face : faces)
            list.append(face);
        return list;
    }
};

// The faces of a box and of a box whose top is split in two at x = kBoxX / 2.
struct SplitTopBoxes {
    IFace *bottom1, *front1, *back1, *left1, *right1, *top1;
    IFace *bottom2, *front2, *back2, *left2, *right2, *halfLeft, *halfRight;
};

// Here the records are written by hand instead of coming from a comparison, so that tests can
// start from a chosen set of open faces and drive the phases of the control one at a time.
class TopoDiffRecord : public TopoDiff {
protected:
    SplitTopBoxes Boxes() {
        IBody2* a = Body(Box());
        IBody2* b = Body(HsBrepCompareFixtures::BoxWithSplitTop());
        const double x = kBoxX, y = kBoxY, z = kBoxZ;
        // Each face is found by the centre of its box. The halves of the split top are centred at
        // a quarter and three quarters of the width, while the whole top is centred at one half.
        return {FaceAt(a, x / 2, y / 2, 0), FaceAt(a, x / 2, 0, z / 2), FaceAt(a, x / 2, y, z / 2),
                FaceAt(a, 0, y / 2, z / 2), FaceAt(a, x, y / 2, z / 2), FaceAt(a, x / 2, y / 2, z),
                FaceAt(b, x / 2, y / 2, 0), FaceAt(b, x / 2, 0, z / 2), FaceAt(b, x / 2, y, z / 2),
                FaceAt(b, 0, y / 2, z / 2), FaceAt(b, x, y / 2, z / 2), FaceAt(b, x / 4, y / 2, z),
                FaceAt(b, 3 * x / 4, y / 2, z)};
    }
    // Bottom, front and back matched; the tops and the two end walls open. The split
    // box is side 2, or side 1.
    static void Fill(BdfTopoDiffData& data, const SplitTopBoxes& f, bool splitOnSide2) {
        for (auto [one, two] : {std::pair{f.bottom1, f.bottom2}, {f.front1, f.front2}, {f.back1, f.back2}})
            splitOnSide2 ? AddPair(data.matchedFacePairs, one, two, 1) : AddPair(data.matchedFacePairs, two, one, 1);
        BdfFaceList& whole = splitOnSide2 ? data.facesOnlyIn1 : data.facesOnlyIn2;
        BdfFaceList& split = splitOnSide2 ? data.facesOnlyIn2 : data.facesOnlyIn1;
        // The order of appending matters to the tests, which check the remaining faces by their
        // index.
        for (IFace* face : {f.top1, f.left1, f.right1})
            whole.Append(face);
        for (IFace* face : {f.halfLeft, f.halfRight, f.left2, f.right2})
            split.Append(face);
    }
    // Tests that call the phases directly have no entry function to set up the attribute
    // definitions, so they call this before tagging.
    void Define(IFace* face) { BodyDiffDefineAttribDefs(MOD_FACE(face).entity().host_entity(), "TopoDiff"); }
    void TearDown() override {
        // The definitions made by Define are released before the base class tears down.
        BodyDiffReleaseAttribDefs();
        TopoDiff::TearDown();
    }
};

// Runs a normal comparison first, then lets the topology run pair the two faces it left open, and
// reads the changes recorded for the new pair.
TEST_F(TopoDiff, UnmatchedFacesPairWithTheirChanges) {
    struct Case {
        const char* what;
        HsBrepShape a, b;
        bool skipKindCheck;
        int pairs;
        const char* changes;
    };
    // The digits show what was found: 1 for another radius, 2 for a turned face, 3 for a moved
    // one, and 0 when the surfaces are of different kinds. The last can pair only when the kind
    // check is skipped.
    const Case cases[] = {
        {"hole of a larger radius", HsBrepCompareFixtures::BoxWithHoleOfRadius(0.01),
         HsBrepCompareFixtures::BoxWithHoleOfRadius(0.012), false, 1, "1"},
        {"top moved up", BoxesDifferingInOneFace().first, BoxesDifferingInOneFace().second, false, 1, "3"},
        {"top turned", Box(), HsBrepCompareFixtures::BoxWithTurnedTop(0.02), false, 1, "2"},
        {"plane against cylinder, kinds checked", Box(), HsBrepCompareFixtures::BoxWithArchedTop(0.01), false, 0,
         ""},
        {"plane against cylinder, kinds not checked", Box(), HsBrepCompareFixtures::BoxWithArchedTop(0.01), true, 1,
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IBody2* a = Body(c.a);
        IBody2* b = Body(c.b);
        BdfTopoDiffData data;
        ASSERT_TRUE(BodyDiffCompareBodiesToData(a, b, &data, BDiffOptions()).IsOk());
        // The comparison leaves one face of each side without partner, their
        // neighbours paired.
        ASSERT_EQ(data.facesOnlyIn1.GetCount(), 1);
        ASSERT_EQ(data.facesOnlyIn2.GetCount(), 1);
        IFace* open1 = data.facesOnlyIn1.ItemAt(0);
        IFace* open2 = data.facesOnlyIn2.ItemAt(0);
        // Taken before the run, because the topology run must put its pairs into a list of their
        // own and leave these two lists alone.
        const int paired = data.matchedFacePairs.GetCount() + data.changedFacePairs.GetCount();

        ASSERT_TRUE(TopoDiffCompareBodies(a, b, &data, BdfTopoDiffControl(true, c.skipKindCheck)).IsOk());
        EXPECT_EQ(data.matchedFacePairs.GetCount() + data.changedFacePairs.GetCount(), paired);
        ASSERT_EQ(data.topologyPairs.GetCount(), c.pairs);
        // A pair takes one face from each side: with one pair 1 - 1 = 0 faces stay open, with none
        // both do.
        EXPECT_EQ(data.facesOnlyIn1.GetCount(), 1 - c.pairs);
        EXPECT_EQ(data.facesOnlyIn2.GetCount(), 1 - c.pairs);
        if (c.pairs == 0) {
            // A run that finds nothing must leave the very same faces open, not merely the same
            // number.
            EXPECT_EQ(data.facesOnlyIn1.ItemAt(0), open1);
            EXPECT_EQ(data.facesOnlyIn2.ItemAt(0), open2);
            continue;
        }
        void* pair = data.topologyPairs.ItemAt(0);
        EXPECT_EQ(Face1Of(pair), open1);
        EXPECT_EQ(Face2Of(pair), open2);
        EXPECT_EQ(static_cast<BdfFacePair*>(pair)->GetMark(), 2u);
        EXPECT_EQ(Changes(pair), c.changes);
    }
}

TEST_F(TopoDiff, DisabledControlAndRecordsWithNothingToPair) {
    IBody2* a = Body(Box());
    IBody2* b = Body(BoxesDifferingInOneFace().second);
    BdfTopoDiffData data;
    ASSERT_TRUE(BodyDiffCompareBodiesToData(a, b, &data, BDiffOptions()).IsOk());
    // A control built without arguments is disabled. The record does hold a face to pair on each
    // side, so it is the control that keeps the list empty.
    BdfTopoDiffControl off;
    EXPECT_FALSE(off.IsEnabled());
    EXPECT_FALSE(off.Run(data));
    // Run reports false for a disabled control, but the entry treats it as a success with nothing
    // to do.
    EXPECT_TRUE(TopoDiffCompareFaces(&data, off).IsOk());
    EXPECT_EQ(data.topologyPairs.GetCount(), 0);
    EXPECT_EQ(data.facesOnlyIn1.GetCount(), 1);
    EXPECT_EQ(data.facesOnlyIn2.GetCount(), 1);

    // A copy keeps both flags.
    const BdfTopoDiffControl on(true, true);
    // Built first and assigned afterwards, so that the assignment is tested and not the copy
    // constructor.
    BdfTopoDiffControl copy;
    copy = on;
    EXPECT_TRUE(copy.IsEnabled() && copy.SkipKindCheck());

    // Nothing only in set 1.
    BdfTopoDiffData same;
    ASSERT_TRUE(BodyDiffCompareBodiesToData(a, Body(Box()), &same, BDiffOptions()).IsOk());
    // A precondition of this case: with nothing open on side 1 the run has to succeed without
    // making a pair.
    ASSERT_EQ(same.facesOnlyIn1.GetCount(), 0);
    EXPECT_TRUE(TopoDiffCompareFaces(&same, on).IsOk());
    EXPECT_EQ(same.topologyPairs.GetCount(), 0);

    // Two sheets far apart: no neighbour at all, so no candidate.
    BdfTopoDiffData sheets;
    IBody2* s1 = Body(RectangleSheet(0, 0, 1, 1));
    IBody2* s2 = Body(RectangleSheet(5, 5, 6, 6));
    ASSERT_TRUE(BodyDiffCompareBodiesToData(s1, s2, &sheets, BDiffOptions()).IsOk());
    ASSERT_EQ(sheets.facesOnlyIn1.GetCount(), 1);
    EXPECT_TRUE(TopoDiffCompareFaces(&sheets, on).IsOk());
    EXPECT_EQ(sheets.topologyPairs.GetCount(), 0);
    EXPECT_EQ(sheets.facesOnlyIn1.GetCount(), 1);
    EXPECT_EQ(sheets.facesOnlyIn2.GetCount(), 1);
}

TEST_F(TopoDiff, EntriesWithoutAFaceForTheDefinitions) {
    BdfTopoDiffData empty;
    const BdfTopoDiffControl on(true, false);
    // The control is enabled, so the error comes from the input: neither an empty record, a null
    // record nor null bodies offer a face from which to set up the attribute definitions.
    EXPECT_EQ(TopoDiffCompareFaces(&empty, on).GetNumber(), 201);
    EXPECT_EQ(TopoDiffCompareFaces(nullptr, on).GetNumber(), 201);
    EXPECT_EQ(TopoDiffCompareBodies(nullptr, nullptr, &empty, on).GetNumber(), 201);
    EXPECT_EQ(empty.topologyPairs.GetCount(), 0);
}

TEST_F(TopoDiff, HostBreakingDownInsideARunFailsTheEntryAndLeavesNothingBehind) {
    IBody2* a = Body(BoxesDifferingInOneFace().first);
    IBody2* b = Body(BoxesDifferingInOneFace().second);
    const BdfTopoDiffControl on(true, false);
    for (bool byBodies : {true, false}) {
        SCOPED_TRACE(byBodies ? "bodies" : "faces");
        BdfTopoDiffData data;
        ASSERT_TRUE(BodyDiffCompareBodiesToData(a, b, &data, BDiffOptions()).IsOk());
        // The lambda refers to the same record each time, so the second call works on what the
        // failed one left behind.
        auto run = [&] { return byBodies ? TopoDiffCompareBodies(a, b, &data, on) : TopoDiffCompareFaces(&data, on); };
        // The faces are tagged before the first neighbour is asked for.
        HsFaults::Instance().Arm("ICoEdge::IGetPartner", 1, HsFault::Throw);
        // 200 is the number of BDF_ERROR_exception: the exception is turned into an outcome and
        // does not reach the caller.
        EXPECT_EQ(run().GetNumber(), 200);
        // The fault has to be disarmed before the second run below, which needs a working host.
        HsFaults::Instance().Clear();
        EXPECT_EQ(BodyDiffAttributeCount(), 0);
        EXPECT_EQ(BDF_FACEDIFF_ATTRIBUTE::Definition().Get(), nullptr) << "definitions released";
        EXPECT_EQ(data.topologyPairs.GetCount(), 0);
        EXPECT_EQ(data.facesOnlyIn1.GetCount(), 1);
        EXPECT_EQ(data.facesOnlyIn2.GetCount(), 1);

        // The record is as the comparison left it, and the next run pairs the two faces.
        ASSERT_TRUE(run().IsOk());
        ASSERT_EQ(data.topologyPairs.GetCount(), 1);
        EXPECT_EQ(Changes(data.topologyPairs.ItemAt(0)), "3");
    }
}

TEST_F(TopoDiffRecord, TwoCandidatesWaitForTheNarrowingPhase) {
    const SplitTopBoxes f = Boxes();
    BdfTopoDiffData data;
    Fill(data, f, true);
    Define(f.top1);
    BdfTopoDiffControl control(true, false);
    // The matching passes work on tagged faces, so this comes first, and UntagFaces takes the tags
    // off again once the pairs are confirmed.
    control.TagFaces(data);
    // Every open face of side 1 sees two or more candidates.
    EXPECT_FALSE(control.MatchPass(data, false));
    // The faces that the first phase gave up on are opened again, so that the narrowing phase can
    // try them.
    control.ReopenUnmatched(data);
    EXPECT_TRUE(control.MatchPass(data, true));
    // A new pair can give its neighbours a paired neighbour of their own, so passes are repeated
    // until one reports nothing new. The loop body is empty because the pass does all the work.
    while (control.MatchPass(data, true)) {
    }
    EXPECT_TRUE(control.ConfirmPairs(data));
    control.UntagFaces(data);

    // The top keeps the halves by its normal and takes the first of the two, whose
    // boxes it holds alike: the right one. The right wall then borders the right half
    // and is paired; the left wall's only candidate is the right wall of side 2,
    // which chooses the right wall of side 1, so the left wall stays unmatched.
    ASSERT_EQ(data.topologyPairs.GetCount(), 2);
    EXPECT_EQ(Face1Of(data.topologyPairs.ItemAt(0)), f.top1);
    EXPECT_EQ(Face2Of(data.topologyPairs.ItemAt(0)), f.halfRight);
    EXPECT_EQ(Face1Of(data.topologyPairs.ItemAt(1)), f.right1);
    EXPECT_EQ(Face2Of(data.topologyPairs.ItemAt(1)), f.right2);
    // Fill left three faces open on side 1 and four on side 2; two pairs leave one and two.
    ASSERT_EQ(data.facesOnlyIn1.GetCount(), 1);
    EXPECT_EQ(data.facesOnlyIn1.ItemAt(0), f.left1);
    ASSERT_EQ(data.facesOnlyIn2.GetCount(), 2);
    EXPECT_EQ(data.facesOnlyIn2.ItemAt(0), f.halfLeft);
    EXPECT_EQ(data.facesOnlyIn2.ItemAt(1), f.left2);
}

TEST_F(TopoDiffRecord, OnlyAMutualChoiceIsPaired) {
    // The halves are on side 1: each has the whole top as its one candidate, but the
    // top chooses one of them.
    const SplitTopBoxes f = Boxes();
    BdfTopoDiffData data;
    Fill(data, f, false);
    Define(f.top1);
    BdfTopoDiffControl control(true, false);
    control.TagFaces(data);
    // Which half the top prefers is asked and not assumed, so the rest of the test holds for
    // either answer.
    const bool left = control.IsMutualCandidate(MOD_FACE(f.halfLeft), MOD_FACE(f.top1));
    const bool right = control.IsMutualCandidate(MOD_FACE(f.halfRight), MOD_FACE(f.top1));
    EXPECT_NE(left, right);
    // Having the top as its only candidate is not enough: the half that the top did not choose is
    // refused.
    EXPECT_FALSE(control.PairFaces(MOD_FACE(left ? f.halfRight : f.halfLeft), MOD_FACE(f.top1)));
    // The tags set by hand are removed before the entry below makes a complete run of its own on
    // the same record.
    control.UntagFaces(data);

    ASSERT_TRUE(TopoDiffCompareFaces(&data, control).IsOk());
    // The walls may be paired as well, so the test counts the pairs that hold a half instead of
    // all pairs.
    int halvesPaired = 0;
    for (int i = 0; i < data.topologyPairs.GetCount(); ++i) {
        IFace* face = Face1Of(data.topologyPairs.ItemAt(i));
        if (face == f.halfLeft || face == f.halfRight) {
            ++halvesPaired;
            EXPECT_EQ(face, left ? f.halfLeft : f.halfRight);
            EXPECT_EQ(Face2Of(data.topologyPairs.ItemAt(i)), f.top1);
        }
    }
    EXPECT_EQ(halvesPaired, 1);
    EXPECT_TRUE(data.facesOnlyIn1.Find(left ? f.halfRight : f.halfLeft));
}

TEST_F(TopoDiff, NarrowingKeepsTheCandidateMostLikeTheFace) {
    // The unit square is the face to be matched in most cases; the other sheets are placed
    // relative to its box, which spans 0 to 1 in x and y.
    IFace* square = Only(Body(RectangleSheet(0, 0, 1, 1)));
    IFace* wall = Only(Body(WallSheet(0.5, 0, -0.5, 1, 0.5)));
    IFace* far = Only(Body(RectangleSheet(5, 5, 6, 6)));
    IFace* overlapping = Only(Body(RectangleSheet(0.5, 0, 1.5, 1)));
    IFace* behind = Only(Body(RectangleSheet(-0.5, 0, 0.5, 1)));
    IFace* wide = Only(Body(RectangleSheet(0.5, 0, 2, 1)));
    IFace* near = Only(Body(RectangleSheet(0.2, 0, 1.2, 1)));
    IFace* cylinder10 = FaceOfKind(Body(Cylinder(10, 5)), 1);
    IFace* cylinder12 = FaceOfKind(Body(Cylinder(12, 5)), 1);
    // A second cylinder of radius 10 from a body of its own, so it has to be kept for its radius
    // and not because it is the same face.
    IFace* cylinder10b = FaceOfKind(Body(Cylinder(10, 5)), 1);
    struct Case {
        const char* what;
        IFace* face;
        std::vector<IFace*> candidates;
        IFace* kept;
    };
    // The criteria apply in turn. In the orientation case the wall cuts through the square's box
    // and the far sheet does not, yet the far sheet is kept, so orientation comes before overlap,
    // and a last remaining candidate is not dropped for lying apart. For the shares, wide has 0.5
    // of its area 1.5 inside, a third, and near has 0.8 of 1. The last two sheets both have 0.5 of
    // 1, so the order decides.
    const Case cases[] = {
        {"same kind", square, {cylinder10, far}, far},
        {"same orientation", square, {wall, far}, far},
        {"same radius", cylinder10, {cylinder12, cylinder10b}, cylinder10b},
        {"overlapping box", square, {far, overlapping}, overlapping},
        // Flat boxes in the plane z = 0: the share of the candidate's area inside.
        {"greatest share inside", square, {wide, near}, near},
        {"the earlier of equal shares", square, {overlapping, behind}, overlapping},
    };
    BdfTopoDiffControl control(true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MOD_ENTITY_LIST candidates;
        for (IFace* face : c.candidates)
            candidates.append(face);
        // The list is narrowed in place, so it is built anew for each case.
        control.NarrowCandidates(MOD_FACE(c.face), candidates);
        ASSERT_EQ(candidates.count(), 1);
        EXPECT_EQ(candidates[0], c.kept);
    }
    // No candidate's box overlaps: none is left.
    MOD_ENTITY_LIST apart = List({far, Only(Body(RectangleSheet(7, 7, 8, 8)))});
    control.NarrowCandidates(MOD_FACE(square), apart);
    EXPECT_EQ(apart.count(), 0);
}

TEST_F(TopoDiff, BoxVolumeOfFlatAndEmptyBoxes) {
    const MILBox flat = MOD_FACE(Only(Body(RectangleSheet(0, 0, 2, 3)))).box();
    // A flat box has no thickness, so the two lengths that remain are multiplied: 2 * 3 = 6. A
    // plain product of three lengths would give nearly 0 and make flat faces impossible to
    // compare.
    EXPECT_NEAR(BdfTopoDiffControl::BoxVolume(flat), 6.0, 1e-6);
    const MILBox other = MOD_FACE(Only(Body(RectangleSheet(5, 5, 6, 6)))).box();
    // The boxes lie apart, x from 0 to 2 against 5 to 6, so their intersection is empty and must
    // measure exactly 0.
    const MILBox none = MILIntersectBoxes(&flat, &other);
    EXPECT_EQ(BdfTopoDiffControl::BoxVolume(none), 0.0);
    // A candidate outside the face's box has a share of 0, never a negative one.
    MOD_ENTITY_LIST candidates =
        List({Only(Body(RectangleSheet(5, 5, 6, 6))), Only(Body(RectangleSheet(1, 0, 3, 3)))});
    BdfTopoDiffControl::PickByOverlapRatio(flat, candidates);
    ASSERT_EQ(candidates.count(), 1);
    // The low end in x identifies the sheet that was kept: 1 for the second, 5 for the first.
    EXPECT_NEAR(MOD_FACE(static_cast<IFace*>(candidates[0])).box().XRange().Low(), 1.0, 1e-6);
}

// Checks the case where no candidate agrees with the face: a filter that would reject all of them
// has to leave the list whole, so that later criteria still have something to choose from.
TEST_F(TopoDiff, FilterByParamsNeverEmptiesTheCandidates) {
    IFace* square = Only(Body(RectangleSheet(0, 0, 1, 1)));
    IFace* cylinder10 = FaceOfKind(Body(Cylinder(10, 5)), 1);
    struct Case {
        const char* what;
        IFace* face;
        std::vector<IFace*> candidates;
    };
    const Case cases[] = {
        {"every orientation differs", square,
         {Only(Body(WallSheet(0, 0, 0, 1, 1))), Only(Body(WallSheet(3, 0, 0, 1, 1)))}},
        {"every radius differs", cylinder10,
         {FaceOfKind(Body(Cylinder(12, 5)), 1), FaceOfKind(Body(Cylinder(14, 5)), 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MOD_ENTITY_LIST candidates;
        for (IFace* face : c.candidates)
            candidates.append(face);
        bool simplified = false;
        // FaceKind also reports whether the form is a simplified one, and MakeSurfParams needs
        // that answer together with the kind.
        const int kind = BdfTopoDiffControl::FaceKind(MOD_FACE(c.face), simplified);
        BDiffSurfParams* params = nullptr;
        BdfTopoDiffControl::MakeSurfParams(MOD_FACE(c.face), kind, params, simplified);
        PtrList records;
        BdfTopoDiffControl::MakeParamsList(candidates, records);
        // The filter may shorten records, so this copy keeps the pointers as they were made and
        // each one can be deleted at the end.
        PtrList made = records;
        EXPECT_TRUE(BdfTopoDiffControl::FilterByParams(params, candidates, records));
        EXPECT_EQ(candidates.count(), 2);
        // Records and candidates belong together by index, so both lists must keep the same
        // length.
        EXPECT_EQ(records.GetCount(), 2);
        delete params;
        // The list holds untyped pointers; deleting needs the real type, so the cast is required.
        for (int i = 0; i < made.GetCount(); ++i)
            delete static_cast<BDiffSurfParams*>(made.ItemAt(i));
    }
}

TEST_F(TopoDiff, ChangesOfAPairByKind) {
    IFace* cylinder10 = FaceOfKind(Body(Cylinder(10, 5)), 1);
    IFace* cylinder12 = FaceOfKind(Body(Cylinder(12, 5)), 1);
    // Makes a body from a B-spline copy of the face, so the radii can no longer be read from a
    // cylinder surface directly and have to come from the recognised form.
    auto spline = [this](IFace* face) {
        const TopoDS_Face copy = BSplineCopy(TopoDS::Face(HsBrepFaceOf(face)->Shape()));
        return Only(Body(HsBrepShape{copy, {}}));
    };
    struct Case {
        const char* what;
        IFace* face1;
        IFace* face2;
        const char* changes;
    };
    // Simplified forms are read once a comparison has named its attributes.
    BodyDiffDefineAttribDefs(MOD_FACE(cylinder10).entity().host_entity(), "TopoDiff");
    // Kind 3 appears when the boxes lie apart, and also when nothing else was found to differ, as
    // for the equal spheres. Opposite planes do not count as turned, so they give 3 and not 2. A
    // wall at x = 0.5 cuts the unit square's box and gives "2" alone; at x = 5 it lies outside and
    // gives "23".
    const Case cases[] = {
        {"plane and cylinder", Only(Body(RectangleSheet(0, 0, 1, 1))), cylinder10, "0"},
        {"opposite planes, boxes overlapping", Only(Body(RectangleSheet(0, 0, 1, 1))),
         Only(Body(RectangleSheet(0, 0, 1, 1, 0, true))), "3"},
        {"planes at 90 degrees, boxes overlapping", Only(Body(RectangleSheet(0, 0, 1, 1))),
         Only(Body(WallSheet(0.5, 0, -0.5, 1, 0.5))), "2"},
        {"planes at 90 degrees, boxes apart", Only(Body(RectangleSheet(0, 0, 1, 1))),
         Only(Body(WallSheet(5, 0, -0.5, 1, 0.5))), "23"},
        {"coaxial cylinders of radii 10 and 12", cylinder10, cylinder12, "1"},
        {"spheres of other radii", FaceOfKind(Body(Sphere(1.0)), 2), FaceOfKind(Body(Sphere(1.5)), 2), "1"},
        {"spheres alike", FaceOfKind(Body(Sphere(1.0)), 2), FaceOfKind(Body(Sphere(1.0)), 2), "3"},
        {"B-spline cylinders", spline(cylinder10), spline(cylinder12), "1"},
        {"unrecognisable faces", Only(Body(ExtrudedFace())), Only(Body(ExtrudedFace())), "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BdfTopoDiffData data;
        // The pair is put straight into the list of topology pairs, because that is where
        // ClassifyChanges looks; no tagging or matching is needed beforehand.
        AddPair(data.topologyPairs, c.face1, c.face2, 3);
        EXPECT_TRUE(BdfTopoDiffControl(true, false).ClassifyChanges(data));
        EXPECT_EQ(Changes(data.topologyPairs.ItemAt(0)), c.changes);
    }
}

} // namespace
