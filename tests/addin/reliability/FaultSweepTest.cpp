// Every host call of the add-in's start-up, unloading and body comparison made to
// fail in turn (and to answer a null object where it hands one out): no crash, a clean
// reference audit, and the failure reported or passed over as the add-in's rules say.
#include "FaultSweep.h"

#include <memory>

#include "addin/EntityCompareHelpers.h"
#include "bodydiff/BodyDiffAttributes.h"
#include "bodydiff/BodyDiffEntries.h"
#include "com/kvcom.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/HsTaskPaneControl.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepCompareFixtures.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "simgeom/SimGeomTolerance.h"
#include "simplify/IAutoPartSimp.h"
#include "support/LoadedAddinTest.h"

namespace {

// The add-in as the host loads it, on a simulated host of its own (see LoadedAddinTest).
struct AddinWorld {
    AddinWorld() {
        HsTaskPaneControl::Register();
        toolgate = LoadLibraryW(BuildPath("addin/Toolgate.dll").c_str());
        if (toolgate) reinterpret_cast<void (*)()>(GetProcAddress(toolgate, "KvToolgateReset"))();
    }
    ~AddinWorld() {
        Unload();
        fx.reset();
        HsControlRegistry::Clear();
        if (toolgate) FreeLibrary(toolgate);
    }
    template <class F> void Bind(F& function, const char* name) {
        function = reinterpret_cast<F>(GetProcAddress(module, name));
    }
    // Loads and starts the add-in, opens a part and asks the state questions.
    void Start() {
        module = LoadLibraryW(BuildPath("addin/QuonixKvu.dll").c_str());
        ASSERT_NE(module, nullptr);
        Bind(init, "InitUserDLL3");
        Bind(states[0], "UpdateMenuState");
        Bind(states[1], "UpdateMenuStateSimplify");
        Bind(states[2], "UpdateButtonState");
        Bind(states[3], "UpdateButtonStateSimplify");
        started = init(fx->App().Hand<IKvApp>());
        HsDocument* part = fx->OpenPart(L"C:\\m\\Plate.krvprt", [](HsPartBuilder& p) {
            p.Sketch(L"Sketch1").Feature(L"Boss1", L"Boss", {{"Depth", 0.01}});
            p.Feature(L"Fillet1", L"Fillet", {{"Radius", 0.002}});
        });
        fx->App().Activate(part);
        for (int i = 0; i < 4; ++i)
            answers[i] = states[i]();
    }
    void Unload() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }

    wintest::TempFolder folder;
    wintest::EnvScope registry{"KV_REGISTRY_FILE", folder / "registry.kvreg"};
    KvScriptedUiDriver ui;
    KvUiDriverScope scope{ui};
    std::unique_ptr<HsFixture> fx = std::make_unique<HsFixture>();
    HMODULE toolgate = nullptr;
    HMODULE module = nullptr;
    int (*init)(IKvApp*) = nullptr;
    int (*states[4])() = {};
    int started = -2;
    int answers[4] = {-2, -2, -2, -2};
};

// The add-in started, a block of a simple hole, a wizard hole and a pad open as the
// work part, and the simplification automation object fetched through its export.
struct SimplificationWorld : AddinWorld {
    SimplificationWorld() { fx->App().BoolPrefs()[kPreference] = true; }
    ~SimplificationWorld() {
        for (IDispatch* copy : copies)
            if (copy) copy->Release();
        VariantClear(&lateFeatures);
        if (simp) simp->Release();
        if (object) object->Release();
    }
    void Prepare() {
        Start();
        part = HsSmallFeatureBlock::Open(*fx, L"C:\\m\\Block.krvprt", 3, Kinds());
        fx->App().Activate(part);
        auto get =
            reinterpret_cast<HRESULT (*)(IDispatch**)>(GetProcAddress(module, "GetAutoPartSimplification"));
        ASSERT_NE(get, nullptr);
        ASSERT_EQ(get(&object), S_OK);
        ASSERT_EQ(object->QueryInterface(IID_IAutoPartSimp, reinterpret_cast<void**>(&simp)), S_OK);
    }
    // Early bound (a run, then its features copied out), then late bound (the count, then the features).
    void Run() {
        simp->CollectSimplifiedFeatures(0.0, 0.0, 1.0, 1.0, VARIANT_FALSE, &earlyError, &earlyCount);
        LONG slots = 3;
        simp->CopySimplifiedFeatures(&copyError, &slots, copies);
        copied = slots;
        VARIANT count = InvokeSimplification(object, 1, 1.0, 1.0, false, &lateCountError);
        lateCount = count.vt == VT_I4 ? count.lVal : -2;
        lateFeatures = InvokeSimplification(object, 2, 1.0, 1.0, false, &lateError);
    }
    static HsSmallFeatureBlock::Options Kinds() {
        HsSmallFeatureBlock::Options o;
        o.kinds = {HsSmallFeatureBlock::Kind::SimpleHole, HsSmallFeatureBlock::Kind::WizardHole,
                   HsSmallFeatureBlock::Kind::Pad};
        return o;
    }
    IFeature* Feature(int i) const {
        return part->FindFeatureByName(HsSmallFeatureBlock::FeatureName(i, Kinds()));
    }

