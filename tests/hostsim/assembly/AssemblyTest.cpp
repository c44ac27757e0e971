/*
 * Exercises the simulated host's assemblies: component lookup, selection, suppression, events,
 * document lifetime and mates, partly through the COM-style interfaces and partly on the host's
 * own objects. Files are registered under a path first and then opened, so that opening an
 * assembly can bring in the parts and sub-assemblies it shows. The parameterized cases run steps
 * against one small assembly and compare a text of what two components show in each configuration,
 * while the last fixture builds long chains of sub-assemblies. References obtained through
 * interface getters belong to the test, which releases them before the audit's report is compared.
 * Pointers to the host's own objects are borrowed and are not released.
 */
#include <gtest/gtest.h>

#include <functional>

#include "hostsim/HsFixture.h"
#include "hostsim/HsTestSink.h"
#include "support/AuditedHostTest.h"

namespace {

// Takes ownership of the string and frees it, so a getter's result can be used inside an
// expression without a leak. A null string becomes an empty one, and SysFreeString accepts null as
// well. The BSTR must not be used afterwards.
std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text) : std::wstring();
    SysFreeString(text);
    return out;
}

// Top.krvasm holds Block-1 (Block.krvprt, configuration Small) and Sub-1
// (Sub.krvasm), which brings Block-2 (Block.krvprt, Default) along.
class HostAssembly : public ::testing::Test {
protected:
    // The part and the sub-assembly are registered before Top is opened, because Top's components
    // name them by path. SkippedIn applies to the component added just before it, so Block-1 is
    // skipped in Light and Sub-1 is not.
    void SetUp() override {
        fx_.RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Small")
                .Feature(L"Boss1", L"Boss")
                .Feature(L"Fillet1", L"Fillet")
                .SuppressedIn(L"Small");
        });
        fx_.RegisterAssembly(L"C:\\m\\Sub.krvasm",
                             [](HsAssemblyBuilder& a) { a.Component(L"Block-2", L"C:\\m\\Block.krvprt"); });
        top_ = fx_.OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Config(L"Light")
                .Component(L"Block-1", L"C:\\m\\Block.krvprt", L"Small")
                .SkippedIn(L"Light")
                .Component(L"Sub-1", L"C:\\m\\Sub.krvasm");
        });
        doc_ = top_->Hand<IKvModelDoc>();
        top_->QueryInterface(IID_IKvAssemblyDoc, reinterpret_cast<void**>(&asm_));
    }
    // Both interface references go back before the audit reports, or they would count as still
    // out. An ASSERT that leaves a test early also skips the releases at its end, so one failed
    // assertion can bring a second failure here.
    void TearDown() override {
        asm_->Release();
        doc_->Release();
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsFaults::Instance().Clear();
    }
    // Runs once after the suite's last test, so the audit is not reset between tests.
    // ComponentStates inherits this and runs it at the end of its own suite too.
    static void TearDownTestSuite() { HsAudit::Instance().Reset(); }

    // Returns a reference the caller must release, or null when the path names no component. The
    // call's HRESULT is dropped, so the null start value is what tells a failed lookup apart.
    IKvComponent* Find(const wchar_t* path) {
        BSTR p = SysAllocString(path);
        IKvComponent* c = nullptr;
        asm_->FindComponent(p, &c);
        SysFreeString(p);
        return c;
    }

    HsFixture fx_;
    // Borrowed from the host and not released, unlike doc_ and asm_, which are two interface
    // references to the same document.
    HsDocument* top_ = nullptr;
    IKvModelDoc* doc_ = nullptr;
    IKvAssemblyDoc* asm_ = nullptr;
};

TEST_F(HostAssembly, ComponentTreeFromTheRootOfTheActiveConfiguration) {
    IKvConfiguration* config = nullptr;
    doc_->GetActiveConfiguration(&config);
    IKvComponent* root = nullptr;
    config->GetRootComponent(&root);
    LONG count = 0;
    root->GetChildCount(&count);
    // This has to be an ASSERT: the code below reads exactly two children into a fixed array and
    // calls through both pointers.
    ASSERT_EQ(count, 2);
    IKvComponent* children[2] = {};
    LONG filled = 0;
    root->GetChildren(2, children, &filled);
    std::vector<std::wstring> names;
    for (IKvComponent* c : children) {
        BSTR name = nullptr, path = nullptr, cfg = nullptr;
        c->GetName(&name);
        c->GetPathName(&path);
        c->GetReferencedConfiguration(&cfg);
        names.push_back(Take(name) + L"|" + Take(path) + L"|" + Take(cfg));
        c->Release();
    }
    const std::vector<std::wstring> expected = {L"Block-1|C:\\m\\Block.krvprt|Small",
                                                L"Sub-1|C:\\m\\Sub.krvasm|Default"};
    EXPECT_EQ(names, expected);
    // The tree's root has two children, but the assembly counts components at every depth:
    // Block-1, Sub-1 and Sub-1/Block-2 make 3. The root itself is not counted.
    asm_->GetComponentCount(&count);
    EXPECT_EQ(count, 3);
    root->Release();
    config->Release();
}

