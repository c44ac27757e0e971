// Comparison by appearance: own-material flag, packed colour and its text, the six
// lighting values and the texture.
#include <gtest/gtest.h>

#include "AdapterTestSupport.h"

namespace {

// Fixture with the same plate open in two documents, so that each test changes one side's Fillet1
// and compares it with its twin. A model takes its light and texture when it is constructed, so a
// test has to set materials, textures and preferences before it calls Mine() or Theirs().
class Appearance : public AdapterTest {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        other_ = OpenPlate(L"C:\\m\\Other.krvprt");
    }
    std::unique_ptr<modUnsupportedFeat> Mine() { return Model(L"Fillet1"); }
    std::unique_ptr<modUnsupportedFeat> Theirs() { return Model(L"Fillet1", other_); }
    // The first three slots are colour components as fractions of 255, so 64 / 255.0 comes back as
    // 64 in the colour text. The last six are the lighting values, with distinct numbers so that a
    // mixed-up slot shows.
    static constexpr std::array<double, 9> kMaterial = {64 / 255.0, 128 / 255.0, 1.0, 0.1, 0.2,
                                                        0.3,        0.4,         0.5, 0.6};
    HsDocument* other_ = nullptr;
};

TEST_F(Appearance, SameMaterialAndNoTexturesMatch) {
    Feature(L"Fillet1")->SetMaterial(kMaterial);
    std::array<double, 9> near = kMaterial;
    // The difference of 5e-10 must fall within the comparison's tolerance, since a full match and
    // an empty report are expected below.
    near[3] += 5e-10;
    Feature(L"Fillet1", other_)->SetMaterial(near);
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_EQ(mine->CompareAppearance(theirs.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
}

TEST_F(Appearance, SameColourFromTheDocumentDefaultsFailsOnlyTheOwnMaterialStep) {
    Feature(L"Fillet1")->SetMaterial({64 / 255.0, 128 / 255.0, 1.0, 0, 0, 0, 0, 0, 0});
    // Red sits in the low byte: 64 + 128 * 256 + 255 * 65536 = 16744512, the same colour as
    // Fillet1's own material in the first part. Theirs has no material of its own and so takes
    // this preference and the six lighting values in 73 to 78.
    other_->IntPrefs()[185] = 64 | 128 << 8 | 255 << 16;
    for (LONG id = 73; id <= 78; ++id)
        other_->DoublePrefs()[id] = 0.0;
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareColour(theirs.get(), &report.list));
    ASSERT_EQ(report.Size(), 1);
    // Both colours are equal, so the single entry comes from the own-material flag, with one text
    // for each side.
    EXPECT_EQ(report.Entry(0), (Entry{L"M741", L"M740", L"M1133", L""}));
    EXPECT_TRUE(mine->GetAdapter()->CompareLight(theirs.get(), &report.list));
    // Equal colour and light are not enough: the differing flag alone brings the whole appearance
    // down to 0.0. The null report shows that the result does not depend on a list being given.
    EXPECT_EQ(mine->CompareAppearance(theirs.get(), nullptr), 0.0);
}

TEST_F(Appearance, DifferentColoursReportTheValueAndTheText) {
    Feature(L"Fillet1")->SetMaterial(kMaterial);
    Feature(L"Fillet1", other_)->SetMaterial({1.0, 1.0, 1.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareColour(theirs.get(), &report.list));
    // Both sides have their own material, so no flag entry appears. A colour difference gives two
    // entries, first the packed value with tag 7 and then the readable text.
    ASSERT_EQ(report.Size(), 2);
    EXPECT_EQ(report.Label(0), L"M1140");
    EXPECT_EQ(report.At(0)->tag, 7);
    EXPECT_EQ(report.Label(1), L"M1131");
    EXPECT_EQ(report.Side(1, 0), L" (64,128,255)");
    EXPECT_EQ(report.Side(1, 1), L" (255,255,255)");
}

TEST_F(Appearance, LightingValuesAreComparedInTheirReportOrder) {
    Feature(L"Fillet1")->SetMaterial(kMaterial);
    Feature(L"Fillet1", other_)->SetMaterial({64 / 255.0, 128 / 255.0, 1.0, 9, 9, 9, 9, 9, 9});
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareLight(theirs.get(), &report.list));
    ASSERT_EQ(report.Size(), 6);
    const wchar_t* labels[6] = {L"M1134", L"M1135", L"M1136", L"M1137", L"M1138", L"M1139"};
    // The report does not follow the slot order of the material. Slots 3 to 8 hold 0.1 to 0.6, and
    // the report starts with slot 7 (0.5), goes on with slots 3 to 6 and ends with slot 8 (0.6).
    const wchar_t* values[6] = {L"0.5", L"0.1", L"0.2", L"0.3", L"0.4", L"0.6"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.Label(i), labels[i]);
        EXPECT_EQ(report.At(i)->tag, 11);
        // Only the first three characters are compared, which keeps the check independent of how
        // many decimals the text carries.
        EXPECT_EQ(report.Side(i, 0).substr(0, 3), values[i]);
    }
    // A model without a feature still matches itself, while a missing other model is a difference.
    modUnsupportedFeat criteria(nullptr, nullptr);
    EXPECT_TRUE(criteria.GetAdapter()->CompareLight(&criteria, nullptr));
    EXPECT_FALSE(mine->GetAdapter()->CompareLight(nullptr, nullptr));
}

