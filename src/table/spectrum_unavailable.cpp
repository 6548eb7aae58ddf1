#include "table/spectrum.h"

// The spectrum where FFTW is not at hand (the Windows build): no figures,
// and the command line refuses --report before it runs.
namespace rovenda::table {

bool spectrumAvailable() { return false; }

SpectrumFigures spectrumOf(std::vector<double>&) { return {}; }

}  // namespace rovenda::table
