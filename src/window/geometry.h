#pragma once

#include <cstdint>

namespace rovenda {

// A Windows-style colour reference: red in the low byte, then green, then
// blue (255 is pure red, 65280 pure green).
using ColorRef = std::uint32_t;

// Pixels, relative to the parent's client area.
struct Rect {
  int left = 0, top = 0, width = 0, height = 0;

  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0, height = 0;

  bool operator==(const Size&) const = default;
};

}  // namespace rovenda
