// Every host call of a suppress and an unsuppress run in an assembly made to fail in
// turn: a part used by two components, its holes found through the component walk and
// applied as the Simplify page applies them (a new configuration, the components
// switched to derived ones, the suppress run, the run's last call). After each run: no
// crash, a clean reference audit, the part's own configurations untouched, and each
// row the run reports done carrying its whole change.
#include "FaultSweep.h"

#include <clocale>
#include <memory>

#include "addin/nrResourceGuard.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "lists/nrFeatureList.h"
#include "model/TextLookup.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetConfigurationName.h"
#include "ui/sheet/SheetGlobals.h"
#include "ui/sheet/SimplifyPageChoices.h"
#include "support/ListPartTest.h"

namespace {

const wchar_t* const kFeatures[] = {L"Hole1", L"Pad2", L"Pocket3", L"WizardHole4"};
const wchar_t* const kOwnConfigurations[] = {L"Default", L"Alt"};

// The add-in's application on a simulated host with Block.krvprt (a simple hole, a pad,
// a pocket and a wizard hole; configurations Default and Alt) used by Block-1 and
// Block-2 of the active assembly Top.krvasm, its handler current, and a report list
// with the status column (see AssemblyHandler and AssemblyRoads).
struct AssemblyWorld {
    AssemblyWorld() {
        library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
        app = new UiPartApp(library);
        app->Connect(fx->App().Hand<IKvApp>());
        InitEnumTextTables();
        ResetProgressReporter();
        frame.CreateEx(0, L"KvListFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, 0);
        list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 800, 300), &frame, 100);
        for (int i = 0; i < 6; ++i)
            list.InsertColumn(i, L"", LVCFMT_LEFT, 100);
        {
            nrResourceGuard guard;
            list.InsertColumn(6, LoadResString(2712), LVCFMT_LEFT, 100);
        }
        HsSmallFeatureBlock::Options o;
        using Kind = HsSmallFeatureBlock::Kind;
        o.kinds = {Kind::SimpleHole, Kind::Pad, Kind::Pocket, Kind::WizardHole};
        o.size = 0.5;
        o.depth = 0.5;
        block = HsSmallFeatureBlock::Open(*fx, L"C:\\a\\Block.krvprt", 4, o);
        block->AddConfig(L"Alt");
        top = fx->OpenAssembly(L"C:\\a\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\a\\Block.krvprt").Component(L"Block-2", L"C:\\a\\Block.krvprt");
        });
        handler = dynamic_cast<nrqoxKvAssemblyDoc*>(app->RefreshActiveDoc());
        SimplifyPageState page;
        page.open = true;
        page.kinds = {false, false, false, true}; // holes only
        page.configurationName = L"Light";
        SetSimplifyPageState(page);
        sheet = std::make_unique<CMyPropertySheet>();
        g_commandSheet = sheet.get();
        SetSheetConfigurationName(L"Light");
    }
    ~AssemblyWorld() {
        list.DeleteAllItems();
        if (handler) handler->ClearResults();
        sheet.reset();
        g_commandSheet = nullptr;
        SetSheetConfigurationName(CString());
        ResetSimplifyPageState();
        if (app) app->SetAssemblyMode(false);
        ResetProgressReporter();
        std::setlocale(LC_ALL, "C");
        if (app && GetAddinApp() == app) app->OnAppClose();
        fx.reset();
        HsControlRegistry::Clear();
        KvResetWindows();
        KvAfxResetResourceHandle();
        if (library) FreeLibrary(library);
    }
    // The rows of both components' holes, as the page's search shows them.
    void Collect() {
        ASSERT_NE(handler, nullptr);
        app->SetAssemblyMode(true);
        handler->ClearResults();
        list.DeleteAllItems();
        handler->SetMateProtection(0);
        ASSERT_TRUE(handler->HasContent());
        handler->CollectComponents();
        handler->ShowResults(&list);
        ASSERT_EQ(list.GetItemCount(), 4);
    }
    // What the run must leave as it is: each feature in the part's own configurations.
    void Snapshot() {
        for (const wchar_t* feature : kFeatures)
            own[feature] = Suppression(feature);
    }
    // The page's apply step on all rows.
    void Apply(bool suppress) {
        if (!handler->CreateSimplifiedConfig()) return;
        handler->GetDistinctParts().RemoveAll();
        nrFeatureList* features = handler->GetCurrentList();
        // A component left unswitched stops the run before anything is suppressed.
        if (!features->SuppressInAssemblyContext(suppress, &list, true)) {
            app->FinishAssemblyRun(handler);
            return;
        }
        int suppressed = 0, unsuppressed = 0;
        features->CountStatusCells(&list, 2, &suppressed, &unsuppressed);
        handler->SetSuppressedCount(suppressed);
        features->RunSuppress(suppress, &list, true);
        app->FinishAssemblyRun(handler);
    }
    // A feature's suppression in each of the part's configurations.
    std::map<std::wstring, bool> Suppression(const std::wstring& feature) const {
        std::map<std::wstring, bool> states;
        for (const std::wstring& configuration : block->ConfigNames())
            states[configuration] = block->FindFeatureByName(feature.c_str())->IsSuppressedIn(configuration.c_str());
        return states;
    }
    std::wstring Text(int row, int column) { return list.GetItemText(row, column).GetString(); }

    KvScriptedUiDriver ui;
    KvUiDriverScope scope{ui};
    std::unique_ptr<HsFixture> fx = std::make_unique<HsFixture>();
    HMODULE library = nullptr;
    UiPartApp* app = nullptr;
    CWnd frame;
    CListCtrl list;
    HsDocument* block = nullptr;
    HsDocument* top = nullptr;
    nrqoxKvAssemblyDoc* handler = nullptr;
    std::unique_ptr<CMyPropertySheet> sheet;
    std::map<std::wstring, std::map<std::wstring, bool>> own;
};

