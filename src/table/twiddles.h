#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

namespace rovenda::table {

// e^(-2 pi i k / n) for k from 0 to `count` - 1, each the product of two
// from tables of about sqrt(count) entries: a few thousand sines and cosines
// instead of one pair for every k, each product within 2 ulp of the factor.
// The finer table has a power of two entries, so that a k is split with a
// shift and a mask.
class Twiddles {
 public:
  Twiddles(std::size_t n, std::size_t count)
      : shift_(static_cast<int>(
            std::bit_width(static_cast<std::size_t>(std::sqrt(static_cast<double>(count)))))),
        fine_(tableOf(n, 1, std::size_t{1} << shift_)),
        coarse_(tableOf(n, std::size_t{1} << shift_, (count >> shift_) + 1)) {}

  std::complex<double> operator[](std::size_t k) const {
    return coarse_[k >> shift_] * fine_[k & (fine_.size() - 1)];
  }

  // Calls visit(k, w^k) for k from 0 to `count` - 1, in order.
  template <typename Visit>
  void each(std::size_t count, Visit&& visit) const {
    const std::size_t step = fine_.size();
    for (std::size_t c = 0; c * step < count; ++c) {
      const std::size_t end = std::min(step, count - c * step);
      for (std::size_t j = 0; j < end; ++j) visit(c * step + j, coarse_[c] * fine_[j]);
    }
  }

 private:
  // e^(-2 pi i j stride / n) for j from 0 to count - 1.
  static std::vector<std::complex<double>> tableOf(std::size_t n, std::size_t stride,
                                                   std::size_t count) {
    std::vector<std::complex<double>> table(count);
    for (std::size_t j = 0; j < count; ++j) {
      const double turns = static_cast<double>(j * stride % n) / static_cast<double>(n);
      table[j] = std::polar(1.0, -2.0 * std::numbers::pi * turns);
    }
    return table;
  }

  int shift_;  // log2 of the finer table's entries
  std::vector<std::complex<double>> fine_;
  std::vector<std::complex<double>> coarse_;
};

}  // namespace rovenda::table
