#pragma once

// Runs of rovenda-table's table mode in its file formats, and what the tests
// need to hand the files to the tools that read them.

#include <cstdint>
#include <string>
#include <vector>

namespace rovenda::cli::test {

// One combination of the markup options and the number of values.
struct FormatCase {
  int bits = 8;  // 16 is asked for with --word, the others with --bits
  bool isSigned = false;
  bool dec = false;
  int count = 0;

  // What a code stands for: itself, or in a signed table its two's
  // complement reading.
  std::int64_t valueOf(std::int64_t code) const;
  // Short and readable, for messages: "Word signed DEC 17", "10 bits unsigned HEX 1".
  std::string label() const;
};

// Byte and Word, unsigned and signed, HEX and (with `withDec`) DEC, each
// with 1, 16, 17 and 65536 values; then widths of 1, 7, 10, 12, 18, 24 and
// 32 bits the same ways with 1 and 300 values.
std::vector<FormatCase> formatCases(bool withDec);

// Runs the table mode for the case in `format`, the file going to `path`,
// with the `extra` options too. A sine that overshoots every range at both
// ends, starting off zero so that one value is no zero either. Returns the
// run's codes as its trace shows them; fails the test unless the run exits 0.
std::vector<std::int64_t> runFormat(const FormatCase& c, const std::string& format,
                                    const std::string& path,
                                    const std::vector<std::string>& extra = {});

// Empty when the texts are equal, else the first line where they differ,
// both ways: the texts themselves can be megabytes.
std::string firstDifference(const std::string& expected, const std::string& actual);

// The whole content of a file.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

}  // namespace rovenda::cli::test
