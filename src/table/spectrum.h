#pragma once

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

// The figures of `samples`, which the transform overwrites in place: it
// takes room for two values more (reserve 2 * (n/2 + 1) to spare a copy).
SpectrumFigures spectrumOf(std::vector<double>& samples);

}  // namespace rovenda::table