    static constexpr LONG kPreference = 77; // switched off for a run, the user's value put back after it
    HsDocument* part = nullptr;
    IDispatch* object = nullptr;
    IAutoPartSimp* simp = nullptr;
    LONG earlyError = -7, earlyCount = -7, copyError = -7, copied = -7;
    LONG lateCountError = -7, lateCount = -7, lateError = -7;
    IDispatch* copies[3] = {};
    VARIANT lateFeatures{};
};

void CheckSimplified(SimplificationWorld& w, const SweepPair* armed) {
    // A run that could not start answers its code and -1; one whose host failed on a
    // feature passes it over; what comes back is always some of the part's candidates.
    const std::set<IDispatch*> candidates{w.Feature(1), w.Feature(2), w.Feature(3)};
    // Only a failed write of the user's value back leaves the preference as the host has it.
    if (!armed || armed->op != "IKvApp::SetBoolPref") {
        EXPECT_EQ(w.fx->App().BoolPrefs()[SimplificationWorld::kPreference], true)
            << "the user's preference kept";
    }
    EXPECT_EQ(w.copyError, 0);
    for (LONG i = 0; i < w.copied; ++i)
        EXPECT_EQ(candidates.count(w.copies[i]), 1u) << i;
    if (w.earlyError != 0) {
        EXPECT_EQ(w.copied, 0);
    }
    EXPECT_TRUE(w.earlyCount >= 0 || w.earlyError != 0);
    EXPECT_TRUE(w.lateCount >= 0 || w.lateCountError != 0);
    std::set<IDispatch*> late;
    if (w.lateFeatures.vt == (VT_ARRAY | VT_DISPATCH)) {
        LONG high = -1;
        SafeArrayGetUBound(w.lateFeatures.parray, 1, &high);
        for (LONG i = 0; i <= high; ++i) {
            IDispatch* element = nullptr;
            SafeArrayGetElement(w.lateFeatures.parray, &i, &element);
            EXPECT_EQ(candidates.count(element), 1u) << i;
            late.insert(element);
            if (element) element->Release();
        }
    } else {
        EXPECT_EQ(w.lateFeatures.vt, VT_EMPTY);
    }
    if (armed) return;
    EXPECT_EQ(w.earlyError, 0);
    EXPECT_EQ(w.earlyCount, 3);
    EXPECT_EQ(w.copied, 3);
    EXPECT_EQ(w.lateCountError, 0);
    EXPECT_EQ(w.lateCount, 3);
    EXPECT_EQ(w.lateError, 0);
    EXPECT_EQ(late, candidates);
}

// Two part bodies that are the same and one with a hole moved, with the comparison's
// process-wide state put back around it (see BodyDiffHostTest).
struct ComparisonWorld {
    ComparisonWorld() {
        SetMILErrorHook(&Quiet, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        ResetBodyDiffState();
        ReleaseGeometryAttribDefs();
        HsBrepAttributeTable::Instance().Reset();
        const auto [a, b] = HsBrepCompareFixtures::Plates(4, 1.0);
        for (const HsBrepShape* shape : {&a, &a, &b})
            bodies.push_back(ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(*shape)));
    }
    ~ComparisonWorld() {
        ResetBodyDiffState();
        ReleaseGeometryAttribDefs();
        bodies.clear();
        SetMILErrorHook(nullptr, 0);
        MILResetLayerOptions();
        ResetSimGeomState();
        HsBrepAttributeTable::Instance().Reset();
    }
    std::vector<IFace*> Faces(int i) const {
        std::vector<IFace*> faces;
        for (HsBrepFace* face : HsBrepBodyOf(bodies[i].Get())->Faces())
            faces.push_back(face);
        return faces;
    }
    static unsigned char Quiet(std::int32_t, std::intptr_t) { return 1; }

