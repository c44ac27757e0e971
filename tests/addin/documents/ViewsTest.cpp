/*
 * Tests the wrappers for drawings and graphics views against simulated host documents. The drawing
 * tests count sheets and views and check that counting does not leave another sheet active. The
 * view tests attach a CKvGraphicsView to a host view, call it, and read back what the host was
 * told, or send events to its sink as the host would. The registry from window value to wrapper,
 * the transform buffer and the logs of drawn lines and released device contexts lie outside the
 * wrappers, so tests have to leave or find them empty.
 */
#include <gtest/gtest.h>

#include "addin/CKvDrawingDoc.h"
#include "addin/CKvGraphicsView.h"
#include "addin/kvxViewEvents.h"
#include "support/ModelHostTest.h"

namespace {

class ViewsTest : public ModelHostTest {
protected:
    void SetUp() override {
        ModelHostTest::SetUp();
        // The two drawing logs outlive a test, so lines of an earlier one would spoil the counts.
        KvDrawnLines().clear();
        KvReleasedDcs().clear();
    }
    HsDocument* NewPart() { return fx_->App().New(kvDocPart, L"Part1"); }
};

TEST_F(ViewsTest, CountAllViewsOnOneSheetKeepsTheSheet) {
    HsDocument* drawing = fx_->App().New(kvDocDrawing, L"Drawing1");
    // Clears whatever sheets the new drawing came with, so that only those added here are counted.
    drawing->RemoveSheets();
    drawing->AddSheet(L"Sheet1", {L"Front", L"Top", L"Right"});
    CKvDrawingDoc doc(drawing->Hand<IKvModelDoc>());
    EXPECT_EQ(doc.GetSheetCount(), 1);
    EXPECT_EQ(doc.CountViewsOnActiveSheet(), 3);
    EXPECT_EQ(doc.CountAllViews(), 3);
    // With a single sheet there is nothing to switch to, so the host is not asked to activate one.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvDrawingDoc::ActivateSheet"), 0);
    EXPECT_FALSE(doc.IsEditing());
}

TEST_F(ViewsTest, CountAllViewsOverSheetsReturnsToTheCurrentOne) {
    HsDocument* drawing = fx_->App().New(kvDocDrawing, L"Drawing2");
    drawing->RemoveSheets();
    drawing->AddSheet(L"Sheet1", {L"A"});
    drawing->AddSheet(L"Sheet2", {L"B", L"C"});
    CKvDrawingDoc doc(drawing->Hand<IKvModelDoc>());
    // One view on the first sheet and two on the second.
    EXPECT_EQ(doc.CountAllViews(), 3);
    BSTR current = nullptr;
    doc.GetDrawing()->GetCurrentSheetName(&current);
    EXPECT_EQ(CString(current), CString(L"Sheet1"));
    // The host returns the name as a BSTR that the caller frees.
    SysFreeString(current);
    CKvDrawingDoc none(nullptr);
    // Without a document the sheet count is -1 but the view count is 0, so only the first tells no
    // document from an empty one.
    EXPECT_EQ(none.GetSheetCount(), -1);
    EXPECT_EQ(none.CountAllViews(), 0);
}

TEST_F(ViewsTest, RegistryKeepsTheFirstWrapperOfAWindow) {
    HsDocument* part = NewPart();
    HsModelView* first = part->AddView();
    HsModelView* second = part->AddView();
    first->SetWindowValue(LONG_PTR(0x7f0000001234));
    // Both host views get the same window value, so the second Attach meets a key that is already
    // taken.
    second->SetWindowValue(LONG_PTR(0x7f0000001234));
    auto* a = new CKvGraphicsView;
    auto* b = new CKvGraphicsView;
    a->Attach(first);
    b->Attach(second);
    EXPECT_EQ(a->GetWindowKey(), LONG_PTR(0x7f0000001234));
    EXPECT_EQ(FindRegisteredView(0x7f0000001234), a);
    delete b; // either wrapper takes the key with it
    EXPECT_EQ(FindRegisteredView(0x7f0000001234), nullptr);
    // The key is already gone here, so a wrapper must cope with not finding itself in the
    // registry.
    delete a;
    EXPECT_EQ(GetRegisteredViewCount(), 0);
}

TEST_F(ViewsTest, SyncWithSetsOnlyWhatDiffers) {
    HsDocument* part = NewPart();
    HsModelView* mine = part->AddView();
    HsModelView* theirs = part->AddView();
    const double shift[3] = {0.0, 0.25, 0.0};
    theirs->SetTranslation(3, shift);
    CKvGraphicsView a, b;
    a.Attach(mine);
    b.Attach(theirs);
    // Attaching may call the host too, so the counts start afresh here.
    HsFaults::Instance().Clear();
    a.SyncWith(&b);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::SetOrientation"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::SetScale"), 0);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::SetTranslation"), 1);
    double now[3] = {};
    mine->GetTranslation(3, now);
    EXPECT_EQ(now[1], 0.25);
    a.SyncWith(&a);
    // The two reads are those of the first sync, one for each view. Syncing a view with itself
    // ends before it reads anything.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::GetOrientation"), 2);
}

