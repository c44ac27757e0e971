/*
 * Wraps a host view so that its orientation, scale, translation and display mode can be read, set
 * and copied to another view. Attach must come first, since the methods that talk to the host need
 * the view it stores; it also starts the event sink and enters the wrapper in a registry shared by
 * the process and keyed by window. The registry is created on first use.
 */
#include "addin/CKvGraphicsView.h"

#include <algorithm>
#include <cmath>

#include "addin/kvxViewEvents.h"

namespace {

CMapPtrToPtr* viewRegistry = nullptr;

CMapPtrToPtr& Registry() {
    if (!viewRegistry) InitViewRegistry();
    return *viewRegistry;
}

void* KeyOf(LONG_PTR windowKey) {
    return reinterpret_cast<void*>(windowKey);
}

bool Differ(const double* a, const double* b, int count) {
    for (int i = 0; i < count; ++i)
        if (std::fabs(a[i] - b[i]) >= 1e-9) return true;
    return false;
}

} // namespace

void InitViewRegistry() {
    if (!viewRegistry) viewRegistry = new CMapPtrToPtr(10);
}

void FreeViewRegistry() {
    delete viewRegistry;
    // Clearing the pointer lets a later lookup create a new, empty registry instead of using the
    // deleted one.
    viewRegistry = nullptr;
}

CKvGraphicsView* FindRegisteredView(LONG_PTR windowKey) {
    void* value = nullptr;
    return Registry().Lookup(KeyOf(windowKey), value) ? static_cast<CKvGraphicsView*>(value) : nullptr;
}

int GetRegisteredViewCount() {
    return static_cast<int>(Registry().GetCount());
}

CKvGraphicsView::~CKvGraphicsView() {
    if (m_view) Registry().RemoveKey(KeyOf(m_windowKey));
    // The sink is ended before the host view it is connected to is released.
    CControlItem::Destroy(m_events);
    m_events = nullptr;
    if (m_viewObject) m_viewObject->Release();
    if (m_view) m_view->Release();
}

void CKvGraphicsView::Attach(IKvModelView* view) {
    // A wrapper is bound to one host view for life; a second call changes nothing.
    if (!view || m_view) return;
    m_view = view;
    m_view->AddRef();
    m_events = new kvxViewEvents(this);
    m_events->Connect(m_view);
    m_view->GetWindowValue(&m_windowKey);
    void* existing = nullptr;
    if (!Registry().Lookup(KeyOf(m_windowKey), existing)) Registry().SetAt(KeyOf(m_windowKey), this);
    // Called directly to fetch the view object once, without waiting for the first event.
    OnTransform(nullptr);
}

void CKvGraphicsView::OnTransform(const double*) {
    if (!m_view) return;
    double transform[16] = {};
    m_view->GetViewTransform(16, transform);
    IDispatch* object = nullptr;
    // The new object is fetched before the old one is released, so a failed call leaves the
    // previous object in place.
    if (FAILED(m_view->GetViewObject(&object))) return;
    if (m_viewObject) m_viewObject->Release();
    m_viewObject = object;
}

void CKvGraphicsView::SyncWith(CKvGraphicsView* other) {
    // Two wrappers of the same host view have nothing to copy.
    if (!other || !m_view || !other->m_view || other->m_view == m_view) return;
    double theirs[16] = {}, mine[16] = {};
    // Each of the three properties is handled on its own: it is set only when both views answered
    // and the values differ, and a failure in one does not stop the others.
    if (SUCCEEDED(other->m_view->GetOrientation(16, theirs)) && SUCCEEDED(m_view->GetOrientation(16, mine)) &&
        Differ(theirs, mine, 16))
        m_view->SetOrientation(16, theirs);
    double theirScale = 0.0, myScale = 0.0;
    if (SUCCEEDED(other->m_view->GetScale(&theirScale)) && SUCCEEDED(m_view->GetScale(&myScale)) &&
        Differ(&theirScale, &myScale, 1))
        m_view->SetScale(theirScale);
    double theirShift[3] = {}, myShift[3] = {};
    if (SUCCEEDED(other->m_view->GetTranslation(3, theirShift)) && SUCCEEDED(m_view->GetTranslation(3, myShift)) &&
        Differ(theirShift, myShift, 3))
        m_view->SetTranslation(3, theirShift);
}

bool CKvGraphicsView::GetModeIndex(int* index, int* firstAnswer) {
    if (!m_view || !index || !firstAnswer) return false;
    LONG answer = 0;
    m_view->IsInMode(1, &answer);
    *firstAnswer = answer;
    // When no index answers 1, *index is left at 5, the same value as a match on 5, so callers
    // have to look at the result first.
    for (int i = 2; i <= 5; ++i) {
        *index = i;
        answer = 0;
        if (SUCCEEDED(m_view->IsInMode(i, &answer)) && answer == 1) return true;
    }
    return false;
}

bool CKvGraphicsView::GetViewState(double* orientation, double* scale, double* translation) {
    if (!m_view || !orientation || !scale || !translation) return false;
    // The calls stop at the first failure, so false can leave the earlier outputs already written.
    // The buffers need room for 16 and 3 values.
    return SUCCEEDED(m_view->GetOrientation(16, orientation)) && SUCCEEDED(m_view->GetScale(scale)) &&
           SUCCEEDED(m_view->GetTranslation(3, translation));
}

bool CKvGraphicsView::SetViewState(const double* orientation, double scale, const double* translation) {
    if (!m_view || !orientation || !translation) return false;
    // Parts set before a failing call stay set; nothing is rolled back.
    return SUCCEEDED(m_view->SetOrientation(16, orientation)) && SUCCEEDED(m_view->SetScale(scale)) &&
           SUCCEEDED(m_view->SetTranslation(3, translation));
}

bool CKvGraphicsView::SetDisplayMode(int value) {
    VARIANT_BOOL done = 0;
    return m_view && SUCCEEDED(m_view->SetDisplayMode(value, &done)) && done;
}

int CKvGraphicsView::GetDisplayValue() {
    return ViewDisplayValue(m_view);
}

int ViewDisplayValue(IKvModelView* view) {
    LONG mode = 2;
    if (!view || FAILED(view->GetDisplayMode(&mode))) return 2;
    return mode;
}

int CKvGraphicsView::SetModeValues(int a, int b) {
    LONG answer = 0;
    if (!m_view || FAILED(m_view->IsInMode(1, &answer))) return 0;
    if (answer) {
        m_view->SetModeValue1(a);
        m_view->SetModeValue2(b);
    }
    return answer;
}

void CKvGraphicsView::DrawXorRectangle(int left, int top, int right, int bottom) {
    CWindowDC dc(CWnd::FromHandle(reinterpret_cast<HWND>(m_windowKey)));
    CPen pen(PS_SOLID, 1, RGB(255, 255, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldMode = dc.SetROP2(R2_XORPEN);
    // Any two opposite corners will do: left 50 and right 10 become 10 and 50.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // LineTo leaves out its end point, so each corner of the outline is drawn by one line only;
    // under exclusive-or a second pass would erase it.
    dc.MoveTo(left, top);
    dc.LineTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    dc.LineTo(left, top);
    // The pen has to leave the device context before its destructor deletes it.
    dc.SelectObject(oldPen);
    dc.SetROP2(oldMode);
}
