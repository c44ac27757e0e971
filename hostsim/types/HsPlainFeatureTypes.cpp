// The feature types a part of the host may hold that keep no values a data interface
// reads. Declared bare (no views, values, rule or step), so that the registry names
// every type the host knows.
#include "hostsim/HsFeatureData.h"

namespace {

// Solid features whose definitions the host does not offer.
const wchar_t* const kSolidTypes[] = {
    L"Cavity",     L"Extrusion", L"RefCurve", L"Stock",           L"SurfCut",        L"Thicken",
    L"ThickenCut", L"Imported",  L"BaseBody", L"DerivedLPattern", L"CosmeticThread", L"PLine",
};

// Sketches and reference geometry.
const wchar_t* const kStructuralTypes[] = {
    L"ProfileFeature", L"RefPlane", L"RefAxis", L"RefPoint", L"OriginProfileFeature",
};

} // namespace

void HsDeclarePlainFeatureTypes() {
    for (const wchar_t* name : kSolidTypes)
        HsFeatureTypes::Declare(name);
    for (const wchar_t* name : kStructuralTypes)
        HsFeatureTypes::Declare(name);
}
