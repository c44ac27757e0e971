// The dome, draft and rib adapters on features the kernel builds: reads, the
// writes, copies, comparisons and the volume a Modify changes.
#include <cmath>

#include "adapters/modKvDome.h"
#include "adapters/modKvDraft.h"
#include "adapters/modKvRib.h"
#include "model/modDome.h"
#include "model/modDraft.h"
#include "model/modRib.h"
#include "support/AdapterPartTest.h"

namespace {

using Entry = std::vector<std::wstring>;

// Radius and height of the round boss that carries the dome.
constexpr double kR = 0.01, kH = 0.01;

double CapVolume(double h) {
    return M_PI * h * (3 * kR * kR + h * h) / 6;
}

class DomeTest : public AdapterPartTest {
protected:
    // A round boss on the box's top face and a dome of height h on its top.
    HsDocument* DomedPart(double h) {
        return MakeWrappedPart(
            [&](HsPartBuilder& p) {
                // The boss has to come before the dome, whose face is picked at the height kZ + kH
                // and exists only once the boss is built.
                p.Feature(L"Boss2", L"Boss", {{"Depth1", kH}, {"EndCondition1", 0}})
                    .ProfileSketch(L"Sketch2", [](HsSketch& s) {
                        s.SetTransform(TopFace());
                        s.AddCurve(HsFixtures::Circle(0.05, 0.04, kR));
                    });
                // The edge reference is a vertical edge of the box. It does not depend on h, so
                // two parts with different dome heights still agree in it and differ in the domed
                // face alone.
                p.Feature(L"Dome1", L"Dome",
                          {{"Param1", true},
                           {"Param2", false},
                           {"Distance", h},
                           {"Faces", HsLocators{HsFixtures::FaceAt(0.05, 0.04, kZ + kH)}},
                           {"EdgeReference", HsFixtures::EdgeAt(0, 0, kZ / 2)}});
            });
    }
};

TEST_F(DomeTest, ModifyingTheDistanceChangesTheVolumeAndARefusedOneIsRestored) {
    DomedPart(0.005);
    const double boss = kBoxVolume + M_PI * kR * kR * kH;
    EXPECT_NEAR(Volume(), boss + CapVolume(0.005), 1e-9);
    auto model = ModelOf<modDome>(L"Dome1");
    modKvDome* a = Adapter<modKvDome>(model);
    EXPECT_EQ(a->GetDistance().value, 0.005);
    a->SetDistance(modParam<double>(0.008, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), boss + CapVolume(0.008), 1e-9);
    // A zero height is refused. Setting 0.005 again is enough to recover, since the adapter stays
    // usable after a failed write.
    a->SetDistance(modParam<double>(0.0, 3));
    EXPECT_FALSE(a->WriteDefinition());
    a->SetDistance(modParam<double>(0.005, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), boss + CapVolume(0.005), 1e-9);
    EXPECT_TRUE(a->Suppress());
    // Suppressing the dome leaves the boss in place, so the volume falls to the box plus the boss
    // and not to the bare box.
    EXPECT_NEAR(Volume(), boss, 1e-9);
}

TEST_F(DomeTest, AFailedPutEndsTheWriteBeforeTheModify) {
    DomedPart(0.005);
    for (const char* op : {"Dome::PutParam1", "Dome::PutParam2", "Dome::PutDistance", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        auto model = ModelOf<modDome>(L"Dome1");
        modKvDome* a = Adapter<modKvDome>(model);
        a->SetDistance(modParam<double>(0.008, 3));
        // Clear goes before Arm because it removes armed faults as well as counts. It also comes
        // after the model is made, so the count below covers this write alone.
        HsFaults::Instance().Clear();
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        // A failed put must stop the write before anything is applied, so the count is 0. When the
        // apply itself fails, that call is still counted, which gives 1.
        EXPECT_EQ(Calls("IFeature::ApplyDefinition"), std::string(op) == "IFeature::ApplyDefinition" ? 1 : 0);
        HsFaults::Instance().Clear();
        EXPECT_EQ(Committed(L"Dome1").Double("Distance"), 0.005);
    }
}

TEST_F(DomeTest, GeometryComparesReferencesAndFaces) {
    HsDocument* one = DomedPart(0.005);
    HsDocument* same = DomedPart(0.005);
    HsDocument* two = DomedPart(0.008);
    auto a = ModelOf<modDome>(L"Dome1", one), b = ModelOf<modDome>(L"Dome1", two);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    OwnedReport report;
    // The model made inside the call lives until the whole statement ends, so the raw pointer
    // taken from it is valid during the comparison.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(ModelOf<modDome>(L"Dome1", same).get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // The same edge reference and no sketch references, but the domed faces differ in height.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M16", L"M17"}));
    // A flagged sub-object on either side answers 1.0 before any access is asked.
    two->FindFeatureByName(L"Dome1")->AddSubObject(true, nullptr);
    // The comparisons above asked for access, so the counters are cleared to let the zero below
    // speak for these two calls, one from each side.
    HsFaults::Instance().Clear();
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(b->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    EXPECT_EQ(Calls("IKvFeatureDefinition::AccessSelections"), 0);
    // Refused access compares as different.
    HsFaults::Instance().Arm("IKvFeatureDefinition::AccessSelections", 1);
    // A model compared with itself would score 1.0, so the 0.0 comes from the refused access
    // alone.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 0.0);
    HsFaults::Instance().Clear();
    // A side without the extended interface has no faces: counts 0 and 1 differ.
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvDomeDataEx), 2, HsFault::NullObject);
    report.Clear();
    // The same adapter stands on both sides and the fault hits the second query, so one side has
    // its face and the other has none. That gives two entries, one for the counts and one for the
    // faces.
    EXPECT_DOUBLE_EQ(Adapter<modKvDome>(a)->CompareFaces(Adapter<modKvDome>(a), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Label(0), L"");  // message 1305 has no text here
    EXPECT_EQ(report.Entry(1), (Entry{L"-", L"-", L"M16", L"M17"}));
}

TEST_F(DomeTest, OnlyOneEdgeReferenceComparesAsDifferent) {
    HsDocument* one = DomedPart(0.005);
    HsDocument* two = MakeWrappedPart(
        [](HsPartBuilder& p) {
            // This dome has no edge reference and an empty face list, so it differs from the first
            // part in the reference, the face count and the faces.
            p.Feature(L"Dome1", L"Dome", {{"Distance", 0.005}, {"Faces", HsLocators{}}});
        });
    auto a = ModelOf<modDome>(L"Dome1", one), b = ModelOf<modDome>(L"Dome1", two);
    OwnedReport report;
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 0.0);
    // The edge reference on one side only, then the face counts 1 and 0 (label 1305
    // has no text here) and the faces.
    ASSERT_EQ(report.Size(), 3);
    EXPECT_EQ(report.Entry(0), (Entry{L"M1149", L"M1146", L"M1148", L""}));
    EXPECT_EQ(report.Entry(2), (Entry{L"-", L"-", L"M16", L"M17"}));
}

TEST_F(DomeTest, ASketchAgainstASketchPointDiffersInKind) {
    HsDocument* part = DomedPart(0.005);
    // The sketch is taken from the boss, which owns it as its first sub-feature, so the part needs
    // no further sketch for the reference.
    HsFeature* sketchFeature = part->FindFeatureByName(L"Boss2")->SubFeatures().front().get();
    // The dynamic cast leads from the interface back to the kernel's own class and gives null for
    // an object of another class, which the next check catches before the pointer is used.
    auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(sketchFeature->SpecificObject()));
    ASSERT_NE(sketch, nullptr);
    HsSketchPoint* point = sketch->AddPoint({0.05, 0.04, 0});
    HsDocument* other = DomedPart(0.005);
    // The reference is stored as IDispatch, and the inner cast names the interface it is taken
    // through: ISketch here and ISketchPoint below. Both are set before the models are made, so
    // the adapters find them when they read.
    part->FindFeatureByName(L"Dome1")->Values().Set("SketchReference", static_cast<IDispatch*>(static_cast<ISketch*>(sketch)));
    other->FindFeatureByName(L"Dome1")->Values().Set("SketchReference", static_cast<IDispatch*>(static_cast<ISketchPoint*>(point)));
    auto a = ModelOf<modDome>(L"Dome1", part), b = ModelOf<modDome>(L"Dome1", other);
    OwnedReport report;
    // The point belongs to the first part's sketch although the second part's dome refers to it.
    // The kinds already differ, sketch against point, and that gives the single entry.
    EXPECT_FALSE(Adapter<modKvDome>(a)->CompareSketchReference(Adapter<modKvDome>(b), &report.list));
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M866", L"M868", L"M1169", L""}));
    EXPECT_TRUE(Adapter<modKvDome>(a)->CompareSketchReference(Adapter<modKvDome>(a), nullptr));
}

