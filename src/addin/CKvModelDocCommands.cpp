// The document wrapper's one-call operations of the document's further interface:
// view and history commands, layers, custom properties, the save reminder, lights.
#include "addin/CKvModelDoc.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "addin/CKvFeatureWalk.h"
#include "addin/CKvGraphicsView.h"
#include "com/ComPtr.h"

namespace {

// Empty in two cases, for a null document and for one that lacks the interface. RunCommand
// therefore tests the document itself, while Query and the text and light helpers need only one
// test.
ComPtr<IKvDocCommands> CommandsOf(IKvModelDoc* document) {
    return document ? ComPtr<IKvModelDoc>(document).As<IKvDocCommands>() : ComPtr<IKvDocCommands>();
}

// A command of the further interface: S_FALSE without a document, E_NOINTERFACE
// when the document offers no such interface.
template <class Call> HRESULT RunCommand(IKvModelDoc* document, HRESULT withoutDocument, Call call) {
    // The missing document is tested first because the caller chooses its answer; after this line
    // an empty pointer can only mean that the interface is not offered.
    if (!document) return withoutDocument;
    ComPtr<IKvDocCommands> commands = CommandsOf(document);
    return commands ? call(commands.Get()) : E_NOINTERFACE;
}

// The fallback covers a missing document, a missing interface and a failing call. It is returned
// by name after a failure, so a value the host wrote before failing is dropped; a successful call
// that writes nothing also yields it.
template <class Value, class Call> Value Query(IKvModelDoc* document, Value fallback, Call call) {
    ComPtr<IKvDocCommands> commands = CommandsOf(document);
    Value value = fallback;
    if (commands && FAILED(call(commands.Get(), &value))) return fallback;
    return value;
}

// The counterpart of Query for texts, with the empty text as its fixed fallback.
CString QueryText(IKvModelDoc* document, const std::function<HRESULT(IKvDocCommands*, BSTR*)>& call) {
    ComPtr<IKvDocCommands> commands = CommandsOf(document);
    BSTR text = nullptr;
    if (!commands || FAILED(call(commands.Get(), &text))) return CString();
    return TakeHostText(text);
}

// Kind 0 is sent for a directional light and 1 for a spot light. The host gets the length 10 with
// the pointer, so the caller's array must really hold ten values; a null array is refused before
// the host is asked.
bool AddLight(IKvModelDoc* document, LONG kind, const double values[10]) {
    if (!values) return false;
    VARIANT_BOOL done = 0;
    ComPtr<IKvDocCommands> commands = CommandsOf(document);
    return commands && SUCCEEDED(commands->AddLight(kind, 10, values, &done)) && done == 1;
}

} // namespace

HRESULT CKvModelDoc::ZoomToFit() {
    return RunCommand(m_document, S_FALSE, [](IKvDocCommands* c) { return c->ZoomToFit(); });
}

HRESULT CKvModelDoc::ClearUndoHistory() {
    return RunCommand(m_document, S_FALSE, [](IKvDocCommands* c) { return c->ClearUndoHistory(); });
}

HRESULT CKvModelDoc::ShowAllBodies() {
    return RunCommand(m_document, S_FALSE, [](IKvDocCommands* c) { return c->ShowAllBodies(); });
}

HRESULT CKvModelDoc::ForceRebuild() {
    return RunCommand(m_document, E_POINTER, [](IKvDocCommands* c) { return c->ForceRebuild(); });
}

HRESULT CKvModelDoc::RepaintGraphics() {
    // Needed although RunCommand has its own test, because the document is used directly on the
    // way there.
    if (!m_document) return S_FALSE;
    IKvModelView* view = nullptr;
    // A failed call may not leave a usable pointer, so it is reset and the release further down is
    // skipped.
    if (FAILED(m_document->GetActiveView(&view))) view = nullptr;
    const int display = ViewDisplayValue(view);
    // The view's reference is given back before the display value is judged, so neither return
    // path has to do it.
    if (view) view->Release();
    if (display == 2) return S_FALSE;
    return RunCommand(m_document, S_FALSE, [](IKvDocCommands* c) { return c->RepaintGraphics(); });
}

int CKvModelDoc::CountEntitiesOfType(int type) {
    // LONG is named explicitly here and in the other queries: from the plain 0 the template would
    // deduce int, and the host call needs the address of a LONG.
    return Query<LONG>(m_document, 0, [type](IKvDocCommands* c, LONG* n) { return c->CountEntitiesOfType(type, n); });
}

CString CKvModelDoc::GetLayerName(int index) {
    return QueryText(m_document, [index](IKvDocCommands* c, BSTR* t) { return c->GetLayerName(index, t); });
}

