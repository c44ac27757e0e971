/*
 * Runs the simplification for outside callers and manages who owns the feature references it
 * yields. The results live in file-wide arrays, not in the object, so late-bound and early-bound
 * calls share them and a new run of either sort discards the previous one. Two flags carry the
 * ownership: one says that an early-bound run has results to copy, the other that their references
 * already went to a caller. Records and their models are deleted right after each run; only the
 * features outlast it. The flags must be read before they are reset, since they decide whether the
 * old references are released.
 */
#include "simplify/nrAutoPartSimpInterface.h"

#include "addin/AddinModuleState.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "model/modFeature.h"
#include "simplify/SimplifyGlobals.h"

nrHostFeatureArray AutomationFeatures;
nrAPSFeatureArray AutomationRecords;
bool AutomationResultsHeld = false;
bool AutomationResultsHandedOut = false;

namespace {

nrAutoPartSimpInterface* g_instance = nullptr;

// Gives back the references of results that were never handed out, and empties the array.
void DropFeatures() {
    // Once handed out, the references belong to the caller, so only the pointers are forgotten;
    // releasing here would take away a reference the caller still counts on.
    if (AutomationResultsHandedOut)
        AutomationFeatures.RemoveAll();
    else
        ReleaseFeatureArray(&AutomationFeatures);
}

} // namespace

// MFC numbers the entries of the dispatch map below by position, so reordering or inserting
// entries changes the DISPIDs that late-bound callers use.
IMPLEMENT_DYNCREATE(nrAutoPartSimpInterface, CCmdTarget)

BEGIN_DISPATCH_MAP(nrAutoPartSimpInterface, CCmdTarget)
DISP_FUNCTION(nrAutoPartSimpInterface, "GetSimplifiedFeaturesCount", GetSimplifiedFeaturesCount, VT_I4,
              VTS_R8 VTS_R8 VTS_R8 VTS_R8 VTS_BOOL VTS_PI4)
DISP_FUNCTION(nrAutoPartSimpInterface, "GetSimplifiedFeatures", GetSimplifiedFeatures, VT_VARIANT,
              VTS_R8 VTS_R8 VTS_R8 VTS_R8 VTS_BOOL VTS_PI4)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(nrAutoPartSimpInterface, CCmdTarget)
INTERFACE_PART(nrAutoPartSimpInterface, IID_IAutoPartSimp, Dispatch)
END_INTERFACE_MAP()

nrAutoPartSimpInterface::nrAutoPartSimpInterface() {
    EnableAutomation();
    // The arrays outlive any one object, so a new one starts by emptying them. This must precede
    // the flag resets below, because DropFeatures reads the handed-out flag.
    DropFeatures();
    ClearRecords();
    AutomationResultsHeld = false;
    AutomationResultsHandedOut = false;
}

nrAutoPartSimpInterface::~nrAutoPartSimpInterface() {
    // Only the registered instance clears the pointer; another object made through the
    // dynamic-creation macro leaves it alone.
    if (g_instance == this) g_instance = nullptr;
}

void nrAutoPartSimpInterface::ClearRecords() {
    // The record does not delete its model, so the model goes first, while the record can still
    // name it. Slots are nulled as they are freed, so the array holds no dangling pointer before
    // RemoveAll.
    for (int i = 0; i < AutomationRecords.GetSize(); ++i) {
        nrAPSFeature* record = AutomationRecords.GetAt(i);
        if (!record) continue;
        delete record->GetModel();
        delete record;
        *AutomationRecords.ElementAt(i) = nullptr;
    }
    AutomationRecords.RemoveAll();
}

void nrAutoPartSimpInterface::OnFinalRelease() {
    nrqoxApp* app = GetAddinApp();
    // The clean-up tolerates a missing add-in object or work part: the size maps are then skipped
    // and the rest still runs.
    if (nrqoxPartDoc* part = app ? app->GetWorkPartDoc() : nullptr) part->ClearSizeMaps();
    DropFeatures();
    ClearRecords();
    // Cleared so that the next GetAutoPartSimpInstance creates a fresh object.
    g_instance = nullptr;
    AutomationResultsHeld = false;
    AutomationResultsHandedOut = false;
    // Must stay last: the base version deletes this object.
    CCmdTarget::OnFinalRelease();
}

