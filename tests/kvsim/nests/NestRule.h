// The states of an assembly's components worked out from a model file alone, by the
// rule the README gives, and the mate ends a search reads with them, for the random
// check of nests to hold the host to. It reads the file's description and nothing of
// the host.
#pragma once

#include <cwctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModelFile.h"

struct NestState {
    std::wstring document;
    std::wstring configuration;
    bool skipped = false;
    bool operator==(const NestState& o) const {
        return document == o.document && configuration == o.configuration && skipped == o.skipped;
    }
    bool operator!=(const NestState& o) const { return !(*this == o); }
};

// By full name, as the host prints it.
using NestStates = std::map<std::wstring, NestState>;

inline std::wstring NestKey(const std::wstring& name) {
    std::wstring key = name;
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    return key;
}

inline bool NestNames(const std::vector<std::wstring>& names, const std::wstring& name) {
    for (const std::wstring& n : names)
        if (NestKey(n) == NestKey(name)) return true;
    return false;
}

// The configuration a component's or entry's states give in an assembly configuration;
// "" where they give none.
inline std::wstring NestShownIn(const std::wstring& configuration, const ModelShownIn& configurationIn,
                                const std::wstring& in) {
    for (const auto& [named, shown] : configurationIn)
        if (NestKey(named) == NestKey(in)) return shown;
    return configuration;
}

// The sub-features of a part the file suppresses on their own in one of its
// configurations, whatever their parents' states there.
inline std::set<std::wstring> NestOwnSuppressed(const ModelDocument& part, const std::wstring& configuration) {
    std::set<std::wstring> out;
    for (const ModelFeature& f : part.features)
        for (const ModelFeature& s : f.subFeatures)
            if (NestNames(s.suppressedIn, configuration)) out.insert(s.name);
    return out;
}

// An end of a mate a search reads: its part, its feature and whether that feature makes a
// face in the configuration the end's component is shown in.
struct NestMateEnd {
    std::wstring document;
    std::wstring feature;
    bool face = false;
};

struct NestMates {
    std::vector<NestMateEnd> ends;
    bool searched = false; // a part is shown unsuppressed, so the search reads the mates
};

class NestRule {
public:
    explicit NestRule(const ModelDescription& model) : model_(model) {}

    // Every component below the assembly in one of its configurations.
    NestStates Evaluate(const ModelDocument& assembly, const std::wstring& configuration) const {
        NestStates out;
        Walk(assembly, configuration, L"", {}, out);
        return out;
    }

    // The full names of the components below the assembly that a sub-assembly brings
    // in (lower case): those its entries may name.
    std::vector<std::wstring> Brought(const ModelDocument& assembly) const {
        std::vector<std::wstring> out;
        const NestStates all = Evaluate(assembly, assembly.configurations.front());
        for (const auto& [name, state] : all)
            if (!IsOwn(assembly, name)) out.push_back(NestKey(name));
        return out;
    }

    // The mates a search of the assembly in one of its configurations reads: its own and
    // those of each sub-assembly it shows unsuppressed (below unsuppressed ones), each end
    // read in the configuration its component is shown in there, suppressed or not.
    NestMates MatesRead(const ModelDocument& assembly, const std::wstring& configuration) const {
        const NestStates states = Evaluate(assembly, configuration);
        NestMates out;
        MateEnds(assembly, L"", states, out.ends);
        for (const auto& [name, state] : states) {
            const ModelDocument* shown = model_.Find(state.document);
            if (!shown || !Unsuppressed(states, name)) continue;
            if (shown->assembly)
                MateEnds(*shown, name, states, out.ends);
            else
                out.searched = true;
        }
        return out;
    }

private:
    static bool Unsuppressed(const NestStates& states, const std::wstring& name) {
        for (size_t end = name.find(L'/');; end = name.find(L'/', end + 1)) {
            const auto found = states.find(name.substr(0, end));
            if (found == states.end() || found->second.skipped) return false;
            if (end == std::wstring::npos) return true;
        }
    }

    void MateEnds(const ModelDocument& assembly, const std::wstring& prefix, const NestStates& states,
                  std::vector<NestMateEnd>& out) const {
        for (const ModelMate& m : assembly.mates)
            for (const ModelMateEnd& e : m.ends) {
                const auto found = states.find(prefix.empty() ? e.component : prefix + L"/" + e.component);
                if (found == states.end()) continue;
                const ModelDocument* part = model_.Find(found->second.document);
                bool face = false;
                for (size_t i = 0; part && i < part->features.size(); ++i)
                    face = face || (NestKey(part->features[i].name) == NestKey(e.feature) &&
                                    !NestNames(part->features[i].suppressedIn, found->second.configuration));
                out.push_back({found->second.document, e.feature, face});
            }
    }

    // An assembly whose entries may speak for the components below: the configuration
    // it is shown in and the path, within it, of the component showing the document
    // being walked.
    struct Above {
        const ModelDocument* assembly;
        std::wstring configuration;
        std::wstring path;
    };

    static bool IsOwn(const ModelDocument& assembly, const std::wstring& name) {
        for (const ModelComponent& c : assembly.components)
            if (NestKey(c.parent.empty() ? c.name : c.parent + L"/" + c.name) == NestKey(name)) return true;
        return false;
    }

    static const ModelNested* EntryFor(const ModelDocument& assembly, const std::wstring& path) {
        for (const ModelNested& n : assembly.nested)
            if (NestKey(n.component) == NestKey(path)) return &n;
        return nullptr;
    }

    void Walk(const ModelDocument& assembly, const std::wstring& in, const std::wstring& prefix,
              const std::vector<Above>& above, NestStates& out) const {
        for (const ModelComponent& c : assembly.components) {
            const std::wstring own = c.parent.empty() ? c.name : c.parent + L"/" + c.name;
            const std::wstring full = prefix.empty() ? own : prefix + L"/" + own;
            NestState state{c.document, NestShownIn(c.configuration, c.configurationIn, in), NestNames(c.skippedIn, in)};
            // The outermost entry that gives a configuration decides; those further out
            // that give none still suppress.
            bool suppressedFurtherOut = false;
            const ModelNested* deciding = nullptr;
            std::wstring decidingIn;
            for (const Above& a : above) {
                const ModelNested* entry = EntryFor(*a.assembly, a.path + L"/" + own);
                if (!entry) continue;
                if (!NestShownIn(entry->configuration, entry->configurationIn, a.configuration).empty()) {
                    deciding = entry;
                    decidingIn = a.configuration;
                    break;
                }
                suppressedFurtherOut = suppressedFurtherOut || NestNames(entry->skippedIn, a.configuration);
            }
            if (deciding)
                state = {c.document, NestShownIn(deciding->configuration, deciding->configurationIn, decidingIn),
                         NestNames(deciding->skippedIn, decidingIn)};
            state.skipped = state.skipped || suppressedFurtherOut;
            out[full] = state;
            const ModelDocument* shown = model_.Find(c.document);
            if (!shown || !shown->assembly) continue;
            std::vector<Above> deeper;
            for (const Above& a : above) deeper.push_back({a.assembly, a.configuration, a.path + L"/" + own});
            deeper.push_back({&assembly, in, own});
            Walk(*shown, state.configuration, full, deeper, out);
        }
    }

    const ModelDescription& model_;
};
