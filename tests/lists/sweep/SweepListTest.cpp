// The sweep lists: the option group found and modified as one unit, the replacement's
// option values worked out per target and put back afterwards, rows.
#include "adapters/modKvSweep.h"
#include "lists/nrBossSweepList.h"
#include "lists/nrCutSweepList.h"
#include "model/modSweep.h"
#include "support/ListDialogTest.h"
#include "ui/dialogs/kvUISweep.h"

namespace {

// A swept boss (a cut when boss is false) with or without the option.
HsValues Sweep(bool option, LONG mode = 0, double first = 0.0, double second = 0.0, bool boss = true) {
    return {{"Param12", boss},          {"ControlCode", LONG(1)}, {"StartConstraint", LONG(0)},
            {"EndConstraint", LONG(1)}, {"Param4", true},         {"Param5", false},
            {"Param14", true},          {"Thin", option},         {"ThinType", mode},
            {"Thickness1", first},      {"Thickness2", second},   {"Param17", LONG(0)}};
}

modKvSweep* SweepOf(modFeature* m) {
    return dynamic_cast<modKvSweep*>(m->GetAdapter());
}

// A hostless sweep in a mode with its two lengths.
std::unique_ptr<modSweep> Target(short mode, double first, double second) {
    auto model = std::make_unique<modSweep>(nullptr, nullptr);
    SweepOf(model.get())->SetParam9(modParam<short>(mode, 3));
    SweepOf(model.get())->SetParam10(modParam<double>(first, 3));
    SweepOf(model.get())->SetParam11(modParam<double>(second, 3));
    SweepOf(model.get())->SetParam16(modParam<bool>(false, 3));
    return model;
}

class SweepListTest : public ListDialogTest {
protected:
    void TearDown() override {
        bosses_.reset();
        cuts_.reset();
        ListDialogTest::TearDown();
    }
    void FindInto(nrSweepList& list) {
        list_.DeleteAllItems();
        list.DeleteFoundFeatures();
        list.SetUpColumns(&list_);
        list.Find(&list_, true, true);
    }
    const HsValues& Host(const wchar_t* name) const { return part_->FindFeatureByName(name)->Values(); }
    std::unique_ptr<nrBossSweepList> bosses_ = std::make_unique<nrBossSweepList>();
    std::unique_ptr<nrCutSweepList> cuts_ = std::make_unique<nrCutSweepList>();
};

TEST_F(SweepListTest, ANewTotalOrModeIsSpreadOverTheTargetsLengths) {
    struct Case {
        const char* what;
        short targetMode;
        double t10, t11;
        short mode;
        int modeCondition;
        double length;
        int lengthCondition;
        short m9;
        double m10, m11;
        int condition10;
    };
    const Case cases[] = {
        {"new total, mode kept, in mode 3", 3, 0.002, 0.006, 0, 7, 0.004, 3, 3, 0.001, 0.003, 3},
        {"mode 0 to mode 3, length kept", 0, 0.005, 0.0, 3, 3, 0.0, 7, 3, 0.0025, 0.0025, 3},
        {"mode 3 to mode 2, length kept", 3, 0.002, 0.003, 2, 3, 0.0, 7, 2, 0.005, 0.0, 3},
        {"mode 3 with no lengths: halves", 3, 0.0, 0.0, 0, 7, 0.004, 3, 3, 0.002, 0.002, 3},
        {"an unknown mode keeps its values", 5, 0.002, 0.003, 3, 3, 0.004, 3, 5, 0.002, 0.003, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = Target(c.targetMode, c.t10, c.t11);
        modSweep replacement(nullptr, nullptr);
        modKvSweep* r = SweepOf(&replacement);
        r->SetParam8(modParam<bool>(true, 3));
        r->SetParam9(modParam<short>(c.mode, c.modeCondition));
        r->SetParam10(modParam<double>(c.length, c.lengthCondition));
        r->SetParam16(modParam<bool>(false, 7));
        ModeValueRecord record;
        nrSweepList::SaveModeValues(&replacement, record);
        nrSweepList::AdaptReplacementToFeature(&replacement, target.get());
        EXPECT_EQ(r->GetParam9().value, c.m9);
        EXPECT_NEAR(r->GetParam10().value, c.m10, 1e-12);
        EXPECT_NEAR(r->GetParam11().value, c.m11, 1e-12);
        EXPECT_EQ(r->GetParam10().condition, c.condition10);
        nrSweepList::RestoreModeValues(&replacement, record);
        EXPECT_EQ(r->GetParam9().condition, c.modeCondition) << "put back as the user left it";
        EXPECT_EQ(r->GetParam10().value, c.length);
    }
}

TEST_F(SweepListTest, TheOptionBoxDecidesWhetherSweepsWithOrWithoutTheOptionAreFound) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"Plain", L"Sweep", Sweep(false));
        p.Feature(L"Thin3", L"Sweep", Sweep(true, 3, 0.002, 0.006));
        p.Feature(L"Cut", L"SweepCut", Sweep(false, 0, 0.0, 0.0, false));
    });
    FindInto(*bosses_);
    EXPECT_EQ(Column(0), (Texts{L"Plain"})) << "before any confirmed dialog: bosses without the option";
    EXPECT_EQ(Column(5), (Texts{L"N/A"}));
    Answer([](Dialog& d) {
        d.Check(180, true);
        d.Choose(544, 3);
    });
    ASSERT_EQ(bosses_->ReadFindPage(0), 1);
    FindInto(*bosses_);
    EXPECT_EQ(Column(0), (Texts{L"Thin3"}));
    EXPECT_EQ(Column(5), (Texts{L"Two-Direction"}));
    EXPECT_EQ(Column(6), (Texts{L"Direction 1: 2.00mm, Direction 2: 6.00mm"}));
    FindInto(*cuts_);
    EXPECT_EQ(Column(0), (Texts{L"Cut"}));
    CString name;
    bosses_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrBossSweepList"));
    cuts_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrCutSweepList"));
}

