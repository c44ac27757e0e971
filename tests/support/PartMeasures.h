// What a test measures of a simulated part with geometry: its volume (all solids
// together, -1.0 without one) and the count of faces a feature made.
#pragma once

#include "hostsim/HsDocument.h"

inline double PartVolume(HsDocument* part) {
    double values[12] = {};
    return part->Geometry() && part->Geometry()->MassProperties(values) ? values[3] : -1.0;
}

inline LONG FeatureFaceCount(HsDocument* part, const wchar_t* feature) {
    LONG count = -1;
    part->FindFeatureByName(feature)->GetFaceCount(&count);
    return count;
}
