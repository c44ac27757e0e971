// Every host call of whole kvsim runs (the add-in loaded and started on a sample model,
// the sheet's commands, the host's shutdown and the add-in unloaded) made to fail in
// turn, and to answer a null object where it hands one out: no crash, a clean reference
// audit, the registry setting and the windows given back, a failure told on the error
// stream, and each feature of the host's documents either as it was or with the whole
// change the run made to it, never listed as changed where it is not.
#include "addin/reliability/FaultSweep.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "Kvsim.h"
#include "KvsimProcess.h"
#include "ModelBuilder.h"
#include "mfc/KvWndState.h"
#include "mfc/WindowApi.h"
#include "platform/win/WinTestSupport.h"

namespace {

constexpr const char* kOuterRegistry = "/nonexistent/outer.kvreg";

// One whole run of kvsim in this process, the host's documents captured before it
// shut down.
struct KvsimWorld {
    KvsimWorld() : windows(KvWndLiveCount()) {}
    ~KvsimWorld() { KvResetWindows(); }
    void Run(const std::vector<std::string>& args, const ModelDescription& model) {
        exit = KvsimMain(args, out, err, [&](HsApplication& app) {
            after = CaptureModel(app, model);
            inspected = true;
        });
    }

    wintest::EnvScope registry{"KV_REGISTRY_FILE", std::string(kOuterRegistry)};
    const size_t windows;
    std::ostringstream out, err;
    int exit = -1;
    bool inspected = false;
    ModelDescription after;
};

// A scenario: kvsim's arguments after the model, what it prints without a fault, the
// features its commands may change, and the whole change of one (without it, the
// change is what the run without a fault left).
struct KvsimCase {
    const char* name;
    const char* sample;
    std::vector<std::string> commands;
    std::string out;
    std::set<std::wstring> targets;
    std::function<void(ModelFeature&)> change;
    // Without a fault: 1 where a target is left as it was, which fails the command.
    int exit = 0;
};

const std::string kHoleHeader = "Name\tType\tEnd Condition\tDiameter\tDepth\tDraft Angle\tDraft Direction\tStatus\n";
const std::string kSimplifyHeader = "Feature\tKind\tDescription\tSize\tLimit\tStatus\n";
const std::string kAssemblySimplifyHeader = "Component\t" + kSimplifyHeader;

std::string AssemblyCandidate(const std::string& fillet, const std::string& status) {
    return fillet + "\tConstant radius fillet\tRadius\t3.00mm\t3.86mm\t" + status + "\n";
}

std::string CandidateRows(const std::string& status) {
    std::string rows;
    for (const char* name : {"Fillet1", "Fillet2"})
        rows += std::string(name) + "\tConstant radius fillet\tRadius\t3.00mm\t3.86mm\t" + status + "\n";
    for (const char* name : {"Chamfer1", "Chamfer2"})
        rows += std::string(name) + "\tDistance-Distance Chamfer\tDistance 2\t1.00mm\t3.86mm\t" + status + "\n";
    return rows;
}

const std::string kAssemblyTree = "Feature\tType\tStatus\tSuppressed\nMates\tMateGroup\t0\tno\n"
                                  "  Coincident1\tMateCoincident\t0\tno\n"
                                  "Component\tDocument\tConfiguration\tSkipped\nPlate-1\tPlate\tDefault\tno\n"
                                  "Plate-2\tPlate\tDefault\tno\nPlate-3\tPlate\tLight\tno\nPin-1\tPin\tDefault\tno\n";

// A printed table: its header's first column and its rows, split at tabs.
struct Block {
    std::string header;
    std::vector<std::vector<std::string>> rows;
};

std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> columns;
    std::istringstream in(line);
    for (std::string column; std::getline(in, column, '\t');) columns.push_back(column);
    if (!line.empty() && line.back() == '\t') columns.push_back("");
    return columns;
}

std::vector<Block> Blocks(const std::string& out) {
    std::vector<Block> blocks;
    for (const std::string& line : KvsimLines(out)) {
        const std::vector<std::string> columns = Columns(line);
        const bool header = line.rfind("Name\t", 0) == 0 || line.rfind("Feature\tKind\t", 0) == 0 ||
                            line.rfind("Feature\tType\tStatus\t", 0) == 0 || line.rfind("Component\t", 0) == 0;
        if (header || blocks.empty())
            blocks.push_back(Block{header ? line : "", {}});
        else
            blocks.back().rows.push_back(columns);
    }
    return blocks;
}

bool IsTree(const Block& b) {
    return b.header.rfind("Feature\tType\tStatus\t", 0) == 0;
}

