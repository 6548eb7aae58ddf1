#include "table/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>
#include <span>
#include <utility>

namespace rovenda::table {
namespace {

std::optional<double> decibels(double ratio) {
  const double db = 10.0 * std::log10(ratio);
  if (!std::isfinite(db)) return std::nullopt;
  return db;
}

// e^(-2 pi i k / n) for k from 0 to `count` - 1, each the product of two
// from tables of about sqrt(count) entries: a few thousand sines and cosines
// instead of one pair for every k, each product within 2 ulp of the factor.
class Twiddles {
 public:
  Twiddles(std::size_t n, std::size_t count)
      : step_(static_cast<std::size_t>(std::sqrt(static_cast<double>(count))) + 1),
        fine_(tableOf(n, 1, step_)),
        coarse_(tableOf(n, step_, count / step_ + 1)) {}

  std::complex<double> operator[](std::size_t k) const {
    return coarse_[k / step_] * fine_[k % step_];
  }

  // Calls visit(k, w^k) for k from 0 to `count` - 1, in order.
  template <typename Visit>
  void each(std::size_t count, Visit&& visit) const {
    for (std::size_t c = 0; c * step_ < count; ++c) {
      const std::size_t end = std::min(step_, count - c * step_);
      for (std::size_t j = 0; j < end; ++j) visit(c * step_ + j, coarse_[c] * fine_[j]);
    }
  }

 private:
  // e^(-2 pi i j stride / n) for j from 0 to count - 1.
  static std::vector<std::complex<double>> tableOf(std::size_t n, std::size_t stride,
                                                   std::size_t count) {
    std::vector<std::complex<double>> table(count);
    for (std::size_t j = 0; j < count; ++j) {
      const double turns = static_cast<double>(j * stride) / static_cast<double>(n);
      table[j] = std::polar(1.0, -2.0 * std::numbers::pi * turns);
    }
    return table;
  }

  std::size_t step_;
  std::vector<std::complex<double>> fine_;
  std::vector<std::complex<double>> coarse_;
};

// The bins X of n real samples x from the transform, left as FFTW made it:
// for an even n, the transform Z of the n/2 complex numbers
// z[k] = x[2k] + i x[2k+1], each pair of bins made from one pair of Z:
//   X[k]       = E + w^k O
//   X[n/2 - k] = conj(E - w^k O)
// with E = (Z[k] + conj Z[n/2-k]) / 2, O = (Z[k] - conj Z[n/2-k]) / 2i
// (Z[n/2] being Z[0]) and w = e^(-2 pi i / n); for an odd n, the bins
// themselves. The transform is only read, so any bin can be had after a scan.
class Bins {
 public:
  Bins(const double* transform, std::size_t n)
      : z_(reinterpret_cast<const std::complex<double>*>(transform)),
        n_(n),
        h_(n / 2),
        w_(n, n % 2 == 0 ? h_ / 2 + 1 : 0) {}

  // The power of bin k, 0 to n/2, as one side of the spectrum holds it:
  // every bin between the two ends stands for its mirror image too.
  double power(std::size_t k) const {
    if (n_ % 2 != 0) return weighed(k, std::norm(z_[k]));
    if (2 * k <= h_) return weighed(k, std::norm(pairOf(k, w_[k]).first));
    return weighed(k, std::norm(pairOf(h_ - k, w_[h_ - k]).second));
  }

  // Calls visit(k, power(k)) for every bin from 1 to n/2, in some order.
  template <typename Visit>
  void eachPower(Visit&& visit) const {
    if (n_ % 2 != 0) {
      for (std::size_t k = 1; k <= h_; ++k) visit(k, weighed(k, std::norm(z_[k])));
      return;
    }
    w_.each(h_ / 2 + 1, [&](std::size_t k, std::complex<double> wk) {
      const auto [low, high] = pairOf(k, wk);
      if (k != 0) visit(k, weighed(k, std::norm(low)));
      if (h_ - k != k) visit(h_ - k, weighed(h_ - k, std::norm(high)));
    });
  }

 private:
  // X[k] and X[n/2 - k] of an even n, k from 0 to n/4.
  std::pair<std::complex<double>, std::complex<double>> pairOf(std::size_t k,
                                                               std::complex<double> wk) const {
    const std::complex<double> a = z_[k], b = std::conj(z_[k == 0 ? 0 : h_ - k]);
    const std::complex<double> even = 0.5 * (a + b);
    const std::complex<double> odd =
        wk * std::complex<double>(0.5 * (a - b).imag(), -0.5 * (a - b).real());
    return {even + odd, std::conj(even - odd)};
  }

