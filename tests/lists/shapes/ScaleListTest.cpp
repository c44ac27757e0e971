// The scale list: the find dialog's uniform and axis boxes over its two criteria
// models, the scale-about choice, the modify dialog's factors and uniform box, rows.
#include "adapters/modKvScale.h"
#include "lists/nrScaleList.h"
#include "model/modScale.h"
#include "support/ListBoxPartTest.h"
#include "ui/dialogs/CScaleDlg.h"

namespace {

// Exercises the scale list on one uniform scale and two with separate axis factors. Find tests set
// the kind boxes or the scale-about choice and compare names, texts and progress records. Modify
// tests mark rows, confirm the dialog and read the factors back from the host. Both dialogs leave
// their choices in the list, so a later find or modify in the same test starts from them unless it
// is answered anew. The last test sets the replacement directly and makes one write fail.
HsValues Scale(bool uniform, double f1, double f2, double f3, LONG about = 0) {
    return {{"Uniform", uniform}, {"Factor1", f1}, {"Factor2", f2}, {"Factor3", f3}, {"ScaleAbout", about}};
}

class ScaleListTest : public ListBoxPartTest {
protected:
    // The list has to go while the base fixture is still up; as a plain member it would last until
    // the destructor.
    void TearDown() override {
        scales_.reset();
        ListBoxPartTest::TearDown();
    }
    void OpenScales() {
        OpenListPart([](HsPartBuilder& p) {
            // U1 alone has scale-about code 1, which the rows show as Origin; code 0 shows as
            // Centroid. A search for code 1 can thus find nothing else.
            p.Feature(L"U1", L"Scale", Scale(true, 2.0, 2.0, 2.0, 1));
            p.Feature(L"A1", L"Scale", Scale(false, 1.0, 2.0, 3.0));
            p.Feature(L"A2", L"Scale", Scale(false, 1.5, 2.5, 3.5));
        });
    }
    void FindAll() {
        list_.DeleteAllItems();
        scales_->DeleteFoundFeatures();
        scales_->SetUpColumns(&list_);
        scales_->Find(&list_, true, true);
    }
    // The base name is spelled out because this one-argument version hides it, and an unqualified
    // call would not compile.
    void SelectRows(std::vector<int> rows) { ListBoxPartTest::SelectRows(*scales_, rows); }
    std::unique_ptr<nrScaleList> scales_ = std::make_unique<nrScaleList>();
};

TEST_F(ScaleListTest, TheUniformAndAxisBoxesChooseWhichScalesAreFound) {
    OpenScales();
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"U1", L"A1", L"A2"})) << "before any confirmed dialog: both kinds";
    EXPECT_EQ(Column(1), (Texts{L"Origin", L"Centroid", L"Centroid"}));
    EXPECT_EQ(Column(2), (Texts{L"Yes", L"No", L"No"}));
    // Column 3 holds the first factor and column 5 the third, so A1 shows 1 and 3 here.
    EXPECT_EQ(Column(3), (Texts{L"  2.000000", L"  1.000000", L"  1.500000"}));
    EXPECT_EQ(Column(5), (Texts{L"  2.000000", L"  3.000000", L"  3.500000"}));
    const struct {
        bool uniform, axis;
        Texts names;
    } cases[] = {{true, false, {L"U1"}}, {false, true, {L"A1", L"A2"}}, {true, true, {L"U1", L"A1", L"A2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uniform << c.axis);
        Answer([&](Dialog& d) {
            // Both boxes go on before one goes off, so the dialog does not pass through a state
            // with neither kind chosen, even when the last case left one box off.
            d.Check(180, true);
            d.Check(181, true);
            if (!c.uniform) d.Check(180, false);
            if (!c.axis) d.Check(181, false);
        });
        ASSERT_EQ(scales_->ReadFindPage(0), 1);
        // Cleared after the dialog and before the find, so the count is one result for each row of
        // this find.
        Recorded().clear();
        FindAll();
        EXPECT_EQ(Column(0), c.names);
        EXPECT_EQ(CountOf(kProgressAddResult), int(c.names.size()));
    }
    CString name;
    scales_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrScaleList"));
}

TEST_F(ScaleListTest, TheFirstScaleAboutEntryMeansAnyOrKeepAndModifyCannotSetCode2) {
    const struct {
        // Entry 0 gives -1, which stands for no choice, and the others give the entry less one.
        // Entry 4 lies past the last code and falls back to -1 too.
        int entry;
        long code;
    } entries[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, -1}};
    for (const auto& e : entries)
        EXPECT_EQ(ScaleAboutFromChoice(e.entry), e.code) << e.entry;
    OpenScales();
    Answer([](Dialog& d) { d.Choose(502, 2); });
    ASSERT_EQ(scales_->ReadFindPage(0), 1);
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"U1"})) << "entry 2: about the origin";
    // The earlier choice stays in the criteria, so it has to be put back to entry 0 before the
    // axis scales are found again.
    Answer([](Dialog& d) { d.Choose(502, 0); });
    ASSERT_EQ(scales_->ReadFindPage(0), 1);
    FindAll();
    ASSERT_EQ(Column(0), (Texts{L"U1", L"A1", L"A2"}));

    SelectRows({1});
    Answer([](Dialog& d) {
        // The three entries are keep, code 0 and code 1, one fewer than the codes the find side
        // can ask for.
        EXPECT_EQ(SendMessageW(d.Control(502), CB_GETCOUNT, 0, 0), 3) << "no entry for code 2";
    });
    ASSERT_EQ(scales_->ReadModifyPage(1, scales_.get()), 1);
    // Condition 7 makes the write leave the target's own code, so A1 stays at 0 below.
    EXPECT_EQ(static_cast<modKvScale*>(scales_->replacement->GetAdapter())->GetScaleAbout().condition, 7);
    scales_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"A1").Long("ScaleAbout"), 0);
    SelectRows({1});
    Answer([](Dialog& d) { d.Choose(502, 2); });
    ASSERT_EQ(scales_->ReadModifyPage(1, scales_.get()), 1);
    scales_->ModifySelected(&list_);
    EXPECT_EQ(Host(L"A1").Long("ScaleAbout"), 1);
}

