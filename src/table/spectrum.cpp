#include "table/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

namespace rovenda::table {
namespace {

// The power of each bin from DC to n/2 as one side of the spectrum holds it:
// every bin between the two ends stands for its mirror image too.
std::vector<double> oneSidedPowers(std::vector<double>& samples) {
  const int n = static_cast<int>(samples.size());
  std::vector<std::complex<double>> bins(samples.size() / 2 + 1);
  const std::unique_ptr<fftw_plan_s, decltype(&fftw_destroy_plan)> plan(
      fftw_plan_dft_r2c_1d(n, samples.data(), reinterpret_cast<fftw_complex*>(bins.data()),
                           FFTW_ESTIMATE),
      &fftw_destroy_plan);
  fftw_execute(plan.get());
  std::vector<double> powers(bins.size());
  for (std::size_t k = 0; k < bins.size(); ++k) {
    const bool mirrored = k != 0 && 2 * k != samples.size();
    powers[k] = std::norm(bins[k]) * (mirrored ? 2.0 : 1.0);
  }
  return powers;
}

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

SpectrumFigures spectrumOf(std::vector<double>& samples) {
  if (samples.size() < 3) return {};
  const std::vector<double> powers = oneSidedPowers(samples);
  const auto fundamental = std::max_element(powers.begin() + 1, powers.end());
  const std::size_t f = static_cast<std::size_t>(fundamental - powers.begin());
  double largestOther = 0.0;
  double others = 0.0;
  for (std::size_t k = 1; k < powers.size(); ++k) {
    if (k == f) continue;
    largestOther = std::max(largestOther, powers[k]);
    others += powers[k];
  }
  // Each bin once, though harmonics of a short table may fold onto one.
  std::vector<std::size_t> harmonicBins;
  double harmonics = 0.0;
  for (std::size_t h = 2; h <= 6; ++h) {
    const std::size_t bin = foldedHarmonic(f, h, samples.size());
    if (bin == 0 || bin == f || std::ranges::count(harmonicBins, bin) != 0) continue;
    harmonicBins.push_back(bin);
    harmonics += powers[bin];
  }
  SpectrumFigures figures;
  figures.sfdrDbc = decibels(*fundamental / largestOther);
  figures.sinadDb = decibels(*fundamental / others);
  if (figures.sinadDb) figures.enobBits = (*figures.sinadDb - 1.76) / 6.02;
  figures.thdDb = decibels(harmonics / *fundamental);
  return figures;
}

}  // namespace rovenda::table
