// Command targets: map searches, automation, external reference counting.
#include "mfc/CCmdTarget.h"

#include "mfc/AfxModuleState.h"

#include "com/ConnectionPoints.h"

#include <cwctype>

// Looks things up in static tables chained from a derived class to its bases, and calls the
// handlers found there. Commands, notifications and sink events walk the chain derived first,
// while dispatch entries are visited base first so that their positions stay stable. Automation
// calls enter through the embedded XDispatch, which forwards to its outer object, resolves a
// DISPID to an entry and runs that entry's function. The kvdisp helpers turn VARIANT arguments
// into handler types and handler answers back into VARIANTs. All interfaces share one reference
// count, m_dwRef, and the connection helpers at the end balance a sink's references.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root maps are empty; every chain ends here.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The walks stop at an entry whose nMessage and pfn are both zero, so a real entry must have
    // at least one of them set.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    // The null pfnGetBaseMap is what ends the walk up the chain; the maps made by the macros point
    // to their base class here.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap() {
    static const AFX_DISPMAP_ENTRY entries[] = {
        {nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, 0}};
    static const AFX_DISPMAP map = {nullptr, entries};
    return &map;
}
const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const {
    return GetThisDispatchMap();
}

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap() {
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP map = {nullptr, entries};
    return &map;
}
const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const {
    return GetThisInterfaceMap();
}

const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() {
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {
        {{nullptr, DISPID_UNKNOWN, nullptr, VT_EMPTY, nullptr, nullptr, 0}, 0, 0}};
    static const AFX_EVENTSINKMAP map = {nullptr, entries};
    return &map;
}
const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const {
    return GetThisEventSinkMap();
}

// The module state is captured once, at construction, so later calls from outside can switch back
// to the state the object was made under.
CCmdTarget::CCmdTarget() : m_pModuleState(AfxGetModuleState()) {}
CCmdTarget::~CCmdTarget() = default;

// The first match wins, and a class's own map is read before its base's, so a derived entry hides
// a base entry for the same message. The id range is inclusive. Entries from the ON_WM_ macros
// have code 0 and ids 0 to 0, so they match only when code and id are both passed as 0.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                                     UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfn; ++e) {
            if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
    // The presence of pExtra alone decides the kind of search, so it must be null or point to an
    // AFX_NOTIFY.
    const UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfn; ++e) {
            // Notification codes can be negative. The map macros cast them to UINT too, so -2 is
            // 0xFFFFFFFE on both sides and compares equal.
            if (e->nMessage != message || e->nCode != static_cast<UINT>(nCode) || nID < e->nID ||
                nID > e->nLastID)
                continue;
            // With pHandlerInfo the call is only a query: it reports who would handle the command
            // and runs nothing.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            LRESULT ignored = 0;
            // The result pointer is never null, because some handler thunks write through it
            // without checking; a plain command's answer goes to a local and is dropped.
            KvMsgArgs args{message, 0,
                           0,       notify && notify->pResult ? notify->pResult : &ignored,
                           nID,     notify ? notify->pNMHDR : nullptr};
            // A handler answering FALSE does not stop the search: later entries and the base maps
            // still get their turn.
            if (e->pfn(this, args)) return TRUE;
        }
    }
    return FALSE;
}

// --- Automation ---

void CCmdTarget::EnableAutomation() {
    m_bAutomation = TRUE;
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef) {
    if (!m_bAutomation) return nullptr;
    // The dispatch interface has no count of its own, so this reference is on the whole object and
    // is given back through Release on the interface.
    if (bAddRef) ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch) {
    // The cast succeeds only for the embedded XDispatch type; a null pointer or another
    // implementation of IDispatch gives null.
    auto* own = dynamic_cast<XDispatch*>(lpDispatch);
    return own ? own->m_pOuter : nullptr;
}

