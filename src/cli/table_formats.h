#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rovenda::cli {

// The forms in which rovenda-table writes a run's table: the table file
// itself, or a file that a toolchain reads as it stands.
enum class TableFormat { Text, C, Mem, Vhdl, Mif, Coe, Bin };

// How the codes of a run are written: the format with its own options, and
// the markup settings that the codes were made with.
struct TableLayout {
  TableFormat format = TableFormat::Text;
  std::string name = "table";  // the C array; the VHDL constant, its type and package
  bool header = false;         // C: a whole header, include guard and <stdint.h>
  bool word = false, isSigned = false, dec = false;
  int perLine = 16;  // the count field's value; C and VHDL lines follow the table file's
};

// The layout that the options ask for. `texts` maps each option given with
// a text to it, `given` names every option given. An option that the chosen
// format does not use, an unknown format or a name that is no identifier of
// the format's language is a usage error: says why on `err`, gives nothing.
std::optional<TableLayout> chooseLayout(const std::map<std::string, std::string>& texts,
                                        const std::vector<std::string>& given, std::ostream& err);

// The bytes of the file for a run's codes in any format but Text (whose file
// the schema writes itself). Each code is 0 to 255 (Byte) or 0 to 65535
// (Word); a signed table's codes are two's complement patterns. At least
// one code: no format here can say "no values".
std::string formatTable(const std::vector<std::uint16_t>& codes, const TableLayout& layout);

}  // namespace rovenda::cli
