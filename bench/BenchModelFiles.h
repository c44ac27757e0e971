// Model descriptions for the benchmarks that run kvsim's model files.
#pragma once

#include <string>
#include <utility>

#include "ModelFile.h"

// A feature of the type with its values and, below it, the profile sketch its step reads.
inline ModelFeature Sketched(const std::wstring& name, const std::wstring& type, HsValues values,
                             const ModelSketch& sketch) {
    ModelFeature profile;
    profile.name = name + L"Sketch";
    profile.type = L"ProfileFeature";
    profile.hasSketch = true;
    profile.sketch = sketch;
    ModelFeature f;
    f.name = name;
    f.type = type;
    f.values = std::move(values);
    f.subFeatures.push_back(profile);
    return f;
}
