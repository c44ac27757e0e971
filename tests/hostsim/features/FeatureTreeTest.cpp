/*
 * Drives a simulated host's feature tree through its COM-style interfaces and checks what comes
 * back against the host-side HsDocument and HsFeature objects. The fixture builds the same small
 * part for each test, so the expected names, counts and radii below all refer to that one tree.
 * Feature edits go through a definition, which is a working copy, and reach the part only when
 * they are applied. Feature types, faults and audit findings live in process-wide registries, so a
 * test must give back its references and grants, and clear the findings it provokes, before
 * TearDown checks the audit report.
 */
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/HsFixture.h"

// A feature type of this test only: a blend with a radius and a flag.
struct IKvTestBlendData : IDispatch {
    virtual HRESULT GetRadius(double* radius) = 0;
    virtual HRESULT SetRadius(double radius) = 0;
    virtual HRESULT GetTangent(VARIANT_BOOL* tangent) = 0;
    virtual HRESULT SetTangent(VARIANT_BOOL tangent) = 0;
    // A grant is counted by HsAudit under the feature type's name, here "selection access Blend",
    // and stays open until it is given back.
    virtual HRESULT AllowSelections(IDispatch* document, VARIANT_BOOL* granted) = 0;
};
KV_HOST_IID(IKvTestBlendData, 0x1F00);

// The key strings must match those in the part's values and in the validator. A mistyped key would
// still compile and would only show when a test runs.
class TestBlendView : public HsDataView<IKvTestBlendData> {
public:
    using HsDataView::HsDataView;
    // Operations of this view can be made to fail by type and method name, as the last test does
    // with "Blend::GetRadius".
    HRESULT GetRadius(double* radius) override { return Get("Radius", radius); }
    HRESULT SetRadius(double radius) override { return Put("Radius", radius); }
    HRESULT GetTangent(VARIANT_BOOL* tangent) override { return Get("Tangent", tangent); }
    HRESULT SetTangent(VARIANT_BOOL tangent) override { return Put("Tangent", tangent); }
    HRESULT AllowSelections(IDispatch* document, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
};

namespace {

// The validator returns this code and GetStatus must hand the same number back. Any value but 0
// would do, since 0 means the values are accepted.
constexpr LONG kRadiusRefused = 17;

// Takes ownership of the string: it is copied and then freed, so the caller must not touch it
// afterwards. Null gives an empty string, and SysFreeString accepts null.
std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text) : std::wstring();
    SysFreeString(text);
    return out;
}

// The name is the caller's to free, which Take does. The feature's own reference is left alone, so
// the caller still has to release it.
std::wstring NameOf(IFeature* f) {
    BSTR name = nullptr;
    f->GetName(&name);
    return Take(name);
}

// Holds one open part with two configurations, Default (the active one) and Small. Tests reach it
// as a client would through doc_, and look behind the interfaces through part_ to see what was
// really committed.
class HostFeatures : public ::testing::Test {
protected:
    void SetUp() override {
        // The type is declared before the part that uses it is built. The validator refuses zero
        // as well as negative radii: 0.002 gives 0, while 0.0 or -1.0 gives 17.
        HsFeatureTypes::Declare(L"Blend").View<TestBlendView, IKvTestBlendData>().Validate(
            [](const HsValues& v) { return v.Double("Radius") > 0 ? 0 : kRadiusRefused; });
        // Five top-level features and two seeds under Pattern1. SuppressedIn applies to the
        // feature named just before it, so only Blend1 starts suppressed, and only in Small.
        part_ = fx_.OpenPart(L"C:\\work\\Block.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Small")
                .Sketch(L"Sketch1")
                .Feature(L"Boss1", L"Boss")
                .Feature(L"Blend1", L"Blend", {{"Radius", 0.002}, {"Tangent", true}})
                .SuppressedIn(L"Small")
                .Feature(L"Pattern1", L"LPattern")
                .Sub(L"Seed1", L"Blend", {{"Radius", 0.001}})
                .Sub(L"Seed2", L"Blend", {{"Radius", 0.003}})
                .Feature(L"Blend2", L"Blend", {{"Radius", 0.004}});
        });
        // This is a counted reference, released in TearDown. part_ is a plain pointer and is not
        // released.
        doc_ = part_->Hand<IKvModelDoc>();
    }
    void TearDown() override {
        // The document goes first, so the report is read once the fixture has given back its own
        // reference too.
        doc_->Release();
        // An empty report is demanded of every test here. One that causes a finding on purpose has
        // to call ClearFindings before it returns.
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        // A fault that was armed but never reached would otherwise fire in a later test.
        HsFaults::Instance().Clear();
        HsFeatureTypes::Forget(L"Blend");
    }
    // Runs once after the last test of the suite, so no audit state is carried into other suites
    // of the same process.
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // Returns a reference the caller must release, or null if the lookup finds nothing. The search
    // name is freed here.
    IFeature* Find(const wchar_t* name) {
        BSTR n = SysAllocString(name);
        IFeature* f = nullptr;
        doc_->FindFeature(n, &f);
        SysFreeString(n);
        return f;
    }
    // Follows the tree with one feature held at a time: the next one is fetched before the current
    // one is released. Return codes are ignored on purpose, so a failing GetNextFeature leaves
    // next at null and simply ends the walk, which the fault test relies on.
    std::vector<std::wstring> Walk() {
        std::vector<std::wstring> names;
        IFeature* f = nullptr;
        doc_->GetFirstFeature(&f);
        while (f) {
            names.push_back(NameOf(f));
            IFeature* next = nullptr;
            f->GetNextFeature(&next);
            f->Release();
            f = next;
        }
        return names;
    }
    // Hands out two references, the definition and its data interface, and the caller releases
    // both. The result is null if the data interface is refused. The feature must have a
    // definition, because the pointer is used without a check.
    IKvTestBlendData* DataOf(IFeature* f, IDispatch** definition) {
        f->GetDefinition(definition);
        IKvTestBlendData* data = nullptr;
        (*definition)->QueryInterface(IID_IKvTestBlendData, reinterpret_cast<void**>(&data));
        return data;
    }

    HsFixture fx_;
    HsDocument* part_ = nullptr;
    IKvModelDoc* doc_ = nullptr;
};