TEST_F(HostAssembly, ComponentsOfOneFileShareItsDocument) {
    IKvComponent* first = Find(L"Block-1");
    IKvComponent* nested = Find(L"Sub-1/Block-2");
    ASSERT_NE(nested, nullptr);
    BSTR full = nullptr;
    nested->GetFullName(&full);
    EXPECT_EQ(Take(full), L"Sub-1/Block-2");
    IKvModelDoc *a = nullptr, *b = nullptr;
    first->GetModelDoc(&a);
    nested->GetModelDoc(&b);
    // Equal pointers show that both components lead to one loaded document, although one sits in
    // Top and the other in Sub. Each call still handed out its own reference, so a and b are both
    // released below.
    EXPECT_EQ(a, b);
    // Written in lower case on purpose: the feature is registered as Fillet1 and has to be found
    // regardless of case.
    BSTR name = SysAllocString(L"fillet1");
    IFeature* feature = nullptr;
    first->FindFeature(name, &feature);
    ASSERT_NE(feature, nullptr);
    VARIANT_BOOL states[1] = {};
    BSTR small = SysAllocString(L"Small");
    feature->GetSuppression(kvConfigSpecific, 1, &small, states);
    // Fillet1 is suppressed in Small by the part's builder. The host's true is 1 here, not COM's
    // VARIANT_TRUE of -1, and these tests compare with 1 exactly.
    EXPECT_EQ(states[0], 1);
    for (BSTR s : {name, small})
        SysFreeString(s);
    for (IUnknown* u : std::initializer_list<IUnknown*>{feature, a, b, first, nested})
        u->Release();
}

TEST_F(HostAssembly, ComponentPathsWithOwners) {
    // The name after @ is the document that holds the component at that step: Top for Sub-1, Sub
    // for Block-2. It may be left out, but a wrong one makes the lookup fail, as Sub-1@Other does.
    // The full name read back has no owners and uses the stored spelling, so sub-1/block-2 gives
    // Sub-1/Block-2.
    const struct {
        const wchar_t* path;
        const wchar_t* found; // full name, or null
    } cases[] = {
        {L"Block-1@Top", L"Block-1"},         {L"Sub-1@Top/Block-2@Sub", L"Sub-1/Block-2"},
        {L"sub-1/block-2", L"Sub-1/Block-2"}, {L"Sub-1@Other/Block-2@Sub", nullptr},
        {L"Block-1@Top/Nothing", nullptr},    {L"", nullptr},
    };
    for (const auto& c : cases) {
        // Narrows the path character by character for the trace, which is enough because the paths
        // here are plain ASCII.
        SCOPED_TRACE(std::string(c.path, c.path + wcslen(c.path)));
        IKvComponent* component = Find(c.path);
        if (!c.found) {
            EXPECT_EQ(component, nullptr);
            continue;
        }
        ASSERT_NE(component, nullptr);
        BSTR full = nullptr;
        component->GetFullName(&full);
        EXPECT_EQ(Take(full), c.found);
        component->Release();
    }
}

TEST_F(HostAssembly, SelectingComponentsByNameAndSkippingThem) {
    IKvModelDocExtension* ext = nullptr;
    doc_->GetExtension(&ext);
    BSTR type = SysAllocString(L"COMPONENT"), one = SysAllocString(L"Block-1@Top"),
         two = SysAllocString(L"Sub-1@Top/Block-2@Sub");
    VARIANT_BOOL done = 0;
    ext->SelectByName(one, type, 0, 0, 0, 1, 0, 0, &done);
    ext->SelectByName(two, type, 0, 0, 0, 1, 0, 0, &done);
    IKvSelectionMgr* sel = nullptr;
    doc_->GetSelectionMgr(&sel);
    IKvComponent* component = nullptr;
    // Selections are numbered from 1 and the second call kept the first one's selection, so index
    // 2 is Sub-1/Block-2. The ASSERT guards the calls made through component below.
    ASSERT_EQ(sel->GetSelectedComponent(2, &component), S_OK);
    BSTR full = nullptr;
    component->GetFullName(&full);
    EXPECT_EQ(Take(full), L"Sub-1/Block-2");
    LONG selType = 0;
    sel->GetSelectedType(1, &selType);
    EXPECT_EQ(selType, kvSelComponent);

    // Suppresses both selected components, in the active configuration Default only. Sub-1 was not
    // selected and must stay unskipped even though its only component is now skipped.
    doc_->SuppressSelection(&done);
    EXPECT_EQ(done, 1);
    VARIANT_BOOL skipped = 0;
    component->GetSkipped(&skipped);
    EXPECT_EQ(skipped, 1);
    IKvComponent* other = Find(L"Sub-1");
    other->GetSkipped(&skipped);
    EXPECT_EQ(skipped, 0);

    LONG shown = 0;
    BSTR light = SysAllocString(L"Light");
    doc_->ShowConfiguration(light, &shown);
    IKvComponent* first = Find(L"Block-1");
    first->GetSkipped(&skipped);
    EXPECT_EQ(skipped, 1) << "skipped in Light from the start";
    // The same component reference is read again after the switch to Light: what it reports
    // depends on the assembly's active configuration at the time of the call.
    component->GetSkipped(&skipped);
    EXPECT_EQ(skipped, 0) << "suppressed in Default only";
    for (BSTR b : {type, one, two, light})
        SysFreeString(b);
    for (IUnknown* u : std::initializer_list<IUnknown*>{first, other, component, sel, ext})
        u->Release();
}

