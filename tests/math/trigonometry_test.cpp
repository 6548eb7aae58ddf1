#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "math/argument_reduction.h"
#include "math/sine_lanes.h"
#include "math/trigonometry.h"
#include "math/wide.h"
#include "math/wide_trigonometry.h"
#include "wide_values.h"

namespace rovenda::math {
namespace {

using test::cosineOf;
using test::cotangentOf;
using test::sineOf;
using test::tangentOf;

// Arguments across the reduced range and beyond it: small, around every
// quarter turn (where the reduction cancels most), huge.
std::vector<long double> sampleArguments() {
  std::vector<long double> xs = {0.0L, 1e-300L, 0.5L, 0.7853981633974483L, 1.0L, 3.0L};
  for (int k = -40; k <= 40; ++k) {
    const double quarter = static_cast<double>(k * 1.5707963267948966192313216916397514L);
    for (double x = std::nextafter(quarter, -1e300), i = 0; i < 3;
         ++i, x = std::nextafter(x, 1e300)) {
      xs.push_back(x);
    }
  }
  for (long double x = 1.1L; x < 1e9L; x *= 1.37L) {
    xs.push_back(x);
    xs.push_back(-x);
  }
  xs.push_back(0x1p28L);
  xs.push_back(1e22L);
  return xs;
}

// The reduction may differ from the C library's in the last bits of the
// extended result only: relative 2^-58 (absolute near a zero of the function).
void expectClose(long double ours, long double library, long double x, const char* what) {
  const long double tolerance = 0x1p-58L * std::max(std::fabs(library), 0x1p-60L);
  EXPECT_LE(std::fabs(ours - library), tolerance) << what << "(" << static_cast<double>(x) << ")";
}

TEST(Trigonometry, AgreesWithTheLibraryOverTheWholeRange) {
  for (const long double x : sampleArguments()) {
    expectClose(sineOf(x), std::sin(x), x, "sin");
    expectClose(cosineOf(x), std::cos(x), x, "cos");
    if (std::fabs(std::tan(x)) < 1e15L) expectClose(tangentOf(x), std::tan(x), x, "tan");
  }
  for (const long double x : {0.5L, 2.0L, -4.0L, 1e6L}) {
    expectClose(cotangentOf(x), std::cos(x) / std::sin(x), x, "ctg");
  }
}

// Doubles where the rounded sine and cosine can go wrong: zeros, tiny and
// huge values, the reduction's edge, the neighbours of quarter turns and of
// the series' limit, and many at random.
std::vector<double> roundingArguments() {
  std::vector<double> as = {0.0, -0.0, 4.9e-324, -1e-300, 1e-10, 0.8, -0.8, 0x1p28, -0x1p28, 1e22};
  for (int k = -2000; k <= 2000; ++k) {
    double x = static_cast<double>(k * 1.5707963267948966192313216916397514L);
    for (int i = 0; i < 4; ++i, x = std::nextafter(x, 1e300)) as.push_back(x);
  }
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> turns(-7.0, 7.0);
  std::uniform_int_distribution<int> scale(-40, 30);
  for (int i = 0; i < 100000; ++i) as.push_back(std::ldexp(turns(random), scale(random)));
  return as;
}

// Same bits, so that the sign of a zero counts too.
void expectSameDouble(double rounded, double expected, double a, double factor, const char* what) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(expected))
      << what << "(" << a << " * " << factor << ")";
}

// The series' and the near values' quick answers are the Wide values rounded
// (not the extended ones rounded again, which differ where those lie right
// between two doubles).
TEST(Trigonometry, RoundedValuesAreTheWideValuesRounded) {
  for (const double factor : {1.0, 0.017453292519943295}) {
    for (const double a : roundingArguments()) {
      const WideReduced x = reduceByBits(static_cast<long double>(a) * factor);
      expectSameDouble(sineRounded(a, factor), roundedToDouble(wideSine(x)), a, factor, "sin");
      expectSameDouble(cosineRounded(a, factor), roundedToDouble(wideCosine(x)), a, factor, "cos");
      expectSameDouble(tangentRounded(a, factor), roundedToDouble(wideTangent(x)), a, factor, "tg");
      if (a == 0.0) continue;  // no cotangent
      expectSameDouble(cotangentRounded(a, factor), roundedToDouble(wideCotangent(x)), a, factor,
                       "ctg");
    }
  }
}

// In runs of every length, so that the lanes a four-wide pass leaves over
// take the one-at-a-time path too.
TEST(Trigonometry, SinesRoundedInPlaceAreTheOneAtATimeValues) {
  if (!sinesGoFourWide()) GTEST_SKIP() << "no AVX2 and FMA here: every sine goes one at a time";
  const std::vector<double> as = roundingArguments();
  for (const bool cosine : {false, true}) {
    std::vector<double> values = as;
    for (std::size_t i = 0, run = 1; i < values.size(); i += run, run = run % 9 + 1) {
      roundSinesInPlace(std::span<double>(values).subspan(i, std::min(run, values.size() - i)),
                        cosine);
    }
    for (std::size_t i = 0; i < as.size(); ++i) {
      const double expected = cosine ? cosineRounded(as[i], 1.0) : sineRounded(as[i], 1.0);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(values[i]), std::bit_cast<std::uint64_t>(expected))
          << (cosine ? "cos(" : "sin(") << as[i] << ")";
    }
  }
}

}  // namespace
}  // namespace rovenda::math
