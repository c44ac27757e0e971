// Comparison by faces: a feature's own faces, the own-face comparison at the
// feature's tree position (which it leaves where it found it), the base geometry
// comparison, and the shared vertex and flag-with-count steps.
#include "addin/CKvPartDoc.h"
#include <gtest/gtest.h>

#include "AdapterTestSupport.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "support/BodyDiffSeam.h"
#include "support/FaceListFeature.h"

namespace {

using OwnFaces = AdapterTest;

// Asks the host for the owner of each returned face, so the check does not rest on the count of
// four alone.
TEST_F(OwnFaces, FeatureFacesAreItsOwn) {
    auto model = Model(L"Fillet1");
    LONG count = -1;
    IFace** faces = nullptr;
    ASSERT_TRUE(model->GetAdapter()->GetOwnFaces(&count, &faces));
    ASSERT_EQ(count, 4);
    ASSERT_NE(faces, nullptr);
    for (LONG i = 0; i < count; ++i) {
        IFeature* owner = nullptr;
        faces[i]->IGetFeature(&owner);
        EXPECT_EQ(owner, static_cast<IFeature*>(Feature(L"Fillet1")));
        if (owner) owner->Release();
    }
    // The array and its faces are handed over to the caller, who gives them back together through
    // this call.
    modKvFeature::ReleaseFaceArray(faces, count);
}

TEST_F(OwnFaces, FacesOfAnotherFeatureAreDroppedAndFacesWithoutOwnerKept) {
    IFace* holeFace = nullptr;
    LONG filled = 0;
    Feature(L"Hole1")->GetFaces(1, &holeFace, &filled);
    ASSERT_EQ(filled, 1);
    // A body built apart from any document has faces that no feature owns, which is the case a
    // real part feature cannot supply here.
    IBody* loose = HsBrepFixtures::NewBody(HsBrepFixtures::Box());
    IFace* looseFace = nullptr;
    loose->IGetFirstFace(&looseFace);
    ASSERT_NE(looseFace, nullptr);
    {
        // This feature lists two faces as its own: one that belongs to Hole1 and one without an
        // owner. Filtering by owner must drop the first and keep the second, which leaves a count
        // of one.
        FaceListFeature listed(L"Listed", L"Fake", {holeFace, looseFace});
        modUnsupportedFeat model(&listed, nullptr);
        LONG count = -1;
        IFace** faces = nullptr;
        ASSERT_TRUE(model.GetAdapter()->GetOwnFaces(&count, &faces));
        ASSERT_EQ(count, 1);
        EXPECT_EQ(faces[0], looseFace);
        modKvFeature::ReleaseFaceArray(faces, count);
        // Model and feature go before the faces do.
        model.SetHostFeature(nullptr);
    }
    // The test's own references are still held after ReleaseFaceArray, because the returned array
    // had references of its own.
    looseFace->Release();
    holeFace->Release();
    loose->Release();
}

TEST_F(OwnFaces, NoFacesGiveAnEmptyList) {
    Feature(L"Fillet1")->SetSuppressedIn(L"Default", true);
    // The suppression reaches the geometry only with a rebuild, so the model is made after it.
    plate_->Rebuild();
    auto model = Model(L"Fillet1");
    LONG count = -1;
    // A non-null start value makes sure the call itself sets the pointer to null. Having no faces
    // is still a success.
    IFace** faces = reinterpret_cast<IFace**>(&count);
    EXPECT_TRUE(model->GetAdapter()->GetOwnFaces(&count, &faces));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(faces, nullptr);
}

// Fixture with two copies of the plate, for comparisons that have to move the tree of each side's
// document.
class OwnFaceComparison : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        other_ = OpenPlate(L"C:\\m\\Other.krvprt");
    }
    HsDocument* other_ = nullptr;
};

TEST_F(OwnFaceComparison, SameFeaturesInTwoPartsMatchAndBothTreesGoBackWhereTheyWere) {
    // The first tree already stands before Fillet1, whereas the second stands at its end. The
    // comparison has to put each back to its own starting point, not simply to the end.
    plate_->SetRollback(kvTreeBefore, L"Fillet1");
    auto mine = Model(L"Extrude1");
    auto theirs = Model(L"Extrude1", other_);
    OwnedReport report;
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(theirs.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // Equal face counts lead to a single run of the body comparison, which decides the result.
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 1);
    EXPECT_EQ(plate_->RolledBackFrom(), Feature(L"Fillet1"));
    EXPECT_EQ(other_->RolledBackFrom(), nullptr);
}

