// Suppress and unsuppress in an assembly: targets re-bound to their component's
// feature, grouped by component path, one host call per group; the change count;
// derived configurations for the assembly's context, made once and reused.
#include "lists/nrChamferList.h"
#include "addin/nrqoxKvAssemblyDoc.h"
#include "hostsim/HsDocSnapshot.h"
#include "model/modChamfer.h"
#include "support/ListPartTest.h"
#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetConfigurationName.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

// Top.krvasm shows Block.krvprt three times: Block-1 and Block-3 in Default, Block-2
// in Small (where C2 is suppressed).
class AssemblySuppressTest : public ListPartTest {
protected:
    void SetUp() override {
        ListPartTest::SetUp();
        fx_->RegisterPart(L"C:\\m\\Block.krvprt", [](HsPartBuilder& p) {
            p.Config(L"Small");
            p.Feature(L"C1", L"Chamfer", Chamfer(1, 0.001));
            p.Feature(L"C2", L"Chamfer", Chamfer(1, 0.002)).SuppressedIn(L"Small");
        });
        top_ = fx_->OpenAssembly(L"C:\\m\\Top.krvasm", [](HsAssemblyBuilder& a) {
            a.Component(L"Block-1", L"C:\\m\\Block.krvprt", L"Default")
                .Component(L"Block-2", L"C:\\m\\Block.krvprt", L"Small")
                .Component(L"Block-3", L"C:\\m\\Block.krvprt", L"Default");
        });
        app_->RefreshActiveDoc();
        app_->SetAssemblyMode(true);
        assembly_ = dynamic_cast<nrqoxKvAssemblyDoc*>(app_->GetActiveDoc());
        ASSERT_NE(assembly_, nullptr);
        block_ = top_->FindComponentByPath(L"Block-1")->Model();
        chamfers_->SetUpColumns(&list_);
    }
    void TearDown() override {
        chamfers_.reset();
        delete sheet_;
        SetSheetConfigurationName(CString());
        if (app_) app_->SetAssemblyMode(false);
        ListPartTest::TearDown();
    }
    // A row for the feature of that name in the component of that path (its key the
    // next found index), as the assembly's collection adds them: the path first.
    void AddRow(const wchar_t* path, const wchar_t* feature, const wchar_t* configuration) {
        const int key = chamfers_->found.GetSize();
        auto* model = new modChamfer(block_->FindFeatureByName(feature), block_);
        model->SetComponentPath(path);
        chamfers_->found.Add(model);
        assembly_->GetCandidateComponentNames().Add(path);
        assembly_->GetCandidateConfigurations().Add(configuration);
        CString texts[8] = {path, feature, L"", L"", L"", L"", L"", L""};
        ASSERT_TRUE(chamfers_->InsertRow(&list_, texts, 8, key, kRowNew));
    }
    bool SuppressedIn(const wchar_t* feature, const wchar_t* configuration) const {
        return block_->FindFeatureByName(feature)->IsSuppressedIn(configuration);
    }
    void Suppress(bool suppress, bool all) {
        chamfers_->ClearSelection(0, 0);
        HsFaults::Instance().Clear();
        chamfers_->RunSuppress(suppress, &list_, all);
    }

    HsDocument* top_ = nullptr;
    HsDocument* block_ = nullptr;
    nrqoxKvAssemblyDoc* assembly_ = nullptr;
    CMyPropertySheet* sheet_ = nullptr;
    std::unique_ptr<nrChamferList> chamfers_ = std::make_unique<nrChamferList>();
};

TEST_F(AssemblySuppressTest, TargetsInOneComponentButForCaseFormOneGroup) {
    AddRow(L"Block-1", L"C1", L"Default");
    AddRow(L"BLOCK-1", L"C2", L"Default");
    AddRow(L"Block-3", L"C1", L"Default");
    for (int row : {0, 1, 2})
        chamfers_->AddActOn(&list_, row);
    Suppress(true, false);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDoc::SuppressSelection"), 2);
    EXPECT_TRUE(SuppressedIn(L"C1", L"Default"));
    EXPECT_TRUE(SuppressedIn(L"C2", L"Default"));
}

