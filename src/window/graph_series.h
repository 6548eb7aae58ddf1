#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "window/graph_scale.h"

namespace rovenda {

// The points of a line graph in bounded memory. The n-th value added sits at
// position n − 1. The count and the smallest and largest value are always
// exact; the line is kept as what a 3-pixel line through every point would
// cover.
//
// Up to `rawLimit` values every value is kept, and drawnPoints() is exact:
// per pixel column it keeps the first, the smallest and the largest (in the
// order they came) and the last point. Within one column all points share
// one x, so the vertical strokes between them cover exactly the span from
// the smallest to the largest, and the strokes between columns join a
// column's last point to the next one's first; the line through the kept
// points therefore covers the same pixels as the line through all points.
//
// Beyond `rawLimit` consecutive values are summed up in buckets of 2^k
// points (first, last, smallest, largest, each with its exact position);
// when `bucketLimit` buckets are full, neighbours merge pairwise and k grows
// by one. Each bucket's four points are then treated as the points. This is
// exact except where a bucket straddles a column boundary: the points of
// that bucket other than its four may be missed as the boundary columns'
// first, last, smallest or largest. Every drawn point is still a real point
// at its true position, and a bucket is at most 1/(bucketLimit/2) of all.
class GraphSeries {
 public:
  static constexpr std::size_t kRawLimit = std::size_t{1} << 18;     // 2 MiB of values
  static constexpr std::size_t kBucketLimit = std::size_t{1} << 14;  // 1 MiB of buckets

  // Both limits powers of two, bucketLimit ≥ 2 and rawLimit ≥ bucketLimit / 2.
  explicit GraphSeries(std::size_t rawLimit = kRawLimit, std::size_t bucketLimit = kBucketLimit);

  void add(double value);
  // The values in order, as if added one by one.
  void add(std::span<const double> values);
  void clear();

  std::size_t count() const { return count_; }
  // 0 while empty.
  double minValue() const { return min_; }
  double maxValue() const { return max_; }
  double firstPosition() const { return 0.0; }
  double lastPosition() const { return count_ == 0 ? 0.0 : static_cast<double>(count_ - 1); }

  // Whether every value is still held one by one.
  bool holdsEveryValue() const { return !bucketed_; }
  // Bytes reserved for the points, whatever their number.
  std::size_t storageBytes() const;

  // The line on `plot`, as the pixel points to join in order; nothing with
  // fewer than two points.
  std::vector<PixelPoint> drawnPoints(const Rect& plot) const;

  // A stretch of consecutive points summed up by its first, last, smallest
  // and largest point.
  struct Run {
    std::uint64_t firstIndex, lastIndex, minIndex, maxIndex;
    double first, last, min, max;

    static Run single(std::uint64_t index, double value);
    // The values at firstIndex, firstIndex + 1, ...; at least one.
    static Run of(std::uint64_t firstIndex, std::span<const double> values);
    // `later` follows this run directly.
    Run joined(const Run& later) const;
    // Calls visit(index, value) for its points in order, each point once.
    template <class Visit>
    void forEachPoint(Visit&& visit) const;
  };

 private:
  void addToBuckets(std::uint64_t index, double value);
  // `run` of `points` values, all in the tail bucket.
  void addRunToBuckets(const Run& run, std::uint64_t points);
  void startBuckets();
  void halveBuckets();

  std::size_t rawLimit_;
  std::size_t bucketLimit_;
  std::size_t count_ = 0;
  double min_ = 0.0;
  double max_ = 0.0;
  bool bucketed_ = false;
  std::vector<double> raw_;
  std::vector<Run> buckets_;
  std::uint64_t bucketSize_ = 1;
  Run tail_{};
  std::uint64_t tailCount_ = 0;
};

template <class Visit>
void GraphSeries::Run::forEachPoint(Visit&& visit) const {
  const bool minFirst = minIndex <= maxIndex;
  const std::uint64_t indices[] = {firstIndex, minFirst ? minIndex : maxIndex,
                                   minFirst ? maxIndex : minIndex, lastIndex};
  const double values[] = {first, minFirst ? min : max, minFirst ? max : min, last};
  visit(indices[0], values[0]);
  for (int i = 1; i < 4; ++i) {
    if (indices[i] != indices[i - 1]) visit(indices[i], values[i]);
  }
}

}  // namespace rovenda
