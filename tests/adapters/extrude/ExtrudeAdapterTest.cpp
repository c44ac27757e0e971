// The extrude adapter on extrusions the kernel builds: reads per direction, the
// writes, copies, comparisons, the accessors the lists and the simplification use,
// and the geometry comparison.
#include <cmath>

#include "adapters/modKvExtrude.h"
#include "hostsim/brep/HsBrep.h"
#include "model/modExtrude.h"
#include "support/AdapterPartTest.h"
#include "support/BodyDiffSeam.h"
#include "support/IdMessageTexts.h"

namespace {

using Entry = std::vector<std::wstring>;

// The pocket takes kW * kL * kDepth = 0.02 * 0.03 * 0.01 = 6e-6 out of the box, so the tolerance
// of 1e-10 in the volume checks is far too small to hide a pocket of the wrong depth.
constexpr double kW = 0.02, kL = 0.03, kDepth = 0.01;

// The tests build a part on the simulated host, make a model of its feature "Cut1" and work on
// that model's adapter. Conditions passed with the values steer them: 3 marks a value as set, 0
// leaves it open and 7 says it is not set.
class ExtrudeTest : public AdapterPartTest {
protected:
    // A rectangular pocket kW x kL cut from the top face, depth given.
    static HsValues CutValues(double depth) {
        // Several presets matter to the tests below. Flag1 off makes this a one-direction cut, yet
        // Depth2 holds 0.005, so a direction-2 value that slips in shows. Both draft flags are on
        // with angles of 0, which the copy test needs. The two thicknesses differ, so one cannot
        // pass for the other.
        return {{"Flag1", false},        {"Flag2", true},         {"Flag3", false},
                {"Flag4", false},        {"Flag5", false},        {"Flag6", true},
                {"Flag14", false},       {"DirectionOption1", true}, {"DirectionOption2", false},
                {"DraftFlag1", true},    {"DraftFlag2", true},    {"EndCondition1", 0},
                {"EndCondition2", 0},   {"Depth1", depth},       {"Depth2", 0.005},
                {"DraftAngle1", 0.0},    {"DraftAngle2", 0.0},    {"ThinType", 0},
                {"ThinThickness1", 0.001}, {"ThinThickness2", 0.002}, {"StartCondition", 0},
                {"ItemCount", 1}};
    }
    // Builds the part with the cut first and then whatever the caller adds through more, which may
    // be left empty. The pointer returned lets a test hold two parts at once and name the one a
    // model is made from.
    HsDocument* CutPart(HsValues values, const std::function<void(HsPartBuilder&)>& more = nullptr) {
        return MakeWrappedPart(
            [&](HsPartBuilder& p) {
                p.Feature(L"Cut1", L"Cut", values).ProfileSketch(L"Sketch2", [](HsSketch& s) {
                    s.SetTransform(TopFace());
                    // The rectangle runs from (0.02, 0.02) to (0.04, 0.05) in the sketch on the
                    // top face.
                    HsFixtures::Rectangle(s, 0.02, 0.02, 0.02 + kW, 0.02 + kL);
                });
                if (more) more(p);
            });
    }
    // The cast gives null when the model's adapter is of another type. The tests use the result
    // without checking it, so the model passed in must be an extrusion.
    static modKvExtrude* Ex(modFeature& model) { return dynamic_cast<modKvExtrude*>(model.GetAdapter()); }
    // Every value of a criteria or replacement model under one condition.
    static void SetAllConditions(modKvExtrude* k, int condition) {
        // The list works because these setters share one signature, a single modParam<bool>. A
        // setter that also takes a direction, or a value of another type, has to be called
        // separately as below. A setter left out altogether would keep its former condition and
        // could change the scores that rest on this function.
        for (auto setter : {&modKvExtrude::SetSecondDirection, &modKvExtrude::SetParam2, &modKvExtrude::SetParam3,
                            &modKvExtrude::SetParam4, &modKvExtrude::SetThin, &modKvExtrude::SetParam6,
                            &modKvExtrude::SetParam14, &modKvExtrude::SetEndOptionA1, &modKvExtrude::SetEndOptionA2,
                            &modKvExtrude::SetEndOptionB1, &modKvExtrude::SetEndOptionB2})
            (k->*setter)(modParam<bool>(false, condition));
        // In the calls that take a direction, true means direction 1 and false direction 2.
        for (bool d : {true, false}) {
            k->SetDirectionOption(d, modParam<bool>(false, condition));
            k->SetDraftFlag(d, modParam<bool>(false, condition));
            k->SetEndCondition(d, modParam<int>(0, condition));
            k->SetDepth(d, modParam<double>(0.0, condition));
            k->SetDraftAngle(d, modParam<double>(0.0, condition));
            k->SetThinThickness(d, modParam<double>(0.0, condition));
        }
        k->SetStartCondition(modParam<long>(0, condition));
        k->SetThinType(modParam<int>(0, condition));
    }
    // A criteria model whose conditions are all 0 (none).
    std::unique_ptr<modCutExtrude> OpenCriteria() {
        // Callers start from this blank model and then give condition 3 to the values they want
        // compared, so the score depends on those values and not on the presets.
        auto criteria = Criteria<modCutExtrude>();
        SetAllConditions(Ex(*criteria), 0);
        return criteria;
    }
};

// The pairs cover the code 5 in either direction, in both and in neither. For 5/0, options A1 and
// B1 must read true while A2 and B2 stay false.
TEST_F(ExtrudeTest, EndOptionsAreReadPerDirectionOnlyForEndCondition5) {
    struct Case {
        long end1, end2;
    } cases[] = {{5, 0}, {0, 5}, {5, 5}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end1) + "/" + std::to_string(c.end2));
        HsValues v = CutValues(kDepth);
        v.Set("EndCondition1", LONG(c.end1));
        v.Set("EndCondition2", LONG(c.end2));
        // All four options are stored as true, so a false from the adapter can only mean that the
        // end condition kept the stored value out.
        for (const char* key : {"EndOptionA1", "EndOptionA2", "EndOptionB1", "EndOptionB2"}) v.Set(key, true);
        HsDocument* part = CutPart(v);
        auto model = ModelOf<modCutExtrude>(L"Cut1", part);
        modKvExtrude* a = Ex(*model);
        EXPECT_EQ(a->GetEndOptionA1().value, c.end1 == 5);
        EXPECT_EQ(a->GetEndOptionB1().value, c.end1 == 5);
        EXPECT_EQ(a->GetEndOptionA2().value, c.end2 == 5);
        EXPECT_EQ(a->GetEndOptionB2().value, c.end2 == 5);
        // The end conditions themselves come back as stored, direction 2 included, although Flag1
        // is off in these values.
        EXPECT_EQ(a->GetEndCondition(true).value, c.end1);
        EXPECT_EQ(a->GetEndCondition(false).value, c.end2);
    }
}

