// Every host call of a Find, a Modify, a Suppress and an unsuppress worked through the
// command sheet as the user works it (the category and type chosen in the page's combos,
// the find dialog confirmed, Run, the page's buttons) made to fail in turn: no crash, a
// clean reference audit, a found list that never shows a feature twice nor one of
// another type, and after a Modify or Suppress each feature either as it was or with the
// whole change, a row's status never claiming what the host does not have.
#include "FaultSweep.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <memory>
#include <set>

#include "adapters/modKvChamfer.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "hostsim/HsDocument.h"
#include "hostsim/HsSketch.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "lists/extrude/ExtrudeFixture.h"
#include "lists/nrChamferList.h"
#include "mfc/KvUiUser.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/MyListCtrl.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

// The fixture's chamfer values, for worlds that are not tests.
struct SheetChamferFixtures : ListPartTest {
    using ListPartTest::Chamfer;
};

enum { kFind = 0, kModify = 1, kSuppress = 2 };
enum { kCategory = 596, kType = 1087, kParameters = 1019, kRun = 1234, kRefresh = 1235 };

// The add-in's application on a simulated host with the English language library, a
// part of the caller's features active in millimetres with no question before a
// suppression, and the command sheet as a command opens it (see SearchPagesTest).
struct SheetWorld {
    explicit SheetWorld(std::function<void(HsPartBuilder&)> build) {
        g_stopRequested = 0;
        g_runCancelled = 0;
        library = LoadLibraryW(BuildPath("addin/lang/english/QuonixKvResu.dll").c_str());
        app = new UiPartApp(library);
        app->Connect(fx->App().Hand<IKvApp>());
        InitEnumTextTables();
        ResetProgressReporter();
        part = fx->OpenPart(L"C:\\models\\Sheet.krvprt", [&](HsPartBuilder& p) {
            p.Config(L"Default");
            build(p);
        });
        part->IntPrefs()[47] = 0; // millimetres
        part->IntPrefs()[49] = 2;
        part->BoolPrefs()[HsDocOption::kOptionPref] = true;
        app->RefreshActiveDoc();
    }
    ~SheetWorld() {
        if (g_commandSheet) g_commandSheet->DestroyWindow();
        g_stopRequested = 0;
        g_runCancelled = 0;
        ResetProgressReporter();
        std::setlocale(LC_ALL, "C");
        if (app && GetAddinApp() == app) app->OnAppClose();
        fx.reset();
        owned.clear();
        HsControlRegistry::Clear();
        KvResetWindows();
        nrResourceGuard::ResetFirstSaved();
        KvAfxResetResourceHandle();
        if (library) FreeLibrary(library);
    }

