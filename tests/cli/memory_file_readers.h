#pragma once

// Readers of the two FPGA memory initialisation formats, written from their
// published grammars, so that the tests read the exported files the way
// the vendors' tools do.

#include <cstdint>
#include <string>
#include <vector>

namespace rovenda::cli::test {

// The words that a file puts into a memory, as bit patterns of `width` bits.
struct MemoryImage {
  int width = 0;
  std::vector<std::int64_t> words;
};

// An Intel memory initialisation file: "--" and "%...%" comments; DEPTH,
// WIDTH, ADDRESS_RADIX and DATA_RADIX; then CONTENT BEGIN, entries
// "address : word word ...;" (the words at consecutive addresses) or
// "[first..last] : word ...;" (the words repeated over the range), and END;.
// Radixes BIN, OCT, HEX, UNS and signed DEC. Every address must be set once
// and every word must fit the width. Throws std::runtime_error on a fault.
MemoryImage readMif(const std::string& text);

// A Xilinx coefficient file for a memory of `width` bits: "keyword = value;"
// statements whose keywords ignore case, where everything after a ";" on
// its line is a comment; memory_initialization_radix 2, 8, 10 or 16, and
// memory_initialization_vector last, its values separated by commas or
// blanks. Values carry no sign. Throws std::runtime_error on a fault.
MemoryImage readCoe(const std::string& text, int width);

}  // namespace rovenda::cli::test