// The tree's suppression column by feature name (indentation dropped).
std::map<std::string, std::string> TreeSuppression(const Block& tree) {
    std::map<std::string, std::string> suppressed;
    for (const auto& row : tree.rows)
        if (row.size() == 4) suppressed[row[0].substr(row[0].find_first_not_of(' '))] = row[3];
    return suppressed;
}

void ForEachFeature(const ModelDescription& model,
                    const std::function<void(const ModelDocument&, const std::vector<size_t>&, const ModelFeature&)>& visit) {
    for (const ModelDocument& d : model.documents) {
        std::function<void(const ModelFeature&, std::vector<size_t>)> walk = [&](const ModelFeature& f,
                                                                               std::vector<size_t> path) {
            visit(d, path, f);
            for (size_t i = 0; i < f.subFeatures.size(); ++i) {
                path.push_back(i);
                walk(f.subFeatures[i], path);
                path.pop_back();
            }
        };
        for (size_t i = 0; i < d.features.size(); ++i) walk(d.features[i], {i});
    }
}

const ModelFeature* FeatureAt(const ModelDescription& model, const std::wstring& document, const std::vector<size_t>& path) {
    const ModelDocument* d = model.Find(document);
    if (!d || path.empty() || path[0] >= d->features.size()) return nullptr;
    const ModelFeature* f = &d->features[path[0]];
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] >= f->subFeatures.size()) return nullptr;
        f = &f->subFeatures[path[i]];
    }
    return f;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

std::string Shown(const HsValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto l = std::get_if<LONG>(&v)) return std::to_string(*l);
    if (auto d = std::get_if<double>(&v)) return std::to_string(*d);
    if (auto t = std::get_if<std::wstring>(&v)) return Narrow(*t);
    return "(value)";
}

// The values without those the host reads as its default when missing (a modify
// writes every value it read, a rollback writes them back).
HsValues WithoutDefaults(const HsValues& values) {
    HsValues out;
    for (const auto& [key, value] : values.All()) {
        const bool fallback = std::visit(
            [](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) return true;
                else if constexpr (std::is_arithmetic_v<T> || std::is_pointer_v<T>) return v == T{};
                else if constexpr (std::is_same_v<T, HsLocator>) return false;
                else return v.empty();
            },
            value);
        if (!fallback) out.Set(key, value);
    }
    return out;
}

// What differs between two states of a feature, for the failure message.
std::string Difference(const ModelFeature& a, const ModelFeature& b) {
    std::string text;
    const HsValues va = WithoutDefaults(a.values), vb = WithoutDefaults(b.values);
    const auto& x = va.All();
    const auto& y = vb.All();
    for (const auto& [key, value] : x) {
        const auto other = y.find(key);
        if (other == y.end()) text += " " + key + " only in the first;";
        else if (!(other->second == value)) text += " " + key + " " + Shown(value) + " / " + Shown(other->second) + ";";
    }
    for (const auto& [key, value] : y)
        if (!x.count(key)) text += " " + key + " only in the second;";
    if (a.suppressedIn != b.suppressedIn) text += " suppression differs;";
    return text;
}

// Whether the names of now include those of low and lie within those of high.
bool Between(const std::vector<std::wstring>& low, const std::vector<std::wstring>& now,
             const std::vector<std::wstring>& high) {
    const std::set<std::wstring> n(now.begin(), now.end()), h(high.begin(), high.end());
    for (const std::wstring& name : low)
        if (!n.count(name)) return false;
    for (const std::wstring& name : now)
        if (!h.count(name)) return false;
    return true;
}

class KvsimSweep {
public:
    explicit KvsimSweep(KvsimCase c) : case_(std::move(c)) {
        const std::string path = KvsimSample(case_.sample);
        std::string reason;
        EXPECT_TRUE(ReadModelFile(KvsimReadFile(path), model_, reason)) << reason;
        args_ = {path};
        args_.insert(args_.end(), case_.commands.begin(), case_.commands.end());
        // The documents as the host holds them before any command.
        KvsimWorld world;
        world.Run({path, "tree"}, model_);
        EXPECT_TRUE(world.inspected) << world.err.str();
        before_ = world.after;
    }

