/*
 * Checks how modKvShell reads, writes, copies and compares a shell's thickness and its list of
 * per-face thicknesses. A box opened at its top is built from host values, a model is read from
 * it, and after WriteDefinition the body's volume is held against ShelledVolume, which works out
 * the same solid by hand. The side faces come in one fixed order, shared by SideFaces, the stored
 * thicknesses and ShelledVolume, so these three have to change together. Param4 is the face count
 * and Param5 the list; several tests make the two disagree.
 */
#include <gtest/gtest.h>

#include "adapters/modKvShell.h"
#include "model/modShell.h"
#include "ShapeAdapterTest.h"
// The executable's one user of the body comparison stand-in.
#include "support/BodyDiffSeam.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

constexpr double kWall = 0.005;

// The box hollowed from its top face by t; own gives the walls at x = 0, x = kX and
// y = 0 (the side faces in that order) thicknesses of their own.
double ShelledVolume(double t, std::vector<double> own = {}) {
    // Walls without a thickness of their own take t: with t = 0.005, {0.002, 0.003} becomes
    // {0.002, 0.003, 0.005}.
    own.resize(3, t);
    using F = FeaturePartTest;
    // The cavity is what the box loses. Its width lacks both x walls, its depth the y = 0 wall and
    // the opposite one of thickness t, and its height only the floor, since the top is open. With
    // {0.002, 0.003} and t = 0.005 it measures kX - 0.005 by kY - 0.01 by kZ - 0.005.
    return F::kBoxVolume - (F::kX - own[0] - own[1]) * (F::kY - own[2] - t) * (F::kZ - t);
}

// Each locator is the middle of a side face, well away from the edges it shares with its
// neighbours.
HsLocators SideFaces() {
    using F = FeaturePartTest;
    return {HsFixtures::FaceAt(0, F::kY / 2, F::kZ / 2), HsFixtures::FaceAt(F::kX, F::kY / 2, F::kZ / 2),
            HsFixtures::FaceAt(F::kX / 2, 0, F::kZ / 2)};
}

HsValues Shell(double thickness, std::vector<double> faceThicknesses) {
    HsValues v{{"Thickness", thickness},
               {"Param2", LONG(1)},
               {"Faces", HsLocators{HsFixtures::FaceAt(FeaturePartTest::kX / 2, FeaturePartTest::kY / 2,
                                                      FeaturePartTest::kZ)}}};
    HsLocators faces = SideFaces();
    // Keeps one locator for each thickness, from the front: two thicknesses leave the faces at x =
    // 0 and x = kX. Pass at most three, as there are no further side faces to name.
    faces.resize(faceThicknesses.size());
    v.Set("ThicknessFaces", faces);
    v.Set("FaceThicknesses", faceThicknesses);
    return v;
}

class ShellAdapter : public ShapeAdapterTest {
protected:
    void MakeShellPart(HsValues values) {
        MakeWrappedPart([&](HsPartBuilder& p) { p.Feature(L"Shell1", L"Shell", values); });
    }
    static modKvShell* Of(const std::unique_ptr<modShell>& m) { return Adapter<modKvShell>(m); }
};

TEST_F(ShellAdapter, ReadsThicknessFlagAndOneEntryPerFaceWithItsOwnThickness) {
    struct Case {
        std::vector<double> faces;
        long param4;
        int flag;
    };
    // Without faces of their own the flag has to be 0 and the list empty, while the common
    // thickness is still read.
    for (const Case& c : {Case{{0.002, 0.003, 0.004}, 3, 1}, Case{{}, 0, 0}}) {
        SCOPED_TRACE(c.faces.size());
        MakeShellPart(Shell(kWall, c.faces));
        auto model = Model<modShell>(L"Shell1");
        modKvShell* a = Of(model);
        EXPECT_DOUBLE_EQ(a->GetThickness().value, kWall);
        EXPECT_TRUE(a->GetParam2().value);
        EXPECT_EQ(a->GetParam4().value, c.param4);
        EXPECT_EQ(a->GetHasFaceThicknesses().value, c.flag);
        ASSERT_EQ(a->GetParam5Count(), int(c.faces.size()));
        for (size_t i = 0; i < c.faces.size(); ++i)
            EXPECT_DOUBLE_EQ(a->GetParam5At(int(i)).value, c.faces[i]);
        model.reset();
    }
}

