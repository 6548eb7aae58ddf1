#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/program.h"
#include "formula_support.h"

namespace rovenda::test {
namespace {

#if defined(__x86_64__) || defined(__i386__)

unsigned short controlWord() {
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}

void setControlWord(unsigned short control) { __asm__ volatile("fldcw %0" : : "m"(control)); }

// Values whose correct rounding leans on the x87 unit's 64-bit steps.
std::vector<double> hardValues() {
  std::vector<double> values;
  StandaloneHost host(1.0);
  for (const char* text : {"sin(1e22)", "exp(700.5)", "ln(3)", "2^0.1", "arctg(1e-5)", "cos(355)"}) {
    values.push_back(run(compile(withEndMarker(text), host), host));
  }
  return values;
}

// A thread that starts at 53-bit precision, as Windows starts threads, gets
// the engine's own precision when it compiles, and the same values.
TEST(ExtendedPrecision, AThreadAt53BitsComputesWhatTheMainThreadDoes) {
  const std::vector<double> expected = hardValues();
  std::vector<double> got;
  unsigned short precision = 0;
  std::thread([&] {
    setControlWord(static_cast<unsigned short>((controlWord() & ~0x300) | 0x200));
    try {
      got = hardValues();
    } catch (const FormulaError& e) {
      ADD_FAILURE() << "a failure at " << e.offset();
    }
    precision = controlWord() & 0x300;
  }).join();
  EXPECT_EQ(precision, 0x300);
  EXPECT_EQ(got, expected);
}

#endif

}  // namespace
}  // namespace rovenda::test