    int Run(int stride) {
        const SweepScenario<KvsimWorld> scenario{
            case_.name, nullptr, [this](KvsimWorld& w) { w.Run(args_, model_); },
            [this](KvsimWorld& w, const SweepPair* armed) { Check(w, armed); }};
        return FaultSweep<KvsimWorld>::Run(scenario, stride);
    }

private:
    void Check(KvsimWorld& w, const SweepPair* armed) {
        const std::string out = w.out.str(), err = w.err.str();
        std::string told; // the error stream without progress
        for (const std::string& line : KvsimLines(err))
            if (line.rfind("kvsim: progress: ", 0) != 0) told += line + "\n";
        SCOPED_TRACE("exit " + std::to_string(w.exit) + ", output:\n" + out + "messages:\n" + told);
        EXPECT_STREQ(std::getenv("KV_REGISTRY_FILE"), kOuterRegistry);
        EXPECT_EQ(KvWndLiveCount(), w.windows) << "windows left alive";
        if (!armed) {
            ASSERT_EQ(w.exit, case_.exit) << err;
            EXPECT_EQ(out, case_.out);
            EXPECT_EQ(err.find("kvsim: error: ") != std::string::npos, case_.exit != 0) << err;
            ASSERT_TRUE(w.inspected);
            whole_ = w.after;
        } else if (w.exit != 0) {
            // A failure is told.
            EXPECT_NE(err.find("kvsim: error: "), std::string::npos) << "exit " << w.exit << ", nothing said";
        }
        if (!w.inspected) {
            EXPECT_NE(w.exit, 0);
            return;
        }
        // A walk step answering no object is the host saying there is nothing more: the
        // add-in cannot know of the features or mates it hid.
        const bool hidden = armed && armed->kind == HsFault::NullObject &&
                            (armed->op.find("::GetFirst") != std::string::npos ||
                             armed->op.find("::GetNext") != std::string::npos);
        CheckDocuments(w.after, hidden);
        exit_ = w.exit;
        CheckRows(out, w.after);
    }

    // Each feature as before or wholly changed; only the commands' targets changed.
    void CheckDocuments(const ModelDescription& after, bool hidden) {
        for (const ModelDocument& d : after.documents) {
            const ModelDocument* was = before_.Find(d.path);
            const ModelDocument* whole = whole_.Find(d.path);
            ASSERT_TRUE(was && whole);
            // Configurations only added, and only those the run adds; each component shown
            // as before, or as the run left it in a configuration other than the user's.
            EXPECT_TRUE(Between(was->configurations, d.configurations, whole->configurations)) << Narrow(d.path);
            ASSERT_EQ(d.components.size(), was->components.size());
            for (size_t i = 0; i < d.components.size(); ++i) {
                ModelComponent shown = d.components[i];
                for (auto in = shown.configurationIn.begin(); in != shown.configurationIn.end();)
                    in = MadeByTheRun(shown.document, in->second) ? shown.configurationIn.erase(in) : std::next(in);
                EXPECT_TRUE(shown == was->components[i]) << Narrow(d.components[i].name);
            }
        }
        ForEachFeature(after, [&](const ModelDocument& d, const std::vector<size_t>& path, const ModelFeature& now) {
            SCOPED_TRACE(Narrow(now.name));
            const ModelFeature* was = FeatureAt(before_, d.path, path);
            ASSERT_NE(was, nullptr);
            if (Same(now, *was)) return;
            if (hidden && !case_.targets.count(now.name)) return;
            ASSERT_EQ(case_.targets.count(now.name), 1u) << "a feature the commands do not touch changed";
            ModelFeature changed = *was;
            if (case_.change) {
                case_.change(changed);
            } else {
                // Suppressed in some of the configurations the run suppresses it in (an
                // assembly's simplification makes one per component: each is a row's
                // change), its values as the run left them.
                const ModelFeature* whole = FeatureAt(whole_, d.path, path);
                ASSERT_NE(whole, nullptr);
                EXPECT_TRUE(Between(was->suppressedIn, now.suppressedIn, whole->suppressedIn));
                changed = *whole;
                changed.suppressedIn = now.suppressedIn;
            }
            EXPECT_TRUE(Same(now, changed)) << "a feature left half-changed: now / whole:" << Difference(now, changed)
                                            << " now / before:" << Difference(now, *was);
        });
    }

    // Features compared without their sub-features (those are visited on their own) and
    // without default values.
    static bool Same(ModelFeature a, ModelFeature b) {
        a.subFeatures.clear();
        b.subFeatures.clear();
        a.values = WithoutDefaults(a.values);
        b.values = WithoutDefaults(b.values);
        return a == b;
    }

    // The status a list's row shows once its command has done its change, for each
    // list the commands print, in order ("" where a list reports no change: a find, a
    // simplification's candidates before they are applied).
    std::vector<std::string> DoneTexts() const {
        std::vector<std::string> done;
        for (const std::string& word : case_.commands) {
            if (word == "find") done.push_back("");
            if (word == "modify") done.push_back("Modified");
            if (word == "suppress") done.push_back("Suppressed");
            if (word == "unsuppress") done.push_back("Unsuppressed");
            if (word == "simplify") done.push_back("");
            if (word == "--apply") done.push_back("Suppressed");
        }
        return done;
    }

