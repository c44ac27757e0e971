/*
 * Checks model views, drawing sheets, the items of the feature tree and a few state queries. The
 * tests prepare a document through the host's own classes, then read it back through the
 * interfaces obtained with Hand. Where events matter, Listen logs them in log_ as "name:id", and a
 * callback unpacks the arguments while the event is running.
 */
#include <gtest/gtest.h>

#include "hostsim/HsEventTest.h"

namespace {

class HostViews : public HsEventTest {};

TEST_F(HostViews, NewViewIsAnnouncedAndActivatedOnThePart) {
    HsDocument* part = fx_.App().New(kvDocPart);
    IKvModelDoc* doc = part->Hand<IKvModelDoc>();
    IDispatch* created = nullptr;
    Listen("part", doc)->OnEvent([&](DISPID id, DISPPARAMS* params) {
        if (id != kvPartViewCreated) return;
        VARIANT v;
        VariantInit(&v);
        KvGetArg(params, 0, VT_DISPATCH, &v);
        created = v.pdispVal;
        // The pointer is kept beyond the event, so it needs its own reference before VariantClear
        // releases the variant's.
        created->AddRef();
        VariantClear(&v);
    });
    HsModelView* second = part->AddView();
    part->ActivateView(second);
    EXPECT_EQ(log_, (std::vector<std::string>{"part:14", "part:4"}));
    EXPECT_EQ(created, second->AsDispatch());
    IKvModelView* active = nullptr;
    doc->GetActiveView(&active);
    // Both sides are compared as IDispatch, since pointers to different interfaces of one object
    // need not be equal.
    EXPECT_EQ(static_cast<IDispatch*>(active), second->AsDispatch());
    LONG_PTR window = 0;
    active->GetWindowValue(&window);
    EXPECT_EQ(window, 2);
    active->Release();
    created->Release();
    doc->Release();
}

// Each change of scale or translation must send the complete transform, not just the part that
// changed.
TEST_F(HostViews, ViewEventsCarryTheThirteenTransformValues) {
    HsDocument* part = fx_.App().New(kvDocPart);
    HsModelView* view = part->ActiveView();
    std::vector<double> seen;
    Listen("view", view->AsDispatch())->OnEvent([&](DISPID id, DISPPARAMS* params) {
        if (id != kvViewTransformChanged) return;
        VARIANT v;
        VariantInit(&v);
        KvGetArg(params, 0, VT_ARRAY | VT_R8, &v);
        LONG upper = -1;
        SafeArrayGetUBound(v.parray, 1, &upper);
        double* data = nullptr;
        SafeArrayAccessData(v.parray, reinterpret_cast<void**>(&data));
        // The upper bound is inclusive: 12 means 13 values. Starting from -1, a failed bound query
        // would give an empty range.
        seen.assign(data, data + upper + 1);
        // The array must be unlocked before VariantClear, which cannot destroy a locked one.
        SafeArrayUnaccessData(v.parray);
        VariantClear(&v);
    });
    IKvModelView* v = view->Hand<IKvModelView>();
    ASSERT_EQ(v->SetScale(2.5), S_OK);
    ASSERT_EQ(seen.size(), 13u);
    // Indices 0 to 8 hold the rotation, 9 to 11 the translation and 12 the scale.
    EXPECT_EQ(seen[12], 2.5);
    const double shift[3] = {0.1, 0.2, 0.3};
    ASSERT_EQ(v->SetTranslation(3, shift), S_OK);
    EXPECT_EQ(seen[9], 0.1) << "rotation, then translation, then scale";
    EXPECT_EQ(seen[12], 2.5);
    // A zero scale is refused without an event, which is why the log below has only two "view:2"
    // entries.
    EXPECT_EQ(v->SetScale(0.0), E_INVALIDARG);
    double orientation[16];
    ASSERT_EQ(v->GetOrientation(16, orientation), S_OK);
    // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, each 1 for an unrotated view, so
    // they add up to 4.
    EXPECT_EQ(orientation[0] + orientation[5] + orientation[10] + orientation[15], 4.0);
    // The size must be 16 here; 13, the length of the event's array, is refused.
    EXPECT_EQ(v->GetOrientation(13, orientation), E_INVALIDARG);
    LONG inMode = -1;
    v->IsInMode(4, &inMode);
    EXPECT_EQ(inMode, 1) << "views start shaded";
    part->Redraw();
    part->CloseView(view);
    EXPECT_EQ(log_, (std::vector<std::string>{"view:2", "view:2", "view:1", "view:3"}));
    v->Release();
}

TEST_F(HostViews, DrawingSheetsAndTheirEvents) {
    HsDocument* drawing = fx_.App().New(kvDocDrawing);
    drawing->AddSheet(L"Sheet2", {L"Front", L"Top"});
    IKvDrawingDoc* d = drawing->Hand<IKvDrawingDoc>();
    Listen("drw", d);
    LONG count = 0;
    d->GetSheetCount(&count);
    // A new drawing already has one sheet, so adding Sheet2 makes two.
    EXPECT_EQ(count, 2);
    BSTR name = SysAllocString(L"sheet2"), missing = SysAllocString(L"Sheet9");
    VARIANT_BOOL done = 0;
    d->ActivateSheet(name, &done);
    EXPECT_EQ(done, 1);
    // An unknown sheet is refused, leaves Sheet2 current and adds no event.
    d->ActivateSheet(missing, &done);
    EXPECT_EQ(done, 0);
    BSTR current = nullptr;
    d->GetCurrentSheetName(&current);
    EXPECT_STREQ(current, L"Sheet2");
    for (BSTR b : {name, missing, current})
        SysFreeString(b);
    std::wstring chain;
    IKvDrawingView* view = nullptr;
    d->GetFirstView(&view);
    // Each view comes with a reference, so the next one is fetched before the current one is
    // released.
    while (view) {
        BSTR viewName = nullptr;
        view->GetName(&viewName);
        chain += std::wstring(viewName) + L";";
        SysFreeString(viewName);
        IKvDrawingView* next = nullptr;
        view->GetNextView(&next);
        view->Release();
        view = next;
    }
    EXPECT_EQ(chain, L"Sheet2;Front;Top;") << "the sheet's own view comes first";
    d->Release();
    fx_.App().Close(drawing);
    EXPECT_EQ(log_, (std::vector<std::string>{"drw:24", "drw:2"}));
}

TEST_F(HostViews, TreeItemsRunFromTheEndAndFlagWhatIsRolledBack) {
    HsDocument* part = fx_.OpenPart(L"C:\\p.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Boss1", L"Boss").Feature(L"Fillet1", L"Fillet").Feature(L"Cut1", L"Cut");
    });
    // Puts the rollback position in front of Fillet1, which rolls back Fillet1 and Cut1 and leaves
    // Boss1 built.
    part->SetRollback(kvTreeBefore, L"Fillet1");
    IKvModelDocEx* ex = part->Hand<IKvModelDocEx>();
    LONG count = 0;
    ex->GetTreeItemCount(&count);
    ASSERT_EQ(count, 3);
    std::wstring items;
    for (LONG i = 0; i < count; ++i) {
        IKvTreeItem* item = nullptr;
        ex->GetTreeItem(i, &item);
        BSTR name = nullptr;
        VARIANT_BOOL flag = 7;
        item->GetName(&name);
        item->GetFlag(&flag);
        items += std::wstring(name) + (flag ? L"*" : L"") + L" ";
        SysFreeString(name);
        item->Release();
    }
    // Index 0 is the last feature of the tree, and a star marks a set flag, that is, a rolled-back
    // feature.
    EXPECT_EQ(items, L"Cut1* Fillet1* Boss1 ");
    IKvTreeItem* none = nullptr;
    // With three items the valid indices are 0 to 2.
    EXPECT_EQ(ex->GetTreeItem(3, &none), E_INVALIDARG);

    IKvDocOption* option = nullptr;
    ex->GetOption(&option);
    VARIANT_BOOL flag = 7, done = 0;
    option->Refresh();
    option->GetFlag(&flag);
    EXPECT_EQ(flag, 0);
    option->SetFlag(1, &done);
    IKvDocOption* again = nullptr;
    // A second option object must see the flag set through the first, so the value is kept with
    // the document and not in the object.
    ex->GetOption(&again);
    again->Refresh();
    again->GetFlag(&flag);
    EXPECT_EQ(flag, 1);
    again->Release();
    option->Release();
    ex->Release();
}

TEST_F(HostViews, DocumentStateQueriesAnswerAsScripted) {
    HsDocument* part = fx_.App().New(kvDocPart);
    part->SetBusy(true);
    part->SetActiveCommand(3);
    part->SetLoading(true);
    IKvModelDoc* doc = part->Hand<IKvModelDoc>();
    VARIANT_BOOL busy = 0, loading = 0, visible = 0;
    LONG command = -1;
    doc->GetBusy(&busy);
    doc->GetLoading(&loading);
    doc->GetVisible(&visible);
    doc->GetActiveCommand(&command);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(loading, 1);
    // Visible was not scripted above; a new document is visible from the start.
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(command, 3);
    // A non-null start value, so the null below must have been written by the call.
    IDispatch* edited = reinterpret_cast<IDispatch*>(0x1);
    doc->GetEditObject(&edited);
    EXPECT_EQ(edited, nullptr);
    doc->Release();
}

} // namespace
