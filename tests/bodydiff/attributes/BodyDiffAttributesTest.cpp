// The comparison's attributes on host faces and edges, their definitions, and the
// face pair records a caller receives.
#include "bodydiff/BdfFacePair.h"
#include "bodydiff/FaceDiff.h"
#include "MIL/Common/KMIL/MOD_FACE.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "support/BodyDiffHostTest.h"

namespace {

// Every test here starts from one host box, whose faces sit in m_faces, and from attribute
// definitions made under the tag BodyDiff. The tests address faces by index, so they rely on the
// order in which the host lists a box's faces.
class BodyDiffAttributes : public BodyDiffHostTest {
protected:
    void SetUp() override {
        BodyDiffHostTest::SetUp();
        m_faces = FacesOf(HsBrepFixtures::Box());
        // Attach and Find work through a definition, so the definitions must exist before a test
        // touches an attribute. WithoutPrefixNothingCanBeFound shows what happens otherwise: Find
        // answers null.
        BodyDiffDefineAttribDefs(MOD_FACE(m_faces[0]).entity().host_entity(), "BodyDiff");
    }
    void TearDown() override {
        // Attributes are cleared while their definitions are still held, since a Detach after the
        // release takes nothing off.
        ClearBodyDiffAttributes();
        BodyDiffReleaseAttribDefs();
        BodyDiffHostTest::TearDown();
    }
    MOD_FACE Face(int i) const { return MOD_FACE(m_faces[size_t(i)]); }
    std::vector<IFace*> m_faces;
};

TEST_F(BodyDiffAttributes, FaceListsItsPairsInAttachOrder) {
    FACEDIFF_ATTRIBUTE* empty = FACEDIFF_ATTRIBUTE::Attach(Face(0), nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetPairCount(), 0);
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Find(Face(0)), empty);

    FaceDiff p1(Face(1), Face(2)), p2(Face(1), Face(3)), p3(Face(1), Face(4));
    // Face 1 is the first face of all three pairs, so its one attribute collects all three, while
    // faces 2, 3 and 4 get one each.
    for (FaceDiff* p : {&p1, &p2, &p3})
        p->AttachToFaces();
    FACEDIFF_ATTRIBUTE* a = FACEDIFF_ATTRIBUTE::Find(Face(1));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->GetPairCount(), 3);
    EXPECT_EQ(a->GetPair(0), &p1);
    EXPECT_EQ(a->GetPair(2), &p3);
    // Face 3 stands in one pair only; p2 is ambiguous because its other face, 1, stands in three.
    EXPECT_TRUE(p2.IsAmbiguous());
    // The list closes up on removal: p3 moves from index 2 to index 1, so an index held across a
    // detach goes stale.
    p2.DetachFromFaces();
    ASSERT_EQ(a->GetPairCount(), 2);
    EXPECT_EQ(a->GetPair(1), &p3);
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Find(Face(3))->GetPairCount(), 0) << "the attribute stays, empty";
}

TEST_F(BodyDiffAttributes, DetachWithoutDeleteLeavesTheObjectUntied) {
    FACEDIFF_ATTRIBUTE* a = FACEDIFF_ATTRIBUTE::Attach(Face(0), nullptr);
    // With false, Detach takes the value off the face but leaves the object alive. The test then
    // holds the last pointer and must delete it, which brings the count from 1 to 0.
    FACEDIFF_ATTRIBUTE::Detach(Face(0), false);
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Find(Face(0)), nullptr);
    EXPECT_EQ(BodyDiffAttributeCount(), 1) << "still alive";
    delete a;
    EXPECT_EQ(BodyDiffAttributeCount(), 0);
}

