// Data views shared by the pattern and mirror types: seeds held as values of the
// feature ("SeedFeatures" the seed features, "SeedFaces" face locators, "Bodies"
// one face locator per body), skipped instances as "Skipped" (host numbers from 0),
// and references that are either a host object (a reference axis or plane, held by
// the test) or a locator of a selected edge or face.
#pragma once

#include <vector>

#include "host/BrepInterfaces.h"
#include "host/PatternSeedData.h"
#include "hostsim/HsFeatureData.h"

template <class I> class HsPatternSeedsView : public HsDataView<I> {
public:
    using HsDataView<I>::HsDataView;
    HRESULT GetSeedFeatureCount(LONG* count) override {
        return Count<std::vector<IDispatch*>>("SeedFeatures", count);
    }
    HRESULT GetSeedFeatures(LONG count, IDispatch** features) override {
        if (!features) return E_POINTER;
        std::vector<IDispatch*> list;
        HRESULT hr = this->Get("SeedFeatures", &list);
        if (FAILED(hr)) return hr;
        if (count != LONG(list.size())) return E_INVALIDARG;
        for (size_t i = 0; i < list.size(); ++i) {
            features[i] = list[i];
            if (features[i]) features[i]->AddRef();
        }
        return S_OK;
    }
    HRESULT GetSeedFaceCount(LONG* count) override { return Count<HsLocators>("SeedFaces", count); }
    HRESULT GetSeedFaces(LONG count, IDispatch** faces) override {
        return Located("SeedFaces", count, faces);
    }
    HRESULT GetBodyCount(LONG* count) override { return Count<HsLocators>("Bodies", count); }
    HRESULT GetBodies(LONG count, IBody2** bodies) override {
        if (!bodies) return E_POINTER;
        std::vector<IDispatch*> faces(size_t(count > 0 ? count : 0), nullptr);
        HRESULT hr = Located("Bodies", count, faces.data());
        for (size_t i = 0; i < faces.size(); ++i) {
            bodies[i] = nullptr;
            IFace* face = nullptr;
            if (faces[i]) faces[i]->QueryInterface(IID_IFace, reinterpret_cast<void**>(&face));
            IBody* body = nullptr;
            if (face && SUCCEEDED(face->IGetBody(&body)) && body) {
                body->QueryInterface(IID_IBody2, reinterpret_cast<void**>(&bodies[i]));
                body->Release();
            }
            if (face) face->Release();
            if (faces[i]) faces[i]->Release();
        }
        return hr;
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return this->GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return this->ReleaseAccess(); }

protected:
    template <class List> HRESULT Count(const std::string& key, LONG* count) {
        if (!count) return E_POINTER;
        List list;
        HRESULT hr = this->Get(key, &list);
        if (SUCCEEDED(hr)) *count = LONG(list.size());
        return hr;
    }
    // Entities of a locator list into count slots (each with a reference).
    HRESULT Located(const std::string& key, LONG count, IDispatch** out) {
        if (!out) return E_POINTER;
        HsLocators list;
        HRESULT hr = this->Get(key, &list);
        if (FAILED(hr)) return hr;
        if (count != LONG(list.size())) return E_INVALIDARG;
        for (LONG i = 0; i < count; ++i) {
            out[i] = nullptr;
            hr = this->template GetLocated<IDispatch>(key, i, &out[i]);
            if (FAILED(hr)) return hr;
        }
        return S_OK;
    }
    // A list of doubles into caller storage of exactly its count.
    HRESULT Doubles(const std::string& key, LONG count, double* values) {
        if (!values) return E_POINTER;
        std::vector<double> list;
        HRESULT hr = this->Get(key, &list);
        if (FAILED(hr)) return hr;
        if (LONG(list.size()) != count) return E_INVALIDARG;
        std::copy(list.begin(), list.end(), values);
        return S_OK;
    }
    // A reference value: a host object, or the entity a locator finds (inside an access).
    HRESULT Reference(const std::string& key, IDispatch** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        HsValue v;
        HRESULT hr = this->GetValue(key, &v);
        if (FAILED(hr)) return hr;
        if (std::holds_alternative<HsLocator>(v)) return this->template GetLocated<IDispatch>(key, 0, out);
        if (IDispatch* const* object = std::get_if<IDispatch*>(&v)) {
            if (*object) (*object)->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
            return S_OK;
        }
        return E_FAIL;
    }
};

template <class I> class HsPatternSkipsView : public HsPatternSeedsView<I> {
public:
    using HsPatternSeedsView<I>::HsPatternSeedsView;
    HRESULT GetSkippedCount(LONG* count) override {
        return this->template Count<std::vector<LONG>>("Skipped", count);
    }
    HRESULT GetSkipped(LONG count, LONG* instances) override {
        if (!instances) return E_POINTER;
        std::vector<LONG> list;
        HRESULT hr = this->Get("Skipped", &list);
        if (FAILED(hr)) return hr;
        if (count != LONG(list.size())) return E_INVALIDARG;
        std::copy(list.begin(), list.end(), instances);
        return S_OK;
    }
    HRESULT PutSkipped(LONG count, const LONG* instances) override {
        if (count < 0 || (count > 0 && !instances)) return E_INVALIDARG;
        return this->Put("Skipped", std::vector<LONG>(instances, instances + count));
    }
};
