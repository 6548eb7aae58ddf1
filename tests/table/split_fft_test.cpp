#include "table/split_fft.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace rovenda::table {
namespace {

// Every size of r * 2^a, r being 1, 3, 5 or 7, and none smaller than the
// one it gives.
TEST(SplitFft, SizeIsTheSmallestOfItsKindAtLeastTheCount) {
  const auto ofItsKind = [](std::size_t size) {
    while (size % 2 == 0) size /= 2;
    return size == 1 || size == 3 || size == 5 || size == 7;
  };
  for (std::size_t n = 1; n <= 3000; ++n) {
    const std::size_t size = SplitFft::sizeAtLeast(n);
    ASSERT_TRUE(ofItsKind(size)) << n;
    ASSERT_GE(size, n);
    for (std::size_t smaller = n; smaller < size; ++smaller) ASSERT_FALSE(ofItsKind(smaller)) << n;
  }
  EXPECT_EQ(SplitFft::sizeAtLeast(8388610), 10485760u);   // 5 * 2^21
  EXPECT_EQ(SplitFft::sizeAtLeast(14999986), 16777216u);  // 2^24, 7 * 2^21 being short
}

// The forward transform against the DFT by definition, bin r k + s at place
// k of part s; the backward one takes them back, times the size.
TEST(SplitFft, GivesTheDftInItsPartsOrder) {
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> draw(-1.0, 1.0);
  for (const std::size_t radix : {1u, 3u, 5u, 7u}) {
    for (const std::size_t part : {1u, 2u, 16u}) {
      const std::size_t size = radix * part;
      SCOPED_TRACE(std::to_string(radix) + " parts of " + std::to_string(part));
      std::vector<std::complex<double>> numbers(size);
      for (auto& x : numbers) x = {draw(random), draw(random)};
      std::vector<std::complex<double>> data = numbers;
      const SplitFft forward(data.data(), size, SplitFft::Direction::Forward);
      const SplitFft backward(data.data(), size, SplitFft::Direction::Backward);
      ASSERT_TRUE(forward.made() && backward.made());
      forward.run();
      for (std::size_t k = 0; k < size; ++k) {
        std::complex<long double> bin;
        for (std::size_t j = 0; j < size; ++j) {
          const long double turns = static_cast<long double>(j * k % size) / size;
          bin += std::complex<long double>(numbers[j]) *
                 std::polar(1.0L, -2 * std::numbers::pi_v<long double> * turns);
        }
        const std::complex<double> got = data[(k % radix) * part + k / radix];
        EXPECT_NEAR(got.real(), static_cast<double>(bin.real()), 1e-12) << "bin " << k;
        EXPECT_NEAR(got.imag(), static_cast<double>(bin.imag()), 1e-12) << "bin " << k;
      }
      backward.run();
      for (std::size_t j = 0; j < size; ++j) {
        EXPECT_NEAR(std::abs(data[j] / static_cast<double>(size) - numbers[j]), 0.0, 1e-14);
      }
    }
  }
}

}  // namespace
}  // namespace rovenda::table