TEST_F(HostAssembly, PartFeatureSuppressedFromTheAssemblyChangesTheComponentsConfiguration) {
    IKvComponent* block = Find(L"Block-1"); // shows Small
    BSTR name = SysAllocString(L"Boss1");
    IFeature* boss = nullptr;
    block->FindFeature(name, &boss);
    SysFreeString(name);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(doc_->SelectEntity(boss, 1, &done), S_OK);
    IKvSelectionMgr* sel = nullptr;
    doc_->GetSelectionMgr(&sel);
    IKvComponent* owner = nullptr;
    sel->GetSelectedComponent(1, &owner);
    // The feature was obtained through Block-1, and the selection remembers that: it gives back
    // the very same component. This is how the suppression below can tell which of the part's
    // configurations is meant, since Block-2 shows the same part in Default.
    EXPECT_EQ(owner, block);
    doc_->SuppressSelection(&done);
    EXPECT_EQ(done, 1);
    // Read from the part itself rather than through the assembly. Block-1 shows Small, so Boss1 is
    // suppressed in Small and stays unsuppressed in Default, although the assembly's own active
    // configuration is called Default.
    HsFeature* feature = top_->FindComponentByPath(L"Block-1")->Model()->FindFeatureByName(L"Boss1");
    EXPECT_TRUE(feature->IsSuppressedIn(L"Small"));
    EXPECT_FALSE(feature->IsSuppressedIn(L"Default"));
    for (IUnknown* u : std::initializer_list<IUnknown*>{owner, sel, boss, block})
        u->Release();
}

TEST_F(HostAssembly, ReferencedConfigurationChangeAndRenameAreReported) {
    std::vector<std::string> log;
    // The sink writes into the local log through a pointer, so the log must outlive it. The sink
    // is reference counted: it is disconnected and then released at the end, not deleted.
    auto* sink = new HsTestSink("asm", &log);
    ASSERT_TRUE(sink->Connect(doc_));
    IKvComponent* block = Find(L"Block-1");
    BSTR name = SysAllocString(L"default"), unknown = SysAllocString(L"Huge");
    VARIANT_BOOL done = 0;
    block->SetReferencedConfiguration(name, &done);
    EXPECT_EQ(done, 1);
    // The part has no configuration of this name. The refusal shows in done, and the component
    // must keep what the previous call set, which is read back as Default although it was passed
    // as default.
    block->SetReferencedConfiguration(unknown, &done);
    EXPECT_EQ(done, 0);
    BSTR cfg = nullptr;
    block->GetReferencedConfiguration(&cfg);
    EXPECT_EQ(Take(cfg), L"Default");
    top_->FindComponentByPath(L"Block-1")->Rename(L"Block-9");
    // The whole log is compared, so the order of the events counts and an extra one, for instance
    // from the refused change, would fail the test.
    EXPECT_EQ(log, (std::vector<std::string>{"asm:15", "asm:20"}));
    EXPECT_NE(top_->FindComponentByPath(L"Block-9"), nullptr);
    SysFreeString(name);
    SysFreeString(unknown);
    block->Release();
    sink->Disconnect();
    sink->Release();
}

// Names are found ignoring case after renames, and the first component of a name
// is the one found.
TEST_F(HostAssembly, RenamedConfigurationsAndComponentsAreFoundByTheirNewNames) {
    HsDocument* block = top_->FindComponentByPath(L"Block-1")->Model();
    HsConfiguration* small = block->FindConfig(L"small");
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(block->RenameConfig(L"SMALL", L"Tiny"));
    EXPECT_EQ(block->FindConfig(L"Small"), nullptr);
    // The same object is found under the new name, so a rename keeps the configuration and
    // pointers to it stay usable.
    EXPECT_EQ(block->FindConfig(L"tINY"), small);
    EXPECT_FALSE(block->RenameConfig(L"Tiny", L"default")) << "the name is another's";
    // Changing only the case must succeed although the new name matches an existing one when case
    // is ignored, because that one is the configuration being renamed. The line above covers the
    // opposite case, a name held by another configuration.
    ASSERT_TRUE(block->RenameConfig(L"Tiny", L"TINY"));
    EXPECT_EQ(block->FindConfig(L"tiny"), small);
    EXPECT_EQ(small->name, L"TINY");
    EXPECT_NE(block->FindConfig(L"Default"), nullptr);

    HsComponent* first = top_->FindComponentByPath(L"Block-1");
    // Adds a second component whose name differs from the first only in case. Lookup keeps
    // returning the first until that one is renamed to Block-7; then Block-1 leads to the second,
    // whose stored name is block-1.
    HsComponent* second = top_->Root()->AddChild(L"block-1", block, L"Default");
    EXPECT_EQ(top_->FindComponentByPath(L"BLOCK-1"), first);
    first->Rename(L"Block-7");
    EXPECT_EQ(top_->FindComponentByPath(L"Block-1"), second);
    EXPECT_EQ(top_->FindComponentByPath(L"block-7"), first);
    EXPECT_EQ(top_->FindComponentByPath(L"Sub-1/Block-2")->Name(), L"Block-2");
}