    // The sheet opened on a page, as the Find, Modify or Suppress command opens it.
    void Open(int page) { ShowCommandSheet(page); }
    CMyPropertySheet* Sheet() const { return g_commandSheet; }
    CPropertyPage* Page(int page) const {
        return page == kFind ? static_cast<CPropertyPage*>(&Sheet()->m_findPage)
               : page == kModify ? static_cast<CPropertyPage*>(&Sheet()->m_replacePage)
                                 : static_cast<CPropertyPage*>(&Sheet()->m_suppPage);
    }
    HWND Item(int page, int id) const {
        return Sheet() ? KvUiUser::FindControl(Page(page)->GetSafeHwnd(), id) : nullptr;
    }
    HWND SheetControl(int id) const {
        return Sheet() ? KvUiUser::FindControl(Sheet()->GetSafeHwnd(), id) : nullptr;
    }
    HWND List() const { return Sheet() ? Sheet()->m_listCtrl->GetSafeHwnd() : nullptr; }
    // The found list's cells of one column, row by row.
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> texts;
        if (!Sheet()) return texts;
        for (int i = 0; i < Sheet()->m_listCtrl->GetItemCount(); ++i)
            texts.emplace_back(Sheet()->m_listCtrl->GetItemText(i, column).GetString());
        return texts;
    }
    // The next modal dialog confirmed as it opens, with script's entries first.
    void Answer(std::function<void(HWND)> script = nullptr) {
        ui.QueueDialogScript([script](HWND dialog) {
            if (script) script(dialog);
            KvUiUser::EndDialog(dialog, IDOK);
        });
    }
    // Category and type chosen on the page, the find dialog confirmed (where the type
    // has one) and Run pressed. A control the run left disabled is passed by.
    void Search(int page, int category, int type, std::function<void(HWND)> conditions = nullptr) {
        KvUiUser::SelectComboItem(Item(page, kCategory), category);
        KvUiUser::SelectComboItem(Item(page, kType), type);
        if (KvUiUser::IsUsable(Item(page, kParameters))) {
            Answer(conditions);
            KvUiUser::Click(Item(page, kParameters));
            // A dialog that did not come leaves no script for the next one.
            if (ui.PendingDialogScripts()) ui.Clear();
        }
        KvUiUser::Click(SheetControl(kRun));
    }
    bool Suppressed(const std::wstring& name) const {
        return part->FindFeatureByName(name.c_str())->IsSuppressedIn(L"Default");
    }
    std::map<std::string, HsValue> Values(const std::wstring& name) const {
        return part->FindFeatureByName(name.c_str())->Values().All();
    }
    std::size_t Boxes() const { return ui.MessageBoxes().size(); }

    // Reference geometry the pattern values point at, alive until the host is gone.
    IDispatch* Axis(double x, double y, double z) {
        owned.push_back(HsMakeOwned<HsRefAxis>(L"Axis" + std::to_wstring(owned.size()),
                                               std::array<double, 6>{0, 0, 0, x, y, z}));
        return static_cast<IRefAxis*>(static_cast<HsRefAxis*>(owned.back().get()));
    }
    IDispatch* Plane() {
        owned.push_back(HsMakeOwned<HsRefPlane>(L"Plane" + std::to_wstring(owned.size()),
                                                std::array<double, 9>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
        return static_cast<IRefPlane*>(static_cast<HsRefPlane*>(owned.back().get()));
    }

    KvScriptedUiDriver ui;
    KvUiDriverScope scope{ui};
    std::vector<HsOwned<HsObject>> owned;
    std::unique_ptr<HsFixture> fx = std::make_unique<HsFixture>();
    HMODULE library = nullptr;
    UiPartApp* app = nullptr;
    HsDocument* part = nullptr;
};

// ---------------------------------------------------------------------------------------
// Find: one feature of every type the sheet offers.

struct SheetType {
    int category, position; // in the page's combos
    std::vector<std::wstring> features;
    std::function<void(HWND)> conditions = nullptr; // entered in the find dialog
};

// Types into an edit of the dialog and moves the focus on, so that it validates.
std::function<void(HWND)> Enter(std::vector<std::pair<int, const wchar_t*>> entries) {
    return [entries](HWND dialog) {
        for (const auto& [id, text] : entries) {
            KvUiUser::TypeText(KvUiUser::FindControl(dialog, id), text);
            KvUiUser::Focus(KvUiUser::FindControl(dialog, IDCANCEL));
        }
    };
}

// The sheet's types in combo order with the features of each in the part below.
const std::vector<SheetType>& SheetTypes() {
    static const std::vector<SheetType> types = {
        {0, 0, {L"Boss1"}},        {0, 1, {L"Revolve1"}},      {0, 2, {L"Sweep1"}},
        {0, 3, {L"Loft1"}},        {1, 0, {L"Cut1"}},          {1, 1, {L"RevCut1"}},
        {1, 2, {L"SweepCut1"}},    {1, 3, {L"LoftCut1"}},      {2, 0, {L"Hole1"}},
        {2, 1, {L"WizardHole1"}},  {2, 2, {L"Fillet1"}},       {2, 3, {L"VarFillet1"}, Enter({{402, L"1.5"}, {413, L"0.5"}})},
        {2, 4, {L"Chamfer1"}},     {2, 5, {L"Draft1"}},        {2, 6, {L"Rib1"}},
        {2, 7, {L"Dome1"}},        {2, 8, {L"Shell1"}},        {2, 9, {L"Scale1"}},
        {3, 0, {L"LPattern1"}},    {3, 1, {L"CirPattern1"}},   {3, 2, {L"CurvePattern1"}},
        {3, 3, {L"Mirror1", L"MirrorBody1"}},                  {3, 4, {L"TablePattern1"}},
        {3, 5, {L"SketchPattern1"}},
    };
    return types;
}

// A feature of each type, with the values of the list tests' fixtures (the chamfer
// the patterns' seed).
void BuildEveryType(SheetWorld& w, HsPartBuilder& p) {
        HsValues boss = Extrude({});
        boss.Set("Flag4", true); // a boss, as the find dialog asks
        p.Feature(L"Boss1", L"Boss", boss);
        p.Feature(L"Chamfer1", L"Chamfer", SheetChamferFixtures::Chamfer(1, 0.001));
        IDispatch* seed = static_cast<IFeature*>(p.Last());
        p.Feature(L"Cut1", L"Cut", Extrude({}));
        const auto revolve = [](bool boss) {
            return HsValues{{"Param1", LONG(0)}, {"Param2", boss},          {"Thin", false},
                            {"Param5", false},   {"Param6", true},          {"Angle1", 1.0},
                            {"Angle2", 0.5},     {"ThinType", LONG(0)},     {"ThinThickness1", 0.001},
                            {"ThinThickness2", 0.002}, {"AxisType", LONG(5)}};
        };
        p.Feature(L"Revolve1", L"Revolution", revolve(true));
        p.Feature(L"RevCut1", L"RevCut", revolve(false));
        const auto sweep = [](bool boss) {
            return HsValues{{"Param12", boss},          {"ControlCode", LONG(1)}, {"StartConstraint", LONG(0)},
                            {"EndConstraint", LONG(1)}, {"Param4", true},         {"Param5", false},
                            {"Param14", true},          {"Thin", false},          {"ThinType", LONG(0)},
                            {"Thickness1", 0.0},        {"Thickness2", 0.0}};
        };
        p.Feature(L"Sweep1", L"Sweep", sweep(true));
        p.Feature(L"SweepCut1", L"SweepCut", sweep(false));
        const auto loft = [](bool boss) {
            return HsValues{{"Boss", boss},           {"Thin", false},      {"ThinType", LONG(0)},
                            {"Thickness1", 0.001},    {"Thickness2", 0.001}, {"StartConstraint", LONG(0)},
                            {"StartFactor", 1.0},     {"EndConstraint", LONG(0)}, {"EndFactor", 1.0},
                            {"Profiles", std::vector<IDispatch*>{}}};
        };
        p.Feature(L"Loft1", L"Blend", loft(true));
        p.Feature(L"LoftCut1", L"BlendCut", loft(false));
        p.Feature(L"Hole1", L"SketchHole",
                  {{"Depth", 0.01}, {"Diameter", 0.005}, {"DraftAngle", 0.0}, {"Flag4", false},
                   {"DraftFlag", false}, {"EndCondition", LONG(0)}, {"Flag7", false}, {"Flag8", false}});
        HsValues wizard{{"Type", LONG(0)},   {"EndCondition", LONG(0)}, {"Text1", L"M5"},
                        {"Text2", L"Normal"}, {"Text3", L"Socket"},      {"CountersinkCode", LONG(1)},
                        {"TapCode", LONG(2)}};
        for (const char* key : {"Diameter", "HoleDiameter", "ThruHoleDiameter", "TapDrillDiameter"})
            wizard.Set(key, 0.005);
        for (const char* key : {"Depth", "HoleDepth", "ThruHoleDepth", "TapDrillDepth"})
            wizard.Set(key, 0.02);
        p.Feature(L"WizardHole1", L"HoleWzd", wizard);
        p.Feature(L"Fillet1", L"Fillet",
                  {{"Kind", LONG(0)}, {"Radius", 0.002}, {"Param3", LONG(2)}, {"MultiRadius", false},
                   {"Param7", true}, {"Param8", true}, {"Param9", true}, {"Param10", false},
                   {"Param11", false}, {"Param12", LONG(0)}, {"Items", HsLocators{}},
                   {"ItemRadii", std::vector<double>{}}});
        p.Feature(L"VarFillet1", L"VarFillet",
                  {{"Param2", LONG(1)}, {"Param3", LONG(1)}, {"Param7", true},
                   {"Items", HsLocators{HsFixtures::EdgeAt(0, 0, 0.03)}},
                   {"Ends1", HsLocators{HsFixtures::VertexAt(0, 0, 0)}},
                   {"Ends2", HsLocators{HsFixtures::VertexAt(0, 0, 0.06)}},
                   {"Radii1", std::vector<double>{0.001}}, {"Radii2", std::vector<double>{0.002}}});
        p.Feature(L"Draft1", L"Draft",
                  {{"Kind", LONG(0)}, {"Kind3Option", LONG(5)}, {"Kind1Flag", true}, {"Option", LONG(2)},
                   {"Flag", true}, {"Angle", 0.05}});
        p.Feature(L"Rib1", L"Rib",
                  {{"Flag1", false}, {"Flag2", true}, {"Flag3", false}, {"Flag4", false}, {"Flag5", true},
                   {"DraftAngle", 0.0}, {"Thickness", 0.002}, {"Param8", LONG(0)}, {"Param9", LONG(1)}});
        p.Feature(L"Dome1", L"Dome", {{"Param1", true}, {"Param2", false}, {"Distance", 0.002}});
        p.Feature(L"Shell1", L"Shell",
                  {{"Thickness", 0.001}, {"Param2", LONG(1)},
                   {"Faces", HsLocators{HsFixtures::FaceAt(0.05, 0.04, 0.06)}}, {"ThicknessFaces", HsLocators{}},
                   {"FaceThicknesses", std::vector<double>{}}});
        p.Feature(L"Scale1", L"Scale",
                  {{"Uniform", true}, {"Factor1", 2.0}, {"Factor2", 2.0}, {"Factor3", 2.0}, {"ScaleAbout", LONG(1)}});
        const auto seeded = [seed](HsValues values) {
            values.Set("SeedFeatures", std::vector<IDispatch*>{seed});
            values.Set("SeedFaces", HsLocators{});
            values.Set("Bodies", HsLocators{});
            return values;
        };
        p.Feature(L"LPattern1", L"LPattern",
                  seeded({{"Param3", false}, {"Param4", false}, {"Skipped", std::vector<LONG>{}},
                          {"Direction1Kind", LONG(0)}, {"Direction1", w.Axis(1, 0, 0)}, {"Count1", LONG(3)},
                          {"Param9", false}, {"Spacing1", 0.01}, {"Direction2Kind", LONG(0)},
                          {"Direction2", w.Axis(0, 1, 0)}, {"SecondDirection", false}, {"Count2", LONG(1)},
                          {"Param10", false}, {"Spacing2", 0.0}, {"Param22", false}}));
        p.Feature(L"CirPattern1", L"CirPattern",
                  seeded({{"Param3", false}, {"Param4", false}, {"Param5", false}, {"Param6", false},
                          {"AxisKind", LONG(0)}, {"Axis", w.Axis(0, 0, 1)}, {"Count", LONG(4)}, {"Angle", 1.0},
                          {"Skipped", std::vector<LONG>{}}}));
        p.Feature(L"CurvePattern1", L"CurvePattern",
                  seeded({{"Skipped", std::vector<LONG>{}}, {"Param4", false}, {"Param5", false},
                          {"Param6", false}, {"Count1", LONG(3)}, {"Param8", false}, {"Spacing1", 0.01},
                          {"Param10", LONG(0)}, {"Param11", LONG(1)}, {"SecondDirection", false},
                          {"Param12", false}, {"Count2", LONG(1)}, {"Param14", false}, {"Spacing2", 0.01},
                          {"Param16", true}}));
        HsFeature* curved = p.Last();
        p.ProfileSketch(L"Path", [curved](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
            HsCurveData line;
            line.points = {{0, 0, 0}, {0.1, 0, 0}};
            auto* curve = static_cast<IDispatch*>(static_cast<IKvSketchCurve*>(s.AddCurve(line)));
            curved->Values().Set("Curve1", curve);
            curved->Values().Set("Curve2", curve);
        });
        p.Feature(L"Mirror1", L"MirrorPattern",
                  seeded({{"Param3", false}, {"MirrorReferenceKind", LONG(1)}, {"MirrorReference", w.Plane()}}));
        p.Feature(L"MirrorBody1", L"MirrorSolid",
                  {{"Param3", false}, {"Param4", false}, {"MirrorReference", w.Plane()}});
        p.Feature(L"TablePattern1", L"TablePattern",
                  seeded({{"Param3", true}, {"Param4", false}, {"ReferenceKind", LONG(2)},
                          {"FirstPoint", std::vector<double>{0, 0, 0}},
                          {"PointValues", std::vector<double>{0.01, 0, 0, 0.02, 0, 0}}}));
        p.Feature(L"SketchPattern1", L"SketchPattern",
                  seeded({{"Param4", false}, {"ReferenceFlag", false}, {"ReferenceKind", LONG(1)},
                          {"Triple", std::vector<double>{0.01, 0.02, 0.03}}}));
        HsFeature* driven = p.Last();
        p.ProfileSketch(L"Points", [](HsSketch& s) {
            for (double x : {0.0, 0.01, 0.02})
                s.AddPoint({x, 0, 0});
        });
        auto* sketch = dynamic_cast<HsSketch*>(static_cast<IUnknown*>(p.Last()->SpecificObject()));
        driven->AddSubObject(false, static_cast<ISketch*>(sketch));
}

// The first feature a 100 x 80 x 60 mm box, the others rebuilding without changing it,
// so the edges, vertices and faces their values name are where the locators find them
// (see ListBoxPartTest).
struct FindWorld : SheetWorld {
    FindWorld() : SheetWorld([this](HsPartBuilder& p) { BuildEveryType(*this, p); }) {
        std::vector<HsBrepStep> steps{{L"Boss1", HsBrepSteps::Box(0.1, 0.08, 0.06)}};
        for (const SheetType& type : SheetTypes())
            for (const std::wstring& name : type.features)
                if (name != L"Boss1") steps.push_back({name, [](HsStepContext&) { return true; }});
        part->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::move(steps)));
    }

    // Each type searched in turn on the Find page, its found names kept, the sheet
    // refreshed for the next.
    void Run() {
        Open(kFind);
        for (const SheetType& type : SheetTypes()) {
            Search(kFind, type.category, type.position, type.conditions);
            found.push_back(Column(0));
            KvUiUser::Click(SheetControl(kRefresh));
        }
    }

    std::vector<std::vector<std::wstring>> found; // each type's found names
};

