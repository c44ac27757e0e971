/*
 * Keeps a view's rotation, scale and translation in one HsXform, x_, and exposes it in pieces, as
 * raw values or as a transform object. The setters for orientation, scale and translation validate
 * first, write only their own part of x_ and then call FireTransform, so the event carries the
 * state after the change. Display mode and mode values are separate state and raise no event.
 * HsDrawingView answers its name and the next view in a chain.
 */
#include <algorithm>

#include "hostsim/HsDocument.h"

HsModelView::HsModelView(HsDocument* document, LONG_PTR windowValue)
    : HsComObject("ModelView"), doc_(document), window_(windowValue),
      events_(static_cast<IConnectionPointContainer*>(this), DIID_DKvModelViewEvents) {}

HRESULT HsModelView::GetDocument(IKvModelDoc** document) {
    HS_CHECK_OUT(document);
    HS_FAULT_OBJ("IKvModelView::GetDocument", document);
    return HsHandOut<IKvModelDoc>(doc_, document);
}

HRESULT HsModelView::GetWindowValue(LONG_PTR* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("IKvModelView::GetWindowValue");
    *value = window_;
    return S_OK;
}

HRESULT HsModelView::GetOrientation(LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    if (capacity < 16) return E_INVALIDARG;
    HS_FAULT("IKvModelView::GetOrientation");
    std::fill(values, values + 16, 0.0);
    // The 3x3 matrix goes into the upper left of a row-major 4x4, so r[3] lands in values[4].
    // Scale and translation are not included; they have their own getters.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            values[4 * i + j] = x_.r[size_t(3 * i + j)];
    values[15] = 1.0;
    return S_OK;
}

HRESULT HsModelView::SetOrientation(LONG count, const double* values) {
    if (!values || count != 16) return E_INVALIDARG;
    HS_FAULT("IKvModelView::SetOrientation");
    // Only the upper-left 3x3 is read; the other seven values are ignored.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            x_.r[size_t(3 * i + j)] = values[4 * i + j];
    FireTransform();
    return S_OK;
}

HRESULT HsModelView::GetScale(double* scale) {
    HS_CHECK_OUT(scale);
    HS_FAULT("IKvModelView::GetScale");
    *scale = x_.scale;
    return S_OK;
}

HRESULT HsModelView::SetScale(double scale) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(scale > 0)) return E_INVALIDARG;
    HS_FAULT("IKvModelView::SetScale");
    x_.scale = scale;
    FireTransform();
    return S_OK;
}

HRESULT HsModelView::GetTranslation(LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    if (capacity < 3) return E_INVALIDARG;
    HS_FAULT("IKvModelView::GetTranslation");
    std::copy(x_.t.begin(), x_.t.end(), values);
    return S_OK;
}

HRESULT HsModelView::SetTranslation(LONG count, const double* values) {
    if (!values || count != 3) return E_INVALIDARG;
    HS_FAULT("IKvModelView::SetTranslation");
    std::copy(values, values + 3, x_.t.begin());
    FireTransform();
    return S_OK;
}

HRESULT HsModelView::GetViewTransform(LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    HS_FAULT("IKvModelView::GetViewTransform");
    x_.ToData(values, capacity);
    return S_OK;
}

// The object holds a copy of x_, a snapshot that later changes to the view do not touch.
// HsMakeTransient already added the caller's reference, and AsDispatch adds none.
HRESULT HsModelView::GetViewObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("IKvModelView::GetViewObject", object);
    *object = HsMakeTransient<HsMathTransform>(x_)->AsDispatch();
    return S_OK;
}

HRESULT HsModelView::GetDisplayMode(LONG* mode) {
    HS_CHECK_OUT(mode);
    HS_FAULT("IKvModelView::GetDisplayMode");
    *mode = displayMode_;
    return S_OK;
}

HRESULT HsModelView::SetDisplayMode(LONG mode, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvModelView::SetDisplayMode");
    // An unknown mode answers S_OK with *done 0 and leaves the current mode in place, whereas
    // IsInMode treats the same values as an argument error.
    const bool known = mode >= 1 && mode <= 5;
    if (known) displayMode_ = mode;
    *done = known ? 1 : 0;
    return S_OK;
}

HRESULT HsModelView::IsInMode(LONG index, LONG* answer) {
    HS_CHECK_OUT(answer);
    if (index < 1 || index > 5) return E_INVALIDARG;
    HS_FAULT("IKvModelView::IsInMode");
    *answer = index == displayMode_ ? 1 : 0;
    return S_OK;
}

HRESULT HsModelView::SetModeValue1(LONG value) {
    HS_FAULT("IKvModelView::SetModeValue1");
    modeValues_[0] = value;
    return S_OK;
}

HRESULT HsModelView::SetModeValue2(LONG value) {
    HS_FAULT("IKvModelView::SetModeValue2");
    modeValues_[1] = value;
    return S_OK;
}

void HsModelView::FireTransform() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_R8;
    // The 13 doubles are nine of matrix, three of translation, then the scale, as ToData lays them
    // out.
    v.parray = SafeArrayCreateVector(VT_R8, 0, 13);
    void* data = nullptr;
    if (v.parray && SUCCEEDED(SafeArrayAccessData(v.parray, &data))) {
        x_.ToData(static_cast<double*>(data), 13);
        SafeArrayUnaccessData(v.parray);
    }
    events_.Fire(this, kvViewTransformChanged, {v});
}

HRESULT HsDrawingView::GetName(BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvDrawingView::GetName");
    *name = SysAllocString(name_.c_str());
    return S_OK;
}

HRESULT HsDrawingView::GetNextView(IKvDrawingView** next) {
    HS_CHECK_OUT(next);
    HS_FAULT_OBJ("IKvDrawingView::GetNextView", next);
    // A null next_ is not an error: HsHandOut answers null with S_OK.
    return HsHandOut<IKvDrawingView>(next_, next);
}