TEST_F(OwnFaceComparison, DifferentFaceCountsReportBothCounts) {
    auto hole = Model(L"Hole1");
    auto fillet = Model(L"Fillet1", other_);
    OwnedReport report;
    EXPECT_EQ(hole->GetAdapter()->CompareOwnFaces(fillet.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"1 faces", L"4 faces", L"M40", L""}));
    // One face against four already settles the result, so the body comparison is never asked. The
    // trees must still be back at their end afterwards.
    EXPECT_EQ(BodyDiffDouble::Instance().compareCalls, 0);
    EXPECT_EQ(plate_->RolledBackFrom(), nullptr);
    EXPECT_EQ(other_->RolledBackFrom(), nullptr);
}

TEST_F(OwnFaceComparison, FacesThatDifferGiveTheFaceSetEntry) {
    // The scripted outcome leaves all faces unmatched on both sides. The counts are equal at four,
    // so the comparison gets as far as this script.
    BodyDiffDouble::Instance().script = [](LONG count1, IFace**, LONG, IFace**) {
        BodyDiffOutcome out;
        out.only1 = out.only2 = count1;
        return out;
    };
    auto mine = Model(L"Fillet1");
    auto theirs = Model(L"Fillet1", other_);
    OwnedReport report;
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(theirs.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    // With equal counts there are no numbers to show, so both sides carry a dash and the second
    // label M39 is filled in.
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M40", L"M39"}));
}

TEST_F(OwnFaceComparison, FeaturesOfOneDocumentTakeTheirFacesAtTheirOwnPosition) {
    // Every face set the engine sees pairs off completely.
    BodyDiffDouble::Instance().script = [](LONG count1, IFace**, LONG count2, IFace**) {
        BodyDiffOutcome out;
        // With 4 and 1 faces this gives one match and three left over on the first side; with
        // equal counts nothing is left over.
        out.matched = count1 < count2 ? count1 : count2;
        out.only1 = count1 - out.matched;
        out.only2 = count2 - out.matched;
        return out;
    };
    // A part with two holes of equal size at different places, so that both features have a face
    // but stand at different positions in one tree.
    HsDocument* holes = fx_->OpenPart(L"C:\\m\\Holes.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Hole2", L"Hole");
    });
    holes->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(0.1, 0.08, 0.06)},
                                {L"Hole1", HsBrepSteps::Hole(0.03, 0.04, 0.01)},
                                {L"Hole2", HsBrepSteps::Hole(0.07, 0.04, 0.01)}}));
    holes->Rebuild();
    Wrap(holes);
    auto second = Model(L"Hole2", holes);
    auto first = Model(L"Hole1", holes);
    // Standing after Hole1 the tree has rolled Hole2 back; its face is taken before.
    EXPECT_EQ(second->GetAdapter()->CompareOwnFaces(first.get(), nullptr), 1.0);
    // The order of the two sides must not matter: the earlier feature on the left has to give the
    // same result as the later one.
    EXPECT_EQ(first->GetAdapter()->CompareOwnFaces(second.get(), nullptr), 1.0);
    auto fillet = Model(L"Fillet1");
    // Fillet1 and Hole1 also share a document, but 4 faces against 1 cannot match, even with a
    // script that pairs off what it can.
    EXPECT_EQ(fillet->GetAdapter()->CompareOwnFaces(Model(L"Hole1").get(), nullptr), 0.0);
    EXPECT_EQ(holes->RolledBackFrom(), nullptr);
}

TEST_F(OwnFaceComparison, FeaturesWithoutFacesMatchAndTheTreesStay) {
    HsDocument* bare = fx_->OpenPart(L"C:\\m\\Bare.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Ref1", L"RefPlane").Feature(L"Ref2", L"RefPlane");
    });
    Wrap(bare);
    // The tree starts before Ref2, which is itself one of the compared features. It has to stand
    // there again at the end, although neither side has faces to offer.
    bare->SetRollback(kvTreeBefore, L"Ref2");
    auto first = Model(L"Ref1", bare);
    auto second = Model(L"Ref2", bare);
    EXPECT_EQ(first->GetAdapter()->CompareOwnFaces(second.get(), nullptr), 1.0);
    EXPECT_EQ(bare->RolledBackFrom(), bare->FindFeatureByName(L"Ref2"));
}

