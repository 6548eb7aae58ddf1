#include "table/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <span>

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

// Turns the transform Z of the n/2 complex numbers z[k] = x[2k] + i x[2k+1]
// (n even), in place, into the n/2 + 1 bins X of the n real x:
//   X[k]       = E + w^k O
//   X[n/2 - k] = conj(E - w^k O)
// with E = (Z[k] + conj Z[n/2-k]) / 2, O = (Z[k] - conj Z[n/2-k]) / 2i and
// w = e^(-2 pi i / n); each pair of bins is made from the same pair of Z.
void unpackHalfLength(std::complex<double>* bins, std::size_t n) {
  const std::size_t h = n / 2;
  const Twiddles w(n, h / 2 + 1);
  const std::complex<double> z0 = bins[0];
  bins[0] = z0.real() + z0.imag();
  bins[h] = z0.real() - z0.imag();
  for (std::size_t k = 1; k < h - k; ++k) {
    const std::complex<double> a = bins[k], b = std::conj(bins[h - k]);
    const std::complex<double> even = 0.5 * (a + b);
    const std::complex<double> odd =
        w[k] * std::complex<double>(0.5 * (a - b).imag(), -0.5 * (a - b).real());
    bins[k] = even + odd;
    bins[h - k] = std::conj(even - odd);
  }
  if (h % 2 == 0) bins[h / 2] = std::conj(bins[h / 2]);
}

// The bin that harmonic h of bin f folds onto in a DFT of n values.
std::size_t foldedHarmonic(std::size_t f, std::size_t h, std::size_t n) {
  const std::size_t bin = f * h % n;
  return bin > n / 2 ? n - bin : bin;
}

// The spectrum of the samples, made in their own place: n/2 + 1 bins from DC
// up, each a real and an imaginary part. An even count is transformed as
// half as many complex numbers, each two samples side by side, and unpacked:
// planning that takes a fraction of the time of planning the real transform,
// whose twiddle tables for a long table cost more than the transform itself.
class Bins {
 public:
  explicit Bins(std::vector<double>& samples) : n_(samples.size()), data_(samples) {
    data_.resize(2 * (n_ / 2 + 1));
    auto* const bins = reinterpret_cast<fftw_complex*>(data_.data());
    const int n = static_cast<int>(n_);
    const std::unique_ptr<fftw_plan_s, decltype(&fftw_destroy_plan)> plan(
        n_ % 2 == 0 ? fftw_plan_dft_1d(n / 2, bins, bins, FFTW_FORWARD, FFTW_ESTIMATE)
                    : fftw_plan_dft_r2c_1d(n, data_.data(), bins, FFTW_ESTIMATE),
        &fftw_destroy_plan);
    fftw_execute(plan.get());
    if (n_ % 2 == 0) unpackHalfLength(reinterpret_cast<std::complex<double>*>(data_.data()), n_);
  }

  // The power of each bin as one side of the spectrum holds it, in the
  // bins' own place: every bin between the two ends stands for its mirror
  // image too.
  std::span<const double> powers() {
    const std::size_t count = n_ / 2 + 1;
    for (std::size_t k = 0; k < count; ++k) {
      const double square = data_[2 * k] * data_[2 * k] + data_[2 * k + 1] * data_[2 * k + 1];
      data_[k] = k != 0 && 2 * k != n_ ? 2.0 * square : square;
    }
    return std::span(data_).first(count);
  }

 private:
  std::size_t n_;
  std::vector<double>& data_;
};

}  // namespace

bool spectrumAvailable() { return true; }

SpectrumFigures spectrumOf(std::vector<double>& samples) {
  if (samples.size() < 3) return {};
  const std::size_t n = samples.size();
  const std::span<const double> power = Bins(samples).powers();
  // The largest bin but DC and the next largest.
  std::size_t f = 1;
  double largestOther = 0.0;
  for (std::size_t k = 2; k < power.size(); ++k) {
    if (power[k] > power[f]) {
      largestOther = power[f];
      f = k;
    } else {
      largestOther = std::max(largestOther, power[k]);
    }
  }
  const double fundamental = power[f];
  // Added up apart from the fundamental, which may be many orders larger.
  double others = 0.0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    if (k != f) others += power[k];
  }
  // Each bin once, though harmonics of a short table may fold onto one.
  std::vector<std::size_t> harmonicBins;
  double harmonics = 0.0;
  for (std::size_t h = 2; h <= 6; ++h) {
    const std::size_t bin = foldedHarmonic(f, h, n);
    if (bin == 0 || bin == f || std::ranges::count(harmonicBins, bin) != 0) continue;
    harmonicBins.push_back(bin);
    harmonics += power[bin];
  }
  SpectrumFigures figures;
  figures.sfdrDbc = decibels(fundamental / largestOther);
  figures.sinadDb = decibels(fundamental / others);
  if (figures.sinadDb) figures.enobBits = (*figures.sinadDb - 1.76) / 6.02;
  figures.thdDb = decibels(harmonics / fundamental);
  return figures;
}

}  // namespace rovenda::table
