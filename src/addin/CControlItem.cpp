/*
 * Carries events from a host object's connection point into a sink's event map. Connect reads the
 * source's default event interface and advises the nested handler there; the host then calls the
 * handler's Invoke, which passes the event to OnEvent of the outer object. One depth counter,
 * shared by the sinks, tells whether an event is on the stack, and actions given to AfterDispatch
 * meanwhile wait in one list until the depth is back at zero. Counter and list are plain unlocked
 * data, so dispatches must stay on one thread.
 */
#include "addin/CControlItem.h"

#include "addin/AddinModuleState.h"

#include <vector>

namespace {

int g_dispatchDepth = 0;

std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

void RunPending() {
    std::vector<std::function<void()>> actions;
    // Swapping first empties the shared list, so an action that sets off another event and queues
    // more work cannot disturb the loop below.
    actions.swap(Pending());
    for (auto& action : actions)
        action();
}

} // namespace

CControlItem::~CControlItem() {
    Disconnect();
}

bool CControlItem::Connect(IUnknown* source) {
    m_source = source;
    if (!source) return false;
    IProvideClassInfo2* classInfo = nullptr;
    if (FAILED(source->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&classInfo))) || !classInfo)
        return false;
    classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &m_eventIid);
    classInfo->Release();
    IUnknown* unknown = nullptr;
    if (FAILED(source->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown))) || !unknown) return false;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(unknown->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
        !container) {
        unknown->Release();
        return false;
    }
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(container->FindConnectionPoint(m_eventIid, &point)) && point) {
        // A repeated Connect drops the earlier connection only after a new point is found. It must
        // happen before the assignment, or the old point and its cookie would be lost.
        Disconnect();
        m_connectionPoint = point;
        m_connectionPoint->Advise(&m_xEventHandler, &m_cookie);
    }
    container->Release();
    unknown->Release();
    return true;
}

void CControlItem::Disconnect() {
    if (!m_connectionPoint) return;
    IConnectionPoint* point = m_connectionPoint;
    // Cleared before Unadvise, since that call makes the source release the handler and may lead
    // back here; the nested call then finds null and returns.
    m_connectionPoint = nullptr;
    point->Unadvise(m_cookie);
    point->Release();
    m_cookie = 0;
}

void CControlItem::Destroy(CControlItem* item) {
    if (!item) return;
    item->Disconnect();
    item->ExternalRelease();
}

void CControlItem::AfterDispatch(std::function<void()> action) {
    if (g_dispatchDepth > 0) {
        Pending().push_back(std::move(action));
        return;
    }
    action();
}

bool CControlItem::IsDispatching() {
    return g_dispatchDepth > 0;
}

LPUNKNOWN CControlItem::GetInterfaceHook(const void* iid) {
    const IID& wanted = *static_cast<const IID*>(iid);
    // Until Connect has read an event IID the field is GUID_NULL, and a query for that value must
    // not match.
    if (m_eventIid != GUID_NULL && wanted == m_eventIid) return &m_xEventHandler;
    return nullptr;
}

HRESULT CControlItem::XEventHandler::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch ||
        (m_pOuter->m_eventIid != GUID_NULL && riid == m_pOuter->m_eventIid)) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return static_cast<HRESULT>(m_pOuter->ExternalQueryInterface(&riid, ppv));
}

ULONG CControlItem::XEventHandler::AddRef() {
    // The handler keeps no count of its own: a reference the source holds on it keeps the whole
    // sink alive.
    return m_pOuter->ExternalAddRef();
}

ULONG CControlItem::XEventHandler::Release() {
    return m_pOuter->ExternalRelease();
}

HRESULT CControlItem::XEventHandler::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

HRESULT CControlItem::XEventHandler::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT CControlItem::XEventHandler::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT CControlItem::XEventHandler::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                            EXCEPINFO* excepInfo, UINT* argErr) {
    CControlItem* outer = m_pOuter;
    AFX_MANAGE_STATE(outer->m_pModuleState)
    GetAddinModuleState();
    // The sink (and through AfterDispatch what its handler ends) outlives this call.
    outer->ExternalAddRef();
    ++g_dispatchDepth;
    AFX_EVENT event(AFX_EVENT::event, id, params, excepInfo, argErr);
    BOOL answer = FALSE;
    try {
        answer = outer->OnEvent(1, &event, nullptr);
    } catch (...) {
        event.m_hResult = DISP_E_EXCEPTION;
        answer = FALSE;
    }
    if (result && result->vt != VT_NULL) {
        VariantClear(result);
        result->vt = VT_BOOL;
        result->boolVal = answer ? VARIANT_TRUE : VARIANT_FALSE;
    }
    const HRESULT status = event.m_hResult;
    --g_dispatchDepth;
    outer->ExternalRelease();
    // Only the outermost event runs the waiting actions: with one event nested in another the
    // depth goes 1, 2, 1, 0, and they run at 0. The sink may already be gone after the release
    // above, so nothing from there on may use it.
    if (g_dispatchDepth == 0) RunPending();
    return status;
}
