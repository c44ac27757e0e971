// The chamfer list's Find by kind and distance, beside a bare walk of the same tree
// that asks each feature its type, status and definition and reads every value of its
// data interface (what a Find cannot do with less).
//
// Parts of N features: three quarters chamfers (half of them of kind 1 and 1 mm, the
// ones the criteria take; the rest of kind 2 and 3 mm), a quarter bosses. Find runs
// headless: an add-in application with its language library, a report-view list
// control, no command sheet. Between iterations the rows and models are dropped and
// the host's one-call objects swept. Counters: features, rows. After the run the
// Find/walk ratio per N (for reference: Find reads more per feature than the walk) and
// Find's 10k/1k ratio with its target (medians of five repetitions' CPU time) are
// printed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BenchSummary.h"
#include "adapters/modKvChamfer.h"
#include "addin/nrqoxApp.h"
#include "host/ChamferData.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFixture.h"
#include "lists/nrChamferList.h"
#include "mfc/kvmfc.h"
#include "model/EnumTextTable.h"
#include "model/modChamfer.h"

namespace {

class BenchApp : public nrqoxApp {
public:
    explicit BenchApp(HMODULE library) { m_resourceHandle = library; }
    ~BenchApp() override { m_resourceHandle = nullptr; }
};

std::wstring LanguageLibraryPath() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path = n > 0 ? std::string(self, size_t(n)) : std::string();
    path = path.substr(0, path.rfind('/')) + "/../addin/lang/english/QuonixKvResu.dll";
    return std::wstring(path.begin(), path.end());
}

// One host with the add-in, and a part per size.
struct Session {
    Session() {
        library = LoadLibraryW(LanguageLibraryPath().c_str());
        app = new BenchApp(library);
        app->Connect(fx.App().Hand<IKvApp>());
        InitEnumTextTables();
        frame.CreateEx(0, L"KvBenchFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, 0);
        list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 800, 300), &frame, 100);
    }
    // Opens (once) and activates the part of n features.
    void Activate(int n) {
        auto found = parts.find(n);
        if (found == parts.end()) {
            const std::wstring path = L"C:\\bench\\Find" + std::to_wstring(n) + L".krvprt";
            // Per eight features: six chamfers, three of them the criteria's, and two bosses.
            const HsBulkKind match{L"Chamfer", L"Chamfer", {{"Type", 1}, {"Angle", 0.5}, {"Distance0", 0.001}}};
            const HsBulkKind other{L"Chamfer", L"Chamfer", {{"Type", 2}, {"Distance0", 0.003}, {"Distance1", 0.003}}};
            const HsBulkKind boss{L"Boss", L"Boss", {{"Depth1", 0.01}}};
            const std::vector<HsBulkKind> mix{match, other, match, other, match, other, boss, boss};
            HsDocument* part = fx.OpenPart(path, [n, mix](HsPartBuilder& p) { p.Bulk(size_t(n), mix); });
            found = parts.emplace(n, part).first;
        }
        fx.App().Activate(found->second);
        app->RefreshActiveDoc();
    }
    IKvModelDoc* Doc(int n) { return parts[n]; }

    HsFixture fx;
    HMODULE library = nullptr;
    BenchApp* app = nullptr;
    CWnd frame;
    CListCtrl list;
    std::map<int, HsDocument*> parts;
};

Session& TheSession() {
    static Session* session = new Session;
    return *session;
}

