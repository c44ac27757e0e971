#include "ModelBuilder.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/rebuild/HsBrepPartGeometry.h"

namespace {

void FillSketch(HsSketch& s, const ModelSketch& m) {
    s.SetTransform(HsFixtures::SketchPlane(m.origin, m.normal));
    for (const auto& r : m.rectangles) HsFixtures::Rectangle(s, r[0], r[1], r[2], r[3]);
    for (const auto& c : m.circles) s.AddCurve(HsFixtures::Circle(c[0], c[1], c[2]));
    for (const auto& p : m.points) s.AddPoint({p[0], p[1], 0});
}

void AddFeature(HsPartBuilder& p, const ModelFeature& f, bool top) {
    if (f.hasSketch) {
        const ModelSketch sketch = f.sketch;
        auto fill = [sketch](HsSketch& s) { FillSketch(s, sketch); };
        if (top)
            p.Sketch(f.name, fill);
        else
            p.ProfileSketch(f.name, fill);
        p.Last()->Values() = f.values;
    } else if (top) {
        p.Feature(f.name, f.type, f.values);
    } else {
        p.Sub(f.name, f.type, f.values);
    }
    for (const std::wstring& c : f.suppressedIn) p.SuppressedIn(c);
    HsFeature* added = p.Last();
    for (const ModelFeature& s : f.subFeatures) {
        AddFeature(p, s, false);
        // The host hands a sketch-driven pattern's driving sketch, the one its geometry
        // step reads (the first sub-feature's), out among the pattern's sub-objects.
        if (&s == &f.subFeatures.front() && f.type == L"SketchPattern" && s.hasSketch)
            added->AddSubObject(false, p.Last()->SpecificObject());
    }
}

void BuildPart(HsPartBuilder& p, const ModelDocument& d) {
    for (size_t i = 1; i < d.configurations.size(); ++i) p.Config(d.configurations[i]);
    bool geometry = false;
    for (const ModelFeature& f : d.features) {
        AddFeature(p, f, true);
        geometry = geometry || MakesGeometry(f.type);
    }
    // Plain features of a part have the flag off.
    for (const auto& feature : p.Doc().Features()) feature->SetFlag(false);
    if (!d.active.empty()) p.Doc().Activate(d.active);
    if (geometry) p.Doc().SetGeometry(std::make_unique<HsBrepPartGeometry>());
}

// The last component's states in the assembly's configurations.
void SetStates(HsAssemblyBuilder& a, const ModelShownIn& configurationIn, const std::vector<std::wstring>& skippedIn) {
    for (const auto& [in, shown] : configurationIn) a.ShownIn(in, shown);
    for (const std::wstring& s : skippedIn) a.SkippedIn(s);
}

// The assembly's own components as the file lists them: each parent is the listed
// component of that full name, never a component a sub-assembly brings under the same
// name, so that the builder and the capture of a save find the same components.
class ListedComponents {
public:
    explicit ListedComponents(const HsDocument& doc) : doc_(doc) {}
    HsComponent* ParentOf(const ModelComponent& c) const {
        if (c.parent.empty()) return doc_.Root();
        const auto found = byFullName_.find(HsLower(c.parent));
        return found != byFullName_.end() ? found->second : doc_.FindComponentByPath(c.parent);
    }
    void Placed(const ModelComponent& c, HsComponent* live) {
        if (live) byFullName_[HsLower(c.parent.empty() ? c.name : c.parent + L"/" + c.name)] = live;
    }
    // The listed component of that full name, or null.
    HsComponent* Named(const std::wstring& fullName) const {
        const auto found = byFullName_.find(HsLower(fullName));
        return found != byFullName_.end() ? found->second : nullptr;
    }
    // The listed component itself: its parent's own child of that name.
    HsComponent* Find(const ModelComponent& c) const {
        const HsComponent* under = ParentOf(c);
        if (!under) return nullptr;
        for (const auto& child : under->Children())
            if (!child->FromSubAssembly() && HsSameText(child->Name(), c.name)) return child.get();
        return nullptr;
    }

private:
    const HsDocument& doc_;
    std::unordered_map<std::wstring, HsComponent*> byFullName_; // lower-case full name
};

bool NamedIn(const std::vector<std::wstring>& names, const std::wstring& name) {
    for (const std::wstring& n : names)
        if (SameName(n, name)) return true;
    return false;
}

// A nested entry is the assembly's entry for the component in each configuration,
// whatever any other entry or component says: the whole state where it gives a
// configuration (every configuration with its "configuration"), suppressed there only
// where skippedIn says so; elsewhere skippedIn suppresses the component in what the
// sub-assemblies give it.
void SetNestedStates(HsAssemblyBuilder& a, const ModelDocument& d, const ModelNested& n) {
    HsComponent* live = a.Last();
    for (const std::wstring& in : d.configurations) {
        std::wstring shown = n.configuration;
        for (const auto& [named, configuration] : n.configurationIn)
            if (SameName(named, in)) shown = configuration;
        live->SetEntryIn(a.Doc().FindConfig(in), HsComponentState{shown, NamedIn(n.skippedIn, in)});
    }
}

void BuildAssembly(HsAssemblyBuilder& a, const ModelDocument& d) {
    for (size_t i = 1; i < d.configurations.size(); ++i) a.Config(d.configurations[i]);
    ListedComponents listed(a.Doc());
    for (const ModelComponent& c : d.components) {
        HsComponent* under = listed.ParentOf(c);
        if (!under) continue;
        a.ComponentUnder(under, c.name, c.document, c.configuration);
        listed.Placed(c, a.Last());
        SetStates(a, c.configurationIn, c.skippedIn);
    }
    for (const ModelNested& n : d.nested)
        if (a.At(n.component).Last()) SetNestedStates(a, d, n);
    if (!d.active.empty()) a.Doc().Activate(d.active);
    // Each end is the listed component of its full name, as the save finds it, and its
    // face is found where the mate is read.
    for (const ModelMate& m : d.mates) {
        std::vector<HsAssemblyBuilder::MateEnd> ends;
        for (const ModelMateEnd& e : m.ends)
            ends.push_back({e.component, kvSelFace, nullptr, listed.Named(e.component), e.feature});
        a.Mate(m.name, m.type, ends);
    }
}

// Values the file can carry (entity references are left out).
HsValues Writable(const HsValues& values) {
    HsValues out;
    for (const auto& [key, value] : values.All())
        if (!std::holds_alternative<std::monostate>(value) && !std::holds_alternative<IDispatch*>(value) &&
            !std::holds_alternative<std::vector<IDispatch*>>(value))
            out.Set(key, value);
    return out;
}

void Capture(const HsDocument& doc, const std::vector<std::wstring>& configs, ModelFeature& f) {
    if (HsFeature* live = doc.FindFeatureByName(f.name)) {
        f.values = Writable(live->Values());
        f.suppressedIn.clear();
        for (const std::wstring& c : configs)
            if (live->IsSuppressedItselfIn(c)) f.suppressedIn.push_back(c);
    }
    for (ModelFeature& s : f.subFeatures) Capture(doc, configs, s);
}

// A component's states by the document's configurations: the first one's configuration,
// the others' where they differ from it, and where it is skipped.
void CaptureStates(const HsComponent& live, const std::vector<std::wstring>& configs, std::wstring& configuration,
                   ModelShownIn& configurationIn, std::vector<std::wstring>& skippedIn) {
    configuration = live.ConfigurationIn(configs.front());
    configurationIn.clear();
    skippedIn.clear();
    for (const std::wstring& c : configs) {
        const std::wstring& shown = live.ConfigurationIn(c);
        if (shown != configuration) configurationIn[c] = shown;
        if (live.IsSkippedIn(c)) skippedIn.push_back(c);
    }
}

// The assembly's entries for the components sub-assemblies brought in, each with the
// configurations it gives and those it suppresses the component in; components not
// made yet were never asked for and hold none.
std::vector<ModelNested> CaptureNested(const HsDocument& doc, const std::vector<std::wstring>& configs) {
    std::vector<ModelNested> nested;
    std::vector<const HsComponent*> open{doc.Root()};
    while (!open.empty()) {
        const HsComponent* c = open.back();
        open.pop_back();
        const auto& children = c->ChildrenMade();
        for (auto child = children.rbegin(); child != children.rend(); ++child) open.push_back(child->get());
        ModelNested n;
        for (const std::wstring& config : configs) {
            const HsComponentState* entry = c->EntryIn(doc.FindConfig(config));
            if (!entry) continue;
            if (!entry->configuration.empty()) n.configurationIn[config] = entry->configuration;
            if (entry->skipped) n.skippedIn.push_back(config);
        }
        if (n.configurationIn.empty() && n.skippedIn.empty()) continue;
        n.component = c->FullName();
        nested.push_back(n);
    }
    return nested;
}

} // namespace