TEST_F(ExtrudeTest, AFailedDirection2ReadKeepsItsOwnPreset) {
    CutPart(CutValues(kDepth));
    for (const char* op : {"Cut::GetDepth2", "Cut::GetDraftAngle2", "Cut::GetEndCondition2"}) {
        SCOPED_TRACE(op);
        // The fault has to be armed before the model is made, because the definition is read at
        // that moment. It is cleared right after, so that nothing later in the test meets it.
        HsFaults::Instance().Arm(op, 1);
        auto model = ModelOf<modCutExtrude>(L"Cut1");
        HsFaults::Instance().Clear();
        modKvExtrude* a = Ex(*model);
        // Direction 1 must come through untouched by the failure in direction 2.
        EXPECT_EQ(a->GetDepth(true).value, kDepth);
        // The depth shows the preset by its value: 0.0, where the part stores 0.005 and direction
        // 1 holds 0.01. For the other two operations this check does not apply, since the depth
        // read is not the one that fails.
        if (std::string(op) == "Cut::GetDepth2") {
            EXPECT_EQ(a->GetDepth(false).value, 0.0);
        }
        EXPECT_EQ(a->GetEndCondition(false).value, 0);
        EXPECT_EQ(a->GetDraftAngle(false).value, 0.0);
    }
}