TEST_F(BodyDiffAttributes, ClearingABodyTakesEveryValueOffItAndLeavesTheObjects) {
    IBody* box = Face(0).body().host_body();
    MDLEntityList edges;
    Face(0).edges(edges);
    const MOD_EDGE edge(static_cast<IEdge*>(edges.GetAt(0)));
    FACEDIFF_ATTRIBUTE::Attach(Face(0), nullptr);
    EDGE_RESOLVED_ATTRIBUTE::Mark(Face(1));
    BDF_FACEDIFF_ATTRIBUTE::Attach(Face(2), nullptr);
    (new EdgeDiff(edge, MOD_EDGE()))->Attach();
    IFace* elsewhere = FacesOf(HsBrepFixtures::Box())[0];
    FACEDIFF_ATTRIBUTE::Attach(MOD_FACE(elsewhere), nullptr);
    // The four values are those on faces 0, 1 and 2 and on the one edge. The edge record has a
    // null second edge, so it hangs on a single edge; the fifth attribute sits on another body.
    ASSERT_EQ(HsBrepCompareFixtures::AttributeValueCount(box), 4);

    BodyDiffClearBodyAttributes(box);
    EXPECT_EQ(HsBrepCompareFixtures::AttributeValueCount(box), 0);
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Find(Face(0)), nullptr);
    EXPECT_EQ(EDGE_RESOLVED_ATTRIBUTE::Find(Face(1)), nullptr);
    EXPECT_EQ(BDF_FACEDIFF_ATTRIBUTE::Find(Face(2)), nullptr);
    EXPECT_EQ(EDGEDIFF_ATTRIBUTE::Find(edge), nullptr);
    EXPECT_NE(FACEDIFF_ATTRIBUTE::Find(MOD_FACE(elsewhere)), nullptr) << "another body keeps its value";
    // All four objects from the box and the one elsewhere still count, so clearing a body only
    // unties them and their deletion is left to others.
    EXPECT_EQ(BodyDiffAttributeCount(), 5) << "nothing deleted";
}

TEST_F(BodyDiffAttributes, SecondMarkAddsNothing) {
    EDGE_RESOLVED_ATTRIBUTE::Mark(Face(0));
    EDGE_RESOLVED_ATTRIBUTE* first = EDGE_RESOLVED_ATTRIBUTE::Find(Face(0));
    EDGE_RESOLVED_ATTRIBUTE::Mark(Face(0));
    EXPECT_EQ(EDGE_RESOLVED_ATTRIBUTE::Find(Face(0)), first);
    EXPECT_EQ(BodyDiffAttributeCount(), 1);
}

TEST_F(BodyDiffAttributes, DefinitionsAreMadeOnceAndReusedAfterRelease) {
    const MOD_ATTRIB_DEF* made = FACEDIFF_ATTRIBUTE::Definition().Get();
    ASSERT_NE(made, nullptr);
    // Defining again from another face while the definition is held must keep the same pointer.
    FACEDIFF_ATTRIBUTE::Define(Face(1).entity());
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Definition().Get(), made);
    BodyDiffReleaseAttribDefs();
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Definition().Get(), nullptr);
    // The release only drops the pointer held on this side. Defining anew under a different tag
    // gets the same host definition back, because the prefix, and with it the name, is still the
    // first one.
    BodyDiffDefineAttribDefs(Face(2).entity().host_entity(), "Other");
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Definition().Get(), made) << "the host keeps definitions: reuse, no new name";
    EXPECT_STREQ(GetAttribNamePrefix(), "BodyDiff") << "the first tag stays the prefix";
}

TEST_F(BodyDiffAttributes, ResultTagsCannotBeDetachedOnceReleased) {
    BDF_FACEDIFF_ATTRIBUTE* tag = BDF_FACEDIFF_ATTRIBUTE::Attach(Face(0), nullptr);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetStatus(), 0);
    BodyDiffReleaseAttribDefs();
    // Delete is asked for, yet the object survives: Detach looks the value up through the
    // definition, which is gone.
    BDF_FACEDIFF_ATTRIBUTE::Detach(Face(0), true);
    EXPECT_EQ(BodyDiffAttributeCount(), 1) << "nothing detached without the definition";
}

TEST_F(BodyDiffAttributes, EdgeRecordsHangOnBothEdges) {
    MDLEntityList edges;
    Face(0).edges(edges);
    const MOD_EDGE e1(static_cast<IEdge*>(edges.GetAt(0))), e2(static_cast<IEdge*>(edges.GetAt(1)));
    auto* r1 = new EdgeDiff(e1, e2);
    auto* r2 = new EdgeDiff(e1, MOD_EDGE());
    EXPECT_EQ(r1->GetKind(), 3u);
    r1->Attach();
    r2->Attach();
    ASSERT_NE(EDGEDIFF_ATTRIBUTE::Find(e1), nullptr);
    // Edge e1 is in both records and so lists 2; e2 is only in r1 and lists 1.
    EXPECT_EQ(EDGEDIFF_ATTRIBUTE::Find(e1)->GetRecordCount(), 2);
    EXPECT_EQ(EDGEDIFF_ATTRIBUTE::Find(e2)->GetRecordCount(), 1);
    // RemoveRecord answers whether the record was in the list, so the second call is false. It
    // does not delete the record, which the test does itself once no edge lists it.
    EXPECT_TRUE(EDGEDIFF_ATTRIBUTE::Find(e1)->RemoveRecord(r2));
    EXPECT_FALSE(EDGEDIFF_ATTRIBUTE::Find(e1)->RemoveRecord(r2));
    delete r2;
    // The records still hung on edges go with the attributes.
    ClearBodyDiffAttributes();
    EXPECT_EQ(EDGEDIFF_ATTRIBUTE::Find(e1), nullptr);
}