TEST_F(HostAssembly, PartsStayLoadedWhileAnOpenAssemblyShowsThem) {
    HsDocument* block = fx_.App().Open(L"C:\\m\\Block.krvprt");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block, top_->FindComponentByPath(L"Block-1")->Model()) << "opening a loaded part shows it";
    // Closing a part that an open assembly still shows only hides it: the same object stays
    // loaded. The count of 3 below is Top, Sub and Block.
    fx_.App().Close(block);
    EXPECT_EQ(fx_.App().FindByPath(L"C:\\m\\Block.krvprt"), block) << "still shown by Top";
    EXPECT_FALSE(block->Visible());
    EXPECT_EQ(fx_.App().Documents().size(), 3u);
    // Top was what kept Sub and Block loaded, so closing it empties the list. TearDown still
    // releases doc_ and asm_ afterwards, so references must remain usable after their document is
    // closed.
    fx_.App().Close(top_);
    EXPECT_TRUE(fx_.App().Documents().empty()) << "nothing shows Sub and Block any more";
}

TEST_F(HostAssembly, ShutDownClosesEveryDocumentAfterTheClosingEvent) {
    std::vector<std::string> log;
    auto* sink = new HsTestSink("app", &log);
    IKvApp* app = fx_.App().Hand<IKvApp>();
    ASSERT_TRUE(sink->Connect(app));
    fx_.App().ShutDown();
    EXPECT_EQ(log, std::vector<std::string>{"app:3"});
    EXPECT_TRUE(fx_.App().Documents().empty());
    sink->Disconnect();
    sink->Release();
    app->Release();
}

TEST_F(HostAssembly, MateEntitiesNameTheirComponentsAndTypes) {
    HsComponent* sub = top_->FindComponentByPath(L"Sub-1");
    // The builder also works on a document that is already open. The order of the two ends is the
    // order in which GetEntity returns them.
    HsAssemblyBuilder(*top_).Mate(L"Coincident1", L"MateCoincident",
                                  {{L"Block-1", kvSelFace}, {L"Sub-1", kvSelRefAxis}});
    IFeature* f = top_->FindFeatureByName(L"Coincident1")->Hand<IFeature>();
    IDispatch* specific = nullptr;
    f->GetSpecificObject(&specific);
    IKvMate* m = nullptr;
    ASSERT_EQ(specific->QueryInterface(IID_IKvMate, reinterpret_cast<void**>(&m)), S_OK);
    LONG count = 0;
    m->GetEntityCount(&count);
    ASSERT_EQ(count, 2);
    IKvMateEntity* second = nullptr;
    // Mate entities are numbered from 0, unlike selections, so index 1 is the end on Sub-1 with
    // the reference axis.
    m->GetEntity(1, &second);
    LONG type = 0;
    second->GetSelectionType(&type);
    EXPECT_EQ(type, kvSelRefAxis);
    IKvComponent* c = nullptr;
    second->GetComponent(&c);
    // The cast turns the host's object into the interface pointer it hands out, so the two can be
    // compared. GetComponent added a reference for c, while sub is borrowed.
    EXPECT_EQ(c, static_cast<IKvComponent*>(sub));
    IKvMateEntity* none = nullptr;
    // With two entities the valid indexes are 0 and 1. The first index past the end and a negative
    // one must both be refused with an error instead of being clamped.
    EXPECT_EQ(m->GetEntity(2, &none), E_INVALIDARG);
    EXPECT_EQ(m->GetEntity(-1, &none), E_INVALIDARG);
    for (IUnknown* u : std::initializer_list<IUnknown*>{c, second, m, specific, f})
        u->Release();
}

// Steps on the host as the add-in takes them, and each configuration's states of
// Block-1 and Sub-1/Block-2 afterwards ("Light: Small skipped, Default" for Block-1
// showing Small and suppressed, Block-2 showing Default; configurations in order).
struct StatesCase {
    const char* what;
    // The class keyword declares ComponentStates at this point. The two types need each other: the
    // fixture names StatesCase in its base class, and the steps take the fixture.
    std::function<void(class ComponentStates&)> steps;
    const char* states;
};