TEST_F(ScaleListTest, AUniformModifyWritesOneFactorIntoAllThree) {
    OpenScales();
    FindAll();
    SelectRows({1});
    Answer([](Dialog& d) {
        // A1 is not uniform, so the box starts off and one click turns it on; the single factor
        // then goes into field 499.
        d.Click(180);
        d.Enter(499, L"1.25");
    });
    ASSERT_EQ(scales_->ReadModifyPage(1, scales_.get()), 1);
    scales_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"A1").Bool("Uniform"));
    for (const char* key : {"Factor1", "Factor2", "Factor3"})
        EXPECT_DOUBLE_EQ(Host(L"A1").Double(key), 1.25) << key;
    // The row follows the host: A1 changes to Yes while A2, which was not marked, stays No.
    EXPECT_EQ(Column(2), (Texts{L"Yes", L"Yes", L"No"}));
}

TEST_F(ScaleListTest, SeveralTargetsKeepTheirKindAndTheFactorsLeftEmpty) {
    OpenScales();
    FindAll();
    // The first target is uniform, so the dialog shows the uniform box on.
    SelectRows({0, 1, 2});
    Answer(nullptr);
    ASSERT_EQ(scales_->ReadModifyPage(1, scales_.get()), 1);
    scales_->ModifySelected(&list_);
    EXPECT_TRUE(Host(L"U1").Bool("Uniform"));
    // A shown state that was not changed must not count as an answer. Otherwise U1's box would
    // make A1 and A2 uniform.
    EXPECT_FALSE(Host(L"A1").Bool("Uniform")) << "the first target's kind is not imposed";
    EXPECT_DOUBLE_EQ(Host(L"A1").Double("Factor3"), 3.0);

    SelectRows({1, 2});
    // Field 498 is the first axis factor. Factors 2 and 3 are left empty, so A1 keeps its 2.0 and
    // A2 its 3.5.
    Answer([](Dialog& d) { d.Enter(498, L"4"); });
    ASSERT_EQ(scales_->ReadModifyPage(1, scales_.get()), 1);
    scales_->ModifySelected(&list_);
    for (const wchar_t* name : {L"A1", L"A2"})
        EXPECT_DOUBLE_EQ(Host(name).Double("Factor1"), 4.0) << name;
    EXPECT_DOUBLE_EQ(Host(L"A1").Double("Factor2"), 2.0);
    EXPECT_DOUBLE_EQ(Host(L"A2").Double("Factor3"), 3.5);
}

TEST_F(ScaleListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenScales();
    FindAll();
    // The rows now run A2, A1, U1 against the found order U1, A1, A2, so the run has to reach a
    // feature by item data and not by row number.
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    auto* r = static_cast<modKvScale*>(scales_->replacement->GetAdapter());
    r->SetFactor1(modParam<double>(0.5, 3));
    const HsValues before = Host(L"A1");
    // A1 is the second write from either end, and that write fails.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    scales_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"A2", L"A1", L"U1"}));
    // U1 and A2 take 0.5 although A1 failed between them, and A1 shows its old 1.0 again.
    EXPECT_EQ(Column(3), (Texts{L"  0.500000", L"  1.000000", L"  0.500000"}));
    EXPECT_EQ(Column(6), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    ExpectUnchanged(L"A1", before);
}

} // namespace