namespace {

// A late-bound run: its features come back with their references, the caller of
// Run gives them back.
int LateBoundRun(double f, double c, double h, double e, BOOL flag, LONG* error) {
    // Also discards results of an earlier CollectSimplifiedFeatures. With the held flag cleared, a
    // CopySimplifiedFeatures after this run answers error 1 until a new collection.
    DropFeatures();
    AutomationResultsHeld = false;
    AutomationResultsHandedOut = false;
    int code = -1;
    const int n = RunAutoPartSimplification(f, c, h, e, flag ? 1 : 0, &code, &AutomationFeatures, &AutomationRecords);
    if (error) *error = code;
    // The features carry their own references, so the records and models can go before the caller
    // reads the feature array.
    nrAutoPartSimpInterface::ClearRecords();
    return n;
}

} // namespace

LONG nrAutoPartSimpInterface::GetSimplifiedFeaturesCount(double f, double c, double h, double e, BOOL flag,
                                                         LONG* error) {
    if (error) *error = -1;
    const int n = LateBoundRun(f, c, h, e, flag, error);
    // Only the number is wanted, so the run's references are given back at once.
    ReleaseFeatureArray(&AutomationFeatures);
    return n;
}

SAFEARRAY* CreateFeatureSafeArray(int n) {
    if (n <= 0) return nullptr;
    return SafeArrayCreateVector(VT_DISPATCH, 0, ULONG(n));
}

VARIANT nrAutoPartSimpInterface::GetSimplifiedFeatures(double f, double c, double h, double e, BOOL flag,
                                                       LONG* error) {
    VARIANT v;
    VariantInit(&v);
    if (error) *error = -1;
    const int n = LateBoundRun(f, c, h, e, flag, error);
    // The array is built only when the run's code can be read through error and is 0; otherwise
    // the VARIANT stays VT_EMPTY.
    if (n >= 1 && error && *error == 0) {
        if (SAFEARRAY* a = CreateFeatureSafeArray(n)) {
            for (LONG i = 0; i < n; ++i) {
                // The array takes a reference of its own on each element.
                IDispatch* feature = AutomationFeatures.GetAt(int(i));
                SafeArrayPutElement(a, &i, feature);
            }
            v.vt = VT_ARRAY | VT_DISPATCH;
            v.parray = a;
        }
    }
    // Balances the run's own references. The elements put into the SAFEARRAY stay valid through
    // the references it took, which the caller frees with the VARIANT.
    ReleaseFeatureArray(&AutomationFeatures);
    return v;
}

HRESULT nrAutoPartSimpInterface::CollectSimplifiedFeatures(double f, double c, double h, double e,
                                                           VARIANT_BOOL extrusionFlag, LONG* error, LONG* count) {
    // Releases only what an early-bound run left uncopied. Results already copied out belong to
    // the caller, and RemoveAll then merely empties the array.
    if (AutomationResultsHeld && !AutomationResultsHandedOut) ReleaseFeatureArray(&AutomationFeatures);
    AutomationFeatures.RemoveAll();
    AutomationResultsHeld = true;
    // Only VARIANT_TRUE, which is -1, switches the flag on: a caller passing 1 gets 0 here,
    // whereas the late-bound methods accept any nonzero BOOL.
    const int flag = extrusionFlag == VARIANT_TRUE ? 1 : 0;
    int code = -1;
    const int n = RunAutoPartSimplification(f, c, h, e, flag, &code, &AutomationFeatures, &AutomationRecords);
    if (error) *error = code;
    if (count) *count = n;
    ClearRecords();
    // Reset after the run, so that the first copy of the new results passes on their references
    // without adding any.
    AutomationResultsHandedOut = false;
    return code == 0 ? S_OK : S_FALSE;
}