TEST_F(HostFeatures, WalkVisitsTopLevelFeaturesInTreeOrder) {
    // The seeds are missing because the walk stays on the top level. The feature count follows the
    // same rule: 5, though the part holds seven features.
    const std::vector<std::wstring> expected = {L"Sketch1", L"Boss1", L"Blend1", L"Pattern1", L"Blend2"};
    EXPECT_EQ(Walk(), expected);
    LONG count = 0;
    doc_->GetFeatureCount(&count);
    EXPECT_EQ(count, 5);
}

TEST_F(HostFeatures, LookupIgnoresCaseAndReachesSubFeatures) {
    IFeature* seed = Find(L"SEED2");
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(NameOf(seed), L"Seed2");
    EXPECT_EQ(seed, Find(L"seed2")) << "the same feature comes back as the same pointer";
    // Find was called twice with success, once inside the comparison above, so the one pointer
    // carries two references to give back.
    seed->Release();
    seed->Release();
    EXPECT_EQ(Find(L"NoSuchFeature"), nullptr);
    EXPECT_EQ(Find(L""), nullptr);
}

TEST_F(HostFeatures, SubFeaturesAsFirstNextAndAsList) {
    IFeature* pattern = Find(L"Pattern1");
    IFeature* first = nullptr;
    pattern->GetFirstSubFeature(&first);
    IFeature* second = nullptr;
    first->GetNextSubFeature(&second);
    // An address that cannot be valid shows that the call itself wrote null at the end of the
    // list, rather than leaving the variable as it was.
    IFeature* end = reinterpret_cast<IFeature*>(0x1);
    second->GetNextSubFeature(&end);
    EXPECT_EQ(NameOf(first), L"Seed1");
    EXPECT_EQ(NameOf(second), L"Seed2");
    EXPECT_EQ(end, nullptr);

    LONG count = 0;
    pattern->GetSubFeatureCount(&count);
    ASSERT_EQ(count, 2);
    // The array has more room than the capacity of 1 passed below, and the pattern has two seeds.
    // Only one entry may be filled.
    IFeature* list[3] = {};
    LONG filled = 0;
    pattern->GetSubFeatures(1, list, &filled);
    EXPECT_EQ(filled, 1) << "never more than the caller's capacity";
    EXPECT_EQ(list[0], first);
    // list[0] and first are the same pointer but came from two calls, so each needs its own
    // release.
    for (IFeature* f : {list[0], first, second, pattern})
        f->Release();
}

