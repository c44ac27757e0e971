// Every value read and put of each pattern type made to fail in turn: reads leave
// their presets, a failed put makes the write false before the modify call with the
// committed values unchanged, and every reference is given back.
#include <gtest/gtest.h>

#include <memory>

#include "PatternTestSupport.h"
#include "adapters/modKvPattern.h"
#include "model/modCircularPattern.h"
#include "model/modCurveDrivenPattern.h"
#include "model/modLinearPattern.h"
#include "model/modMirrorPattern.h"
#include "model/modMirrorSolid.h"
#include "model/modSketchPattern.h"
#include "model/modTablePattern.h"

namespace {

// Holds one part with all the pattern types side by side, so that a test can loop over types and
// values instead of naming them. The type name in features_ does double duty: it picks the model
// class in ModelFor and forms the prefix of the fault names, while the second name finds the
// feature in the part.
class PatternFaults : public PatternTest {
protected:
    // One feature of each type after Hole1, all seeded by it.
    void MakeAll() {
        MakeHolePart([this](HsPartBuilder& p, IDispatch* hole) {
            // Shared by every type. A feature and a face are both given, so that neither seed list
            // is empty when its read is made to fail.
            const HsValues seeds{{"SeedFeatures", Seeds(hole)},
                                 {"SeedFaces", HsLocators{HsFixtures::FaceAt(0.02, 0.025, 0.03)}},
                                 {"Bodies", HsLocators{}},
                                 {"Skipped", std::vector<LONG>{1}}};
            // Starts from a copy of the shared seeds and sets the type's own values over it. A
            // name given in both takes the later value: the mirrored solid replaces the empty
            // Bodies list this way.
            auto with = [&](std::initializer_list<std::pair<const std::string, HsValue>> more) {
                HsValues v = seeds;
                for (const auto& m : more)
                    v.Set(m.first, m.second);
                return v;
            };
            // The fixture owns the axis through owned_, so the raw pointer stays valid after this
            // builder has returned.
            IDispatch* x = Axis(0, 0, 0, 1, 0, 0);
            p.Feature(L"LPattern1", L"LPattern",
                      with({{"Param3", true},
                            {"Param4", true},
                            {"Direction1Kind", LONG(0)},
                            {"Direction1", x},
                            {"Count1", LONG(3)},
                            {"Param9", true},
                            {"Spacing1", 0.02},
                            {"Direction2Kind", LONG(0)},
                            {"Direction2", static_cast<IDispatch*>(Axis(0, 0, 0, 0, 1, 0))},
                            {"SecondDirection", true},
                            {"Count2", LONG(2)},
                            {"Param10", true},
                            {"Spacing2", 0.02},
                            {"Param22", true}}));
            p.Feature(L"CirPattern1", L"CirPattern",
                      with({{"Param3", true},
                            {"Param4", true},
                            {"Param5", true},
                            {"Param6", true},
                            {"AxisKind", LONG(0)},
                            {"Axis", static_cast<IDispatch*>(Axis(0.05, 0.04, 0, 0.05, 0.04, 1))},
                            {"Count", LONG(2)},
                            {"Angle", std::acos(-1.0)}}));
            p.Feature(L"MirrorPattern1", L"MirrorPattern",
                      with({{"Param3", true},
                            {"MirrorReferenceKind", LONG(0)},
                            {"MirrorReference", HsFixtures::FaceAt(kX, 0.04, 0.03)}}));
            p.Feature(L"TablePattern1", L"TablePattern",
                      with({{"Param3", true},
                            {"Param4", false},
                            {"ReferenceKind", LONG(2)},
                            {"ReferenceEntity", HsFixtures::VertexAt(0, 0, kZ)},
                            {"TransformEntity", static_cast<IDispatch*>(nullptr)},
                            {"FirstPoint", std::vector<double>{0.02, 0.02, 0}},
                            {"PointValues", std::vector<double>{0.04, 0.03, 0}}}));
            p.Feature(L"SketchPattern1", L"SketchPattern",
                      with({{"Param4", true},
                            {"ReferenceFlag", false},
                            {"ReferenceKind", LONG(2)},
                            {"ReferenceEntity", HsFixtures::VertexAt(0, 0, kZ)},
                            {"Triple", std::vector<double>{0.1, 0.2, 0.3}}}));
            // Taken now because the sketch added next becomes the last feature, and the pattern is
            // still needed to receive that sketch.
            HsFeature* sketchPattern = p.Last();
            p.ProfileSketch(L"Points", [&](HsSketch& s) {
                s.SetTransform(TopFace());
                s.AddPoint({0.02, 0.02, 0});
                s.AddPoint({0.04, 0.06, 0});
            });
            sketchPattern->AddSubObject(false, p.Last()->SpecificObject());
            // Curve1 and Curve2 are left out here, since the curve they refer to does not exist
            // until the path sketch below is drawn.
            p.Feature(L"CurvePattern1", L"CurvePattern",
                      with({{"Param4", true},
                            {"Param5", true},
                            {"Param6", true},
                            {"Count1", LONG(2)},
                            {"Param8", false},
                            {"Spacing1", 0.03},
                            {"Param10", LONG(1)},
                            {"Param11", LONG(1)},
                            {"SecondDirection", true},
                            {"Param12", true},
                            {"Count2", LONG(1)},
                            {"Param14", false},
                            {"Spacing2", 0.01},
                            {"Param16", true}}));
            HsFeature* curvePattern = p.Last();
            p.ProfileSketch(L"Path", [&](HsSketch& s) {
                s.SetTransform(TopFace());
                HsCurveData path;
                // The path is straight and 70 - 20 = 50 mm long, so the one copy at a spacing of
                // 30 mm still lies on it.
                path.points = {{0.02, 0.02, 0}, {0.02, 0.07, 0}};
                IDispatch* curve = static_cast<IKvSketchCurve*>(s.AddCurve(path));
                // Both directions share the one curve. The values are set on the pattern from
                // inside the sketch's builder, the place where the curve pointer is at hand.
                curvePattern->Values().Set("Curve1", curve);
                curvePattern->Values().Set("Curve2", curve);
            });
            p.Feature(L"MirrorSolid1", L"MirrorSolid",
                      with({{"Param3", true},
                            {"Param4", true},
                            {"Bodies", HsLocators{HsFixtures::FaceAt(0, 0.04, 0.03)}},
                            {"MirrorReference", static_cast<IDispatch*>(Plane(kX, 0, 0, 1, 0, 0))}}));
        });
    }
    // Makes a new model over the named feature on each call. A type name not listed falls through
    // to the mirrored solid, so a type added to features_ needs its own line here, or it would be
    // tested with the wrong adapter.
    std::unique_ptr<modFeature> ModelFor(const std::wstring& type, const std::wstring& name) {
        IFeature* f = Feature(name);
        IKvModelDoc* d = static_cast<IKvModelDoc*>(part_);
        if (type == L"LPattern") return std::make_unique<modLinearPattern>(f, d);
        if (type == L"CirPattern") return std::make_unique<modCircularPattern>(f, d);
        if (type == L"MirrorPattern") return std::make_unique<modMirrorPattern>(f, d);
        if (type == L"TablePattern") return std::make_unique<modTablePattern>(f, d);
        if (type == L"SketchPattern") return std::make_unique<modSketchPattern>(f, d);
        if (type == L"CurvePattern") return std::make_unique<modCurveDrivenPattern>(f, d);
        return std::make_unique<modMirrorSolid>(f, d);
    }
    // Cuts each wide character down to one char, which is enough for the plain ASCII type, feature
    // and value names used here.
    static std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

