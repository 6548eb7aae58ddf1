#pragma once

#include <span>

namespace rovenda::math {

// Replaces each value a by sineRounded(a, 1), or cosineRounded(a, 1) for
// `cosine`: the same doubles. On processors with AVX2 and FMA four values go
// at a time through a double-double series, and only the values it cannot
// decide take the one-at-a-time path.
void roundSinesInPlace(std::span<double> values, bool cosine);

// Whether this processor takes the four-wide way.
bool sinesGoFourWide();

}  // namespace rovenda::math
