#include "table/interpolation_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "table/report.h"

namespace rovenda::table {
namespace {

// The most fraction bits a coefficient gets.
constexpr int MaxFraction = 40;
// A bound on every term of a reader's sum, well inside an int64_t.
constexpr long double TermLimit = 0x1p61L;
constexpr int Widths[] = {8, 16, 32};

using Polynomial = std::array<double, 3>;  // in t, constant first

// How the stored indices are cut into segments of 2^bits, the last one
// taking what is left (the quarter's extra index).
struct Segmentation {
  std::uint32_t count;
  int bits;
  std::uint32_t stored;

  std::uint32_t first(std::uint32_t k) const { return k << bits; }
  std::uint32_t end(std::uint32_t k) const { return k + 1 == count ? stored : (k + 1) << bits; }
};

Segmentation segmentationOf(int inBits, Fold fold, int bits) {
  const std::uint32_t stored = storedCount(inBits, fold);
  return {std::uint32_t{1} << (foldedBits(inBits, fold) - bits), bits, stored};
}

double valueAt(const Polynomial& p, double t) { return p[0] + t * (p[1] + t * p[2]); }

// The weighted least-squares polynomial of `order` through the points
// (t, y), t = 0, 1, ...; t scaled to [0, 1] while solving.
Polynomial weightedFit(const std::vector<double>& y, const std::vector<double>& w, int order) {
  const int n = order + 1;
  const double scale = y.size() > 1 ? static_cast<double>(y.size() - 1) : 1.0;
  double a[3][4] = {};
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double x = i / scale;
    const double powers[3] = {1.0, x, x * x};
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) a[r][c] += w[i] * powers[r] * powers[c];
      a[r][n] += w[i] * powers[r] * y[i];
    }
  }
  for (int r = 0; r < n; ++r) {  // Gaussian elimination with partial pivoting
    int pivot = r;
    for (int k = r + 1; k < n; ++k) {
      if (std::fabs(a[k][r]) > std::fabs(a[pivot][r])) pivot = k;
    }
    std::swap(a[r], a[pivot]);
    for (int k = r + 1; k < n; ++k) {
      const double factor = a[k][r] / a[r][r];
      for (int c = r; c <= n; ++c) a[k][c] -= factor * a[r][c];
    }
  }
  Polynomial p{};
  for (int r = n - 1; r >= 0; --r) {
    double sum = a[r][n];
    for (int c = r + 1; c < n; ++c) sum -= a[r][c] * p[c];
    p[r] = sum / a[r][r];
  }
  for (int j = 1; j < n; ++j) p[j] /= std::pow(scale, j);
  return p;
}

// Near the polynomial of least largest error through the points: Lawson's
// reweighted least squares, each point's weight grown by its error.
Polynomial minimaxFit(const std::vector<double>& y, int order) {
  order = std::min<int>(order, static_cast<int>(y.size()) - 1);
  std::vector<double> w(y.size(), 1.0);
  Polynomial p = weightedFit(y, w, order);
  for (int round = 0; round < 4 && y.size() > static_cast<std::size_t>(order + 1); ++round) {
    double total = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
      w[i] *= std::fabs(y[i] - valueAt(p, static_cast<double>(i))) + 1e-12;
      total += w[i];
    }
    for (double& weight : w) weight /= total;
    p = weightedFit(y, w, order);
  }
  return p;
}

// Each segment's polynomial, fitted to the targets at its stored indices.
std::vector<Polynomial> fitSegments(const SampledTable& table, const Segmentation& cut, int order) {
  std::vector<Polynomial> fits(cut.count);
  std::vector<double> y;
  for (std::uint32_t k = 0; k < cut.count; ++k) {
    y.clear();
    for (std::uint32_t u = cut.first(k); u < cut.end(k); ++u) y.push_back(table.target(u));
    fits[k] = minimaxFit(y, order);
  }
  return fits;
}

// The fraction bits that put every segment's coefficient j into a type of
// `width` bits, less `trend` times the segment's number for the constants;
// none when no fraction does.
struct ArrayChoice {
  StorageType type;
  int fraction;
  std::int64_t trend = 0;  // in units of 2^-fraction, per segment
};
std::optional<ArrayChoice> fractionFor(const std::vector<Polynomial>& fits, int j, int width,
                                       double trend) {
  std::vector<std::int64_t> values(fits.size());
  for (int f = MaxFraction; f >= 0; --f) {
    const double step = std::ldexp(trend, f);
    bool representable = std::fabs(step) * static_cast<double>(fits.size()) < 0x1p40;
    for (std::size_t k = 0; k < fits.size() && representable; ++k) {
      const double scaled = std::ldexp(fits[k][j], f);
      representable = std::fabs(scaled) < 0x1p40;
      values[k] = std::llround(scaled) - static_cast<std::int64_t>(k) * std::llround(step);
    }
    if (!representable) continue;
    const StorageType type = narrowestType(values);
    if (type.bits <= width && type.holds(*std::max_element(values.begin(), values.end())) &&
        type.holds(*std::min_element(values.begin(), values.end()))) {
      return ArrayChoice{StorageType{width, type.isSigned}, f, std::llround(step)};
    }
  }
  return std::nullopt;
}