TEST_F(HostFeatures, SuppressionIsKeptPerConfiguration) {
    IFeature* blend = Find(L"Blend1");
    // The second name is written in lower case to check that configuration names, like feature
    // names, are matched without regard to case.
    BSTR names[2] = {SysAllocString(L"Default"), SysAllocString(L"small")};
    // 7 is neither 0 nor 1, so an entry the call failed to write would stand out.
    VARIANT_BOOL states[2] = {7, 7};
    ASSERT_EQ(blend->GetSuppression(kvConfigSpecific, 2, names, states), S_OK);
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[1], 1);
    VARIANT_BOOL suppressed = 1;
    blend->IsSuppressed(&suppressed);
    EXPECT_EQ(suppressed, 0) << "the active configuration is Default";

    VARIANT_BOOL done = 0;
    // With kvConfigThis no names are needed, and the active configuration, Default, is changed.
    // Small was suppressed already, so both entries read 1 afterwards.
    ASSERT_EQ(blend->SetSuppression(kvSuppress, kvConfigThis, 1, nullptr, &done), S_OK);
    EXPECT_EQ(done, 1);
    VARIANT_BOOL all[2] = {};
    ASSERT_EQ(blend->GetSuppression(kvConfigAll, 2, nullptr, all), S_OK);
    EXPECT_EQ(all[0], 1);
    EXPECT_EQ(all[1], 1);

    // Only Small is named here, so Default must keep the suppression set above. With kvConfigAll
    // the states come in configuration order, Default and then Small.
    ASSERT_EQ(blend->SetSuppression(kvUnsuppress, kvConfigSpecific, 1, &names[1], &done), S_OK);
    blend->GetSuppression(kvConfigAll, 2, nullptr, all);
    EXPECT_EQ(all[0], 1);
    EXPECT_EQ(all[1], 0);

    BSTR unknown = SysAllocString(L"Large");
    // The array holds a single entry, so the refused calls must not write to it. The first names a
    // configuration that does not exist, the second asks for 3 states where the part has two
    // configurations.
    VARIANT_BOOL untouched[1] = {7};
    EXPECT_EQ(blend->GetSuppression(kvConfigSpecific, 1, &unknown, untouched), E_INVALIDARG);
    EXPECT_EQ(blend->GetSuppression(kvConfigAll, 3, nullptr, untouched), E_INVALIDARG);
    EXPECT_EQ(untouched[0], 7);
    for (BSTR b : {names[0], names[1], unknown})
        SysFreeString(b);
    blend->Release();
}

// The features suppressed on their own in a configuration, sub-features included, in tree order.
std::string OwnSuppressions(const HsDocument& part, const std::wstring& configuration) {
    std::string text;
    // A std::function is used because the lambda calls itself for the sub-features. A parent is
    // written before its children, which gives tree order. Names are narrowed character by
    // character, which works for the plain ASCII names used here.
    std::function<void(const HsFeature&)> visit = [&](const HsFeature& f) {
        if (f.IsSuppressedItselfIn(configuration))
            text += (text.empty() ? "" : " ") + std::string(f.Name().begin(), f.Name().end());
        for (const auto& s : f.SubFeatures()) visit(*s);
    };
    for (const auto& f : part.Features()) visit(*f);
    return text;
}