// The steps are free lambdas and cannot reach the protected members of HostAssembly, so the public
// helpers below wrap them. The helpers check their own results, so a failing step is reported
// where it happens and not only as a different text at the end.
class ComponentStates : public HostAssembly, public ::testing::WithParamInterface<StatesCase> {
public:
    HsDocument* Top() const { return top_; }
    void Show(const wchar_t* configuration) {
        BSTR name = SysAllocString(configuration);
        LONG shown = 0;
        doc_->ShowConfiguration(name, &shown);
        SysFreeString(name);
        EXPECT_EQ(shown, 1);
    }
    // The component's referenced configuration, in the active configuration.
    void Refer(const wchar_t* path, const wchar_t* configuration) {
        IKvComponent* component = Find(path);
        BSTR name = SysAllocString(configuration);
        VARIANT_BOOL done = 0;
        component->SetReferencedConfiguration(name, &done);
        SysFreeString(name);
        component->Release();
        EXPECT_EQ(done, 1);
    }
    void Suppress(const wchar_t* path) {
        IKvComponent* component = Find(path);
        VARIANT_BOOL done = 0;
        component->Select(0, &done);
        doc_->SuppressSelection(&done);
        component->Release();
        EXPECT_EQ(done, 1);
    }
    // The state value of the component, through the assembly, in a configuration ("" the active one).
    void SetState(const wchar_t* path, LONG state, const wchar_t* configuration) {
        // The state applies to the selected component, hence the Select first; the selection holds
        // without the caller's reference. In the cases below, state 2 suppresses and 0 resolves.
        // The result starts at -1, so a call that leaves it unset fails too.
        IKvComponent* component = Find(path);
        VARIANT_BOOL done = 0;
        component->Select(0, &done);
        component->Release();
        BSTR name = SysAllocString(configuration);
        LONG result = -1;
        asm_->SetComponentState(state, 0, 0, 0, name, 0, &result);
        SysFreeString(name);
        EXPECT_EQ(result, 0);
    }
    // A configuration made from `base` ("" the active one), then active.
    void Add(const wchar_t* name, const wchar_t* base) {
        BSTR text = SysAllocString(name), empty = SysAllocString(L""), from = SysAllocString(base);
        VARIANT_BOOL done = 0;
        doc_->AddConfiguration(text, empty, empty, 0, from, &done);
        for (BSTR b : {text, empty, from})
            SysFreeString(b);
        EXPECT_EQ(done, 1);
    }
    // The sub-assembly gets a configuration in which its Block-2 shows `shown`, suppressed or not.
    void SubConfiguration(const wchar_t* name, const wchar_t* shown, bool skipped) {
        // A failed ASSERT leaves only this helper, not the test, so the remaining steps of the
        // case still run.
        ASSERT_NE(Sub()->AddConfig(name), nullptr);
        SubState(name, shown, skipped);
    }
    // The sub-assembly's Block-2 shows `shown` in its configuration `name`.
    void SubState(const wchar_t* name, const wchar_t* shown, bool skipped) {
        // Changes Block-2 in the Sub document itself, not Top's Sub-1/Block-2. The first is what
        // Top follows; the second, changed through Refer, Suppress or SetState, is Top's own
        // state. The cases below turn on that difference. The configuration must already exist in
        // Sub.
        Sub()->FindComponentByPath(L"Block-2")->SetStateIn(Sub()->FindConfig(name), {shown, skipped});
    }
    HsDocument* Sub() const { return fx_.App().FindByPath(L"C:\\m\\Sub.krvasm"); }
    // Read as the add-in reads them: each configuration made active in turn.
    std::string States() {
        // Reading means switching the active configuration, so the one found active is remembered
        // here and shown again at the end.
        BSTR active = nullptr;
        doc_->GetActiveConfigurationName(&active);
        const std::wstring was = Take(active);
        std::string text;
        for (const std::wstring& config : top_->ConfigNames()) {
            Show(config.c_str());
            text += (text.empty() ? "" : " | ") + std::string(config.begin(), config.end()) + ":";
            for (const wchar_t* path : {L"Block-1", L"Sub-1/Block-2"}) {
                IKvComponent* component = Find(path);
                BSTR shown = nullptr;
                VARIANT_BOOL skipped = 0;
                component->GetReferencedConfiguration(&shown);
                component->GetSkipped(&skipped);
                component->Release();
                const std::wstring name = Take(shown);
                // The path's first letter picks the separator: Block-1 comes first after the
                // colon, and the nested component follows a comma, as in "Light: Small skipped,
                // Default".
                text += std::string(path[0] == L'B' ? " " : ", ") + std::string(name.begin(), name.end()) +
                        (skipped ? " skipped" : "");
            }
        }
        Show(was.c_str());
        return text;
    }
};

TEST_P(ComponentStates, EachAssemblyConfigurationKeepsItsOwn) {
    GetParam().steps(*this);
    EXPECT_EQ(States(), GetParam().states);
}

