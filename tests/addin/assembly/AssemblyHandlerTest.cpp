// The assembly wrapper and handler on simulated assemblies: file kinds, the component
// state warning, the simplified configuration, the component walk with its distinct
// parts, and the search of a component by name.
#include "AssemblyTestFixture.h"

#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {

TEST_F(AssemblyHandler, FileKindFollowsTheExtensionInAnyCase) {
    fx_->RegisterPart(L"C:\\a\\P.PRT", [](HsPartBuilder&) {});
    fx_->RegisterPart(L"C:\\a\\Q.KrvPrt", [](HsPartBuilder&) {});
    fx_->RegisterAssembly(L"C:\\a\\S.ASM", [](HsAssemblyBuilder&) {});
    // Registered as a part, yet expected to be neither kind below: the extension decides, not the
    // document behind the path.
    fx_->RegisterPart(L"C:\\a\\NoExtension", [](HsPartBuilder&) {});
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"P-1", L"C:\\a\\P.PRT")
            .Component(L"Q-1", L"C:\\a\\Q.KrvPrt")
            .Component(L"S-1", L"C:\\a\\S.ASM")
            .Component(L"N-1", L"C:\\a\\NoExtension");
    });
    const struct {
        const wchar_t* component;
        bool part, assembly;
    } cases[] = {{L"P-1", true, false}, {L"Q-1", true, false}, {L"S-1", false, true}, {L"N-1", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.component).GetString());
        IKvComponent* component = top_->FindComponentByPath(c.component);
        EXPECT_EQ(CKvAssemblyDoc::IsPartComponent(component), c.part);
        EXPECT_EQ(CKvAssemblyDoc::IsAssemblyComponent(component), c.assembly);
    }
    // A null component is answered with false.
    EXPECT_FALSE(CKvAssemblyDoc::IsPartComponent(nullptr));
    EXPECT_FALSE(handler_->IsEmpty());
}

TEST_F(AssemblyHandler, AnAssemblyWithoutComponentsIsEmptyAndARootWithoutModelHasNoContent) {
    OpenTop([](HsAssemblyBuilder&) {});
    EXPECT_TRUE(handler_->IsEmpty());
    EXPECT_TRUE(handler_->HasContent()); // the root still shows the assembly
    // From here the root has no model, so there is no content and the collection below leaves no
    // records.
    top_->Root()->SetResolved(false);
    EXPECT_FALSE(handler_->HasContent());
    handler_->CollectComponents();
    EXPECT_EQ(handler_->GetRecordCount(), 0);
}

TEST_F(AssemblyHandler, TheComponentWarningIsAskedOncePerAssemblyAndNoStops) {
    fx_->RegisterPart(L"C:\\a\\P.krvprt", [](HsPartBuilder&) {});
    OpenTop([](HsAssemblyBuilder& a) { a.Component(L"P-1", L"C:\\a\\P.krvprt").Component(L"P-2", L"C:\\a\\P.krvprt"); });
    HsComponent* first = top_->FindComponentByPath(L"P-1");
    HsComponent* second = top_->FindComponentByPath(L"P-2");
    // Both components start unresolved, so each of them would need the question if the answer were
    // not remembered.
    first->SetResolved(false);
    second->SetResolved(false);
    auto prepare = [&](HsComponent* c) {
        return handler_->PrepareComponent(static_cast<IKvComponentEx*>(c), L"Light", L"Resolve them?");
    };

    ui.QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(prepare(first));
    // A No stops this component only and is not remembered, so the next call asks again.
    EXPECT_FALSE(handler_->GetWarningAnswered());
    EXPECT_EQ(first->FollowUpCalls(), 0);

    // One Yes is queued for two calls. The second component goes through on the remembered answer,
    // without a box of its own.
    ui.QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(prepare(first));
    EXPECT_TRUE(prepare(second));
    // One box for the No and one for the Yes.
    EXPECT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes().back().request.caption, L"Warning");
    // The first Yes goes on with the follow-up call as later components do.
    EXPECT_EQ(first->FollowUpCalls(), 1);
    EXPECT_EQ(second->FollowUpCalls(), 1);

    // A resolved component and none need nothing.
    first->SetResolved(true);
    EXPECT_TRUE(prepare(first));
    // Three calls were made for this component but only two are counted: the one after it was
    // resolved adds nothing.
    EXPECT_EQ(first->PrepareCalls(), 2);
    // No component at all counts as prepared, so the caller can go on.
    EXPECT_TRUE(handler_->PrepareComponent(nullptr, L"Light", L""));
}

