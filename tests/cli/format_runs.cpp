/*
 * Shared helpers for the format tests. formatCases lists the widths, signedness, HEX or DEC and
 * counts to try, and runFormat runs the table mode with --trace for one case and returns the codes
 * it traced. firstDifference names the first line where two printouts part, and readFile and
 * writeFile move whole files as raw bytes.
 */
#include "cli/format_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cli/table_mode.h"

namespace rovenda::cli::test {

std::int64_t FormatCase::valueOf(std::int64_t code) const {
  // Two's complement: in a signed case a code at or above 2^(bits-1) stands for a negative value;
  // with 8 bits, 200 becomes 200 - 256 = -56.
  const bool negative = isSigned && code >= (std::int64_t{1} << (bits - 1));
  return negative ? code - (std::int64_t{1} << bits) : code;
}

std::string FormatCase::label() const {
  // For example "Byte signed HEX 17" or "12 bits unsigned DEC 300".
  const std::string width = bits == 8    ? "Byte"
                            : bits == 16 ? "Word"
                                         : std::to_string(bits) + " bits";
  return width + (isSigned ? " signed" : " unsigned") + (dec ? " DEC " : " HEX ") +
         std::to_string(count);
}

std::vector<FormatCase> formatCases(bool withDec) {
  // Every width gets unsigned and signed, with HEX and, when withDec is set, DEC too: 88 cases
  // with DEC, 44 without.
  std::vector<FormatCase> cases;
  const auto add = [&](int bits, std::initializer_list<int> counts) {
    for (bool isSigned : {false, true}) {
      for (bool dec : {false, true}) {
        if (dec && !withDec) continue;
        for (int count : counts) cases.push_back({bits, isSigned, dec, count});
      }
    }
  };
  // Byte and Word also try 16 and 17 words and 65536.
  for (int bits : {8, 16}) add(bits, {1, 16, 17, 65536});
  for (int bits : {1, 7, 10, 12, 18, 24, 32}) add(bits, {1, 300});
  return cases;
}

// K for a case: Byte and Word as ever, other widths a sixth beyond the range.
std::string amplitudeOf(const FormatCase& c) {
  if (c.bits == 8) return "300";
  if (c.bits == 16) return "70000";
  // 1.17 × 2^(bits-1) when signed, else 2^bits; 12 bits unsigned gives 4792.32, which
  // std::to_string prints as "4792.320000".
  return std::to_string(1.17 * std::ldexp(1.0, c.isSigned ? c.bits - 1 : c.bits));
}

std::vector<std::int64_t> runFormat(const FormatCase& c, const std::string& format,
                                    const std::string& path,
                                    const std::vector<std::string>& extra) {
  // --trace prints one line per code to standard output, the code after a tab.
  std::vector<std::string> args = {"--format",  format,     "--output",  path, "--trace",
                                   "--formula", "K*sin(X)", "--first-x", "1"};
  args.insert(args.end(), {"--count", std::to_string(c.count), "--k", amplitudeOf(c)});
  if (c.bits == 16) args.push_back("--word");
  if (c.bits != 8 && c.bits != 16) args.insert(args.end(), {"--bits", std::to_string(c.bits)});
  if (c.isSigned) args.push_back("--signed");
  if (c.dec) args.push_back("--dec");
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  EXPECT_EQ(runTableMode(args, out, err), 0) << c.label() << ": " << err.str();
  std::vector<std::int64_t> codes;
  std::istringstream trace(out.str());
  for (std::string line; std::getline(trace, line);) {
    // Without a tab, find gives npos, npos + 1 wraps to 0, and the whole line is parsed.
    codes.push_back(std::stoll(line.substr(line.find('\t') + 1)));
  }
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(c.count)) << c.label();
  return codes;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string expectedLine, actualLine;
  for (int line = 1;; ++line) {
    const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
    const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
    // getline reads "a\n" and "a" alike, so equal lines can still belong to texts that differ at
    // their ends.
    if (!moreExpected && !moreActual) return expected == actual ? "" : "the texts' ends differ";
    if (moreExpected != moreActual || expectedLine != actualLine) {
      return "line " + std::to_string(line) + ": expected \"" +
             (moreExpected ? expectedLine : "<end>") + "\", got \"" +
             (moreActual ? actualLine : "<end>") + "\"";
    }
  }
}

std::string readFile(const std::string& path) {
  // Binary mode keeps CR bytes as they are; a file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& content) {
  // The temporary stream closes at the end of the statement, so the file is complete on return; a
  // failed write goes unreported.
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace rovenda::cli::test