    std::vector<ComPtr<IBody2>> bodies;
    bool same = false;
    bool moved = true;
    int attributesLeft = -1;
    int valuesLeft = -1;
};

// The strides of the ordinary run (scripts/sweep runs every pair): the add-in's own
// scenarios are small enough to run whole; the comparison makes thousands of calls
// and the simplification over a thousand.
constexpr int kAddinStride = 1;
constexpr int kComparisonStride = 15;
constexpr int kSimplificationStride = 15;

void CheckStarted(AddinWorld& w, const SweepPair* armed) {
    // Start-up either went through or told the user why not.
    if (w.started != 0) {
        EXPECT_EQ(w.started, -1);
        EXPECT_FALSE(w.ui.MessageBoxes().empty());
    }
    for (int answer : w.answers)
        EXPECT_TRUE(answer == 0 || answer == 1) << answer;
    if (!armed) {
        EXPECT_EQ(w.started, 0);
        EXPECT_TRUE(w.ui.MessageBoxes().empty());
    }
}

} // namespace

TEST(FaultSweep, StartUpSurvivesEveryFailedHostCall) {
    const SweepScenario<AddinWorld> scenario{"start-up", nullptr, [](AddinWorld& w) { w.Start(); },
                                             CheckStarted};
    EXPECT_GT(FaultSweep<AddinWorld>::Run(scenario, SweepStride(kAddinStride)), 0);
}

TEST(FaultSweep, UnloadingSurvivesEveryFailedHostCall) {
    const SweepScenario<AddinWorld> scenario{"unloading", [](AddinWorld& w) { w.Start(); },
                                             [](AddinWorld& w) {
                                                 w.fx->App().ShutDown();
                                                 w.Unload();
                                             },
                                             [](AddinWorld& w, const SweepPair*) { EXPECT_EQ(w.module, nullptr); }};
    // Shutting down and unloading make no host call that can fail today (event sinks
    // are unhooked through connection points, which never fail); the sweep takes in
    // any such call as soon as there is one.
    FaultSweep<AddinWorld>::Run(scenario, SweepStride(kAddinStride));
}

TEST(FaultSweep, SimplificationThroughItsAutomationObjectSurvivesEveryFailedHostCall) {
    const SweepScenario<SimplificationWorld> scenario{
        "simplification through its automation object", [](SimplificationWorld& w) { w.Prepare(); },
        [](SimplificationWorld& w) { w.Run(); }, CheckSimplified};
    EXPECT_GT(FaultSweep<SimplificationWorld>::Run(scenario, SweepStride(kSimplificationStride)), 0);
}

TEST(FaultSweep, AFailedHostCallNeverMakesDifferentBodiesTheSame) {
    const SweepScenario<ComparisonWorld> scenario{
        "body comparison", nullptr,
        [](ComparisonWorld& w) {
            std::vector<IFace*> f0 = w.Faces(0), f1 = w.Faces(1), f2 = w.Faces(2);
            w.same = CompareFaceSets(LONG(f0.size()), f0.data(), LONG(f1.size()), f1.data());
            w.moved = CompareFaceSets(LONG(f0.size()), f0.data(), LONG(f2.size()), f2.data());
            w.attributesLeft = BodyDiffAttributeCount();
            std::vector<const IKvAttributeDef*> cache;
            for (const MDLAttribDef* d : {GetCurveAttribDef(), GetSurfaceAttribDef()})
                if (d) cache.push_back(d->GetDefinition());
            w.valuesLeft = 0;
            for (const ComPtr<IBody2>& body : w.bodies)
                w.valuesLeft += HsBrepCompareFixtures::AttributeValueCount(body.Get(), cache);
        },
        [](ComparisonWorld& w, const SweepPair* armed) {
            // A comparison that could not run reports the bodies as different.
            EXPECT_FALSE(w.moved);
            if (!armed) {
                EXPECT_TRUE(w.same);
            }
            EXPECT_EQ(w.attributesLeft, 0) << "attribute objects left alive";
            // A value the host failed to take off names no live object: it finds nothing later.
            if (!armed || armed->op.find("RemoveStringAttribute") == std::string::npos) {
                EXPECT_EQ(w.valuesLeft, 0) << "attribute values left on a body";
            }
        }};
    EXPECT_GT(FaultSweep<ComparisonWorld>::Run(scenario, SweepStride(kComparisonStride)), 0);
}