void CheckFound(FindWorld& w, const SweepPair* armed) {
    ASSERT_EQ(w.found.size(), SheetTypes().size());
    for (std::size_t t = 0; t < SheetTypes().size(); ++t) {
        const SheetType& type = SheetTypes()[t];
        SCOPED_TRACE(testing::Message() << "category " << type.category << " type " << type.position);
        const std::vector<std::wstring>& rows = w.found[t];
        // A feature the host could not describe is passed over; none is shown twice,
        // none of another type.
        EXPECT_LE(rows.size(), type.features.size());
        const std::set<std::wstring> distinct(rows.begin(), rows.end());
        EXPECT_EQ(distinct.size(), rows.size()) << "a row shown twice";
        // (An empty name is a feature the host could not name.)
        for (const std::wstring& row : rows)
            if (!row.empty()) {
                EXPECT_NE(std::find(type.features.begin(), type.features.end(), row), type.features.end()) << row;
            }
        if (!armed) {
            EXPECT_EQ(std::set<std::wstring>(type.features.begin(), type.features.end()), distinct);
        }
    }
    if (!armed) {
        EXPECT_EQ(w.Boxes(), 0u);
    }
}

// ---------------------------------------------------------------------------------------
// Modify and Suppress: three chamfers found on the page.

const wchar_t* const kChamfers[] = {L"C1", L"C2", L"C3"};