TEST_F(AssemblyHandler, InvalidConfigurationNamesAreRefusedAndBlanksTrimmed) {
    fx_->RegisterPart(L"C:\\a\\P.krvprt", [](HsPartBuilder&) {});
    OpenTop([](HsAssemblyBuilder& a) { a.Component(L"P-1", L"C:\\a\\P.krvprt").Config(L"Existing"); });
    const int before = handler_->GetConfigurationCount();
    // Two names with a character that is not allowed, one of blanks only, an empty one, and one
    // that differs from the configuration Existing only in case.
    for (const wchar_t* name : {L"a@b", L"x/y", L"   ", L"", L"EXISTING"}) {
        SCOPED_TRACE(CString(name).GetString());
        HolesPage(name);
        EXPECT_FALSE(handler_->CreateSimplifiedConfig());
        ASSERT_FALSE(ui.MessageBoxes().empty());
        // Compares just the first 27 characters, so the rest of the message is free to change.
        EXPECT_EQ(ui.MessageBoxes().back().request.text.substr(0, 27), L"Enter a new configuration n");
        // The low four bits of a message box style hold the button set; the mask leaves the icon
        // and other flags out of the comparison.
        EXPECT_EQ(ui.MessageBoxes().back().request.style & 0xF, UINT(MB_OK));
    }
    EXPECT_EQ(handler_->GetConfigurationCount(), before);

    // The blanks around the name are cut before the configuration is added, so it is found as
    // Light and not under the text as typed.
    HolesPage(L" Light ");
    EXPECT_TRUE(handler_->CreateSimplifiedConfig());
    EXPECT_TRUE(handler_->HasConfiguration(L"Light"));
    EXPECT_FALSE(handler_->HasConfiguration(L" Light "));

    // A host that adds no configuration: false, so nothing is suppressed in the
    // user's own configuration.
    HolesPage(L"Other");
    // The name is valid this time; the failure comes from the host's first AddConfiguration call.
    HsFaults::Instance().Arm("IKvConfigurationManager::AddConfiguration", 1);
    EXPECT_FALSE(handler_->CreateSimplifiedConfig());
    EXPECT_FALSE(handler_->HasConfiguration(L"Other"));
}

TEST_F(AssemblyHandler, APartUsedThreeTimesHasOneHandlerAndThreeRowsPerCandidate) {
    OpenBlock();
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt")
            .Component(L"Block-2", L"C:\\a\\Block.krvprt")
            .Component(L"Block-3", L"C:\\a\\Block.krvprt");
    });
    HolesPage();
    Run();
    ASSERT_EQ(handler_->GetRecordCount(), 1);
    nrFeatureList* list = handler_->GetCurrentList();
    // Three instances times the two candidates of the block give six rows, grouped by instance.
    ASSERT_EQ(list->found.GetSize(), 6);
    EXPECT_EQ(RowComponents(), (Texts{L"Block-1", L"Block-1", L"Block-2", L"Block-2", L"Block-3", L"Block-3"}));
    // Component names and configurations are parallel lists, with one entry in each per row.
    EXPECT_EQ(handler_->GetCandidateComponentNames().GetCount(), handler_->GetCandidateConfigurations().GetCount());
    // Rows 2 and 4 carry the same entries as row 0, and rows 3 and 5 the same as row 1. Whoever
    // removes or frees an entry has to reckon with its use in several rows.
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(list->found.GetAt(i), list->found.GetAt(i % 2));
        EXPECT_EQ(list->simplifyItems.GetAt(i), list->simplifyItems.GetAt(i % 2));
    }
    // Resolved components need no preparation.
    EXPECT_EQ(handler_->GetComponentsToPrepare().GetCount(), 0);
}

