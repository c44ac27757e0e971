/*
 * A COM control whose Invoke records what it is handed and answers true, while RaiseEnd sends an
 * event back to the connected sinks. Register ties the ProgID to a factory, and From leads from an
 * interface pointer back to the object so that its records can be read.
 */
#include "hostsim/HsTaskPaneControl.h"

#include "hostsim/HsApplication.h"

void HsTaskPaneControl::Register() {
    HsControlRegistry::Register(kProgId, []() -> IUnknown* {
        return static_cast<IHsTaskPaneControl*>(HsMakeTransient<HsTaskPaneControl>());
    });
}

HsTaskPaneControl* HsTaskPaneControl::From(IUnknown* control) {
    if (!control) return nullptr;
    IHsTaskPaneControl* own = nullptr;
    // The control's own interface id serves as the type test before the downcast. The reference
    // gained is dropped at once, so the caller gets a borrowed pointer.
    if (FAILED(control->QueryInterface(IID_IHsTaskPaneControl, reinterpret_cast<void**>(&own))) || !own)
        return nullptr;
    own->Release();
    return static_cast<HsTaskPaneControl*>(own);
}

HsTaskPaneControl::HsTaskPaneControl()
    : HsComObject("TaskPaneControl"), events_(this, DIID_HsTaskPaneControlEvents) {}

HRESULT HsTaskPaneControl::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                  UINT*) {
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& arg = params->rgvarg[0];
    switch (id) {
    case 1:
        if (arg.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
        // Counted even when the host passed is null, which clears host_.
        ++setHostCalls_;
        host_ = nullptr;
        if (arg.punkVal) {
            // Kept as identity only: the control holds no reference on the host.
            IUnknown* identity = nullptr;
            // COM answers the same IUnknown pointer for one object every time, so Host() can be
            // compared by address.
            arg.punkVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
            if (identity) identity->Release();
            host_ = identity;
        }
        break;
    case 2:
        // An argument that is not VT_I4 is still recorded, with mode -1, and the call succeeds.
        starts_.push_back({arg.vt, arg.vt == VT_I4 ? arg.lVal : -1});
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (result) {
        VariantInit(result);
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_TRUE;
    }
    return S_OK;
}

void HsTaskPaneControl::RaiseEnd() {
    events_.Fire(this, 1);
}