// Tests are named by position, Case0 upwards, so inserting a case renames those after it. The
// cases together set one rule: a nested component shows the state Top holds for it in a
// configuration, and where Top holds none, the state Sub gives it in the configuration Sub-1 is
// shown in.
INSTANTIATE_TEST_SUITE_P(
    HostAssembly, ComponentStates,
    ::testing::Values(
        StatesCase{"as built", [](ComponentStates&) {}, "Default: Small, Default | Light: Small skipped, Default"},
        StatesCase{"referenced in the active configuration",
                   [](ComponentStates& t) { t.Refer(L"Block-1", L"Default"); },
                   "Default: Default, Default | Light: Small skipped, Default"},
        StatesCase{"a nested component referenced in another active configuration",
                   [](ComponentStates& t) {
                       t.Show(L"Light");
                       t.Refer(L"Sub-1/Block-2", L"Small");
                   },
                   "Default: Small, Default | Light: Small skipped, Small"},
        StatesCase{"suppressed in the active configuration",
                   [](ComponentStates& t) { t.Suppress(L"Sub-1/Block-2"); },
                   "Default: Small, Default skipped | Light: Small skipped, Default"},
        StatesCase{"suppressed by its state in a named configuration",
                   [](ComponentStates& t) { t.SetState(L"Sub-1/Block-2", 2, L"light"); },
                   "Default: Small, Default | Light: Small skipped, Default skipped"},
        StatesCase{"resolved in the active configuration",
                   [](ComponentStates& t) {
                       t.Show(L"Light");
                       t.SetState(L"Block-1", 0, L"");
                   },
                   "Default: Small, Default | Light: Small, Default"},
        StatesCase{"a new configuration starts from the active one and keeps what it had",
                   [](ComponentStates& t) {
                       // Add leaves Copy active, so Light has to be shown again before it is
                       // changed. Light then shows Default and is still skipped, while Copy keeps
                       // Small from the moment it was made.
                       t.Show(L"Light");
                       t.Add(L"Copy", L"");
                       t.Show(L"Light");
                       t.Refer(L"Block-1", L"Default");
                   },
                   "Default: Small, Default | Light: Default skipped, Default | Copy: Small skipped, Default"},
        StatesCase{"a new configuration made from a named one",
                   [](ComponentStates& t) { t.Add(L"Copy", L"light"); },
                   "Default: Small, Default | Light: Small skipped, Default | Copy: Small skipped, Default"},
        StatesCase{"copies of copies keep theirs when the ones before them change",
                   [](ComponentStates& t) {
                       // A is made from Default and becomes active, so B is made from A. Each of
                       // the three is then changed in a different way, and a state shared between
                       // them would show up in a neighbour's text.
                       t.Add(L"A", L"");
                       t.Add(L"B", L"");
                       t.Show(L"Default");
                       t.Refer(L"Block-1", L"Default");
                       t.Show(L"A");
                       t.Refer(L"Sub-1/Block-2", L"Small");
                       t.Show(L"B");
                       t.Suppress(L"Block-1");
                   },
                   "Default: Default, Default | Light: Small skipped, Default | A: Small, Small | B: Small skipped, "
                   "Default"},
        StatesCase{"a renamed configuration keeps its states",
                   [](ComponentStates& t) {
                       t.Show(L"Light");
                       t.Refer(L"Sub-1/Block-2", L"Small");
                       ASSERT_TRUE(t.Top()->RenameConfig(L"Light", L"Heavy"));
                   },
                   "Default: Small, Default | Heavy: Small skipped, Small"},
        StatesCase{"a nested component shows its state in the configuration its sub-assembly is shown in",
                   [](ComponentStates& t) {
                       // Only Light shows Sub-1 in Alt, so only Light takes Small and skipped from
                       // there. Default keeps showing Sub's Default configuration.
                       t.SubConfiguration(L"Alt", L"Small", true);
                       t.Show(L"Light");
                       t.Refer(L"Sub-1", L"Alt");
                   },
                   "Default: Small, Default | Light: Small skipped, Small skipped"},
        StatesCase{"the sub-assembly's active configuration does not show through",
                   [](ComponentStates& t) {
                       // Sub-1 refers to Sub's Default in both of Top's configurations, and that
                       // reference decides, not which configuration is active in Sub's own
                       // document.
                       t.SubConfiguration(L"Alt", L"Small", true);
                       ASSERT_TRUE(t.Sub()->Activate(L"Alt"));
                   },
                   "Default: Small, Default | Light: Small skipped, Default"},
        StatesCase{"a change in the sub-assembly's configuration shows in the assembly",
                   [](ComponentStates& t) {
                       t.SubConfiguration(L"Alt", L"Default", false);
                       t.Refer(L"Sub-1", L"Alt");
                       t.Sub()->FindComponentByPath(L"Block-2")->SetSkippedIn(L"Alt", true);
                   },
                   "Default: Small, Default skipped | Light: Small skipped, Default"},
        StatesCase{"the assembly's own state of a nested component stays when its sub-assembly's changes",
                   [](ComponentStates& t) {
                       // Sub's Alt would give Default and skipped, yet Light ends with Small and
                       // not skipped. Referring the nested component to a configuration therefore
                       // fixes its suppression as well as its configuration in Light.
                       t.SubConfiguration(L"Alt", L"Default", true);
                       t.Show(L"Light");
                       t.Refer(L"Sub-1/Block-2", L"Small");
                       t.Refer(L"Sub-1", L"Alt");
                   },
                   "Default: Small, Default | Light: Small skipped, Small"},
        StatesCase{"a configuration made before the sub-assembly's component changed keeps what it showed",
                   [](ComponentStates& t) {
                       // Default and Copy start alike, both with Sub-1 in Sub's Default. Only
                       // Default is then moved to Alt, so the new state reaches Default and not
                       // Copy.
                       t.SubConfiguration(L"Alt", L"Small", true);
                       t.Add(L"Copy", L"");
                       t.Show(L"Default");
                       t.Refer(L"Sub-1", L"Alt");
                   },
                   "Default: Small, Small skipped | Light: Small skipped, Default | Copy: Small, Default"},
        StatesCase{"a new configuration follows the sub-assembly where its source does",
                   [](ComponentStates& t) {
                       // Top holds no state of its own for Block-2 here, and the copy must not
                       // turn what is shown into one. The later change in Sub therefore reaches
                       // Default, Light and Copy alike.
                       t.Add(L"Copy", L"");
                       t.SubState(L"Default", L"Small", true);
                   },
                   "Default: Small, Small skipped | Light: Small skipped, Small skipped | Copy: Small, Small skipped"},
        StatesCase{"a new configuration keeps its source's own state of a nested component",
                   [](ComponentStates& t) {
                       // The counterpart of the case before: Light has its own state, so Copy
                       // receives that state and both ignore the later change in Sub. Default has
                       // none and follows it.
                       t.Show(L"Light");
                       t.Refer(L"Sub-1/Block-2", L"Small");
                       t.Add(L"Copy", L"");
                       t.SubState(L"Default", L"Default", true);
                   },
                   "Default: Small, Default skipped | Light: Small skipped, Small | Copy: Small skipped, Small"},
        StatesCase{"a suppression alone keeps the nested component's configuration following its sub-assembly",
                   [](ComponentStates& t) {
                       // Unlike a reference, a suppression fixes only the skipped half. After Sub
                       // changes to Small, Default shows Small from Sub together with Top's own
                       // skipped.
                       t.Suppress(L"Sub-1/Block-2");
                       t.SubState(L"Default", L"Small", false);
                   },
                   "Default: Small, Small skipped | Light: Small skipped, Small"},
        StatesCase{"resolving a nested component its sub-assembly suppresses keeps the configuration it shows",
                   [](ComponentStates& t) {
                       // Resolving in Light must override Sub's suppression, and it also fixes the
                       // configuration shown then, Small. When Sub goes back to Default, Light
                       // stays at Small, while Top's Default follows and shows Default skipped.
                       t.SubState(L"Default", L"Small", true);
                       t.SetState(L"Sub-1/Block-2", 0, L"light");
                       t.SubState(L"Default", L"Default", true);
                   },
                   "Default: Small, Default skipped | Light: Small skipped, Small"}),
    [](const ::testing::TestParamInfo<StatesCase>& info) { return "Case" + std::to_string(info.index); });