// C1 and C3 one-size chamfers, C2 a two-size one: the replacement's second size is one
// the host refuses for it alone.
struct ChamferWorld : SheetWorld {
    ChamferWorld()
        : SheetWorld([](HsPartBuilder& p) {
              p.Feature(L"C1", L"Chamfer", SheetChamferFixtures::Chamfer(1, 0.001));
              p.Feature(L"C2", L"Chamfer", SheetChamferFixtures::Chamfer(2, 0.002));
              p.Feature(L"C3", L"Chamfer", SheetChamferFixtures::Chamfer(1, 0.003));
          }) {}
    // The chamfers chosen on the page and found (every chamfer asked for).
    void FindChamfers(int page) {
        Open(page);
        Search(page, 2, 4);
        ASSERT_EQ(Column(0), (std::vector<std::wstring>{L"C1", L"C2", L"C3"}));
        for (const wchar_t* name : kChamfers)
            before.push_back(Values(name));
    }
    std::vector<std::wstring> Statuses() const { return Column(7); }
    std::vector<std::map<std::string, HsValue>> before;
};

// The replacement values given through the page: a row selected, the dialog's first
// distance 5 mm; then each chamfer's own type kept and a second distance of -1 mm, which
// the dialog would not take but which stands for a value the host refuses on rebuild
// (only the two-size C2 reads it).
void ChooseReplacement(ChamferWorld& w) {
    ASSERT_TRUE(KvUiUser::ClickListItem(w.List(), 0));
    w.Answer(Enter({{159, L"5"}}));
    ASSERT_TRUE(KvUiUser::Click(w.Item(kModify, 1035)));
    auto* chamfers = dynamic_cast<nrChamferList*>(w.Sheet()->m_partHandler->GetCurrentList());
    ASSERT_NE(chamfers, nullptr);
    auto* r = static_cast<modKvChamfer*>(chamfers->replacement->GetAdapter());
    r->SetChamferType(modParam<int>(1, 7));
    r->SetDistance2(modParam<double>(-0.001, 3));
    ASSERT_TRUE(KvUiUser::IsUsable(w.Item(kModify, 1020)));
    w.ui.Clear();
}

