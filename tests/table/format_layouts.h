#pragma once

// The layouts the format tests go through.

#include <initializer_list>
#include <vector>

#include "table/formats.h"

namespace rovenda::table::test {

// Each of the formats at each of the widths, unsigned and signed, in
// hexadecimal and in decimal.
inline std::vector<FormatLayout> layoutsOf(std::initializer_list<TableFormat> formats,
                                           std::initializer_list<int> widths) {
  std::vector<FormatLayout> layouts;
  for (const TableFormat format : formats) {
    for (const int bits : widths) {
      for (const bool isSigned : {false, true}) {
        for (const bool dec : {false, true}) {
          FormatLayout layout;
          layout.format = format;
          layout.bits = bits;
          layout.isSigned = isSigned;
          layout.dec = dec;
          layouts.push_back(layout);
        }
      }
    }
  }
  return layouts;
}

}  // namespace rovenda::table::test