TEST_F(HostFeatures, NewConfigurationStartsWithItsBaseSuppression) {
    // Blend1 is suppressed in Small but not in Default, so the two new configurations must differ
    // although both were made the same way.
    part_->AddConfig(L"Tiny", L"Small");
    EXPECT_TRUE(part_->FindFeatureByName(L"Blend1")->IsSuppressedIn(L"Tiny"));
    part_->AddConfig(L"Full", L"Default");
    EXPECT_FALSE(part_->FindFeatureByName(L"Blend1")->IsSuppressedIn(L"Full"));

    // A copy or a rename takes each feature's own state, whatever its parent's: a seed
    // suppressed on its own stays suppressed once its pattern is unsuppressed there.
    const struct {
        const char* what;
        // Each row runs its steps on a fresh part, then lists the features suppressed on their own
        // in the named configuration and compares that with own.
        std::function<void(HsDocument&)> steps;
        const wchar_t* configuration;
        const char* own;
    } cases[] = {
        {"a seed under its suppressed pattern, copied",
         [](HsDocument& d) { d.AddConfig(L"Tiny", L"Small"); }, L"Tiny", "Blend1 Pattern1 Seed1"},
        {"copied from the active configuration",
         [](HsDocument& d) {
             // AddConfig without a base copies the active configuration, so Small has to be
             // activated first. Otherwise the copy would come from Default and hold only Seed2.
             d.Activate(L"Small");
             d.AddConfig(L"Tiny");
         },
         L"Tiny", "Blend1 Pattern1 Seed1"},
        {"a copy of a copy", [](HsDocument& d) { d.AddConfig(L"Tiny", d.AddConfig(L"Mid", L"Small")->name); }, L"Tiny",
         "Blend1 Pattern1 Seed1"},
        {"the pattern unsuppressed in the copy",
         [](HsDocument& d) {
             d.AddConfig(L"Tiny", L"Small");
             // Only the pattern's own flag is cleared. Seed1 has its own flag in the copy and must
             // still be listed.
             d.FindFeatureByName(L"Pattern1")->SetSuppressedIn(L"Tiny", false);
         },
         L"Tiny", "Blend1 Seed1"},
        {"a seed suppressed on its own under its built pattern", [](HsDocument& d) { d.AddConfig(L"Copy", L"Default"); },
         L"Copy", "Seed2"},
        {"renamed", [](HsDocument& d) { d.RenameConfig(L"Small", L"Tiny"); }, L"Tiny", "Blend1 Pattern1 Seed1"},
        {"renamed, in another case", [](HsDocument& d) { d.RenameConfig(L"Small", L"SMALL"); }, L"small",
         "Blend1 Pattern1 Seed1"},
        {"renamed, nothing left under the old name",
         [](HsDocument& d) {
             // The rename frees the name Small. The new Small is copied from Default, so it must
             // show Seed2 alone and nothing of the three features suppressed under that name
             // before.
             d.RenameConfig(L"Small", L"Tiny");
             d.AddConfig(L"Small", L"Default");
         },
         L"Small", "Seed2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The steps change the document, so each row opens its own part in its own fixture and no
        // row sees the edits of another.
        HsFixture fx;
        HsDocument* part = fx.OpenPart(L"C:\\work\\Seeds.krvprt", [](HsPartBuilder& p) {
            // The flags are set so that the two configurations share nothing: Small lists Blend1,
            // Pattern1 and Seed1, and Default lists Seed2 alone. A copy taken from the wrong base
            // is then visible at once.
            p.Config(L"Small")
                .Feature(L"Blend1", L"Blend", {{"Radius", 0.002}})
                .SuppressedIn(L"Small")
                .Feature(L"Pattern1", L"LPattern")
                .SuppressedIn(L"Small")
                .Sub(L"Seed1", L"Blend", {{"Radius", 0.001}})
                .SuppressedIn(L"Small")
                .Sub(L"Seed2", L"Blend", {{"Radius", 0.003}})
                .SuppressedIn(L"Default");
        });
        c.steps(*part);
        EXPECT_EQ(OwnSuppressions(*part, c.configuration), c.own);
    }
}

TEST_F(HostFeatures, SuppressingAParentLeavesItsSubFeaturesUnbuilt) {
    HsFeature* pattern = part_->FindFeatureByName(L"Pattern1");
    // Seed1 has no flag of its own, so it is left unbuilt only through its parent. Blend2 comes
    // later in the tree but is not a child, and stays built.
    pattern->SetSuppressedIn(L"Default", true);
    EXPECT_FALSE(part_->FindFeatureByName(L"Seed1")->IsBuilt());
    EXPECT_TRUE(part_->FindFeatureByName(L"Blend2")->IsBuilt());
}

TEST_F(HostFeatures, SelectionAppendsAndCountsFromOne) {
    IKvModelDocExtension* ext = nullptr;
    doc_->GetExtension(&ext);
    BSTR type = SysAllocString(L"BODYFEATURE");
    const wchar_t* names[] = {L"Blend1", L"Blend2", L"Missing"};
    // A name that is not found is reported through done, and the earlier selections are kept.
    const VARIANT_BOOL expected[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        BSTR name = SysAllocString(names[i]);
        VARIANT_BOOL done = 7;
        // The 1 after the three coordinates asks to append, so Blend2 joins Blend1 instead of
        // replacing it.
        ext->SelectByName(name, type, 0, 0, 0, 1, 0, 0, &done);
        EXPECT_EQ(done, expected[i]);
        SysFreeString(name);
    }
    IKvSelectionMgr* sel = nullptr;
    doc_->GetSelectionMgr(&sel);
    LONG count = 0;
    sel->GetSelectedCount(&count);
    EXPECT_EQ(count, 2);
    IDispatch* second = nullptr;
    // Positions count from one, so 2 is the last of the two selected features.
    ASSERT_EQ(sel->GetSelectedObject(2, &second), S_OK);
    IFeature* feature = nullptr;
    second->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature));
    EXPECT_EQ(NameOf(feature), L"Blend2");
    LONG selType = 0;
    sel->GetSelectedType(1, &selType);
    EXPECT_EQ(selType, kvSelFeature);
    IDispatch* none = reinterpret_cast<IDispatch*>(0x1);
    // Both sides of the valid range 1 to 2 are tried. A refused call must also leave the caller's
    // pointer as it was, unlike the component query below, which succeeds and writes null.
    EXPECT_EQ(sel->GetSelectedObject(0, &none), E_INVALIDARG);
    EXPECT_EQ(sel->GetSelectedObject(3, &none), E_INVALIDARG);
    EXPECT_EQ(none, reinterpret_cast<IDispatch*>(0x1));
    IKvComponent* component = reinterpret_cast<IKvComponent*>(0x1);
    sel->GetSelectedComponent(1, &component);
    EXPECT_EQ(component, nullptr) << "a part's selection has no component";

    VARIANT_BOOL done = 0;
    // Acts on the whole selection in the active configuration, so both blends end up suppressed in
    // Default.
    ASSERT_EQ(doc_->SuppressSelection(&done), S_OK);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(part_->FindFeatureByName(L"Blend2")->IsSuppressedIn(L"Default"));
    EXPECT_TRUE(part_->FindFeatureByName(L"Blend1")->IsSuppressedIn(L"Default"));

    BSTR one = SysAllocString(L"Boss1");
    // This form has no append argument and starts a new selection, so the count drops from 2 to 1.
    doc_->SelectByName(one, type, 0, 0, 0, &done);
    sel->GetSelectedCount(&count);
    EXPECT_EQ(count, 1) << "select without append replaces the selection";
    doc_->ClearSelection();
    sel->GetSelectedCount(&count);
    EXPECT_EQ(count, 0);
    SysFreeString(one);
    SysFreeString(type);
    // The element type is spelled out because the pointers are of different interface types, from
    // which the loop could not deduce a common one.
    for (IUnknown* u : std::initializer_list<IUnknown*>{feature, second, sel, ext})
        u->Release();
}

