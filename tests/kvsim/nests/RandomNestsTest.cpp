// A seeded random check of component states in nests of assemblies: a top over one or
// two mid-level assemblies over one or two lower ones of boards and pins, each document
// in two or three configurations, its components in random states, some placed below
// its own sub-assembly components, and entries (in any order, naming any configuration)
// for components its sub-assemblies bring in. Each nest is checked in every
// configuration of its top: the host's states against the rule worked out from the file
// alone (NestRule), each sub-assembly's components against that sub-assembly on its own
// (where no entry above speaks for them), the same file shuffled, and kvsim's apply with
// and without --config, its save reopened. Each part's hole sketch is suppressed on its
// own in some configurations, under the suppressed hole or a built one, and held to the
// file wherever a part is shown and to its source in every configuration an apply makes.
// Each assembly may hold mates between its own parts: kvsim's search keeping mated
// features, in each configuration of the top and once through --config, against the mate
// ends the rule reads there. KV_RANDOM_NESTS sets the count (README).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Kvsim.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "NestRule.h"
#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsFixture.h"
#include "hostsim/random/RandomTools.h"
#include "kvsim/KvsimModels.h"
#include "kvsim/KvsimProcess.h"
#include "platform/win/WinTestSupport.h"

namespace {

const wchar_t* const kTop = L"C:\\r\\Top.krvasm";
const std::vector<std::string> kSearch{"simplify", "--kinds", "fillet,chamfer", "--factor", "1"};

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// What the host shows of a component in one configuration of the top, with the
// features its part suppresses in the configuration it shows.
struct Seen {
    NestState state;
    std::set<std::wstring> suppressed;
    std::set<std::wstring> ownSuppressed; // sub-features, on their own
    bool operator==(const Seen& o) const {
        return state == o.state && suppressed == o.suppressed && ownSuppressed == o.ownSuppressed;
    }
    bool operator!=(const Seen& o) const { return !(*this == o); }
};
using SeenStates = std::map<std::wstring, Seen>;                   // by full name
using SeenConfigurations = std::map<std::wstring, SeenStates>;     // by configuration of the top

std::string Text(const NestState& s) {
    return Narrow(s.document) + " " + Narrow(s.configuration) + (s.skipped ? " skipped" : "");
}

std::string Text(const Seen& s) {
    std::string text = Text(s.state);
    for (const std::wstring& f : s.suppressed) text += " -" + Narrow(f);
    for (const std::wstring& f : s.ownSuppressed) text += " (-" + Narrow(f) + ")";
    return text;
}

// The host's sub-features of a part suppressed on their own in one of its configurations.
std::set<std::wstring> OwnSuppressedSubFeatures(const HsDocument& part, const std::wstring& configuration) {
    std::set<std::wstring> out;
    for (const auto& f : part.Features())
        for (const auto& sub : f->SubFeatures())
            if (sub->IsSuppressedItselfIn(configuration)) out.insert(sub->Name());
    return out;
}

SeenStates Collect(const HsDocument& assembly, const std::wstring& configuration) {
    SeenStates out;
    std::vector<const HsComponent*> open;
    for (const auto& c : assembly.Root()->Children()) open.push_back(c.get());
    while (!open.empty()) {
        const HsComponent* c = open.back();
        open.pop_back();
        Seen& s = out[c->FullName()];
        s.state = {c->Model() ? c->Model()->Path() : L"", c->ConfigurationIn(configuration),
                   c->IsSkippedIn(configuration)};
        if (c->Model() && !c->Model()->Root())
            for (const auto& f : c->Model()->Features())
                if (f->IsSuppressedIn(s.state.configuration)) s.suppressed.insert(f->Name());
        if (c->Model() && !c->Model()->Root()) s.ownSuppressed = OwnSuppressedSubFeatures(*c->Model(), s.state.configuration);
        for (const auto& child : c->Children()) open.push_back(child.get());
    }
    return out;
}

SeenConfigurations CollectAll(const HsDocument& assembly) {
    SeenConfigurations out;
    for (const std::wstring& configuration : assembly.ConfigNames()) out[configuration] = Collect(assembly, configuration);
    return out;
}

// The first component whose state differs, or "".
std::string Differs(const NestStates& expected, const SeenStates& seen) {
    for (const auto& [name, state] : expected) {
        const auto found = seen.find(name);
        if (found == seen.end()) return Narrow(name) + ": missing, expected " + Text(state);
        if (found->second.state != state)
            return Narrow(name) + ": " + Text(found->second.state) + ", expected " + Text(state);
    }
    for (const auto& [name, s] : seen)
        if (!expected.count(name)) return Narrow(name) + ": shown, expected none";
    return "";
}

std::string Differs(const SeenConfigurations& expected, const SeenConfigurations& seen) {
    for (const auto& [configuration, states] : expected) {
        const auto found = seen.find(configuration);
        if (found == seen.end()) return Narrow(configuration) + ": missing";
        for (const auto& [name, s] : states) {
            const auto there = found->second.find(name);
            if (there == found->second.end()) return Narrow(configuration) + ": " + Narrow(name) + ": missing";
            if (there->second != s)
                return Narrow(configuration) + ": " + Narrow(name) + ": " + Text(there->second) + ", expected " + Text(s);
        }
        if (found->second.size() != states.size()) return Narrow(configuration) + ": other components";
    }
    return "";
}

// What the run counted, over the cases run in this process.
struct NestCounts {
    long nests = 0, configurations = 0, components = 0, subAssemblies = 0, belowCompared = 0, belowAside = 0,
         shuffled = 0, applied = 0, appliedNamed = 0, nothingToApply = 0, reopened = 0;
    long ownHeld = 0, ownApplied = 0; // parts' own sub-feature suppressions held to the file, and in applies
    std::string Report() const {
        std::ostringstream s;
        s << "random nests: " << nests << " nests, " << configurations << " top configurations, " << components
          << " component states held to the rule, " << subAssemblies << " sub-assemblies held to themselves alone ("
          << belowCompared << " components compared, " << belowAside << " that an entry above speaks for), "
          << shuffled << " shuffled files, " << applied << " applies (" << appliedNamed << " with --config), "
          << nothingToApply << " applies that found nothing, " << reopened << " saves reopened\n";
        s << "  own sketch suppressions: " << ownHeld << " part states held to the file, " << ownApplied
          << " held in configurations applies made\n";
        return s.str();
    }
};
NestCounts counts;

// Board and Pin, Pin's Tip suppressed in Short.
ModelDescription Parts() {
    nlohmann::json parts = BoardAndPin();
    parts[1]["features"][1]["suppressedIn"] = nlohmann::json::array({"Short"});
    const nlohmann::json model = {{"format", "kvsim-model"}, {"version", 1}, {"main", kBoard}, {"documents", parts}};
    ModelDescription out;
    std::string reason;
    EXPECT_TRUE(ReadModelFile(model.dump(), out, reason)) << reason;
    return out;
}

// A hole on each part, last in its tree, its sketch suppressed on its own in some
// configurations, where the hole is suppressed or built; drawn from a source of its own,
// so that the rest of a seed's nest stays as it was.
void HoleSketches(ModelDescription& m, uint64_t seed) {
    RandomSource random(seed ^ 0x40e5ull);
    for (ModelDocument& d : m.documents) {
        if (d.assembly) continue;
        const bool board = Narrow(d.path) == kBoard;
        ModelFeature hole, sketch;
        hole.name = L"Mark";
        hole.type = L"SketchHole";
        sketch.name = L"MarkSketch";
        sketch.type = L"ProfileFeature";
        hole.values = {{"Diameter", board ? 0.004 : 0.0006}, {"Depth", 0.003}, {"EndCondition", LONG(board ? 1 : 0)}};
        sketch.hasSketch = true;
        sketch.sketch.origin = board ? std::array<double, 3>{0.02, 0.015, 0.005} : std::array<double, 3>{0, 0, 0.01};
        sketch.sketch.circles = {{0, 0, board ? 0.002 : 0.0003}};
        for (const std::wstring& c : d.configurations) {
            if (random.Chance(0.5)) hole.suppressedIn.push_back(c);
            if (random.Chance(0.5)) sketch.suppressedIn.push_back(c);
        }
        hole.subFeatures.push_back(sketch);
        d.features.push_back(hole);
    }
}

// An item of a nest that a failing case may be shrunk by: a component or an entry.
struct NestPlace {
    size_t document;
    bool entry;
    size_t index;
};

struct NestCase {
    uint64_t seed = 0;
    ModelDescription model;
    std::vector<NestPlace> places; // by item
    std::vector<int> items;
};

class NestMaker {
public:
    explicit NestMaker(uint64_t seed) : random_(seed) { nest_.seed = seed; }

