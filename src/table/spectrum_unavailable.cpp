#include "table/spectrum.h"

// The spectrum where FFTW is not at hand (the Windows build): no figures,
// and the command line refuses --report before it runs.
namespace rovenda::table {

bool spectrumAvailable() { return false; }

SpectrumPlan::SpectrumPlan(double* data, std::size_t n) : n_(n), data_(data), fftw_(nullptr) {}

SpectrumPlan::~SpectrumPlan() = default;

bool SpectrumPlan::transform(std::vector<double>&) const { return false; }

SpectrumFigures spectrumOf(std::vector<double>&, const SpectrumPlan*) { return {}; }

}  // namespace rovenda::table
