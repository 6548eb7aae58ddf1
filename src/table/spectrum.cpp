#include "table/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace rovenda::table {
namespace {

// The spectrum of the samples, made in their own place: n/2 + 1 bins from DC
// up, each a real and an imaginary part.
class Bins {
 public:
  explicit Bins(std::vector<double>& samples) : n_(samples.size()), data_(samples) {
    data_.resize(2 * (n_ / 2 + 1));
    fftw_complex* const bins = reinterpret_cast<fftw_complex*>(data_.data());
    const std::unique_ptr<fftw_plan_s, decltype(&fftw_destroy_plan)> plan(
        fftw_plan_dft_r2c_1d(static_cast<int>(n_), data_.data(), bins, FFTW_ESTIMATE),
        &fftw_destroy_plan);
    fftw_execute(plan.get());
  }

  std::size_t count() const { return n_ / 2 + 1; }
  // The power of bin k as one side of the spectrum holds it: every bin
  // between the two ends stands for its mirror image too.
  double power(std::size_t k) const {
    const double square = data_[2 * k] * data_[2 * k] + data_[2 * k + 1] * data_[2 * k + 1];
    return k != 0 && 2 * k != n_ ? 2.0 * square : square;
  }

 private:
  std::size_t n_;
  std::vector<double>& data_;
};

std::optional<double> decibels(double ratio) {
  const double db = 10.0 * std::log10(ratio);
  if (!std::isfinite(db)) return std::nullopt;
  return db;
}

// The bin that harmonic h of bin f folds onto in a DFT of n values.
std::size_t foldedHarmonic(std::size_t f, std::size_t h, std::size_t n) {
  const std::size_t bin = f * h % n;
  return bin > n / 2 ? n - bin : bin;
}

}  // namespace

bool spectrumAvailable() { return true; }

SpectrumFigures spectrumOf(std::vector<double>& samples) {
  if (samples.size() < 3) return {};
  const std::size_t n = samples.size();
  const Bins bins(samples);
  std::size_t f = 1;
  for (std::size_t k = 2; k < bins.count(); ++k) {
    if (bins.power(k) > bins.power(f)) f = k;
  }
  const double fundamental = bins.power(f);
  double largestOther = 0.0;
  double others = 0.0;
  for (std::size_t k = 1; k < bins.count(); ++k) {
    if (k == f) continue;
    largestOther = std::max(largestOther, bins.power(k));
    others += bins.power(k);
  }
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
  return figures;
}

}  // namespace rovenda::table