// Top shows Outer (Outer-1), which shows Inner (Inner-1), which shows Leaf (Leaf-1): each
// level's second configuration shows the next level's second, and Top's "Own" sets
// Outer-1/Inner-1 back to Inner's Default.
TEST_F(HostAssembly, ANestedComponentFollowsTheConfigurationsOfEveryLevelAbove) {
    fx_.RegisterPart(L"C:\\m\\Leaf.krvprt", [](HsPartBuilder& p) { p.Config(L"Small").Feature(L"Boss1", L"Boss"); });
    fx_.RegisterAssembly(L"C:\\m\\Inner.krvasm", [](HsAssemblyBuilder& a) {
        a.Config(L"Alt").Component(L"Leaf-1", L"C:\\m\\Leaf.krvprt").ShownIn(L"Alt", L"Small");
    });
    fx_.RegisterAssembly(L"C:\\m\\Outer.krvasm", [](HsAssemblyBuilder& a) {
        a.Config(L"Alt").Component(L"Inner-1", L"C:\\m\\Inner.krvasm").ShownIn(L"Alt", L"Alt");
    });
    HsDocument* top = fx_.OpenAssembly(L"C:\\m\\Nest.krvasm", [](HsAssemblyBuilder& a) {
        a.Config(L"Alt").Config(L"Own").Component(L"Outer-1", L"C:\\m\\Outer.krvasm");
        a.ShownIn(L"Alt", L"Alt").ShownIn(L"Own", L"Alt");
    });
    ASSERT_NE(top, nullptr);
    // Set from the outermost assembly for a component two levels down. In Own, Outer-1 is shown in
    // Alt, which would put Inner-1 in Alt and the leaf in Small; this puts Inner-1 in Default, so
    // the leaf shows Default.
    top->FindComponentByPath(L"Outer-1/Inner-1")->SetConfigurationIn(L"Own", L"Default");
    const HsComponent* leaf = top->FindComponentByPath(L"Outer-1/Inner-1/Leaf-1");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->ConfigurationIn(L"Default"), L"Default");
    EXPECT_EQ(leaf->ConfigurationIn(L"Alt"), L"Small");
    EXPECT_EQ(leaf->ConfigurationIn(L"Own"), L"Default");
    // Outer shown on its own in Alt shows its own Inner-1's Leaf-1 so too.
    HsDocument* outer = fx_.App().FindByPath(L"C:\\m\\Outer.krvasm");
    EXPECT_EQ(outer->FindComponentByPath(L"Inner-1/Leaf-1")->ConfigurationIn(L"Alt"), L"Small");
}