TEST_F(AssemblyHandler, TheWalkKeysPartsByPathAndConfigurationAndPassesOverWhatItCannotUse) {
    OpenBlock();
    fx_->RegisterAssembly(L"C:\\a\\Sub.krvasm", [](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt");
    });
    fx_->RegisterAssembly(L"C:\\a\\Empty.krvasm", [](HsAssemblyBuilder&) {});
    // Sub-1 and Sub-2 lead to the same block in the same configuration, and Alt-1 to the same file
    // in another one. The missing file, the empty assembly and the skipped component give no rows.
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Sub-1", L"C:\\a\\Sub.krvasm")
            .Component(L"Sub-2", L"C:\\a\\Sub.krvasm")
            .Component(L"Alt-1", L"C:\\a\\Block.krvprt", L"Alt")
            .Component(L"Gone-1", L"C:\\a\\Missing.krvprt")
            .Component(L"Empty-1", L"C:\\a\\Empty.krvasm")
            .Component(L"Skipped-1", L"C:\\a\\Sub.krvasm")
            .SkippedIn(L"Default");
    });
    // A sub-assembly that is not resolved is noted for the apply step once one of its
    // parts holds candidates.
    top_->FindComponentByPath(L"Sub-2")->SetResolved(false);
    HolesPage();
    Run();
    // Sub-2 is noted once although it accounts for two rows.
    ASSERT_EQ(handler_->GetComponentsToPrepare().GetCount(), 1);
    EXPECT_EQ(handler_->GetComponentsToPrepare().GetHead(), CString(L"Sub-2"));
    // Block in Default (from Sub-1, repeated in Sub-2) and Block in Alt.
    EXPECT_EQ(handler_->GetRecordCount(), 2);
    // Rows follow the order of the components in the tree, and a part inside a sub-assembly is
    // named by its path, as in Sub-2/Block-1.
    EXPECT_EQ(RowComponents(), (Texts{L"Sub-1/Block-1", L"Sub-1/Block-1", L"Sub-2/Block-1", L"Sub-2/Block-1",
                                      L"Alt-1", L"Alt-1"}));
    Texts configurations;
    for (int i = 0; i < handler_->GetCandidateConfigurations().GetSize(); ++i)
        configurations.emplace_back(handler_->GetCandidateConfigurations().GetAt(i).GetString());
    EXPECT_EQ(configurations, (Texts{L"Default", L"Default", L"Default", L"Default", L"Alt", L"Alt"}));
    // The two records come from the same file but from different configurations, so each has its
    // own part document.
    EXPECT_NE(handler_->GetRecord(0)->GetPartDoc(), handler_->GetRecord(1)->GetPartDoc());
    // The list of distinct parts is empty once the run is over; the parts are reached through the
    // records.
    EXPECT_TRUE(handler_->GetDistinctParts().IsEmpty());
}

TEST_F(AssemblyHandler, MateProtectionRemovesTheRowsOfFeaturesThatMatesReference) {
    OpenBlock();
    // Both faces come from the part document, so one face stands for the same hole in each
    // instance.
    IDispatch* holeFace = FaceOfFeature(block_, L"Hole1");
    IDispatch* wizardFace = FaceOfFeature(block_, L"WizardHole4");
    ASSERT_NE(holeFace, nullptr);
    ASSERT_NE(wizardFace, nullptr);
    OpenTop([&](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt")
            .Component(L"Block-2", L"C:\\a\\Block.krvprt")
            .Mate(L"Coincident1", L"MateCoincident", {{L"Block-1", 2, holeFace}, {L"Block-2", 2, holeFace}})
            .Mate(L"InPlace1", L"MateInPlace", {{L"Block-2", 2, wizardFace}});
    });
    HolesPage();
    app_->SetAssemblyMode(true);
    handler_->ClearResults();
    // Protection is set after the old results are cleared and before the components are collected,
    // since the protecting mates are already counted right after the collection.
    handler_->SetMateProtection(1);
    ASSERT_TRUE(handler_->HasContent());
    handler_->CollectComponents();
    EXPECT_EQ(handler_->GetProtectingMateCount(), 1); // the in-place mate is not collected
    handler_->ShowResults(&list_);
    // Both instances lose the mated hole; the wizard hole stays in each.
    EXPECT_EQ(RowComponents(), (Texts{L"Block-1", L"Block-2"}));
    EXPECT_EQ(Column(0), (Texts{L"Block-1", L"Block-2"}));
    EXPECT_EQ(Column(1), (Texts{L"WizardHole4", L"WizardHole4"}));
    nrFeatureList* list = handler_->GetCurrentList();
    ASSERT_EQ(list->found.GetSize(), 2);
    // The remaining rows still share the part's single entry after the deletion.
    EXPECT_EQ(list->found.GetAt(0), list->found.GetAt(1));
    // The part's record no longer names the deleted hole.
    EXPECT_EQ(handler_->GetRecord(0)->GetFoundModels().GetSize(), 1);
    EXPECT_EQ(handler_->GetRecord(0)->GetCandidates().GetSize(), 1);

    // Without protection both holes stay.
    handler_->ClearResults();
    // The list control is emptied as well, so that the count below covers only the rows of the
    // second pass.
    list_.DeleteAllItems();
    handler_->SetMateProtection(0);
    handler_->CollectComponents();
    handler_->ShowResults(&list_);
    EXPECT_EQ(list_.GetItemCount(), 4);
}