TEST_F(OwnFaceComparison, SuppressedMissingOrUnmovableSides) {
    auto mine = Model(L"Fillet1");
    auto theirs = Model(L"Fillet1", other_);
    // This model has no host feature. It must give 0.0 on either side, just like a null model.
    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(nullptr, nullptr), 0.0);
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(&criteria, nullptr), 0.0);
    EXPECT_EQ(criteria.GetAdapter()->CompareOwnFaces(mine.get(), nullptr), 0.0);

    // A side whose tree cannot be moved counts no faces.
    HsFaults::Instance().Arm("IKvFeatureManager::SetTreePosition", 2);
    // Both fillets have four faces, so the 0.0 can only come from the tree that failed to move.
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(theirs.get(), nullptr), 0.0);
    HsFaults::Instance().Clear();

    Feature(L"Fillet1", other_)->SetSuppressedIn(L"Default", true);
    EXPECT_EQ(mine->GetAdapter()->CompareOwnFaces(theirs.get(), nullptr), 1.0);
    // A suppressed side is settled as a match without moving either tree, so the four faces on the
    // other side are never counted.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvFeatureManager::SetTreePosition"), 0);
}

using BaseGeometry = AdapterTest;

// IndexOwnFaces has not run on either model, so both have zero recorded faces and a fillet matches
// a hole. A model without a feature gives 0.0, yet adds nothing to the report.
TEST_F(BaseGeometry, FeaturesWithoutRecordedFacesMatch) {
    auto fillet = Model(L"Fillet1");
    auto hole = Model(L"Hole1");
    modUnsupportedFeat criteria(nullptr, nullptr);
    OwnedReport report;
    EXPECT_EQ(fillet->CompareGeometry(hole.get(), &report.list), 1.0);
    EXPECT_EQ(fillet->CompareGeometry(&criteria, &report.list), 0.0);
    EXPECT_EQ(criteria.CompareGeometry(fillet.get(), &report.list), 0.0);
    EXPECT_EQ(report.Size(), 0);
}

