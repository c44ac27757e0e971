// Length and angle units of the active part through the simulated host: texts both
// ways in every unit kind, the add-in's own gate on typed texts, spin steps, powers of
// length, and the neutral answers without a document. Every case also runs under a
// locale whose decimal separator is a comma.
#include "support/UiPartTest.h"

#include "ui/dialogs/nrKvLengthUnit.h"

#include <clocale>
#include <cmath>
#include <map>
#include <memory>

namespace {

// The tests put unit codes and decimal places into the part's preferences, hand the document or
// its extended interface to a length or angle unit object, and compare the texts and values it
// returns. Values are in metres and radians on the program's side, whatever the display unit.
// Preferences, fault injection and call counts belong to the simulated host, so a test can also
// check what was written to it or whether it was asked at all. References obtained from Doc and
// Hand are released at the end of the test that took them.
class DocumentUnitsTest : public UiPartTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        UiPartTest::SetUp();
        // setlocale returns null for a locale the machine does not have, so the test stops here
        // rather than running under the wrong separator. The setting applies to the whole process.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam();
    }
};

// The value is in metres; plain is the text asked for without a unit label, labelled the one with
// it.
struct TextCase {
    int code;
    int places;
    double value;
    const wchar_t* plain;
    const wchar_t* labelled;
};

TEST_P(DocumentUnitsTest, LengthsGoToTextAndBack) {
    // In feet and inches the label flag makes no difference. Rounding has to carry: 11.96 in at
    // one decimal is 12.0 in and must read 1'-0.0", not 0'-12.0". Minus half a foot keeps its sign
    // although the feet part is zero.
    const TextCase cases[] = {
        {kUnitMm, 2, 0.0125, L"12.50", L"12.50mm"},
        {kUnitMm, 0, -0.002, L"-2", L"-2mm"},
        {kUnitIn, 3, 0.0254 * 1.5, L"1.500", L"1.500in"},
        {kUnitM, 4, 1.25, L"1.2500", L"1.2500m"},
        {kUnitFtIn, 2, 0.3048 * 3.5, L"3'-6.00\"", L"3'-6.00\""},
        {kUnitFtIn, 1, 0.0254 * 11.96, L"1'-0.0\"", L"1'-0.0\""},
        {kUnitFtIn, 2, -0.3048 * 0.5, L"-0'-6.00\"", L"-0'-6.00\""},
    };
    IKvModelDoc* doc = Doc();
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " value " << c.value);
        SetLengthUnit(c.code, c.places);
        nrKvLengthUnit unit(doc);
        EXPECT_EQ(unit.ValueToText(c.value, false, false), CString(c.plain));
        EXPECT_EQ(unit.ValueToText(c.value, true, false), CString(c.labelled));
        if (c.labelled[0] == L'-') continue; // a sign never passes the add-in's gate
        double back = 0.0;
        EXPECT_TRUE(unit.TextToValue(c.labelled, &back));
        // Writing rounds by up to half of the last decimal place, so 0.6 of it is allowed, turned
        // back into metres. For millimetres with two places that is 0.6 * 0.01 / 1000 = 0.000006
        // m.
        EXPECT_NEAR(back, c.value, 0.6 * std::pow(10.0, -c.places) / unit.GetConversionFactor());
    }
    doc->Release();
}

TEST_P(DocumentUnitsTest, FeetAndInchesReadEveryFormTheHostWrites) {
    SetLengthUnit(kUnitFtIn, 2);
    IKvModelDoc* doc = Doc();
    nrKvLengthUnit unit(doc);
    struct Case {
        const wchar_t* text;
        bool parsed;
        double inches;
    };
    // A number without a mark counts as feet, so 1.5 is 18 inches, and 2'-3.50" is 24 + 3.5 = 27.5
    // inches. A dash after the feet needs a plain decimal number behind it: nothing, a hex number
    // or a second dash makes the whole text fail.
    const Case cases[] = {{L"2'-3.50\"", true, 27.5}, {L"2'", true, 24.0}, {L"7.25\"", true, 7.25},
                          {L"1.5", true, 18.0},       {L"2'-\"", false, 0}, {L"2'-0x1\"", false, 0},
                          {L"2'--3\"", false, 0},     {L"3 ft", true, 36.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CString(c.text).GetString());
        double value = 0.0;
        EXPECT_EQ(unit.TextToValue(c.text, &value), c.parsed);
        if (c.parsed) {
            EXPECT_NEAR(value, c.inches * 0.0254, 1e-12);
        }
    }
    doc->Release();
}