TEST_F(BodyDiffAttributes, WithoutPrefixNothingCanBeFound) {
    // The reset undoes what SetUp defined, prefix included, so the Define that follows has no name
    // to work with and leaves the definition null.
    ResetBodyDiffState();
    FACEDIFF_ATTRIBUTE::Define(Face(0).entity());
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Definition().Get(), nullptr);
    FACEDIFF_ATTRIBUTE::Attach(Face(0), nullptr);
    EXPECT_EQ(FACEDIFF_ATTRIBUTE::Find(Face(0)), nullptr);
}

TEST_F(BodyDiffAttributes, FacePairRecordSlots) {
    // The constructor's argument is the state that GetState later hands back.
    BdfFacePair one(1);
    BDiffResult r;
    one.AddFace1(r, m_faces[0]);
    one.AddFace2(r, m_faces[1]);
    IFace* face = nullptr;
    one.GetFace1(r, face);
    EXPECT_TRUE(r.IsOk());
    EXPECT_EQ(face, m_faces[0]);
    one.GetFace2(r, face);
    EXPECT_EQ(face, m_faces[1]);
    int state = 0;
    one.GetState(r, state);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(one.GetMark(), 0u);

    BdfFacePair split(0);
    split.AddFace1(r, m_faces[2]);
    split.AddFace1(r, m_faces[3]);
    face = nullptr;
    split.GetFace1(r, face);
    // The single-face getter needs exactly one face on its side. With two it answers 201 and does
    // not write the output, which is why face is set to null beforehand.
    EXPECT_EQ(r.GetNumber(), 201);
    EXPECT_EQ(face, nullptr) << "untouched";
    BdfFaceList all;
    split.GetFaces1(r, all);
    // The result held 201 from the call before and is ok now, so each getter writes its own
    // outcome.
    EXPECT_TRUE(r.IsOk());
    ASSERT_EQ(all.GetCount(), 2);
    EXPECT_EQ(all.ItemAt(0), m_faces[2]);
    EXPECT_EQ(all.ItemAt(1), m_faces[3]);
    BdfFaceList none;
    split.GetFaces2(r, none);
    // An empty side answers 201 as well, and the caller's list stays empty.
    EXPECT_EQ(r.GetNumber(), 201);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(BodyDiffAttributes, FacePairRecordTestsReadTheResultTags) {
    BdfFacePair p(1), q(2);
    BDiffResult r;
    p.AddFace1(r, m_faces[0]);
    p.AddFace2(r, m_faces[1]);
    q.AddFace1(r, m_faces[2]);
    q.AddFace2(r, m_faces[1]);
    BDF_FACEDIFF_ATTRIBUTE::Attach(Face(0), &p);
    // Face 1 is tagged with both p and q, which alone makes p ambiguous although face 0 has only
    // p.
    BDF_FACEDIFF_ATTRIBUTE::Attach(Face(1), &p)->AddPair(&q);
    EXPECT_TRUE(p.IsAmbiguous()) << "face 2 stands in a second pair";
    EXPECT_FALSE(p.EdgeCountsDiffer());
    // The box's faces 0 and 1 are opposite: the other four are the neighbours of both.
    for (int i = 2; i < int(m_faces.size()); ++i)
        BDF_FACEDIFF_ATTRIBUTE::Attach(Face(i), &q);
    EXPECT_TRUE(p.NeighboursPaired());
    BDF_FACEDIFF_ATTRIBUTE::Detach(Face(2), true);
    // Face 2 carries a tag again, but one without a pair, and a tag alone does not count as
    // paired.
    BDF_FACEDIFF_ATTRIBUTE::Attach(Face(2), nullptr);
    EXPECT_FALSE(p.NeighboursPaired()) << "a neighbour found on one side only";
}

} // namespace