void CheckModified(ChamferWorld& w, const SweepPair* armed) {
    // The run without a fault gives each feature's whole change.
    static std::vector<std::map<std::string, HsValue>> whole(3);
    const std::vector<std::wstring> statuses = w.Statuses();
    ASSERT_EQ(statuses.size(), 3u);
    ASSERT_EQ(w.Column(0), (std::vector<std::wstring>{L"C1", L"C2", L"C3"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::wstring(kChamfers[i]) + L" " + statuses[i]);
        const auto now = w.Values(kChamfers[i]);
        if (!armed) {
            whole[i] = now;
            EXPECT_EQ(now == w.before[i], i == 1) << "only the refused feature is left as it was";
            EXPECT_EQ(statuses[i] == L"Modified", i != 1);
            continue;
        }
        const bool unchanged = now == w.before[i], changed = now == whole[i] && !unchanged;
        EXPECT_TRUE(unchanged || changed) << "a feature left half-changed";
        if (statuses[i] == L"Modified") {
            EXPECT_TRUE(changed);
        }
        if (changed && statuses[i] != L"Modified") {
            EXPECT_GT(w.Boxes(), 0u) << "a change not told";
        }
    }
    if (!armed) {
        EXPECT_EQ(w.Boxes(), 1u) << "the refused rebuild is told";
    }
}

struct SuppressRun {
    const char* name;
    bool suppress;
    int button;               // suppress selected 1030, all 1031, unsuppress selected 1032, all 1033
    std::vector<int> rows;    // the rows selected first (none: all rows)
};

const SuppressRun kSuppressRuns[] = {
    {"suppress all through the sheet", true, 1031, {}},
    {"suppress selected through the sheet", true, 1030, {0, 2}},
    {"unsuppress all through the sheet", false, 1033, {}},
    {"unsuppress selected through the sheet", false, 1032, {1}},
};

void PrepareSuppress(ChamferWorld& w, const SuppressRun& run) {
    w.FindChamfers(kSuppress);
    // An unsuppress starts from the chamfers suppressed through the page.
    if (!run.suppress) {
        ASSERT_TRUE(KvUiUser::Click(w.Item(kSuppress, 1031)));
        for (const wchar_t* name : kChamfers)
            ASSERT_TRUE(w.Suppressed(name));
    }
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        if (i == 0)
            ASSERT_TRUE(KvUiUser::ClickListItem(w.List(), run.rows[i]));
        else
            ASSERT_TRUE(KvUiUser::ToggleListItem(w.List(), run.rows[i]));
    }
    ASSERT_TRUE(KvUiUser::IsUsable(w.Item(kSuppress, run.button)));
    w.ui.Clear();
}