TEST_P(DocumentUnitsTest, AnglesGoToTextAndBackInDegrees) {
    SetAngleUnit(0, 2);
    IKvModelDoc* doc = Doc();
    nrKvAngleUnit unit(doc);
    const double angle = 3.14159265358979323846 / 4;
    EXPECT_EQ(unit.ValueToText(angle, true, false), CString(L"45.00deg"));
    double back = 0.0;
    ASSERT_TRUE(unit.TextToValue(L"45.00deg", &back));
    EXPECT_NEAR(back, angle, 1e-12);
    // An exponent is accepted: 1e1 is 10 degrees, about 0.1745 rad.
    EXPECT_TRUE(unit.TextToValue(L"1e1", &back));
    EXPECT_NEAR(back, 10 * 3.14159265358979323846 / 180, 1e-12);
    // The comma is refused under the German locale too. An exponent without digits, a trailing
    // letter and a hex number fail as well, so a number that is valid only at its start is not
    // enough.
    for (const wchar_t* text : {L"45,5", L"4x", L"1e", L"0x10"}) {
        SCOPED_TRACE(testing::Message() << CString(text).GetString());
        EXPECT_FALSE(unit.TextToValue(text, &back));
    }
    doc->Release();
}

TEST_P(DocumentUnitsTest, TextsNotStartingWithADigitNeverReachTheHost) {
    IKvModelDoc* doc = Doc();
    nrKvLengthUnit unit(doc);
    // The count is taken first because a refusal alone would not tell whether the add-in or the
    // host rejected the text.
    const int before = HsFaults::Instance().CallCount("IKvUserUnits::TextToValue");
    for (const wchar_t* text : {L".5", L"-2", L"+3", L" 3", L"", L"inf", L"nan"}) {
        SCOPED_TRACE(testing::Message() << CString(text).GetString());
        // Starting from 7 shows that a refusal overwrites the result with -1 instead of leaving it
        // as it was.
        double value = 7.0;
        EXPECT_FALSE(unit.TextToValue(text, &value));
        EXPECT_EQ(value, -1.0);
    }
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvUserUnits::TextToValue"), before);
    double value = 0.0;
    // The fault hits the next host request and is then used up, so the same text first fails and
    // then reads as 3 mm.
    HsFaults::Instance().Arm("IKvUserUnits::TextToValue", 1);
    EXPECT_FALSE(unit.TextToValue(L"3", &value)); // a failed host request
    EXPECT_TRUE(unit.TextToValue(L"3", &value));
    EXPECT_NEAR(value, 0.003, 1e-15);
    doc->Release();
}

TEST_P(DocumentUnitsTest, SpinStepsComeFromTheApplicationPreferences) {
    // Entry 4 serves the metric units, entry 5 the inch and the feet-and-inches units, and entry 6
    // the angles.
    fx_->App().DoublePrefs()[4] = 0.002;
    fx_->App().DoublePrefs()[5] = 0.05;
    fx_->App().DoublePrefs()[6] = 0.1;
    IKvModelDoc* doc = Doc();
    struct Case {
        int code;
        double step;
    };
    for (const Case& c : {Case{kUnitMm, 0.002}, Case{kUnitM, 0.002}, Case{kUnitIn, 0.05}, Case{kUnitFtIn, 0.05}}) {
        SCOPED_TRACE(c.code);
        SetLengthUnit(c.code);
        nrKvLengthUnit unit(doc);
        // A negative start value cannot be mistaken for a step that was really read.
        double step = -5.0;
        EXPECT_TRUE(unit.GetSpinStep(&step));
        EXPECT_EQ(step, c.step);
    }
    nrKvAngleUnit angle(doc);
    double step = 0.0;
    EXPECT_TRUE(angle.GetSpinStep(&step));
    EXPECT_EQ(step, 0.1);
    doc->Release();
}

