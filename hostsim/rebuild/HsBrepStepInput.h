// What a feature's step read besides the shape it started from (its name, type and
// values, its sub-features' values and sketches), and whether the feature reads so
// again: a rebuild keeps the step's result only while it does.
//
//   HsBrepStepInput read = InputOf(feature);
//   ...                                     // the feature edited, or not
//   if (ReadsAsBefore(feature, read)) ...   // its step would read what it read
#pragma once

#include <string>
#include <vector>

#include "hostsim/HsFeatureData.h"

class HsFeature;

// What a feature's step reads besides the shape it starts from.
struct HsBrepStepInput {
    std::wstring name, type;
    HsValues values;
    std::vector<HsValues> subValues;
    std::vector<double> sketches;
};

// What the feature's step reads now.
HsBrepStepInput InputOf(HsFeature& feature);

// Whether the feature reads as it did (compared in place: a rebuild asks this of every
// feature, and a rollback's rebuild changes none).
bool ReadsAsBefore(HsFeature& feature, const HsBrepStepInput& in);
