#include "cli/sized_options.h"

#include <string>

#include "cli/code_options.h"

namespace rovenda::cli {

bool fillInputBits(const OptionValues& values, table::Fields& fields, std::ostream& err) {
  if (!values.inBits) return true;
  int bits = 0;
  if (!fillNumber(&OptionValues::inBits, values, 1, 24, bits, err)) return false;
  const std::int32_t count = std::int32_t{1} << bits;
  if (values.count && table::leadingInteger(*values.count) != count) {
    err << nameOf(&OptionValues::count) << " " << *values.count << " disagrees with "
        << nameOf(&OptionValues::inBits) << " " << bits << ", which makes " << count
        << " values\n";
    return false;
  }
  fields.count = std::to_string(count);
  return true;
}

}  // namespace rovenda::cli
