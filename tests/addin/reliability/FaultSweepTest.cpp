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
#include "hostsim/HsTaskPaneControl.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepCompareFixtures.h"
#include "hostsim/brep/HsBrepFixtures.h"
#include "MIL/Common/KMIL/MILOption.h"
#include "MIL/KV/MDL/MDLAttribDef.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "simgeom/SimGeomTolerance.h"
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
// scenarios are small enough to run whole; the comparison makes thousands of calls.
constexpr int kAddinStride = 1;
constexpr int kComparisonStride = 15;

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
            if (!armed) EXPECT_TRUE(w.same);
            EXPECT_EQ(w.attributesLeft, 0) << "attribute objects left alive";
            // A value the host failed to take off names no live object: it finds nothing later.
            if (!armed || armed->op.find("RemoveStringAttribute") == std::string::npos)
                EXPECT_EQ(w.valuesLeft, 0) << "attribute values left on a body";
        }};
    EXPECT_GT(FaultSweep<ComparisonWorld>::Run(scenario, SweepStride(kComparisonStride)), 0);
}
