/*
 * Drives a simulated host application through its COM-style interfaces and checks documents,
 * configurations, units, preferences, the task pane and the events that go with them. The fixture
 * registers two part files and holds one application reference per test; Open turns a path into a
 * document reference that the test releases. Listen attaches a sink whose calls end up in log_ as
 * "name:id" strings, so comparing log_ with a list checks both which events came and their order.
 * Some tests go through fx_.App() instead, to reach host state directly.
 */
#include <gtest/gtest.h>

#include "hostsim/HsEventTest.h"

namespace {

// Takes ownership of the string: the text is copied first and the BSTR freed afterwards, so the
// argument must not be used again. A null BSTR gives an empty wstring, which means a comparison
// through Take cannot tell null from empty.
std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text) : std::wstring();
    SysFreeString(text);
    return out;
}

// Gives each test a host that knows Block, with one feature named Boss1, and Plate, with no
// builder at all. Neither is open until a test opens it.
class HostDocuments : public HsEventTest {
protected:
    void SetUp() override {
        fx_.RegisterPart(L"C:\\work\\Block.krvprt", [](HsPartBuilder& p) { p.Feature(L"Boss1", L"Boss"); });
        fx_.RegisterPart(L"C:\\work\\Plate.krvprt", nullptr);
        // Hand gives a counted reference; TearDown gives it back.
        app_ = fx_.App().Hand<IKvApp>();
    }
    void TearDown() override {
        // Order matters: the event helpers go while the application is still referenced, and the
        // base class tears down last, when this fixture no longer holds the application.
        events_.reset();
        app_->Release();
        HsEventTest::TearDown();
    }

    // Opens a path and returns a reference the caller must release, or null when the host has no
    // such document. The call has to answer S_OK even then, so a missing file shows only in the
    // null result.
    IKvModelDoc* Open(const wchar_t* path) {
        BSTR p = SysAllocString(path);
        LONG errors = -1;
        IKvModelDoc* doc = nullptr;
        EXPECT_EQ(app_->OpenDoc(p, 0, &errors, &doc), S_OK);
        SysFreeString(p);
        return doc;
    }

    IKvApp* app_ = nullptr;
};

// Follows two documents through open, activate and close, checking the event order and also which
// document is in front at the moment of each application event.
TEST_F(HostDocuments, OpenActivateAndCloseFireTheirEventsInOrder) {
    std::vector<std::wstring> activeAtEvent;
    // Adds one title per application event. Events of the "block" sink do not pass through here,
    // so log_ ends with seven entries and activeAtEvent with six.
    Listen("app", app_)->OnEvent([&](DISPID, DISPPARAMS*) {
        IKvModelDoc* active = nullptr;
        app_->GetActiveDoc(&active); // sinks call back into the host while it fires
        BSTR title = nullptr;
        if (active) active->GetTitle(&title);
        activeAtEvent.push_back(Take(title));
        if (active) active->Release();
    });
    IKvModelDoc* block = Open(L"C:\\work\\Block.krvprt");
    ASSERT_NE(block, nullptr);
    // Attached only after Block is open, so the first event this sink can log is a later one, here
    // the close.
    Listen("block", block);
    // The path differs from the registered one in case only and must still find Plate.
    IKvModelDoc* plate = Open(L"C:\\WORK\\PLATE.krvprt");
    ASSERT_NE(plate, nullptr);

    // Titles ignore case as well: "block" has to match "Block", both for activating and for
    // closing.
    BSTR title = SysAllocString(L"block");
    LONG errors = -1;
    IKvModelDoc* activated = nullptr;
    ASSERT_EQ(app_->ActivateDoc(title, -1, &errors, &activated), S_OK);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(activated, block);
    // ActivateDoc returned a second reference to the object block already points to, so each
    // pointer gets its own Release.
    activated->Release();
    VARIANT_BOOL closed = 0;
    ASSERT_EQ(app_->CloseDoc(title, &closed), S_OK);
    EXPECT_EQ(closed, 1);
    SysFreeString(title);

    const std::vector<std::string> expected = {
        "app:1",   "app:4", // Block opened, became active
        "app:1",   "app:4", // Plate opened, became active
        "app:4",            // Block activated by title
        "block:2", "app:4"  // Block closed; Plate is active again
    };
    EXPECT_EQ(log_, expected);
    // Entry 3 is Plate's "app:1": Plate is in front before its own "app:4" arrives. Entry 5
    // follows the activation of Block, and entry 6 the close, when Plate has moved back to the
    // front.
    const std::vector<std::wstring> fronts = {L"Block", L"Block", L"Plate", L"Plate", L"Block", L"Plate"};
    EXPECT_EQ(activeAtEvent, fronts) << "an opened document is in front when its event arrives";
    IKvModelDoc* active = nullptr;
    ASSERT_EQ(app_->GetActiveDoc(&active), S_OK);
    EXPECT_EQ(active, plate);
    active->Release();
    plate->Release();
    block->Release(); // the closed document stays answerable until released
}

