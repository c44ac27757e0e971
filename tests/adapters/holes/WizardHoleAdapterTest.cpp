/*
 * Exercises the wizard hole adapter modKvWzdHole in two ways. The host tests build a part with a
 * feature Hole1 through MakeWizardHole, read it into a model with ModelOf, change the adapter,
 * call WriteDefinition and then check the feature's committed values and the part's volume. The
 * comparison and copy tests mostly skip the host: Hole fills a model's adapter directly, and the
 * expected scores are fractions of matched over compared items. A dimension is reached by label
 * through the row of the hole type, so the type decides which labels exist and which value each
 * one finds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "adapters/modKvWzdHole.h"
#include "model/modWzdHole.h"
#include "support/AdapterPartTest.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

const double kPi = std::acos(-1.0);

// Fixture with the two sources of models: MakeWizardHole with Committed for tests that go through
// the host, and Hole for models that never touch it.
class WizardHoleAdapter : public AdapterPartTest {
protected:
    // A type 10 hole of radius 0.005 and depth 0.03 whose top 0.005 is widened to radius 0.01.
    // CountersinkCode is 1 on purpose: a test expects the adapter to report 0 for this type, which
    // a stored 0 could not show.
    static HsValues Counterbore() {
        return {{"Type", LONG(10)},         {"EndCondition", LONG(0)}, {"Text1", L"M5"},
                {"Text2", L"Normal"},       {"Text3", L"Socket"},      {"HoleDiameter", 0.01},
                {"HoleDepth", 0.03},        {"CBoreDiameter", 0.02},   {"CBoreDepth", 0.005},
                {"DrillAngle", 2.0},        {"HeadClearance", 0.001},  {"CountersinkCode", LONG(1)},
                {"TapCode", LONG(2)}};
    }
    // Builds a fresh part on every call, so a test can call it repeatedly and read one model from
    // each part. The values are captured by copy and can differ from call to call.
    void MakeWizardHole(HsValues values, int points = 1) {
        MakeWrappedPart([=](HsPartBuilder& p) {
            p.Feature(L"Hole1", L"HoleWzd", values).ProfileSketch(L"Sketch1", [=](HsSketch& s) {
                s.SetTransform(TopFace());
                // Points step by 0.01 towards smaller x: three points lie at x = 0.05, 0.04 and
                // 0.03, with y at 0.04.
                for (int i = 0; i < points; ++i)
                    s.AddPoint({0.05 - 0.01 * i, 0.04, 0});
                std::vector<double> data;
                // The same coordinates again as a flat list, three numbers per point. Both loops
                // use one formula and must be changed together, or the sketch's points and its
                // entity data would disagree.
                for (int i = 0; i < points; ++i)
                    data.insert(data.end(), {0.05 - 0.01 * i, 0.04, 0});
                s.SetEntityData(kvSketchPoints, data);
            });
        });
    }
    // Gives what the feature itself holds, not the adapter's pending values, so a test can tell a
    // finished write from one that failed.
    const HsValues& Committed() const { return Feature(L"Hole1")->Values(); }
    // A model without a host feature: type, end condition and dimensions by label.
    static std::unique_ptr<modWzdHole> Hole(int type, std::vector<std::pair<const wchar_t*, double>> dims,
                                            int typeCondition = 3, int endCondition = 3) {
        // The type is set before the dimensions because a label is resolved through the type's
        // row. Dimensions get condition 3; the type and end condition take theirs from the
        // arguments, where 0 keeps them out of a comparison. The end condition's value is 0 here,
        // and tests that need another one set it afterwards.
        auto model = Criteria<modWzdHole>();
        auto* a = Adapter<modKvWzdHole>(model);
        a->SetHoleType(modParam<int>(type, typeCondition));
        a->SetEndCondition(modParam<int>(0, endCondition));
        for (const auto& d : dims)
            a->SetDimension(d.first, modParam<double>(d.second, 3));
        return model;
    }
};

TEST_F(WizardHoleAdapter, ReadsTheTypesDimensionsTextsAndCodes) {
    MakeWizardHole(Counterbore());
    auto model = ModelOf<modWzdHole>(L"Hole1");
    auto* a = Adapter<modKvWzdHole>(model);
    EXPECT_EQ(a->GetHoleType().value, 10);
    EXPECT_DOUBLE_EQ(a->GetDimension(L"Hole Dia.")->value, 0.01);
    EXPECT_DOUBLE_EQ(a->GetDimension(L"Diameter")->value, 0.01) << "through the synonym";
    EXPECT_DOUBLE_EQ(a->GetDimension(L"C'Bore Depth")->value, 0.005);
    EXPECT_DOUBLE_EQ(a->GetDimension(L"Head Clearance")->value, 0.001);
    // Row 10 has no such label, so the lookup gives a null pointer. Callers must check for it
    // before they read a value.
    EXPECT_EQ(a->GetDimension(L"Thread Depth"), nullptr);
    EXPECT_EQ(a->GetText(0).value, CString(L"M5"));
    EXPECT_EQ(a->GetCountersinkCode().value, 0) << "a counterbore has no countersink code";
    EXPECT_DOUBLE_EQ(a->GetMainDiameter(), 0.01);
}

TEST_F(WizardHoleAdapter, DiameterWriteChangesTheVolume) {
    MakeWizardHole(Counterbore());
    const double cbore = kPi * 0.01 * 0.01 * 0.005;
    // The main hole counts only below the counterbore: 0.03 - 0.005 = 0.025 deep. The volume is
    // that of two plain cylinders, and the drill angle adds no tip to it.
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * 0.005 * 0.005 * 0.025 - cbore, 1e-9);
    auto model = ModelOf<modWzdHole>(L"Hole1");
    auto* a = Adapter<modKvWzdHole>(model);
    a->SetDimension(L"Hole Dia.", modParam<double>(0.012, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_DOUBLE_EQ(Committed().Double("HoleDiameter"), 0.012);
    // Only the radius changed, from 0.005 to 0.006. That removes about 8.6e-7 more, far above the
    // tolerance of 1e-9, so a write that never reached the geometry would fail here.
    EXPECT_NEAR(Volume(), kBoxVolume - kPi * 0.006 * 0.006 * 0.025 - cbore, 1e-9);
}

TEST_F(WizardHoleAdapter, LegacyTypesNeitherReadNorWriteTheTexts) {
    HsValues v = Counterbore();
    // Type 5 is a kind 0 type whose main label is Diameter, so the definition also gets Diameter
    // and Depth. Text1 stays M5 in it, which lets the test see both that the text is not read and
    // that it is not overwritten.
    v.Set("Type", LONG(5));
    v.Set("Diameter", 0.01);
    v.Set("Depth", 0.02);
    MakeWizardHole(v);
    auto model = ModelOf<modWzdHole>(L"Hole1");
    auto* a = Adapter<modKvWzdHole>(model);
    EXPECT_TRUE(a->GetText(0).value.IsEmpty());
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Committed().Text("Text1"), L"M5") << "not overwritten with the unread empty text";
}

TEST_F(WizardHoleAdapter, FailedHostCallsOfTheWriteLeaveTheCommittedValues) {
    // The operations cover the type, a text, the end condition, two dimensions and the final
    // apply, so the write is broken off early, midway and at its last step.
    for (const char* op : {"HoleWzd::PutType", "HoleWzd::PutText2", "HoleWzd::PutEndCondition",
                           "HoleWzd::PutHoleDiameter", "HoleWzd::PutHeadClearance", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        // A new part for each operation, so no round depends on what the one before it left
        // behind.
        MakeWizardHole(Counterbore());
        const double before = Volume();
        auto model = ModelOf<modWzdHole>(L"Hole1");
        auto* a = Adapter<modKvWzdHole>(model);
        a->SetDimension(L"Hole Dia.", modParam<double>(0.012, 3));
        // Armed only after the model has been read and changed, so the fault meets the write. The
        // pending 0.012 differs from the committed 0.01, and a partly applied write would show.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        // Cleared before the checks so that they run without an armed fault.
        HsFaults::Instance().Clear();
        EXPECT_DOUBLE_EQ(Committed().Double("HoleDiameter"), 0.01);
        EXPECT_NEAR(Volume(), before, 1e-12);
    }
}

TEST_F(WizardHoleAdapter, FailedReadsKeepThePresets) {
    MakeWizardHole(Counterbore());
    // Armed before ModelOf, so here the fault meets the read. The type stays at -1, a code without
    // a row and therefore without a main diameter label, and GetMainDiameter gives -1.0 although
    // the feature holds 0.01.
    HsFaults::Instance().Arm("HoleWzd::GetType", 1);
    auto model = ModelOf<modWzdHole>(L"Hole1");
    HsFaults::Instance().Clear();
    auto* a = Adapter<modKvWzdHole>(model);
    EXPECT_EQ(a->GetHoleType().value, -1);
    EXPECT_DOUBLE_EQ(a->GetMainDiameter(), -1.0);
}

TEST_F(WizardHoleAdapter, QuickAndFullComparisonsOfAPlainHoleAgainstACounterbore) {
    const std::vector<std::pair<const wchar_t*, double>> plain = {
        {L"Hole Dia.", 0.01}, {L"Hole Depth", 0.02}, {L"Drill Angle", 2.0}};
    auto criterion = Hole(22, plain);
    EXPECT_DOUBLE_EQ(criterion->GetAdapter()->QuickCompare(Hole(22, plain).get()), 1.0);
    // Condition 0 takes the type out of the comparison, so types 22 and 10 can be compared by
    // their dimensions alone. The quick comparison ignores the three labels that only row 10 has,
    // while the full one counts them against the score.
    auto unsetType = Hole(22, plain, 0);
    auto counterbore = Hole(10, plain);
    EXPECT_DOUBLE_EQ(unsetType->GetAdapter()->QuickCompare(counterbore.get()), 1.0);
    // The end condition, three texts and three shared labels match; the three labels
    // only row 10 has count as failed.
    EXPECT_DOUBLE_EQ(unsetType->GetAdapter()->CompareParameters(counterbore.get(), nullptr), 7.0 / 10.0);
}

TEST_F(WizardHoleAdapter, DepthLabelsAreSkippedForOtherEndConditionsInTheFullComparisonOnly) {
    auto criterion = Hole(22, {{L"Hole Dia.", 0.01}, {L"Hole Depth", 0.02}, {L"Drill Angle", 2.0}});
    auto candidate = Hole(22, {{L"Hole Dia.", 0.01}, {L"Hole Depth", 0.05}, {L"Drill Angle", 2.0}});
    // Value 1 makes the full comparison leave out Hole Depth, and condition 0 keeps the end
    // condition itself from being counted. The depths 0.02 and 0.05 then do no harm there. The
    // quick comparison still counts the type and all three labels, and the depth fails: 3 of 4.
    Adapter<modKvWzdHole>(criterion)->SetEndCondition(modParam<int>(1, 0));
    EXPECT_DOUBLE_EQ(criterion->GetAdapter()->CompareParameters(candidate.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(criterion->GetAdapter()->QuickCompare(candidate.get()), 3.0 / 4.0);
}

TEST_F(WizardHoleAdapter, FullComparisonReportsTheEndConditionAndSkipsThreadDepthsOfTypes48To55) {
    // One pair of hole types with the score and report expected for it. Each entry lists the text
    // of the first model, that of the second, the label and a fourth string that is empty in these
    // cases.
    struct Case {
        const char* name;
        int typeA, typeB, endB;
        double score;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        // Type, end condition, three texts, five labels and the tap code match; the
        // thread depth is left out.
        {"type 49", 49, 49, 0, 1.0, {}},
        {"type 46", 46, 46, 0, 10.0 / 11.0, {{L"0.010000", L"0.020000", L"M183", L""}}},
        // Rows 31 and 52 share four labels, the thread depth left out; Drill Angle is
        // row 31's alone and counts as failed.
        {"types 31 and 52", 31, 52, 0, 8.0 / 10.0, {{L"M399", L"M401", L"M187", L""}}},
        // Another end condition: its texts in the entry, and the depth label left out.
        {"end condition 1", 46, 46, 1, 8.0 / 10.0,
         {{L"M41", L"M42", L"M188", L""}, {L"0.010000", L"0.020000", L"M183", L""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dimensions of the two models differ only in Thread Depth, 0.01 against 0.02. Labels
        // of the row that are not set here hold the same preset on both sides and count as
        // matches.
        auto a = Hole(c.typeA, {{L"Tap Drill Dia.", 0.005}, {L"Tap Drill Depth", 0.02}, {L"Thread Depth", 0.01}});
        auto b = Hole(c.typeB, {{L"Tap Drill Dia.", 0.005}, {L"Tap Drill Depth", 0.02}, {L"Thread Depth", 0.02}});
        Adapter<modKvWzdHole>(b)->SetEndCondition(modParam<int>(c.endB, 3));
        OwnedReport report;
        EXPECT_DOUBLE_EQ(a->GetAdapter()->CompareParameters(b.get(), &report.list), c.score);
        // Must stop the test on a mismatch, because the loop below uses the report's size to index
        // the expected entries.
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i)
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
    }
}

// Codes are compared only where they mean something for both types: types 24 and 24 are kind 2, 31
// and 37 are kinds 4 and 5, and type 10 is kind 1, for which neither code is compared.
TEST_F(WizardHoleAdapter, CountersinkCodesCompareBetweenKind2HolesAndTapCodesBetweenKinds4And5) {
    struct Case {
        const char* name;
        LONG typeA, typeB;
        Entry entry; // empty when the codes are not compared
    };
    const Case cases[] = {
        {"countersinks", 24, 24, {L"M795", L"M796", L"M794", L""}},
        {"tap and pipe tap", 31, 37, {L"M797", L"M798", L"M793", L""}},
        {"counterbores", 10, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tap code is one above the countersink code, so the models hold 0 and 1 against 1 and
        // 2. Both codes differ in every case, and a missing entry therefore proves that the code
        // was not compared. Countersink codes 0 and 1 appear as M795 and M796, tap codes 1 and 2
        // as M797 and M798.
        auto make = [this](LONG type, LONG code) {
            HsValues v = Counterbore();
            v.Set("Type", type);
            v.Set("CountersinkCode", code);
            v.Set("TapCode", code + 1);
            v.Set("TapDrillDiameter", 0.005);
            v.Set("TapDrillDepth", 0.02);
            MakeWizardHole(v);
            return ModelOf<modWzdHole>(L"Hole1");
        };
        auto a = make(c.typeA, 0);
        auto b = make(c.typeB, 1);
        OwnedReport report;
        a->GetAdapter()->CompareParameters(b.get(), &report.list);
        std::vector<Entry> codes;
        // Other differences, such as type 31 against 37, can be reported too, so only the entries
        // labelled as codes are kept. Comparing the whole list then also catches a code reported
        // twice.
        for (int i = 0; i < report.Size(); ++i)
            if (report.Label(i) == L"M793" || report.Label(i) == L"M794") codes.push_back(report.Entry(i));
        EXPECT_EQ(codes, c.entry.empty() ? std::vector<Entry>{} : std::vector<Entry>{c.entry});
    }
}

TEST_F(WizardHoleAdapter, LegacyTappedHoleMatchesThroughItsMinorDiameter) {
    // Type, end condition and four of the five labels of row 31 get condition 0, which leaves the
    // tap drill diameter 0.005 as the only item. It differs from the legacy major diameter 0.006
    // but equals the minor one, so the score is 1 of 1.
    auto criterion = Hole(31, {{L"Tap Drill Dia.", 0.005}}, 0, 0);
    auto* a = Adapter<modKvWzdHole>(criterion);
    for (const wchar_t* label : {L"Tap Drill Depth", L"Thread Dia.", L"Thread Depth", L"Drill Angle"})
        a->SetDimension(label, modParam<double>(0.0, 0));
    auto legacy = Hole(1, {{L"Major Diameter", 0.006}, {L"Minor Diameter", 0.005}});
    EXPECT_DOUBLE_EQ(criterion->GetAdapter()->QuickCompare(legacy.get()), 1.0);
    // An earlier failure is kept: only the major test's own count is taken back.
    auto twoDiameters = Hole(31, {{L"Tap Drill Dia.", 0.005}, {L"Thread Dia.", 0.007}}, 0, 0);
    auto* b = Adapter<modKvWzdHole>(twoDiameters);
    for (const wchar_t* label : {L"Tap Drill Depth", L"Thread Depth", L"Drill Angle"})
        b->SetDimension(label, modParam<double>(0.0, 0));
    // Two items count: the tap drill diameter matches the minor diameter, and the thread diameter
    // 0.007 fails against the major 0.006.
    EXPECT_DOUBLE_EQ(b->CompareDimensions(legacy.get()), 1.0 / 2.0);
}

// Negative results are not scores: condition 0 gives -1, and condition 7 gives -2 from
// IsSameHoleType. Condition 4 asks for a different type, so 22 against 10 is a match.
TEST_F(WizardHoleAdapter, HoleTypeComparisons) {
    auto unset = Hole(22, {}, 0);
    auto notEqual = Hole(22, {}, 4);
    auto unevaluable = Hole(22, {}, 7);
    auto counterbore = Hole(10, {});
    EXPECT_DOUBLE_EQ(unset->GetAdapter()->CompareHoleType(counterbore.get(), nullptr), -1.0);
    EXPECT_DOUBLE_EQ(notEqual->GetAdapter()->CompareHoleType(counterbore.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(unevaluable->GetAdapter()->IsSameHoleType(counterbore.get()), -2.0);
    EXPECT_DOUBLE_EQ(unset->GetAdapter()->IsSameHoleType(counterbore.get()), -1.0);
}

TEST_F(WizardHoleAdapter, CopyTakesTheTypeWhateverItsConditionAndEntriesByPosition) {
    auto target = Hole(23, {{L"Near C'Sink Dia.", 0.02}});
    auto replacement = Hole(10, {{L"C'Bore Dia.", 0.03}}, 7);
    // GetDimension hands out a pointer into the adapter, so this changes the stored condition in
    // place.
    Adapter<modKvWzdHole>(replacement)->GetDimension(L"Hole Dia.")->condition = 7;
    target->GetAdapter()->CopyParameters(replacement.get());
    auto* a = Adapter<modKvWzdHole>(target);
    EXPECT_EQ(a->GetHoleType().value, 10);
    EXPECT_DOUBLE_EQ(a->GetDimension(L"C'Bore Dia.")->value, 0.03);
    auto other = Hole(23, {{L"Near C'Sink Dia.", 0.02}});
    // Changing the type neither clears nor moves the dimension values; only the labels that lead
    // to them change. Code that switches the type must set the dimensions again.
    Adapter<modKvWzdHole>(other)->SetHoleType(modParam<int>(10, 3));
    EXPECT_DOUBLE_EQ(Adapter<modKvWzdHole>(other)->GetDimension(L"C'Bore Dia.")->value, 0.02)
        << "entry 2 keeps the value of position 2 of row 23";
}

// All three parts are built before the first comparison, so each model must keep hold of its own
// sketch after later parts replace the one it was read from.
TEST_F(WizardHoleAdapter, PlacementSketchesCompareTheirPointsAndCounts) {
    MakeWizardHole(Counterbore(), 3);
    auto three = ModelOf<modWzdHole>(L"Hole1");
    MakeWizardHole(Counterbore(), 3);
    auto same = ModelOf<modWzdHole>(L"Hole1");
    MakeWizardHole(Counterbore(), 4);
    auto four = ModelOf<modWzdHole>(L"Hole1");
    EXPECT_DOUBLE_EQ(three->GetAdapter()->CompareGeometry(same.get(), nullptr), 1.0);
    EXPECT_DOUBLE_EQ(three->GetAdapter()->CompareGeometry(four.get(), nullptr), 0.0)
        << "the counts differ and the sketches are not compared";
}

} // namespace
