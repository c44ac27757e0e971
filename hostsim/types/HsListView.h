// Data views that hand out located entity lists into caller storage, and the
// kernel pieces the steps of the chamfer, dome, extrusion, revolution, draft and
// rib types share.
#pragma once

#include <string>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "hostsim/HsFeatureData.h"
#include "hostsim/rebuild/HsBrepStep.h"

template <class I> class HsListView : public HsDataView<I> {
public:
    using HsDataView<I>::HsDataView;

protected:
    // count located entities of a list into caller storage, each with a reference;
    // all or nothing.
    HRESULT GetLocatedList(const std::string& key, LONG count, IDispatch** out) const {
        if (!out) return E_POINTER;
        if (count < 0 || count > this->CountOf(key)) return E_INVALIDARG;
        std::vector<IDispatch*> got(size_t(count), nullptr);
        for (LONG i = 0; i < count; ++i) {
            HRESULT hr = this->template GetLocated<IDispatch>(key, i, &got[size_t(i)]);
            if (FAILED(hr)) {
                for (IDispatch* e : got)
                    if (e) e->Release();
                return hr;
            }
        }
        std::copy(got.begin(), got.end(), out);
        return S_OK;
    }
    // One located entity (or an entity value itself, such as a body), or null when
    // the value is absent.
    HRESULT GetOptionalLocated(const std::string& key, IDispatch** out) const {
        if (!out) return E_POINTER;
        const HsValue* value = this->Definition().Values().Find(key);
        if (!value) {
            *out = nullptr;
            return S_OK;
        }
        if (std::holds_alternative<IDispatch*>(*value)) return this->template GetEntity<IDispatch>(key, out);
        return this->template GetLocated<IDispatch>(key, 0, out);
    }
    HRESULT GetSelectionCount(const char* op, const std::string& key, LONG* count) const {
        HS_CHECK_OUT(count);
        HS_FAULT(op);
        *count = this->CountOf(key);
        return S_OK;
    }
};

namespace HsKernelSteps {
// The faces of a locator value (in list order; a locator that finds none is left out).
std::vector<TopoDS_Face> Faces(const HsStepContext& c, const std::string& key);
// The axis-aligned extent of a shape, grown by margin: x0, y0, z0, x1, y1, z1.
std::vector<double> Extent(const TopoDS_Shape& shape, double margin);
// The profile sketch's faces swept along dir by length (a face's prism).
TopoDS_Shape Sweep(const std::vector<TopoDS_Face>& faces, const gp_Dir& dir, double from, double length);
// A wizard hole's main diameter and depth by its type's properties; false for a type
// outside 0 to 55 (the outputs are then left as they were).
bool HoleWizardMainSizes(const HsValues& values, double* diameter, double* depth);
} // namespace HsKernelSteps
