/*
 * Turns the options that size a table by its input bits, or ask for a reader, into the table's
 * count and a ReaderRequest, checking each value and how the options combine. fillReaderRequest
 * first refuses segments or a bound given without an interpolation, then decides whether a reader
 * is asked for at all, requires the input bits, refuses options that do not apply to verilog, and
 * fills the request one part at a time. The fold is filled before the segments because the
 * segments' upper limit depends on it. Each check that fails writes one line on `err` and gives
 * false, and the chain stops there.
 */
#include "cli/sized_options.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "cli/code_options.h"

namespace rovenda::cli {
namespace {

using table::Fold;

// Input bits range from 1 to 24, so at most 2^24 values; the same power also bounds the segments
// count before it is held against the stored codes.
constexpr int MostInputBits = 24;

bool fillFold(const OptionValues& values, ReaderRequest& request, std::ostream& err) {
  if (!values.fold) return true;
  if (*values.fold != "half" && *values.fold != "quarter") {
    err << nameOf(&OptionValues::fold) << ": no fold \"" << *values.fold
        << "\"; there are half and quarter\n";
    return false;
  }
  request.fold = *values.fold == "half" ? Fold::Half : Fold::Quarter;
  // Checked against request.inBits, which fillReaderRequest sets before calling this.
  if (request.fold == Fold::Quarter && request.inBits < 2) {
    err << withNames("{fold} quarter needs {in-bits} 2 or more\n");
    return false;
  }
  return true;
}

// Segments or a bound without an interpolation is a usage error.
bool interpolationGiven(const OptionValues& values, std::ostream& err) {
  if (values.interp) return true;
  if (!values.segments && !values.maxError) return true;
  err << nameOf(values.segments ? &OptionValues::segments : &OptionValues::maxError)
      << withNames(" needs {interp}\n");
  return false;
}

bool fillInterpolation(const OptionValues& values, ReaderRequest& request, std::ostream& err) {
  if (!values.interp) return true;
  if (*values.interp != "linear" && *values.interp != "quadratic") {
    err << nameOf(&OptionValues::interp) << ": no interpolation \"" << *values.interp
        << "\"; there are linear and quadratic\n";
    return false;
  }
  // A request with no interpolation keeps order 0.
  request.order = *values.interp == "linear" ? 1 : 2;
  if (!values.segments && !values.maxError) {
    err << withNames("{interp} needs {segments} or {max-error}\n");
    return false;
  }
  return true;
}

// The segments given: a power of two no larger than the stored codes.
bool fillSegments(const OptionValues& values, ReaderRequest& request, std::ostream& err) {
  if (!values.segments) return true;
  // With no fold given, the stored bits are counted as Fold::None, which is why the fold must
  // already be filled.
  const int stored = table::foldedBits(request.inBits, request.fold.value_or(Fold::None));
  const std::optional<int> count = wholeNumber(*values.segments, 1, 1 << MostInputBits);
  // A positive number and its predecessor share no bits only for powers of two: 8 & 7 is 0, but 6
  // & 5 is 4. If 1 << stored is 256, then 64 passes, while 48 and 512 are refused.
  if (!count || (*count & (*count - 1)) != 0 || *count > (1 << stored)) {
    err << nameOf(&OptionValues::segments) << ": \"" << *values.segments
        << "\" is no power of two from 1 to " << (1 << stored) << ", the stored codes\n";
    return false;
  }
  request.segments = static_cast<std::uint32_t>(*count);
  return true;
}

bool fillMaxError(const OptionValues& values, ReaderRequest& request, std::ostream& err) {
  if (!values.maxError) return true;
  const std::string& text = *values.maxError;
  char* end = nullptr;
  const double bound = std::strtod(text.c_str(), &end);
  // Only digits and dots count as plain, so strtod's signs, exponents, "inf" and hex forms are
  // refused; ".5" passes. A second dot, as in "1.2.3", stops strtod early and fails the end check;
  // "0" and "0.0" fail the bound check.
  const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
  if (!plain || *end != '\0' || !std::isfinite(bound) || bound <= 0.0) {
    err << nameOf(&OptionValues::maxError) << ": \"" << text
        << "\" is no plain number of LSB above 0, as 1 or 0.5\n";
    return false;
  }
  request.maxError = bound;
  return true;
}

// The first option given that asks for a reader, or none.
const Option* readerOption(const OptionValues& values) {
  for (const OptionValues::Given& given : values.given) {
    const Option& option = *given.option;
    // Options are told apart by the address of their setting, taken in the order given, so the
    // first such option is the one named in the error.
    if (&option == &optionSetting(&OptionValues::fold) ||
        &option == &optionSetting(&OptionValues::interp) ||
        &option == &optionSetting(&OptionValues::registered)) {
      return &option;
    }
  }
  return nullptr;
}

table::ReaderLanguage languageOf(Format format) {
  if (format == Format::Verilog) return table::ReaderLanguage::Verilog;
  return format == Format::Vhdl ? table::ReaderLanguage::Vhdl : table::ReaderLanguage::C;
}

}  // namespace

bool fillInputBits(const OptionValues& values, table::Fields& fields, std::ostream& err) {
  if (!values.inBits) return true;
  int bits = 0;
  if (!fillNumber(&OptionValues::inBits, values, 1, MostInputBits, bits, err)) return false;
  // For example, 10 bits make 1024 values. A count that is also given must read as that leading
  // integer, so "1024" passes and "1000" is refused; the count field is then replaced by the
  // decimal text.
  const std::int32_t count = std::int32_t{1} << bits;
  if (values.count && table::leadingInteger(*values.count) != count) {
    err << nameOf(&OptionValues::count) << " " << *values.count << " disagrees with "
        << nameOf(&OptionValues::inBits) << " " << bits << ", which makes " << count << " values\n";
    return false;
  }
  fields.count = std::to_string(count);
  return true;
}

bool fillReaderRequest(const OptionValues& values, Format format,
                       std::optional<ReaderRequest>& request, std::ostream& err) {
  if (!interpolationGiven(values, err)) return false;
  const Option* asking = readerOption(values);
  // Without a fold, an interpolation or a clock stage, only the verilog format asks for a reader;
  // otherwise `request` is left empty.
  if (asking == nullptr && format != Format::Verilog) return true;
  if (!values.inBits) {
    err << (asking != nullptr ? std::string(asking->name) : withNames("{format} verilog"))
        << withNames(" needs {in-bits}: the reader's input is a code of P bits\n");
    return false;
  }
  // A reader holds no table of numbers: what lays one out applies to
  // verilog's readers no more than to the others.
  for (const OptionValues::Given& given : values.given) {
    if (!given.option->formats.has(Format::Verilog)) {
      err << given.option->name << " does not apply to a reader\n";
      return false;
    }
  }
  ReaderRequest& r = request.emplace();
  r.language = languageOf(format);
  r.inBits = *wholeNumber(*values.inBits, 1, MostInputBits);
  r.registered = values.registered;
  // The && chain stops at the first failure, so only one message is written.
  return fillFold(values, r, err) && fillInterpolation(values, r, err) &&
         fillSegments(values, r, err) && fillMaxError(values, r, err);
}

}  // namespace rovenda::cli