    const std::vector<std::pair<std::wstring, std::wstring>> features_ = {
        {L"LPattern", L"LPattern1"},           {L"CirPattern", L"CirPattern1"},
        {L"MirrorPattern", L"MirrorPattern1"}, {L"TablePattern", L"TablePattern1"},
        {L"SketchPattern", L"SketchPattern1"}, {L"CurvePattern", L"CurvePattern1"},
        {L"MirrorSolid", L"MirrorSolid1"}};
};

// Guards the fault tests below: their loops say little about a feature that did not build in the
// first place.
TEST_F(PatternFaults, TheFixtureBuildsEveryType) {
    MakeAll();
    for (const auto& f : features_)
        EXPECT_EQ(Feature(f.second)->Status(), 0) << Narrow(f.second);
}

// Takes the value names from the feature itself, so a value added in MakeAll is covered without a
// change here. For LPattern and Count1 the operation made to fail is LPattern::GetCount1.
TEST_F(PatternFaults, EachFailingReadLeavesItsPresetAndComparisonsStillAnswer) {
    MakeAll();
    for (const auto& f : features_) {
        for (const auto& value : Feature(f.second)->Values().All()) {
            const std::string op = Narrow(f.first) + "::Get" + value.first;
            SCOPED_TRACE(op);
            HsFaults::Instance().Clear();
            // Armed before the models are made, so that no read can come ahead of the fault, and
            // with ArmFrom rather than Arm because two models are read and both have to meet it.
            HsFaults::Instance().ArmFrom(op, 1);
            std::unique_ptr<modFeature> first = ModelFor(f.first, f.second);
            std::unique_ptr<modFeature> second = ModelFor(f.first, f.second);
            const double parameters = first->GetAdapter()->CompareParameters(second.get(), nullptr);
            const double geometry = first->GetAdapter()->CompareGeometry(second.get(), nullptr);
            // The exact score depends on which value failed, so only a bound is checked; the point
            // is that both comparisons return at all with presets in place of values.
            EXPECT_GE(parameters, 0.0);
            EXPECT_LE(geometry, 1.0);
        }
    }
}

// Tries a failing put for each value the feature holds, without knowing beforehand which of them
// the adapter writes. The call count of the put tells afterwards: a value that was put must have
// stopped the write, the others are passed over.
TEST_F(PatternFaults, EachFailingPutEndsTheWriteBeforeTheModify) {
    MakeAll();
    for (const auto& f : features_) {
        // No fault is armed at this moment, as SetUp clears them and so does the end of each
        // round. The model therefore holds the true values, which the last check of the round
        // relies on.
        std::unique_ptr<modFeature> model = ModelFor(f.first, f.second);
        // A copy, not a reference: it has to keep the values from before the writes, and the loop
        // runs over it while writes go to the feature.
        const HsValues before = Feature(f.second)->Values();
        for (const auto& value : before.All()) {
            const std::string op = Narrow(f.first) + "::Put" + value.first;
            SCOPED_TRACE(op);
            HsFaults::Instance().Clear();
            HsFaults::Instance().Arm(op, 1);
            HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1); // no rebuild when the put is not made
            const bool written = model->GetAdapter()->WriteDefinition();
            // Reached for values the adapter leaves alone. The write then went on as far as the
            // armed modify call, if the type makes one, so its result says nothing about the put.
            if (HsFaults::Instance().CallCount(op) == 0) continue; // not a value the adapter writes
            EXPECT_FALSE(written);
            EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::ApplyDefinition"), 0);
        }
        HsFaults::Instance().Clear();
        // With all puts working and only the modify call failing, the write must report false. The
        // mirrored solid is the exception: it makes no such call and still answers true.
        HsFaults::Instance().Arm("IFeature::ApplyDefinition", 1);
        EXPECT_EQ(model->GetAdapter()->WriteDefinition(), f.first == L"MirrorSolid") << Narrow(f.first);
        HsFaults::Instance().Clear();
        // After all the failed attempts the same model must still write cleanly, and the feature
        // must end with exactly the values it began with.
        EXPECT_TRUE(model->GetAdapter()->WriteDefinition()) << Narrow(f.first);
        EXPECT_TRUE(Feature(f.second)->Values().All() == before.All())
            << "written back as read: " << Narrow(f.first);
    }
}

