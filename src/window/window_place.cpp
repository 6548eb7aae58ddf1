#include "window/window_place.h"

#include <algorithm>

namespace rovenda::window {

namespace {

// The start of a stretch of `length` at `wanted`, kept within the span
// from `first` of `room`; the span's start when it is too short.
int keptWithin(int wanted, int length, int first, int room) {
  return std::max(first, std::min(wanted, first + room - length));
}

}  // namespace

Rect windowPlace(Rect wanted, Rect available) {
  return Rect{keptWithin(wanted.left, wanted.width, available.left, available.width),
              keptWithin(wanted.top, wanted.height, available.top, available.height), wanted.width,
              wanted.height};
}

}  // namespace rovenda::window