LPUNKNOWN CCmdTarget::GetInterfaceHook(const void*) {
    return nullptr;
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iidPtr) {
    if (!iidPtr) return nullptr;
    const IID& iid = *static_cast<const IID*>(iidPtr);
    // The hook comes first, so it can replace a mapped interface, including IUnknown.
    if (LPUNKNOWN hooked = GetInterfaceHook(iidPtr)) return hooked;
    const bool wantsUnknown = iid == IID_IUnknown;
    for (const AFX_INTERFACEMAP* map = GetInterfaceMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* e = map->pEntry; e->piid; ++e) {
            // The first interface of the most derived map is the object's identity.
            if (wantsUnknown || *e->piid == iid) return e->pfnGet(this);
        }
    }
    // Reached only when no map entry matched. An automated object with an empty interface map
    // therefore uses its dispatch interface as its IUnknown identity.
    if (m_bAutomation && (wantsUnknown || iid == IID_IDispatch)) return &m_xDispatch;
    return nullptr;
}

DWORD CCmdTarget::InternalAddRef() {
    return ++m_dwRef;
}

DWORD CCmdTarget::InternalRelease() {
    // The count is unsigned, so releasing at zero must not decrement: it would wrap to a huge
    // value.
    if (m_dwRef == 0) return 0;
    // The new count is kept in a local because OnFinalRelease may delete the object, after which
    // m_dwRef can't be read.
    const DWORD left = --m_dwRef;
    if (left == 0) OnFinalRelease();
    return left;
}

DWORD CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj) {
    if (!ppvObj) return static_cast<DWORD>(E_POINTER);
    *ppvObj = GetInterface(iid);
    if (!*ppvObj) return static_cast<DWORD>(E_NOINTERFACE);
    // GetInterface adds no reference, so one is taken here, on this object, whichever interface
    // came back. An interface supplied by the hook must therefore share this object's count.
    ExternalAddRef();
    return S_OK;
}

DWORD CCmdTarget::ExternalAddRef() {
    return InternalAddRef();
}
DWORD CCmdTarget::ExternalRelease() {
    return InternalRelease();
}
DWORD CCmdTarget::ExternalQueryInterface(const void* iid, LPVOID* ppvObj) {
    return InternalQueryInterface(iid, ppvObj);
}

// The default needs an object created with new; a class whose objects live elsewhere has to
// override it.
void CCmdTarget::OnFinalRelease() {
    delete this;
}

namespace {
bool SameNameNoCase(LPCWSTR a, LPCWSTR b) {
    for (; *a && *b; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b)) return false;
    }
    // One string has ended here, so they are equal only if both have. "Run" against "RunAll"
    // compares the terminator with 'A' and fails.
    return *a == *b;
}

// Visits the dispatch entries with their DISPIDs; entries without one are numbered by
// position from 1, base classes first.
template <class Visit> bool ForEachDispatchEntry(const AFX_DISPMAP* map, Visit&& visit) {
    const AFX_DISPMAP* chain[32];
    int depth = 0;
    // The chain can only be followed from derived to base, so it is stored first and then walked
    // backwards. At most 32 maps are kept.
    for (; map && depth < 32; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        chain[depth++] = map;
    DISPID position = 0;
    for (int i = depth - 1; i >= 0; --i) {
        for (const AFX_DISPMAP_ENTRY* e = chain[i]->lpEntries; e->lpszName; ++e) {
            // Entries with an explicit DISPID use up a position too. With a base map of A (no id)
            // and B (id 7) and a derived map of C (no id), the ids are 1, 7 and 3.
            ++position;
            if (visit(*e, e->lDispID == DISPID_UNKNOWN ? position : e->lDispID)) return true;
        }
    }
    return false;
}
} // namespace

// Numbers entries with the same visitor as DispatchIdsOfNames, so an id handed out for a name
// leads back to the same entry. The pointer refers to a static table and stays valid.
const AFX_DISPMAP_ENTRY* CCmdTarget::FindDispatchEntry(DISPID dispid) const {
    const AFX_DISPMAP_ENTRY* found = nullptr;
    ForEachDispatchEntry(GetDispatchMap(), [&](const AFX_DISPMAP_ENTRY& e, DISPID id) {
        if (id != dispid) return false;
        found = &e;
        return true;
    });
    return found;
}

