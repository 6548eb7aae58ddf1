#pragma once

#include <cstddef>
#include <memory>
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
  // The root of the mean square of everything else but DC (noise and
  // distortion), in the numbers' unit.
  std::optional<double> noiseRms;
};

// Whether this build measures spectra: a build without FFTW does not.
bool spectrumAvailable();

// How the bins are had. FFTW transforms n real numbers directly (an even
// count as n/2 complex ones, two numbers each), fast where the prime
// factors of that length are small and far slower, with far more memory,
// where one is large: past 127 for the real transform of an odd count,
// past 65536 for the complex one of an even count. There the bins come from
// a chirp over a 7-smooth FFT (Bluestein's method).
enum class Transform { Direct, Chirp };
Transform transformFor(std::size_t n);

// The bytes the spectrum of n numbers takes at most: the numbers' buffer,
// the chirp's spectrum, and room for FFTW's own tables and buffers and for
// what the run takes while they are made.
std::size_t spectrumBytes(std::size_t n);

// The figures of `samples`, which the transform may overwrite in place,
// after making room for it (which may move them).
SpectrumFigures spectrumOf(std::vector<double>& samples);
SpectrumFigures spectrumOf(std::vector<double>& samples, Transform transform);

// The transform of n samples, everything it needs taken before they are
// there: room reserved in `samples` for the transform in place, and the
// rest of spectrumBytes(n), or std::bad_alloc. Planning, which for a long
// table takes about as long as the transform, may go on on another thread
// while the samples are added (it reads only where they are kept). Plans
// may be made and ended on any thread.
class PlannedSpectrum {
 public:
  PlannedSpectrum(std::vector<double>& samples, std::size_t n);
  PlannedSpectrum(std::vector<double>& samples, std::size_t n, Transform transform);
  ~PlannedSpectrum();
  PlannedSpectrum(const PlannedSpectrum&) = delete;
  PlannedSpectrum& operator=(const PlannedSpectrum&) = delete;

  // Gives back the address space held for FFTW's own tables and for what
  // the run takes while they are made; plan() does so first.
  void releaseRoom();
  // Plans the transform; once, before figures() or by it.
  void plan();
  // The figures of the samples, as spectrumOf() gives them; once. Other
  // than n samples are transformed anew.
  SpectrumFigures figures();

 private:
  struct Work;

  std::vector<double>& samples_;
  std::size_t n_;
  std::unique_ptr<Work> work_;  // none for fewer than 3 samples
};

}  // namespace rovenda::table