    NestCase Make() {
        nest_.model = Parts();
        HoleSketches(nest_.model, nest_.seed);
        ModelDescription& m = nest_.model;
        std::vector<std::wstring> subs, mids;
        for (int n = 1 + random_.Below(2), i = 0; i < n; ++i) subs.push_back(Sub(std::wstring(1, wchar_t(L'A' + i))));
        for (int n = 1 + random_.Below(2), i = 0; i < n; ++i) mids.push_back(Mid(std::wstring(1, wchar_t(L'A' + i)), subs));
        Top(subs, mids);
        for (const std::wstring& assembly : subs) Mates(assembly);
        for (const std::wstring& assembly : mids) Mates(assembly);
        Mates(kTop);
        m.main = kTop;
        for (size_t d = 0; d < m.documents.size(); ++d) {
            for (size_t i = 0; i < m.documents[d].components.size(); ++i) Item({d, false, i});
            for (size_t i = 0; i < m.documents[d].nested.size(); ++i) Item({d, true, i});
        }
        return nest_;
    }

private:
    void Item(const NestPlace& place) {
        nest_.items.push_back(int(nest_.places.size()));
        nest_.places.push_back(place);
    }

    const std::wstring& AnyOf(const std::vector<std::wstring>& among) {
        return among[size_t(random_.Below(int(among.size())))];
    }