TEST_F(AssemblyHandler, AMatedAxisRegistersEachSharedParentOnce) {
    // Axis1 stands on Left and Right, both on Base: a diamond.
    HsDocument* axes = fx_->OpenPart(L"C:\\a\\Axes.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Base", L"Boss").Feature(L"Left", L"RefPlane").Feature(L"Right", L"RefPlane");
        p.Feature(L"Axis1", L"RefAxis");
    });
    HsFeature* base = axes->FindFeatureByName(L"Base");
    axes->FindFeatureByName(L"Left")->AddParent(base);
    axes->FindFeatureByName(L"Right")->AddParent(base);
    HsFeature* axis = axes->FindFeatureByName(L"Axis1");
    axis->AddParent(axes->FindFeatureByName(L"Left"));
    axis->AddParent(axes->FindFeatureByName(L"Right"));
    OpenTop([&](HsAssemblyBuilder& a) {
        // The mate names only the axis; the planes and the base have to be found through its
        // parents.
        a.Component(L"Axes-1", L"C:\\a\\Axes.krvprt")
            .Mate(L"Coincident1", L"MateCoincident", {{L"Axes-1", 5, static_cast<IFeature*>(axis)}});
    });
    HolesPage();
    app_->SetAssemblyMode(true);
    handler_->ClearResults();
    handler_->SetMateProtection(1);
    handler_->CollectComponents();
    // Clearing also resets the call counts, so the parent queries counted below are those made
    // while the results are shown.
    HsFaults::Instance().Clear();
    handler_->ShowResults(&list_);
    // The mated axis itself is not part of this number.
    EXPECT_EQ(handler_->GetProtectedFeatureCount(), 3); // Left, Right, Base
    // Axis1, Left, Right and Base are each asked for their parents once.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFeature::GetParentCount"), 4);
}

TEST_F(AssemblyHandler, FindComponentSearchesTheTreeByNameAndGivesOneReference) {
    OpenBlock();
    fx_->RegisterAssembly(L"C:\\a\\Sub.krvasm", [](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt");
    });
    OpenTop([](HsAssemblyBuilder& a) {
        a.Component(L"Block-1", L"C:\\a\\Block.krvprt").Component(L"Sub-1", L"C:\\a\\Sub.krvasm");
    });
    // Both the top assembly and Sub-1 hold a Block-1; the full path picks the inner one.
    IKvComponent* found = handler_->FindComponent(L"Sub-1/Block-1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Text(found, &IKvComponent::GetFullName), CString(L"Sub-1/Block-1"));
    // The caller owns the reference that FindComponent hands out and has to release it.
    found->Release();
    // The search is case-sensitive, unlike the check for an existing configuration name.
    EXPECT_EQ(handler_->FindComponent(L"sub-1/block-1"), nullptr);
    EXPECT_EQ(handler_->FindComponent(L"Nothing"), nullptr);
}

// The sheet's feature type chooses the new handler's current list (the first list for a
// type the assembly keeps none of); making the lists and choosing asks the host nothing
// beyond what the assembly wrapper itself asks.
TEST_F(AssemblyHandler, TheSheetsFeatureTypeChoosesTheCurrentListWithoutAHostCall) {
    OpenTop([](HsAssemblyBuilder&) {});
    HsFaults& faults = HsFaults::Instance();
    faults.Clear();
    CKvAssemblyDoc* wrapper = new CKvAssemblyDoc(top_->Hand<IKvModelDoc>());
    // A copy, so the later Clear calls do not empty it. It is taken before the wrapper is deleted,
    // just as the handler below is measured while it is still alive.
    const std::map<std::string, int> wrapperCalls = faults.CallCounts();
    delete wrapper;
    // With an empty baseline the comparison in the loop would prove little.
    ASSERT_FALSE(wrapperCalls.empty());
    CMyPropertySheet sheet;
    // The global points at a local sheet, so it is set back to null at the end of the test, before
    // the sheet goes out of scope.
    g_commandSheet = &sheet;
    const struct {
        const wchar_t* type;
        int slot;
    } cases[] = {{L"Variable Fillet", 3}, {L"Extruded Cut", 6}, {L"Rib", 0}, {L"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.type));
        // Set before the handler is made, because the current list is chosen during construction.
        sheet.m_featureTypeText = c.type;
        faults.Clear();
        nrqoxKvAssemblyDoc handler(top_->Hand<IKvModelDoc>());
        EXPECT_EQ(faults.CallCounts(), wrapperCalls);
        // Checked first, since two null lists would also compare equal in the next line.
        EXPECT_NE(handler.GetList(c.slot), nullptr);
        EXPECT_EQ(handler.GetCurrentList(), handler.GetList(c.slot));
    }
    g_commandSheet = nullptr;
}

} // namespace