TEST_F(DomeTest, ParametersCountOnlyWhatTheCriterionSets) {
    DomedPart(0.005);
    auto model = ModelOf<modDome>(L"Dome1");
    auto criteria = Criteria<modDome>();
    modKvDome* k = Adapter<modKvDome>(criteria);
    // With both options at condition 0 the distance is the only test, so the score can be just 1.0
    // for 0.005 or 0.0 for 0.004.
    k->SetParam1(modParam<bool>(false, 0));
    k->SetParam2(modParam<bool>(false, 0));
    k->SetDistance(modParam<double>(0.005, 3));
    EXPECT_DOUBLE_EQ(k->CompareParameters(model.get(), nullptr), 1.0);
    k->SetDistance(modParam<double>(0.004, 3));
    EXPECT_DOUBLE_EQ(k->CompareParameters(model.get(), nullptr), 0.0);
    // The two options as read (option 1 on, option 2 off), each against a criterion.
    struct Case {
        bool option1, option2;
        double score;
        std::vector<std::wstring> labels;
    };
    // The dome has option 1 on and option 2 off. A criterion of on and on matches one of the two,
    // scores 0.5 and reports M14; off and off misses the first instead and reports M13.
    for (const Case& c : {Case{true, false, 1.0, {}}, Case{true, true, 0.5, {L"M14"}},
                          Case{false, false, 0.5, {L"M13"}}}) {
        SCOPED_TRACE(testing::Message() << c.option1 << c.option2);
        k->SetParam1(modParam<bool>(c.option1, 3));
        k->SetParam2(modParam<bool>(c.option2, 3));
        // The distance is taken out again, or it would count as a third test and the halves would
        // become thirds.
        k->SetDistance(modParam<double>(0.0, 0));
        OwnedReport report;
        EXPECT_DOUBLE_EQ(k->CompareParameters(model.get(), &report.list), c.score);
        std::vector<std::wstring> labels;
        for (int i = 0; i < report.Size(); ++i)
            labels.push_back(report.Label(i));
        EXPECT_EQ(labels, c.labels);
    }
    EXPECT_EQ(criteria->GetFeatureType(), 19);
    EXPECT_EQ(modDome::GetTypeName(), CString(L"Dome"));
}

