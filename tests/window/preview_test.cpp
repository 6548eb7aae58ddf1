/*
 * Tests the window's preview graph and the free functions under it: the plot inside fixed margins,
 * pixel placement of points and grid lines, axis number texts, and the GraphSeries store that
 * keeps long series in bounded memory. Line drawing is checked with a small Bresenham Canvas: the
 * reduced points must ink exactly the pixels that a line through every value inks. They must also
 * equal a point-by-point fold keeping, per pixel column, the first, lowest, highest and last
 * point. Further cases feed values in blocks, and push ten million values through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "window/preview.h"

namespace rovenda {
namespace {

using Texts = std::vector<std::string>;

using window::GraphSettings;

// The preview's graph at its size in the window: 417 × 166.
class PreviewTest : public ::testing::Test {
 protected:
  // Each fixture test starts from an empty graph of this size; tests that need other sizes build
  // their own Preview.
  window::Preview graph{Size{417, 166}};

  // Even single values go through this vector overload, as in the sine test that adds one value
  // per call.
  void addAll(const std::vector<double>& values) { graph.add(values); }
};

TEST_F(PreviewTest, SettingsOfThePreview) {
  const GraphSettings& s = graph.settings();
  EXPECT_EQ(s.margins.left, 30);
  EXPECT_EQ(s.margins.top, 15);
  EXPECT_EQ(s.margins.right, 15);
  EXPECT_EQ(s.margins.bottom, 15);
  EXPECT_EQ(s.frameColor, 0u);
  EXPECT_EQ(s.frameWidth, 1);
  EXPECT_EQ(s.gridColor, 0xC0C0C0u);
  EXPECT_EQ(s.gridDivisions, 4);
  EXPECT_EQ(s.numberColor, 0u);
  EXPECT_EQ(s.numberPixelHeight, 8);
  EXPECT_EQ(s.lineColor, 65280u);
  EXPECT_EQ(s.lineWidth, 3);
  // The plot is what the margins leave: 417 − 30 − 15 = 372 wide and 166 − 15 − 15 = 136 high,
  // with its corner at the left and top margins.
  EXPECT_EQ(graph.plotRect(), (Rect{30, 15, 372, 136}));
}

// Five texts per axis mark the four grid divisions. Horizontal numbers run over positions 0 to
// count − 1, so fewer than two points give all zeros. Vertical numbers run from the smallest to
// the largest value. A zero-width range is widened by 1 upward, so 3.5 gives 3.5 to 4.5, while an
// empty graph stays at 0.
TEST_F(PreviewTest, AxisNumbersFollowThePoints) {
  struct Case {
    const char* name;
    std::vector<double> values;
    Texts horizontal;
    Texts vertical;
  };
  // In the thirds case the values span 0 to 1/3, so the quarter step 1/12 ≈ 0.0833 prints as 0.08
  // and 1/6 ≈ 0.1667 as 0.17; over positions 0 to 2 the horizontal step is 0.5.
  const std::vector<Case> cases = {
      {"empty", {}, {"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}},
      {"one value", {3.5}, {"0", "0", "0", "0", "0"}, {"3.5", "3.75", "4", "4.25", "4.5"}},
      {"one negative value",
       {-2},
       {"0", "0", "0", "0", "0"},
       {"-2", "-1.75", "-1.5", "-1.25", "-1"}},
      {"equal values",
       {7, 7, 7, 7, 7},
       {"0", "1", "2", "3", "4"},
       {"7", "7.25", "7.5", "7.75", "8"}},
      {"two values",
       {-1, 2},
       {"0", "0.25", "0.5", "0.75", "1"},
       {"-1", "-0.25", "0.5", "1.25", "2"}},
      {"thirds",
       {0, 1.0 / 3, 0.1},
       {"0", "0.5", "1", "1.5", "2"},
       {"0", "0.08", "0.17", "0.25", "0.33"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the scales, so each case sees only its own values.
    graph.clear();
    addAll(c.values);
    EXPECT_EQ(graph.horizontalNumbers(), c.horizontal);
    EXPECT_EQ(graph.verticalNumbers(), c.vertical);
  }
}

TEST_F(PreviewTest, TwoHundredFiftySixValuesSpanTheirPositions) {
  // One value per call, 256 calls; positions 0 to 255 make the quarter step 255 / 4 = 63.75.
  for (int i = 0; i < 256; ++i) addAll({128 * std::sin(2 * std::numbers::pi * i / 256) + 128});
  EXPECT_EQ(graph.horizontalNumbers(), (Texts{"0", "63.75", "127.5", "191.25", "255"}));
  EXPECT_EQ(graph.horizontalScale(), (Scale{0.0, 255.0}));
  EXPECT_EQ(graph.count(), 256u);
}

// Default precision: at most two decimals, rounded, with trailing zeros and a lone decimal point
// dropped and no exponent. A result that rounds to zero carries no minus sign, as −0.004 shows.
TEST(AxisNumberText, PlainDecimalWithTwoPlacesAtMost) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.004, "0"},
      {-0.004, "0"},
      {63.75, "63.75"},
      {127.5, "127.5"},
      {255, "255"},
      {-1234.5678, "-1234.57"},
      {0.996, "1"},
      {1e-7, "0"},
      {1e20, "100000000000000000000"},
      {-3e15, "-3000000000000000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(axisNumberText(value), text) << value;
  // The largest double, about 1.8e308, has 309 integer digits, so its plain text is 309 characters
  // long.
  EXPECT_EQ(axisNumberText(std::numeric_limits<double>::max()).size(), 309u);
}

// The same rules with an explicit count of decimals; −4e-7 at six decimals rounds to zero and
// loses its sign, and trailing zeros still go, so 5.0 at six decimals is "5".
TEST(AxisNumberText, OtherCountsOfDecimals) {
  const struct {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {100.0, 0, "100"},  // whole: its zeros are digits, not trailing decimals
      {-2.5, 0, "-2"},    // to the nearest, ties to even
      {5.0000015646, 6, "5.000002"},
      {5.0, 6, "5"},
      {-4e-7, 6, "0"},
      {1.5e-9, 20, "0.0000000015"},
      {1.0, 99, "1"},  // more than 20 decimals: 20
  };
  for (const auto& [value, decimals, text] : cases) {
    EXPECT_EQ(axisNumberText(value, decimals), text) << value << " with " << decimals;
  }
}

// The window size adds the margins back, 30 + 15 across and 15 + 15 down, so the plot has exactly
// the case's size. With four divisions, a width of 40 hides the horizontal numbers and 41 shows
// them. A height of 48 hides the vertical ones and 49 shows them. A hidden axis gives an empty
// list.
TEST(AxisNumbers, LeftOutWhenCellsAreTooSmall) {
  struct Case {
    int plotWidth, plotHeight;
    bool horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {40, 48, false, false}, {41, 48, true, false},  {40, 49, false, true},
      {41, 49, true, true},   {372, 136, true, true}, {0, 0, false, false},
  };
  for (const Case& c : cases) {
    const window::Preview graph(Size{c.plotWidth + 45, c.plotHeight + 30});
    ASSERT_EQ(graph.plotRect(), (Rect{30, 15, c.plotWidth, c.plotHeight}));
    EXPECT_EQ(horizontalNumbersShown(graph.plotRect(), 4), c.horizontal) << c.plotWidth;
    EXPECT_EQ(verticalNumbersShown(graph.plotRect(), 4), c.vertical) << c.plotHeight;
    EXPECT_EQ(graph.horizontalNumbers().empty(), !c.horizontal);
    EXPECT_EQ(graph.verticalNumbers().empty(), !c.vertical);
  }
}

TEST(GraphGeometry, PlotNeverHasANegativeSize) {
  // 20 − 45 and 10 − 30 are negative, so width and height come out as 0 while the corner stays at
  // the default margins.
  EXPECT_EQ(plotRect(Size{20, 10}, GraphMargins{}), (Rect{30, 15, 0, 0}));
}

TEST(GraphGeometry, PlacesPointsOnThePlotRoundingHalvesToEven) {
  // A plot two pixels wide over positions 0 to 4: x = 30 + 2 · p / 4 gives 30, 30.5, 31, 31.5, 32,
  // and ties to even turn 30.5 into 30 and 31.5 into 32.
  const Rect plot{30, 15, 2, 136};
  const Scale positions{0, 4};
  const std::vector<int> xs = {placeX(0, positions, plot), placeX(1, positions, plot),
                               placeX(2, positions, plot), placeX(3, positions, plot),
                               placeX(4, positions, plot)};
  EXPECT_EQ(xs, (std::vector<int>{30, 30, 31, 32, 32}));

  // Values run up the screen: the lowest value sits at top + height = 151, and the middle value 1
  // at 151 − 136 / 2 = 83.
  const Scale values{-1, 3};
  EXPECT_EQ(placeY(-1, values, plot), 151);  // bottom edge
  EXPECT_EQ(placeY(3, values, plot), 15);    // top edge
  EXPECT_EQ(placeY(1, values, plot), 83);
}

// The span from −max to max is wider than any double can hold, yet placement and the scale's
// midpoint must come out finite: the ends at the edges and 0 in the middle.
TEST(GraphGeometry, ExtremeScalesStayFinite) {
  const double big = std::numeric_limits<double>::max();
  const Scale scale{-big, big};
  const Rect plot{30, 15, 372, 136};
  EXPECT_EQ(placeY(-big, scale, plot), 151);
  EXPECT_EQ(placeY(big, scale, plot), 15);
  EXPECT_EQ(placeY(0, scale, plot), 83);
  EXPECT_EQ(axisNumberText(scale.at(0.5)), "0");
}

TEST(GraphGeometry, GridLinesEndOnTheFrame) {
  const Rect plot{30, 15, 372, 136};
  EXPECT_EQ(gridLineX(plot, 0, 4), 30);
  EXPECT_EQ(gridLineX(plot, 1, 4), 123);
  EXPECT_EQ(gridLineX(plot, 4, 4), 402);
  EXPECT_EQ(gridLineY(plot, 0, 4), 151);
  EXPECT_EQ(gridLineY(plot, 2, 4), 83);
  EXPECT_EQ(gridLineY(plot, 4, 4), 15);
}

// Equal values give a zero-height range widened upward, so they lie at its bottom, y = 151, and
// the line still spans the full width from 30 to 402.
TEST_F(PreviewTest, EqualValuesLieOnTheBottomEdge) {
  addAll({5, 5, 5});
  const std::vector<PixelPoint> line = graph.drawnPoints();
  ASSERT_FALSE(line.empty());
  for (const PixelPoint& p : line) EXPECT_EQ(p.y, 151);
  EXPECT_EQ(line.front().x, 30);
  EXPECT_EQ(line.back().x, 402);
}

// One point leaves no segment to draw.
TEST_F(PreviewTest, ASingleValueDrawsNoLine) {
  addAll({4});
  EXPECT_TRUE(graph.drawnPoints().empty());
}

// The horizontal scale covers positions 0 to count − 1, here 0 to 3. After clear, a single value
// gives the scale 0 to 0 and a min and max both equal to it.
TEST_F(PreviewTest, ClearingStartsTheScalesAfresh) {
  addAll({2.5, -3, 10, 0});
  EXPECT_EQ(graph.count(), 4u);
  EXPECT_EQ(graph.minValue(), -3.0);
  EXPECT_EQ(graph.maxValue(), 10.0);
  EXPECT_EQ(graph.horizontalScale(), (Scale{0.0, 3.0}));

  graph.clear();
  EXPECT_EQ(graph.count(), 0u);
  EXPECT_EQ(graph.verticalNumbers(), (Texts{"0", "0", "0", "0", "0"}));
  addAll({-8});
  EXPECT_EQ(graph.minValue(), -8.0);
  EXPECT_EQ(graph.maxValue(), -8.0);
  EXPECT_EQ(graph.horizontalScale(), (Scale{0.0, 0.0}));
}

TEST_F(PreviewTest, ValuesThatAreNotFiniteAreIgnored) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Only 1 and 3 count; NaN and both infinities change neither the count nor the scales or
  // numbers.
  addAll({std::nan(""), 1, inf, -inf, std::nan(""), 3, -inf});
  EXPECT_EQ(graph.count(), 2u);
  EXPECT_EQ(graph.verticalNumbers(), (Texts{"1", "1.5", "2", "2.5", "3"}));
}

// A small rasteriser of a non-antialiased line: every segment on its own,
// Bresenham's pixels stamped with a square pen of `width` pixels.
class Canvas {
 public:
  // pixels_ is row-major, width × height entries, set to 1 where inked.
  Canvas(int width, int height)
      : width_(width), pixels_(static_cast<std::size_t>(width) * height) {}

  // Each consecutive pair is drawn as its own segment, so a line of fewer than two points inks
  // nothing.
  void stroke(const std::vector<PixelPoint>& line, int penWidth) {
    for (std::size_t i = 1; i < line.size(); ++i) segment(line[i - 1], line[i], penWidth);
  }
  // Equal only when the width and every pixel match; the tests compare canvases of the same size.
  bool operator==(const Canvas&) const = default;
  std::size_t inked() const {
    return static_cast<std::size_t>(std::count(pixels_.begin(), pixels_.end(), 1));
  }

 private:
  // All-octant Bresenham. dy is kept negative so that the running error decides, at each step,
  // whether to move in x, in y or in both; both end points are stamped.
  void segment(PixelPoint a, PixelPoint b, int penWidth) {
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      stamp(a, penWidth);
      if (a.x == b.x && a.y == b.y) return;
      const int twice = 2 * error;
      if (twice >= dy) error += dy, a.x += sx;
      if (twice <= dx) error += dx, a.y += sy;
    }
  }
  // Stamps a square of side 2 · (penWidth / 2) + 1 centred on p: pen 1 inks one pixel and pen 3 a
  // 3 × 3 block. at throws on an index past the end of the buffer, so callers size the canvas with
  // a border.
  void stamp(PixelPoint p, int penWidth) {
    const int reach = penWidth / 2;
    for (int y = p.y - reach; y <= p.y + reach; ++y) {
      for (int x = p.x - reach; x <= p.x + reach; ++x)
        pixels_.at(static_cast<std::size_t>(y) * width_ + x) = 1;
    }
  }

  int width_;
  std::vector<std::uint8_t> pixels_;
};

// Every point placed on the plot, as a painter without aggregation would.
std::vector<PixelPoint> placedPoints(const std::vector<double>& values, const Rect& plot) {
  // values must not be empty, since both results of minmax_element are dereferenced.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const Scale horizontal =
      horizontalScale(values.size(), 0, static_cast<double>(values.size() - 1));
  const Scale vertical = verticalScale(values.size(), *low, *high);
  std::vector<PixelPoint> points;
  for (std::size_t i = 0; i < values.size(); ++i) {
    points.push_back(
        {placeX(static_cast<double>(i), horizontal, plot), placeY(values[i], vertical, plot)});
  }
  return points;
}

struct Series {
  const char* name;
  std::vector<double> values;
};

std::vector<double> generate(std::size_t n, const std::function<double(std::size_t)>& f) {
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = f(i);
  return values;
}

// The fixed seed gives the same values on every run, uniform between −1000 and 1000.
std::vector<double> noise(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(-1000, 1000);
  return generate(n, [&](std::size_t) { return uniform(random); });
}

std::vector<Series> testSeries() {
  // Sizes from 2 to 100000 values, in smooth, noisy, stepped and spiky shapes. In steps, block k
  // of 700 values holds k for even k and −k for odd k: 0, −1, 2, −3 and so on. In spikes, every
  // 997th value is 50, and the rest cycle through 0 to 0.12 in steps of 0.01.
  return {
      {"two", {1, 2}},
      {"ten", {3, -1, 4, 1, -5, 9, 2, -6, 5, 3}},
      {"sine 256", generate(256,
                            [](std::size_t i) {
                              return 128 * std::sin(2 * std::numbers::pi * i / 256) + 128;
                            })},
      {"noise 1000", noise(1000, 7)},
      {"steps 5000",
       generate(5000, [](std::size_t i) { return (i / 700 % 2 ? -1.0 : 1.0) * (i / 700); })},
      {"sine 100000", generate(100000, [](std::size_t i) { return std::sin(i * 0.001) * 1e6; })},
      {"noise 100000", noise(100000, 11)},
      {"spikes 100000",
       generate(100000, [](std::size_t i) { return i % 997 == 0 ? 50.0 : i % 13 * 0.01; })},
  };
}

// Plots include degenerate sizes down to 0 × 0 and one wider than most series. The reduced line
// may hold at most four points per pixel column, the columns being left to left + width inclusive.
// Stroked with pens 1 and 3, it must ink exactly the pixels that the line through every point
// inks.
TEST(GraphSeriesLine, CoversThePixelsOfTheLineThroughEveryPoint) {
  const std::vector<Rect> plots = {{30, 15, 372, 136}, {30, 15, 41, 49}, {30, 15, 7, 5},
                                   {30, 15, 1, 1},     {30, 15, 0, 0},   {30, 15, 2000, 60}};
  for (const Series& series : testSeries()) {
    GraphSeries kept;
    for (double v : series.values) kept.add(v);
    for (const Rect& plot : plots) {
      SCOPED_TRACE(std::string(series.name) + " on " + std::to_string(plot.width) + "x" +
                   std::to_string(plot.height));
      const std::vector<PixelPoint> drawn = kept.drawnPoints(plot);
      EXPECT_LE(drawn.size(), 4u * (static_cast<std::size_t>(plot.width) + 1));
      for (int pen : {1, 3}) {
        // Two pixels past the plot's right and bottom edges leave room for the pen's reach beyond
        // the edge.
        Canvas all(plot.left + plot.width + 2, plot.top + plot.height + 2);
        Canvas m4 = all;
        all.stroke(placedPoints(series.values, plot), pen);
        m4.stroke(drawn, pen);
        EXPECT_GT(all.inked(), 0u);
        EXPECT_TRUE(m4 == all) << "pen " << pen;
      }
    }
  }
}

// The first, smallest, largest (in their order) and last of `values`, each once.
std::vector<double> summary(const std::vector<double>& values) {
  // The set orders the indexes and drops repeats, so {3, 1, 5, 2} keeps indexes 0, 1, 2, 3 and {1,
  // 5} only 0 and 1.
  const std::set<std::ptrdiff_t> places = {
      0, std::min_element(values.begin(), values.end()) - values.begin(),
      std::max_element(values.begin(), values.end()) - values.begin(),
      static_cast<std::ptrdiff_t>(values.size()) - 1};
  std::vector<double> result;
  for (std::ptrdiff_t place : places) result.push_back(values[static_cast<std::size_t>(place)]);
  return result;
}

// The M4 line of every value, one point at a time: per column of
// consecutive points the first, the smallest and the largest (in their
// order, the earliest of equals) and the last.
std::vector<PixelPoint> foldedPointByPoint(const std::vector<double>& values, const Rect& plot) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const Scale horizontal =
      horizontalScale(values.size(), 0, static_cast<double>(values.size() - 1));
  const Scale vertical = verticalScale(values.size(), *low, *high);
  std::vector<PixelPoint> points;
  // Each pass takes the run of consecutive indexes that land in the same column x.
  for (std::size_t first = 0; first < values.size();) {
    const int x = placeX(static_cast<double>(first), horizontal, plot);
    std::size_t end = first;
    std::size_t smallest = first, largest = first;
    for (; end < values.size() && placeX(static_cast<double>(end), horizontal, plot) == x; ++end) {
      // Strict comparisons keep the earliest index among equal minima or maxima.
      if (values[end] < values[smallest]) smallest = end;
      if (values[end] > values[largest]) largest = end;
    }
    // first ≤ min ≤ max ≤ last is ascending, so repeated indexes are neighbours and unique removes
    // them; a one-point column keeps one point.
    std::vector<std::size_t> kept = {first, std::min(smallest, largest),
                                     std::max(smallest, largest), end - 1};
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    for (const std::size_t i : kept) points.push_back({x, placeY(values[i], vertical, plot)});
    first = end;
  }
  return points;
}

// A default-constructed GraphSeries must draw exactly that fold on three plot sizes.
TEST(GraphSeriesLine, KeptValuesGiveTheLineOfFoldingEveryPoint) {
  for (const Series& series : testSeries()) {
    GraphSeries kept;
    for (double v : series.values) kept.add(v);
    for (const Rect& plot : {Rect{30, 15, 372, 136}, Rect{30, 15, 7, 5}, Rect{30, 15, 2000, 60}}) {
      if (series.values.size() < 2) continue;
      EXPECT_EQ(kept.drawnPoints(plot), foldedPointByPoint(series.values, plot))
          << series.name << " on " << plot.width << "x" << plot.height;
    }
  }
}

// GraphSeries(16, 4) is fed 700 values, well past its first argument. The plot has zero width, so
// every point shares one column. After each value, the drawn rows must be exactly those of summary
// over all values so far. By the end the series no longer holds every value.
TEST(GraphSeriesBuckets, OneColumnKeepsTheExactSummaryThroughEveryMerge) {
  // Plot height 1e6 makes every distinct value its own row.
  const Rect column{0, 0, 0, 1000000};
  const std::vector<double> values = noise(700, 3);
  GraphSeries small(16, 4);
  for (std::size_t n = 1; n <= values.size(); ++n) {
    small.add(values[n - 1]);
    // One value draws no line, so checking starts at two.
    if (n < 2) continue;
    const std::vector<double> prefix(values.begin(),
                                     values.begin() + static_cast<std::ptrdiff_t>(n));
    // The expected rows use a scale built from the series' own count, minimum and maximum.
    const Scale vertical = verticalScale(n, small.minValue(), small.maxValue());
    std::vector<int> expected;
    for (double v : summary(prefix)) expected.push_back(placeY(v, vertical, column));
    std::vector<int> rows;
    for (const PixelPoint& p : small.drawnPoints(column)) rows.push_back(p.y);
    ASSERT_EQ(rows, expected) << "after " << n << " values";
  }
  EXPECT_FALSE(small.holdsEveryValue());
}

// Values given in blocks, of any lengths and across the change to buckets
// and every merge, leave the series that the values one by one leave.
TEST(GraphSeriesBuckets, BlocksOfAnyLengthKeepWhatSingleValuesKeep) {
  const Rect plot{30, 15, 372, 136};
  const std::vector<double> values = noise(5000, 5);
  std::mt19937 random(12);
  // Block lengths are drawn from 0 up to longest, so empty blocks occur too; the last block is cut
  // to what remains.
  for (const std::size_t longest : {1u, 3u, 17u, 64u, 700u, 5000u}) {
    SCOPED_TRACE("blocks up to " + std::to_string(longest));
    GraphSeries single(64, 8), blocks(64, 8);
    for (double v : values) single.add(v);
    std::uniform_int_distribution<std::size_t> length(0, longest);
    for (std::size_t first = 0; first < values.size();) {
      const std::size_t n = std::min(length(random), values.size() - first);
      blocks.add(std::span<const double>(values).subspan(first, n));
      first += n;
    }
    EXPECT_EQ(blocks.count(), single.count());
    EXPECT_EQ(blocks.minValue(), single.minValue());
    EXPECT_EQ(blocks.maxValue(), single.maxValue());
    // Not only the picture but the bytes held must match.
    EXPECT_EQ(blocks.storageBytes(), single.storageBytes());
    EXPECT_EQ(blocks.drawnPoints(plot), single.drawnPoints(plot));
    EXPECT_EQ(blocks.drawnPoints(Rect{0, 0, 0, 1000000}),
              single.drawnPoints(Rect{0, 0, 0, 1000000}));
  }
}

// For each test series on a GraphSeries(64, 8), the count, min and max stay exact and storage
// stays within 64 doubles and 8 runs. Every drawn point must be a pixel that some real point
// occupies in that column.
TEST(GraphSeriesBuckets, DrawsOnlyRealPointsAndKeepsTheEndsAndExtremes) {
  const Rect plot{30, 15, 372, 136};
  for (const Series& series : testSeries()) {
    SCOPED_TRACE(series.name);
    GraphSeries small(64, 8);
    for (double v : series.values) small.add(v);
    EXPECT_EQ(small.count(), series.values.size());
    EXPECT_EQ(small.minValue(), *std::min_element(series.values.begin(), series.values.end()));
    EXPECT_EQ(small.maxValue(), *std::max_element(series.values.begin(), series.values.end()));
    EXPECT_LE(small.storageBytes(), 64 * sizeof(double) + 8 * sizeof(GraphSeries::Run));

    const std::vector<PixelPoint> all = placedPoints(series.values, plot);
    // Maps each column to the rows that real points hit there.
    std::map<int, std::set<int>> rowsOfColumn;
    for (const PixelPoint& p : all) rowsOfColumn[p.x].insert(p.y);
    const std::vector<PixelPoint> drawn = small.drawnPoints(plot);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.front(), all.front());
    EXPECT_EQ(drawn.back(), all.back());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_TRUE(rowsOfColumn[drawn[i].x].contains(drawn[i].y)) << drawn[i].x << "," << drawn[i].y;
      if (i > 0) {
        // Columns never go back.
        EXPECT_LE(drawn[i - 1].x, drawn[i].x);
      }
    }
    const auto [top, bottom] = std::minmax_element(
        drawn.begin(), drawn.end(), [](PixelPoint a, PixelPoint b) { return a.y < b.y; });
    // The largest value is placed on the top edge and the smallest on the bottom edge, and both
    // must be drawn.
    EXPECT_EQ(top->y, plot.top);
    EXPECT_EQ(bottom->y, plot.top + plot.height);
  }
}

// Values come in blocks of 4096, and storage is sampled after each block. The peak must stay
// within 3 MiB (3 << 20 bytes) and the end state within 1 MiB.
TEST_F(PreviewTest, TenMillionValuesKeepBoundedMemoryAndExactScales) {
  constexpr std::size_t kValues = 10'000'000;
  constexpr std::size_t kBound = 3u << 20;
  std::size_t largest = 0;
  std::vector<double> block;
  for (std::size_t i = 0; i < kValues; ++i) {
    block.push_back(std::sin(static_cast<double>(i) * 1e-5) *
                    (1.0 + static_cast<double>(i % 1000) * 1e-6));
    if (block.size() < 4096) continue;
    addAll(block);
    block.clear();
    largest = std::max(largest, graph.storageBytes());
  }
  addAll(block);
  largest = std::max(largest, graph.storageBytes());
  EXPECT_LE(largest, kBound);
  EXPECT_LE(graph.storageBytes(), std::size_t{1} << 20);
  EXPECT_EQ(graph.count(), kValues);
  EXPECT_EQ(graph.horizontalScale(), (Scale{0.0, 9'999'999.0}));
  // Quarters of 9,999,999 are 2,499,999.75, 4,999,999.5 and 7,499,999.25.
  EXPECT_EQ(graph.horizontalNumbers(),
            (Texts{"0", "2499999.75", "4999999.5", "7499999.25", "9999999"}));
  EXPECT_GT(graph.maxValue(), 1.0);
  EXPECT_LT(graph.minValue(), -1.0);

  const std::vector<PixelPoint> line = graph.drawnPoints();
  // 373 columns, 30 to 402 inclusive, with at most four points each.
  EXPECT_LE(line.size(), 4u * 373);
  // The first value is sin(0) · 1 = 0, so the first point is where 0 lies on the vertical scale.
  EXPECT_EQ(line.front(), (PixelPoint{30, placeY(0.0, graph.verticalScale(), graph.plotRect())}));
  EXPECT_EQ(line.back().x, 402);

  // clear releases everything: storage drops to 0 bytes.
  graph.clear();
  EXPECT_EQ(graph.count(), 0u);
  EXPECT_EQ(graph.storageBytes(), 0u);
}

}  // namespace
}  // namespace rovenda