TEST_F(ViewsTest, ModeValuesAreSetOnlyInTheFirstMode) {
    HsDocument* part = NewPart();
    HsModelView* host = part->AddView();
    CKvGraphicsView view;
    view.Attach(host);
    EXPECT_EQ(view.SetModeValues(3, 5), 0); // shaded
    EXPECT_EQ(host->ModeValue(0), 0);
    EXPECT_EQ(host->ModeValue(1), 0);

    VARIANT_BOOL done = 0;
    host->SetDisplayMode(1, &done);
    // Once the host is in display mode 1 the same call returns 1 and both values arrive.
    EXPECT_EQ(view.SetModeValues(3, 5), 1);
    EXPECT_EQ(host->ModeValue(0), 3);
    EXPECT_EQ(host->ModeValue(1), 5);

    HsFaults::Instance().Arm("IKvModelView::IsInMode", 1);
    EXPECT_EQ(view.SetModeValues(7, 9), 0);
    // When the mode cannot be read, nothing is written and the earlier 3 stays.
    EXPECT_EQ(host->ModeValue(0), 3);
    EXPECT_EQ(CKvGraphicsView().SetModeValues(1, 1), 0);
}

TEST_F(ViewsTest, XorOutlineRunsRoundTheNormalisedRectangle) {
    HsDocument* part = NewPart();
    CKvGraphicsView view;
    view.Attach(part->AddView());
    view.DrawXorRectangle(30, 40, 10, 20);
    const std::vector<KvDrawnLine>& lines = KvDrawnLines();
    ASSERT_EQ(lines.size(), 4u);
    // The input (30,40) to (10,20) is turned into left 10, top 20, right 30, bottom 40. The first
    // corner is repeated at the end so that the fourth line closes the outline.
    const CPoint corners[5] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}, {10, 20}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].from, corners[i]);
        EXPECT_EQ(lines[i].to, corners[i + 1]);
        EXPECT_EQ(lines[i].color, RGB(255, 255, 0));
        EXPECT_EQ(lines[i].width, 1);
        // In this mode drawing the same line again restores the pixels, which is how such an
        // outline is wiped.
        EXPECT_EQ(lines[i].rop2, R2_XORPEN);
    }
    ASSERT_EQ(KvReleasedDcs().size(), 1u);
    // The pen is deselected and the normal drawing mode is back before the context is released.
    EXPECT_EQ(KvReleasedDcs()[0].pen, nullptr);
    EXPECT_EQ(KvReleasedDcs()[0].rop2, R2_COPYPEN);
}