TEST_F(ExtrudeTest, ModifyingTheDepthChangesTheVolumeAndARefusedOneIsRestored) {
    CutPart(CutValues(kDepth));
    EXPECT_NEAR(Volume(), kBoxVolume - kW * kL * kDepth, 1e-10);
    auto model = ModelOf<modCutExtrude>(L"Cut1");
    modKvExtrude* a = Ex(*model);
    // The snapshot takes its values from the model before the depth is changed. Taken any later,
    // it would hold the new depth and could not bring the old one back.
    auto snapshot = Criteria<modCutExtrude>();
    Ex(*snapshot)->CopyParameters(model.get());
    // The pocket goes from 0.01 to 0.02 deep, so the volume removed must double from 6e-6 to
    // 1.2e-5.
    a->SetDepth(true, modParam<double>(2 * kDepth, 3));
    HsFaults::Instance().Clear();
    EXPECT_TRUE(a->WriteDefinition());
    // One direction: direction 2 is not put; the thin state and the start never are.
    EXPECT_EQ(Calls("Cut::PutEndCondition2"), 0);
    EXPECT_EQ(Calls("Cut::PutDepth2"), 0);
    EXPECT_EQ(Calls("Cut::PutFlag5"), 0);
    EXPECT_EQ(Calls("Cut::PutStartCondition"), 0);
    EXPECT_EQ(Calls("Cut::PutEndOptionA1"), 0);
    EXPECT_EQ(Calls("Cut::PutThinThickness2"), 0);
    EXPECT_NEAR(Volume(), kBoxVolume - kW * kL * 2 * kDepth, 1e-10);
    // A depth of 0 makes the write fail, and the adapter goes on holding that 0. The copy from the
    // snapshot is what puts a usable depth back, and the second write then succeeds with the
    // original 0.01.
    a->SetDepth(true, modParam<double>(0.0, 3));
    EXPECT_FALSE(a->WriteDefinition());
    a->CopyParameters(snapshot.get());
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - kW * kL * kDepth, 1e-10);
    // Through all.
    a->SetEndCondition(true, modParam<int>(1, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume - kW * kL * kZ, 1e-10);
    // Suppressing the cut gives back the whole box, with no write needed.
    EXPECT_TRUE(a->Suppress());
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-10);
}

TEST_F(ExtrudeTest, AFailedPutEndsTheWriteWithCommittedValuesUnchanged) {
    CutPart(CutValues(kDepth));
    // These are the puts a one-direction cut goes through, with the apply call as the last entry.
    // A put for direction 2 would not belong here: the write skips it while Flag1 is off, so its
    // fault would not be met and the write would succeed.
    const char* ops[] = {"Cut::PutEndCondition1", "Cut::PutDepth1",  "Cut::PutDraftAngle1",
                         "Cut::PutDirectionOption1", "Cut::PutDraftFlag1", "Cut::PutFlag14",
                         "Cut::PutFlag2",         "Cut::PutFlag1",   "Cut::PutThinType",
                         "Cut::PutFlag6",         "Cut::PutThinThickness1", "IFeature::ApplyDefinition"};
    for (const char* op : ops) {
        SCOPED_TRACE(op);
        // A new model is made for each operation because the adapter of the round before still
        // holds the doubled depth. The new one starts from the committed 0.01 again.
        auto model = ModelOf<modCutExtrude>(L"Cut1");
        modKvExtrude* a = Ex(*model);
        a->SetDepth(true, modParam<double>(2 * kDepth, 3));
        HsFaults::Instance().Clear();
        // Armed after the model has been read and the depth set, so the write is the first thing
        // to meet the fault.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        // A failed put must end the write before the definition is applied, hence no apply call at
        // all. When the apply itself is the armed operation it is reached once and fails there.
        EXPECT_EQ(Calls("IFeature::ApplyDefinition"), std::string(op) == "IFeature::ApplyDefinition" ? 1 : 0);
        HsFaults::Instance().Clear();
        // The adapter holds 0.02 at this point, but the feature must still have 0.01 and the solid
        // its old volume.
        EXPECT_EQ(Committed(L"Cut1").Double("Depth1"), kDepth);
        EXPECT_NEAR(Volume(), kBoxVolume - kW * kL * kDepth, 1e-10);
    }
}