TEST_F(HostFeatures, SameFeatureThroughAnotherInterfaceIsSelectedOnce) {
    IFeature* blend = Find(L"Blend1");
    IKvEntity* entity = nullptr;
    blend->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(&entity));
    VARIANT_BOOL done = 0;
    doc_->SelectEntity(blend, 1, &done);
    // The second call appends the same object through its IKvEntity pointer. The host has to
    // compare objects rather than pointers to keep the selection at one entry.
    doc_->SelectEntity(entity, 1, &done);
    EXPECT_EQ(part_->Selection().size(), 1u);
    EXPECT_EQ(doc_->SelectEntity(nullptr, 1, &done), E_INVALIDARG);
    entity->Release();
    blend->Release();
}

TEST_F(HostFeatures, RollbackToTreePositionAndBackToTheEnd) {
    IKvModelDocEx* ex = nullptr;
    doc_->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&ex));
    IKvFeatureManager* manager = nullptr;
    ex->GetFeatureManager(&manager);
    // Writes one digit for each top-level feature in tree order: "11000" means that Sketch1 and
    // Boss1 are built and that Blend1, Pattern1 and Blend2 are rolled back.
    auto built = [&] {
        std::wstring text;
        for (const auto& f : part_->Features())
            text += f->IsBuilt() ? L"1" : L"0";
        return text;
    };
    struct Case {
        LONG position;
        const wchar_t* name;
        VARIANT_BOOL done;
        const wchar_t* built;
        // The first feature behind the rollback position, or an empty name when nothing is rolled
        // back. GetTreePosition must report the same name.
        const wchar_t* first;
    } cases[] = {
        {kvTreeBefore, L"Blend1", 1, L"11000", L"Blend1"},
        {kvTreeAfter, L"Blend1", 1, L"11100", L"Pattern1"},
        {kvTreeBefore, L"Seed2", 1, L"11100", L"Pattern1"}, // a sub-feature rolls back its parent
        {kvTreeAfter, L"Missing", 0, L"11100", L"Pattern1"},
        {kvTreeAfter, L"Blend2", 1, L"11111", L""},
        {kvTreeBefore, L"Sketch1", 1, L"00000", L"Sketch1"},
        {kvTreeEnd, L"", 1, L"11111", L""},
    };
    // The rows run in order on one part and depend on each other: the row with the name Missing
    // expects the position left by the row before it, "11100" with Pattern1 first.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " " << std::string(c.name, c.name + wcslen(c.name)));
        BSTR name = SysAllocString(c.name);
        VARIANT_BOOL done = 7;
        ASSERT_EQ(manager->SetTreePosition(c.position, name, &done), S_OK);
        SysFreeString(name);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(built(), c.built);
        BSTR first = nullptr;
        VARIANT_BOOL rolled = 7;
        manager->GetTreePosition(&first, &rolled);
        EXPECT_EQ(Take(first), c.first);
        EXPECT_EQ(rolled, *c.first ? 1 : 0);
    }
    // One entry for each of the seven rows, so the attempt with the missing name is logged too.
    // The log keeps the name as asked for, Seed2, and not the parent that was rolled back instead.
    ASSERT_EQ(part_->TreePositionLog().size(), 7u);
    EXPECT_EQ(part_->TreePositionLog()[2], std::make_pair(LONG(kvTreeBefore), std::wstring(L"Seed2")));
    VARIANT_BOOL done = 0;
    // This is refused through the return code, whereas a name that is not found returns S_OK and
    // sets done to 0.
    EXPECT_EQ(manager->SetTreePosition(2, nullptr, &done), E_INVALIDARG);
    manager->Release();
    ex->Release();
}