    ModelDocument& Document(const std::wstring& path) {
        for (ModelDocument& d : nest_.model.documents)
            if (d.path == path) return d;
        return nest_.model.documents.front();
    }

    ModelDocument& NewAssembly(const std::wstring& path, std::vector<std::wstring> pool) {
        ModelDocument d;
        d.path = path;
        d.assembly = true;
        d.configurations = {L"Default"};
        for (int more = 1 + random_.Below(2); more > 0; --more) {
            const size_t at = size_t(random_.Below(int(pool.size())));
            d.configurations.push_back(pool[at]);
            pool.erase(pool.begin() + long(at));
        }
        // The configuration a sub-assembly's document opens in does not matter.
        if (random_.Chance(0.3)) d.active = AnyOf(d.configurations);
        nest_.model.documents.push_back(d);
        return nest_.model.documents.back();
    }

    // Random states of a component, or of an entry (which may give no configuration),
    // of the assembly for one showing `shows`.
    void States(const std::wstring& assembly, const std::wstring& shows, bool entry, std::wstring& configuration,
                ModelShownIn& configurationIn, std::vector<std::wstring>& skippedIn) {
        const std::vector<std::wstring> own = Document(assembly).configurations;
        const std::vector<std::wstring> shown = Document(shows).configurations;
        configuration = !entry || random_.Chance(0.3) ? AnyOf(shown) : L"";
        for (const std::wstring& in : own) {
            if (random_.Chance(entry ? 0.5 : 0.35)) configurationIn[in] = AnyOf(shown);
            if (random_.Chance(0.2)) skippedIn.push_back(in);
        }
    }

    // A component named after what it shows ("Sub-2"), or placed ones after the assembly ("TX-1").
    void Add(const std::wstring& assembly, const std::wstring& stem, const std::wstring& shows,
             const std::wstring& parent = L"") {
        ModelComponent c;
        int n = 1;
        for (const ModelComponent& other : Document(assembly).components)
            n += other.name.rfind(stem + L"-", 0) == 0;
        c.name = stem + L"-" + std::to_wstring(n);
        c.document = shows;
        c.parent = parent;
        States(assembly, shows, false, c.configuration, c.configurationIn, c.skippedIn);
        Document(assembly).components.push_back(c);
    }

    std::wstring AnyPart(std::wstring& stem) {
        const bool board = random_.Chance(0.5);
        stem = board ? L"Board" : L"Pin";
        return nest_.model.documents[board ? 0 : 1].path;
    }

    void AddPart(const std::wstring& assembly) {
        std::wstring stem;
        const std::wstring part = AnyPart(stem);
        Add(assembly, stem, part);
    }

    // Entries for `count` of the components the assembly's sub-assemblies bring in.
    void Entries(const std::wstring& assembly, int count) {
        const NestRule rule(nest_.model);
        const ModelDocument& d = Document(assembly);
        const NestStates all = rule.Evaluate(d, d.configurations.front());
        std::vector<std::wstring> brought = rule.Brought(d);
        for (; count > 0 && !brought.empty(); --count) {
            const size_t at = size_t(random_.Below(int(brought.size())));
            ModelNested n;
            for (const auto& [name, state] : all)
                if (NestKey(name) == brought[at]) {
                    n.component = name;
                    States(assembly, state.document, true, n.configuration, n.configurationIn, n.skippedIn);
                }
            brought.erase(brought.begin() + long(at));
            Document(assembly).nested.push_back(n);
        }
    }

