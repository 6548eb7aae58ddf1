#include <gtest/gtest.h>

#include "window/window_place.h"

namespace rovenda {
namespace {

// The window's frame where it is asked for: left 382, top 309, 437 × 482.
constexpr Rect kWanted{382, 309, 437, 482};

struct PlaceCase {
  const char* screen;
  Rect available;  // in logical pixels: the screen's size over its scale, less panels
  int left, top;   // where the frame goes
};

const PlaceCase kCases[] = {
    {"1920x1200 at 1x: fits where asked", {0, 0, 1920, 1200}, 382, 309},
    {"1366x768 at 1x: 23 pixels up", {0, 0, 1366, 768}, 382, 286},
    {"1366x768 with a top panel: the bottom counts", {0, 27, 1366, 741}, 382, 286},
    {"1366x768 with a bottom panel", {0, 0, 1366, 728}, 382, 246},
    {"1920x1200 at 2x (960x600)", {0, 0, 960, 600}, 382, 118},
    {"1366x768 at 2x (683x384): too low for it, at the top", {0, 0, 683, 384}, 246, 0},
    {"800x600 at 1x", {0, 0, 800, 600}, 363, 118},
    {"a dock wider than the left edge", {400, 0, 966, 768}, 400, 286},
    {"a screen right of the first", {1920, 0, 1280, 1024}, 1920, 309},
    {"narrower than the window", {0, 0, 400, 1024}, 0, 309},
};

TEST(WindowPlaceTest, WholeFrameOnTheAvailableArea) {
  for (const PlaceCase& c : kCases) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(window::windowPlace(kWanted, c.available),
              (Rect{c.left, c.top, kWanted.width, kWanted.height}));
  }
}

}  // namespace
}  // namespace rovenda
