/*
 * Builds a test part from one block and a row of small features, one per cell, and opens it with
 * B-rep geometry. Open registers a builder that calls Build, which adds the block first and then
 * each feature with its own profile sketch. The kind, name and position of a feature follow from
 * its number alone and the options, so tests can find a feature again through FeatureName.
 */
#include "hostsim/HsSmallFeatureBlock.h"

#include <memory>

#include "hostsim/rebuild/HsBrepPartGeometry.h"

namespace HsSmallFeatureBlock {

namespace {

Kind KindOf(int i, const Options& o) {
    // Features count from 1 and the list from 0, hence i - 1. With the kinds Pad, SimpleHole,
    // feature 3 gives 2 % 2 = 0, a Pad. An empty list would make the modulo divide by zero, so it
    // falls back to SimpleHole.
    return o.kinds.empty() ? Kind::SimpleHole : o.kinds[size_t(i - 1) % o.kinds.size()];
}

// A sketch on the block's top (normal +z) with its origin at the cell's centre.
HsXform CellTop(int i) {
    // For i = 3 the origin is (25, 5, 10), as 2.5 cells of 10 reach the middle of the third cell.
    return HsFixtures::SketchPlane({(i - 0.5) * kCell, kWidth / 2, kHeight}, {0, 0, 1});
}

} // namespace

std::wstring FeatureName(int i, const Options& options) {
    switch (KindOf(i, options)) {
    case Kind::SimpleHole:
        return L"Hole" + std::to_wstring(i);
    case Kind::WizardHole:
        return L"WizardHole" + std::to_wstring(i);
    case Kind::Pad:
        return L"Pad" + std::to_wstring(i);
    case Kind::Pocket:
        return L"Pocket" + std::to_wstring(i);
    }
    return L"";
}

void Build(HsPartBuilder& p, int n, const Options& o) {
    const double length = n * kCell;
    p.Feature(L"Block", L"Boss", {{"Depth1", kHeight}, {"EndCondition1", LONG(0)}})
        .ProfileSketch(L"BlockSketch", [&](HsSketch& s) {
            s.SetTransform(HsFixtures::SketchPlane({0, 0, 0}, {0, 0, 1}));
            HsFixtures::Rectangle(s, 0, 0, length, kWidth);
        });
    // Profiles are drawn around the cell's centre, so they take half the size as radius or half
    // side.
    const double half = o.size / 2;
    for (int i = 1; i <= n; ++i) {
        const std::wstring name = FeatureName(i, o);
        const std::wstring sketch = name + L"Sketch";
        switch (KindOf(i, o)) {
        case Kind::SimpleHole:
            p.Feature(name, L"SketchHole",
                      {{"Diameter", o.size}, {"Depth", kHeight}, {"EndCondition", LONG(1)}})
                .ProfileSketch(sketch, [&](HsSketch& s) {
                    s.SetTransform(CellTop(i));
                    s.AddCurve(HsFixtures::Circle(0, 0, half));
                });
            break;
        case Kind::WizardHole:
            p.Feature(name, L"HoleWzd",
                      {{"Type", LONG(0)}, {"Diameter", o.size}, {"Depth", kHeight}, {"EndCondition", LONG(1)}})
                .ProfileSketch(sketch, [&](HsSketch& s) {
                    s.SetTransform(CellTop(i));
                    // The sketch holds just a point for the position; the hole's width comes from
                    // the Diameter value.
                    s.AddPoint({0, 0, 0});
                });
            break;
        case Kind::Pad:
        case Kind::Pocket:
            p.Feature(name, KindOf(i, o) == Kind::Pad ? L"Boss" : L"Cut",
                      {{"Depth1", o.depth}, {"EndCondition1", LONG(0)}})
                .ProfileSketch(sketch, [&](HsSketch& s) {
                    s.SetTransform(CellTop(i));
                    HsFixtures::Rectangle(s, -half, -half, half, half);
                });
            break;
        }
    }
    // Runs after the loop so that the block and all the small features are in the document when
    // their flags are cleared.
    for (const auto& feature : p.Doc().Features())
        feature->SetFlag(false);
}

HsDocument* Open(HsFixture& fx, const std::wstring& path, int n, const Options& options) {
    // Captures n and the options by value, so the builder doesn't depend on the caller's objects
    // staying alive.
    HsDocument* part = fx.OpenPart(path, [n, options](HsPartBuilder& p) { Build(p, n, options); });
    part->SetGeometry(std::make_unique<HsBrepPartGeometry>());
    return part;
}

} // namespace HsSmallFeatureBlock