    // Own sub-assembly components of the assembly, by full name.
    std::vector<std::wstring> OwnAssemblies(const std::wstring& assembly) {
        std::vector<std::wstring> out;
        for (const ModelComponent& c : Document(assembly).components)
            if (Document(c.document).assembly) out.push_back(c.parent.empty() ? c.name : c.parent + L"/" + c.name);
        return out;
    }

    // `count` components placed below the assembly's own sub-assembly components: parts,
    // or lower assemblies among `assemblies`.
    void Placed(const std::wstring& assembly, const std::wstring& stem, int count,
                const std::vector<std::wstring>& assemblies) {
        for (; count > 0; --count) {
            const std::vector<std::wstring> parents = OwnAssemblies(assembly);
            if (parents.empty()) return;
            std::wstring partStem;
            const std::wstring shows =
                !assemblies.empty() && random_.Chance(0.3) ? AnyOf(assemblies) : AnyPart(partStem);
            Add(assembly, stem, shows, AnyOf(parents));
        }
    }

    std::wstring Sub(const std::wstring& letter) {
        const std::wstring path = L"C:\\r\\Sub" + letter + L".krvasm";
        NewAssembly(path, {L"Alt", L"SA", L"SB"});
        for (int n = 1 + random_.Below(3); n > 0; --n) AddPart(path);
        return path;
    }

    std::wstring Mid(const std::wstring& letter, const std::vector<std::wstring>& subs) {
        const std::wstring path = L"C:\\r\\Mid" + letter + L".krvasm";
        NewAssembly(path, {L"Alt", L"MA", L"MB"});
        for (int n = 1 + random_.Below(2); n > 0; --n) Add(path, L"Sub", AnyOf(subs));
        if (random_.Chance(0.5)) AddPart(path);
        Placed(path, L"MX", random_.Below(3), subs);
        Entries(path, random_.Below(4));
        return path;
    }

    void Top(const std::vector<std::wstring>& subs, const std::vector<std::wstring>& mids) {
        NewAssembly(kTop, {L"Alt", L"T2", L"T3"});
        Document(kTop).active = random_.Chance(0.5) ? AnyOf(Document(kTop).configurations) : L"";
        for (int n = 1 + random_.Below(2); n > 0; --n) Add(kTop, L"Mid", AnyOf(mids));
        if (random_.Chance(0.4)) Add(kTop, L"Sub", AnyOf(subs));
        if (random_.Chance(0.3)) AddPart(kTop);
        Placed(kTop, L"TX", random_.Below(3), subs);
        Entries(kTop, random_.Below(6));
    }

    // Mates between the assembly's own part components (placed ones too), each end on the
    // part's first feature (block or shaft), which every configuration builds, or now and
    // then on its second (round or tip), which one configuration suppresses: where the nest
    // shows the component decides.
    void Mates(const std::wstring& assembly) {
        std::vector<const ModelComponent*> parts;
        for (const ModelComponent& c : Document(assembly).components)
            if (!Document(c.document).assembly) parts.push_back(&c);
        std::vector<ModelMate> mates;
        for (int n = parts.empty() ? 0 : random_.Below(2) + random_.Chance(0.2); n > 0; --n) {
            ModelMate m{L"Mate" + std::to_wstring(mates.size() + 1), L"MateCoincident", {}};
            for (int end = 0; end < 2; ++end) {
                const ModelComponent& c = *parts[size_t(random_.Below(int(parts.size())))];
                const std::vector<ModelFeature>& features = Document(c.document).features;
                m.ends.push_back({c.parent.empty() ? c.name : c.parent + L"/" + c.name,
                                  features[random_.Chance(0.25) ? 1 : 0].name});
            }
            mates.push_back(m);
        }
        Document(assembly).mates = mates;
    }

