// The shell list: shells found by their thickness or a face thickness, rows counting
// the face thicknesses that meet the find dialog, the modify dialog's thickness target,
// and rows of its own that never refuse a repeated name.
#include "adapters/modKvShell.h"
#include "lists/nrShellList.h"
#include "model/modShell.h"
#include "support/ListBoxPartTest.h"
#include "ui/dialogs/kvuishell.h"

namespace {

// Tests the shell list, whose features carry one overall thickness and, for some faces, a
// thickness of their own. The helpers build shells on a box with up to four side faces, and a find
// may match on either kind of thickness. The find's criteria stay in the list and matter again in
// a modify, where they decide which face thicknesses are replaced. The tests therefore confirm the
// find dialog first, then mark rows, confirm the modify dialog and compare host values with row
// texts. Other tests break a host read or a write to see what is kept.
HsLocators SideFaces() {
    constexpr double x = 0.1, y = 0.08, z = 0.06;
    return {HsFixtures::FaceAt(0, y / 2, z / 2), HsFixtures::FaceAt(x, y / 2, z / 2),
            HsFixtures::FaceAt(x / 2, 0, z / 2), HsFixtures::FaceAt(x / 2, y, z / 2)};
}

// Pairs the thicknesses with the first side faces in order, so three values use three faces and an
// empty list uses none. There are four side faces, so more than four values would add locators
// that name no face.
HsValues Shell(double thickness, std::vector<double> faceThicknesses) {
    HsLocators faces = SideFaces();
    faces.resize(faceThicknesses.size());
    return {{"Thickness", thickness},
            {"Param2", LONG(1)},
            {"Faces", HsLocators{HsFixtures::FaceAt(0.05, 0.04, 0.06)}},
            {"ThicknessFaces", faces},
            {"FaceThicknesses", faceThicknesses}};
}

class ShellListTest : public ListBoxPartTest {
protected:
    // Releases the list before the base fixture goes, as the member would otherwise live on until
    // the destructor.
    void TearDown() override {
        shells_.reset();
        ListBoxPartTest::TearDown();
    }
    void OpenShells() {
        OpenBoxPart({L"S1", L"S2"}, [](HsPartBuilder& p) {
            // The face values lie on both sides of the 5 mm used in the finds: 3 fails, 6 and 7
            // meet it. S2 has no face values and can match by its 2 mm alone.
            p.Feature(L"S1", L"Shell", Shell(0.002, {0.003, 0.006, 0.007}));
            p.Feature(L"S2", L"Shell", Shell(0.002, {}));
        });
    }
    // Rows and found features are cleared as a pair, since a find appends to both.
    void FindAll() {
        list_.DeleteAllItems();
        shells_->DeleteFoundFeatures();
        shells_->SetUpColumns(&list_);
        shells_->Find(&list_, true, true);
    }
    std::unique_ptr<nrShellList> shells_ = std::make_unique<nrShellList>();
};

TEST_F(ShellListTest, AFaceThicknessAloneFindsAShellAndItsRowCountsTheFacesThatMeetIt) {
    OpenShells();
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"S1", L"S2"}));
    EXPECT_EQ(Column(2), (Texts{L"Yes", L"Yes"}));
    EXPECT_EQ(Column(3), (Texts{L"Max 7.00mm", L"-"}));
    EXPECT_EQ(Column(4), (Texts{L"Min 3.00mm", L"-"}));
    // Before a confirmed dialog there is no limit to fail, so the three faces all count; a shell
    // without face thicknesses shows a dash.
    EXPECT_EQ(Column(5), (Texts{L"3 / 3", L"-"}));
    Answer([](Dialog& d) { d.Enter(159, L"5"); });
    ASSERT_EQ(shells_->ReadFindPage(0), 1);
    FindAll();
    EXPECT_EQ(Column(0), (Texts{L"S1"})) << "its 2 mm thickness fails, two faces meet 5 mm";
    EXPECT_EQ(Column(1), (Texts{L"2.00mm"}));
    EXPECT_EQ(Column(5), (Texts{L"2 / 3"}));
    CString name;
    shells_->GetClassName(name);
    EXPECT_EQ(name, CString(L"nrShellList"));
}

TEST_F(ShellListTest, FaceThicknessesOnlyChangeTheFacesThatMeetTheFindThickness) {
    OpenShells();
    Answer([](Dialog& d) { d.Enter(159, L"5"); });
    ASSERT_EQ(shells_->ReadFindPage(0), 1);
    FindAll();
    shells_->ResetActionArrays();
    shells_->AddActOn(&list_, 0);
    Answer([](Dialog& d) {
        // The new 4 mm is itself under the 5 mm limit. That does not matter, as the limit is
        // tested against the old face values.
        d.Enter(444, L"4");
        d.Click(2920);
    });
    ASSERT_EQ(shells_->ReadModifyPage(1, shells_.get()), 1);
    shells_->ModifySelected(&list_);
    // The 3 mm face did not meet 5 mm and stays; 6 and 7 mm both become 4.
    EXPECT_EQ(Host(L"S1").Doubles("FaceThicknesses"), (std::vector<double>{0.003, 0.004, 0.004}));
    EXPECT_DOUBLE_EQ(Host(L"S1").Double("Thickness"), 0.002);
    EXPECT_EQ(Column(3), (Texts{L"Max 4.00mm"}));
    EXPECT_EQ(Column(6), (Texts{L"Modified"}));
}

