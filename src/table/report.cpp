/*
 * Measures a table while it is made and writes the result as key-value text, one-line JSON or a
 * short Russian summary. QualityMeter::take receives blocks of values and codes in order, keeps
 * each code's number for the spectrum, follows rises and falls, counts clipped values and adds the
 * others' errors into compensated sums. report() derives the maximum, RMS and mean error, the
 * monotonic kind and the full-scale ENOB.
 */
#include "table/report.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/platform.h"

namespace rovenda::table {
namespace {

const char* monotonicName(Monotonic m) {
  switch (m) {
    case Monotonic::Rising: return "rising";
    case Monotonic::Falling: return "falling";
    case Monotonic::Flat: return "flat";
    case Monotonic::None: return "none";
  }
  return "none";
}

std::string figure(double number) {
  char text[32];
  // %.6g keeps six significant digits: 0.1234567 becomes 0.123457, and 1e-7 becomes 1e-07.
  std::snprintf(text, sizeof text, "%.6g", number);
  return text;
}

// Each key with its value as JSON writes it; `none` for a missing one.
std::vector<std::pair<const char*, std::string>> entries(const QualityReport& r,
                                                         const std::string& none, bool quoted) {
  const auto optional = [&](const auto& value) {
    return value ? figure(static_cast<double>(*value)) : none;
  };
  const std::string monotonic = monotonicName(r.monotonic);
  // One list feeds both reportText and reportJson, so their keys and order agree; only the
  // monotonic name is quoted for JSON.
  std::vector<std::pair<const char*, std::string>> list = {
      {"values", std::to_string(r.values)},
      {"bits", std::to_string(r.bits)},
      {"signed", r.isSigned ? "true" : "false"},
      {"clipped", std::to_string(r.clipped)},
      {"first_clipped", r.firstClipped ? std::to_string(*r.firstClipped) : none},
      {"max_error_lsb", optional(r.maxErrorLsb)},
      {"rms_error_lsb", optional(r.rmsErrorLsb)},
      {"mean_error_lsb", optional(r.meanErrorLsb)},
      {"monotonic", quoted ? "\"" + monotonic + "\"" : monotonic},
      {"sfdr_dbc", optional(r.spectrum.sfdrDbc)},
      {"sinad_db", optional(r.spectrum.sinadDb)},
      {"enob_bits", optional(r.spectrum.enobBits)},
      {"enob_fs_bits", optional(r.enobFullScaleBits)},
      {"thd_db", optional(r.spectrum.thdDb)},
  };
  // The two table sizes are left out when unset, rather than written as none.
  if (r.tableBits) list.emplace_back("table_bits", std::to_string(*r.tableBits));
  if (r.directBits) list.emplace_back("direct_bits", std::to_string(*r.directBits));
  return list;
}

// The full-scale ENOB of a noise and distortion of `noiseRms` LSB.
std::optional<double> enobFullScale(int bits, double noiseRms) {
  // For bits 8 and a noise of 1/sqrt(12) LSB the log is 0 and the ENOB is 8; a zero noise gives an
  // infinite ENOB, which is dropped.
  const double enob = bits - std::log2(noiseRms * std::sqrt(12.0));
  if (!std::isfinite(enob)) return std::nullopt;
  return enob;
}

}  // namespace

std::string reportText(const QualityReport& report) {
  std::string text;
  for (const auto& [key, value] : entries(report, "none", false)) {
    text += std::string(key) + ": " + value + "\n";
  }
  return text;
}

std::string reportJson(const QualityReport& report) {
  std::string json;
  for (const auto& [key, value] : entries(report, "null", true)) {
    json += (json.empty() ? "{\"" : ", \"") + std::string(key) + "\": " + value;
  }
  return json + "}\n";
}

std::string reportSummary(const QualityReport& report) {
  const auto optional = [](const std::optional<double>& value, const char* unit) {
    return value ? figure(*value) + unit : std::string("нет");
  };
  return "ограничено значений: " + std::to_string(report.clipped) +
         "\nнаибольшая ошибка: " + optional(report.maxErrorLsb, " LSB") +
         "\nсреднеквадратичная ошибка: " + optional(report.rmsErrorLsb, " LSB") +
         "\nчистота спектра (SFDR): " + optional(report.spectrum.sfdrDbc, " dBc");
}

void CompensatedSum::add(double x) {
  const double sum = sum_ + x;
  // The low part of the two lost in the addition: exact, whichever is larger.
  compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - sum) + x : (x - sum) + sum_;
  sum_ = sum;
}

QualityMeter::QualityMeter(const CodeShape& shape, std::size_t expected)
    : range_(shape),
      scale_(std::ldexp(1.0, shape.frac)),
      expected_(expected),
      spectrum_(numbers_, expected) {
  // spectrum_ is declared after numbers_, so the vector is already constructed when spectrum_ is
  // built, and the advice covers the capacity it has after that.
  platform::adviseLargePages(numbers_.data(), numbers_.capacity() * sizeof(double));
  report_.bits = shape.bits;
  report_.isSigned = shape.isSigned;
}

void QualityMeter::take(std::span<const double> values, std::span<const std::uint32_t> codes) {
  // An empty block returns at once, as the first code is read below.
  if (values.empty()) return;
  const std::size_t start = numbers_.size();
  numbers_.resize(start + values.size());
  double* const numbers = numbers_.data() + start;
  // The previous number is the last of the earlier block, or else the first code's own, so the
  // first comparison is neither a rise nor a fall.
  double previous = start > 0 ? numbers[-1] : static_cast<double>(range_.numberOf(codes[0]));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double number = static_cast<double>(range_.numberOf(codes[i]));
    numbers[i] = number;
    rises_ = rises_ || number > previous;
    falls_ = falls_ || number < previous;
    previous = number;
    // A value the range holds as it stands rounds into the range; only one
    // just beyond it may, and one further out never does.
    const double scaled = values[i] * scale_;
    if (!range_.holds(scaled) && !range_.holds(range_.wholeOf(values[i]))) {
      // firstClipped is an index over the whole run, not within the block; a clipped value still
      // counts for monotonicity and the spectrum, but not for the errors.
      if (report_.clipped++ == 0) report_.firstClipped = report_.values + i;
      continue;
    }
    // Errors are in LSB: with frac 4, a value of 0.3 scales to 4.8, and a code whose number is 5
    // gives an error of 0.2.
    const double error = number - scaled;
    sumOfErrors_.add(error);
    sumOfSquares_.add(error * error);
    largestError_ = std::max(largestError_, std::fabs(error));
    ++measured_;
  }
  report_.values += values.size();
}

void QualityMeter::planSpectrum() { spectrum_.plan(); }

QualityReport QualityMeter::report() {
  QualityReport r = report_;
  // When every value was clipped, measured_ is 0 and the three errors stay none.
  if (measured_ > 0) {
    const double n = static_cast<double>(measured_);
    r.maxErrorLsb = largestError_;
    r.rmsErrorLsb = std::sqrt(sumOfSquares_.value() / n);
    r.meanErrorLsb = sumOfErrors_.value() / n;
  }
  r.monotonic = rises_ ? (falls_ ? Monotonic::None : Monotonic::Rising)
                       : (falls_ ? Monotonic::Falling : Monotonic::Flat);
  r.spectrum = spectrum_.figures();
  if (r.spectrum.noiseRms) r.enobFullScaleBits = enobFullScale(r.bits, *r.spectrum.noiseRms);
  return r;
}

}  // namespace rovenda::table
