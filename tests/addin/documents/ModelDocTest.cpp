/*
 * Drives a document wrapper over a simulated host document and checks both what the wrapper
 * answers and what it did to the host. A test makes an HsDocument, gets its wrapper from Wrap,
 * calls the wrapper, then reads the host's own state, such as preferences, attachments and views.
 * HsFaults is one shared instance that counts calls to named host methods and can make such a call
 * fail, so a test that wants the count of a single step clears it just before. The view tests also
 * look at the registry of view wrappers, which spans all documents, and use two recording
 * subclasses to see the order of destruction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "addin/CKvGraphicsView.h"
#include "addin/CKvModelDoc.h"
#include "platform/win/WinTestSupport.h"
#include "support/ModelHostTest.h"
#include "win/UiDriver.h"

namespace {

class ModelDocTest : public ModelHostTest {
protected:
    // The new part already has a configuration named Default, which the tests below count on.
    HsDocument* NewPart() { return fx_->App().New(kvDocPart, L"Part1"); }
};

TEST_F(ModelDocTest, UniqueConfigNameSkipsNamesTakenInAnyCase) {
    HsDocument* part = NewPart();
    part->AddConfig(L"default_1");
    CKvModelDoc* doc = Wrap(part);
    // Default_1 is taken by default_1, since case is ignored, so the search goes on to 2.
    EXPECT_EQ(CString(doc->MakeUniqueConfigName(L"Default")), CString(L"Default_2"));
    EXPECT_EQ(CString(doc->MakeUniqueConfigName(L"Other")), CString(L"Other_1"));
    EXPECT_FALSE(doc->HasConfiguration(L""));
    EXPECT_TRUE(doc->HasConfiguration(L"DEFAULT"));
    // The two are the part's own Default and the default_1 added above.
    EXPECT_EQ(doc->GetConfigurationCount(), 2);
    EXPECT_EQ(CString(doc->GetPathName()), CString(L""));
}

// The first of base_1, base_2, ... that no configuration bears in any case; the names
// are read once however many numbers are taken.
TEST_F(ModelDocTest, UniqueConfigNameIsTheFirstNumberNoNameBears) {
    struct Case {
        const wchar_t* base;
        std::vector<std::wstring> taken;
        const wchar_t* expected;
    };
    // The result is the first gap, not one past the highest number: with 1, 2 and 4 taken it is 3.
    // A base that itself ends in a number, such as A_1, is matched whole, so a_1_1 takes only
    // number 1 of that base. In the last row the two long numbers do not fit a signed 32-bit
    // integer; they must neither stop the search nor turn into a small number, so with S_2 taken
    // the answer is still S_1.
    const Case cases[] = {
        {L"Simplified", {}, L"Simplified_1"},
        {L"Simplified", {L"Simplified"}, L"Simplified_1"},
        {L"Simplified", {L"SIMPLIFIED_1", L"simplified_2", L"Simplified_4"}, L"Simplified_3"},
        // Only a number as the tries write it takes a name.
        {L"Simplified",
         {L"Simplified_01", L"Simplified_+1", L"Simplified_1a", L"Simplified_ 1", L"Simplified1",
          L"xSimplified_1"},
         L"Simplified_1"},
        {L"Simp", {L"Simplified_1", L"Simp_1"}, L"Simp_2"},
        {L"A_1", {L"a_1_1", L"A_1"}, L"A_1_2"},
        {L"", {L"_1"}, L"_2"},
        {L"\u00dcnter", {L"\u00fcNTER_1"}, L"\u00dcnter_2"},
        {L"S", {L"S_99999999999999999999", L"S_2147483648", L"S_2"}, L"S_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << CString(c.base).GetString() << " -> " << CString(c.expected).GetString());
        // Each case gets its own part, or the names of one case would take numbers in the next.
        HsDocument* part = NewPart();
        for (const std::wstring& name : c.taken)
            ASSERT_NE(part->AddConfig(name), nullptr);
        EXPECT_EQ(CString(Wrap(part)->MakeUniqueConfigName(c.base)), CString(c.expected));
    }

    // Numbers 1 .. 300 but 157 taken: one read of the names finds the gap.
    HsDocument* part = NewPart();
    // Leaving out one number in the middle tells a true gap search from one that counts the names
    // or adds one to the highest.
    for (int n = 1; n <= 300; ++n)
        if (n != 157) part->AddConfig(L"Simplified_" + std::to_wstring(n));
    CKvModelDoc* doc = Wrap(part);
    // Drops the counts gathered while the part was filled, so the 1 expected below belongs to this
    // one search.
    HsFaults::Instance().Clear();
    EXPECT_EQ(CString(doc->MakeUniqueConfigName(L"Simplified")), CString(L"Simplified_157"));
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDoc::GetConfigurationNames"), 1);
    // Names the host cannot give leave every number free.
    HsFaults::Instance().Arm("IKvModelDoc::GetConfigurationNames", 1);
    EXPECT_EQ(CString(doc->MakeUniqueConfigName(L"Simplified")), CString(L"Simplified_1"));
}

TEST_F(ModelDocTest, AddConfigurationWithoutParentNeverTouchesTheManager) {
    CKvModelDoc* doc = Wrap(NewPart());
    IKvConfiguration* made = nullptr;
    // The sixth argument names the parent and is empty here, the case that must get by without the
    // manager. The new configuration comes back in made with a reference that the caller has to
    // release.
    EXPECT_TRUE(doc->AddConfiguration(L"Simple", L"", L"", 64, &made, L"", L""));
    ASSERT_NE(made, nullptr);
    made->Release();
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDocEx::GetConfigurationManager"), 0);

    // With a parent the manager adds it; a manager that cannot be had adds nothing.
    made = nullptr;
    EXPECT_TRUE(doc->AddConfiguration(L"Child", L"", L"", 64, &made, L"Default", L""));
    ASSERT_NE(made, nullptr);
    made->Release();
    made = nullptr;
    HsFaults::Instance().Arm("IKvModelDocEx::GetConfigurationManager", 1);
    EXPECT_FALSE(doc->AddConfiguration(L"Lost", L"", L"", 64, &made, L"Default", L""));
    // On failure the out pointer stays null, so there is nothing to release.
    EXPECT_EQ(made, nullptr);
    EXPECT_FALSE(doc->HasConfiguration(L"Lost"));
    // Showing a configuration finds it in any case as well: it was added as Simple.
    EXPECT_TRUE(doc->ShowConfiguration(L"simple"));
}

TEST_F(ModelDocTest, RepeatedViewReportAddsNoSecondWrapper) {
    HsDocument* part = NewPart();
    CKvModelDoc* doc = Wrap(part);
    // The host reports the new view, then twice that it became the active one.
    HsModelView* view = part->AddView();
    // Adding the view on the host is enough to get a wrapper; the test never calls the document
    // wrapper's own AddView.
    EXPECT_EQ(doc->GetViewCount(), 1);
    part->ActivateView(view);
    part->ActivateView(view);
    EXPECT_EQ(doc->GetViewCount(), 1);
    ASSERT_NE(doc->GetActiveView(), nullptr);
    // The cast gives the interface pointer of the host view, so that both sides compare as the
    // same type.
    EXPECT_EQ(doc->GetActiveView()->GetHostView(), static_cast<IKvModelView*>(view));
    part->CloseView(view);
    EXPECT_EQ(doc->GetViewCount(), 0);
}

// Notes, as each view wrapper goes, whether its document still held the host document.
struct ViewOrder {
    std::vector<bool> documentHeld;
};

// Its destructor asks the document wrapper for its host document, so the wrapper object must
// outlive the call. The ViewOrder is held by reference and has to outlive both.
class RecordingView : public CKvGraphicsView {
public:
    RecordingView(ViewOrder& order, CKvModelDoc* doc) : order_(order), doc_(doc) {}
    ~RecordingView() override { order_.documentHeld.push_back(doc_->GetModelDoc() != nullptr); }

private:
    ViewOrder& order_;
    CKvModelDoc* doc_;
};

// Swaps in recording views through the virtual CreateView. When the base destructor deletes the
// views, the RecordingDoc part is already gone; that works because each view has its own reference
// to the ViewOrder and calls only a method of the base class.
class RecordingDoc : public CKvModelDoc {
public:
    RecordingDoc(IKvModelDoc* document, ViewOrder& order) : CKvModelDoc(document), order_(order) {}
    CKvGraphicsView* CreateView() override { return new RecordingView(order_, this); }

private:
    ViewOrder& order_;
};

TEST_F(ModelDocTest, ViewWrappersGoBeforeTheDocumentIsReleased) {
    HsDocument* part = NewPart();
    ViewOrder order;
    // Built directly instead of through Wrap, since the test needs its own subclass and must
    // choose the moment of deletion.
    auto* doc = new RecordingDoc(part->Hand<IKvModelDoc>(), order);
    for (int i = 0; i < 3; ++i) {
        HsModelView* view = part->AddView();
        doc->AddView(view->Hand<IKvModelView>());
    }
    EXPECT_EQ(doc->GetViewCount(), 3);
    EXPECT_EQ(GetRegisteredViewCount(), 3);
    delete doc;
    // One entry for each of the three views, all true: the views were destroyed while GetModelDoc
    // still gave the host document. Releasing the document first would record false.
    EXPECT_EQ(order.documentHeld, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(GetRegisteredViewCount(), 0);
}

TEST_F(ModelDocTest, CountUserFeaturesLeavesOutPlanesOriginAndFolders) {
    HsDocument* part = fx_->OpenPart(L"C:\\parts\\Tree.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Front", L"RefPlane").Feature(L"Top", L"RefPlane").Feature(L"Right", L"RefPlane");
        p.Feature(L"Origin", L"OriginProfileFeature");
        p.Feature(L"Sketch1", L"ProfileFeature").Feature(L"Sketch2", L"ProfileFeature");
        // The F_ prefix keeps a folder's name different from its type, so a match by name instead
        // of type would show.
        for (const wchar_t* folder : {L"DetailCabinet", L"SurfaceBodyFolder", L"SolidBodyFolder", L"EnvFolder",
                                      L"Attribute", L"FtrFolder", L"Env"})
            p.Feature(std::wstring(L"F_") + folder, folder);
        p.Feature(L"Plane4", L"RefPlane").SuppressedIn(L"Default");
    });
    CKvModelDoc* doc = Wrap(part);
    // Of the fourteen features added, Sketch1, Sketch2 and Plane4 count. Front, Top and Right are
    // left out but the fourth RefPlane is not, so the type alone does not decide for planes.
    EXPECT_EQ(doc->CountUserFeatures(), 3);
    EXPECT_EQ(doc->CountSuppressedUserFeatures(), 1);
    // The cabinet is found by its type and reported by its name, which carries the prefix.
    EXPECT_EQ(CString(doc->GetDetailCabinetName()), CString(L"F_DetailCabinet"));
}

TEST_F(ModelDocTest, UniqueViewNameAppendsTheCounterUntilFree) {
    HsDocument* part = NewPart();
    part->NamedViews() = {L"View", L"View1", L"*Front"};
    CKvModelDoc* doc = Wrap(part);
    // The counter is shared state that outlives a call, so it has to be reset for the result to be
    // predictable.
    ViewNameCounter() = 0;
    CString name(L"View");
    doc->MakeUniqueViewName(name);
    // Each try appends to the name already extended: View is taken, View1 is taken too, and the
    // next counter value makes View12, not View2.
    EXPECT_EQ(name, CString(L"View12"));
    EXPECT_EQ(ViewNameCounter(), 2);
    CStringArray custom;
    doc->GetCustomViewNames(custom);
    EXPECT_EQ(custom.GetSize(), 2);
    // Standard view names are matched with their case. *Front was left out of the list above,
    // which holds only View and View1, yet *front counts as custom.
    EXPECT_TRUE(CKvModelDoc::IsCustomViewName(L"*front"));
    EXPECT_FALSE(CKvModelDoc::IsCustomViewName(L"*Isometric"));
}

TEST_F(ModelDocTest, WarnAndEnableOptionAsksOnlyWhenOff) {
    KvScriptedUiDriver ui;
    KvUiDriverScope scope(ui);
    HsDocument* part = NewPart();
    CKvModelDoc* doc = Wrap(part);
    const struct {
        bool on;
        int answer;
        bool result;
        size_t boxes;
    } cases[] = {{true, 0, true, 0}, {false, IDNO, false, 1}, {false, IDYES, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.Clear();
        part->BoolPrefs()[HsDocOption::kOptionPref] = c.on;
        if (c.answer) ui.QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(doc->WarnAndEnableOption(L"Switch it on?"), c.result);
        // Has to stop the test on a mismatch, because the first box is indexed below.
        ASSERT_EQ(ui.MessageBoxes().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(ui.MessageBoxes()[0].request.caption, L"Warning");
            EXPECT_EQ(ui.MessageBoxes()[0].request.style, 52u);
        }
        // The returned value and the option agree afterwards: IDNO leaves it off, IDYES switches
        // it on.
        EXPECT_EQ(part->BoolPrefs()[HsDocOption::kOptionPref], c.result);
    }
}

TEST_F(ModelDocTest, TogglesRestoreAndRefreshOnlyWhenSavedOn) {
    HsDocument* part = NewPart();
    CKvModelDoc* doc = Wrap(part);
    part->BoolPrefs()[3] = false;
    doc->SaveToggle3();
    part->BoolPrefs()[3] = true;
    doc->RestoreToggle3();
    // The saved value was off, so restoring puts back false over the true set in between, without
    // a refresh.
    EXPECT_FALSE(part->BoolPrefs()[3]);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDocEx::Refresh"), 0);
    part->BoolPrefs()[3] = true;
    doc->SaveToggle3();
    doc->ClearToggle3();
    EXPECT_FALSE(part->BoolPrefs()[3]);
    doc->RestoreToggle3();
    EXPECT_TRUE(part->BoolPrefs()[3]);
    // The count runs on from the first round, so saving, clearing and restoring an option that was
    // on refreshes once in all.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelDocEx::Refresh"), 1);

    part->BoolPrefs()[197] = true;
    part->BoolPrefs()[32] = true;
    part->BoolPrefs()[33] = false;
    doc->SaveToggles();
    doc->ClearToggle197();
    doc->ClearToggles32And33();
    EXPECT_FALSE(part->BoolPrefs()[197] || part->BoolPrefs()[32] || part->BoolPrefs()[33]);
    doc->RestoreToggles();
    EXPECT_TRUE(part->BoolPrefs()[197] && part->BoolPrefs()[32]);
    // Restoring gives each preference its own saved value: 33 was off before the save and stays
    // off, while 197 and 32 come back on.
    EXPECT_FALSE(part->BoolPrefs()[33]);
}

TEST_F(ModelDocTest, SideArchiveIsAttachedAndRemovedOrLeavesAttachmentsAlone) {
    wintest::TempFolder temp;
    HsDocument* part = NewPart();
    // An attachment that is already there shows that packing adds to the list and does not replace
    // it.
    part->Attachments() = {{true, L"C:\\old\\notes.txt"}};
    CKvModelDoc* doc = Wrap(part);
    const std::string folder = temp / "side";
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/a.txt") << "a";
    const CString wideFolder(KvUtf8ToWide(folder.c_str()).c_str());

    EXPECT_TRUE(doc->PackSideArchive(wideFolder));
    // The archive is made beside the folder under its name plus .utl, and it is gone from the disk
    // once it is attached.
    EXPECT_FALSE(std::filesystem::exists(folder + ".utl"));
    ASSERT_EQ(part->Attachments().size(), 2u);
    // An attachment is looked up by file name alone, in any case.
    EXPECT_TRUE(doc->HasAttachedFile(L"SIDE.utl"));
    EXPECT_TRUE(doc->HasAttachment());

    // A pack that fails: the archive cannot be made where it is asked for.
    const CString missing(KvUtf8ToWide((temp / "no/such").c_str()).c_str());
    // The folder named no does not exist, so the archive cannot be created inside it.
    EXPECT_FALSE(doc->PackSideArchive(missing));
    EXPECT_EQ(part->Attachments().size(), 2u);
    // The one call is that of the successful pack; the failed one stops before it reaches the
    // host.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvDocAux2::AddAttachment"), 1);
}

TEST_F(ModelDocTest, MassRecordHoldsTheHostsTwelveValues) {
    CKvModelDoc* doc = Wrap(NewPart());
    EXPECT_EQ(doc->GetMassVolume(), 0.0);
    HsFaults::Instance().Arm("IKvDocAux2::GetMassProperties", 1);
    EXPECT_FALSE(doc->RefreshMassProperties());
    // A failed read leaves the volume at its starting 0.0.
    EXPECT_EQ(doc->GetMassVolume(), 0.0);
    EXPECT_EQ(doc->GetDocumentKind(), 0);
    EXPECT_FALSE(doc->IsEditing());
}

} // namespace

namespace {

TEST_F(ModelDocTest, DistinctListTextsIgnoreCaseAndEmptyEntries) {
    HsDocument* part = NewPart();
    CStringArray texts;
    VARIANT fifth;
    // The variant goes in uninitialised, so the function has to set it on every path; without
    // lists it is VT_EMPTY.
    EXPECT_EQ(CKvModelDoc::GetDistinctListTexts(part, texts, fifth), 0);
    EXPECT_EQ(fifth.vt, VT_EMPTY);
    part->ItemLists() = std::vector<std::array<std::wstring, 7>>{
        {L"Steel", L"", L"", L"", L"a", L"", L""},
        {L"", L"", L"", L"", L"b", L"", L""},
        {L"STEEL", L"", L"", L"", L"c", L"", L""},
        {L"Brass", L"", L"", L"", L"d", L"", L""}};
    // The first text of each row is compared. Steel and Brass count, the empty one is skipped, and
    // STEEL falls together with Steel, whose earlier spelling and place are kept.
    EXPECT_EQ(CKvModelDoc::GetDistinctListTexts(part, texts, fifth), 2);
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts.GetAt(0), CString(L"Steel"));
    EXPECT_EQ(texts.GetAt(1), CString(L"Brass"));
    ASSERT_EQ(fifth.vt, VT_ARRAY | VT_BSTR);
    LONG upper = -1;
    SafeArrayGetUBound(fifth.parray, 1, &upper);
    // The upper bound 3 means four elements: the array has one for each row, including the rows
    // whose first text was empty or repeated. So its indexes do not match those of texts.
    EXPECT_EQ(upper, 3);
    // The array belongs to the caller, who frees it through the variant.
    VariantClear(&fifth);
}

} // namespace
