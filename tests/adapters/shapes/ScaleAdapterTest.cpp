/*
 * Checks how modKvScale carries a scale feature's factors, about code and reference between the
 * test host and a modScale model. Where a host feature is needed, its values go into a part first,
 * because the adapter reads them while Model makes the model. Setters then change the model only,
 * and WriteDefinition takes the changes to the feature, where the stored values and the volume
 * show the result. Comparisons run between two models, with an optional report list for the
 * differences. Host failures come from the HsFaults singleton, armed just before the step they are
 * meant to hit.
 */
#include <gtest/gtest.h>

#include "ShapeAdapterTest.h"
#include "adapters/modKvScale.h"
#include "model/modScale.h"
#include "support/OwnedReport.h"

namespace {

using Entry = std::vector<std::wstring>;

// The about code defaults to 0, the value with which the adapter gives no reference entity; pass 2
// for a scale that has one.
HsValues Scale(bool uniform, double f1, double f2, double f3, LONG about = 0) {
    return {{"Uniform", uniform}, {"Factor1", f1}, {"Factor2", f2}, {"Factor3", f3}, {"ScaleAbout", about}};
}

class ScaleAdapter : public ShapeAdapterTest {
protected:
    void MakeScalePart(HsValues values) {
        MakeWrappedPart([&](HsPartBuilder& p) { p.Feature(L"Scale1", L"Scale", values); });
    }
    // The result is a raw pointer, used only while the unique_ptr behind m still holds the model.
    static modKvScale* Of(const std::unique_ptr<modScale>& m) { return Adapter<modKvScale>(m); }
    static std::vector<double> Factors(modKvScale* a) {
        return {a->GetFactor1().value, a->GetFactor2().value, a->GetFactor3().value};
    }
};

TEST_F(ScaleAdapter, UniformScaleReadsItsFactorThreeTimesWhateverTheHostKeepsBesides) {
    struct Case {
        HsValues values;
        bool uniform;
        std::vector<double> factors;
    };
    // The uniform row stores 5 and 7 next to 2 on purpose: an adapter that passed on the three
    // stored factors would give 2, 5, 7 and fail against 2, 2, 2.
    const Case cases[] = {{Scale(true, 2.0, 5.0, 7.0), true, {2.0, 2.0, 2.0}},
                          {Scale(false, 1.0, 2.0, 3.0), false, {1.0, 2.0, 3.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniform);
        MakeScalePart(c.values);
        auto model = Model<modScale>(L"Scale1");
        EXPECT_EQ(Of(model)->GetUniform().value, c.uniform);
        EXPECT_EQ(Factors(Of(model)), c.factors);
        EXPECT_EQ(Of(model)->GetScaleAbout().value, 0);
        model.reset();
    }
}

TEST_F(ScaleAdapter, FactorsThatCannotBeReadStayOneAndNotUniform) {
    MakeScalePart(Scale(true, 2.0, 2.0, 2.0));
    // The number says which call of that name fails, here the first. It is armed before Model
    // because the factors are read there.
    HsFaults::Instance().Arm("Scale::GetFactors", 1);
    auto model = Model<modScale>(L"Scale1");
    // The host holds a uniform scale by 2, so a false flag and factors of 1 can only be the
    // presets: the flag is lost together with the factors.
    EXPECT_FALSE(Of(model)->GetUniform().value);
    EXPECT_EQ(Factors(Of(model)), (std::vector<double>{1.0, 1.0, 1.0}));
}

TEST_F(ScaleAdapter, CopiedUniformFactorFillsAllThreeAndIsWrittenSo) {
    MakeScalePart(Scale(false, 1.0, 2.0, 3.0));
    auto target = Model<modScale>(L"Scale1");
    auto source = Model<modScale>();
    Of(source)->SetUniform(modParam<bool>(true, 3));
    // Factor2 and Factor3 of the source are left unset, so the 1.5 expected in all three places
    // has to come from Factor1 and the uniform flag.
    Of(source)->SetFactor1(modParam<double>(1.5, 3));
    Of(source)->SetScaleAbout(modParam<long>(0, 7));
    Of(target)->CopyParameters(source.get());
    EXPECT_EQ(Factors(Of(target)), (std::vector<double>{1.5, 1.5, 1.5}));
    EXPECT_TRUE(Of(target)->WriteDefinition());
    const HsValues& v = Feature(L"Scale1")->Values();
    EXPECT_EQ((std::vector<double>{v.Double("Factor1"), v.Double("Factor2"), v.Double("Factor3")}),
              (std::vector<double>{1.5, 1.5, 1.5}));
    // A scale by 1.5 in three directions multiplies the volume by 1.5 cubed, 3.375.
    EXPECT_NEAR(Volume(), kBoxVolume * 1.5 * 1.5 * 1.5, 1e-12);
}

TEST_F(ScaleAdapter, FactorWrittenChangesTheVolumeAndARefusedOneLeavesIt) {
    MakeScalePart(Scale(true, 2.0, 2.0, 2.0));
    EXPECT_NEAR(Volume(), kBoxVolume * 8, 1e-12);
    auto model = Model<modScale>(L"Scale1");
    Of(model)->SetUniform(modParam<bool>(false, 3));
    // Factor1 keeps the 2 that was read, so the factors become 2, 1 and 0.5. Their product is 1
    // and the volume is the box's again, although the shape is not.
    Of(model)->SetFactor2(modParam<double>(1.0, 3));
    Of(model)->SetFactor3(modParam<double>(0.5, 3));
    EXPECT_TRUE(Of(model)->WriteDefinition());
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    // A factor of 0 is refused as a whole write: the model holds 0 while the feature keeps its 2
    // and the body its volume.
    Of(model)->SetFactor1(modParam<double>(0.0, 3));
    EXPECT_FALSE(Of(model)->WriteDefinition());
    EXPECT_DOUBLE_EQ(Feature(L"Scale1")->Values().Double("Factor1"), 2.0);
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
    part_->SetRollback(kvTreeBefore, L"Scale1");
    EXPECT_NEAR(Volume(), kBoxVolume, 1e-12);
}

TEST_F(ScaleAdapter, ComparesOneFactorWhenBothAreUniformElseAllThree) {
    struct Case {
        bool uniform2;
        double factor2;
        double score;
        std::vector<std::wstring> labels;
    };
    // Model a is left at its preset flag, which acts as uniform, with factors of 2. Against a
    // uniform 3 the flag and the about code agree and the single factor fails, so 2 of 3. Against
    // 2, 4, 5 not uniform, the flag fails, Factor1 and the about code agree, and Factor2 and
    // Factor3 fail, so 2 of 5.
    const Case cases[] = {
        {true, 3.0, 2.0 / 3, {L"M214"}},
        {false, 2.0, 2.0 / 5, {L"M209", L"M211", L"M212"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniform2);
        auto a = Model<modScale>();
        auto b = Model<modScale>();
        Of(a)->SetFactor1(modParam<double>(2.0, 3));
        Of(a)->SetFactor2(modParam<double>(2.0, 3));
        Of(a)->SetFactor3(modParam<double>(2.0, 3));
        Of(b)->SetUniform(modParam<bool>(c.uniform2, 3));
        Of(b)->SetFactor1(modParam<double>(c.factor2, 3));
        Of(b)->SetFactor2(modParam<double>(c.uniform2 ? c.factor2 : 4.0, 3));
        Of(b)->SetFactor3(modParam<double>(c.uniform2 ? c.factor2 : 5.0, 3));
        OwnedReport report;
        EXPECT_DOUBLE_EQ(Of(a)->CompareParameters(b.get(), &report.list), c.score);
        std::vector<std::wstring> labels;
        for (int i = 0; i < report.Size(); ++i)
            labels.push_back(report.Label(i));
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(ScaleAdapter, ReferenceEntitiesAreComparedOnlyWhenBothScaleAboutOne) {
    MakeWrappedPart([](HsPartBuilder& p) {
        p.Sketch(L"Place1", [](HsSketch& s) { s.SetTransform(TopFace()); });
        p.Sketch(L"Place2", [](HsSketch& s) { s.SetTransform(HsFixtures::SketchPlane({0, 0, 0.1}, {0, 0, 1})); });
        p.Feature(L"Scale1", L"Scale", Scale(true, 1.0, 1.0, 1.0, 0));
        p.Feature(L"Scale2", L"Scale", Scale(true, 1.0, 1.0, 1.0, 2));
        p.Feature(L"Scale3", L"Scale", Scale(true, 1.0, 1.0, 1.0, 2));
        p.Feature(L"Scale4", L"Scale", Scale(true, 1.0, 1.0, 1.0, 2));
        p.Feature(L"Scale5", L"Scale", Scale(true, 1.0, 1.0, 1.0, 2));
    });
    // Extrude1 belongs to the wrapped part and not to the builder calls above, so its pointer is
    // fetched once the part stands. The cast goes through IFeature, as in the expectations below,
    // so that the same interface pointer is stored and compared.
    for (const wchar_t* name : {L"Scale2", L"Scale3"}) {
        Feature(name)->Values().Set("Reference", static_cast<IDispatch*>(static_cast<IFeature*>(Feature(L"Extrude1"))));
    }
    auto about0 = Model<modScale>(L"Scale1");
    auto about2 = Model<modScale>(L"Scale2");
    auto other2 = Model<modScale>(L"Scale3");
    EXPECT_EQ(Of(about2)->GetReferenceEntity(), static_cast<IDispatch*>(static_cast<IFeature*>(Feature(L"Extrude1"))));
    EXPECT_EQ(Of(about0)->GetReferenceEntity(), nullptr);
    // One side has about code 0, so the references are left out, even though one is null and the
    // other is not.
    EXPECT_DOUBLE_EQ(Of(about0)->CompareGeometry(about2.get(), nullptr), 1.0);
    OwnedReport report;
    // Features without a placement count nothing.
    EXPECT_DOUBLE_EQ(Of(about2)->CompareGeometry(other2.get(), &report.list), 1.0);
    EXPECT_EQ(report.Size(), 0);
    // Sketches placed apart: the translations differ.
    auto placed = [this](const wchar_t* scale, const wchar_t* sketch) {
        // The reference has to be stored before Model is called; a model made earlier would not
        // have it.
        Feature(scale)->Values().Set("Reference", static_cast<IDispatch*>(static_cast<IFeature*>(Feature(sketch))));
        return Model<modScale>(scale);
    };
    auto onPlace1 = placed(L"Scale4", L"Place1");
    auto onPlace2 = placed(L"Scale5", L"Place2");
    EXPECT_DOUBLE_EQ(Of(onPlace1)->CompareGeometry(onPlace2.get(), &report.list), 0.0);
    ASSERT_EQ(report.Size(), 1);
    // The fields are the two sides' values, the label and a second label. The sides show a dash
    // because a placement has no single value to print.
    EXPECT_EQ(report.Entry(0), (Entry{L"-", L"-", L"M213", L"M422 M424"}));
    EXPECT_DOUBLE_EQ(Of(onPlace1)->CompareGeometry(onPlace1.get(), nullptr), 1.0);
    // The setter keeps a reference of its own and gives back the one it replaces.
    Of(about0)->SetReferenceEntity(modParam<IDispatch*>(static_cast<IFeature*>(Feature(L"Extrude1")), 3));
    // Replaces the reference set just before, so this call is the one that has to give an earlier
    // reference back.
    Of(about0)->SetReferenceEntity(modParam<IDispatch*>(static_cast<IFeature*>(Feature(L"Scale3")), 3));
    EXPECT_EQ(Of(about0)->GetReferenceEntity(), static_cast<IDispatch*>(static_cast<IFeature*>(Feature(L"Scale3"))));
}

TEST_F(ScaleAdapter, WriteStopsAtAFailingCallWithTheCommittedValuesKept) {
    // By the ApplyDefinition case the factor has been put already. That the feature still holds 2
    // shows that puts alone do not reach its committed values.
    for (const char* op : {"Scale::PutScaleAbout", "Scale::PutFactors", "IFeature::ApplyDefinition"}) {
        SCOPED_TRACE(op);
        MakeScalePart(Scale(true, 2.0, 2.0, 2.0));
        auto model = Model<modScale>(L"Scale1");
        Of(model)->SetFactor1(modParam<double>(3.0, 3));
        HsFaults::Instance().Arm(op, 1);
        EXPECT_FALSE(Of(model)->WriteDefinition());
        EXPECT_DOUBLE_EQ(Feature(L"Scale1")->Values().Double("Factor1"), 2.0);
        // The singleton outlives the loop pass, so a fault left armed could hit the set-up of the
        // next case.
        HsFaults::Instance().Clear();
        model.reset();
    }
}

TEST_F(ScaleAdapter, ReadCallsFailingInTurnKeepThePresets) {
    struct Case {
        const char* op;
        long about;
        bool reference;
    };
    // A failed about code reads as 0, and then the reference is not taken either. A failed
    // reference leaves the code at 2 with a null entity. Failed factors touch neither.
    for (const Case& c : {Case{"Scale::GetScaleAbout", 0, false}, Case{"Scale::GetReference", 2, false},
                          Case{"Scale::GetFactors", 2, true}}) {
        SCOPED_TRACE(c.op);
        MakeScalePart(Scale(true, 2.0, 2.0, 2.0, 2));
        Feature(L"Scale1")->Values().Set("Reference", static_cast<IDispatch*>(static_cast<IFeature*>(Feature(L"Extrude1"))));
        HsFaults::Instance().Arm(c.op, 1);
        auto model = Model<modScale>(L"Scale1");
        HsFaults::Instance().Clear();
        EXPECT_EQ(Of(model)->GetScaleAbout().value, c.about);
        EXPECT_EQ(Of(model)->GetReferenceEntity() != nullptr, c.reference);
        auto other = Model<modScale>(L"Scale1");
        // Armed a second time so that a host call made by the comparison itself would meet the
        // fault too; the score has to stay 1 either way.
        HsFaults::Instance().Arm(c.op, 1);
        EXPECT_DOUBLE_EQ(Of(model)->CompareGeometry(other.get(), nullptr), 1.0);
        HsFaults::Instance().Clear();
    }
}

} // namespace