// The CI default: about one pair in six, every operation's first call always.
constexpr int kAssemblyStride = 6;

} // namespace

TEST(FaultSweep, SuppressAndUnsuppressInAnAssemblyChangeEachFeatureWhollyOrNotAtAll) {
    for (bool suppress : {true, false}) {
        const wchar_t* const done = suppress ? L"Suppressed" : L"Unsuppressed";
        const SweepScenario<AssemblyWorld> scenario{
            suppress ? "suppress in an assembly" : "unsuppress in an assembly",
            [suppress](AssemblyWorld& w) {
                w.Collect();
                // The unsuppress run starts from the found holes suppressed everywhere,
                // as their rows then show.
                if (!suppress) {
                    for (const wchar_t* hole : {L"Hole1", L"WizardHole4"})
                        for (const wchar_t* configuration : kOwnConfigurations)
                            w.block->FindFeatureByName(hole)->SetSuppressedIn(configuration, true);
                    w.handler->GetCurrentList()->UpdateStatusColumn(&w.list);
                }
                for (int row = 0; row < 4; ++row)
                    ASSERT_EQ(w.Text(row, 6), suppress ? L"Unsuppressed" : L"Suppressed");
                w.Snapshot();
            },
            [suppress](AssemblyWorld& w) { w.Apply(suppress); },
            [suppress, done](AssemblyWorld& w, const SweepPair* armed) {
                ASSERT_EQ(w.list.GetItemCount(), 4);
                // The part's own configurations are never touched, nor are the features
                // that are not candidates anywhere.
                for (const wchar_t* feature : kFeatures) {
                    SCOPED_TRACE(std::wstring(feature));
                    const auto now = w.Suppression(feature);
                    for (const wchar_t* configuration : kOwnConfigurations)
                        EXPECT_EQ(now.at(configuration), w.own[feature].at(configuration)) << configuration;
                    if (std::wstring(feature) == L"Pad2" || std::wstring(feature) == L"Pocket3") {
                        for (const auto& [configuration, suppressed] : now)
                            EXPECT_FALSE(suppressed) << configuration;
                    }
                }
                // A row the run reports done carries its whole change: its feature in
                // the state asked for in the row's configuration, and the component
                // switched to that configuration. (Rows start with the other state, so
                // a done text is always this run's report.)
                int reported = 0;
                for (int row = 0; row < 4; ++row) {
                    const std::wstring component = w.Text(row, 0), feature = w.Text(row, 1), status = w.Text(row, 6);
                    SCOPED_TRACE(component + L" " + feature + L" " + status);
                    const int key = static_cast<int>(w.list.GetItemData(row));
                    const CString configuration = w.handler->GetCandidateConfiguration(key);
                    if (status != done) continue;
                    ++reported;
                    ASSERT_FALSE(configuration.IsEmpty());
                    EXPECT_EQ(w.block->FindFeatureByName(feature.c_str())->IsSuppressedIn(configuration.GetString()), suppress);
                    EXPECT_EQ(w.top->FindComponentByPath(component.c_str())->Configuration(),
                              std::wstring(configuration.GetString()));
                }
                if (armed) return;
                EXPECT_EQ(reported, 4);
                EXPECT_EQ(w.top->ActiveConfigName(), L"Light");
                EXPECT_EQ(w.top->FindComponentByPath(L"Block-1")->Configuration(), L"Light");
                EXPECT_EQ(w.top->FindComponentByPath(L"Block-2")->Configuration(), L"Simplified_1");
                EXPECT_TRUE(w.ui.MessageBoxes().empty());
            }};
        EXPECT_GT(FaultSweep<AssemblyWorld>::Run(scenario, SweepStride(kAssemblyStride)), 0);
    }
}
