/*
 * Records the state of a document and reports how two such records differ, one line of text per
 * difference. Of copies configurations, selection, features, components and a few geometry
 * figures, flattening both trees depth first into lists whose entries carry a path. Diff pairs
 * features and components by that path and gathers its lines in a Differ. Printing a snapshot
 * takes the same route, as a difference from an empty one.
 */
#include "hostsim/HsDocSnapshot.h"

#include <ostream>
#include <sstream>

#include "hostsim/HsAssembly.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsText.h"

namespace {

// Adds f and then its sub-features, so a parent stands before its children in the list. The path
// joins the names from the top: a feature Hole under Plate becomes Plate/Hole.
void AddFeature(const HsFeature& f, const std::wstring& above, const std::vector<std::wstring>& configs,
                std::vector<HsDocSnapshot::Feature>& out) {
    HsDocSnapshot::Feature s;
    s.path = above.empty() ? f.Name() : above + L"/" + f.Name();
    s.type = f.TypeName();
    // Values() cannot be called on a const feature, hence the cast. The values are only read here.
    s.values = const_cast<HsFeature&>(f).Values().All();
    s.status = f.Status();
    for (const std::wstring& c : configs)
        if (f.IsSuppressedIn(c)) s.suppressedIn.push_back(c);
    // Kept as a copy because s is moved into the list on the next line, while the sub-features
    // still need the path.
    const std::wstring path = s.path;
    out.push_back(std::move(s));
    for (const auto& sub : f.SubFeatures())
        AddFeature(*sub, path, configs, out);
}

// Lists the components below parent but not parent itself, so the root does not appear.
void AddComponents(const HsComponent& parent, const std::vector<std::wstring>& configs,
                   std::vector<HsDocSnapshot::Component>& out) {
    for (const auto& c : parent.Children()) {
        HsDocSnapshot::Component s{c->FullName(), {}, {}};
        for (const std::wstring& config : configs) {
            // One entry per document configuration, in the order of configs. skippedIn holds only
            // the names of those in which the component is skipped.
            s.configurations.push_back(c->ConfigurationIn(config));
            if (c->IsSkippedIn(config)) s.skippedIn.push_back(config);
        }
        out.push_back(std::move(s));
        AddComponents(*c, configs, out);
    }
}

// Builds texts such as "feature Plate in Frame-1 mark 4". The component and the mark appear only
// if there is one and the mark is not 0. Other objects are described by their type number alone.
std::wstring SelectionText(const HsSelectionEntry& e) {
    std::wstring text;
    if (auto* f = dynamic_cast<HsFeature*>(e.object))
        text = L"feature " + f->Name();
    else if (auto* c = dynamic_cast<HsComponent*>(e.object))
        text = L"component " + c->FullName();
    else
        text = L"entity of type " + std::to_wstring(e.type);
    if (e.component) text += L" in " + e.component->FullName();
    if (e.mark != 0) text += L" mark " + std::to_wstring(e.mark);
    return text;
}

// Gives "{a, b}", and "{}" for an empty list, so that an empty list still shows in a difference.
std::string Join(const std::vector<std::wstring>& items) {
    std::string text = "{";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? ", " : "") + HsNarrow(items[i]);
    return text + "}";
}

template <class T> std::string Text(const T& value) {
    std::ostringstream out;
    // 17 significant digits are enough to tell any two different doubles apart, so a changed value
    // never prints the same text twice. The price is that 0.1 shows as 0.10000000000000001.
    out.precision(17);
    out << value;
    return out.str();
}

struct Differ {
    std::vector<std::string> lines;
    template <class T>
    void Field(const std::string& what, const T& before, const T& after, const std::string& beforeText,
               const std::string& afterText) {
        // The values decide, not their texts. Only operator== is needed, and a NaN is reported as
        // a difference even against another NaN.
        if (!(before == after)) lines.push_back(what + ": " + beforeText + " -> " + afterText);
    }
    void Texts(const std::string& what, const std::wstring& before, const std::wstring& after) {
        Field(what, before, after, "\"" + HsNarrow(before) + "\"", "\"" + HsNarrow(after) + "\"");
    }
    void Lists(const std::string& what, const std::vector<std::wstring>& before,
               const std::vector<std::wstring>& after) {
        Field(what, before, after, Join(before), Join(after));
    }
};

// The first pass finds keys that are gone or changed, the second those that are new. A missing
// side is written as (none), which differs from (empty), the text of a value that is there but
// unset.
void DiffValues(Differ& d, const std::string& feature, const std::map<std::string, HsValue>& before,
                const std::map<std::string, HsValue>& after) {
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end())
            d.lines.push_back(feature + " " + key + ": " + HsValueText(value) + " -> (none)");
        else if (!(it->second == value))
            d.lines.push_back(feature + " " + key + ": " + HsValueText(value) + " -> " +
                              HsValueText(it->second));
    }
    for (const auto& [key, value] : after)
        if (!before.count(key)) d.lines.push_back(feature + " " + key + ": (none) -> " + HsValueText(value));
}