TEST_F(BaseGeometry, RecordedFacesMissingFromTheDocumentsListsDoNotMatch) {
    auto fillet = Model(L"Fillet1");
    auto hole = Model(L"Hole1");
    // Recording is a separate step that fills the own-face count. The fillet now has 4 and the
    // hole still 0, which is a reported difference.
    fillet->GetAdapter()->IndexOwnFaces();
    EXPECT_EQ(fillet->GetAdapter()->GetOwnFaceCount(), 4);
    OwnedReport report;
    EXPECT_EQ(fillet->CompareGeometry(hole.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M40");
    EXPECT_EQ(report.Label2(0), L"M39");

    auto again = Model(L"Fillet1");
    again->GetAdapter()->IndexOwnFaces();
    IFace** faces = nullptr;
    // The faces are recorded, but the part's body faces were never collected, so there is no list
    // to find them in. The call fails and sets the pointer to null.
    EXPECT_FALSE(again->GetAdapter()->GetIndexedFaces(again.get(), &faces));
    EXPECT_EQ(faces, nullptr);
    // Equal counts whose faces cannot be had: 0.0, and no face-set difference to report.
    report.Clear();
    EXPECT_EQ(fillet->CompareGeometry(again.get(), &report.list), 0.0);
    EXPECT_EQ(report.Size(), 0);
}

TEST_F(BaseGeometry, OwnFacesAreFoundInTheCollectedBodyFacesByTheirIdentityTest) {
    auto* part = dynamic_cast<CKvPartDoc*>(app_->FindDocByModel(HostDoc(plate_)));
    ASSERT_NE(part, nullptr);
    // The collection has to come before IndexOwnFaces, which looks up the feature's faces in the
    // lists built here.
    ASSERT_TRUE(part->CollectBodyFaces());
    NRFpArray<IFace*> bodyFaces, copyFaces;
    part->GetBodyFaces(bodyFaces);
    part->GetCopyFaces(copyFaces);
    ASSERT_GT(bodyFaces.GetSize(), 0);
    // The lists of body faces and copied faces have the same length, so a face found in one can be
    // answered by its counterpart in the other.
    EXPECT_EQ(copyFaces.GetSize(), bodyFaces.GetSize());

    auto fillet = Model(L"Fillet1");
    fillet->GetAdapter()->IndexOwnFaces();
    ASSERT_EQ(fillet->GetAdapter()->GetOwnFaceCount(), 4);
    // The faces are recognised by the host's own identity test rather than by comparing pointers.
    EXPECT_GT(HsFaults::Instance().CallCount("IFace::IsSame"), 0);
    IFace** faces = nullptr;
    // In contrast to the previous test the lists exist, so the lookup succeeds and returns four
    // faces with a reference each.
    ASSERT_TRUE(fillet->GetAdapter()->GetIndexedFaces(fillet.get(), &faces));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        bool fromCopy = false; // the copy's face stands in for the own face
        for (int j = 0; j < copyFaces.GetSize(); ++j)
            fromCopy = fromCopy || copyFaces.GetAt(j) == faces[i];
        EXPECT_TRUE(fromCopy);
        faces[i]->Release();
    }
    // The array itself belongs to the caller too and goes after its faces have been released.
    delete[] faces;
}

using SharedSteps = AdapterTest;

TEST_F(SharedSteps, VerticesCompareByTheirPoints) {
    // Two bodies made from the same description have different vertex objects at equal points, so
    // a match shows that coordinates are compared.
    IBody* box = HsBrepFixtures::NewBody(HsBrepFixtures::Box());
    IBody* same = HsBrepFixtures::NewBody(HsBrepFixtures::Box());
    IVertex* v[2] = {};
    IBody* bodies[2] = {box, same};
    for (int i = 0; i < 2; ++i) {
        IFace* face = nullptr;
        bodies[i]->IGetFirstFace(&face);
        IEdge* edge = nullptr;
        LONG written = 0;
        face->GetEdges(1, &edge, &written);
        edge->IGetStartVertex(&v[i]);
        edge->Release();
        face->Release();
    }
    auto model = Model(L"Hole1");
    modKvFeature* adapter = model->GetAdapter();
    double compared = 0.0, matched = 0.0;
    // The number 500 becomes the label M500 when the points differ. Here they agree, and the
    // missing report does no harm.
    adapter->CompareVertexObjects(v[0], v[1], 500, nullptr, &compared, &matched);
    EXPECT_EQ(compared, 1.0);
    EXPECT_EQ(matched, 1.0);
    // Another corner of the box is another point.
    IVertex* corner = nullptr;
    IEdge* edge = nullptr;
    IFace* face = nullptr;
    same->IGetFirstFace(&face);
    LONG written = 0;
    face->GetEdges(1, &edge, &written);
    edge->IGetEndVertex(&corner);
    OwnedReport report;
    // The counters go on from the first call: compared rises from 1 to 2 while matched stays at 1.
    adapter->CompareVertexObjects(v[0], corner, 500, &report.list, &compared, &matched);
    EXPECT_EQ(compared, 2.0);
    EXPECT_EQ(matched, 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M500", L""}));
    EXPECT_EQ(report.At(0)->tag, 9);
    corner->Release();
    edge->Release();
    face->Release();
    // Starting from 1 shows that the next two calls neither add to the count nor reset it.
    compared = matched = 1.0;
    // Objects that are no vertices, and missing objects, count nothing.
    adapter->CompareVertexObjects(static_cast<IFeature*>(Feature(L"Hole1")), v[1], 500, nullptr, &compared,
                                  &matched);
    adapter->CompareVertexObjects(nullptr, v[1], 500, nullptr, &compared, &matched);
    EXPECT_EQ(compared, 1.0);
    for (IVertex* vertex : v)
        vertex->Release();
    box->Release();
    same->Release();
}

TEST_F(SharedSteps, FlagWithCountComparesTheCountOnlyWhenBothFlagsAreSet) {
    struct Case {
        bool flag1, flag2;
        long count1, count2;
        double compared, matched;
        Entry entry; // empty when nothing is reported
    };
    // The flags are always one comparison, and the counts a second one only if both flags are set.
    // So 2 against 3 with both set gives 2 compared and 1 matched. With one flag set, equal counts
    // do not help and the result is 1 and 0. With both clear, 2 against 5 goes unnoticed.
    const Case cases[] = {
        {true, true, 2, 2, 2, 2, {}},
        {true, true, 2, 3, 2, 1, {L"2", L"3", L"M779", L"M791"}},
        {true, false, 2, 2, 1, 0, {L"M777", L"M776", L"M778", L""}},
        {false, false, 2, 5, 1, 1, {}},
    };
    auto model = Model(L"Hole1");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag1 << c.flag2 << c.count1 << c.count2);
        OwnedReport report;
        double compared = 0.0, matched = 0.0;
        model->GetAdapter()->CompareFlagWithCount(c.flag1, c.flag2, c.count1, c.count2, &report.list,
                                                  &compared, &matched);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(matched, c.matched);
        // At most one entry is expected, since the counts are not looked at once the flags differ.
        ASSERT_EQ(report.Size(), c.entry.empty() ? 0 : 1);
        if (!c.entry.empty()) {
            EXPECT_EQ(report.Entry(0), c.entry);
        }
    }
}

} // namespace
