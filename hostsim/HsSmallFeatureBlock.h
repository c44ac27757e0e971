// A part for the simplification tests and benchmarks: a block of n cells along x,
// each with one small feature on its top, made by the feature types' own steps (so
// every size is a committed value: a Modify, a suppression or a rollback changes the
// shape as the kernel makes it).
//
//   HsDocument* part = HsSmallFeatureBlock::Open(fx, L"C:\\b\\Block.krvprt", 25);
//   HsSmallFeatureBlock::Options o;
//   o.kinds = {HsSmallFeatureBlock::Kind::Pad, HsSmallFeatureBlock::Kind::SimpleHole};
//   HsDocument* mixed = HsSmallFeatureBlock::Open(fx, L"C:\\b\\Mixed.krvprt", 4, o);
//
// The block ("Block", a "Boss") is n x kCell by kWidth by kHeight with a corner at the
// origin. Feature i (from 1) sits at the centre of cell i's top, of kind kinds[(i-1)
// mod count], and is named after its kind: "Hole<i>" ("SketchHole", through the
// block), "WizardHole<i>" ("HoleWzd" type 0, through), "Pad<i>" ("Boss", a square
// boss standing on the top), "Pocket<i>" ("Cut", a square pocket into the top).
// The features' flag is off, as plain features of a part have it.
// size is a hole's diameter or a square's side; depth a pad's height or a pocket's depth.
#pragma once

#include <string>
#include <vector>

#include "hostsim/HsFixture.h"

namespace HsSmallFeatureBlock {

constexpr double kCell = 10.0, kWidth = 10.0, kHeight = 10.0;

enum class Kind { SimpleHole, WizardHole, Pad, Pocket };

struct Options {
    std::vector<Kind> kinds{Kind::SimpleHole};
    double size = 1.0;
    double depth = 1.0;
};

// Adds the block and its n features to a part being built.
void Build(HsPartBuilder& part, int n, const Options& options = {});
// The feature name of feature i (from 1) of the kinds.
std::wstring FeatureName(int i, const Options& options = {});
// Registers and opens the part with its geometry (one rebuild made).
HsDocument* Open(HsFixture& fx, const std::wstring& path, int n, const Options& options = {});

} // namespace HsSmallFeatureBlock