void RegisterModel(HsFixture& fx, const ModelDescription& model) {
    for (const ModelDocument& d : model.documents) {
        const ModelDocument doc = d;
        if (d.assembly)
            fx.RegisterAssembly(d.path, [doc](HsAssemblyBuilder& a) { BuildAssembly(a, doc); });
        else
            fx.RegisterPart(d.path, [doc](HsPartBuilder& p) { BuildPart(p, doc); });
    }
}

ModelDescription CaptureModel(HsApplication& app, const ModelDescription& model) {
    ModelDescription out = model;
    for (ModelDocument& d : out.documents) {
        const HsDocument* doc = app.FindByPath(d.path);
        if (!doc) continue;
        d.configurations = doc->ConfigNames();
        // The other documents open as they were read: the run showed them in the
        // configurations their components show, or made configurations in them.
        if (SameName(d.path, model.main))
            d.active = doc->ActiveConfig() == doc->FindConfig(d.configurations.front()) ? L"" : doc->ActiveConfigName();
        for (ModelFeature& f : d.features) Capture(*doc, d.configurations, f);
        if (!doc->Root()) continue;
        // A simplification shows components, its sub-assemblies' too, in configurations made for it.
        ListedComponents listed(*doc);
        for (ModelComponent& c : d.components) {
            HsComponent* live = listed.Find(c);
            listed.Placed(c, live);
            if (live) CaptureStates(*live, d.configurations, c.configuration, c.configurationIn, c.skippedIn);
        }
        d.nested = CaptureNested(*doc, d.configurations);
    }
    return out;
}