// Kind 1 and distance 1 equal to 1 mm; nothing else asked.
void SetCriteria(nrChamferList& chamfers) {
    auto* c = static_cast<modKvChamfer*>(chamfers.criteria->GetAdapter());
    for (auto set : {&modKvChamfer::SetAngle, &modKvChamfer::SetDistance2, &modKvChamfer::SetVertexDistance1,
                     &modKvChamfer::SetVertexDistance2, &modKvChamfer::SetVertexDistance3})
        (c->*set)(modParam<double>(0.0, 0));
    for (auto set : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
        (c->*set)(modParam<bool>(false, 0));
    c->SetChamferType(modParam<int>(1, 3));
    c->SetDistance1(modParam<double>(0.001, 3));
}

void BM_Find(benchmark::State& state) {
    Session& s = TheSession();
    const int n = int(state.range(0));
    s.Activate(n);
    nrChamferList chamfers;
    chamfers.SetUpColumns(&s.list);
    SetCriteria(chamfers);
    int rows = 0;
    for (auto _ : state) {
        chamfers.Find(&s.list, true, true);
        rows = s.list.GetItemCount();
        state.PauseTiming();
        s.list.DeleteAllItems();
        chamfers.DeleteFoundFeatures();
        HsAudit::Instance().Sweep();
        state.ResumeTiming();
    }
    state.counters["features"] = n;
    state.counters["rows"] = rows;
}

template <class I, class Get> void Read(I* data, Get get, double* sink) {
    double v = 0.0;
    (data->*get)(&v);
    *sink += v;
}

// Every feature's type, status and definition; a chamfer's every value.
void BM_Walk(benchmark::State& state) {
    Session& s = TheSession();
    const int n = int(state.range(0));
    s.Activate(n);
    IKvModelDoc* doc = s.Doc(n);
    double sink = 0.0;
    for (auto _ : state) {
        IFeature* feature = nullptr;
        doc->GetFirstFeature(&feature);
        while (feature) {
            BSTR type = nullptr;
            feature->GetTypeName(&type);
            const bool chamfer = type && std::wstring(type) == L"Chamfer";
            SysFreeString(type);
            LONG status = -1;
            feature->GetStatus(&status);
            IDispatch* definition = nullptr;
            feature->GetDefinition(&definition);
            if (definition && chamfer) {
                IKvChamferData* data = nullptr;
                definition->QueryInterface(IID_IKvChamferData, reinterpret_cast<void**>(&data));
                if (data) {
                    LONG kind = 0;
                    data->GetType(&kind);
                    Read(data, &IKvChamferData::GetAngle, &sink);
                    for (LONG i = 0; i < 2; ++i) {
                        double v = 0.0;
                        data->GetDistance(i, &v);
                        sink += v + kind;
                    }
                    for (LONG i = 0; i < 3; ++i) {
                        double v = 0.0;
                        data->GetVertexDistance(i, &v);
                        sink += v;
                    }
                    IKvChamferDataEx* ex = nullptr;
                    data->QueryInterface(IID_IKvChamferDataEx, reinterpret_cast<void**>(&ex));
                    if (ex) {
                        VARIANT_BOOL flag = 0;
                        ex->GetEqualDistance(&flag);
                        ex->GetParam9(&flag);
                        ex->GetParam10(&flag);
                        ex->Release();
                    }
                    data->Release();
                }
            }
            if (definition) definition->Release();
            IFeature* next = nullptr;
            feature->GetNextFeature(&next);
            feature->Release();
            feature = next;
        }
        state.PauseTiming();
        HsAudit::Instance().Sweep();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["features"] = n;
}

// Five repetitions each: the summary compares medians.
BENCHMARK(BM_Find)->Arg(1000)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk)->Arg(1000)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (int n : {1000, 10000}) {
        const std::string find = "BM_Find/" + std::to_string(n), walk = "BM_Walk/" + std::to_string(n);
        if (!summary.Has(find) || !summary.Has(walk)) continue;
        std::printf("Find/walk N=%d: %.2f\n", n, summary.MedianCpu(find) / summary.MedianCpu(walk));
    }
    if (summary.Has("BM_Find/1000") && summary.Has("BM_Find/10000"))
        std::printf("Find 10k/1k: %.2f (target <= 11)\n",
                    summary.MedianCpu("BM_Find/10000") / summary.MedianCpu("BM_Find/1000"));
    benchmark::Shutdown();
    return 0;
}