TEST_F(ExtrudeTest, CopyClearsTheDraftFlagOfAZeroAngleAndSkipsValuesNotSet) {
    CutPart(CutValues(kDepth));
    auto model = ModelOf<modCutExtrude>(L"Cut1");
    modKvExtrude* a = Ex(*model);
    // Reading alone leaves the flag on, even with an angle of 0. That makes the copy below the
    // step that turns it off.
    EXPECT_TRUE(a->GetDraftFlag(true).value);
    auto replacement = Criteria<modCutExtrude>();
    modKvExtrude* r = Ex(*replacement);
    // Set only the depth; every other value "not set".
    SetAllConditions(r, 7);
    r->SetDepth(true, modParam<double>(0.02, 3));
    a->CopyParameters(replacement.get());
    // The depth is taken over from the replacement. The direction option shows the skipping: the
    // replacement holds false for it, yet the adapter keeps its true.
    EXPECT_EQ(a->GetDepth(true).value, 0.02);
    EXPECT_EQ(a->GetEndCondition(true).value, 0);
    EXPECT_TRUE(a->GetDirectionOption(true).value);
    // The draft angle read is 0: the flag goes off, its condition stays.
    EXPECT_FALSE(a->GetDraftFlag(true).value);
    EXPECT_FALSE(a->GetDraftFlag(false).value);
    // The condition is still the 3 from the read and not the 7 the replacement carries, so the
    // flag was changed in place and not copied.
    EXPECT_EQ(a->GetDraftFlag(true).condition, 3);
}

TEST_F(ExtrudeTest, CriteriaScoresAndDirectionMatches) {
    // The two parts share a direction-1 depth of 0.01. This one has its second direction on with a
    // depth of 0.004, while the plain part has it off with 0.005 stored.
    HsValues two = CutValues(kDepth);
    two.Set("Flag1", true);
    two.Set("Depth2", 0.004);
    HsDocument* part = CutPart(CutValues(kDepth));
    HsDocument* other = CutPart(two);
    auto one = ModelOf<modCutExtrude>(L"Cut1", part);
    auto both = ModelOf<modCutExtrude>(L"Cut1", other);
    auto criteria = OpenCriteria();
    modKvExtrude* k = Ex(*criteria);
    // Every condition 0: only the direction item counts, and matches.
    EXPECT_DOUBLE_EQ(k->CompareParameters(one.get(), nullptr), 1.0);
    // The counters start at -1 so that the zeros below prove the call wrote them.
    int compared = -1, matched = -1;
    k->CountDirection1Matches(Ex(*one), &compared, &matched);
    EXPECT_EQ(compared, 0);
    EXPECT_EQ(matched, 0);
    // A direction-1 depth that fails, with the second direction left open: the
    // candidate's direction 2 holds it.
    k->SetDepth(true, modParam<double>(0.004, 3));
    k->SetDepth(false, modParam<double>(0.004, 3));
    EXPECT_DOUBLE_EQ(k->CompareParameters(one.get(), nullptr), 0.0);
    EXPECT_DOUBLE_EQ(k->CompareParameters(both.get(), nullptr), 1.0);
    k->CountDirection1Matches(Ex(*both), &compared, &matched);
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(matched, 0);
    // The same counters are passed again and compared is still 1, not 2: each call overwrites them
    // and does not add to them.
    k->CountDirection2Matches(Ex(*both), &compared, &matched);
    EXPECT_EQ(compared, 1);
    EXPECT_EQ(matched, 1);
    // Set conditions count each direction's values.
    OwnedReport report;
    // Here a model read from a part is the left side, so its values carry set conditions and all
    // take part, unlike those of the criteria model. The two parts differ in Flag1 and Depth2.
    EXPECT_LT(Ex(*one)->CompareParameters(both.get(), &report.list), 1.0);
    ASSERT_GE(report.Size(), 1);
    EXPECT_EQ(report.Label(0), L"M33");
}