// The constants' best choice for a width: with the trend of the first and
// last segments taken out where that leaves room for more fraction bits.
std::optional<ArrayChoice> constantsFor(const std::vector<Polynomial>& fits, int width) {
  const std::optional<ArrayChoice> plain = fractionFor(fits, 0, width, 0.0);
  if (fits.size() < 2) return plain;
  const double chord = (fits.back()[0] - fits.front()[0]) / static_cast<double>(fits.size() - 1);
  const std::optional<ArrayChoice> trended = fractionFor(fits, 0, width, chord);
  if (!plain || (trended && trended->fraction > plain->fraction)) return trended;
  return plain;
}

// The arrays' widths, one choice each, ordered by the bits they take.
std::vector<std::vector<ArrayChoice>> widthChoices(const std::vector<Polynomial>& fits, int order) {
  std::vector<std::vector<ArrayChoice>> combos{{}};
  for (int j = 0; j <= order; ++j) {
    std::vector<std::vector<ArrayChoice>> longer;
    for (const int width : Widths) {
      const std::optional<ArrayChoice> choice =
          j == 0 ? constantsFor(fits, width) : fractionFor(fits, j, width, 0.0);
      if (!choice) continue;
      for (const auto& combo : combos) {
        longer.push_back(combo);
        longer.back().push_back(*choice);
      }
    }
    combos = std::move(longer);
  }
  const auto bits = [](const std::vector<ArrayChoice>& combo) {
    int sum = 0;
    for (const ArrayChoice& c : combo) sum += c.type.bits;
    return sum;
  };
  std::stable_sort(combos.begin(), combos.end(),
                   [&](const auto& a, const auto& b) { return bits(a) < bits(b); });
  return combos;
}

// The largest error of a segment's outputs against its targets; infinite
// when an output is no code. Past `giveUp` it stops: some error beyond it.
double segmentError(const ReaderDesign& design, const SampledTable& table, const Segmentation& cut,
                    std::uint32_t k, double giveUp) {
  double largest = 0.0;
  for (std::uint32_t u = cut.first(k); u < cut.end(k); ++u) {
    const std::int64_t y = design.segmentOutput(k, u - cut.first(k));
    if (y < table.lowest() || y > table.highest()) return std::numeric_limits<double>::infinity();
    largest = std::max(largest, std::fabs(static_cast<double>(y) - table.target(u)));
    if (largest > giveUp) return largest;
  }
  return largest;
}

