// Views of a simulated document: model views, named views, drawing sheets.
#include "hostsim/HsDocument.h"

#include <algorithm>
#include <cwctype>

#include "hostsim/HsApplication.h"
#include "hostsim/HsAssembly.h"
#include "hostsim/HsSketch.h"
#include "hostsim/HsText.h"
#include "hostsim/brep/HsBrepEnum.h"

HRESULT HsDocument::GetActiveView(IKvModelView** view) {
    HS_CHECK_OUT(view);
    HS_FAULT_OBJ("IKvModelDoc::GetActiveView", view);
    return HsHandOut<IKvModelView>(activeView_, view);
}

HRESULT HsDocument::GetNamedViewCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvModelDoc::GetNamedViewCount");
    *count = LONG(namedViews_.size());
    return S_OK;
}

HRESULT HsDocument::GetNamedViewNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvModelDoc::GetNamedViewNames");
    return HsNamesOut(
        namedViews_, [](const std::wstring& v) -> const std::wstring& { return v; }, capacity, names, filled);
}

HRESULT HsDocument::GetSheetCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDrawingDoc::GetSheetCount");
    *count = LONG(sheets_.size());
    return S_OK;
}

HRESULT HsDocument::GetSheetNames(LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvDrawingDoc::GetSheetNames");
    return HsNamesOut(
        sheets_, [](const auto& sheet) -> const std::wstring& { return sheet.name; }, capacity, names,
        filled);
}

// With no sheets, as after RemoveSheets, the answer is the empty text and currentSheet_ is not
// used as an index.
HRESULT HsDocument::GetCurrentSheetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvDrawingDoc::GetCurrentSheetName");
    return HsTextOut(sheets_.empty() ? std::wstring() : sheets_[currentSheet_].name, name);
}

// The first sheet whose name matches, ignoring case, becomes current, and the event goes out even
// if it was current already. An unknown name changes nothing and still returns S_OK, so callers
// must read done.
HRESULT HsDocument::ActivateSheet(BSTR name, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDrawingDoc::ActivateSheet");
    const std::wstring text = HsText(name);
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (HsSameText(sheets_[i].name, text)) {
            // Set before the event, so that a handler asking for the current sheet gets the new
            // one.
            currentSheet_ = i;
            events_.Fire(this, kvDrwSheetActivated);
            *done = 1;
            return S_OK;
        }
    *done = 0;
    return S_OK;
}

HRESULT HsDocument::GetFirstView(IKvDrawingView** view) {
    HS_CHECK_OUT(view);
    HS_FAULT_OBJ("IKvDrawingDoc::GetFirstView", view);
    // front() needs a chain that is not empty; AddSheet ensures this by putting the sheet's own
    // view in first.
    HsDrawingView* first = sheets_.empty() ? nullptr : sheets_[currentSheet_].chain.front().get();
    return HsHandOut<IKvDrawingView>(first, view);
}

// Makes a new object at each call with the count as it is now. A count of 0 still gives an object;
// only one below 0 gives null.
HRESULT HsDocument::GetSubObject(IKvDrawingSubObject** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvDrawingDoc::GetSubObject", object);
    *object = subObjectCount_ < 0 ? nullptr : HsMakeTransient<HsDrawingSubObject>(subObjectCount_);
    return S_OK;
}

void HsDocument::AddSheet(const std::wstring& name, const std::vector<std::wstring>& views) {
    HsSheet sheet{name, {}};
    sheet.chain.push_back(HsMakeOwned<HsDrawingView>(name));
    for (const std::wstring& v : views) {
        sheet.chain.push_back(HsMakeOwned<HsDrawingView>(v));
        // Links the previous view to the new one: when the chain has grown to 3, index 1 gets
        // index 2 as its next. The links are plain pointers to the owned objects, so they stay
        // valid when the vector grows or the sheet moves.
        sheet.chain[sheet.chain.size() - 2]->SetNext(sheet.chain.back().get());
    }
    sheets_.push_back(std::move(sheet));
}

HsModelView* HsDocument::AddView() {
    views_.push_back(HsMakeOwned<HsModelView>(this, nextWindow_++));
    HsModelView* view = views_.back().get();
    // Sent before the activation below, so a part's sinks hear of the view before it becomes
    // active.
    if (type_ == kvDocPart) events_.Fire(this, kvPartViewCreated, {KvVariantDispatch(view->AsDispatch())});
    if (!activeView_) ActivateView(view);
    return view;
}

// Null is accepted and leaves no active view; the document event is still sent, but no view event.
// A drawing sends no document event here.
void HsDocument::ActivateView(HsModelView* view) {
    activeView_ = view;
    if (type_ == kvDocPart) events_.Fire(this, kvPartActiveViewChanged);
    if (type_ == kvDocAssembly) events_.Fire(this, kvAsmActiveViewChanged);
    if (view) view->Events().Fire(view, kvViewActivated);
}

// A view that is not in views_ is ignored. Closing the active view leaves none active; no other
// view takes its place and no activation event is sent.
void HsDocument::CloseView(HsModelView* view) {
    auto it = std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == views_.end()) return;
    view->Events().Fire(view, kvViewDestroyed);
    if (activeView_ == view) activeView_ = nullptr;
    // Searched for again because handlers of the destroyed event may have added or closed views,
    // which would make the first iterator stale.
    views_.erase(std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; }));
}
