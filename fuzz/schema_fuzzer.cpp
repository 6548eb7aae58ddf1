// libFuzzer target: whole runs of the window, whose table pipeline is held
// to the reference run of elements along links. The input holds the field
// texts, one a line (formula, first X, last X, number of values, K, prefix,
// separator, numbers per line), then a line of switches (a byte: bit 0
// signed, bit 1 Word, bit 2 DEC). Missing lines keep the window's start
// values. Each input is run twice, the second run reading "%0" from the
// first; both must leave the same file, values, codes, texts, failure place
// and shell calls.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_comparison.h"

namespace {

using namespace rovenda;

// Runs longer than this are skipped: the reference evaluates the whole
// formula text at every point, and a run must stay short.
constexpr std::int32_t MostPoints = 256;

struct RunInput {
  std::vector<std::optional<std::string>> texts;  // by the order of the lines
  unsigned switches = 0;
};

RunInput parse(std::string_view data) {
  RunInput input;
  std::size_t start = 0;
  while (start <= data.size() && input.texts.size() < 8) {
    const std::size_t end = std::min(data.find('\n', start), data.size());
    input.texts.emplace_back(std::string(data.substr(start, end - start)));
    start = end + 1;
  }
  if (start < data.size()) input.switches = static_cast<unsigned char>(data[start]);
  return input;
}

// The fields as typed, and the numbers-per-line text.
test::Typed typed(const RunInput& input) {
  test::Typed t;
  std::string* const texts[] = {&t.fields.formula,   &t.fields.firstX, &t.fields.lastX,
                                &t.fields.count,     &t.fields.k,      &t.fields.prefix,
                                &t.fields.separator, &t.perLine};
  t.perLine = "16";
  for (std::size_t i = 0; i < std::size(texts) && i < input.texts.size(); ++i)
    *texts[i] = *input.texts[i];
  t.fields.isSigned = input.switches & 1;
  t.fields.byte = !(input.switches & 2);
  t.fields.hex = !(input.switches & 4);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunInput input = parse(std::string_view(reinterpret_cast<const char*>(data), size));
  test::Typed t = typed(input);
  if (table::leadingInteger(t.fields.count) > MostPoints) return -1;
  static test::Window window;
  static test::Reference reference;
  for (int again = 0; again < 2; ++again) {
    const test::Seen seen = window.run(t.fields, t.perLine);
    t.fields.perLine = window.perLine();
    const test::Seen expected = reference.run(t.fields);
    if (seen != expected) {
      std::ostringstream both;
      both << "window: " << seen << "\nreference: " << expected;
      std::fprintf(stderr, "schema_fuzzer: the runs differ\n%s\n", both.str().c_str());
      std::abort();
    }
  }
  return 0;
}