// The host does not give S1's third face thickness: its row leaves it out of the
// largest, smallest and hits but counts it among the faces; since the write puts no
// face thickness back then, a modify changes none of them, in the host or the row.
TEST_F(ShellListTest, AFaceThicknessTheHostDidNotGiveKeepsEveryFaceThicknessAsItWas) {
    struct Case {
        int applyTo; // the radio: faces or both
        double thickness;
        const wchar_t* thicknessText;
        const wchar_t* status;
    };
    // With faces alone nothing is left to write, so the status does not change. With both, the
    // shell's 2 mm becomes 4 although it fails the 5 mm limit, which filters faces and not the
    // shell's own thickness.
    for (const Case& c : {Case{2920, 0.002, L"2.00mm", L"Unsuppressed"},
                          Case{2921, 0.004, L"4.00mm", L"Modified"}}) {
        SCOPED_TRACE(c.applyTo);
        // Starts the call count afresh, so that the third face read is the one that fails in both
        // cases.
        HsFaults::Instance().Clear();
        // S1 comes first and has three faces, so the third read is its 7 mm face.
        HsFaults::Instance().Arm("Shell::GetFaceThickness", 3);
        OpenShells();
        Answer([](Dialog& d) { d.Enter(159, L"5"); });
        ASSERT_EQ(shells_->ReadFindPage(0), 1);
        FindAll();
        // The fault is lifted before the modify, so what holds the faces back is the gap left by
        // the find and not a new failure.
        HsFaults::Instance().Clear();
        EXPECT_EQ(Column(3), (Texts{L"Max 6.00mm"}));
        EXPECT_EQ(Column(4), (Texts{L"Min 3.00mm"}));
        // The 6 mm face meets the limit, the 3 mm one fails, and the unread one counts in the
        // total alone.
        EXPECT_EQ(Column(5), (Texts{L"1 / 3"}));
        shells_->ResetActionArrays();
        shells_->AddActOn(&list_, 0);
        Answer([&](Dialog& d) {
            d.Enter(444, L"4");
            d.Click(c.applyTo);
        });
        ASSERT_EQ(shells_->ReadModifyPage(1, shells_.get()), 1);
        shells_->ModifySelected(&list_);
        EXPECT_EQ(Host(L"S1").Doubles("FaceThicknesses"), (std::vector<double>{0.003, 0.006, 0.007}));
        EXPECT_DOUBLE_EQ(Host(L"S1").Double("Thickness"), c.thickness);
        EXPECT_EQ(Column(1), (Texts{c.thicknessText}));
        EXPECT_EQ(Column(3), (Texts{L"Max 6.00mm"}));
        EXPECT_EQ(Column(5), (Texts{L"1 / 3"}));
        EXPECT_EQ(Column(6), (Texts{c.status}));
    }
}

TEST_F(ShellListTest, AnEmptyThicknessWithTheFlagBoxOffWritesEachShellUnchangedAndKeepsItsRow) {
    OpenShells();
    FindAll();
    shells_->ResetActionArrays();
    shells_->AddActOn(&list_, 0);
    shells_->AddActOn(&list_, 1);
    // Taken as a copy before the run, because Host refers to the live values.
    const HsValues before = Host(L"S1");
    Answer(nullptr);
    ASSERT_EQ(shells_->ReadModifyPage(1, shells_.get()), 1);
    Recorded().clear();
    shells_->ModifySelected(&list_);
    ExpectUnchanged(L"S1", before);
    EXPECT_EQ(Column(6), (Texts{L"Unsuppressed", L"Unsuppressed"}));
    // Unchanged shells give no result record, yet the progress still advances once for each of the
    // two.
    EXPECT_EQ(CountOf(kProgressAddResult), 0);
    EXPECT_EQ(CountOf(kProgressStep), 2);
}

TEST_F(ShellListTest, ARepeatedNameGetsARowOfItsOwn) {
    OpenShells();
    FindAll();
    // A second Find into the same rows meets both names again.
    shells_->Find(&list_, true, true);
    EXPECT_EQ(Column(0), (Texts{L"S1", L"S2", L"S1", L"S2"}));
    // Item data goes on from the rows already there, so the repeated names point at found entries
    // 2 and 3 and not back at 0 and 1.
    EXPECT_EQ(ItemData(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(shells_->found.GetSize(), 4);
}

TEST_F(ShellListTest, ModifyAllAfterAReSortAndAFailedSecondRebuild) {
    OpenBoxPart({L"S1", L"S2", L"S3"}, [](HsPartBuilder& p) {
        p.Feature(L"S1", L"Shell", Shell(0.002, {}));
        p.Feature(L"S2", L"Shell", Shell(0.003, {}));
        p.Feature(L"S3", L"Shell", Shell(0.004, {}));
    });
    FindAll();
    list_.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }, 0);
    static_cast<modKvShell*>(shells_->replacement->GetAdapter())->SetThickness(modParam<double>(0.005, 3));
    // ModifyAll runs here without its dialog, so the test sets the thickness choice that a
    // confirmed dialog would have left.
    shells_->modifyDialog->m_changeThickness = true;
    const HsValues before = Host(L"S2");
    // The failing second write belongs to S2, the middle shell, from whichever end the run starts.
    HsFaults::Instance().Arm("IFeature::ApplyDefinition", 2);
    shells_->ModifyAll(&list_);
    EXPECT_EQ(Column(0), (Texts{L"S3", L"S2", L"S1"}));
    EXPECT_EQ(Column(1), (Texts{L"5.00mm", L"3.00mm", L"5.00mm"}));
    EXPECT_EQ(Column(6), (Texts{L"Modified", L"Unsuppressed", L"Modified"}));
    ExpectUnchanged(L"S2", before);
}

} // namespace