    RandomSource random_;
    NestCase nest_;
};

// The assembly's mates whose ends name components it still holds.
void KeepMates(ModelDocument& d) {
    std::set<std::wstring> held;
    for (const ModelComponent& c : d.components) held.insert(NestKey(c.parent.empty() ? c.name : c.parent + L"/" + c.name));
    d.mates.erase(std::remove_if(d.mates.begin(), d.mates.end(),
                                 [&](const ModelMate& m) {
                                     for (const ModelMateEnd& e : m.ends)
                                         if (!held.count(NestKey(e.component))) return true;
                                     return false;
                                 }),
                  d.mates.end());
}

// The nest with the items kept; components whose parent went, mates naming a component
// that went and entries naming no component a sub-assembly brings in go too.
ModelDescription Kept(const NestCase& c, const std::vector<int>& items) {
    ModelDescription m = c.model;
    for (ModelDocument& d : m.documents) {
        if (!d.assembly) continue;
        d.components.clear();
        d.nested.clear();
    }
    std::set<int> kept(items.begin(), items.end());
    for (size_t i = 0; i < c.places.size(); ++i) {
        const NestPlace& p = c.places[i];
        if (!kept.count(int(i)) || p.entry) continue;
        const ModelComponent& component = c.model.documents[p.document].components[p.index];
        ModelDocument& d = m.documents[p.document];
        bool parent = component.parent.empty();
        for (const ModelComponent& other : d.components)
            parent = parent || NestKey(other.parent.empty() ? other.name : other.parent + L"/" + other.name) ==
                                   NestKey(component.parent);
        if (parent) d.components.push_back(component);
    }
    for (ModelDocument& d : m.documents) KeepMates(d);
    // Lower documents first, so that an assembly's entries see what is below it.
    for (size_t d = m.documents.size(); d-- > 0;) {
        const std::vector<std::wstring> brought = NestRule(m).Brought(m.documents[d]);
        for (size_t i = 0; i < c.places.size(); ++i) {
            const NestPlace& p = c.places[i];
            if (p.document != d || !p.entry || !kept.count(int(i))) continue;
            const ModelNested& n = c.model.documents[d].nested[p.index];
            if (std::find(brought.begin(), brought.end(), NestKey(n.component)) != brought.end())
                m.documents[d].nested.push_back(n);
        }
    }
    return m;
}

template <class T> void Shuffle(std::vector<T>& items, RandomSource& random) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[size_t(random.Below(int(i)))]);
}

// The same nest with its documents, components (each still after its parent), entries
// and suppressed lists in another order.
ModelDescription Shuffled(const ModelDescription& m, RandomSource& random) {
    ModelDescription out = m;
    Shuffle(out.documents, random);
    for (ModelDocument& d : out.documents) {
        Shuffle(d.nested, random);
        for (ModelNested& n : d.nested) Shuffle(n.skippedIn, random);
        std::vector<ModelComponent> left = d.components;
        d.components.clear();
        std::set<std::wstring> placed;
        while (!left.empty()) {
            std::vector<size_t> ready;
            for (size_t i = 0; i < left.size(); ++i)
                if (left[i].parent.empty() || placed.count(NestKey(left[i].parent))) ready.push_back(i);
            const size_t at = ready[size_t(random.Below(int(ready.size())))];
            ModelComponent c = left[at];
            left.erase(left.begin() + long(at));
            Shuffle(c.skippedIn, random);
            placed.insert(NestKey(c.parent.empty() ? c.name : c.parent + L"/" + c.name));
            d.components.push_back(c);
        }
    }
    return out;
}

// The host's states of the top of the model in every configuration, with a look at the
// open host first.
SeenConfigurations HostStates(const ModelDescription& model,
                              const std::function<std::string(HsFixture&, const HsDocument&)>& look, std::string& fault) {
    HsFixture fx;
    RegisterModel(fx, model);
    const HsDocument* top = fx.App().Open(model.main);
    if (!top || !top->Root()) {
        fault = "the top did not open";
        return {};
    }
    if (look) fault = look(fx, *top);
    return CollectAll(*top);
}

// Each part's sub-features suppressed on their own where the file suppresses them in the
// configuration the part is shown in (taken from `shownIn`, by component, where given).
std::string OwnSuppressionsDiffer(const ModelDescription& model, const NestStates& expected, const SeenStates& seen,
                                  const SeenStates* shownIn = nullptr, long* held = &counts.ownHeld) {
    for (const auto& [name, state] : expected) {
        const ModelDocument* part = model.Find(state.document);
        if (!part || part->assembly) continue;
        const std::wstring& in = shownIn ? shownIn->at(name).state.configuration : state.configuration;
        const std::set<std::wstring> file = NestOwnSuppressed(*part, in);
        ++*held;
        if (seen.at(name).ownSuppressed == file) continue;
        std::string names;
        for (const std::wstring& f : file) names += " " + Narrow(f);
        return Narrow(name) + ": " + Text(seen.at(name)) + ", the file's " + Narrow(in) + " suppresses on their own:" +
               (names.empty() ? " none" : names);
    }
    return "";
}

