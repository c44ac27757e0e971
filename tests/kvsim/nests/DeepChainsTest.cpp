// A seeded random check of component states in chains of assemblies deeper than the
// random nests: each level holds the next (the deepest a part), sometimes a part beside
// it and a component placed below the next level (a part or a level further down), and
// entries for any components its sub-assemblies bring in, at any depth below it. Each
// chain is held in every configuration of its top to the rule worked out from the file
// alone (NestRule): the host looks for entries only as far below each level as that
// level's document holds them, which these chains give at many depths at once.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ModelBuilder.h"
#include "ModelFile.h"
#include "NestRule.h"
#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsText.h"
#include "hostsim/HsFixture.h"
#include "hostsim/random/RandomTools.h"
#include "kvsim/KvsimModels.h"

// A namespace of its own: the folder's tests build as one unit.
namespace deepchains {

std::wstring LevelPath(int level) {
    return L"C:\\d\\L" + std::to_wstring(level) + L".krvasm";
}

class ChainMaker {
public:
    explicit ChainMaker(uint64_t seed) : random_(seed) {}

    ModelDescription Make() {
        const nlohmann::json parts = BoardAndPin();
        const nlohmann::json file = {
            {"format", "kvsim-model"}, {"version", 1}, {"main", kBoard}, {"documents", parts}};
        std::string reason;
        EXPECT_TRUE(ReadModelFile(file.dump(), model_, reason)) << reason;
        const int levels = 5 + random_.Below(6);
        // The deepest first, so that each level's entries can name what lies below it.
        for (int level = levels; level >= 1; --level)
            Level(level, levels);
        model_.main = LevelPath(1);
        return model_;
    }

private:
    ModelDocument& Document(const std::wstring& path) {
        for (ModelDocument& d : model_.documents)
            if (d.path == path) return d;
        return model_.documents.front();
    }

    const std::wstring& AnyOf(const std::vector<std::wstring>& among) { return random_.Pick(among); }

    const std::wstring& AnyPart() { return model_.documents[size_t(random_.Below(2))].path; }

    // Random states of a component, or of an entry (which may give no configuration).
    void States(const ModelDocument& assembly, const std::wstring& shows, bool entry,
                std::wstring& configuration, ModelShownIn& configurationIn,
                std::vector<std::wstring>& skippedIn) {
        const std::vector<std::wstring> shown = Document(shows).configurations;
        configuration = !entry || random_.Chance(0.4) ? AnyOf(shown) : L"";
        for (const std::wstring& in : assembly.configurations) {
            if (random_.Chance(entry ? 0.5 : 0.35)) configurationIn[in] = AnyOf(shown);
            if (random_.Chance(0.15)) skippedIn.push_back(in);
        }
    }

    void Add(ModelDocument& assembly, const std::wstring& name, const std::wstring& shows,
             const std::wstring& parent = L"") {
        ModelComponent c;
        c.name = name;
        c.document = shows;
        c.parent = parent;
        States(assembly, shows, false, c.configuration, c.configurationIn, c.skippedIn);
        assembly.components.push_back(c);
    }

    void Level(int level, int levels) {
        ModelDocument d;
        d.path = LevelPath(level);
        d.assembly = true;
        d.configurations = {L"Default"};
        std::vector<std::wstring> pool{L"Alt", L"LA", L"LB"};
        for (int more = 1 + random_.Below(2); more > 0; --more) {
            const size_t at = size_t(random_.Below(int(pool.size())));
            d.configurations.push_back(pool[at]);
            pool.erase(pool.begin() + long(at));
        }
        const std::wstring next = L"L" + std::to_wstring(level + 1) + L"-1";
        Add(d, next, level < levels ? LevelPath(level + 1) : AnyPart());
        if (random_.Chance(0.4)) Add(d, L"Beside-1", AnyPart());
        if (level < levels && random_.Chance(0.4)) {
            const int deeper = level + 2 + random_.Below(levels - level);
            Add(d, L"Placed-1", deeper <= levels && random_.Chance(0.5) ? LevelPath(deeper) : AnyPart(),
                next);
        }
        Entries(d);
        model_.documents.push_back(d);
    }

    // Entries for about a fifth of the components the level's sub-assemblies bring in,
    // at every depth below it.
    void Entries(ModelDocument& d) {
        const NestRule rule(model_);
        const std::vector<std::wstring> brought = rule.Brought(d);
        for (const auto& [name, state] : rule.Evaluate(d, d.configurations.front())) {
            if (!random_.Chance(0.2) ||
                std::find(brought.begin(), brought.end(), NestKey(name)) == brought.end())
                continue;
            ModelNested n;
            n.component = name;
            States(d, state.document, true, n.configuration, n.configurationIn, n.skippedIn);
            d.nested.push_back(n);
        }
    }

    RandomSource random_;
    ModelDescription model_;
};

// The first component whose state in the configuration differs from the rule's, or "".
std::string Differs(const ModelDescription& model, const HsDocument& top, const std::wstring& configuration) {
    const NestStates expected = NestRule(model).Evaluate(*model.Find(model.main), configuration);
    size_t seen = 0;
    std::vector<const HsComponent*> open;
    for (const auto& c : top.Root()->Children())
        open.push_back(c.get());
    for (; !open.empty(); ++seen) {
        const HsComponent* c = open.back();
        open.pop_back();
        for (const auto& child : c->Children())
            open.push_back(child.get());
        const auto want = expected.find(c->FullName());
        const NestState got{c->Model() ? c->Model()->Path() : L"", c->ConfigurationIn(configuration),
                            c->IsSkippedIn(configuration)};
        if (want == expected.end()) return HsNarrow(c->FullName()) + ": shown, expected none";
        if (want->second != got)
            return HsNarrow(c->FullName()) + ": " + HsNarrow(got.configuration) +
                   (got.skipped ? " skipped" : "") + ", expected " + HsNarrow(want->second.configuration) +
                   (want->second.skipped ? " skipped" : "");
    }
    return seen == expected.size() ? "" : "other components";
}

} // namespace deepchains

TEST(RandomNests, DeepChainsWithEntriesAtEveryDepthFollowTheRule) {
    const long long chains = RunSize("KV_RANDOM_CHAINS", 60);
    const uint64_t first = uint64_t(RunSize("KV_RANDOM_SEED", 83));
    for (uint64_t seed = first; seed < first + uint64_t(chains); ++seed) {
        const ModelDescription model = deepchains::ChainMaker(seed).Make();
        HsFixture fx;
        RegisterModel(fx, model);
        const HsDocument* top = fx.App().Open(model.main);
        ASSERT_TRUE(top && top->Root()) << "seed " << seed;
        for (const std::wstring& configuration : model.Find(model.main)->configurations) {
            const std::string d = deepchains::Differs(model, *top, configuration);
            ASSERT_EQ(d, "") << "seed " << seed << " in " << HsNarrow(configuration) << "\n"
                             << WriteModelFile(model);
        }
    }
    EXPECT_EQ(HsAudit::Instance().Report(), "");
}