TEST_F(ShellAdapter, Param5AccessorsStayWithinTheListAndTheCount) {
    MakeShellPart(Shell(kWall, {0.002, 0.003, 0.004}));
    auto model = Model<modShell>(L"Shell1");
    modKvShell* a = Of(model);
    // The list has the indices 0 to 2. On either side of it the getter answers with the value -1
    // and condition 3 rather than reading out of bounds.
    for (int index : {-1, 3, 4}) {
        SCOPED_TRACE(index);
        const modParam<double> got = a->GetParam5At(index);
        EXPECT_DOUBLE_EQ(got.value, -1.0);
        EXPECT_EQ(got.condition, 3);
    }
    a->SetParam5At(1, modParam<double>(0.006, 5));
    EXPECT_DOUBLE_EQ(a->GetParam5At(1).value, 0.006);
    EXPECT_EQ(a->GetParam5At(1).condition, 5);
    // Beyond Param4, though within the list.
    a->SetParam4(modParam<long>(2, 3));
    // The setter is bounded by Param4 and the getter by the list. With Param4 at 2 this write to
    // index 2 is ignored, yet the getter still finds the 0.004 that was read there.
    a->SetParam5At(2, modParam<double>(0.009, 3));
    EXPECT_DOUBLE_EQ(a->GetParam5At(2).value, 0.004);
}

TEST_F(ShellAdapter, UnreadableFaceThicknessEndsTheListAndTheWriteSkipsPerFaceValues) {
    MakeShellPart(Shell(kWall, {0.002, 0.003, 0.004}));
    // The second call fails, so the first thickness is read and the list stops at one entry, while
    // Param4 still says 3.
    HsFaults::Instance().Arm("Shell::GetFaceThickness", 2);
    auto model = Model<modShell>(L"Shell1");
    modKvShell* a = Of(model);
    EXPECT_EQ(a->GetParam4().value, 3);
    ASSERT_EQ(a->GetParam5Count(), 1);
    EXPECT_DOUBLE_EQ(a->GetParam5At(0).value, 0.002);
    // This change must not arrive at the host, because the list is incomplete. The common
    // thickness set next is written all the same, so the expected volume mixes the new 0.004 with
    // the three old face values.
    a->SetParam5At(0, modParam<double>(0.001, 3));
    a->SetThickness(modParam<double>(0.004, 3));
    EXPECT_TRUE(a->WriteDefinition());
    EXPECT_EQ(Feature(L"Shell1")->Values().Doubles("FaceThicknesses"), (std::vector<double>{0.002, 0.003, 0.004}));
    EXPECT_NEAR(Volume(), ShelledVolume(0.004, {0.002, 0.003, 0.004}), 1e-9);
}

TEST_F(ShellAdapter, PerFaceThicknessWrittenGivesItsWallItsOwnThickness) {
    MakeShellPart(Shell(kWall, {0.002, 0.003}));
    EXPECT_NEAR(Volume(), ShelledVolume(kWall, {0.002, 0.003}), 1e-9);
    auto model = Model<modShell>(L"Shell1");
    // Index 1 is the wall at x = kX. The wall at y = 0 has no entry and stays at kWall.
    Of(model)->SetParam5At(1, modParam<double>(0.008, 3));
    EXPECT_TRUE(Of(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), ShelledVolume(kWall, {0.002, 0.008}), 1e-9);
    // A wall of its own that is not above 0 is refused.
    Of(model)->SetParam5At(0, modParam<double>(0.0, 3));
    EXPECT_FALSE(Of(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), ShelledVolume(kWall, {0.002, 0.008}), 1e-9);
}