TEST_F(ExtrudeTest, CodesPickTheStepsAndLabels) {
    // Lists a and b hold the values that side 0 and side 1 change on top of CutValues. An entry
    // reads: text of side 0, text of side 1, label, second label.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, HsValue>> a, b;
        std::vector<Entry> entries;
    };
    // Every difference must give its entry and nothing else may appear. With start conditions 3
    // and 0, for example, Value31 is set on one side, but the only entry is the one for the
    // conditions, since a value belonging to code 3 has no counterpart on the other side. The
    // order of entries counts too: in the thin case the second thickness comes before Value29, and
    // Value29 before Value28.
    const Case cases[] = {
        // End condition 5: the offset under 455, never 25.
        {"end condition 5", {{"EndCondition1", LONG(5)}}, {{"EndCondition1", LONG(5)}, {"Depth1", 0.02}},
         {{L"0.010000", L"0.020000", L"M455", L"M22"}}},
        // End condition 6: the depth under 25 without the direction's label.
        {"end condition 6", {{"EndCondition1", LONG(6)}}, {{"EndCondition1", LONG(6)}, {"Depth1", 0.02}},
         {{L"0.010000", L"0.020000", L"M25", L""}}},
        {"end condition 0", {}, {{"Depth1", 0.02}}, {{L"0.010000", L"0.020000", L"M25", L"M22"}}},
        {"start condition 3",
         {{"StartCondition", LONG(3)}, {"Value31", 0.001}, {"Flag32", false}},
         {{"StartCondition", LONG(3)}, {"Value31", 0.002}, {"Flag32", true}},
         {{L"0.001000", L"0.002000", L"M1164", L""}, {L"M514", L"M515", L"M1163", L""}}},
        {"start conditions 3 and 0", {{"StartCondition", LONG(3)}, {"Value31", 0.001}}, {},
         {{L"M1161", L"M1158", L"M1162", L""}}},
        // Thin type 3 on both: the second thickness is labelled as such; Param7 and
        // Param8 set on both bring Param28 and Param29 in.
        {"thin",
         {{"Flag3", true}, {"Flag5", true}, {"ThinType", LONG(3)}, {"Flag7", true}, {"Value28", 0.001},
          {"Flag8", true}, {"Value29", 0.004}},
         {{"Flag3", true}, {"Flag5", true}, {"ThinType", LONG(3)}, {"ThinThickness2", 0.003}, {"Flag7", true},
          {"Value28", 0.002}, {"Flag8", true}, {"Value29", 0.005}},
         {{L"0.002000", L"0.003000", L"M35", L"M37"},
          {L"0.004000", L"0.005000", L"M1157", L""},
          {L"0.001000", L"0.002000", L"M206", L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<modCutExtrude> models[2];
        for (int side = 0; side < 2; ++side) {
            HsValues v = CutValues(kDepth);
            // Values not named in the case stay as CutValues gives them, so an empty list means
            // the plain cut.
            for (const auto& [key, value] : side == 0 ? c.a : c.b)
                v.Set(key, value);
            HsDocument* part = CutPart(v);
            // A profile that answers the count of kind 2, so that Param8 is read.
            HsFeature* sketchFeature = part->FindFeatureByName(L"Cut1")->SubFeatures().front().get();
            // The counts must be in place before the model is made below, because the model reads
            // its definition then. The detour through IUnknown gives dynamic_cast an interface
            // type from which it can find the sketch object.
            dynamic_cast<HsSketch*>(static_cast<IUnknown*>(sketchFeature->SpecificObject()))
                ->SetItemCounts(2, {1, 0, 0});
            models[side] = ModelOf<modCutExtrude>(L"Cut1", part);
        }
        OwnedReport report;
        models[0]->GetAdapter()->CompareParameters(models[1].get(), &report.list);
        // The sizes are settled first, since the loop uses the report's index on the expected
        // entries as well.
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i) {
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
            // Lengths are told from message texts by their decimal point: "0.010000" must come
            // with tag 1, "M514" with tag 0.
            const bool length = report.Side(i, 0).find(L'.') != std::wstring::npos;
            EXPECT_EQ(report.At(i)->tag, length ? 1 : 0);
        }
    }
}

TEST_F(ExtrudeTest, ThinExtrusionsCountEveryStepOfTheirs) {
    HsValues a = CutValues(kDepth), b = CutValues(kDepth);
    // Both sides get the same thin settings. Flag8 is not among them, so Value29 takes no part and
    // Param29 is missing from the steps counted below.
    for (HsValues* v : {&a, &b}) {
        v->Set("Flag3", true);
        v->Set("Flag5", true);
        v->Set("ThinType", LONG(3));
        v->Set("Flag7", true);
        v->Set("Value28", 0.001);
    }
    // The one difference, 0.003 against the 0.002 of the other side. The steps add up to 1 + 6 + 1
    // + 1 + 2 + 1 + 1 + 1 + 5 = 19, of which 18 match.
    b.Set("ThinThickness2", 0.003);
    HsDocument* p1 = CutPart(a);
    HsDocument* p2 = CutPart(b);
    auto m1 = ModelOf<modCutExtrude>(L"Cut1", p1), m2 = ModelOf<modCutExtrude>(L"Cut1", p2);
    // Start condition, six flags, Param6, thin type, two thicknesses, Param8, Param7,
    // Param28, and five steps of direction 1: the second thickness alone differs.
    EXPECT_DOUBLE_EQ(m1->GetAdapter()->CompareParameters(m2.get(), nullptr), 18.0 / 19.0);
}

TEST_F(ExtrudeTest, Param34TellsWhetherTheProfileAnswersItsQuery) {
    HsDocument* part = CutPart(CutValues(kDepth));
    auto model = ModelOf<modCutExtrude>(L"Cut1");
    EXPECT_FALSE(Ex(*model)->GetParam34().value);
    HsFeature* sketchFeature = part->FindFeatureByName(L"Cut1")->SubFeatures().front().get();
    auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(sketchFeature->SpecificObject()));
    ASSERT_NE(sketch, nullptr);
    // The sketch serves as its own query object, as any object will do here. The inner cast picks
    // the ISketch base as the way to IDispatch.
    sketch->SetQueryObject(static_cast<IDispatch*>(static_cast<ISketch*>(sketch)));
    // The first model was read before the query object existed, so a second one is needed to see
    // it.
    auto again = ModelOf<modCutExtrude>(L"Cut1");
    EXPECT_TRUE(Ex(*again)->GetParam34().value);
    modParam<bool> copy = Ex(*again)->GetParam34();
    // Changing the copy must not reach the value the adapter holds, which the next check reads
    // again.
    copy.value = false;
    EXPECT_TRUE(Ex(*again)->GetParam34().value);
    EXPECT_EQ(Ex(*again)->GetParam34().condition, 3);
    sketch->SetQueryObject(nullptr);
    // A criteria model has no sketch.
    EXPECT_FALSE(Ex(*Criteria<modCutExtrude>())->GetParam34().value);
}

