// Pieces the data views of shells, lofts, sweeps and break corners share: 16-bit
// codes kept as 32-bit values, entity lists handed out into caller storage (located
// entities and document objects alike, each with a reference, only inside a
// selection access), and the sketch behind a sketch feature.
#pragma once

#include <vector>

#include "hostsim/HsFeature.h"
#include "hostsim/HsFeatureData.h"
#include "hostsim/HsSketch.h"

// The sketch of a sketch feature given as any of its interfaces; null for anything else.
inline HsSketch* HsSketchOfFeature(IDispatch* object) {
    HsFeature* feature = object ? dynamic_cast<HsFeature*>(static_cast<IUnknown*>(object)) : nullptr;
    return feature ? dynamic_cast<HsSketch*>(static_cast<IUnknown*>(feature->SpecificObject())) : nullptr;
}

template <class I> class HsEntityListView : public HsDataView<I> {
public:
    using HsDataView<I>::HsDataView;

protected:
    using HsDataView<I>::Definition;
    HRESULT GetShort(const std::string& key, SHORT* out) const {
        LONG value = 0;
        HRESULT hr = this->Get(key, &value);
        if (SUCCEEDED(hr)) *out = SHORT(value);
        return hr;
    }
    HRESULT PutShort(const std::string& key, SHORT value) { return this->Put(key, LONG(value)); }
    // A count value when the feature states one, else the length of the list.
    HRESULT GetCount(const std::string& countKey, const std::string& listKey, LONG* count) const {
        if (!count) return E_POINTER;
        if (Definition().Values().Has(countKey)) return this->Get(countKey, count);
        HsValue v;
        HRESULT hr = this->GetValue(listKey, &v);
        if (hr == E_FAIL && !Definition().Values().Has(listKey)) {
            *count = 0;
            return S_OK;
        }
        if (FAILED(hr)) return hr;
        *count = ListLength(v);
        return S_OK;
    }
    // The length of a list value of any kind (a single locator is a list of one).
    static LONG ListLength(const HsValue& v) {
        if (const auto* entities = std::get_if<std::vector<IDispatch*>>(&v)) return LONG(entities->size());
        if (const auto* codes = std::get_if<std::vector<LONG>>(&v)) return LONG(codes->size());
        if (const auto* numbers = std::get_if<std::vector<double>>(&v)) return LONG(numbers->size());
        if (const auto* locators = std::get_if<HsLocators>(&v)) return LONG(locators->size());
        return std::holds_alternative<HsLocator>(v) ? 1 : 0;
    }
    // Entity i of the list: a located entity (a locator list) or a document object.
    HRESULT EntityAt(const std::string& key, LONG index, IDispatch** out) const {
        const HsValue* v = Definition().Values().Find(key);
        if (v && std::holds_alternative<std::vector<IDispatch*>>(*v)) {
            const auto& list = std::get<std::vector<IDispatch*>>(*v);
            if (index < 0 || size_t(index) >= list.size()) return E_INVALIDARG;
            *out = list[size_t(index)];
            if (*out) (*out)->AddRef();
            return S_OK;
        }
        return this->GetLocated(key, index, out);
    }
    // count entities of the list into caller storage; all or nothing.
    HRESULT HandOut(const std::string& key, LONG count, IDispatch** out) const {
        return HandOutEach(count, out, [&](LONG i, IDispatch** e) { return EntityAt(key, i, e); });
    }
    // As HandOut, with each slot's entity given by at (a reference each).
    template <class At> HRESULT HandOutEach(LONG count, IDispatch** out, At at) const {
        if (!out) return E_POINTER;
        if (count < 0) return E_INVALIDARG;
        if (Definition().OpenGrants() == 0) return E_ACCESSDENIED;
        std::vector<IDispatch*> got(size_t(count), nullptr);
        for (LONG i = 0; i < count; ++i) {
            HRESULT hr = at(i, &got[size_t(i)]);
            if (FAILED(hr)) {
                for (IDispatch* e : got)
                    if (e) e->Release();
                return hr;
            }
        }
        std::copy(got.begin(), got.end(), out);
        return S_OK;
    }
    // A single entity value (document object or located entity), with a reference;
    // E_FAIL when the feature has none.
    HRESULT OneEntity(const std::string& key, IDispatch** out) const {
        if (!out) return E_POINTER;
        const HsValue* v = Definition().Values().Find(key);
        if (v && (std::holds_alternative<HsLocator>(*v) || std::holds_alternative<HsLocators>(*v)))
            return this->GetLocated(key, 0, out);
        return this->GetEntity(key, out);
    }
};