TEST_P(DocumentUnitsTest, PowersOfLengthAreScaledOnceMoreThanTheirPowerLess) {
    IKvModelDoc* doc = Doc();
    SetLengthUnit(kUnitMm, 0);
    {
        nrKvLengthUnit unit(doc);
        // The factor is applied per dimension: one square metre is 1000 * 1000 square millimetres,
        // and 1e-9 cubic metres is one cubic millimetre.
        EXPECT_EQ(unit.AreaToText(1.0, true), CString(L"1000000mm^2"));
        EXPECT_EQ(unit.VolumeToText(1e-9, false), CString(L"1"));
        EXPECT_EQ(unit.VolumeToText(2e-9, true), CString(L"2mm^3"));
    }
    SetLengthUnit(kUnitFtIn, 1);
    {
        nrKvLengthUnit unit(doc);
        // Worked in inches, then the feet-and-inches unit is back.
        EXPECT_EQ(unit.AreaToText(0.0254 * 0.0254 * 3, true), CString(L"3.0in^2"));
        // Preference 47 holds the length unit code, which the area text changes for a while, so
        // leaving it on inches would change the user's document.
        EXPECT_EQ(part_->IntPrefs()[47], kUnitFtIn);
        // A code that cannot be read is not written back.
        HsFaults::Instance().Arm("IKvModelDoc::GetIntPref", 1);
        // The text is ignored here; what counts is that the failed read leaves both the unit code
        // and the one decimal place set above untouched.
        unit.AreaToText(1.0, true);
        EXPECT_EQ(part_->IntPrefs()[47], kUnitFtIn);
        EXPECT_EQ(part_->IntPrefs()[49], 1);
    }
    doc->Release();
}

TEST_P(DocumentUnitsTest, WithoutADocumentEveryAnswerIsNeutral) {
    // The cast picks the constructor, since a bare null pointer would fit both the document and
    // the extended document.
    nrKvLengthUnit unit(static_cast<IKvModelDoc*>(nullptr));
    double value = 0.0;
    EXPECT_FALSE(unit.TextToValue(L"3", &value));
    // Without a document numbers come back as -1, texts as empty and yes-or-no answers as false.
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(unit.ValueToText(1.0, true, false), CString());
    EXPECT_FALSE(unit.ScaleToDisplay(1.0, &value));
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(unit.GetConversionFactor(), -1.0);
    EXPECT_EQ(unit.GetDecimalPlaces(), -1);
    EXPECT_EQ(unit.GetUnitCode(), -1);
    EXPECT_EQ(unit.GetUnitLabel(false), CString());
    EXPECT_FALSE(unit.IsMetric());
    EXPECT_EQ(unit.VolumeToText(1.0, true), CString());
    unit.SetDecimalPlaces(4); // nothing to write to
    nrKvAngleUnit angle;
    EXPECT_EQ(angle.ValueToText(1.0, true, false), CString());
}

TEST_P(DocumentUnitsTest, BindingAndTheExtendedDocumentGiveTheSameUnits) {
    SetLengthUnit(kUnitIn, 1);
    IKvModelDoc* doc = Doc();
    IKvModelDocEx* extended = part_->Hand<IKvModelDocEx>();
    nrKvLengthUnit fromExtended(extended);
    EXPECT_EQ(fromExtended.ValueToText(0.0254, true, false), CString(L"1.0in"));
    // The label can also be had from the extended interface alone.
    EXPECT_EQ(fromExtended.GetUnitLabel(false), CString(L"in"));
    // Without a document the decimals go through the units interface.
    fromExtended.SetDecimalPlaces(3);
    EXPECT_EQ(part_->IntPrefs()[49], 3);
    nrKvLengthUnit bound;
    bound.SetDocument(doc);
    EXPECT_EQ(bound.GetUnitCode(), kUnitIn);
    bound.SetDecimalPlaces(2);
    EXPECT_EQ(part_->IntPrefs()[49], 2);
    double scaled = 0.0;
    EXPECT_TRUE(bound.ScaleToDisplay(0.0254, &scaled));
    EXPECT_NEAR(scaled, 1.0, 1e-12);
    // Binding null puts the object back into the state without a document, so the unit code is -1
    // again.
    bound.SetDocument(nullptr);
    EXPECT_EQ(bound.GetUnitCode(), -1);
    extended->Release();
    doc->Release();
}

