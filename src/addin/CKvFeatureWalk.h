// The walk over a document's features that the document wrappers share: from the
// first feature through each one's next, each released once its successor was
// fetched; the walk ends at the first failed call, at the end of the tree, or when
// the visitor answers false. Host texts are copied and freed with TakeHostText.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

inline CString TakeHostText(BSTR text) {
    CString result(text);
    SysFreeString(text);
    return result;
}

// A text the object gives through one of its getters; empty without the object or
// when the call fails.
template <class Object> CString ReadHostText(Object* object, HRESULT (Object::*get)(BSTR*)) {
    BSTR text = nullptr;
    if (!object || FAILED((object->*get)(&text))) {
        SysFreeString(text);
        return CString();
    }
    return TakeHostText(text);
}

inline CString FeatureTypeName(IFeature* feature) {
    BSTR type = nullptr;
    feature->GetTypeName(&type);
    return TakeHostText(type);
}

template <class Visit> void WalkFeatures(IKvModelDoc* document, Visit visit) {
    IFeature* feature = nullptr;
    if (!document || FAILED(document->GetFirstFeature(&feature))) return;
    while (feature) {
        const bool goOn = visit(feature);
        IFeature* next = nullptr;
        const HRESULT hr = goOn ? feature->GetNextFeature(&next) : E_ABORT;
        feature->Release();
        if (FAILED(hr)) {
            if (next) next->Release();
            return;
        }
        feature = next;
    }
}