// Creates documents of three types in mixed order and compares what the creation event carried
// with what NewDoc returned.
TEST_F(HostDocuments, NewDocumentsAreNumberedPerTypeAndCreatedEventCarriesTheDocument) {
    IKvModelDoc* seen = nullptr;
    LONG seenType = 0;
    Listen("app", app_)->OnEvent([&](DISPID id, DISPPARAMS* params) {
        // NewDoc also leads to an activation event; it is skipped so that only the creation
        // event's arguments are read as document and type.
        if (id != kvAppDocCreated) return;
        VARIANT doc, type;
        VariantInit(&doc);
        VariantInit(&type);
        KvGetArg(params, 0, VT_DISPATCH, &doc);
        KvGetArg(params, 1, VT_I4, &type);
        // QueryInterface adds a reference for seen. Without it the pointer would depend on the
        // variant's reference, which VariantClear drops below.
        doc.pdispVal->QueryInterface(IID_IKvModelDoc, reinterpret_cast<void**>(&seen));
        seenType = type.lVal;
        VariantClear(&doc);
    });
    // Part stands twice to show that each type has its own counter: the second part is "Part2",
    // although an assembly was created in between.
    const struct {
        LONG type;
        const wchar_t* title;
    } cases[] = {
        {kvDocPart, L"Part1"}, {kvDocAssembly, L"Assem1"}, {kvDocPart, L"Part2"}, {kvDocDrawing, L"Draw1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        IKvModelDoc* doc = nullptr;
        ASSERT_EQ(app_->NewDoc(c.type, &doc), S_OK);
        BSTR title = nullptr, path = nullptr;
        doc->GetTitle(&title);
        doc->GetPathName(&path);
        EXPECT_EQ(Take(title), c.title);
        EXPECT_EQ(Take(path), L"");
        // Comparing the pointers shows that the event carried the very document NewDoc returned.
        EXPECT_EQ(seen, doc);
        EXPECT_EQ(seenType, c.type);
        // The callback overwrites seen in the next round, so its reference must go now or it would
        // leak.
        seen->Release();
        doc->Release();
    }
    // A made-up address that is only compared, never dereferenced or released. It shows that a
    // refused type leaves the out parameter untouched, where a null start could not tell.
    IKvModelDoc* none = reinterpret_cast<IKvModelDoc*>(0x1);
    EXPECT_EQ(app_->NewDoc(7, &none), E_INVALIDARG);
    EXPECT_EQ(none, reinterpret_cast<IKvModelDoc*>(0x1));
}

// A lookup that finds nothing is not a failed call: the HRESULT stays S_OK and the miss is
// reported through the error code, the null pointer or the flag.
TEST_F(HostDocuments, UnknownPathAndTitleAnswerErrorsNotObjects) {
    EXPECT_EQ(Open(L"C:\\work\\Missing.krvprt"), nullptr);
    BSTR title = SysAllocString(L"Nothing");
    LONG errors = -1;
    IKvModelDoc* doc = nullptr;
    EXPECT_EQ(app_->ActivateDoc(title, -1, &errors, &doc), S_OK);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(doc, nullptr);
    // Starts as 1 so that the 0 below must have been written by CloseDoc.
    VARIANT_BOOL closed = 1;
    EXPECT_EQ(app_->CloseDoc(title, &closed), S_OK);
    EXPECT_EQ(closed, 0);
    SysFreeString(title);
    EXPECT_EQ(app_->GetActiveDoc(nullptr), E_POINTER);
}

// A part answers for the part interface and the extended document interface but refuses those of
// assemblies and drawings.
TEST_F(HostDocuments, QueryForAnotherDocumentTypeIsRefused) {
    IKvModelDoc* part = Open(L"C:\\work\\Block.krvprt");
    void* out = nullptr;
    EXPECT_EQ(part->QueryInterface(IID_IKvAssemblyDoc, &out), E_NOINTERFACE);
    EXPECT_EQ(part->QueryInterface(IID_IKvDrawingDoc, &out), E_NOINTERFACE);
    // Checked after both refusals and before the first success, since out is reused for the
    // interfaces that are granted.
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(part->QueryInterface(IID_IKvPartDoc, &out), S_OK);
    // The void pointer must be cast back to exactly the interface that was asked for before it can
    // be used.
    static_cast<IKvPartDoc*>(out)->Release();
    ASSERT_EQ(part->QueryInterface(IID_IKvModelDocEx, &out), S_OK);
    static_cast<IKvModelDocEx*>(out)->Release();
    LONG type = 0;
    part->GetType(&type);
    EXPECT_EQ(type, kvDocPart);
    part->Release();
}

// Adds configurations through the document and through its manager, shows them by name, and checks
// that only calls with an effect fire events.
TEST_F(HostDocuments, ConfigurationsAddShowAndCount) {
    IKvModelDoc* doc = Open(L"C:\\work\\Block.krvprt");
    Listen("doc", doc);
    BSTR name = SysAllocString(L"Small"), empty = SysAllocString(L""), base = SysAllocString(L"Default");
    VARIANT_BOOL done = 0;
    ASSERT_EQ(doc->AddConfiguration(name, empty, empty, 64, base, &done), S_OK);
    EXPECT_EQ(done, 1);
    // The same call again: a duplicate still returns S_OK, and only done falls from 1 to 0.
    ASSERT_EQ(doc->AddConfiguration(name, empty, empty, 64, base, &done), S_OK);
    EXPECT_EQ(done, 0) << "a name in use is refused";

    LONG count = 0;
    doc->GetConfigurationCount(&count);
    // Fatal on mismatch, because the array below has room for exactly two names.
    ASSERT_EQ(count, 2);
    BSTR names[2] = {};
    LONG filled = 0;
    // The first argument is the capacity of names; filled reports how many entries were written,
    // and each is a BSTR the test must free.
    doc->GetConfigurationNames(2, names, &filled);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(Take(names[0]), L"Default");
    EXPECT_EQ(Take(names[1]), L"Small");
    BSTR active = nullptr;
    doc->GetActiveConfigurationName(&active);
    // Adding a configuration also makes it the active one.
    EXPECT_EQ(Take(active), L"Small");

    LONG shown = -1;
    BSTR upper = SysAllocString(L"DEFAULT"), unknown = SysAllocString(L"Large");
    // "DEFAULT" finds "Default", as configuration names ignore case here too. The unknown "Large"
    // then has to overwrite the 1 with 0.
    doc->ShowConfiguration(upper, &shown);
    EXPECT_EQ(shown, 1);
    doc->ShowConfiguration(unknown, &shown);
    EXPECT_EQ(shown, 0);
    VARIANT_BOOL exists = 1;
    doc->HasConfiguration(empty, &exists);
    EXPECT_EQ(exists, 0);
    BSTR unique = nullptr;
    doc->GetUniqueConfigurationName(name, &unique);
    // "Small" is taken, so a suffix is added, and it starts at 2.
    EXPECT_EQ(Take(unique), L"Small_2");

    IKvModelDocEx* ex = nullptr;
    doc->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&ex));
    IKvConfigurationManager* manager = nullptr;
    ex->GetConfigurationManager(&manager);
    IKvConfiguration* added = nullptr;
    BSTR child = SysAllocString(L"Small-Simplified"), description = SysAllocString(L"simplified");
    // The manager returns the new configuration as an object instead of a flag. The fifth argument
    // names the parent, here "Small".
    ASSERT_EQ(manager->AddConfiguration(child, empty, empty, 64, name, description, &added), S_OK);
    ASSERT_NE(added, nullptr);
    BSTR parent = nullptr;
    added->GetParentName(&parent);
    EXPECT_EQ(Take(parent), L"Small");
    IKvConfiguration* none = nullptr;
    // Reuses the description text "simplified" as a free name, so the only reason left for a null
    // result is the unknown parent "Large".
    EXPECT_EQ(manager->AddConfiguration(description, empty, empty, 64, unknown, empty, &none), S_OK);
    EXPECT_EQ(none, nullptr) << "an unknown parent adds nothing";
    added->Release();
    manager->Release();
    ex->Release();
    for (BSTR b : {name, empty, base, upper, unknown, child, description})
        SysFreeString(b);

    // Added (activated), shown Default, added under Small (activated); each rebuilt.
    const std::vector<std::string> expected = {"doc:3", "doc:1", "doc:3", "doc:1", "doc:3", "doc:1"};
    // Three pairs for three effective calls. The duplicate, the unknown name to show and the add
    // under an unknown parent leave no entry.
    EXPECT_EQ(log_, expected);
    doc->Release();
}