CString CKvModelDoc::GetLayerDescription(int index) {
    return QueryText(m_document, [index](IKvDocCommands* c, BSTR* t) { return c->GetLayerDescription(index, t); });
}

bool CKvModelDoc::IsReadOnly() {
    // The comparison turns the fallback 0 into false, so a document that cannot answer counts as
    // writable.
    return Query<LONG>(m_document, 0, [](IKvDocCommands* c, LONG* a) { return c->IsReadOnly(a); }) == 1;
}

bool CKvModelDoc::IsLightweight() {
    return Query<LONG>(m_document, 0, [](IKvDocCommands* c, LONG* a) { return c->IsLightweight(a); }) == 1;
}

// An index count of 25 gives 12 segments, and the fallback 0 stays 0 after the division.
int CKvModelDoc::GetEdgeSegmentCount(SHORT quality, SHORT kind) {
    // Two indexes per segment; integer division rounds toward zero.
    return Query<LONG>(m_document, 0, [&](IKvDocCommands* c, LONG* n) {
               return c->GetEdgeIndexCount(quality, kind, n);
           }) / 2;
}

CString CKvModelDoc::GetCustomProperty(const CString& configuration, const CString& name) {
    // The lambda captures both texts by reference. That holds because QueryText runs it before
    // returning, while the two locals still exist.
    CallText config(configuration), key(name);
    return QueryText(m_document, [&](IKvDocCommands* c, BSTR* t) { return c->GetCustomProperty(config, key, t); });
}

int CKvModelDoc::GetCustomPropertyType(const CString& configuration, const CString& name) {
    CallText config(configuration), key(name);
    return Query<LONG>(m_document, -1,
                       [&](IKvDocCommands* c, LONG* t) { return c->GetCustomPropertyType(config, key, t); });
}

int CKvModelDoc::GetCustomPropertyCount(const CString& configuration) {
    CallText config(configuration);
    return Query<LONG>(m_document, -1,
                       [&](IKvDocCommands* c, LONG* n) { return c->GetCustomPropertyCount(config, n); });
}

CString* CKvModelDoc::GetCustomPropertyNames(const CString& configuration, int* count) {
    // Cleared first, so that each null return below leaves the caller with a length of 0.
    if (count) *count = 0;
    const int n = GetCustomPropertyCount(configuration);
    // The test also catches the -1 of a failed count. A null count pointer gives null even when
    // there are properties, since the caller could not learn the array's length.
    if (n < 1 || !count) return nullptr;
    ComPtr<IKvDocCommands> commands = CommandsOf(m_document);
    if (!commands) return nullptr;
    CallText config(configuration);
    std::vector<BSTR> texts(static_cast<size_t>(n), nullptr);
    LONG filled = 0;
    if (FAILED(commands->GetCustomPropertyNames(config, n, texts.data(), &filled))) return nullptr;
    // The array has the length of the count, not of what the host filled in. With 5 properties and
    // 3 filled texts, the last two entries stay empty and *count is still 5; the minimum keeps a
    // larger filled value from running past both arrays.
    auto* names = new CString[static_cast<size_t>(n)];
    for (LONG i = 0; i < std::min<LONG>(filled, n); ++i) names[i] = TakeHostText(texts[static_cast<size_t>(i)]);
    *count = n;
    return names;
}

// The caller's flag is written only after a successful host call. Without a document or after a
// failure it keeps its old value, so the result must be checked before the flag is used.
HRESULT CKvModelDoc::GetSaveReminder(bool* set) {
    return RunCommand(m_document, S_FALSE, [set](IKvDocCommands* c) {
        LONG answer = 0;
        const HRESULT hr = c->GetSaveReminder(&answer);
        if (SUCCEEDED(hr) && set) *set = answer > 0;
        return hr;
    });
}

HRESULT CKvModelDoc::SetSaveReminder(bool set) {
    const VARIANT_BOOL value = set ? VARIANT_BOOL(-1) : VARIANT_BOOL(0); // 65535 as 16 bits
    return RunCommand(m_document, S_FALSE, [value](IKvDocCommands* c) { return c->SetSaveReminder(value); });
}

HRESULT CKvModelDoc::SetUndoLevels(int levels) {
    return RunCommand(m_document, E_POINTER, [levels](IKvDocCommands* c) { return c->SetUndoLevels(levels); });
}

int CKvModelDoc::GetObjectId(IDispatch* object) {
    return Query<LONG>(m_document, -1, [object](IKvDocCommands* c, LONG* id) { return c->GetObjectId(object, id); });
}

bool CKvModelDoc::AddDirectionalLight(const double values[10]) {
    return AddLight(m_document, 0, values);
}

bool CKvModelDoc::AddSpotLight(const double values[10]) {
    return AddLight(m_document, 1, values);
}
