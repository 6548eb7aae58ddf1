#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "table/codes.h"
#include "table/run.h"
#include "table/spectrum.h"

namespace rovenda::table {

// How a table's numbers go from first to last.
enum class Monotonic {
  Rising,   // never down, up at least once
  Falling,  // never up, down at least once
  Flat,     // all the same
  None,     // up and down
};

// How good a table is, from its values and codes. The errors are in LSB,
// each code's number against its value times 2^frac, over the values that
// overflow did not change; none when it changed them all.
struct QualityReport {
  std::size_t values = 0;
  int bits = 8;
  bool isSigned = false;
  std::size_t clipped = 0;  // values that saturation or wrap changed
  std::optional<std::size_t> firstClipped;
  std::optional<double> maxErrorLsb;   // the largest absolute error
  std::optional<double> rmsErrorLsb;   // the root of the mean square
  std::optional<double> meanErrorLsb;  // the bias
  Monotonic monotonic = Monotonic::Flat;
  SpectrumFigures spectrum;
  // The ENOB of IEEE 1241 against the codes' full scale, 2^bits LSB:
  // log2(2^bits / (RMS of noise and distortion * sqrt(12))); the spectrum's
  // enobBits is against the table's own amplitude.
  std::optional<double> enobFullScaleBits;
  // Of a reader's table, which the codes are the outputs of: the bits its
  // arrays take and those of the direct table; reported only when set.
  std::optional<std::uint64_t> tableBits, directBits;
};

// The report as "key: value" lines, and as one JSON object on one line; the
// keys are the same, a figure that is none is "none" or null.
std::string reportText(const QualityReport& report);
std::string reportJson(const QualityReport& report);
// The few figures a glance needs, a line each, in Russian as the window
// that shows them: clipped values, the largest and RMS error in LSB, and
// the SFDR; a figure that is none is "нет".
std::string reportSummary(const QualityReport& report);

// A sum of many numbers with the rounding error of each addition carried
// along (Neumaier's compensated summation): the error of the sum no longer
// grows with the count.
class CompensatedSum {
 public:
  void add(double x);
  double value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
};

// Measures a run's table as it is made, a block at a time. It keeps every
// code's number for the spectrum, transformed in place.
class QualityMeter : public TableSink {
 public:
  // `expected`: how many values the run is to make. All the memory their
  // spectrum takes (spectrumBytes) is taken at once: std::bad_alloc when
  // the process cannot have it.
  QualityMeter(const CodeShape& shape, std::size_t expected);

  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override;
  // Gives back the memory held for the spectrum's planning and for what
  // comes meanwhile (planSpectrum() does so first), on the meter's thread.
  void releaseSpectrumRoom() { spectrum_.releaseRoom(); }
  // Plans the spectrum of the expected values before they are there. It may
  // go on on another thread while take() runs, as it reads only where the
  // numbers are kept, and must be done before report().
  void planSpectrum();
  // The report of every value taken so far; once.
  QualityReport report();
  // Whether every expected value has been taken.
  bool hasAllExpected() const { return report_.values == expected_; }
  std::size_t expected() const { return expected_; }

 private:
  CodeRange range_;
  double scale_;  // 2^frac
  QualityReport report_;
  std::size_t expected_;
  std::vector<double> numbers_;
  PlannedSpectrum spectrum_;
  CompensatedSum sumOfErrors_;
  CompensatedSum sumOfSquares_;
  double largestError_ = 0.0;
  std::size_t measured_ = 0;  // values with an error
  bool rises_ = false, falls_ = false;
};

}  // namespace rovenda::table