class DraftTest : public AdapterPartTest {
protected:
    // Kind 0: the two side faces at x = 0 and x = kX tilted about the bottom face.
    HsDocument* DraftedPart(double angle) {
        return MakeWrappedPart(
            [&](HsPartBuilder& p) {
                // The tilted faces meet the neutral bottom face at its edges x = 0 and x = kX, so
                // the tilt turns them about those edges and changes the body above.
                p.Feature(L"Draft1", L"Draft",
                          {{"Kind", 0},
                           {"Option", 2},
                           {"Flag", true},
                           {"Angle", angle},
                           {"NeutralReference", HsFixtures::FaceAt(kX / 2, kY / 2, 0)},
                           {"Faces", HsLocators{HsFixtures::FaceAt(0, kY / 2, kZ / 2),
                                                HsFixtures::FaceAt(kX, kY / 2, kZ / 2)}}});
            });
    }
};

TEST_F(DraftTest, ReadsPerKind) {
    struct Case {
        LONG kind;
        short option3;
        bool flag1;
    } cases[] = {{0, 0, true}, {1, 0, false}, {2, 0, true}, {3, 6, true}};
    // All four parts store 6 for the kind-3 option and false for the kind-1 flag. A 0 or a true in
    // the row therefore means the stored value was passed over for this kind and the default
    // stayed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HsDocument* part = MakeWrappedPart(
            [&](HsPartBuilder& p) {
                p.Feature(L"Draft1", L"Draft",
                          {{"Kind", c.kind}, {"Kind3Option", 6}, {"Kind1Flag", false}, {"Option", 3},
                           {"Flag", true}, {"Angle", 0.1}});
            });
        auto model = ModelOf<modDraft>(L"Draft1", part);
        EXPECT_EQ(model->GetFeatureType(), 6);
        EXPECT_EQ(modDraft::GetTypeName(), CString(L"Draft"));
        modKvDraft* a = Adapter<modKvDraft>(model);
        EXPECT_EQ(a->GetDraftType().value, c.kind);
        EXPECT_EQ(a->GetAngle().value, 0.1);
        // Kind-3 option and kind-1 flag only for their kinds (defaults 0 and true).
        auto probe = Criteria<modDraft>();
        Adapter<modKvDraft>(probe)->SetDraftType(modParam<int>(c.kind, 3));
        Adapter<modKvDraft>(probe)->SetAngle(modParam<double>(0.1, 3));
        Adapter<modKvDraft>(probe)->SetParam2(modParam<short>(c.option3, 3));
        Adapter<modKvDraft>(probe)->SetParam3(modParam<bool>(true, 3));
        Adapter<modKvDraft>(probe)->SetParam5(modParam<short>(3, 3));
        Adapter<modKvDraft>(probe)->SetParam6(modParam<bool>(c.flag1, 3));
        // The six values set on the probe are checked through the comparison: a single mismatch
        // would pull the score below 1.0. Param3 and Param5 are expected to match the stored Flag
        // and Option for all kinds.
        EXPECT_DOUBLE_EQ(probe->GetAdapter()->CompareParameters(model.get(), nullptr), 1.0);
    }
}