TEST_F(HostFeatures, DefinitionIsAWorkingCopyUntilApplied) {
    IFeature* blend = Find(L"Blend1");
    IDispatch* definition = nullptr;
    IKvTestBlendData* data = DataOf(blend, &definition);
    ASSERT_NE(data, nullptr);
    double radius = 0;
    data->GetRadius(&radius);
    EXPECT_DOUBLE_EQ(radius, 0.002);
    VARIANT_BOOL tangent = 0;
    data->GetTangent(&tangent);
    EXPECT_EQ(tangent, 1);
    // Changes the working copy only. The part still holds 0.002 until ApplyDefinition commits the
    // 0.005 and marks the document as changed.
    data->SetRadius(0.005);
    EXPECT_DOUBLE_EQ(part_->FindFeatureByName(L"Blend1")->Values().Double("Radius"), 0.002);

    VARIANT_BOOL done = 0;
    ASSERT_EQ(blend->ApplyDefinition(data, doc_, nullptr, &done), S_OK);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(part_->FindFeatureByName(L"Blend1")->Values().Double("Radius"), 0.005);
    EXPECT_TRUE(part_->Dirty());
    data->Release();
    definition->Release();
    blend->Release();
}

TEST_F(HostFeatures, RefusedValuesSetTheStatusAndKeepTheCommittedOnes) {
    IFeature* blend = Find(L"Blend1");
    IDispatch* definition = nullptr;
    IKvTestBlendData* data = DataOf(blend, &definition);
    data->SetRadius(-1.0);
    VARIANT_BOOL done = 7;
    // A refusal by the validator is not a failed call: the return code is S_OK and only done
    // tells. A caller has to check both, and finds the reason in GetStatus.
    ASSERT_EQ(blend->ApplyDefinition(data, doc_, nullptr, &done), S_OK);
    EXPECT_EQ(done, 0);
    LONG status = 0;
    blend->GetStatus(&status);
    EXPECT_EQ(status, kRadiusRefused);
    EXPECT_DOUBLE_EQ(part_->FindFeatureByName(L"Blend1")->Values().Double("Radius"), 0.002);

    data->SetRadius(0.002); // writing the old values back mends it
    // Applied through the definition pointer this time rather than the data pointer; both lead to
    // the same working copy. Success also resets the status from 17 to 0.
    ASSERT_EQ(blend->ApplyDefinition(definition, doc_, nullptr, &done), S_OK);
    EXPECT_EQ(done, 1);
    blend->GetStatus(&status);
    EXPECT_EQ(status, 0);
    data->Release();
    definition->Release();
    blend->Release();
}

TEST_F(HostFeatures, ApplyingAnotherFeaturesDefinitionIsRefused) {
    IFeature* blend1 = Find(L"Blend1");
    IFeature* blend2 = Find(L"Blend2");
    IDispatch* definition = nullptr;
    IKvTestBlendData* data = DataOf(blend1, &definition);
    VARIANT_BOOL done = 7;
    // A definition belongs to the feature it was taken from. This call and the one without a
    // document fail as bad arguments and leave done at 7, so neither counts as an attempt that was
    // refused.
    EXPECT_EQ(blend2->ApplyDefinition(data, doc_, nullptr, &done), E_INVALIDARG);
    EXPECT_EQ(blend1->ApplyDefinition(data, nullptr, nullptr, &done), E_INVALIDARG);
    EXPECT_EQ(done, 7);
    for (IUnknown* u : std::initializer_list<IUnknown*>{data, definition, blend1, blend2})
        u->Release();
}