// Formats values held in metres or radians into text, according to the unit code and decimal
// places set on the document's units object.
TEST_F(HostDocuments, UnitsWriteValuesInTheDocumentsUnits) {
    IKvModelDoc* doc = Open(L"C:\\work\\Block.krvprt");
    // Kind 0 is length and kind 1 angle. For example 0.0254 m is 25.40 mm or 1.000 in, and 0.4572
    // m is 18 in, written as 1 foot 6. The value 1.25 is exact in binary, and with one place the
    // tie goes to the even digit: 1.2, not 1.3.
    const struct {
        LONG kind, code, places;
        double value;
        bool label;
        const wchar_t* text;
    } cases[] = {
        {0, 0, 2, 0.0254, true, L"25.40mm"},   {0, 0, 2, 0.0254, false, L"25.40"},
        {0, 3, 3, 0.0254, true, L"1.000in"},   {0, 2, 1, 1.25, true, L"1.2m"},
        {0, 5, 2, 0.4572, true, L"1'-6.00\""}, {1, 0, 1, 3.14159265358979, true, L"180.0deg"},
        {1, 1, 4, 0.5, true, L"0.5000rad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.code);
        IDispatch* generic = nullptr;
        ASSERT_EQ(doc->GetUserUnits(c.kind, &generic), S_OK);
        IKvUserUnits* units = nullptr;
        ASSERT_EQ(generic->QueryInterface(IID_IKvUserUnits, reinterpret_cast<void**>(&units)), S_OK);
        generic->Release();
        // Every row shares one document, so code and places are both set each time; otherwise a
        // row would inherit them from the row before.
        ASSERT_EQ(units->SetUnitCode(c.code), S_OK);
        ASSERT_EQ(units->SetDecimalPlaces(c.places), S_OK);
        BSTR text = nullptr;
        ASSERT_EQ(units->ValueToText(c.value, c.label ? 1 : 0, 0, &text), S_OK);
        EXPECT_EQ(Take(text), c.text);
        units->Release();
    }
    LONG places = 0;
    // Reads through the document what the units object wrote: the 4 comes from the last row of the
    // table.
    doc->GetIntPref(52, &places);
    EXPECT_EQ(places, 4) << "decimal places are the document's preference";
    IDispatch* none = nullptr;
    EXPECT_EQ(doc->GetUserUnits(2, &none), E_INVALIDARG);
    doc->Release();
}

// Parses text into metres using the document's length unit, which is still millimetres because
// this test changes nothing: 12.5 becomes 0.0125.
TEST_F(HostDocuments, UnitsReadTextBackWithOrWithoutLabel) {
    IKvModelDoc* doc = Open(L"C:\\work\\Block.krvprt");
    IDispatch* generic = nullptr;
    doc->GetUserUnits(0, &generic);
    IKvUserUnits* units = nullptr;
    generic->QueryInterface(IID_IKvUserUnits, reinterpret_cast<void**>(&units));
    generic->Release();
    const struct {
        const wchar_t* text;
        VARIANT_BOOL parsed;
        // Expected value; -1.0 is the start value below, so the two refused texts must leave the
        // output untouched. "12.5 in" is refused because its label is not that of the current
        // unit.
        double value;
    } cases[] = {{L"12.5", 1, 0.0125}, {L"12.5mm", 1, 0.0125}, {L"12.5 in", 0, -1.0}, {L"abc", 0, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        BSTR text = SysAllocString(c.text);
        double value = -1.0;
        // Neither 0 nor 1, so a parse that forgets to write the flag fails in both directions.
        VARIANT_BOOL parsed = 7;
        ASSERT_EQ(units->TextToValue(text, &value, &parsed), S_OK);
        SysFreeString(text);
        EXPECT_EQ(parsed, c.parsed);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    units->Release();
    doc->Release();
}

// Covers the application's smaller services, mostly by comparing a call through the interface with
// what the simulated host recorded.
TEST_F(HostDocuments, PreferencesHostStateJournalAndNameHandOver) {
    VARIANT_BOOL done = 0, value = 1;
    app_->GetBoolPref(77, &value);
    EXPECT_EQ(value, 0) << "an unknown preference reads false";
    app_->SetBoolPref(77, 1, &done);
    app_->SetBoolPref(77, 0, &done);
    // Both writes must be there in call order, not just the final value.
    const std::vector<std::pair<LONG, bool>> writes = {{77, true}, {77, false}};
    EXPECT_EQ(fx_.App().BoolPrefWrites(), writes);

    double step = 0;
    ASSERT_EQ(app_->GetValue(6, &step), S_OK);
    // One degree in radians, about 0.01745.
    EXPECT_DOUBLE_EQ(step, 3.14159265358979323846 / 180.0);
    // Reset so that the check below shows the refused index wrote nothing.
    step = -1;
    EXPECT_EQ(app_->GetValue(999, &step), E_INVALIDARG);
    EXPECT_EQ(step, -1);

    app_->SetHostState(1);
    VARIANT_BOOL state = 0;
    app_->GetHostState(&state);
    EXPECT_EQ(state, 1);

    IKvJournal* journal = nullptr;
    ASSERT_EQ(app_->QueryInterface(IID_IKvJournal, reinterpret_cast<void**>(&journal)), S_OK);
    BSTR text = SysAllocString(L"<KVUTILITIES>CMD:FindFeat</KVUTILITIES>");
    journal->AddText(text);
    EXPECT_EQ(fx_.App().Journal(), std::vector<std::wstring>{text});
    LONG errors = -1, warnings = -1;
    // The journal text serves again as a name; the host only has to record it unchanged.
    app_->HandOverName(text, -1, &errors, &warnings);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(fx_.App().HandedNames(), std::vector<std::wstring>{text});
    // A changed document is taken by path when it is open.
    VARIANT_BOOL changed = -1;
    // The text is not the path of an open document, so the answer is 0 and nothing is recorded.
    app_->DocumentChanged(text, &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(fx_.App().ChangedDocuments().empty());
    SysFreeString(text);
    journal->Release();

    BSTR language = nullptr;
    app_->GetLanguageName(&language);
    EXPECT_EQ(Take(language), L"english");
}

// The least a registered control needs: KvComObject supplies identity and reference counting, type
// information is declined, and Invoke accepts any call without doing anything.
class FakeControl : public KvComObject<IDispatch> {
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return S_OK;
    }
};

// A control is created by its registered id, and its lifetime is followed by counting live COM
// objects.
TEST_F(HostDocuments, TaskPaneCreatesRegisteredControlsOnly) {
    // Taken before the tab and its control exist, as the baseline for the comparison after
    // removal.
    const long before = KvLiveComObjectCount();
    HsControlRegistry::Register(L"Test.Control.1", [] { return static_cast<IUnknown*>(new FakeControl); });
    BSTR picture = SysAllocString(L"C:\\temp\\tab.bmp"), tip = SysAllocString(L"Tip");
    IKvTaskPaneView* pane = nullptr;
    ASSERT_EQ(app_->AddTaskPaneTab(picture, tip, &pane), S_OK);
    // The known id is spelled in capitals, so the registry lookup must ignore case.
    BSTR unknownId = SysAllocString(L"No.Such.1"), knownId = SysAllocString(L"TEST.CONTROL.1"),
         none = nullptr;
    IUnknown* control = nullptr;
    EXPECT_EQ(pane->AddControl(unknownId, none, &control), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(control, nullptr);
    ASSERT_EQ(pane->AddControl(knownId, none, &control), S_OK);
    ASSERT_NE(control, nullptr);
    // Drops only the test's reference; the tab keeps its own until Remove.
    control->Release();
    VARIANT_BOOL removed = 0;
    pane->Remove(&removed);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(KvLiveComObjectCount(), before) << "removing the tab releases its control";
    pane->Release();
    for (BSTR b : {picture, tip, unknownId, knownId})
        SysFreeString(b);
    // The registry is static and outlives the fixture, so the entry is cleared for the tests that
    // follow.
    HsControlRegistry::Clear();
}

TEST_F(HostDocuments, EventsStopAfterUnadvise) {
    HsTestSink* sink = Listen("app", app_);
    fx_.App().New(kvDocPart);
    sink->Disconnect();
    // Creates a second document with nobody listening; the log must still hold only the two events
    // of the first.
    fx_.App().New(kvDocPart);
    const std::vector<std::string> expected = {"app:2", "app:4"};
    EXPECT_EQ(log_, expected);
}

// Closes a document from inside one of its own events. AddConfiguration is still running on that
// document and has to finish normally.
TEST_F(HostDocuments, SinkMayCloseTheDocumentWhileItsEventRuns) {
    HsDocument* block = fx_.App().Open(L"C:\\work\\Block.krvprt");
    IKvModelDoc* doc = block->Hand<IKvModelDoc>();
    Listen("doc", doc)->OnEvent([&](DISPID id, DISPPARAMS*) {
        // The id check keeps the close to one call, since the close and the rebuild after it reach
        // this callback again.
        if (id == kvPartConfigChanged) fx_.App().Close(block);
    });
    // From here the test holds no reference of its own, so the document must last through the
    // running call without the test's help.
    doc->Release();
    BSTR name = SysAllocString(L"Other"), empty = SysAllocString(L"");
    VARIANT_BOOL done = 0;
    ASSERT_EQ(block->AddConfiguration(name, empty, empty, 0, empty, &done), S_OK);
    SysFreeString(name);
    SysFreeString(empty);
    EXPECT_EQ(fx_.App().Documents().size(), 0u);
    // The close event is nested inside the first event's callback; the rebuild event still follows
    // when the interrupted add carries on.
    const std::vector<std::string> expected = {"doc:3", "doc:2", "doc:1"};
    EXPECT_EQ(log_, expected);
}

// Once the document reference is released and the document closed, the feature pointer is all the
// test still holds, and it must go on answering.
TEST_F(HostDocuments, FeatureHeldPastItsDocumentsCloseStaysAnswerable) {
    IKvModelDoc* doc = Open(L"C:\\work\\Block.krvprt");
    BSTR name = SysAllocString(L"Boss1");
    IFeature* boss = nullptr;
    doc->FindFeature(name, &boss);
    SysFreeString(name);
    doc->Release();
    ASSERT_TRUE(fx_.App().Close(fx_.App().FindByTitle(L"Block")));
    VARIANT_BOOL suppressed = 7;
    EXPECT_EQ(boss->IsSuppressed(&suppressed), S_OK);
    EXPECT_EQ(suppressed, 0);
    BSTR text = nullptr;
    boss->GetName(&text);
    EXPECT_EQ(Take(text), L"Boss1");
    boss->Release();
}

// Saving under a new path changes title, path, dirty flag and path lookup together.
TEST_F(HostDocuments, SaveAsRenamesAndCleansTheDocument) {
    // A plain pointer to a document the host owns: it is not released here, and must not be used
    // after Close.
    HsDocument* part = fx_.App().New(kvDocPart);
    // Makes the flag differ from the expected result, so that the save has something to clear.
    part->SetDirty(true);
    IKvModelDocEx* ex = part->Hand<IKvModelDocEx>();
    BSTR path = SysAllocString(L"D:\\out\\Saved.krvprt");
    LONG errors = -1, warnings = -1;
    VARIANT_BOOL done = 0;
    ASSERT_EQ(ex->SaveAs(path, 0, 1, &errors, &warnings, &done), S_OK);
    SysFreeString(path);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(errors, 0);
    // The title is the file name without folder and extension.
    EXPECT_EQ(part->Title(), L"Saved");
    EXPECT_EQ(part->Path(), L"D:\\out\\Saved.krvprt");
    EXPECT_FALSE(part->Dirty());
    ex->Release();
    // Looked up by its new path, whatever the case, until it closes.
    EXPECT_EQ(fx_.App().FindByPath(L"d:\\OUT\\saved.KRVPRT"), part);
    IKvModelDoc* block = Open(L"C:\\work\\Block.krvprt");
    // HsDocument implements the interface itself, so a static_cast gets from the interface pointer
    // back to the object for the comparison.
    EXPECT_EQ(fx_.App().FindByPath(L"C:\\work\\block.krvprt"), static_cast<HsDocument*>(block));
    block->Release();
    EXPECT_TRUE(fx_.App().Close(part));
    EXPECT_EQ(fx_.App().FindByPath(L"D:\\out\\Saved.krvprt"), nullptr);
    // Block survives both the release of the test's reference and the close of the other document:
    // the host keeps it open, and closing one path leaves the other findable.
    EXPECT_NE(fx_.App().FindByPath(L"C:\\work\\Block.krvprt"), nullptr);
}

} // namespace