TEST_F(DraftTest, ModifyingTheAngleChangesTheVolumeAndARefusedOneIsRestored) {
    DraftedPart(0.1);
    // The exact volume is not worked out; the test needs just a change clear of rounding, and
    // keeps the result as its own reference for the restore.
    EXPECT_GT(std::fabs(Volume() - kBoxVolume), 1e-8);
    const double drafted = Volume();
    auto model = ModelOf<modDraft>(L"Draft1");
    modKvDraft* a = Adapter<modKvDraft>(model);
    a->SetAngle(modParam<double>(0.2, 3));
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    // The kind is never written; the kind-3 option only for kind 3.
    EXPECT_EQ(Calls("Draft::PutKind3Option"), 0);
    EXPECT_EQ(Calls("Draft::PutOption"), 1);
    EXPECT_GT(std::fabs(Volume() - drafted), 1e-8);
    // An angle of pi / 2 is refused, while 0.1 and 0.2 go through. Setting 0.1 again brings back
    // the first volume.
    a->SetAngle(modParam<double>(M_PI / 2, 3));
    EXPECT_FALSE(a->WriteDefinition());
    a->SetAngle(modParam<double>(0.1, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), drafted, 1e-12);
    for (const char* op : {"Draft::PutOption", "Draft::PutFlag", "Draft::PutAngle"}) {
        SCOPED_TRACE(op);
        // The adapter is kept through the loop, so the new angle is set on each pass. Since no
        // write gets through, 0.1 stays committed from the restore above to the end.
        a->SetAngle(modParam<double>(0.2, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        EXPECT_EQ(Committed(L"Draft1").Double("Angle"), 0.1);
    }
}

TEST_F(DraftTest, CopyTakesTheKind3OptionOnlyBetweenKind3Drafts) {
    MakeWrappedPart([](HsPartBuilder& p) {
        p.Feature(L"S", L"Draft", {{"Kind", 3}, {"Kind3Option", 6}, {"Angle", 0.1}});
    });
    auto model = ModelOf<modDraft>(L"S");
    modKvDraft* a = Adapter<modKvDraft>(model);
    auto snapshot = Criteria<modDraft>();
    modKvDraft* s = Adapter<modKvDraft>(snapshot);
    s->CopyParameters(model.get());
    // The option is changed in the adapter alone, and the snapshot still holds 6. If the copy
    // skipped the option, the write would commit 3 and the last check would fail.
    a->SetParam2(modParam<short>(3, 3));
    a->CopyParameters(snapshot.get());
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Calls("Draft::PutKind3Option"), 1);
    EXPECT_EQ(Committed(L"S").Long("Kind3Option"), 6);
}

TEST_F(DraftTest, GeometryOfKind0DraftsComparesReferenceCountAndFaces) {
    HsDocument* one = DraftedPart(0.1);
    HsDocument* two = MakeWrappedPart(
        [](HsPartBuilder& p) {
            p.Feature(L"Draft1", L"Draft",
                      {{"Kind", 0}, {"Angle", 0.1}, {"NeutralReference", HsFixtures::FaceAt(kX / 2, kY / 2, 0)},
                       {"Faces", HsLocators{}}});
        });
    auto a = ModelOf<modDraft>(L"Draft1", one), b = ModelOf<modDraft>(L"Draft1", two);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    // Two drafts listing no faces match: the reference (kind and shape), the count and
    // the empty face sets.
    OwnedReport none;
    // Empty against empty counts as agreement: no faces on either side is not a difference and
    // leaves no entry.
    EXPECT_DOUBLE_EQ(b->GetAdapter()->CompareGeometry(b.get(), &none.list), 1.0);
    EXPECT_EQ(none.Size(), 0);
    OwnedReport report;
    // Counts 2 and 0 differ; the face sets are not compared.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 2.0 / 3.0);
    // Kind, shape and count make three tests, of which the count alone fails, so the score is 2 of
    // 3 and there is one entry.
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M914");
    // The count starts at -1 so that the 0 below shows it was really written and not just left
    // alone.
    LONG count = -1;
    IFace** faces = nullptr;
    // A draft without faces is a success with a count of 0 and a null array, so callers must look
    // at the count before they use the array.
    EXPECT_TRUE(b->GetAdapter()->GetOwnFaces(&count, &faces));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(faces, nullptr);
    EXPECT_TRUE(a->GetAdapter()->GetOwnFaces(&count, &faces));
    EXPECT_EQ(count, 2);
    // The array from GetOwnFaces belongs to the caller, who gives it back with the same count. The
    // empty result above was null and needs no release.
    modKvFeature::ReleaseFaceArray(faces, count);
}

TEST_F(DraftTest, GeometryOfKinds1And3ComparesReferenceEdgesAndTheirOptions) {
    IdMessageTexts texts{{918, L"Edge %d"}, {919, L"Option %d"}};
    auto parting = [](LONG kind, std::vector<LONG> options) {
        // The inner function is called after the outer one has returned, so it holds copies of the
        // kind and the options; references would dangle.
        return [kind, options](HsPartBuilder& p) {
            p.Feature(L"Draft1", L"Draft",
                      {{"Kind", kind},
                       {"Angle", 0.1},
                       {"PartingReference", HsFixtures::FaceAt(kX / 2, kY / 2, kZ)},
                       {"Edges", HsLocators{HsFixtures::EdgeAt(kX / 2, 0, kZ), HsFixtures::EdgeAt(kX / 2, kY, kZ)}},
                       {"EdgeOptions", options}});
        };
    };
    HsDocument* one = MakeWrappedPart(parting(1, {0, 1}));
    HsDocument* two = MakeWrappedPart(parting(3, {0, 0}));
    auto a = ModelOf<modDraft>(L"Draft1", one), b = ModelOf<modDraft>(L"Draft1", two);
    OwnedReport report;
    // Reference (kind and shape), edge count, two edges and two options: one option differs.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 6.0 / 7.0);
    // The tests are two for the reference, one for the count, two edges and two options, seven in
    // all. The options {0, 1} and {0, 0} differ in the second, which is shown counting from 1 as
    // "Option 2".
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"Option 2", L"M920"}));
    // Kinds 1 and 3 differ as parameters, and their flags are not compared.
    report.Clear();
    // The score is not used here; the report alone shows that the kind is the one parameter that
    // differs.
    a->GetAdapter()->CompareParameters(b.get(), &report.list);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"M296", L"M426", L"M18", L""}));
}

