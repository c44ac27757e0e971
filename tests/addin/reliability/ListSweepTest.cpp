// Every host call of a Find, a Modify (one of whose features the host refuses to
// rebuild, so that its rollback runs), a Suppress and an unsuppress through the chamfer
// list made to fail in turn: no crash, a clean reference audit, and after a Modify each
// feature either as it was or with the whole change, the change reported only where it
// was made.
#include "FaultSweep.h"

#include <clocale>
#include <memory>

#include "adapters/modKvChamfer.h"
#include "lists/nrChamferList.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"

namespace {

// The fixture's chamfer values and criteria, for worlds that are not tests.
struct ChamferFixtures : ListPartTest {
    using ListPartTest::AskAnyChamfer;
    using ListPartTest::Chamfer;
};

class CommonRunChamferList : public nrChamferList {
public:
    void ModifySelected(CListCtrl* list) override { RunModify<modChamfer>(list, false); }
    void ModifyAll(CListCtrl* list) override { RunModify<modChamfer>(list, true); }
};

const wchar_t* const kNames[] = {L"C1", L"C2", L"C3"};

// The add-in's application on a simulated host with a part of three chamfers, active,
// and a report list (see ListPartTest).
struct ListWorld {
    ListWorld() {
        library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
        app = new UiPartApp(library);
        app->Connect(fx->App().Hand<IKvApp>());
        InitEnumTextTables();
        ResetProgressReporter();
        frame.CreateEx(0, L"KvListFrame", L"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 500, nullptr, 0);
        list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 800, 300), &frame, 100);
        part = fx->OpenPart(L"C:\\models\\List.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Default");
            p.Feature(L"C1", L"Chamfer", ChamferFixtures::Chamfer(1, 0.001));
            // Two sizes: the replacement's second size is one the host refuses for it.
            p.Feature(L"C2", L"Chamfer", ChamferFixtures::Chamfer(2, 0.002));
            p.Feature(L"C3", L"Chamfer", ChamferFixtures::Chamfer(1, 0.003));
        });
        app->RefreshActiveDoc();
        chamfers->SetUpColumns(&list);
        ChamferFixtures::AskAnyChamfer(chamfers->criteria);
        for (const wchar_t* name : kNames)
            before.push_back(part->FindFeatureByName(name)->Values().All());
    }
    ~ListWorld() {
        chamfers.reset();
        ResetProgressReporter();
        std::setlocale(LC_ALL, "C");
        if (app && GetAddinApp() == app) app->OnAppClose();
        fx.reset();
        HsControlRegistry::Clear();
        KvResetWindows();
        KvAfxResetResourceHandle();
        if (library) FreeLibrary(library);
    }
    // Every value but the sizes left alone: distance 1 set to 5 mm, distance 2 to one
    // that only a two-size chamfer reads, and refuses.
    void SetReplacement() {
        auto* r = static_cast<modKvChamfer*>(chamfers->replacement->GetAdapter());
        r->SetChamferType(modParam<int>(1, 7));
        for (auto set : {&modKvChamfer::SetAngle, &modKvChamfer::SetVertexDistance1,
                         &modKvChamfer::SetVertexDistance2, &modKvChamfer::SetVertexDistance3})
            (r->*set)(modParam<double>(0.0, 7));
        for (auto set : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
            (r->*set)(modParam<bool>(false, 7));
        r->SetDistance1(modParam<double>(0.005, 3));
        r->SetDistance2(modParam<double>(-0.001, 3));
    }
    std::wstring Status(int row) { return list.GetItemText(row, 7).GetString(); }

    KvScriptedUiDriver ui;
    KvUiDriverScope scope{ui};
    std::unique_ptr<HsFixture> fx = std::make_unique<HsFixture>();
    HMODULE library = nullptr;
    UiPartApp* app = nullptr;
    HsDocument* part = nullptr;
    CWnd frame;
    CListCtrl list;
    std::unique_ptr<CommonRunChamferList> chamfers = std::make_unique<CommonRunChamferList>();
    std::vector<std::map<std::string, HsValue>> before;
};

} // namespace

TEST(FaultSweep, FindThroughAListSurvivesEveryFailedHostCall) {
    const SweepScenario<ListWorld> scenario{
        "find through a list", nullptr, [](ListWorld& w) { w.chamfers->Find(&w.list, true, true); },
        [](ListWorld& w, const SweepPair* armed) {
            // A feature the host could not describe is passed over, never shown twice.
            EXPECT_LE(w.chamfers->found.GetSize(), 3);
            EXPECT_EQ(w.list.GetItemCount(), w.chamfers->found.GetSize());
            if (!armed) {
                EXPECT_EQ(w.chamfers->found.GetSize(), 3);
            }
        }};
    FaultSweep<ListWorld>::Run(scenario, SweepStride(1));
}

TEST(FaultSweep, ModifyThroughAListChangesEachFeatureWhollyOrNotAtAll) {
    const SweepScenario<ListWorld> scenario{
        "modify through a list",
        [](ListWorld& w) {
            w.chamfers->Find(&w.list, true, true);
            w.SetReplacement();
        },
        [](ListWorld& w) { w.chamfers->ModifyAll(&w.list); },
        [](ListWorld& w, const SweepPair* armed) {
            // The run without a fault gives each feature's whole change.
            static std::vector<std::map<std::string, HsValue>> whole(3);
            ASSERT_EQ(w.chamfers->found.GetSize(), 3);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(std::wstring(kNames[i]));
                const auto& now = w.part->FindFeatureByName(kNames[i])->Values().All();
                if (!armed) {
                    whole[i] = now;
                    EXPECT_EQ(now == w.before[i], i == 1) << "only the refused feature is left as it was";
                    continue;
                }
                const bool unchanged = now == w.before[i], changed = now == whole[i] && !unchanged;
                EXPECT_TRUE(unchanged || changed) << "a feature left half-changed";
                if (w.Status(i) == L"Modified") {
                    EXPECT_TRUE(changed);
                }
                if (changed && w.Status(i) != L"Modified") {
                    EXPECT_FALSE(w.ui.MessageBoxes().empty());
                }
            }
            if (!armed) {
                EXPECT_EQ(w.ui.MessageBoxes().size(), 1u) << "the failed rebuild is told";
            }
        }};
    FaultSweep<ListWorld>::Run(scenario, SweepStride(1));
}

TEST(FaultSweep, SuppressAndUnsuppressThroughAListSurviveEveryFailedHostCall) {
    for (bool suppress : {true, false}) {
        const SweepScenario<ListWorld> scenario{
            suppress ? "suppress through a list" : "unsuppress through a list",
            [suppress](ListWorld& w) {
                if (!suppress)
                    for (const wchar_t* name : kNames)
                        w.part->FindFeatureByName(name)->SetSuppressedIn(L"Default", true);
                w.chamfers->Find(&w.list, true, true);
            },
            [suppress](ListWorld& w) {
                w.chamfers->PrepareSuppress(&w.list, suppress, true);
                w.chamfers->RunSuppress(suppress, &w.list, true);
            },
            [suppress](ListWorld& w, const SweepPair* armed) {
                if (armed) return;
                for (const wchar_t* name : kNames)
                    EXPECT_EQ(w.part->FindFeatureByName(name)->IsSuppressedIn(L"Default"), suppress);
            }};
        FaultSweep<ListWorld>::Run(scenario, SweepStride(1));
    }
}
