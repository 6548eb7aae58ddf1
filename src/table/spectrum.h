#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct fftw_plan_s;

namespace rovenda::table {

// A table taken as one period of a signal, measured from the DFT of its
// numbers (any count). The fundamental is the largest bin other than DC;
// a figure is none when its ratio is no finite number (no other bin, or
// nothing in it).
struct SpectrumFigures {
  std::optional<double> sfdrDbc;   // the fundamental over the largest other bin
  std::optional<double> sinadDb;   // the fundamental over everything else but DC
  std::optional<double> enobBits;  // (SINAD - 1.76) / 6.02
  std::optional<double> thdDb;     // harmonics 2 to 6, folded, over the fundamental
  // The root of the mean square of everything else but DC (noise and
  // distortion), in the numbers' unit.
  std::optional<double> noiseRms;
};

// Whether this build measures spectra: a build without FFTW does not.
bool spectrumAvailable();

// The figures of `samples`, which the transform overwrites in place: it
// takes room for two values more (reserve 2 * (n/2 + 1) to spare a copy).
SpectrumFigures spectrumOf(std::vector<double>& samples);

// The transform of `n` samples planned before they are there, so that the
// planning, which for a long table takes about as long as the transform,
// can go on while they are made. `samples` has room reserved for
// 2 * (n/2 + 1) values and is filled with the n samples before figures().
// Plans may be made and ended on any thread.
class PlannedSpectrum {
 public:
  PlannedSpectrum(std::vector<double>& samples, std::size_t n);
  ~PlannedSpectrum();
  PlannedSpectrum(const PlannedSpectrum&) = delete;
  PlannedSpectrum& operator=(const PlannedSpectrum&) = delete;

  // The figures of the samples, as spectrumOf() gives them; once.
  SpectrumFigures figures();

 private:
  std::vector<double>& samples_;
  std::size_t n_;
  const double* plannedFor_;  // where the samples were when planned
  fftw_plan_s* plan_;         // none for fewer than 3 samples or too little room
};

}  // namespace rovenda::table