TEST_F(HostFeatures, DataInterfaceOfAnotherTypeIsNotOffered) {
    IFeature* boss = Find(L"Boss1");
    IDispatch* definition = nullptr;
    boss->GetDefinition(&definition);
    // COM requires a failed QueryInterface to set the pointer to null. Starting from 0x1 shows
    // that it was written.
    void* data = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(definition->QueryInterface(IID_IKvTestBlendData, &data), E_NOINTERFACE);
    EXPECT_EQ(data, nullptr);
    definition->Release();
    boss->Release();
}

TEST_F(HostFeatures, SelectionAccessGrantsAreCounted) {
    IFeature* blend = Find(L"Blend1");
    IDispatch* definition = nullptr;
    blend->GetDefinition(&definition);
    IKvFeatureDefinition* def = nullptr;
    definition->QueryInterface(IID_IKvFeatureDefinition, reinterpret_cast<void**>(&def));
    IKvModelDocExtension* ext = nullptr;
    doc_->GetExtension(&ext);
    VARIANT_BOOL granted = 0;
    // Two grants are taken, one with the document and one with its extension, as either is
    // accepted. Grants are counted, so the first release leaves one open and the second leaves
    // none.
    def->AccessSelections(doc_, nullptr, &granted);
    def->AccessSelections(ext, nullptr, &granted);
    EXPECT_EQ(granted, 1);
    def->ReleaseSelectionAccess();
    EXPECT_EQ(HsAudit::Instance().OpenCount("selection access Blend"), 1) << "one grant was never released";
    def->ReleaseSelectionAccess();
    // The third release has no grant to match. It fails and is also recorded as an over-release.
    EXPECT_EQ(def->ReleaseSelectionAccess(), E_UNEXPECTED);
    ASSERT_EQ(HsAudit::Instance().OverReleases().size(), 1u);
    EXPECT_EQ(HsAudit::Instance().OverReleases()[0].kind, "selection access Blend");
    // The over-release was provoked on purpose, and without this TearDown would find a report that
    // is not empty.
    HsAudit::Instance().ClearFindings();
    for (IUnknown* u : std::initializer_list<IUnknown*>{ext, def, definition, blend})
        u->Release();
}

TEST_F(HostFeatures, GrantNeverGivenBackShowsInTheReport) {
    IFeature* blend = Find(L"Blend1");
    IDispatch* definition = nullptr;
    IKvTestBlendData* data = DataOf(blend, &definition);
    VARIANT_BOOL granted = 0;
    data->AllowSelections(doc_, &granted);
    EXPECT_EQ(granted, 1);
    // Releasing the interfaces does not give back the selection grant, so it must still be listed
    // as open afterwards.
    for (IUnknown* u : std::initializer_list<IUnknown*>{data, definition, blend})
        u->Release();
    EXPECT_NE(HsAudit::Instance().Report().find("open: selection access Blend (1)\n"), std::string::npos);
    HsAudit::Instance().ClearFindings();
}

