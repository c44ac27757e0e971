// The lists' simplification: the Simplify page's kinds and factor handed to the
// collections, candidates shown as rows and suppressed as found features, and a
// component's candidates carrying its path, component and configuration.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "addin/ComponentRecord.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "lists/nrChamferList.h"
#include "simplify/nrAPSFeature.h"
#include "support/ListPartTest.h"
#include "support/SmallFeatureCube.h"
#include "ui/dialogs/nrKvLengthUnit.h"
#include "ui/sheet/SimplifyPageChoices.h"

namespace {

using Kind = HsSmallFeatureBlock::Kind;

// Runs the collection of small features for simplification through a chamfer list, which here
// gathers holes, pads, fillets and revolutions as well. A test opens a part, stores the Simplify
// page's choices in state kept outside the list, and starts a collection. That fills three places
// in step: the rows, the candidates and the found features. The tests compare these with expected
// names, limits and texts, and one goes on to suppress what was found. The page state has to be
// set before a collection reads it and is reset after the test.
class SimplifyList : public ListPartTest {
protected:
    void TearDown() override {
        list_.DeleteAllItems();
        lists_.reset();
        // The page state does not belong to the fixture, so without this reset the factor and
        // kinds would carry over into the next test.
        ResetSimplifyPageState();
        ListPartTest::TearDown();
    }
    // A block of a hole (0.5), a pad and a pocket (side 0.5, depth 0.5) and a wizard hole.
    void OpenBlock() {
        HsSmallFeatureBlock::Options o;
        o.kinds = {Kind::SimpleHole, Kind::Pad, Kind::Pocket, Kind::WizardHole};
        o.size = 0.5;
        o.depth = 0.5;
        Show(HsSmallFeatureBlock::Open(*fx_, L"C:\\l\\Block.krvprt", 4, o));
    }
    // The part active, the list with the Simplify page's six columns.
    void Show(HsDocument* part) {
        part_ = part;
        app_->RefreshActiveDoc();
        // The collection fills texts into columns that must already exist. They are untitled
        // because the tests read them by number.
        for (int i = 0; i < 6; ++i)
            list_.InsertColumn(i, L"", LVCFMT_LEFT, 100);
    }
    void Page(double factor, std::vector<bool> kinds, int option = 0) {
        SetSimplifyPageState(SimplifyPageState{true, factor, std::move(kinds), option, L""});
    }
    // The list is made on first use and then kept, so the calls within one test share the same
    // candidates and found features.
    nrChamferList& List() {
        if (!lists_) lists_ = std::make_unique<nrChamferList>();
        return *lists_;
    }
    Texts Names() { return Column(0); }

    struct Choice {
        const char* name;
        double factor; // below 0: no sheet open
        std::vector<bool> kinds;
        int mode;
        Texts rows;
    };
    // The part run with the page's choices, checked against the rows it must show.
    void CollectExpecting(const Choice& c) {
        // No page state at all differs from a page with nothing chosen; the first is what a
        // negative factor stands for here.
        if (c.factor < 0)
            ResetSimplifyPageState();
        else
            Page(c.factor, c.kinds, c.mode);
        List().CollectSimplifyCandidatesBySize(&list_, 0, 0, c.mode);
        EXPECT_EQ(Names(), c.rows);
        // One row, one found feature and one candidate belong together, so the three counts must
        // agree.
        EXPECT_EQ(List().found.GetSize(), int(c.rows.size()));
        EXPECT_EQ(List().simplifyItems.GetSize(), int(c.rows.size()));
    }
    void ClearRun() {
        list_.DeleteAllItems();
        // Candidates go before the found features, because a candidate points at a model held
        // there.
        List().DeleteSimplifyItems();
        List().DeleteFoundFeatures();
    }