// The top and each sub-assembly on its own held to the rule in every configuration of the
// top, and each sub-assembly's components in the top held to the same sub-assembly alone.
std::string HeldToTheRule(const ModelDescription& model, HsFixture& fx, const HsDocument& host) {
    const NestRule rule(model);
    const ModelDocument& top = *model.Find(kTop);
    for (const std::wstring& configuration : top.configurations) {
        ++counts.configurations;
        const NestStates expected = rule.Evaluate(top, configuration);
        const SeenStates seen = Collect(host, configuration);
        if (const std::string d = Differs(expected, seen); !d.empty()) return "states: " + Narrow(configuration) + ": " + d;
        if (const std::string d = OwnSuppressionsDiffer(model, expected, seen); !d.empty())
            return "own suppression: " + Narrow(configuration) + ": " + d;
        counts.components += long(expected.size());
        for (const auto& [name, state] : expected) {
            const ModelDocument* shown = model.Find(state.document);
            if (!shown || !shown->assembly) continue;
            ++counts.subAssemblies;
            const HsDocument* alone = fx.App().FindByPath(shown->path);
            if (!alone) return "alone: " + Narrow(shown->path) + " is not loaded";
            const NestStates expectedAlone = rule.Evaluate(*shown, state.configuration);
            const SeenStates seenAlone = Collect(*alone, state.configuration);
            if (const std::string d = Differs(expectedAlone, seenAlone); !d.empty())
                return "alone: " + Narrow(shown->path) + " in " + Narrow(state.configuration) + ": " + d;
            for (const auto& [below, s] : expectedAlone) {
                const std::wstring inTop = name + L"/" + below;
                const auto there = expected.find(inTop);
                if (there == expected.end()) return "below: " + Narrow(inTop) + " is missing";
                if (there->second != s) {
                    ++counts.belowAside;
                    continue;
                }
                ++counts.belowCompared;
                if (seen.at(inTop).state != seenAlone.at(below).state)
                    return "below: " + Narrow(configuration) + ": " + Narrow(inTop) + ": " + Text(seen.at(inTop).state) +
                           ", alone " + Text(seenAlone.at(below).state);
            }
        }
    }
    return "";
}

struct Run {
    int exit = -1;
    std::string out, err;
    std::wstring active;
    SeenConfigurations states;
};