TEST_F(ShellAdapter, ThicknessWrittenChangesTheVolumeAndTooThickAWallIsRolledBack) {
    MakeShellPart(Shell(kWall, {}));
    EXPECT_NEAR(Volume(), ShelledVolume(kWall), 1e-9);
    auto model = Model<modShell>(L"Shell1");
    // The snapshot has no host feature, so later writes and failures on Shell1 leave it alone. It
    // is what brings the old thickness back: the failed write needs a copy from it and a second
    // WriteDefinition.
    auto snapshot = Model<modShell>();
    Of(snapshot)->CopyParameters(model.get());
    Of(model)->SetThickness(modParam<double>(0.01, 3));
    EXPECT_TRUE(Of(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), ShelledVolume(0.01), 1e-9);
    // Thicker than half the box's 80 mm: the kernel builds no shell, the status is not 0.
    Of(model)->SetThickness(modParam<double>(0.05, 3));
    EXPECT_FALSE(Of(model)->WriteDefinition());
    EXPECT_NE(Feature(L"Shell1")->Status(), 0);
    Of(model)->CopyParameters(snapshot.get());
    EXPECT_TRUE(Of(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), ShelledVolume(kWall), 1e-9);
    // The suppression is set on the feature directly and not through the adapter, so the test
    // rebuilds the part itself before it measures.
    Feature(L"Shell1")->SetSuppressedIn(L"Default", true);
    part_->Rebuild();
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(ShellAdapter, HostCallsFailingInTurnLeaveDefaultsOrMakeTheWriteFalse) {
    for (const char* op : {"Shell::GetThickness", "Shell::GetParam2", "Shell::GetFaces", "Shell::GetThicknessFaces",
                           "Shell::GetFaceThickness", "IFeature::GetDefinition"}) {
        SCOPED_TRACE(op);
        MakeShellPart(Shell(kWall, {0.002}));
        HsFaults::Instance().Arm(op, 1);
        auto model = Model<modShell>(L"Shell1");
        modKvShell* a = Of(model);
        // Only an upper bound is checked: the one stored face thickness may or may not survive,
        // depending on the call that failed.
        EXPECT_LE(a->GetParam5Count(), 1);
        HsFaults::Instance().Clear();
        model.reset();
    }
    // A status that cannot be read after the modify fails the write of values the host took.
    for (const char* op : {"Shell::PutThickness", "Shell::PutParam2", "Shell::PutFaceThickness",
                           "IFeature::ApplyDefinition", "IFeature::GetStatus"}) {
        SCOPED_TRACE(op);
        // The status is asked for after ApplyDefinition, so in this case alone the feature already
        // holds 0.01 when the write returns false.
        const bool taken = std::string(op) == "IFeature::GetStatus";
        MakeShellPart(Shell(kWall, {0.002}));
        auto model = Model<modShell>(L"Shell1");
        Of(model)->SetThickness(modParam<double>(0.01, 3));
        // Armed only after the model has been read, so that the fault falls in the write.
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(Of(model)->WriteDefinition());
        EXPECT_DOUBLE_EQ(Feature(L"Shell1")->Values().Double("Thickness"), taken ? 0.01 : kWall);
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(ShellAdapter, ThicknessAgainstPerFaceThicknessesWhenNoFaceCountIsAsked) {
    // Candidates: thickness 1 mm with one face of 2 mm, and thickness 1 mm alone.
    struct Case {
        int thicknessCondition;
        bool candidateHasFace;
        double score;
        std::vector<Entry> entries;
    };
    // With a face of 2 mm the asked 2 mm is met there although the common thickness is 1 mm, so
    // nothing is reported. Without that face the thickness fails twice, but the report has it
    // once.
    const Case cases[] = {
        {3, true, 1.0 / 2, {}},                                 // has-faces differs; k = 0 + 1
        {3, false, 1.0 / 3, {{L"0.002000", L"0.001000", L"M215", L""}}}, // step 4.1 and step 4.4 both fail
        {0, true, 1.0 / 2, {}},                                 // every per-face value counts
        {0, false, 1.0 / 2, {}},                                // nothing to accept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thicknessCondition << " " << c.candidateHasFace);
        MakeShellPart(Shell(0.001, c.candidateHasFace ? std::vector<double>{0.002} : std::vector<double>{}));
        auto candidate = Model<modShell>(L"Shell1");
        auto criterion = Model<modShell>();
        modKvShell* a = Of(criterion);
        a->SetThickness(modParam<double>(0.002, c.thicknessCondition));
        // Condition 0 asks nothing of a value, so these three cannot lower the score; the
        // thickness is the one value whose condition varies.
        a->SetParam2(modParam<bool>(false, 0));
        a->SetParam3(modParam<long>(0, 0));
        a->SetParam4(modParam<long>(0, 0));
        OwnedReport report;
        EXPECT_DOUBLE_EQ(a->CompareParameters(candidate.get(), &report.list), c.score);
        ASSERT_EQ(report.Size(), int(c.entries.size()));
        for (int i = 0; i < report.Size(); ++i)
            EXPECT_EQ(report.Entry(i), c.entries[size_t(i)]);
        // The quick comparison has no report but must arrive at the same score.
        EXPECT_DOUBLE_EQ(a->QuickCompare(candidate.get()), c.score);
        criterion.reset();
        candidate.reset();
    }
}

TEST_F(ShellAdapter, MatchingThicknessFacesCompareTheirThicknessesFaceByFace) {
    MakeWrappedPart([](HsPartBuilder& p) {
        p.Feature(L"Shell1", L"Shell", Shell(kWall, {0.002, 0.003}));
        // Suppressed so that the box is not hollowed a second time; its stored values can be
        // compared nevertheless.
        p.Feature(L"Shell2", L"Shell", Shell(kWall, {0.002, 0.004})).SuppressedIn(L"Default");
    });
    auto one = Model<modShell>(L"Shell1");
    auto two = Model<modShell>(L"Shell2");
    OwnedReport report;
    // Face lists 1 of 1 and thickness faces 1 of 1; per face: the first pair matches, the second does not.
    EXPECT_DOUBLE_EQ(Of(one)->CompareGeometry(two.get(), &report.list), 3.0 / 4);
    ASSERT_EQ(report.Size(), 1);
    // The number in the label counts from 1, so the pair at index 1 appears as 2.
    EXPECT_EQ(report.Label(0), L"M197<2> M219");
    EXPECT_EQ(report.Label2(0), L"M1687");
    EXPECT_EQ(report.Side(0, 0), L"0.003000");
}

TEST_F(ShellAdapter, CopyKeepsAParam4OfConditionSevenAndStillReplacesTheList) {
    MakeShellPart(Shell(kWall, {0.002, 0.003, 0.004}));
    auto source = Model<modShell>(L"Shell1");
    auto target = Model<modShell>();
    Of(target)->SetParam4(modParam<long>(5, 3));
    // Condition 7 on the source tells the copy to leave the target's own value, here 5. The list
    // is replaced regardless, so afterwards the target's count and the length of its list differ.
    Of(source)->SetParam4(modParam<long>(2, 7));
    Of(target)->CopyParameters(source.get());
    EXPECT_EQ(Of(target)->GetParam4().value, 5);
    // The source's first Param4 entries (2), bounded by its list.
    ASSERT_EQ(Of(target)->GetParam5Count(), 2);
    EXPECT_DOUBLE_EQ(Of(target)->GetParam5At(1).value, 0.003);
    EXPECT_DOUBLE_EQ(Of(target)->GetThickness().value, kWall);
}

} // namespace
