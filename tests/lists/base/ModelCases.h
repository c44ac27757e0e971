// Shared by the modify-with-rollback tests: a model of a feature's class made from its
// host feature, and a copy of a feature's values with every number and flag changed.
#pragma once

#include <functional>
#include <string>

#include "hostsim/HsFeatureData.h"
#include "model/modFeature.h"

using ModelMaker = std::function<modFeature*(IFeature*, IKvModelDoc*)>;

template <class Model> ModelMaker Maker() {
    return [](IFeature* f, IKvModelDoc* d) -> modFeature* { return new Model(f, d); };
}

// Kinds and counts kept, so the same values are written.
inline HsValues Changed(const HsValues& values) {
    HsValues changed;
    for (const auto& [key, value] : values.All()) {
        if (const double* d = std::get_if<double>(&value))
            changed.Set(key, *d * 1.5 + 0.001);
        else if (const bool* b = std::get_if<bool>(&value))
            changed.Set(key, !*b);
        else
            changed.Set(key, value);
    }
    return changed;
}

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}