HRESULT CCmdTarget::DispatchIdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // Only member names are known; parameter names are not.
    bool found =
        names[0] && ForEachDispatchEntry(GetDispatchMap(), [&](const AFX_DISPMAP_ENTRY& e, DISPID id) {
            if (!SameNameNoCase(e.lpszName, names[0])) return false;
            ids[0] = id;
            return true;
        });
    if (!found) return DISP_E_UNKNOWNNAME;
    // Names after the first would be parameter names, so asking for them fails even though ids[0]
    // is filled in. For "Move" and "x", ids[0] holds Move's id and ids[1] stays DISPID_UNKNOWN.
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT CCmdTarget::InvokeDispatchMap(DISPID dispid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                      UINT* argErr) {
    const AFX_DISPMAP_ENTRY* entry = FindDispatchEntry(dispid);
    if (!entry) return DISP_E_MEMBERNOTFOUND;
    // The result must be a valid empty VARIANT before a handler runs, because the Store functions
    // call VariantClear on it. VariantInit doesn't read the old contents, so the caller may pass
    // uninitialized storage.
    if (result) VariantInit(result);
    if (entry->kind == KvDispProperty) {
        // Puts skip the named-argument check made for methods below, since a property put normally
        // names its value argument DISPID_PROPERTYPUT.
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (!entry->pfnSet) return DISP_E_MEMBERNOTFOUND;
            return entry->pfnSet(this, *entry, flags, params, nullptr, argErr);
        }
        if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
        // A getter bound to a member variable ignores its parameters, so surplus arguments have to
        // be refused here.
        if (params && params->cArgs) return DISP_E_BADPARAMCOUNT;
        return entry->pfn(this, *entry, flags, params, result, argErr);
    }
    // DISPATCH_PROPERTYGET is accepted for methods too, as automation callers may set both flags
    // when the syntax doesn't tell a call from a property read.
    if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cArgs > 0 && params->cNamedArgs > 0) return DISP_E_PARAMNOTFOUND;
    return entry->pfn(this, *entry, flags, params, result, argErr);
}

BOOL CCmdTarget::OnEvent(UINT idCtrl, AFX_EVENT* pEvent, AFX_CMDHANDLERINFO*) {
    if (!pEvent || pEvent->m_eventKind != AFX_EVENT::event) return FALSE;
    for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->dispEntry.lpszName; ++e) {
            const bool anyControl = e->nCtlIDFirst == static_cast<UINT>(-1);
            // The ids are compared as stored, without numbering by position, so each event entry
            // needs its real DISPID.
            if (e->dispEntry.lDispID != pEvent->m_dispid) continue;
            if (!anyControl && (idCtrl < e->nCtlIDFirst || idCtrl > e->nCtlIDLast)) continue;
            VARIANT answer;
            VariantInit(&answer);
            pEvent->m_hResult = e->dispEntry.pfn(this, e->dispEntry, DISPATCH_METHOD, pEvent->m_pDispParams,
                                                 &answer, pEvent->m_puArgError);
            if (FAILED(pEvent->m_hResult)) return FALSE;
            // A void handler leaves the answer empty: it took the event.
            const BOOL handled = answer.vt == VT_BOOL ? (answer.boolVal != 0) : TRUE;
            VariantClear(&answer);
            // The first entry matching control and DISPID ends the search, even if its handler
            // answers FALSE; base maps are then not tried.
            return handled;
        }
    }
    return FALSE;
}

AFX_EVENT::AFX_EVENT(int eventKind) : AFX_EVENT(eventKind, DISPID_UNKNOWN) {}

AFX_EVENT::AFX_EVENT(int eventKind, DISPID dispid, DISPPARAMS* dispParams, EXCEPINFO* excepInfo,
                     UINT* argError)
    : m_eventKind(eventKind), m_dispid(dispid), m_pDispParams(dispParams), m_pExcepInfo(excepInfo),
      m_puArgError(argError), m_bPropChanged(FALSE), m_hResult(S_OK) {}

// --- The built-in dispatch interface ---

HRESULT CCmdTarget::XDispatch::QueryInterface(REFIID riid, void** ppv) {
    return static_cast<HRESULT>(m_pOuter->ExternalQueryInterface(&riid, ppv));
}
ULONG CCmdTarget::XDispatch::AddRef() {
    return m_pOuter->ExternalAddRef();
}
ULONG CCmdTarget::XDispatch::Release() {
    return m_pOuter->ExternalRelease();
}
HRESULT CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo) {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}
HRESULT CCmdTarget::XDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
}
HRESULT CCmdTarget::XDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    return m_pOuter->DispatchIdsOfNames(names, count, ids);
}
HRESULT CCmdTarget::XDispatch::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO*, UINT* argErr) {
    return m_pOuter->InvokeDispatchMap(dispid, flags, params, result, argErr);
}

