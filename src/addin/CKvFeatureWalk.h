// The walk over a document's features that the document wrappers share: from the
// first feature through each one's next, each released once its successor was
// fetched; the walk ends at the first failed call, at the end of the tree, or when
// the visitor answers false. Host texts are copied and freed with TakeHostText; a
// text handed to the host for one call lives in a CallText.
#pragma once

#include "host/kvhost.h"
#include "mfc/kvmfc.h"

inline CString TakeHostText(BSTR text) {
    CString result(text);
    SysFreeString(text);
    return result;
}

// The host's string for the duration of one call.
class CallText {
public:
    explicit CallText(const CString& text) : m_text(SysAllocString(text)) {}
    ~CallText() { SysFreeString(m_text); }
    CallText(const CallText&) = delete;
    CallText& operator=(const CallText&) = delete;
    operator BSTR() const { return m_text; }

private:
    BSTR m_text;
};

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

// The same walk from a feature the caller fetched (the walk takes over its reference);
// next is the step: GetNextFeature for the tree, GetNextSubFeature for sub-features.
template <class Visit>
void WalkFeatureChain(IFeature* feature, Visit visit, HRESULT (IFeature::*next)(IFeature**) = &IFeature::GetNextFeature) {
    while (feature) {
        const bool goOn = visit(feature);
        IFeature* following = nullptr;
        const HRESULT hr = goOn ? (feature->*next)(&following) : E_ABORT;
        feature->Release();
        if (FAILED(hr)) {
            if (following) following->Release();
            return;
        }
        feature = following;
    }
}

template <class Visit> void WalkFeatures(IKvModelDoc* document, Visit visit) {
    IFeature* feature = nullptr;
    if (!document || FAILED(document->GetFirstFeature(&feature))) return;
    WalkFeatureChain(feature, visit);
}

// The sub-features of a feature, first to last.
template <class Visit> void WalkSubFeatures(IFeature* feature, Visit visit) {
    IFeature* sub = nullptr;
    if (!feature || FAILED(feature->GetFirstSubFeature(&sub))) return;
    WalkFeatureChain(sub, visit, &IFeature::GetNextSubFeature);
}