// Finding a target selects its component for a while; a host that cannot then clear
// its selection keeps the component selected, and the group is not suppressed with it.
TEST_F(AssemblySuppressTest, AComponentLeftSelectedIsNotSuppressedWithTheTargets) {
    AddRow(L"Block-1", L"C1", L"Default");
    chamfers_->AddActOn(&list_, 0);
    chamfers_->ClearSelection(0, 0);
    HsFaults::Instance().Clear();
    HsFaults::Instance().Arm("IKvModelDoc::ClearSelection", 3);
    chamfers_->RunSuppress(true, &list_, false);
    EXPECT_FALSE(top_->FindComponentByPath(L"Block-1")->IsSkippedIn(L"Default"));
    EXPECT_FALSE(SuppressedIn(L"C1", L"Default"));
}

TEST_F(AssemblySuppressTest, ASingleTargetIsSelectedOnceSuppressedOnceAndGivenBack) {
    AddRow(L"Block-2", L"C1", L"Small");
    chamfers_->AddActOn(&list_, 0);
    Suppress(true, false);
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::Select"), 1);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDoc::SuppressSelection"), 1);
    EXPECT_TRUE(SuppressedIn(L"C1", L"Small"));
    EXPECT_FALSE(SuppressedIn(L"C1", L"Default"));
}

TEST_F(AssemblySuppressTest, ASelectedRowsRunCountsItsChangesByTheStatusCells) {
    AddRow(L"Block-1", L"C1", L"Default");
    AddRow(L"Block-2", L"C2", L"Small");
    AddRow(L"Block-3", L"C2", L"Default");
    chamfers_->UpdateStatusColumn(&list_);
    ASSERT_EQ(Column(7), (Texts{L"Unsuppressed", L"Suppressed", L"Unsuppressed"}));
    assembly_->SetSuppressedCount(5); // a stale count of an earlier run is not the measure
    chamfers_->AddActOn(&list_, 0);
    chamfers_->AddActOn(&list_, 2);
    Recorded().clear();
    Suppress(true, false);
    EXPECT_EQ(Column(7), (Texts{L"Suppressed", L"Suppressed", L"Suppressed"}));
    EXPECT_EQ(CountOf(6), 2);
    Recorded().clear();
    Suppress(false, true);
    EXPECT_EQ(assembly_->GetSuppressedCount(), 0);
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Unsuppressed", L"Unsuppressed"}));
    EXPECT_EQ(CountOf(6), 3);
}

// A row whose feature is found but whose state the host cannot give shows no state, as
// in a part; a row whose component is gone keeps its text.
TEST_F(AssemblySuppressTest, AStateTheHostCannotGiveIsShownBlank) {
    AddRow(L"Block-1", L"C1", L"Default");
    AddRow(L"Block-2", L"C2", L"Small");
    AddRow(L"Block-9", L"C1", L"Default");
    list_.SetItemText(2, 7, L"old");
    HsFaults::Instance().Clear();
    HsFaults::Instance().Arm("IFeature::GetSuppression", 1);
    chamfers_->UpdateStatusColumn(&list_);
    HsFaults::Instance().Clear();
    EXPECT_EQ(Column(7), (Texts{L"", L"Suppressed", L"old"}));
    chamfers_->UpdateStatusColumn(&list_);
    EXPECT_EQ(Column(7), (Texts{L"Unsuppressed", L"Suppressed", L"old"}));
}