HRESULT nrAutoPartSimpInterface::CopySimplifiedFeatures(LONG* error, LONG* count, IDispatch** features) {
    if (!error || !count) return E_POINTER;
    *error = -1;
    if (!AutomationResultsHeld) {
        *error = 1;
        return S_FALSE;
    }
    const int entries = AutomationFeatures.GetSize();
    // On input count is the capacity of the caller's array. With 5 features and a capacity of 3
    // nothing is copied and the flags stay as they are, so the caller can try again with a larger
    // array. An empty result succeeds even with a null array.
    if (entries > *count || (entries > 0 && !features)) {
        *error = 2;
        *count = 0;
        return S_FALSE;
    }
    for (int i = 0; i < entries; ++i) {
        IFeature* feature = AutomationFeatures.GetAt(i);
        if (!feature) continue;
        // The first copy gives away the run's own reference, later ones add one. After two copies
        // a feature carries two references from here, one for each copy to release.
        if (AutomationResultsHandedOut) feature->AddRef();
        features[i] = feature;
    }
    *count = entries;
    // Set only after the loop, which reads the flag to tell the first copy from later ones.
    AutomationResultsHandedOut = true;
    *error = 0;
    return S_OK;
}

// --- the nested interface object ---

ULONG nrAutoPartSimpInterface::XDispatch::AddRef() {
    // METHOD_PROLOGUE derives pThis from the nested object's address. The module state is switched
    // so that MFC works with the add-in's state while a foreign caller is on the stack.
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    AFX_MANAGE_STATE(GetAddinModuleState())
    return pThis->ExternalAddRef();
}

ULONG nrAutoPartSimpInterface::XDispatch::Release() {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    AFX_MANAGE_STATE(GetAddinModuleState())
    return pThis->ExternalRelease();
}

HRESULT nrAutoPartSimpInterface::XDispatch::QueryInterface(REFIID iid, void** ppvObj) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    AFX_MANAGE_STATE(GetAddinModuleState())
    return HRESULT(pThis->ExternalQueryInterface(&iid, ppvObj));
}

HRESULT nrAutoPartSimpInterface::XDispatch::GetTypeInfoCount(UINT* count) {
    // The four IDispatch methods forward to MFC's own implementation, which works from the
    // dispatch map. FALSE asks for the pointer without an extra reference, so nothing needs
    // releasing here.
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->GetIDispatch(FALSE)->GetTypeInfoCount(count);
}

HRESULT nrAutoPartSimpInterface::XDispatch::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->GetIDispatch(FALSE)->GetTypeInfo(index, lcid, info);
}

HRESULT nrAutoPartSimpInterface::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                          DISPID* ids) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->GetIDispatch(FALSE)->GetIDsOfNames(riid, names, count, lcid, ids);
}

HRESULT nrAutoPartSimpInterface::XDispatch::Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags,
                                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                   UINT* argErr) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->GetIDispatch(FALSE)->Invoke(dispid, riid, lcid, flags, params, result, excepInfo, argErr);
}

HRESULT nrAutoPartSimpInterface::XDispatch::CollectSimplifiedFeatures(double f, double c, double h, double e,
                                                                      VARIANT_BOOL flag, LONG* error,
                                                                      LONG* count) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->CollectSimplifiedFeatures(f, c, h, e, flag, error, count);
}

HRESULT nrAutoPartSimpInterface::XDispatch::CopySimplifiedFeatures(LONG* error, LONG* count,
                                                                   IDispatch** features) {
    METHOD_PROLOGUE(nrAutoPartSimpInterface, Dispatch)
    return pThis->CopySimplifiedFeatures(error, count, features);
}

nrAutoPartSimpInterface* GetAutoPartSimpInstance() {
    // A new CCmdTarget starts with a reference count of 1. That creation reference keeps the
    // object alive between outside callers and is why IsAutoPartSimpInUse tests for more than 1.
    if (!g_instance) g_instance = new nrAutoPartSimpInterface;
    return g_instance;
}

bool IsAutoPartSimpInUse() {
    return g_instance && g_instance->GetReferenceCount() > 1;
}

void ShutDownAutoPartSimplification() {
    // The results go even while an outside caller still holds the object; a later copy then
    // answers error 1. If only the creation reference is left, releasing it below leads to
    // OnFinalRelease, which finds the arrays already empty and clears the instance pointer.
    DropFeatures();
    nrAutoPartSimpInterface::ClearRecords();
    AutomationResultsHeld = false;
    AutomationResultsHandedOut = false;
    // Nobody but its creator holds it: it goes with the add-in.
    if (g_instance && g_instance->GetReferenceCount() == 1) g_instance->ExternalRelease();
}