TEST_F(Appearance, TextureOnOneSideOnlyIsReportedByName) {
    Feature(L"Fillet1", other_)->SetTextureIn(L"Default", {L"Wood", L"", 0.5, 0.0, false});
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareTexture(theirs.get(), &report.list));
    ASSERT_EQ(report.Size(), 1);
    // The side without a texture shows the text M1146 in place of a name.
    EXPECT_EQ(report.Entry(0), (Entry{L"M1146", L"Wood", L"M1145", L""}));
}

TEST_F(Appearance, TexturesOnBothSidesCompareNameValueAngleAndOption) {
    Feature(L"Fillet1")->SetTextureIn(L"Default", {L"Wood", L"", 0.5, 90.0, false});
    Feature(L"Fillet1", other_)->SetTextureIn(L"Default", {L"Wood", L"", 0.7, 45.0, true});
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareTexture(theirs.get(), &report.list));
    ASSERT_EQ(report.Size(), 3);
    // The names agree and leave no entry, so the list starts with the value, 0.5 against 0.7,
    // followed by the angle and the option.
    EXPECT_EQ(report.Entry(0), (Entry{L"0.500000", L"0.700000", L"M1142", L""}));
    EXPECT_EQ(report.At(0)->tag, 0);
    EXPECT_EQ(report.Label(1), L"M1143");
    EXPECT_EQ(report.At(1)->tag, 3);
    EXPECT_EQ(report.Label(2), L"M1144");
    EXPECT_TRUE(mine->GetAdapter()->CompareTexture(mine.get(), nullptr));
}

TEST_F(Appearance, TexturesOnBothSidesThatDifferOnlyByNameDiffer) {
    Feature(L"Fillet1")->SetTextureIn(L"Default", {L"Wood", L"", 0.5, 90.0, false});
    Feature(L"Fillet1", other_)->SetTextureIn(L"Default", {L"Stone", L"", 0.5, 90.0, false});
    auto mine = Mine();
    auto theirs = Theirs();
    OwnedReport report;
    EXPECT_FALSE(mine->GetAdapter()->CompareTexture(theirs.get(), &report.list));
    ASSERT_EQ(report.Size(), 1);
    // A differing name is reported under the same label as a texture that is present on one side
    // only.
    EXPECT_EQ(report.Label(0), L"M1145");
}

} // namespace
