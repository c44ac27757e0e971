/*
 * Checks the adapter that carries a variable fillet between a simulated host part and a model.
 * Some tests build a part with one fillet, read it into a model, change values through the
 * adapter, write them back and look at the feature's own values and the part's volume. Others use
 * models without a host feature to check scoring, copying and list sizes. Faults are armed on a
 * shared singleton, so a test clears them again once the call under test is done.
 */
#include <gtest/gtest.h>

#include "adapters/modKvVariableFillet.h"
#include "model/modVariableFillet.h"
#include "support/AdapterPartTest.h"
#include "support/OwnedReport.h"

namespace {

class VariableFilletAdapter : public AdapterPartTest {
protected:
    // One item: the corner edge at the origin, 5 mm at the bottom, 8 mm at the top.
    void MakeVarFillet(double r1 = 0.005, double r2 = 0.008) {
        MakeWrappedPart([=](HsPartBuilder& p) {
            p.Feature(L"VarFillet1", L"VarFillet",
                      {{"Param2", LONG(1)},
                       {"Param3", LONG(1)},
                       {"Param7", true},
                       {"Items", HsLocators{HsFixtures::EdgeAt(0, 0, kZ / 2)}},
                       {"Ends1", HsLocators{HsFixtures::VertexAt(0, 0, 0)}},
                       {"Ends2", HsLocators{HsFixtures::VertexAt(0, 0, kZ)}},
                       {"Radii1", std::vector<double>{r1}},
                       {"Radii2", std::vector<double>{r2}},
                       {"EntryValues", std::vector<double>{0.5, 0.25}},
                       {"EntryRadii", std::vector<double>{0.006, 0.007}}});
        });
    }
    // Reads the feature itself and not the model, so a check on it shows what a write really left
    // in the part.
    const HsValues& Committed() const { return Feature(L"VarFillet1")->Values(); }