void CheckSuppressed(ChamferWorld& w, const SuppressRun& run, const SweepPair* armed) {
    const std::vector<std::wstring> names = w.Column(0), statuses = w.Statuses();
    ASSERT_EQ(names, (std::vector<std::wstring>{L"C1", L"C2", L"C3"}));
    // A host that answers it has no feature of a row's name: that row is left as it is,
    // as the row of a deleted feature.
    const bool toldGone =
        armed && armed->op == "IKvModelDoc::FindFeature" && armed->kind == HsFault::NullObject;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i] + L" " + statuses[i]);
        const bool chosen = run.rows.empty() || std::find(run.rows.begin(), run.rows.end(), i) != run.rows.end();
        const bool suppressed = w.Suppressed(names[i]);
        // A row claims no state the host does not have.
        if (statuses[i] == L"Suppressed" && !toldGone) {
            EXPECT_TRUE(suppressed);
        }
        if (statuses[i] == L"Unsuppressed" && !toldGone) {
            EXPECT_FALSE(suppressed);
        }
        // A feature the run was not asked to change is left alone.
        if (!chosen) {
            EXPECT_EQ(suppressed, !run.suppress);
        }
        if (!armed) {
            EXPECT_EQ(suppressed, chosen ? run.suppress : !run.suppress);
            EXPECT_EQ(statuses[i], suppressed ? L"Suppressed" : L"Unsuppressed");
        }
    }
    if (!armed) {
        EXPECT_EQ(w.Boxes(), 0u);
    }
}

