#pragma once

// The spectrum's figures by their definitions, the reference the transform
// is held to: each bin a direct sum over every sample in long double, O(n^2),
// the powers of one side doubled but for DC and, of an even count, the last
// bin; the fundamental the largest bin but DC (the lowest of equal ones);
// the noise's RMS from Parseval's sum of the other bins.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "table/spectrum.h"

namespace rovenda::reference {

inline std::vector<long double> powersByDefinition(const std::vector<double>& samples) {
  const std::size_t n = samples.size();
  std::vector<long double> powers(n / 2 + 1);
  for (std::size_t k = 0; k < powers.size(); ++k) {
    long double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // The angle reduced to one turn first: k i / n in whole turns is exact.
      const long double turns = static_cast<long double>(k * i % n) / n;
      re += samples[i] * std::cos(2 * std::numbers::pi_v<long double> * turns);
      im -= samples[i] * std::sin(2 * std::numbers::pi_v<long double> * turns);
    }
    powers[k] = (re * re + im * im) * (k != 0 && 2 * k != n ? 2 : 1);
  }
  return powers;
}

inline std::optional<double> decibelsByDefinition(long double ratio) {
  const double db = static_cast<double>(10 * std::log10(ratio));
  if (!std::isfinite(db)) return std::nullopt;
  return db;
}

inline table::SpectrumFigures spectrumByDefinition(const std::vector<double>& samples) {
  const std::size_t n = samples.size();
  if (n < 3) return {};
  const std::vector<long double> power = powersByDefinition(samples);
  std::size_t f = 1;
  for (std::size_t k = 2; k < power.size(); ++k) {
    if (power[k] > power[f]) f = k;
  }
  long double largestOther = 0, others = 0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    if (k == f) continue;
    largestOther = std::max(largestOther, power[k]);
    others += power[k];
  }
  // Harmonics 2 to 6 folded into the first half, each bin once.
  std::vector<bool> counted(power.size());
  long double harmonics = 0;
  for (std::size_t h = 2; h <= 6; ++h) {
    std::size_t bin = f * h % n;
    if (bin > n / 2) bin = n - bin;
    if (bin == 0 || bin == f || counted[bin]) continue;
    counted[bin] = true;
    harmonics += power[bin];
  }
  table::SpectrumFigures figures;
  figures.sfdrDbc = decibelsByDefinition(power[f] / largestOther);
  figures.sinadDb = decibelsByDefinition(power[f] / others);
  if (figures.sinadDb) figures.enobBits = (*figures.sinadDb - 1.76) / 6.02;
  figures.thdDb = decibelsByDefinition(harmonics / power[f]);
  figures.noiseRms = static_cast<double>(std::sqrt(others) / n);
  return figures;
}

}  // namespace rovenda::reference