// std::visit needs a call operator for each kind of value HsValue can hold, so a new kind needs
// one here too.
struct ValueVisitor {
    std::string operator()(std::monostate) const { return "(empty)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(LONG v) const { return std::to_string(v); }
    std::string operator()(double v) const { return Text(v); }
    // The quotes keep an empty string apart from an unset value and the text "true" apart from the
    // flag.
    std::string operator()(const std::wstring& v) const { return "\"" + HsNarrow(v) + "\""; }
    std::string operator()(IDispatch* p) const {
        // Objects are shown by address, so a swap for another object can be seen in the text.
        return p ? "object " + Text(static_cast<void*>(p)) : "null";
    }
    std::string operator()(const HsLocator& l) const {
        return "locator " + std::to_string(l.kind) + " (" + Text(l.point[0]) + ", " + Text(l.point[1]) +
               ", " + Text(l.point[2]) + ")";
    }
    // Sends each element back through the visitor, so items in a list look as they do alone, for
    // example [1, 2].
    template <class T> std::string operator()(const std::vector<T>& items) const {
        std::string text = "[";
        for (size_t i = 0; i < items.size(); ++i)
            text += (i ? ", " : "") + (*this)(items[i]);
        return text + "]";
    }
};

} // namespace

std::string HsValueText(const HsValue& value) {
    return std::visit(ValueVisitor{}, value);
}

HsDocSnapshot HsDocSnapshot::Of(const HsDocument& document) {
    HsDocSnapshot s;
    s.configurations = document.ConfigNames();
    s.activeConfiguration = document.ActiveConfigName();
    // An empty text means that the tree is not rolled back.
    s.treePosition = document.RolledBackFrom() ? document.RolledBackFrom()->Name() : L"";
    for (const HsSelectionEntry& e : document.Selection())
        s.selection.push_back(SelectionText(e));
    for (const auto& f : document.Features())
        AddFeature(*f, L"", s.configurations, s.features);
    if (document.Root()) AddComponents(*document.Root(), s.configurations, s.components);
    // Documents without geometry keep the snapshot's initial volume and face count. The volume
    // also stays as it was if MassProperties reports failure.
    if (HsPartGeometry* geometry = document.Geometry()) {
        double mass[12] = {};
        if (geometry->MassProperties(mass)) s.volume = mass[3];
        s.faceCount = geometry->FaceCount();
    }
    return s;
}

// This snapshot is the earlier state and after the later one. An empty result means no difference
// was found.
std::string HsDocSnapshot::Diff(const HsDocSnapshot& after) const {
    Differ d;
    d.Lists("configurations", configurations, after.configurations);
    d.Texts("active configuration", activeConfiguration, after.activeConfiguration);
    d.Texts("tree position", treePosition, after.treePosition);
    d.Lists("selection", selection, after.selection);
    // Features by tree path: both lists are in tree order and features are only added.
    std::map<std::wstring, const Feature*> later;
    for (const Feature& f : after.features)
        later[f.path] = &f;
    for (const Feature& f : features) {
        const std::string name = "feature " + HsNarrow(f.path);
        auto it = later.find(f.path);
        if (it == later.end()) {
            d.lines.push_back(name + ": gone");
            continue;
        }
        const Feature& g = *it->second;
        // Matched paths are taken out, so what is left in the map is new. With A and B before and
        // A and C after, A is compared, B is reported as gone and C as new.
        later.erase(it);
        d.Texts(name + " type", f.type, g.type);
        d.Field(name + " status", f.status, g.status, std::to_string(f.status), std::to_string(g.status));
        d.Lists(name + " suppressed in", f.suppressedIn, g.suppressedIn);
        DiffValues(d, name, f.values, g.values);
    }
    // Walks the list and not the map, so new features are reported in tree order.
    for (const Feature& g : after.features)
        if (later.count(g.path)) d.lines.push_back("feature " + HsNarrow(g.path) + ": new");
    std::map<std::wstring, const Component*> components2;
    for (const Component& c : after.components)
        components2[c.path] = &c;
    for (const Component& c : components) {
        const std::string name = "component " + HsNarrow(c.path);
        auto it = components2.find(c.path);
        if (it == components2.end()) {
            d.lines.push_back(name + ": gone");
            continue;
        }
        d.Lists(name + " configurations", c.configurations, it->second->configurations);
        d.Lists(name + " suppressed in", c.skippedIn, it->second->skippedIn);
        components2.erase(it);
    }
    // Here the map itself is walked, so new components come out sorted by path.
    for (const auto& entry : components2)
        d.lines.push_back("component " + HsNarrow(entry.first) + ": new");
    // Volumes are compared exactly, without a tolerance, so even a change in the last digit is
    // reported.
    d.Field("volume", volume, after.volume, Text(volume), Text(after.volume));
    d.Field("face count", faceCount, after.faceCount, std::to_string(faceCount),
            std::to_string(after.faceCount));
    std::string text;
    for (const std::string& line : d.lines)
        text += line + "\n";
    return text;
}

std::ostream& operator<<(std::ostream& out, const HsDocSnapshot& s) {
    // Everything, as differences from an empty document.
    return out << "\n" << HsDocSnapshot().Diff(s);
}