// --- Argument conversion ---

namespace kvdisp {
ArgSlot::ArgSlot() {
    // A slot may be destroyed without ever being loaded, for example after an earlier argument
    // failed, and VariantClear needs an initialized value.
    VariantInit(&value_);
}
ArgSlot::~ArgSlot() {
    VariantClear(&value_);
}

HRESULT ArgSlot::Load(VARIANT* arg, int vts) {
    if (!arg) return DISP_E_PARAMNOTFOUND;
    // The low bits are the VARTYPE and 0x40 is the by-reference mark: 0x43 gives VT_I4, so the
    // argument must be VT_I4 | VT_BYREF.
    const VARTYPE vt = static_cast<VARTYPE>(vts & ~KV_VTS_BYREF);
    if (vts & KV_VTS_BYREF) {
        // By reference: the caller's own storage, of exactly the declared type.
        if (vt == VT_VARIANT && arg->vt == (VT_VARIANT | VT_BYREF)) {
            pointer_ = variant_ = arg->pvarVal;
            return S_OK;
        }
        if (vt == VT_VARIANT) {
            // A VARIANT passed by value is handed over as the caller's argument slot itself. No
            // pointee size is set for VARIANTs, as the later size check exempts them.
            pointer_ = variant_ = arg;
            return S_OK;
        }
        // No coercion is possible by reference, because the handler writes directly into the
        // caller's variable.
        if (arg->vt != (vt | VT_BYREF) || !arg->byref) return DISP_E_TYPEMISMATCH;
        pointer_ = arg->byref;
        // The recorded size is later compared with the handler's pointee type. A long* is refused
        // for a 4-byte VT_I4 where long has 8 bytes.
        switch (vt) {
        case VT_I2:
        case VT_BOOL:
            pointeeSize_ = 2;
            break;
        case VT_I4:
        case VT_R4:
        case VT_ERROR:
            pointeeSize_ = 4;
            break;
        case VT_R8:
            pointeeSize_ = 8;
            break;
        default:
            pointeeSize_ = sizeof(void*);
            break; // BSTR, interfaces
        }
        return S_OK;
    }
    VARIANT* source = arg;
    if (arg->vt == (VT_VARIANT | VT_BYREF) && arg->pvarVal) source = arg->pvarVal;
    if (vt == VT_VARIANT) {
        // This is borrowed from the caller, not copied, so it is valid only during the call.
        variant_ = source;
        return S_OK;
    }
    // The converted copy belongs to this slot and is cleared with it. A handler that wants to keep
    // a BSTR or interface must copy it or add a reference.
    return VariantChangeType(&value_, source, 0, vt);
}

double ArgSlot::AsDouble() const {
    switch (value_.vt) {
    case VT_R8:
        return value_.dblVal;
    case VT_R4:
        return value_.fltVal;
    default:
        return AsLong();
    }
}

LONG ArgSlot::AsLong() const {
    switch (value_.vt) {
    case VT_I4:
        return value_.lVal;
    case VT_I2:
        return value_.iVal;
    // Handlers see a home-platform BOOL: 1 or 0.
    case VT_BOOL:
        // VARIANT_TRUE is -1, so it is normalized to 1. ArgAs<short> turns it back into
        // VARIANT_TRUE for handlers that take a VARIANT_BOOL.
        return value_.boolVal ? 1 : 0;
    case VT_R8:
        return static_cast<LONG>(value_.dblVal);
    case VT_R4:
        return static_cast<LONG>(value_.fltVal);
    case VT_ERROR:
        return value_.scode;
    default:
        return 0;
    }
}

int VtsAt(const char* params, size_t index, int fallback) {
    if (!params) return fallback;
    // Steps through the list one character at a time so that it never reads beyond the terminator.
    // For a list of two types, index 1 gives the second and index 2 gives the fallback.
    for (size_t i = 0; i < index; ++i) {
        if (!params[i]) return fallback;
    }
    return params[index] ? static_cast<unsigned char>(params[index]) : fallback;
}

void StoreResult(VARIANT* result, VARTYPE vt, double value) {
    if (!result) return;
    VariantClear(result);
    if (vt == VT_R4) {
        result->vt = VT_R4;
        result->fltVal = static_cast<FLOAT>(value);
        return;
    }
    if (vt != VT_R8) {
        // The cast selects the LONG overload; without it this function would call itself forever.
        // Fractions are cut off, so 2.7 stored as VT_I2 becomes 2.
        StoreResult(result, vt, static_cast<LONG>(value));
        return;
    }
    result->vt = VT_R8;
    result->dblVal = value;
}

void StoreResult(VARIANT* result, VARTYPE vt, LONG value) {
    if (!result) return;
    VariantClear(result);
    switch (vt) {
    case VT_EMPTY:
        return;
    case VT_BOOL:
        result->vt = VT_BOOL;
        // Any nonzero answer becomes VARIANT_TRUE, so a handler returning 1 still gives the
        // automation value -1.
        result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case VT_I2:
        result->vt = VT_I2;
        result->iVal = static_cast<SHORT>(value);
        return;
    case VT_R8:
        result->vt = VT_R8;
        result->dblVal = value;
        return;
    case VT_ERROR:
        result->vt = VT_ERROR;
        result->scode = value;
        return;
    default:
        result->vt = VT_I4;
        result->lVal = value;
        return;
    }
}

// Takes ownership of the string: it ends up in the result or, when the caller wants no result, is
// freed here.
void StoreResultBstr(VARIANT* result, BSTR value) {
    if (!result) {
        SysFreeString(value);
        return;
    }
    VariantClear(result);
    result->vt = VT_BSTR;
    result->bstrVal = value;
}

// Makes a copy, so the text itself stays with the handler; only the new BSTR is handed on.
void StoreResultText(VARIANT* result, LPCWSTR value) {
    StoreResultBstr(result, SysAllocString(value ? value : L""));
}

void StoreResultVariant(VARIANT* result, VARIANT& value) {
    if (!result) {
        VariantClear(&value);
        return;
    }
    VariantClear(result);
    *result = value; // the handler's value moves into the result
    // Ownership has moved, so the source is marked empty; clearing it later would otherwise free
    // the same contents twice.
    value.vt = VT_EMPTY;
}

void StoreResultDispatch(VARIANT* result, IDispatch* value) {
    if (!result) {
        // Nobody will receive the handler's reference, so it has to be dropped here.
        if (value) value->Release();
        return;
    }
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = value; // the handler hands over its reference
}
} // namespace kvdisp