    // A model without a host feature with one item per pair.
    static std::unique_ptr<modVariableFillet> Pairs(std::vector<std::pair<double, double>> pairs,
                                                    int countCondition = 3) {
        auto model = Criteria<modVariableFillet>();
        auto* a = Adapter<modKvVariableFillet>(model);
        // The count goes first because setting it rebuilds both radius lists; the loop then fills
        // elements that already exist.
        a->SetRadiusPointCount(modParam<int>(int(pairs.size()), countCondition));
        for (size_t i = 0; i < pairs.size(); ++i) {
            a->SetParam4At(int(i), modParam<double>(pairs[i].first, 3));
            a->SetParam5At(int(i), modParam<double>(pairs[i].second, 3));
        }
        return model;
    }
    // Search criteria: one pair under item-count condition 0, nothing else set.
    static std::unique_ptr<modVariableFillet> SearchCriteria(double r1, double r2) {
        auto model = Pairs({{r1, r2}}, 0);
        auto* a = Adapter<modKvVariableFillet>(model);
        // Condition 0 keeps a value out of the score, so the radii alone decide it.
        a->SetParam2(modParam<int>(0, 0));
        a->SetParam3(modParam<int>(0, 0));
        a->SetParam7(modParam<bool>(false, 0));
        a->SetValueCount(modParam<long>(0, 0));
        return model;
    }
};

TEST_F(VariableFilletAdapter, ReadsEachItemsRadiiAndTheSeparateEntries) {
    MakeVarFillet();
    auto model = ModelOf<modVariableFillet>(L"VarFillet1");
    auto* a = Adapter<modKvVariableFillet>(model);
    EXPECT_EQ(a->GetParam1().value, 1);
    EXPECT_EQ(a->GetParam2().value, 1);
    EXPECT_EQ(a->GetParam3().value, 1);
    EXPECT_TRUE(a->GetParam7().value);
    EXPECT_DOUBLE_EQ(a->GetParam4At(0).value, 0.005);
    EXPECT_DOUBLE_EQ(a->GetParam5At(0).value, 0.008);
    EXPECT_EQ(a->GetValueCount().value, 2);
    EXPECT_DOUBLE_EQ(a->GetValueAt(1).value, 0.007);
    // Index 2 is past the two entries: the getter answers -1.0 under condition 3 instead of
    // failing.
    EXPECT_EQ(a->GetValueAt(2).value, -1.0);
    EXPECT_EQ(a->GetValueAt(2).condition, 3);
    // The model was already filled once by ModelOf; a read that appended would leave two elements
    // here.
    a->ReadDefinition();
    EXPECT_EQ(a->GetParam4Count(), 1) << "a re-read replaces the lists";
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access VarFillet"), 0);
}

TEST_F(VariableFilletAdapter, AnUnreadableSeparateEntryIsLeftOut) {
    MakeVarFillet();
    // Armed before ModelOf because the entries are read in there; the first entry read fails.
    HsFaults::Instance().Arm("VarFillet::GetValueEntry", 1);
    auto model = ModelOf<modVariableFillet>(L"VarFillet1");
    HsFaults::Instance().Clear();
    auto* a = Adapter<modKvVariableFillet>(model);
    EXPECT_EQ(a->GetValueCount().value, 2);
    // The remaining entry moves up: 0.007 belongs at index 1 but is now at 0, and index 1 reads as
    // past the end. The count above still gives 2.
    EXPECT_DOUBLE_EQ(a->GetValueAt(0).value, 0.007);
    EXPECT_EQ(a->GetValueAt(1).value, -1.0);
}

TEST_F(VariableFilletAdapter, WriteChangesTheRadiiAndTheVolume) {
    MakeVarFillet();
    const double before = Volume();
    auto model = ModelOf<modVariableFillet>(L"VarFillet1");
    auto* a = Adapter<modKvVariableFillet>(model);
    a->SetParam5At(0, modParam<double>(0.012, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Committed().Doubles("Radii2"), std::vector<double>{0.012});
    // The top radius grows from 8 mm to 12 mm. A larger fillet on an outer corner edge takes away
    // more material, so the volume falls.
    EXPECT_LT(Volume(), before);
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access VarFillet"), 0);
}

TEST_F(VariableFilletAdapter, FailedHostCallsOfTheWriteLeaveTheCommittedValues) {
    for (const char* op : {"VarFillet::PutParam2", "VarFillet::PutParam3", "VarFillet::PutParam7",
                           "VarFillet::PutRadiusAt", "VarFillet::GetItem", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        MakeVarFillet();
        const double before = Volume();
        auto model = ModelOf<modVariableFillet>(L"VarFillet1");
        auto* a = Adapter<modKvVariableFillet>(model);
        // Param2 goes from 1 to 2 and the top radius from 0.008 to 0.012, so a write that got only
        // part of the way would show in the committed values or the volume.
        a->SetParam2(modParam<int>(2, 3));
        a->SetParam5At(0, modParam<double>(0.012, 3));
        // Armed after the model has been read, so the failure falls on the write.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(a->WriteDefinition());
        HsFaults::Instance().Clear();
        EXPECT_EQ(Committed().Long("Param2"), 1);
        EXPECT_NEAR(Volume(), before, 1e-12);
        // The selection access has to be closed on the failing paths too.
        EXPECT_EQ(HsAudit::Instance().OpenCount("selection access VarFillet"), 0);
    }
}

TEST_F(VariableFilletAdapter, SearchPairMatchesEitherOrderButNotTwoLargeRadii) {
    const auto criteria = SearchCriteria(5, 2);
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> items;
        double score;
    };
    // Both criteria radii need a partner in the same item: in (5, 5) the 5 has one but the 2 has
    // none. One matching item is enough: in the last case (1, 1) fails and (2, 5) still gives 1.0.
    const Case cases[] = {{"(2, 5)", {{2, 5}}, 1.0},
                          {"(5, 2)", {{5, 2}}, 1.0},
                          {"(5, 5)", {{5, 5}}, 0.0},
                          {"second item (2, 5)", {{1, 1}, {2, 5}}, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(criteria->GetAdapter()->QuickCompare(Pairs(c.items).get()), c.score);
    }
    // An empty list gives no radius test: nothing counted is no match here.
    auto empty = Criteria<modVariableFillet>();
    EXPECT_DOUBLE_EQ(criteria->GetAdapter()->QuickCompare(empty.get()), 0.0);
}

TEST_F(VariableFilletAdapter, ListSurplusCountsWithOrWithoutAReport) {
    auto three = Pairs({{1, 1}, {2, 2}, {3, 3}});
    auto two = Pairs({{1, 1}, {2, 2}});
    auto* a = Adapter<modKvVariableFillet>(three);
    a->SetParam2(modParam<int>(0, 0));
    a->SetParam3(modParam<int>(0, 0));
    a->SetParam7(modParam<bool>(false, 0));
    a->SetValueCount(modParam<long>(0, 0));
    for (int i = 0; i < 3; ++i) {
        a->SetParam4At(i, modParam<double>(i + 1, 3));
        a->SetParam5At(i, modParam<double>(i + 1, 3));
    }
    // The item count (3 against 2) fails, 2 + 2 common elements match, 1 + 1 surplus fail.
    const double expected = 4.0 / 7.0;
    EXPECT_DOUBLE_EQ(three->GetAdapter()->CompareParameters(two.get(), nullptr), expected);
    OwnedReport report;
    // Asking for a report must not change the score. The four matching elements add no entry to
    // it.
    EXPECT_DOUBLE_EQ(three->GetAdapter()->CompareParameters(two.get(), &report.list), expected);
    ASSERT_EQ(report.Size(), 3) << "the item count and one count entry per list";
    EXPECT_EQ(report.Label(1), L"M3M90");
}

TEST_F(VariableFilletAdapter, CopySkipsConditionSevenElementByElement) {
    MakeVarFillet();
    auto model = ModelOf<modVariableFillet>(L"VarFillet1");
    auto* a = Adapter<modKvVariableFillet>(model);
    auto replacement = Pairs({{0.006, 0.009}});
    auto* r = Adapter<modKvVariableFillet>(replacement);
    // Condition 7 protects the target's value. It sits on one element here, so the first radius
    // stays 0.005 while the second radius of the same item becomes 0.009.
    r->SetParam4At(0, modParam<double>(0.006, 7));
    r->SetParam2(modParam<int>(2, 7));
    r->SetParam7(modParam<bool>(false, 3));
    a->CopyParameters(replacement.get());
    EXPECT_DOUBLE_EQ(a->GetParam4At(0).value, 0.005);
    EXPECT_DOUBLE_EQ(a->GetParam5At(0).value, 0.009);
    EXPECT_EQ(a->GetParam2().value, 1);
    EXPECT_FALSE(a->GetParam7().value);
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Committed().Doubles("Radii2"), std::vector<double>{0.009});
}

TEST_F(VariableFilletAdapter, SetRadiusPointCountRebuildsBothLists) {
    auto model = Criteria<modVariableFillet>();
    auto* a = Adapter<modKvVariableFillet>(model);
    a->SetRadiusPointCount(modParam<int>(2, 3));
    EXPECT_EQ(a->GetParam4Count(), 2);
    EXPECT_EQ(a->GetParam5Count(), 2);
    // New elements start at 0.0, which tells them apart from the -1.0 that an index past the end
    // gives below.
    EXPECT_DOUBLE_EQ(a->GetParam4At(1).value, 0.0);
    EXPECT_EQ(a->GetParam1().value, 2);
    EXPECT_EQ(a->GetParam4At(2).value, -1.0);
}

} // namespace
