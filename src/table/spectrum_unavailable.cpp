#include "table/spectrum.h"

// The spectrum where FFTW is not at hand (the Windows build): no figures,
// nothing kept for them, and the command line refuses a report before it
// runs.
namespace rovenda::table {

struct PlannedSpectrum::Work {};

bool spectrumAvailable() { return false; }

Transform transformFor(std::size_t) { return Transform::Direct; }

std::size_t spectrumBytes(std::size_t) { return 0; }

SpectrumFigures spectrumOf(std::vector<double>&) { return {}; }

SpectrumFigures spectrumOf(std::vector<double>&, Transform) { return {}; }

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n)
    : samples_(samples), n_(n) {}

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n, Transform)
    : samples_(samples), n_(n) {}

PlannedSpectrum::~PlannedSpectrum() = default;

void PlannedSpectrum::releaseRoom() {}

void PlannedSpectrum::plan() {}

SpectrumFigures PlannedSpectrum::figures() { return {}; }

}  // namespace rovenda::table
