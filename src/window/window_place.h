#pragma once

#include "window/geometry.h"

namespace rovenda::window {

// Where the window's frame goes on a screen whose free area (less panels and
// docks) is `available`, both in the screen's logical pixels: where it is
// `wanted` when the whole frame fits there, otherwise moved the shortest way
// into the area; a frame wider or taller than the area keeps to the area's
// left or top edge, so that its caption bar stays on the screen.
Rect windowPlace(Rect wanted, Rect available);

}  // namespace rovenda::window