    // A row a list reports done carries its change: suppressed or unsuppressed in the
    // tree printed next, modified in the host. (A row the host could not read again
    // keeps its earlier text, which reports nothing.)
    void CheckRows(const std::string& out, const ModelDescription& after) {
        const std::vector<Block> blocks = Blocks(out);
        const std::vector<std::string> done = DoneTexts();
        size_t list = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            if (IsTree(b) || b.header.rfind("Component\tDocument\t", 0) == 0) continue;
            ASSERT_LT(list, done.size()) << "more lists than commands";
            const std::string& doneText = done[list++];
            const std::map<std::string, std::string> tree =
                i + 1 < blocks.size() && IsTree(blocks[i + 1]) ? TreeSuppression(blocks[i + 1])
                                                               : std::map<std::string, std::string>{};
            for (const auto& row : b.rows) {
                if (row.empty() || doneText.empty() || row.back() != doneText) continue;
                SCOPED_TRACE(row[0] + " listed " + doneText);
                if (b.header.rfind("Component\tFeature\t", 0) == 0) {
                    CheckComponentRow(row, after);
                    continue;
                }
                if (doneText == "Modified") {
                    bool changed = false;
                    ForEachFeature(after, [&](const ModelDocument& d, const std::vector<size_t>& path,
                                              const ModelFeature& now) {
                        if (Narrow(now.name) == row[0]) changed = !Same(now, *FeatureAt(before_, d.path, path));
                    });
                    EXPECT_TRUE(changed) << "left as it was";
                    continue;
                }
                const auto shown = tree.find(row[0]);
                if (shown != tree.end()) {
                    EXPECT_EQ(shown->second, doneText == "Suppressed" ? "yes" : "no");
                    continue;
                }
                // A command that failed stops the run before the tree: the host's
                // documents tell (the plate's rows are suppressed in one configuration).
                ASSERT_NE(exit_, 0) << "no tree after the list";
                bool suppressed = false, named = false;
                ForEachFeature(after, [&](const ModelDocument&, const std::vector<size_t>&, const ModelFeature& now) {
                    if (Narrow(now.name) != row[0]) return;
                    named = true;
                    suppressed = !now.suppressedIn.empty();
                });
                EXPECT_TRUE(named);
                EXPECT_EQ(suppressed, doneText == "Suppressed");
            }
        }
    }

    // Whether a configuration of a component's part is one the run made (its number
    // depends on the components given one before it).
    bool MadeByTheRun(const std::wstring& document, const std::wstring& configuration) const {
        const ModelDocument* part = before_.Find(document);
        return part && std::find(part->configurations.begin(), part->configurations.end(), configuration) ==
                           part->configurations.end();
    }

    // An assembly's row reported suppressed: its component switched to the configuration
    // the run made for it, and the feature suppressed there.
    void CheckComponentRow(const std::vector<std::string>& row, const ModelDescription& after) {
        ASSERT_GE(row.size(), 2u);
        for (const ModelDocument& d : after.documents) {
            for (size_t i = 0; i < d.components.size(); ++i) {
                const ModelComponent& c = d.components[i];
                if (Narrow(c.name) != row[0]) continue;
                // Switched in the configuration the run suppressed in, the active one.
                const auto in = c.configurationIn.find(d.active.empty() ? d.configurations.front() : d.active);
                const std::wstring shown = in == c.configurationIn.end() ? c.configuration : in->second;
                EXPECT_TRUE(MadeByTheRun(c.document, shown)) << "the component is not switched";
                const ModelDocument* part = after.Find(c.document);
                ASSERT_NE(part, nullptr);
                bool suppressed = false;
                for (const ModelFeature& f : part->features)
                    if (Narrow(f.name) == row[1])
                        for (const std::wstring& configuration : f.suppressedIn)
                            suppressed = suppressed || configuration == shown;
                EXPECT_TRUE(suppressed) << "not suppressed in " << Narrow(shown);
                return;
            }
        }
        ADD_FAILURE() << "no such component";
    }

    KvsimCase case_;
    int exit_ = 0;
    ModelDescription model_, before_, whole_;
    std::vector<std::string> args_;
};

// The strides of the ordinary run (scripts/sweep runs every pair): start-up is small
// enough to run whole; each command's run makes hundreds of calls, and a whole kvsim
// run takes a tenth of a second.
constexpr int kStartUpStride = 1;
constexpr int kCommandStride = 8;

