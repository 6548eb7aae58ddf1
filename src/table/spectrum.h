#pragma once

#include <cstddef>
#include <optional>
#include <vector>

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
};

// Whether this build measures spectra: a build without FFTW does not.
bool spectrumAvailable();

// How the transform of n samples in place is to be made. Planning works out
// the transform's factors, which for a long table takes about as long as the
// transform itself, so it may be done ahead, on another thread, while the
// samples are still being made.
class SpectrumPlan {
 public:
  // For n samples at `data`, which has room for 2 * (n/2 + 1) values and
  // stays where it is; planning never reads or writes them.
  SpectrumPlan(double* data, std::size_t n);
  ~SpectrumPlan();
  SpectrumPlan(const SpectrumPlan&) = delete;
  SpectrumPlan& operator=(const SpectrumPlan&) = delete;

  // Transforms the samples in place when the plan is for them as they are
  // now (their place and count); false, having done nothing, when not.
  bool transform(std::vector<double>& samples) const;

 private:
  std::size_t n_;
  const double* data_;
  void* fftw_;
};

// The figures of `samples`, which the transform overwrites in place: it
// takes room for two values more (reserve 2 * (n/2 + 1) to spare a copy).
// `plan` is used when it is for these samples; they are planned for here
// otherwise.
SpectrumFigures spectrumOf(std::vector<double>& samples, const SpectrumPlan* plan = nullptr);

}  // namespace rovenda::table