class RibTest : public AdapterPartTest {
protected:
    // A pocket 60 x 40 x 30 mm cut from the top, and a rib across it on the plane
    // y = 0.04 along x.
    HsDocument* RibbedPart(double thickness) {
        return MakeWrappedPart([&](HsPartBuilder& p) {
            // The pocket has to be cut before the rib, which needs its walls to end on. It runs
            // from x = 0.02 to 0.08 and y = 0.02 to 0.06.
            p.Feature(L"Cut1", L"Cut", {{"Depth1", 0.03}, {"EndCondition1", 0}})
                .ProfileSketch(L"Sketch2", [](HsSketch& s) {
                    s.SetTransform(TopFace());
                    HsFixtures::Rectangle(s, 0.02, 0.02, 0.08, 0.06);
                });
            p.Feature(L"Rib1", L"Rib",
                      {{"Flag1", true}, {"Flag2", true}, {"Flag3", false}, {"Flag4", false}, {"Flag5", true},
                       {"DraftAngle", 0.05}, {"Thickness", thickness}, {"Param8", 0}, {"Param9", 1}})
                .ProfileSketch(L"Sketch3", [](HsSketch& s) {
                    // Plane y = 0.04: sketch x is model x, sketch y is model -z.
                    s.SetTransform(HsFixtures::SketchPlane({0, kY / 2, 0}, {0, 1, 0}));
                    // The line runs from wall to wall of the pocket, x = 0.02 to 0.08. Its sketch
                    // y of -0.045 is a model height of 0.045, because the sketch axis points down.
                    HsCurveData line;
                    line.kind = kvSketchCurveLine;
                    line.points = {{0.02, -0.045, 0}, {0.08, -0.045, 0}};
                    s.AddCurve(line);
                });
        });
    }
};