// The segment's constant that centres its errors once the other
// coefficients are whole numbers, then the best of it and its neighbours,
// each brought into its type's range; gives the segment's largest error.
double settleConstant(ReaderDesign& design, const SampledTable& table, const Segmentation& cut,
                      std::uint32_t k, const StorageType& type) {
  double low = std::numeric_limits<double>::max(), high = -low;
  double slope[3] = {};
  for (std::size_t j = 1; j < design.arrays.size(); ++j) {
    slope[j] =
        std::ldexp(static_cast<double>(design.arrays[j].values[k]), -design.arrays[j].fraction);
  }
  for (std::uint32_t u = cut.first(k); u < cut.end(k); ++u) {
    const double t = u - cut.first(k);
    const double r = table.target(u) - t * (slope[1] + t * slope[2]);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  CoefficientArray& c0 = design.arrays[0];
  const std::int64_t centre = std::llround(std::ldexp((low + high) / 2.0, c0.fraction)) -
                              static_cast<std::int64_t>(k) * design.trend;
  std::int64_t best = centre;
  double bestError = std::numeric_limits<double>::infinity();
  for (const std::int64_t near : {centre, centre - 1, centre + 1}) {
    const std::int64_t candidate = std::clamp(near, type.lowest(), type.highest());
    c0.values[k] = candidate;
    const double error = segmentError(design, table, cut, k, bestError);
    if (error < bestError) bestError = error, best = candidate;
  }
  c0.values[k] = best;
  return bestError;
}

// The segment's coefficients settled: the constant centred, and where that
// misses the bound, each higher coefficient moved by up to eight units
// either way, the constant centred again each time, keeping the best. Gives the segment's
// largest error.
double settleSegment(ReaderDesign& design, const SampledTable& table, const Segmentation& cut,
                     std::uint32_t k, const std::vector<ArrayChoice>& combo, double bound) {
  double best = settleConstant(design, table, cut, k, combo[0].type);
  // Moving the others helps only where the constant nearly did.
  if (best > bound + 0.25) return best;
  for (std::size_t j = 1; j < combo.size() && best > bound; ++j) {
    std::int64_t& c = design.arrays[j].values[k];
    const std::int64_t start = c;
    std::int64_t bestC = start, bestC0 = design.arrays[0].values[k];
    for (const int step : {-1, 1, -2, 2, -3, 3, -4, 4, -6, 6, -8, 8}) {
      if (!combo[j].type.holds(start + step)) continue;
      c = start + step;
      const double error = settleConstant(design, table, cut, k, combo[0].type);
      if (error < best) best = error, bestC = c, bestC0 = design.arrays[0].values[k];
    }
    c = bestC;
    design.arrays[0].values[k] = bestC0;
  }
  return best;
}

// Each coefficient's largest size over the segments.
Polynomial largestCoefficients(const std::vector<Polynomial>& fits) {
  Polynomial largest{};
  for (const Polynomial& p : fits) {
    for (std::size_t j = 0; j < p.size(); ++j) largest[j] = std::max(largest[j], std::fabs(p[j]));
  }
  return largest;
}

// Whether every term of the sum stays well inside 64 bits.
bool termsFit(const Polynomial& largest, const std::vector<ArrayChoice>& combo,
              const Segmentation& cut) {
  int s = 0;
  for (const ArrayChoice& c : combo) s = std::max(s, c.fraction);
  const long double tMax = static_cast<long double>(cut.stored - cut.first(cut.count - 1));
  for (std::size_t j = 0; j < combo.size(); ++j) {
    const long double term = std::ldexp(static_cast<long double>(largest[j]), s) *
                                 std::pow(tMax, static_cast<long double>(j)) +
                             1.0L;
    if (term >= TermLimit) return false;
  }
  return true;
}

// The design of the segmentation and widths, its constants settled, and
// its largest error over the stored indices; none when it misses `bound`.
std::optional<std::pair<ReaderDesign, double>> quantized(const SampledTable& table, Fold fold,
                                                         const Segmentation& cut,
                                                         const std::vector<Polynomial>& fits,
                                                         const std::vector<ArrayChoice>& combo,
                                                         double bound) {
  ReaderDesign design{table.inBits,
                      table.outBits,
                      table.outSigned,
                      fold,
                      static_cast<int>(combo.size()) - 1,
                      cut.bits,
                      {}};
  for (std::size_t j = 0; j < combo.size(); ++j) {
    CoefficientArray array{std::vector<std::int64_t>(cut.count), combo[j].fraction};
    for (std::uint32_t k = 0; k < cut.count; ++k) {
      array.values[k] = std::llround(std::ldexp(fits[k][j], combo[j].fraction)) -
                        static_cast<std::int64_t>(k) * combo[j].trend;
    }
    design.arrays.push_back(std::move(array));
  }
  design.trend = combo[0].trend;
  double largest = 0.0;
  for (std::uint32_t k = 0; k < cut.count; ++k) {
    largest = std::max(largest, settleSegment(design, table, cut, k, combo, bound));
    if (largest > bound) return std::nullopt;
  }
  return std::pair{std::move(design), largest};
}

// The folds a search may use: the one asked for, or every one the table's
// codes hold.
std::vector<Fold> foldsToTry(const SampledTable& table, const DesignGoal& goal) {
  if (goal.fold) return {*goal.fold};
  std::vector<Fold> folds;
  for (const Fold fold : {Fold::Quarter, Fold::Half}) {
    if (foldedBits(table.inBits, fold) >= 0 &&
        !firstSymmetryBreak(table.numbers, table.inBits, fold)) {
      folds.push_back(fold);
    }
  }
  folds.push_back(Fold::None);
  return folds;
}

int log2Of(std::uint32_t n) {
  int bits = 0;
  while ((std::uint32_t{1} << bits) < n) ++bits;
  return bits;
}

// Whether a design meets the bound on every input code, not only the stored ones.
bool meetsEverywhere(const ReaderDesign& design, const SampledTable& table, double bound) {
  const ReaderErrors errors = readerErrors(design, table);
  return errors.inRange && errors.max <= bound;
}

// The design of the fewest table bits within `bound` over the segment bits
// given (fewest segments first), fewer bits than `best` has.
void searchBounded(const SampledTable& table, Fold fold, int order,
                   const std::vector<int>& bitsToTry, double bound,
                   std::optional<ReaderDesign>& best) {
  for (const int bits : bitsToTry) {
    const Segmentation cut = segmentationOf(table.inBits, fold, bits);
    const std::uint64_t least = std::uint64_t{cut.count} *
                                static_cast<unsigned>(standardWidth(table.outBits - 1) + 8 * order);
    if (best && least >= best->tableBits()) return;
    const std::vector<Polynomial> fits = fitSegments(table, cut, order);
    const Polynomial largest = largestCoefficients(fits);
    std::vector<std::vector<ArrayChoice>> combos = widthChoices(fits, order);
    std::erase_if(combos, [&](const auto& combo) { return !termsFit(largest, combo, cut); });
    // The widest arrays are the most precise: where they miss the bound,
    // so do the narrower ones.
    if (combos.empty() || !quantized(table, fold, cut, fits, combos.back(), bound)) continue;
    for (const auto& combo : combos) {
      auto found = quantized(table, fold, cut, fits, combo, bound);
      if (!found || (best && found->first.tableBits() >= best->tableBits())) continue;
      if (!meetsEverywhere(found->first, table, bound)) continue;
      best = std::move(found->first);
      break;
    }
  }
}

// With segments given and no bound: the widths of the least error, the
// fewest bits among those within 1/64 LSB of it.
std::optional<ReaderDesign> leastError(const SampledTable& table, Fold fold, int order, int bits) {
  const Segmentation cut = segmentationOf(table.inBits, fold, bits);
  const std::vector<Polynomial> fits = fitSegments(table, cut, order);
  const Polynomial largest = largestCoefficients(fits);
  std::vector<std::pair<ReaderDesign, double>> made;
  for (const auto& combo : widthChoices(fits, order)) {
    if (!termsFit(largest, combo, cut)) continue;
    auto found = quantized(table, fold, cut, fits, combo, std::numeric_limits<double>::max());
    if (!found) continue;
    const ReaderErrors errors = readerErrors(found->first, table);
    if (errors.inRange) made.emplace_back(std::move(found->first), errors.max);
  }
  if (made.empty()) return std::nullopt;
  double least = std::numeric_limits<double>::infinity();
  for (const auto& [design, error] : made) least = std::min(least, error);
  std::optional<ReaderDesign> best;
  for (auto& [design, error] : made) {
    if (error <= least + 1.0 / 64 && (!best || design.tableBits() < best->tableBits())) {
      best = std::move(design);
    }
  }
  return best;
}

}  // namespace

