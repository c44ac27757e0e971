// A random part's rounds and bevels as the exact measure of its tools counts them: by the
// band each takes or fills (BlendBand), made on the part's shape just before it, where that
// band leaves the measure of the tools as it is or changes it by its own volume alone.
//
//   if (!features[i].tool && !FilledLater(part, features, i)) {
//       const std::optional<double> share = BandShareClearOfLater(part, features, i);
//       if (share) exact += *share;
//   }
#pragma once

#include <optional>
#include <vector>

#include "RandomPartMakers.h"
#include "hostsim/HsDocument.h"

// Whether the band of the round or bevel features[i] on the part's shape before it lies
// wholly inside a box the part added after it (a post's foot round inside a wider post):
// what the blend took or added is filled, so the exact measure of the tools holds.
bool FilledLater(HsDocument* part, const std::vector<PartFeature>& features, size_t i);

// What the round or bevel features[i] changes the part's volume by: its band's volume, less
// where the band takes and more where it fills, where that band on the part's shape before
// it lies wholly inside that shape (a take) or wholly outside it (a fill), and clear of every
// tool the part built after it (the post added last beside a round of the back's bottom
// edge), so each later tool takes or adds the same with it as without. None otherwise.
std::optional<double> BandShareClearOfLater(HsDocument* part, const std::vector<PartFeature>& features, size_t i);