  double weighed(std::size_t k, double square) const {
    return k != 0 && 2 * k != n_ ? 2.0 * square : square;
  }

  const std::complex<double>* z_;
  std::size_t n_, h_;
  Twiddles w_;
};

// The bin that harmonic h of bin f folds onto in a DFT of n values.
std::size_t foldedHarmonic(std::size_t f, std::size_t h, std::size_t n) {
  const std::size_t bin = f * h % n;
  return bin > n / 2 ? n - bin : bin;
}

// FFTW's planner serves one thread at a time; its plans run on any.
std::mutex& plannerMutex() {
  static std::mutex mutex;
  return mutex;
}

// The transform of n samples at `data`, in place, with room for n/2 + 1
// complex bins. An even count is transformed as half as many complex
// numbers, each two samples side by side, and unpacked: planning that takes
// a fraction of the time of planning the real transform, whose twiddle
// tables for a long table cost more than the transform itself.
fftw_plan planOf(double* data, std::size_t n) {
  const std::lock_guard lock(plannerMutex());
  auto* const bins = reinterpret_cast<fftw_complex*>(data);
  const int count = static_cast<int>(n);
  return n % 2 == 0 ? fftw_plan_dft_1d(count / 2, bins, bins, FFTW_FORWARD, FFTW_ESTIMATE)
                    : fftw_plan_dft_r2c_1d(count, data, bins, FFTW_ESTIMATE);
}

void endPlan(fftw_plan plan) {
  const std::lock_guard lock(plannerMutex());
  fftw_destroy_plan(plan);
}

// The figures of the spectrum of n samples.
SpectrumFigures figuresOf(const Bins& bins, std::size_t n) {
  // The largest bin but DC (the lowest of equal ones), the next largest, and
  // all others added up apart from the fundamental, which may be many orders
  // larger.
  std::size_t f = 0;
  double fundamental = 0.0, largestOther = 0.0, others = 0.0;
  bins.eachPower([&](std::size_t k, double power) {
    double other = power;
    if (f == 0 || power > fundamental || (power == fundamental && k < f)) {
      other = fundamental;
      fundamental = power;
      f = k;
    }
    largestOther = std::max(largestOther, other);
    others += other;
  });
  // Each bin once, though harmonics of a short table may fold onto one.
  std::vector<std::size_t> harmonicBins;
  double harmonics = 0.0;
  for (std::size_t h = 2; h <= 6; ++h) {
    const std::size_t bin = foldedHarmonic(f, h, n);
    if (bin == 0 || bin == f || std::ranges::count(harmonicBins, bin) != 0) continue;
    harmonicBins.push_back(bin);
    harmonics += bins.power(bin);
  }
  SpectrumFigures figures;
  figures.sfdrDbc = decibels(fundamental / largestOther);
  figures.sinadDb = decibels(fundamental / others);
  if (figures.sinadDb) figures.enobBits = (*figures.sinadDb - 1.76) / 6.02;
  figures.thdDb = decibels(harmonics / fundamental);
  // Parseval: the mean square of the samples but DC and the fundamental.
  figures.noiseRms = std::sqrt(others) / static_cast<double>(n);
  return figures;
}

}  // namespace

bool spectrumAvailable() { return true; }

SpectrumFigures spectrumOf(std::vector<double>& samples) {
  return PlannedSpectrum(samples, samples.size()).figures();
}

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n)
    : samples_(samples),
      n_(n),
      plannedFor_(samples.data()),
      plan_(n >= 3 && samples.capacity() >= 2 * (n / 2 + 1) ? planOf(samples.data(), n) : nullptr) {}

PlannedSpectrum::~PlannedSpectrum() {
  if (plan_ != nullptr) endPlan(plan_);
}

SpectrumFigures PlannedSpectrum::figures() {
  const std::size_t n = samples_.size();
  if (n < 3) return {};
  samples_.resize(2 * (n / 2 + 1));
  // Planned for other samples or another place: planned again.
  if (n != n_ || samples_.data() != plannedFor_ || plan_ == nullptr) {
    if (plan_ != nullptr) endPlan(plan_);
    n_ = n;
    plannedFor_ = samples_.data();
    plan_ = planOf(samples_.data(), n);
  }
  fftw_execute(plan_);
  return figuresOf(Bins(samples_.data(), n), n);
}

}  // namespace rovenda::table