Run RunKvsimHere(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Run run;
    run.exit = KvsimMain(args, out, err, [&](HsApplication& app) {
        if (const HsDocument* top = app.FindByPath(kTop); top && top->Root()) {
            run.active = top->ActiveConfigName();
            run.states = CollectAll(*top);
        }
    });
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The rows of the last list a run printed.
std::vector<std::string> LastListRows(const std::string& out) {
    const std::vector<std::string> lines = KvsimLines(out);
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        if (line.rfind("Component\tFeature\t", 0) == 0)
            rows.clear();
        else
            rows.push_back(line);
    return rows;
}

// Each part configuration the apply made holds the sub-features its source (the one the
// component showed) suppresses on their own in the file.
std::string OwnSuppressionsMade(const ModelDescription& model, const SeenStates& made, const SeenStates& was) {
    NestStates shown;
    for (const auto& [name, s] : made) shown[name] = s.state;
    return OwnSuppressionsDiffer(model, shown, made, &was, &counts.ownApplied);
}

// kvsim's apply in one configuration of the top, with or without --config, and its save
// reopened: the user's configurations as they were, the one made differing from its
// source by suppressed features only, nothing left to offer, and the save opening as the
// run left it.
RandomOutcome AppliedIn(const ModelDescription& model, const std::wstring& source, bool named,
                        const SeenConfigurations& before, const std::string& folder) {
    ModelDescription inSource = model;
    for (ModelDocument& d : inSource.documents)
        if (d.path == kTop) d.active = source;
    const std::string file = folder + "/nest.json", saved = folder + "/saved.json";
    std::ofstream(file) << WriteModelFile(inSource);
    std::vector<std::string> args{"--save", saved, file, "simplify", "--kinds", "fillet,chamfer", "--factor", "1", "--apply"};
    if (named) args.insert(args.end(), {"--config", "Reduced"});
    args.push_back("tree");
    args.insert(args.end(), kSearch.begin(), kSearch.end());
    const Run run = RunKvsimHere(args);
    if (run.exit == 1 && run.err.find("found nothing to apply") != std::string::npos) {
        ++counts.nothingToApply;
        return {};
    }
    const std::string where = Narrow(source) + (named ? " --config Reduced" : "") + ": ";
    if (run.exit != 0) return RandomOutcome::Failed("apply ends with an error", where + run.err);
    ++counts.applied;
    counts.appliedNamed += named;
    for (const auto& [configuration, states] : before) {
        SeenConfigurations one{{configuration, states}};
        if (const std::string d = Differs(one, run.states); !d.empty())
            return RandomOutcome::Failed("apply changes a user configuration", where + d);
    }
    if (before.count(run.active)) return RandomOutcome::Failed("apply suppresses in a user configuration", where);
    const SeenStates& made = run.states.at(run.active);
    const SeenStates& was = before.at(source);
    if (made.size() != was.size()) return RandomOutcome::Failed("apply shows other components", where);
    for (const auto& [name, s] : was) {
        const auto now = made.find(name);
        if (now == made.end()) return RandomOutcome::Failed("apply shows other components", where + Narrow(name));
        if (now->second.state.document != s.state.document || now->second.state.skipped != s.state.skipped ||
            !std::includes(now->second.suppressed.begin(), now->second.suppressed.end(), s.suppressed.begin(),
                           s.suppressed.end()))
            return RandomOutcome::Failed("apply differs from its source other than by suppressions",
                                         where + Narrow(name) + ": " + Text(now->second) + ", source " + Text(s));
    }
    if (const std::string d = OwnSuppressionsMade(model, made, was); !d.empty())
        return RandomOutcome::Failed("apply loses a feature's own suppression", where + d);
    if (const std::vector<std::string> rows = LastListRows(run.out); !rows.empty())
        return RandomOutcome::Failed("a search after the apply offers features", where + rows.front());
    args = {saved, "tree"};
    args.insert(args.end(), kSearch.begin(), kSearch.end());
    const Run reopened = RunKvsimHere(args);
    if (reopened.exit != 0) return RandomOutcome::Failed("the save does not reopen", where + reopened.err);
    ++counts.reopened;
    if (const std::string d = Differs(run.states, reopened.states); !d.empty())
        return RandomOutcome::Failed("the save reopens to other states", where + d);
    if (run.out.size() < reopened.out.size() ||
        run.out.compare(run.out.size() - reopened.out.size(), std::string::npos, reopened.out) != 0)
        return RandomOutcome::Failed("the save reopens to another tree or search", where + reopened.out);
    return {};
}

// What the searches that keep mated features met, over the cases run in this process.
struct MateCounts {
    long searches = 0, unread = 0, rowsKept = 0, named = 0;
    std::string Report() const {
        std::ostringstream s;
        s << "random nests' mates: " << searches << " searches keeping mated features held to the rule (" << unread
          << " with an end without its face, " << rowsKept << " rows kept for a mate), " << named
          << " searched again through --config\n";
        return s.str();
    }
};
MateCounts mateCounts;

// The rows of each list a run printed.
std::vector<std::vector<std::string>> ListRows(const std::string& out) {
    std::vector<std::vector<std::string>> lists;
    for (const std::string& line : KvsimLines(out))
        if (line.rfind("Component\tFeature\t", 0) == 0)
            lists.emplace_back();
        else if (!lists.empty())
            lists.back().push_back(line);
    return lists;
}

bool MatesUnreadSaid(const std::string& err) {
    return err.find("kvsim: message: The assembly's mates could not all be read") != std::string::npos;
}

// The rows a search keeping mated features offers by the rule: none where an end it reads
// has no face; else the search's rows without it but those of a feature a mate end names
// on the same part.
std::vector<std::string> MatedRows(const std::vector<std::string>& rows, const NestMates& mates,
                                   const NestStates& states) {
    for (const NestMateEnd& e : mates.ends)
        if (!e.face) return {};
    std::vector<std::string> out;
    for (const std::string& row : rows) {
        const size_t tab = row.find('\t');
        const std::string feature = row.substr(tab + 1, row.find('\t', tab + 1) - tab - 1);
        const auto shown = states.find(std::wstring(row.begin(), row.begin() + long(tab)));
        bool mated = false;
        for (const NestMateEnd& e : mates.ends)
            mated = mated || (shown != states.end() && e.document == shown->second.document &&
                              NestKey(e.feature) == NestKey(std::wstring(feature.begin(), feature.end())));
        if (!mated) out.push_back(row);
        mateCounts.rowsKept += mated;
    }
    return out;
}

// kvsim's search keeping mated features in one configuration of the top, opened in it,
// against the same search without them and the mates the rule reads there; then, opened in
// `from`, the same search through --config (an apply's), which reads the mates again.
RandomOutcome MatedIn(const ModelDescription& model, const std::wstring& configuration, const std::wstring& from,
                      const std::string& folder) {
    const NestRule rule(model);
    const NestMates mates = rule.MatesRead(*model.Find(kTop), configuration);
    bool unread = false;
    for (const NestMateEnd& e : mates.ends) unread = unread || !e.face;
    unread = unread && mates.searched;
    // Every kind, so that the blocks and shafts mates hold are rows too.
    const std::vector<std::string> search{"simplify", "--kinds", "all", "--factor", "1"};
    const std::string file = folder + "/mated.json";
    std::vector<std::string> args{file};
    for (const bool keep : {false, true}) {
        args.insert(args.end(), search.begin(), search.end());
        if (keep) args.push_back("--keep-mated");
    }
    std::vector<std::string> expected;
    for (const std::wstring& opened : {configuration, from}) {
        if (opened.empty()) continue;
        const bool named = opened != configuration;
        ModelDescription in = model;
        for (ModelDocument& d : in.documents)
            if (d.path == kTop) d.active = opened;
        std::ofstream(file) << WriteModelFile(in);
        if (named) {
            args = {file};
            args.insert(args.end(), search.begin(), search.end());
            args.insert(args.end(), {"--keep-mated", "--apply", "--config", Narrow(configuration)});
        }
        const Run run = RunKvsimHere(args);
        const std::string where = Narrow(configuration) + " opened in " + Narrow(opened) + ": ";
        const std::vector<std::vector<std::string>> lists = ListRows(run.out);
        if (lists.size() < (named ? 1u : 2u))
            return RandomOutcome::Failed("a search keeping mated features lists nothing", where + run.err);
        if (!named) expected = MatedRows(lists[0], mates, rule.Evaluate(*model.Find(kTop), configuration));
        const std::vector<std::string>& found = lists[named ? 0 : 1];
        if (found != expected)
            return RandomOutcome::Failed("a search keeps other features for mates",
                                         where + (found.empty() ? "none" : found.front()) + ", expected " +
                                             (expected.empty() ? "none" : expected.front()));
        if (MatesUnreadSaid(run.err) != unread)
            return RandomOutcome::Failed(unread ? "unread mates are not said" : "mates the rule reads are said unread",
                                         where + run.err);
        ++mateCounts.searches;
        mateCounts.unread += unread;
        mateCounts.named += named;
    }
    return {};
}

// The mated searches in every configuration of the top, one of them through --config too.
RandomOutcome MatesReadIn(const ModelDescription& model, uint64_t seed, const std::string& folder) {
    const std::vector<std::wstring>& configurations = model.Find(kTop)->configurations;
    const size_t named = size_t(seed % configurations.size());
    for (size_t i = 0; i < configurations.size(); ++i) {
        const std::wstring from = i == named ? configurations[(i + 1) % configurations.size()] : L"";
        if (const RandomOutcome o = MatedIn(model, configurations[i], from, folder); o.kind == RandomOutcome::Fail)
            return o;
    }
    return {};
}

RandomOutcome CheckNest(const NestCase& c, const std::vector<int>& items) {
    const ModelDescription model = Kept(c, items);
    ++counts.nests;
    std::string fault;
    const SeenConfigurations before = HostStates(
        model, [&](HsFixture& fx, const HsDocument& top) { return HeldToTheRule(model, fx, top); }, fault);
    if (!fault.empty()) return RandomOutcome::Failed(fault.substr(0, fault.find(':')), fault);
    RandomSource random(c.seed ^ 0x5eedull);
    const SeenConfigurations shuffled = HostStates(Shuffled(model, random), nullptr, fault);
    ++counts.shuffled;
    if (const std::string d = Differs(before, shuffled); !fault.empty() || !d.empty())
        return RandomOutcome::Failed("a shuffled file shows other states", fault + d);
    const wintest::TempFolder folder;
    const std::vector<std::wstring>& configurations = model.Find(kTop)->configurations;
    for (size_t i = 0; i < configurations.size(); ++i) {
        const RandomOutcome o = AppliedIn(model, configurations[i], (c.seed + i) % 2 == 1, before, folder.path());
        if (o.kind == RandomOutcome::Fail) return o;
    }
    if (const RandomOutcome o = MatesReadIn(model, c.seed, folder.path()); o.kind == RandomOutcome::Fail) return o;
    return {};
}

TEST(RandomNests, ComponentStatesFollowOneRuleAtEveryDepth) {
    RandomCheck<NestCase, int> check;
    check.make = [](uint64_t seed, int) { return NestMaker(seed).Make(); };
    check.items = [](const NestCase& c) -> const std::vector<int>& { return c.items; };
    check.check = CheckNest;
    check.notation = [](const NestCase& c, const std::vector<int>& items) { return WriteModelFile(Kept(c, items)); };
    check.group = [](const NestCase&) { return std::string("nests"); };
    check.Run("random nests", 11, RunSize("KV_RANDOM_NESTS", 30));
    std::cout << counts.Report() << mateCounts.Report();
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}

} // namespace