TEST_F(AssemblySuppressTest, ADerivedConfigurationIsMadeOncePerComponentAndReused) {
    sheet_ = new CMyPropertySheet;
    g_commandSheet = sheet_;
    SetSheetConfigurationName(L"Simplified");
    AddRow(L"Block-1", L"C1", L"Default");
    AddRow(L"Block-1", L"C2", L"Default");
    AddRow(L"Block-2", L"C1", L"Small");
    HsFaults::Instance().Clear();
    chamfers_->SuppressInAssemblyContext(true, &list_, true);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvConfigurationManager::AddConfiguration"), 2);
    EXPECT_EQ(top_->FindComponentByPath(L"Block-1")->Configuration(), L"Simplified");
    // Block-2 gets its own, under a name the part does not use yet.
    EXPECT_EQ(top_->FindComponentByPath(L"Block-2")->Configuration(), L"Simplified_1");
    EXPECT_EQ(top_->FindComponentByPath(L"Block-3")->Configuration(), L"Default");
    EXPECT_EQ(assembly_->GetDistinctParts().GetCount(), 2);
    // Every row of Block-1 stands in the derived configuration.
    for (int key : {0, 1}) {
        EXPECT_EQ(assembly_->GetCandidateConfiguration(key), L"Simplified");
        EXPECT_EQ(chamfers_->found.GetAt(key)->GetConfigurationName(), L"Simplified");
    }
    EXPECT_EQ(assembly_->GetCandidateConfiguration(2), L"Simplified_1");

    // Again: the records give the same configurations, nothing is made.
    HsFaults::Instance().Clear();
    chamfers_->SuppressInAssemblyContext(true, &list_, true);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvConfigurationManager::AddConfiguration"), 0);
    EXPECT_EQ(assembly_->GetDistinctParts().GetCount(), 2);

    // The suppress run that follows changes the derived configurations only.
    Suppress(true, true);
    EXPECT_TRUE(SuppressedIn(L"C1", L"Simplified"));
    EXPECT_TRUE(SuppressedIn(L"C2", L"Simplified"));
    EXPECT_TRUE(SuppressedIn(L"C1", L"Simplified_1"));
    EXPECT_FALSE(SuppressedIn(L"C1", L"Default"));
    EXPECT_FALSE(SuppressedIn(L"C1", L"Small"));
}

// Each component of the part gets its own: the sheet's name first, then the next
// number no configuration bears in any case; every row of a component, its path in
// any case, stands in the component's.
TEST_F(AssemblySuppressTest, EachComponentTakesTheNextFreeNameAndAllItsRowsFollow) {
    sheet_ = new CMyPropertySheet;
    g_commandSheet = sheet_;
    SetSheetConfigurationName(L"Simplified");
    ASSERT_NE(block_->AddConfig(L"simplified_2"), nullptr);
    AddRow(L"Block-3", L"C1", L"Default");
    AddRow(L"Block-1", L"C1", L"Default");
    AddRow(L"Block-2", L"C1", L"Small");
    AddRow(L"block-3", L"C2", L"Default");
    AddRow(L"BLOCK-1", L"C2", L"Default");
    chamfers_->SuppressInAssemblyContext(true, &list_, true);
    EXPECT_EQ(top_->FindComponentByPath(L"Block-3")->Configuration(), L"Simplified");
    EXPECT_EQ(top_->FindComponentByPath(L"Block-1")->Configuration(), L"Simplified_1");
    EXPECT_EQ(top_->FindComponentByPath(L"Block-2")->Configuration(), L"Simplified_3");
    const wchar_t* const expected[] = {L"Simplified", L"Simplified_1", L"Simplified_3", L"Simplified",
                                       L"Simplified_1"};
    for (int key = 0; key < 5; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(assembly_->GetCandidateConfiguration(key), CString(expected[key]));
        EXPECT_EQ(chamfers_->found.GetAt(key)->GetConfigurationName(), CString(expected[key]));
    }
    EXPECT_EQ(assembly_->GetDistinctParts().GetCount(), 3);
}

TEST_F(AssemblySuppressTest, AConfigurationThatCannotBeMadeLeavesTheComponentAsItWas) {
    AddRow(L"Block-1", L"C1", L"Default");
    const HsDocSnapshot before = HsDocSnapshot::Of(*top_);
    const HsDocSnapshot partBefore = HsDocSnapshot::Of(*block_);
    // Without a sheet there is no name to give it.
    chamfers_->SuppressInAssemblyContext(true, &list_, true);
    // With a name the host refuses.
    sheet_ = new CMyPropertySheet;
    g_commandSheet = sheet_;
    SetSheetConfigurationName(L"Simplified");
    HsFaults::Instance().Arm("IKvConfigurationManager::AddConfiguration", 1);
    chamfers_->SuppressInAssemblyContext(true, &list_, true);
    EXPECT_EQ(before.Diff(HsDocSnapshot::Of(*top_)), "");
    EXPECT_EQ(partBefore.Diff(HsDocSnapshot::Of(*block_)), "");
    EXPECT_EQ(assembly_->GetDistinctParts().GetCount(), 0);
    EXPECT_EQ(assembly_->GetCandidateConfiguration(0), L"Default");
}

} // namespace