// Sub1 shows Sub2 shows ... SubN shows Leaf, each through one component "C<k+1>".
class NestedAssembly : public AuditedHostTest {
protected:
    static std::wstring Path(int level) { return L"C:\\n\\Sub" + std::to_wstring(level) + L".krvasm"; }
    // Registers the leaf and the whole chain, then opens only Sub1, which brings the rest along.
    // With depth 3, Sub1 shows Sub2 as C2, Sub2 shows Sub3 as C3, and Sub3 shows the leaf as C4.
    // The builder captures by value, so it stays valid after its loop iteration ends.
    HsDocument* Nest(int depth) {
        fx_.RegisterPart(L"C:\\n\\Leaf.krvprt", [](HsPartBuilder& p) { p.Feature(L"Boss1", L"Boss"); });
        for (int level = 1; level <= depth; ++level) {
            const std::wstring shown = level == depth ? L"C:\\n\\Leaf.krvprt" : Path(level + 1);
            fx_.RegisterAssembly(Path(level), [level, shown](HsAssemblyBuilder& a) {
                a.Component(L"C" + std::to_wstring(level + 1), shown);
            });
        }
        return fx_.App().Open(Path(1));
    }
    // "C2/C3/.../C<depth+1>"
    static std::wstring FullPath(int depth) {
        std::wstring path;
        for (int level = 2; level <= depth + 1; ++level)
            path += (path.empty() ? L"" : L"/") + (L"C" + std::to_wstring(level));
        return path;
    }

    HsFixture fx_;
};

TEST_F(NestedAssembly, EveryLevelShowsTheComponentsBelowItWithTheirFullNames) {
    // Must lie within the host's kMaxNesting, or the deepest sub-assembly would not be loaded and
    // its lookup below would give null.
    const int depth = 300;
    HsDocument* top = Nest(depth);
    ASSERT_NE(top, nullptr);
    IKvAssemblyDoc* assembly = nullptr;
    ASSERT_EQ(top->QueryInterface(IID_IKvAssemblyDoc, reinterpret_cast<void**>(&assembly)), S_OK);
    BSTR path = SysAllocString(FullPath(depth).c_str());
    IKvComponent* deepest = nullptr;
    ASSERT_EQ(assembly->FindComponent(path, &deepest), S_OK);
    SysFreeString(path);
    ASSERT_NE(deepest, nullptr);
    BSTR full = nullptr;
    deepest->GetFullName(&full);
    EXPECT_EQ(Take(full), FullPath(depth));
    BSTR file = nullptr;
    deepest->GetPathName(&file);
    EXPECT_EQ(Take(file), L"C:\\n\\Leaf.krvprt");
    // A reference still out is reported with the full name of its component.
    const std::wstring name = FullPath(depth);
    bool listed = false;
    for (const HsAuditEntry& e : HsAudit::Instance().Outstanding())
        listed = listed || (e.kind == "Component" && e.label == std::string(name.begin(), name.end()));
    EXPECT_TRUE(listed);
    deepest->Release();
    LONG count = 0;
    assembly->GetComponentCount(&count);
    // One component per level, C2 to C301, makes 300.
    EXPECT_EQ(count, depth);
    assembly->Release();
    // Each sub-assembly document has the levels below it, no more.
    for (int level : {2, depth / 2, depth}) {
        SCOPED_TRACE(level);
        HsDocument* sub = fx_.App().FindByPath(Path(level));
        ASSERT_NE(sub, nullptr);
        // Sub2 has C3 to C301 below it, which is 300 - 2 + 1 = 299; Sub300 has only the leaf's
        // component. Full names start at the document asked, so here they carry no prefix from the
        // levels above.
        EXPECT_EQ(sub->Root()->CountBelow(), size_t(depth - level + 1));
        EXPECT_EQ(sub->FindComponentByPath(L"C" + std::to_wstring(level + 1))->FullName(),
                  L"C" + std::to_wstring(level + 1));
    }
}

// Each level loads the next while it is built: past the host's depth the documents
// are not loaded, and the nest ends there instead of the stack.
TEST_F(NestedAssembly, ANestDeeperThanTheHostTakesEndsWithoutItsDeepestDocument) {
    // One sub-assembly more than the host loads. The last loaded one still has its component, but
    // that component has no model, and the leaf, shown only by the document left out, is not
    // loaded either.
    const int depth = HsApplication::kMaxNesting + 1;
    HsDocument* top = Nest(depth);
    ASSERT_NE(top, nullptr);
    const HsComponent* c = top->Root();
    int levels = 0;
    // Every level has a single component, so following the first child walks the whole nest. The
    // loop ends on the deepest component, which the checks below examine.
    while (!c->Children().empty()) {
        c = c->Children().front().get();
        ++levels;
    }
    EXPECT_EQ(levels, HsApplication::kMaxNesting);
    EXPECT_EQ(c->Model(), nullptr);
    EXPECT_EQ(fx_.App().FindByPath(L"C:\\n\\Leaf.krvprt"), nullptr);
}

} // namespace