TEST_F(SweepListTest, OneItemConfirmedUnchangedIsWrittenBackAsItWas) {
    OpenListPart([](HsPartBuilder& p) { p.Feature(L"Thin3", L"Sweep", Sweep(true, 3, 0.002, 0.006)); });
    Answer([](Dialog& d) { d.Check(180, true); });
    ASSERT_EQ(bosses_->ReadFindPage(0), 1);
    FindInto(*bosses_);
    ASSERT_EQ(Column(0), (Texts{L"Thin3"}));
    const HsValues before = Host(L"Thin3");
    bosses_->ResetActionArrays();
    bosses_->AddActOn(&list_, 0);
    Answer(nullptr);
    ASSERT_EQ(bosses_->ReadModifyPage(1, bosses_.get()), 1);
    bosses_->ModifySelected(&list_);
    EXPECT_TRUE(MessageTexts().empty());
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"Thin3").Find(key) == value);
    }
    EXPECT_EQ(Column(7), (Texts{L"Modified"}));
}

TEST_F(SweepListTest, SeveralItemsKeepEveryValueAndTheCutListLeavesParameter14) {
    OpenListPart([](HsPartBuilder& p) {
        p.Feature(L"C1", L"SweepCut", Sweep(false, 0, 0.0, 0.0, false));
        HsValues other = Sweep(false, 0, 0.0, 0.0, false);
        other.Set("Param14", false);
        other.Set("ControlCode", LONG(0));
        p.Feature(L"C2", L"SweepCut", other);
    });
    FindInto(*cuts_);
    ASSERT_EQ(Column(0), (Texts{L"C1", L"C2"}));
    cuts_->ResetActionArrays();
    cuts_->AddActOn(&list_, 0);
    cuts_->AddActOn(&list_, 1);
    Answer(nullptr);
    ASSERT_EQ(cuts_->ReadModifyPage(1, cuts_.get()), 1);
    EXPECT_EQ(SweepOf(cuts_->cutReplacement)->GetParam3().condition, 7);
    EXPECT_EQ(SweepOf(cuts_->cutReplacement)->GetParam14().condition, 7);
    cuts_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"C1").Bool("Param14"));
    EXPECT_FALSE(Host(L"C2").Bool("Param14"));
    EXPECT_EQ(Host(L"C1").Long("ControlCode"), 1);
    EXPECT_EQ(Host(L"C2").Long("ControlCode"), 0);
}

TEST_F(SweepListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenListPart([](HsPartBuilder& p) {
        for (const wchar_t* name : {L"S1", L"S2", L"S3"})
            p.Feature(name, L"Sweep", Sweep(false));
    });
    FindInto(*bosses_);
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    modKvSweep* r = SweepOf(bosses_->bossReplacement);
    r->SetParam3(modParam<short>(0, 3));
    const HsValues before = Host(L"S2");
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    bosses_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"S3", L"S2", L"S1"}));
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    EXPECT_EQ(Host(L"S1").Long("ControlCode"), 0);
    for (const auto& [key, value] : before.All()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(*Host(L"S2").Find(key) == value);
    }
}

} // namespace
