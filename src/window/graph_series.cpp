#include "window/graph_series.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <optional>
#include <span>

namespace rovenda {

namespace {

// Folds the points of a line, in order, into the points of its M4 summary:
// per pixel column the first, smallest, largest and last, placed on `plot`.
class ColumnFolder {
 public:
  ColumnFolder(const Scale& horizontal, const Scale& vertical, const Rect& plot)
      : horizontal_(horizontal), vertical_(vertical), plot_(plot) {}

  void push(std::uint64_t index, double value) {
    push(columnOf(index), GraphSeries::Run::single(index, value));
  }

  // The values at the indices 0, 1, ... A column's points follow each other,
  // so each column's run is found by placing a few of them and joined
  // without placing the rest.
  void pushConsecutive(std::span<const double> values) {
    for (std::size_t first = 0; first < values.size();) {
      const int x = columnOf(first);
      const std::size_t end = columnEnd(first, x, values.size());
      GraphSeries::Run run = GraphSeries::Run::single(first, values[first]);
      for (std::size_t i = first + 1; i < end; ++i)
        run = run.joined(GraphSeries::Run::single(i, values[i]));
      push(x, run);
      first = end;
    }
  }

  std::vector<PixelPoint> finish() {
    flush();
    return std::move(points_);
  }

 private:
  void push(int x, const GraphSeries::Run& run) {
    if (column_ && x == columnX_) {
      *column_ = column_->joined(run);
      return;
    }
    flush();
    column_ = run;
    columnX_ = x;
  }

  int columnOf(std::uint64_t index) const {
    return placeX(static_cast<double>(index), horizontal_, plot_);
  }

  // The first index after `first` (in column x) that lies in another column,
  // or `end`. The column moves one way only along the indices, so the
  // indices of column x are consecutive: the step doubles while it stays in
  // the column, then halves to its edge.
  std::size_t columnEnd(std::size_t first, int x, std::size_t end) const {
    std::size_t inside = first;
    std::size_t step = 1;
    while (step < end - inside && columnOf(inside + step) == x) {
      inside += step;
      step *= 2;
    }
    std::size_t outside = std::min(inside + step, end);
    while (outside - inside > 1) {
      const std::size_t middle = inside + (outside - inside) / 2;
      (columnOf(middle) == x ? inside : outside) = middle;
    }
    return outside;
  }

  void flush() {
    if (!column_) return;
    column_->forEachPoint([this](std::uint64_t, double value) {
      points_.push_back(PixelPoint{columnX_, placeY(value, vertical_, plot_)});
    });
  }

  Scale horizontal_;
  Scale vertical_;
  Rect plot_;
  std::optional<GraphSeries::Run> column_;
  int columnX_ = 0;
  std::vector<PixelPoint> points_;
};

}  // namespace

GraphSeries::Run GraphSeries::Run::single(std::uint64_t index, double value) {
  return Run{index, index, index, index, value, value, value, value};
}

GraphSeries::Run GraphSeries::Run::of(std::uint64_t firstIndex, std::span<const double> values) {
  // The first of equal values, as joined() keeps (0 before -0).
  const auto low = std::min_element(values.begin(), values.end());
  const auto high = std::max_element(values.begin(), values.end());
  const auto indexOf = [&](auto at) { return firstIndex + (at - values.begin()); };
  return Run{firstIndex,     firstIndex + values.size() - 1,
             indexOf(low),   indexOf(high),
             values.front(), values.back(),
             *low,           *high};
}

GraphSeries::Run GraphSeries::Run::joined(const Run& later) const {
  Run run = *this;
  run.lastIndex = later.lastIndex;
  run.last = later.last;
  if (later.min < min) {
    run.minIndex = later.minIndex;
    run.min = later.min;
  }
  if (later.max > max) {
    run.maxIndex = later.maxIndex;
    run.max = later.max;
  }
  return run;
}

GraphSeries::GraphSeries(std::size_t rawLimit, std::size_t bucketLimit)
    : rawLimit_(rawLimit), bucketLimit_(bucketLimit) {
  assert(std::has_single_bit(rawLimit) && std::has_single_bit(bucketLimit));
  assert(bucketLimit >= 2 && rawLimit >= bucketLimit / 2);
}

void GraphSeries::add(double value) { add(std::span<const double>(&value, 1)); }

void GraphSeries::add(std::span<const double> values) {
  while (!values.empty()) {
    if (!bucketed_ && raw_.size() == rawLimit_) startBuckets();
    const std::size_t room = bucketed_ ? bucketSize_ - tailCount_ : rawLimit_ - raw_.size();
    const std::span<const double> part = values.first(std::min(room, values.size()));
    const Run run = Run::of(count_, part);
    min_ = count_ == 0 ? run.min : std::min(min_, run.min);
    max_ = count_ == 0 ? run.max : std::max(max_, run.max);
    if (bucketed_) {
      addRunToBuckets(run, part.size());
    } else {
      raw_.insert(raw_.end(), part.begin(), part.end());
    }
    count_ += part.size();
    values = values.subspan(part.size());
  }
}

// The buffer of the values is kept, so that a run as long as the last one
// neither grows it again nor finds its pages freshly mapped.
void GraphSeries::clear() {
  std::vector<double> raw = std::move(raw_);
  raw.clear();
  *this = GraphSeries(rawLimit_, bucketLimit_);
  raw_ = std::move(raw);
}

std::size_t GraphSeries::storageBytes() const {
  return raw_.capacity() * sizeof(double) + buckets_.capacity() * sizeof(Run);
}

void GraphSeries::startBuckets() {
  bucketed_ = true;
  bucketSize_ = rawLimit_ / (bucketLimit_ / 2);
  buckets_.reserve(bucketLimit_);
  for (std::size_t i = 0; i < raw_.size(); ++i) addToBuckets(i, raw_[i]);
  raw_ = std::vector<double>();
}

void GraphSeries::addToBuckets(std::uint64_t index, double value) {
  addRunToBuckets(Run::single(index, value), 1);
}

void GraphSeries::addRunToBuckets(const Run& run, std::uint64_t points) {
  tail_ = tailCount_ == 0 ? run : tail_.joined(run);
  tailCount_ += points;
  if (tailCount_ < bucketSize_) return;
  buckets_.push_back(tail_);
  tailCount_ = 0;
  if (buckets_.size() == bucketLimit_) halveBuckets();
}

void GraphSeries::halveBuckets() {
  const std::size_t half = buckets_.size() / 2;
  for (std::size_t i = 0; i < half; ++i) buckets_[i] = buckets_[2 * i].joined(buckets_[2 * i + 1]);
  buckets_.resize(half);
  bucketSize_ *= 2;
}

std::vector<PixelPoint> GraphSeries::drawnPoints(const Rect& plot) const {
  if (count_ < 2) return {};
  ColumnFolder folder(horizontalScale(count_, firstPosition(), lastPosition()),
                      verticalScale(count_, min_, max_), plot);
  folder.pushConsecutive(raw_);
  const auto push = [&folder](std::uint64_t index, double value) { folder.push(index, value); };
  for (const Run& bucket : buckets_) bucket.forEachPoint(push);
  if (tailCount_ > 0) tail_.forEachPoint(push);
  return folder.finish();
}

}  // namespace rovenda