TEST_F(ExtrudeTest, GeometryComparesReferencesAndMultiBodySettings) {
    HsValues v = CutValues(kDepth);
    // The references are found by a point on them: the middle of the face at height 0, the corner
    // at the origin, and the middle of the vertical edge that rises from that corner.
    v.Set("EndCondition1", 4);
    v.Set("EndKind1", 4);
    v.Set("EndReference1", HsFixtures::FaceAt(kX / 2, kY / 2, 0));
    v.Set("StartCondition", 2);
    v.Set("StartReference", HsFixtures::VertexAt(0, 0, 0));
    v.Set("StartType", 3);
    v.Set("Reference1", HsFixtures::EdgeAt(0, 0, kZ / 2));
    v.Set("ReferenceType1", 1);
    v.Set("MultiBody", true);
    v.Set("MultiBodyCount", 2);
    // A separate round boss makes the part two solids.
    auto separate = [](HsPartBuilder& p) {
        p.Feature(L"Boss2", L"Boss", {{"Depth1", 0.01}, {"EndCondition1", 0}})
            .ProfileSketch(L"Sketch3", [](HsSketch& s) {
                s.SetTransform(TopFace());
                s.AddCurve(HsFixtures::Circle(0.3, 0.3, 0.01));
            });
    };
    HsDocument* p1 = CutPart(v, separate);
    // The copy keeps every reference the same and changes two settings, so the score can drop by
    // exactly those two items.
    HsValues w = v;
    w.Set("MultiBody", false);
    w.Set("ItemCount", 2);
    HsDocument* p2 = CutPart(w, separate);
    auto a = ModelOf<modCutExtrude>(L"Cut1", p1), b = ModelOf<modCutExtrude>(L"Cut1", p2);
    OwnedReport report;
    // Sketch, start vertex, pair count, pair type, pair edge (type and shape), end
    // kind, end face (type and shape), multi-body flag, item count.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // The multi-body flags and the item counts differ: 9 of 11.
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 9.0 / 11.0);
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Label(0), L"M778");
    EXPECT_EQ(report.Label(1), L"");  // the item count's label 1213 has no text here
    // Refused access: only the sketches.
    HsFaults::Instance().ArmFrom("IKvFeatureDefinition::AccessSelections", 1);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b.get(), nullptr), 1.0);
}