double SampledTable::target(std::uint32_t i) const {
  return std::clamp(exact[i], static_cast<double>(lowest()), static_cast<double>(highest()));
}

ReaderErrors readerErrors(const ReaderDesign& design, const SampledTable& table) {
  ReaderErrors errors;
  CompensatedSum sum, squares;
  for (std::uint32_t x = 0; x < table.numbers.size(); ++x) {
    const std::int64_t y = design.outputOf(x);
    if (y < table.lowest() || y > table.highest()) errors.inRange = false;
    const double error = static_cast<double>(y) - table.target(x);
    errors.max = std::max(errors.max, std::fabs(error));
    sum.add(error);
    squares.add(error * error);
  }
  const double count = static_cast<double>(table.numbers.size());
  errors.mean = sum.value() / count;
  errors.rms = std::sqrt(squares.value() / count);
  return errors;
}

ReaderDesign directDesign(const SampledTable& table, Fold fold) {
  const std::uint32_t stored = storedCount(table.inBits, fold);
  CoefficientArray codes{
      std::vector<std::int64_t>(table.numbers.begin(), table.numbers.begin() + stored), 0};
  return {table.inBits, table.outBits, table.outSigned, fold, 0, 0, {std::move(codes)}};
}

std::optional<ReaderDesign> findDesign(const SampledTable& table, const DesignGoal& goal) {
  std::optional<ReaderDesign> best;
  for (const Fold fold : foldsToTry(table, goal)) {
    const int folded = foldedBits(table.inBits, fold);
    if (goal.segments && log2Of(*goal.segments) > folded) continue;
    if (goal.segments && !goal.maxError)
      return leastError(table, fold, goal.order, folded - log2Of(*goal.segments));
    std::vector<int> bitsToTry;
    if (goal.segments) {
      bitsToTry.push_back(folded - log2Of(*goal.segments));
    } else {
      for (int bits = folded; bits >= 0; --bits) bitsToTry.push_back(bits);
    }
    searchBounded(table, fold, goal.order, bitsToTry, *goal.maxError, best);
  }
  return best;
}

}  // namespace rovenda::table