// The CI defaults (scripts/sweep runs every pair): the Find walks every type and makes
// thousands of calls; the Modify and Suppress runs are small enough to run whole.
constexpr int kFindStride = 25;
constexpr int kModifyStride = 1;
constexpr int kSuppressStride = 1;

} // namespace

TEST(FaultSweep, FindThroughTheSheetOfEveryTypeSurvivesEveryFailedHostCall) {
    const SweepScenario<FindWorld> scenario{"find through the sheet", nullptr, [](FindWorld& w) { w.Run(); },
                                            CheckFound};
    EXPECT_GT(FaultSweep<FindWorld>::Run(scenario, SweepStride(kFindStride)), 0);
}

TEST(FaultSweep, ModifyAllThroughTheSheetChangesEachFeatureWhollyOrNotAtAll) {
    const SweepScenario<ChamferWorld> scenario{
        "modify through the sheet",
        [](ChamferWorld& w) {
            w.FindChamfers(kModify);
            ChooseReplacement(w);
        },
        [](ChamferWorld& w) { KvUiUser::Click(w.Item(kModify, 1020)); }, CheckModified};
    EXPECT_GT(FaultSweep<ChamferWorld>::Run(scenario, SweepStride(kModifyStride)), 0);
}

TEST(FaultSweep, SuppressAndUnsuppressThroughTheSheetChangeEachFeatureWhollyOrNotAtAll) {
    for (const SuppressRun& run : kSuppressRuns) {
        const SweepScenario<ChamferWorld> scenario{
            run.name, [&run](ChamferWorld& w) { PrepareSuppress(w, run); },
            [&run](ChamferWorld& w) { KvUiUser::Click(w.Item(kSuppress, run.button)); },
            [&run](ChamferWorld& w, const SweepPair* armed) { CheckSuppressed(w, run, armed); }};
        EXPECT_GT(FaultSweep<ChamferWorld>::Run(scenario, SweepStride(kSuppressStride)), 0);
    }
}