TEST_F(RibTest, ReadsComputesParam10AndWritesParam9OnlyWithParam8) {
    MakeWrappedPart([](HsPartBuilder& p) {
        p.Feature(L"Rib1", L"Rib",
                  {{"Flag1", true}, {"Flag4", false}, {"Flag5", true}, {"Thickness", 0.004}, {"Param8", 0},
                   {"Param9", 1}});
    });
    auto model = ModelOf<modRib>(L"Rib1");
    modKvRib* a = Adapter<modKvRib>(model);
    // With flag 4 off and flag 5 on the computed code is 1; switching flag 4 on further down turns
    // it into 2. It is worked out from the adapter's current values, so no new read is needed.
    EXPECT_EQ(a->ComputeParam10(), 1);
    EXPECT_TRUE(a->GetDraftFlag().value);
    EXPECT_EQ(a->GetThickness().value, 0.004);
    HsFaults::Instance().Clear();
    // The result is left unchecked because this rib has no profile sketch; the test looks at the
    // puts that were made and the value that stayed committed.
    a->WriteDefinition();
    EXPECT_EQ(Calls("Rib::PutParam8"), 1);
    // Param 8 is 0, so param 9 is not put and keeps the stored 1.
    EXPECT_EQ(Calls("Rib::PutParam9"), 0);
    EXPECT_EQ(Committed(L"Rib1").Long("Param9"), 1);
    a->SetParam4(modParam<bool>(true, 3));
    EXPECT_EQ(a->ComputeParam10(), 2);
    // Copying a zero draft angle switches the draft off.
    auto replacement = Criteria<modRib>();
    modKvRib* r = Adapter<modKvRib>(replacement);
    for (auto setter : {&modKvRib::SetDraftFlag, &modKvRib::SetParam2, &modKvRib::SetParam3, &modKvRib::SetParam4,
                        &modKvRib::SetParam5})
        (r->*setter)(modParam<bool>(false, 7));
    r->SetThickness(modParam<double>(0.0, 7));
    // A draft angle of 0 that is marked as set acts on the draft flag too: the flag goes off and
    // becomes set, although the flag of the replacement itself is marked 7 and would be skipped.
    // The thickness of 0.0, also marked 7, leaves 0.004 alone.
    r->SetDraftAngle(modParam<double>(0.0, 3));
    a->CopyParameters(replacement.get());
    EXPECT_FALSE(a->GetDraftFlag().value);
    EXPECT_EQ(a->GetDraftFlag().condition, 3);
    EXPECT_EQ(a->GetThickness().value, 0.004);
}