    std::unique_ptr<nrChamferList> lists_;
};

TEST_F(SimplifyList, KindsAndFactorChooseWhatIsCollected) {
    OpenBlock();
    // The kinds are read by position: 0 is all, then fillets, chamfers, holes, extrusions and
    // revolutions. A list shorter than six leaves the remaining kinds off.
    const Choice cases[] = {
        {"all kinds whatever else", 0.1, {true, false, true}, 0, {L"Hole1", L"WizardHole4", L"Pad2", L"Pocket3"}},
        {"chamfers only", 0.1, {false, false, true, false, false, false}, 0, {}},
        {"holes only", 0.1, {false, false, false, true, false, false}, 0, {L"Hole1", L"WizardHole4"}},
        {"holes under a smaller factor", 0.02, {false, false, false, true}, 0, {}},
        {"revolutions only, by size", 0.1, {false, false, false, false, false, true}, 0, {}},
        {"revolutions only, by volume", 0.1, {false, false, false, false, false, true}, 1, {}},
        {"extrusions by volume", 0.1, {false, false, false, false, true}, 1, {L"Pad2", L"Pocket3"}},
        {"no sheet", -1.0, {}, 0, {}},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        CollectExpecting(c);
        ClearRun();
    }
}

TEST_F(SimplifyList, FilletChamferAndRevolutionKindsCollectTheirFeatures) {
    Show(OpenSmallFeatureCube(*fx_, L"C:\\l\\Kinds.krvprt"));
    double mass[12] = {};
    ASSERT_TRUE(part_->Geometry()->MassProperties(mass));
    // Entry 3 of the mass properties is the volume. The reference size is a tenth of its cube
    // root, so a volume of 1000 would give 1.0, and a factor of 0.3 a limit of 3.0.
    const double volume = mass[3], size = 0.1 * std::cbrt(volume);
    // Revolutions appear by volume only: the size runs leave them out, even the one with all kinds
    // chosen.
    const Choice cases[] = {
        {"fillets", 0.1, {false, true}, 0, {L"Fillet1"}},
        {"chamfers under three times the size", 0.3, {false, false, true}, 0, {L"Chamfer1"}},
        {"fillets and chamfers under a smaller factor", 0.04, {false, true, true}, 0, {}},
        {"all kinds by size", 0.2, {true}, 0, {L"Fillet1", L"Chamfer1", L"ThinPad1"}},
        {"revolutions by size", 0.1, {false, false, false, false, false, true}, 0, {}},
        {"revolutions by volume", 0.1, {false, false, false, false, false, true}, 1,
         {L"Revolve1", L"RevCut1"}},
        {"fillets and chamfers by volume", 0.1, {false, true, true}, 1, {L"Fillet1", L"Chamfer1"}},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        CollectExpecting(c);
        // By size the driver got the factor over 0.1 for each chosen kind; by volume the
        // limit is the part's volume.
        const double limit = c.mode == 0 ? c.factor / 0.1 * size : volume;
        // The tolerance grows with the part's volume, since in mode 1 the limit is that volume.
        for (int i = 0; i < List().simplifyItems.GetSize(); ++i)
            EXPECT_NEAR(List().simplifyItems.GetAt(i)->GetLimit(), limit, 1e-9 * volume);
        ClearRun();
    }
}

TEST_F(SimplifyList, LimitsShowTheFactorAsTheModeHandsItOver) {
    OpenBlock();
    Page(0.1, {false, false, false, true});
    List().CollectSimplifyCandidatesBySize(&list_, 0, 0, 0);
    ASSERT_EQ(List().simplifyItems.GetSize(), 2);
    // Mode 0: the driver got 0.1 / 0.1 = 1.0 and multiplies the reference size.
    double mass[12] = {};
    ASSERT_TRUE(part_->Geometry()->MassProperties(mass));
    // At a factor of 0.1 the driver's multiplier is 1, so the limit is exactly the reference size.
    EXPECT_NEAR(List().simplifyItems.GetAt(0)->GetLimit(), 0.1 * std::cbrt(mass[3]), 1e-12);
    EXPECT_EQ(Column(5), (Texts{L"Unsuppressed", L"Unsuppressed"}));
    ClearRun();

    // Mode 1: the volume test takes the page's factor, the column its limit times it.
    Page(0.1, {false, false, false, true}, 1);
    List().CollectSimplifyCandidatesBySize(&list_, 0, 0, 1);
    ASSERT_EQ(List().simplifyItems.GetSize(), 2);
    const double volume = List().simplifyItems.GetAt(0)->GetLimit();
    EXPECT_NEAR(volume, mass[3], 1e-9 * volume);
    nrKvLengthUnit unit(static_cast<IKvModelDoc*>(part_));
    // The expected text comes from the document's own unit object, so this checks which number is
    // shown and leaves the formatting to the next test.
    EXPECT_EQ(Column(4)[0], std::wstring(unit.VolumeToText(volume * 0.1, true).GetString()));
}

TEST_F(SimplifyList, AVolumeRowShowsVolumesInTheDocumentsUnitCubed) {
    OpenBlock();
    struct Case {
        const char* name;
        int unitCode, places;
        // Units per metre, cubed further down: 1000 mm to the metre makes 1e9 mm^3 to the cubic
        // metre, and an inch is 0.0254 m.
        double perMetre;
        const wchar_t* label;
    } const cases[] = {
        {"millimetres", 0, 2, 1000.0, L"mm^3"},
        {"centimetres, four places", 1, 4, 100.0, L"cm^3"},
        {"inches, three places", 3, 3, 1.0 / 0.0254, L"in^3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The unit code and the decimal places must be in the document before the collection,
        // which writes the row texts.
        part_->IntPrefs()[47] = c.unitCode;
        part_->IntPrefs()[49] = c.places;
        Page(0.1, {false, false, false, true}, 1);
        List().CollectSimplifyCandidatesBySize(&list_, 0, 0, 1);
        ASSERT_EQ(List().simplifyItems.GetSize(), 2);
        const nrAPSFeature* hole = List().simplifyItems.GetAt(0);
        const double cube = std::pow(c.perMetre, 3);
        // Builds the text without the list's unit class, so an error in that class cannot hide in
        // the expected value as well.
        const auto text = [&](double volume) {
            std::wostringstream out;
            out << std::fixed << std::setprecision(c.places) << volume * cube << c.label;
            return out.str();
        };
        EXPECT_EQ(Column(3)[0], text(hole->GetValue()));
        // The candidate keeps the whole part volume as its limit, and the row shows it times the
        // page's factor of 0.1.
        EXPECT_EQ(Column(4)[0], text(hole->GetLimit() * 0.1));
        ClearRun();
    }
}

TEST_F(SimplifyList, CandidatesBecomeRowsThatTheSuppressRunSuppresses) {
    OpenBlock();
    Page(0.1, {false, false, false, true});
    List().CollectSimplifyCandidatesBySize(&list_, 0, 0, 0);
    // Item data is the index among the found features, and the suppress run starts from these
    // rows.
    ASSERT_EQ(ItemData(), (std::vector<int>{0, 1}));
    // The rows are prepared first, and RunSuppress then acts on what was prepared.
    List().PrepareSuppress(&list_, true, true);
    List().RunSuppress(true, &list_, true);
    EXPECT_TRUE(part_->FindFeatureByName(L"Hole1")->IsSuppressedIn(L"Default"));
    EXPECT_TRUE(part_->FindFeatureByName(L"WizardHole4")->IsSuppressedIn(L"Default"));
    // Pad2 is small as well, but its kind was not chosen, so it has no row and must stay
    // unsuppressed.
    EXPECT_FALSE(part_->FindFeatureByName(L"Pad2")->IsSuppressedIn(L"Default"));
}

TEST_F(SimplifyList, AComponentsCandidatesCarryItsPathComponentAndConfiguration) {
    OpenBlock();
    HsDocument* top = fx_->OpenAssembly(L"C:\\l\\Top.krvasm", [](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\l\\Block.krvprt", L"Default");
    });
    // The cast gives null unless the active document is an assembly, which the check below rules
    // out.
    auto* assembly = dynamic_cast<nrqoxKvAssemblyDoc*>(app_->RefreshActiveDoc());
    ASSERT_NE(assembly, nullptr);
    IKvComponent* component = top->Root()->Children().front().get();
    // The pointer from get() carries no reference of its own, so one is added before the record
    // receives it.
    component->AddRef();
    ComponentRecord record(component, assembly);
    ASSERT_NE(record.GetPartDoc(), nullptr);
    record.SetPath(L"C:\\l\\Block.krvprt");
    // Mode and part document are set around the collection and undone in reverse order, so the
    // application does not go on pointing at this record's part.
    app_->SetAssemblyMode(true);
    app_->SetComponentPartDoc(record.GetPartDoc());
    Page(0.1, {false, false, false, true});
    List().CollectSimplifyCandidates(record.GetPartDoc(), &record, 0);
    app_->SetComponentPartDoc(nullptr);
    app_->SetAssemblyMode(false);

    ASSERT_EQ(List().simplifyItems.GetSize(), 2);
    // The record receives the candidates and models too, so both can be reached by component as
    // well as through the list.
    ASSERT_EQ(record.GetCandidates().GetSize(), 2);
    ASSERT_EQ(record.GetFoundModels().GetSize(), 2);
    nrAPSFeature* candidate = List().simplifyItems.GetAt(0);
    // On the candidate the component name is the path. The model further down keeps the path and
    // the name Block-1 apart.
    EXPECT_STREQ(candidate->GetComponentName().GetString(), L"C:\\l\\Block.krvprt");
    EXPECT_EQ(candidate->GetComponent(), component);
    modFeature* model = List().found.GetAt(0);
    // The candidate refers to the very object in the found list, not to a copy.
    EXPECT_EQ(model, candidate->GetModel());
    EXPECT_EQ(model->GetComponent(), component);
    EXPECT_STREQ(model->GetComponentPath().GetString(), L"C:\\l\\Block.krvprt");
    EXPECT_STREQ(model->GetComponentName().GetString(), L"Block-1");
    EXPECT_STREQ(model->GetReferencedConfiguration().GetString(), L"Default");
    EXPECT_EQ(assembly->GetCandidateComponentName(1), CString(L"C:\\l\\Block.krvprt"));
    EXPECT_EQ(assembly->GetCandidateConfiguration(1), CString(L"Default"));
}

} // namespace