// --- Connections ---

namespace {
// The returned point carries a reference that the caller must release. A null source, a source
// without connection points and an unknown iid all give null.
IConnectionPoint* FindPoint(LPUNKNOWN source, REFIID iid) {
    if (!source) return nullptr;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))) ||
        !container)
        return nullptr;
    IConnectionPoint* point = nullptr;
    if (FAILED(container->FindConnectionPoint(iid, &point))) point = nullptr;
    container->Release();
    return point;
}
} // namespace

BOOL AfxConnectionAdvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount,
                         DWORD* pdwCookie) {
    if (!pUnkSink || !pdwCookie) return FALSE;
    IConnectionPoint* point = FindPoint(pUnkSrc, iid);
    if (!point) return FALSE;
    const bool ok = SUCCEEDED(point->Advise(pUnkSink, pdwCookie));
    point->Release();
    // The connection's reference is given back: the sink's owner keeps it alive.
    if (ok && !bRefCount) pUnkSink->Release();
    return ok ? TRUE : FALSE;
}

BOOL AfxConnectionUnadvise(LPUNKNOWN pUnkSrc, REFIID iid, LPUNKNOWN pUnkSink, BOOL bRefCount,
                           DWORD dwCookie) {
    IConnectionPoint* point = FindPoint(pUnkSrc, iid);
    if (!point) return FALSE;
    // Restore the reference the connection point is about to release.
    if (!bRefCount && pUnkSink) pUnkSink->AddRef();
    const bool ok = SUCCEEDED(point->Unadvise(dwCookie));
    // The connection was not removed, so nothing consumed the extra reference and it is taken
    // back.
    if (!ok && !bRefCount && pUnkSink) pUnkSink->Release();
    point->Release();
    return ok ? TRUE : FALSE;
}