TEST_F(ViewsTest, TransformReportNeedsThirteenDoubles) {
    HsDocument* part = NewPart();
    CKvModelDoc* doc = Wrap(part);
    HsModelView* host = part->AddView();
    ASSERT_EQ(doc->GetViewCount(), 1);
    kvxViewEvents* sink = doc->FindView(host)->GetEventSink();
    ASSERT_NE(sink, nullptr);

    // A short array and a variant of another type are ignored; the array stays the caller's.
    SAFEARRAY* shortArray = SafeArrayCreateVector(VT_R8, 0, 12);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_ARRAY | VT_R8;
    value.parray = shortArray;
    HsFaults::Instance().Clear();
    EXPECT_FALSE(sink->OnTransformArray(&value));
    // A rejected array is turned away before the host view is touched.
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::GetViewObject"), 0);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    EXPECT_FALSE(sink->OnTransformArray(&number));

    SAFEARRAY* full = SafeArrayCreateVector(VT_R8, 0, 13);
    double* data = nullptr;
    SafeArrayAccessData(full, reinterpret_cast<void**>(&data));
    for (int i = 0; i < 13; ++i) data[i] = i + 0.5;
    SafeArrayUnaccessData(full);
    value.parray = full;
    // The answer is false for a good array as well, so acceptance shows only in the buffer and in
    // the call count.
    EXPECT_FALSE(sink->OnTransformArray(&value));
    // The last of the thirteen values is 12 + 0.5, which shows that the copy reaches the end.
    EXPECT_EQ(GetViewTransformBuffer()[12], 12.5);
    EXPECT_EQ(HsFaults::Instance().CallCount("IKvModelView::GetViewObject"), 1);
    // The variant only borrowed the arrays, so they are destroyed here directly, once each, and
    // the variant is not cleared.
    SafeArrayDestroy(shortArray);
    SafeArrayDestroy(full);
}

TEST_F(ViewsTest, ViewEventsAnswerFalseAndOnlyDestroyedEndsTheWrapperFromInsideInvoke) {
    HsDocument* part = NewPart();
    CKvModelDoc* doc = Wrap(part);
    HsModelView* host = part->AddView();
    ASSERT_EQ(doc->GetViewCount(), 1);
    // The key is read now because the wrapper will be gone when it is needed.
    const LONG_PTR key = doc->FindView(host)->GetWindowKey();
    ASSERT_NE(FindRegisteredView(key), nullptr);
    ASSERT_EQ(host->References(), 1u); // the wrapper's
    // The host's own call: the sink stays referenced by the caller until Invoke returns.
    auto call = [host](DISPID id, std::vector<VARIANT> args) {
        std::vector<ComPtr<IDispatch>> sinks = host->Events().Sinks();
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(sinks.size(), 1u);
        if (!sinks.empty()) {
            EXPECT_EQ(KvInvoke(sinks[0].Get(), id, DISPATCH_METHOD, std::move(args), &result), S_OK);
        }
        EXPECT_EQ(result.vt, VT_BOOL);
        EXPECT_EQ(result.boolVal, VARIANT_FALSE);
    };
    call(1, {KvVariantLong(7)});
    // These events get the same false answer and leave the wrapper in place.
    for (DISPID id : {4, 5, 99}) {
        SCOPED_TRACE(id);
        call(id, {});
        EXPECT_EQ(doc->GetViewCount(), 1);
    }
    call(kvViewDestroyed, {});
    EXPECT_EQ(doc->GetViewCount(), 0);
    EXPECT_EQ(doc->FindView(host), nullptr);
    // Deleted, not only unlisted: the wrapper left the registry and its sink the host.
    EXPECT_EQ(FindRegisteredView(key), nullptr);
    EXPECT_EQ(GetRegisteredViewCount(), 0);
    EXPECT_EQ(host->Events().SinkCount(), 0u);
    // The wrapper gave back its only reference. The host view can still be asked, so its life does
    // not hang on this count.
    EXPECT_EQ(host->References(), 0u);
}

} // namespace

namespace {

TEST_F(ViewsTest, DrawingSubObjectCount) {
    HsDocument* drawing = fx_->App().New(kvDocDrawing, L"Drawing3");
    CKvDrawingDoc doc(drawing->Hand<IKvModelDoc>());
    EXPECT_EQ(doc.GetSubObjectCount(), 0);
    drawing->SetSubObjectCount(4);
    EXPECT_EQ(doc.GetSubObjectCount(), 4);
    HsFaults::Instance().Arm("IKvDrawingSubObject::GetCount", 1);
    // A failed read gives -1, which keeps it apart from the 0 of a drawing without such objects.
    EXPECT_EQ(doc.GetSubObjectCount(), -1);
}

} // namespace