TEST_P(DocumentUnitsTest, PointsAreWrittenCoordinateByCoordinate) {
    SetLengthUnit(kUnitMm, 1);
    IKvModelDoc* doc = Doc();
    nrKvLengthUnit unit(doc);
    const MILPosition point(0.001, -0.0025, 0.25);
    EXPECT_EQ(unit.PointToText(point, true), CString(L"(1.0mm, -2.5mm, 250.0mm)"));
    // The two-coordinate form drops the third coordinate, here 250 mm.
    EXPECT_EQ(unit.Point2ToText(point, false), CString(L"(1.0, -2.5)"));
    doc->Release();
}

// The display settings go to the same document preferences whether the unit holds
// the document or only its units interface; the flag of the label request reaches
// the host.
TEST_P(DocumentUnitsTest, DisplaySettingsReachTheDocumentWithOrWithoutIt) {
    // The members do not follow the order of the preference ids: the 7 is expected in preference
    // 50, the 3 after it in 49, and the 4 of the angle settings in 52.
    const nrLengthDisplaySettings length{kUnitIn, kUnitCm, 7, 3, 1};
    const nrAngleDisplaySettings angle{1, 4};
    IKvModelDoc* doc = Doc();
    IKvModelDocEx* extended = part_->Hand<IKvModelDocEx>();
    for (bool withDocument : {true, false}) {
        SCOPED_TRACE(withDocument ? "with the document" : "with its units interface only");
        SetLengthUnit(kUnitMm, 2);
        SetAngleUnit(0, 2);
        // The preferences are reset on both passes, or the second could succeed on values that the
        // first one left behind.
        for (LONG id : {48, 50, 62}) part_->IntPrefs()[id] = 0;
        std::unique_ptr<nrKvLengthUnit> lengthUnit =
            withDocument ? std::make_unique<nrKvLengthUnit>(doc) : std::make_unique<nrKvLengthUnit>(extended);
        std::unique_ptr<nrKvAngleUnit> angleUnit =
            withDocument ? std::make_unique<nrKvAngleUnit>(doc) : std::make_unique<nrKvAngleUnit>(extended);
        // This makes sure that the second pass really takes the path without a document.
        ASSERT_EQ(lengthUnit->GetDocument() != nullptr, withDocument);
        lengthUnit->ApplyDisplaySettings(length);
        angleUnit->ApplyDisplaySettings(angle);
        const std::map<LONG, LONG> expected = {{47, kUnitIn}, {48, kUnitCm}, {49, 3}, {50, 7},
                                               {51, 1},       {52, 4},       {62, 1}};
        for (const auto& [id, value] : expected) {
            SCOPED_TRACE(id);
            EXPECT_EQ(part_->IntPrefs()[id], value);
        }
        EXPECT_EQ(lengthUnit->ValueToText(0.0254, true, false), CString(L"1.000in"));
        EXPECT_EQ(lengthUnit->GetUnitLabel(false), CString(L"in"));
        // With true the host gives the long name of the unit, with false the short one.
        EXPECT_EQ(lengthUnit->GetUnitLabel(true), CString(L"inches"));
        EXPECT_EQ(angleUnit->GetUnitLabel(true), CString(L"radians"));
    }
    nrKvLengthUnit none(static_cast<IKvModelDoc*>(nullptr));
    none.ApplyDisplaySettings(length); // nothing to write to
    extended->Release();
    doc->Release();
}

// Each test runs once with a decimal point and once with a decimal comma; the expected texts are
// the same, so number formatting must not depend on the locale.
INSTANTIATE_TEST_SUITE_P(Locales, DocumentUnitsTest, testing::Values("C", "de_DE.UTF-8"));

} // namespace