TEST_F(RibTest, CompareParametersGatesDraftValuesAndParam9) {
    struct Case {
        const char* name;
        HsValues a, b;
        double score;
        std::vector<Entry> entries;
    };
    // Five tests are common: flag 1, flag 3, param 10, param 8 and thickness. Flag 1 on both sides
    // adds the draft angle and flag 2, so 5 of 7 when those two differ. Param 8 of 1 on both sides
    // adds param 9, so 5 of 6. With the gate open on one side only, the gated values are ignored
    // and the gate itself is the one miss, 4 of 5.
    const Case cases[] = {
        // Flag 1 differs; flag 3, param 10, param 8 and thickness agree: 4 of 5.
        {"draft on one side",
         {{"Flag1", true}, {"DraftAngle", 0.1}, {"Thickness", 0.004}},
         {{"Flag1", false}, {"DraftAngle", 0.2}, {"Thickness", 0.004}},
         4.0 / 5.0,
         {{L"M1", L"M2", L"M79", L""}}},
        {"draft on both sides",
         {{"Flag1", true}, {"Flag2", true}, {"DraftAngle", 0.1}, {"Thickness", 0.004}},
         {{"Flag1", true}, {"Flag2", false}, {"DraftAngle", 0.2}, {"Thickness", 0.004}},
         5.0 / 7.0,
         {{L"0.100000", L"0.200000", L"M84", L""}, {L"M1", L"M2", L"M80", L""}}},
        {"param 8 of 1 on both sides",
         {{"Param8", LONG(1)}, {"Param9", LONG(0)}, {"Thickness", 0.004}},
         {{"Param8", LONG(1)}, {"Param9", LONG(1)}, {"Thickness", 0.004}},
         5.0 / 6.0,
         {{L"M1103", L"M1104", L"M800", L""}}},
        {"param 8 of 1 on one side",
         {{"Param8", LONG(1)}, {"Param9", LONG(0)}, {"Thickness", 0.004}},
         {{"Param8", LONG(0)}, {"Param9", LONG(1)}, {"Thickness", 0.004}},
         4.0 / 5.0,
         {{L"M1102", L"M1101", L"M799", L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWrappedPart([&](HsPartBuilder& p) {
            p.Feature(L"A", L"Rib", c.a);
            p.Feature(L"B", L"Rib", c.b);
        });
        auto a = ModelOf<modRib>(L"A"), b = ModelOf<modRib>(L"B");
        OwnedReport report;
        EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareParameters(b.get(), &report.list), c.score);
        // The sizes must agree before the loop, which uses one index for both the report and the
        // expected entries.
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i) {
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
            // The draft angle is reported as an angle, the flags and codes untagged.
            EXPECT_EQ(report.At(i)->tag, report.Label(i) == L"M84" ? 3 : 0);
        }
    }
    auto a = Criteria<modRib>();
    EXPECT_EQ(a->GetFeatureType(), 18);
    EXPECT_EQ(modRib::GetTypeName(), CString(L"Rib"));
}

TEST_F(RibTest, ModifyingTheThicknessChangesTheVolume) {
    RibbedPart(0.004);
    // The pocket takes 7.2e-5 from the box. A rib of 0.004 gives 7.2e-6 of it back and one of
    // 0.008 twice as much.
    const double pocket = kBoxVolume - 0.06 * 0.04 * 0.03;
    // The wall fills the pocket's cross-section along the line.
    EXPECT_NEAR(Volume(), pocket + 0.004 * 0.06 * 0.03, 1e-10);
    auto model = ModelOf<modRib>(L"Rib1");
    modKvRib* a = Adapter<modKvRib>(model);
    const double before = Volume();
    a->SetThickness(modParam<double>(0.008, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), pocket + 0.008 * 0.06 * 0.03, 1e-10);
    // A thickness of 0 is refused, and the adapter then needs a valid value before it can be
    // written again.
    a->SetThickness(modParam<double>(0.0, 3));
    EXPECT_FALSE(a->WriteDefinition());
    a->SetThickness(modParam<double>(0.004, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), before, 1e-12);
    EXPECT_TRUE(a->Suppress());
    EXPECT_NEAR(Volume(), pocket, 1e-10);
    // The rib has to be back before the loop, because the volume compared there was taken with the
    // rib in place.
    EXPECT_TRUE(a->Unsuppress());
    for (const char* op : {"Rib::PutFlag1", "Rib::PutFlag5", "Rib::PutDraftAngle", "Rib::PutThickness",
                           "Rib::PutParam8", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        // The thickness is set anew on each pass and fails at a different step each time. The
        // committed 0.004 and the volume must survive all six, whether a put or the final apply is
        // the one that fails.
        a->SetThickness(modParam<double>(0.008, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        EXPECT_EQ(Committed(L"Rib1").Double("Thickness"), 0.004);
        EXPECT_NEAR(Volume(), before, 1e-12);
    }
}

} // namespace
