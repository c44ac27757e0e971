// A simulated feature outside any document that reports the faces it is given (it
// borrows them; a null face is handed on as null). Tests build features of any name
// and type from it without a part behind them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostsim/HsFeature.h"

class FaceListFeature : public HsFeature {
public:
    FaceListFeature(const std::wstring& name, const std::wstring& typeName, std::vector<IFace*> list = {})
        : HsFeature(nullptr, nullptr, name, typeName), faces(std::move(list)) {}
    HRESULT GetFaceCount(LONG* count) override {
        *count = LONG(faces.size());
        return S_OK;
    }
    HRESULT GetFaces(LONG capacity, IFace** out, LONG* filled) override {
        LONG n = 0;
        for (; n < capacity && n < LONG(faces.size()); ++n) {
            out[n] = faces[size_t(n)];
            if (out[n]) out[n]->AddRef();
        }
        *filled = n;
        return S_OK;
    }
    std::vector<IFace*> faces;
};
