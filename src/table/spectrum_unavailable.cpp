#include "table/spectrum.h"

// The spectrum where FFTW is not at hand (the Windows build): no figures,
// and the command line refuses --report before it runs.
namespace rovenda::table {

bool spectrumAvailable() { return false; }

SpectrumFigures spectrumOf(std::vector<double>&) { return {}; }

PlannedSpectrum::PlannedSpectrum(std::vector<double>& samples, std::size_t n)
    : samples_(samples), n_(n), plannedFor_(nullptr), plan_(nullptr) {}

PlannedSpectrum::~PlannedSpectrum() = default;

SpectrumFigures PlannedSpectrum::figures() { return {}; }

}  // namespace rovenda::table