void Sweep(KvsimCase c, int stride) {
    KvsimSweep sweep(std::move(c));
    EXPECT_GT(sweep.Run(SweepStride(stride)), 0);
}

} // namespace

TEST(KvsimFaultSweep, StartUpTreeAndUnloadingSurviveEveryFailedHostCall) {
    Sweep({"kvsim start-up, tree and unloading", "plate.json", {"tree"}, KvsimPlateTree("nnnn"), {}, nullptr},
          kStartUpStride);
    Sweep({"kvsim assembly start-up and tree", "assembly.json", {"tree"}, kAssemblyTree, {}, nullptr}, kStartUpStride);
}

TEST(KvsimFaultSweep, FindWithConditionsSurvivesEveryFailedHostCall) {
    Sweep({"kvsim find",
           "plate.json",
           {"find", "Fillet", "radius", ">", "3", "find", "SketchHole", "diameter", "=", "10"},
           kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
               KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + kHoleHeader +
               "Hole3\tSimple\tThrough All\t10.00mm\tN/A\tN/A\tN/A\tUnsuppressed\n"
               "Hole4\tSimple\tThrough All\t10.00mm\tN/A\tN/A\tN/A\tUnsuppressed\n",
           {},
           nullptr},
          kCommandStride);
}

TEST(KvsimFaultSweep, ModifyChangesEachFeatureWhollyOrNotAtAll) {
    // 31 mm fits Fillet1 and Fillet2 on the plate's long side; Fillet4 shares the 60 mm
    // side with Fillet1, so the host refuses it and its rollback runs: the command fails
    // there, and the tree after it does not run.
    Sweep({"kvsim modify with a refused rebuild",
           "plate.json",
           {"modify", "Fillet", "--only", "Fillet1,Fillet2,Fillet4", "set", "radius=31", "tree"},
           kKvsimFilletHeader + KvsimFilletRow("Fillet1", "31.00mm", "Modified") + KvsimFilletRow("Fillet2", "31.00mm", "Modified") +
               KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") + KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed"),
           {L"Fillet1", L"Fillet2", L"Fillet4"},
           [](ModelFeature& f) { f.values.Set("Radius", 0.031); },
           1},
          kCommandStride);
}

TEST(KvsimFaultSweep, SuppressAndUnsuppressChangeEachFeatureWhollyOrNotAtAll) {
    Sweep({"kvsim suppress and unsuppress",
           "plate.json",
           {"suppress", "Fillet", "radius", ">", "4", "tree", "unsuppress", "Fillet", "tree"},
           kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Suppressed") + KvsimFilletRow("Fillet4", "5.00mm", "Suppressed") +
               KvsimPlateTree("nnyy") + kKvsimFilletHeader + KvsimFilletRow("Fillet3", "5.00mm", "Unsuppressed") +
               KvsimFilletRow("Fillet4", "5.00mm", "Unsuppressed") + KvsimPlateTree("nnnn"),
           {L"Fillet3", L"Fillet4"},
           [](ModelFeature& f) { f.suppressedIn = {L"Default"}; }},
          kCommandStride);
}

TEST(KvsimFaultSweep, AppliedSimplificationSuppressesEachCandidateWhollyOrNotAtAll) {
    Sweep({"kvsim simplify --apply",
           "plate.json",
           {"simplify", "--apply", "tree"},
           kSimplifyHeader + CandidateRows("Unsuppressed") + kSimplifyHeader + CandidateRows("Suppressed") +
               KvsimPlateTree("yynn", "yy"),
           {L"Fillet1", L"Fillet2", L"Chamfer1", L"Chamfer2"},
           nullptr},
          kCommandStride);
}

TEST(KvsimFaultSweep, AnAssemblysAppliedSimplificationSuppressesEachRowWhollyOrNotAtAll) {
    // Each plate component is shown in a part configuration made for it, which holds the
    // suppression of its unmated fillet.
    std::string kept = kAssemblySimplifyHeader, suppressed = kAssemblySimplifyHeader;
    for (const char* plate : {"Plate-1", "Plate-2", "Plate-3"}) {
        kept += std::string(plate) + "\t" + AssemblyCandidate("Fillet2", "Unsuppressed");
        suppressed += std::string(plate) + "\t" + AssemblyCandidate("Fillet2", "Suppressed");
    }
    Sweep({"kvsim assembly simplify --apply",
           "assembly.json",
           {"simplify", "--kinds", "fillet", "--keep-mated", "--apply", "--config", "Light"},
           kept + suppressed,
           {L"Fillet2"},
           nullptr},
          kCommandStride);
}