TEST_F(HostFeatures, MaterialTexturesAndSubObjects) {
    HsFeature* boss = part_->FindFeatureByName(L"Boss1");
    boss->SetMaterial({0.5, 0.25, 1.0, 1, 2, 3, 4, 5, 6});
    // The texture is set in Small only, while Default is active. The queries below use this to
    // tell a null configuration, meaning the active one, from a named one.
    boss->SetTextureIn(L"Small", {L"Oak", L"oak.png", 0.5, 90.0, true});
    boss->AddSubObject(false, nullptr);
    boss->AddSubObject(true, nullptr);
    IFeature* f = boss->Hand<IFeature>();

    double values[9] = {};
    LONG status = -1;
    f->GetMaterialValues(9, values, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(values[2], 1.0);
    EXPECT_EQ(values[8], 6.0);
    IFeature* blend = Find(L"Blend1");
    // Only the first entry is -1 and the others are 0. It must survive, since a feature without a
    // material reports status 1 and writes no values.
    double untouched[9] = {-1};
    blend->GetMaterialValues(9, untouched, &status);
    EXPECT_EQ(status, 1) << "no material of its own";
    EXPECT_EQ(untouched[0], -1);

    IKvTexture* texture = reinterpret_cast<IKvTexture*>(0x1);
    f->GetTexture(nullptr, &texture);
    EXPECT_EQ(texture, nullptr) << "no texture in the active configuration";
    BSTR small = SysAllocString(L"SMALL");
    f->GetTexture(small, &texture);
    ASSERT_NE(texture, nullptr);
    BSTR name = nullptr;
    texture->GetName(&name);
    VARIANT_BOOL found = 0;
    BSTR resolved = nullptr;
    // Resolves the texture's name to its file, here Oak to oak.png.
    texture->LookUp(name, &found, &resolved);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Take(resolved), L"oak.png");
    EXPECT_EQ(Take(name), L"Oak");
    double angle = 0;
    texture->GetAngleDegrees(&angle);
    EXPECT_EQ(angle, 90.0);
    SysFreeString(small);
    texture->Release();

    LONG count = 0;
    f->GetSubObjectCount(&count);
    ASSERT_EQ(count, 2);
    IDispatch* objects[2] = {};
    LONG filled = 0;
    f->GetSubObjects(2, objects, &filled);
    // The flags are collected in the order the objects are handed out, which must be the order in
    // which they were added: false, then true.
    std::vector<VARIANT_BOOL> flags;
    for (IDispatch* o : objects) {
        IKvSubObject* sub = nullptr;
        o->QueryInterface(IID_IKvSubObject, reinterpret_cast<void**>(&sub));
        VARIANT_BOOL flag = 7;
        sub->GetFlag(&flag);
        flags.push_back(flag);
        sub->Release();
        o->Release();
    }
    EXPECT_EQ(flags, (std::vector<VARIANT_BOOL>{0, 1}));
    blend->Release();
    f->Release();
}

TEST_F(HostFeatures, SketchFeatureStandsForItsSketch) {
    IFeature* sketchFeature = Find(L"Sketch1");
    IDispatch* specific = nullptr;
    sketchFeature->GetSpecificObject(&specific);
    ISketch* sketch = nullptr;
    ASSERT_EQ(specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch)), S_OK);
    IFeature* back = nullptr;
    // Closes the circle from the feature to its sketch and back, which must end at the very same
    // pointer.
    sketch->GetFeature(&back);
    EXPECT_EQ(back, sketchFeature);
    BSTR type = nullptr;
    back->GetTypeName(&type);
    EXPECT_EQ(Take(type), L"ProfileFeature");
    IDispatch* definition = reinterpret_cast<IDispatch*>(0x1);
    // Without a definition the call still succeeds and hands out null, so a caller has to test the
    // pointer and not just the return code.
    part_->FindFeatureByName(L"Sketch1")->SetHasDefinition(false);
    ASSERT_EQ(back->GetDefinition(&definition), S_OK);
    EXPECT_EQ(definition, nullptr);
    for (IUnknown* u : std::initializer_list<IUnknown*>{back, sketch, specific, sketchFeature})
        u->Release();
}

TEST_F(HostFeatures, NamedOperationFailsOnItsNthCallDuringAWalk) {
    // Walk calls GetNextFeature once for each feature it has named. The third call, made on
    // Blend1, fails, which leaves three names.
    HsFaults::Instance().Arm("IFeature::GetNextFeature", 3);
    const std::vector<std::wstring> cutShort = {L"Sketch1", L"Boss1", L"Blend1"};
    EXPECT_EQ(Walk(), cutShort) << "the walk ends where the host call failed";
    // The call hands out no object, so the walk has nothing to start from. The fault is spent
    // after that one call, and the next walk sees all five features.
    HsFaults::Instance().Arm("IKvModelDoc::GetFirstFeature", 1, HsFault::NullObject);
    EXPECT_TRUE(Walk().empty());
    EXPECT_EQ(Walk().size(), 5u);
    HsFaults::Instance().Arm(HsQueryOp(IID_IKvTestBlendData), 1, HsFault::NullObject);
    IFeature* blend = Find(L"Blend1");
    IDispatch* definition = nullptr;
    IKvTestBlendData* data = DataOf(blend, &definition);
    EXPECT_EQ(data, nullptr);
    HsFaults::Instance().Arm("Blend::GetRadius", 1);
    // The first definition must be released before DataOf overwrites the pointer, or its reference
    // would be lost.
    definition->Release();
    data = DataOf(blend, &definition);
    double radius = -1;
    // The failing getter must not write its output, so radius keeps -1. The same call works again
    // straight after, as the fault was armed for one call.
    EXPECT_EQ(data->GetRadius(&radius), E_FAIL);
    EXPECT_EQ(radius, -1);
    EXPECT_EQ(data->GetRadius(&radius), S_OK);
    data->Release();
    definition->Release();
    blend->Release();
}

} // namespace
