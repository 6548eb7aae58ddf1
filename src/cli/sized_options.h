#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "table/fields.h"
#include "table/options.h"
#include "table/reader_design.h"
#include "table/reader_text.h"

namespace rovenda::cli {

// Makes the values the 2^P codes of a P-bit input when the input bits are
// given: the count becomes 2^P. A number of bits out of range, or a count
// given that is not 2^P, is a usage error: says why on `err`, gives false.
bool fillInputBits(const OptionValues& values, table::Fields& fields, std::ostream& err);

// What reader the options ask for: the stored part, the interpolation and
// how its design is chosen, the language and a clock stage.
struct ReaderRequest {
  table::ReaderLanguage language = table::ReaderLanguage::C;
  int inBits = 8;
  std::optional<table::Fold> fold;  // none: unfolded, or with a bound any the codes hold
  int order = 0;                    // 0: the stored codes themselves
  std::optional<std::uint32_t> segments;
  std::optional<double> maxError;
  bool registered = false;
};

// The reader the options ask for in `format`, in `request`: one when a
// fold, an interpolation or a clock stage is given, or the format is
// verilog. Options that do not go together, or values out of their range,
// are a usage error: says why on `err`, gives false.
bool fillReaderRequest(const OptionValues& values, Format format,
                       std::optional<ReaderRequest>& request, std::ostream& err);

}  // namespace rovenda::cli