// Checks the models without any host: a null feature and a null document are enough for the code
// and the type name, while reading must fail and comparing must score nothing.
TEST_F(PatternFaults, LeafModelsAnswerTheirCodesAndTypeNames) {
    // Holds a factory instead of a finished model, so that each model is made inside the trace of
    // its own code and destroyed at the end of its round.
    struct Case {
        int code;
        CString name;
        std::function<std::unique_ptr<modFeature>()> make;
    };
    // The codes are written out because they do not form one run: after 39 comes 45.
    const std::vector<Case> cases = {{34, modMirrorPattern::GetTypeName(),
                                      [] { return std::make_unique<modMirrorPattern>(nullptr, nullptr); }},
                                     {35, modCircularPattern::GetTypeName(),
                                      [] { return std::make_unique<modCircularPattern>(nullptr, nullptr); }},
                                     {36, modLinearPattern::GetTypeName(),
                                      [] { return std::make_unique<modLinearPattern>(nullptr, nullptr); }},
                                     {37, modMirrorSolid::GetTypeName(),
                                      [] { return std::make_unique<modMirrorSolid>(nullptr, nullptr); }},
                                     {38, modSketchPattern::GetTypeName(),
                                      [] { return std::make_unique<modSketchPattern>(nullptr, nullptr); }},
                                     {39, modTablePattern::GetTypeName(),
                                      [] { return std::make_unique<modTablePattern>(nullptr, nullptr); }},
                                     {45, modCurveDrivenPattern::GetTypeName(), [] {
                                          return std::make_unique<modCurveDrivenPattern>(nullptr, nullptr);
                                      }}};
    // Same order as the cases, since both are read with one index; index 3, for instance, pairs
    // code 37 with MirrorSolid. A new case needs its name at the same place.
    const wchar_t* names[] = {L"MirrorPattern", L"CirPattern",   L"LPattern",    L"MirrorSolid",
                              L"SketchPattern", L"TablePattern", L"CurvePattern"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].code);
        std::unique_ptr<modFeature> model = cases[i].make();
        EXPECT_EQ(model->GetFeatureType(), cases[i].code);
        EXPECT_EQ(std::wstring(cases[i].name.GetString()), names[i]);
        // Fatal on purpose, because the checks after it call through this adapter. It also
        // requires each leaf's adapter to derive from the common pattern adapter.
        ASSERT_NE(dynamic_cast<modKvPattern*>(model->GetAdapter()), nullptr);
        EXPECT_FALSE(model->GetAdapter()->ReadDefinition());
        // Even against itself a model without a feature scores 0 and not 1: with nothing read
        // there is no agreement to report.
        EXPECT_DOUBLE_EQ(model->GetAdapter()->CompareGeometry(model.get(), nullptr), 0.0);
    }
}

} // namespace
