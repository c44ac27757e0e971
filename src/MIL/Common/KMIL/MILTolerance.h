// The fixed tolerances of the modelling layer.
//
// Which test uses which: two points are the same when every coordinate differs by
// less than MILPositionTolerance; a vector shorter than MILNormalTolerance has no
// direction; interval and box tests allow MILIntervalTolerance of slack;
// MILFineTolerance is the near-zero bound of the modeller's profile and facet code.
// They are constants: nothing can write them, so no test can leak a changed value.
#pragma once

inline constexpr double MILPositionTolerance = 1e-4;
inline constexpr double MILNormalTolerance = 1e-9;
inline constexpr double MILIntervalTolerance = 1e-6;
inline constexpr double MILFineTolerance = 1e-8;