TEST_F(ExtrudeTest, StartAndPairReferencesCompareByTheirSelectionTypes) {
    // The labels checked below need these texts: a label whose number has none reads as empty, as
    // 1213 does in the test before.
    IdMessageTexts texts{{1201, L"M1201"}, {1202, L"M1202"}, {1203, L"M1203"}, {1207, L"M1207"},
                         {1211, L"M1211"}, {1213, L"M1213"}};
    // A sketch beside the box with two lines and two points for the references.
    std::vector<IDispatch*> lines, points;
    auto withSketch = [&](HsPartBuilder& p) {
        p.Sketch(L"RefSketch", [&](HsSketch& s) {
            s.SetTransform(TopFace());
            lines.clear();
            points.clear();
            // The two lines start at the same point and differ in length, 0.01 against 0.02, so
            // that they agree in kind and fail in shape.
            for (double length : {0.01, 0.02}) {
                HsCurveData line;
                line.points = {{0.3, 0.3, 0}, {0.3 + length, 0.3, 0}};
                lines.push_back(static_cast<IKvSketchCurve*>(s.AddCurve(line)));
            }
            for (double x : {0.3, 0.4})
                points.push_back(static_cast<ISketchPoint*>(s.AddPoint({x, 0.3, 0})));
        });
    };
    struct Case {
        const char* name;
        // The references of side 0 or 1 onto the feature's values.
        std::function<void(HsValues&, int side)> set;
        double score;
        std::vector<Entry> entries;
    };
    // The number of items depends on how far the comparison gets. Faces of one selection type give
    // 3 + 1 + 2 = 6 items, and a different shape leaves 5/6. When the selection types differ, the
    // faces are not compared: 3 + 1 = 4 items, 3/4 matched. A vertex or a point counts once, by
    // position, which gives 5 items and 4/5; a line counts twice, like a face.
    const Case cases[] = {
        // Sketch, pair count and item count besides the start: its type, then the
        // two faces by type and by shape.
        {"start 1, faces differ",
         [](HsValues& v, int side) {
             v.Set("StartCondition", LONG(1));
             v.Set("StartType", LONG(2));
             v.Set("StartReference", HsFixtures::FaceAt(kX / 2, kY / 2, side == 0 ? kZ : 0));
         },
         5.0 / 6.0, {{L"-", L"-", L"M1166", L"M39"}}},
        {"start 1, same face", [](HsValues& v, int) {
             v.Set("StartCondition", LONG(1));
             v.Set("StartType", LONG(2));
             v.Set("StartReference", HsFixtures::FaceAt(kX / 2, kY / 2, 0));
         },
         1.0, {}},
        {"start 1, selection types differ",
         [](HsValues& v, int side) {
             v.Set("StartCondition", LONG(1));
             v.Set("StartType", LONG(side == 0 ? 2 : 1));
             v.Set("StartReference", HsFixtures::FaceAt(kX / 2, kY / 2, 0));
         },
         3.0 / 4.0, {{L"M861", L"M860", L"M1165", L""}}},
        {"pair of type 3",
         [](HsValues& v, int side) {
             v.Set("ReferenceType1", LONG(3));
             v.Set("Reference1", HsFixtures::VertexAt(side == 0 ? 0 : kX, 0, 0));
         },
         4.0 / 5.0, {{L"-", L"-", L"M1203", L""}}},
        // Two lines: the kind agrees, the lengths do not.
        {"pair of type 10",
         [&](HsValues& v, int side) {
             v.Set("ReferenceType1", LONG(10));
             v.Set("Reference1", lines[size_t(side)]);
         },
         5.0 / 6.0, {{L"-", L"-", L"M1211", L"M39"}}},
        {"pair of type 11",
         [&](HsValues& v, int side) {
             v.Set("ReferenceType1", LONG(11));
             v.Set("Reference1", points[size_t(side)]);
         },
         4.0 / 5.0, {{L"-", L"-", L"M1207", L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<modCutExtrude> models[2];
        for (int side = 0; side < 2; ++side) {
            HsDocument* part = CutPart(CutValues(kDepth), withSketch);
            // This is a reference to the feature's own values. The case writes into the finished
            // part, because the sketch lines and points do not exist until it is built, and the
            // model made afterwards reads the result.
            HsValues& v = part->FindFeatureByName(L"Cut1")->Values();
            c.set(v, side);
            models[side] = ModelOf<modCutExtrude>(L"Cut1", part);
        }
        OwnedReport report;
        EXPECT_DOUBLE_EQ(models[0]->GetAdapter()->CompareGeometry(models[1].get(), &report.list), c.score);
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i) {
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
            // Positions are reported with tag 9.
            const bool position = report.Label(i) == L"M1203" || report.Label(i) == L"M1207";
            EXPECT_EQ(report.At(i)->tag, position ? 9 : 0);
        }
    }
}

TEST_F(ExtrudeTest, AnEndReferenceUpToABodyComparesTheBodies) {
    // With no body given, the reference is the face at height 0. That lets a part be built before
    // its own body exists; the body is put in afterwards, as for p1 below.
    auto upToBody = [](IDispatch* body) {
        HsValues v = CutValues(kDepth);
        v.Set("EndCondition1", 7);
        v.Set("EndKind1", 7);
        if (body) v.Set("EndReference1", body);
        else v.Set("EndReference1", HsFixtures::FaceAt(kX / 2, kY / 2, 0));
        return v;
    };
    HsDocument* p1 = CutPart(upToBody(nullptr));
    HsDocument* p2 = CutPart(upToBody(nullptr));
    auto bodyOf = [](HsDocument* part) {
        return static_cast<IDispatch*>(static_cast<IBody2*>(static_cast<HsBrepPartGeometry*>(part->Geometry())->Body()));
    };
    // p1 now refers to its own body, while p2 keeps the face. This has to happen before the models
    // are made.
    p1->FindFeatureByName(L"Cut1")->Values().Set("EndReference1", bodyOf(p1));
    auto a = ModelOf<modCutExtrude>(L"Cut1", p1), b = ModelOf<modCutExtrude>(L"Cut1", p2);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(a.get(), nullptr), 1.0);
    // A face where a body is wanted: the reference scores 0 of 1 with a "-" entry.
    OwnedReport report;
    EXPECT_LT(a->GetAdapter()->CompareGeometry(b.get(), &report.list), 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M1113", L"M39"}));
    // Bodies of the same shape on both sides (a model reads its definition when made).
    p2->FindFeatureByName(L"Cut1")->Values().Set("EndReference1", bodyOf(p2));
    auto b2 = ModelOf<modCutExtrude>(L"Cut1", p2);
    EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareGeometry(b2.get(), nullptr), 1.0);
    // Bodies of different shapes score 0 of 1 with the same entry.
    HsValues deeper = upToBody(nullptr);
    // The doubled depth is all that sets this part apart from p1, so a mismatch must come from the
    // shape of the body.
    deeper.Set("Depth1", 2 * kDepth);
    HsDocument* p3 = CutPart(deeper);
    p3->FindFeatureByName(L"Cut1")->Values().Set("EndReference1", bodyOf(p3));
    auto c = ModelOf<modCutExtrude>(L"Cut1", p3);
    // Emptied first, or the entry from the face comparison would still be there and the size would
    // be 2.
    report.Clear();
    EXPECT_LT(a->GetAdapter()->CompareGeometry(c.get(), &report.list), 1.0);
    ASSERT_EQ(report.Size(), 1);
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M1113", L"M39"}));
}

TEST_F(ExtrudeTest, LeafModelsAnswerCodesAndTypeNames) {
    struct Case {
        std::unique_ptr<modFeature> model;
        int code;
        CString name;
    };
    // Models made without a part or feature must still know their code and own an extrude adapter.
    // The base class modExtrude is in the list too, with code 7 and an empty name.
    Case cases[] = {{std::make_unique<modBossExtrude>(nullptr, nullptr), 9, modBossExtrude::GetTypeName()},
                    {std::make_unique<modBossThin>(nullptr, nullptr), 10, modBossThin::GetTypeName()},
                    {std::make_unique<modCutExtrude>(nullptr, nullptr), 11, modCutExtrude::GetTypeName()},
                    {std::make_unique<modCutThin>(nullptr, nullptr), 12, modCutThin::GetTypeName()},
                    {std::make_unique<modExtrude>(nullptr, nullptr), 7, CString()}};
    // Kept in the same order as the cases, because one index serves both arrays.
    const wchar_t* names[] = {L"Boss", L"BossThin", L"Cut", L"CutThin", L""};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].model->GetFeatureType(), cases[i].code);
        EXPECT_EQ(cases[i].name, CString(names[i]));
        EXPECT_NE(Adapter<modKvExtrude>(cases[i].model), nullptr);
    }
}

} // namespace
