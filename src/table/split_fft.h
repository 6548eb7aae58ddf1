#pragma once

#include <complex>
#include <cstddef>

#include "table/fftw_plan.h"
#include "table/twiddles.h"

namespace rovenda::table {

// The DFT of size = r * 2^a complex numbers in place (r being 1, 3, 5 or
// 7): one radix-r pass of its own splits them into r parts of 2^a, which
// FFTW transforms as fast as any length and with small tables (its
// estimate plans some 7-smooth lengths far slower). The forward transform
// leaves bin r k + s at place k of part s; the backward one takes bins in
// that order back to the numbers, times size. So a convolution of two
// sequences is the backward transform of the product of their forward ones.
class SplitFft {
 public:
  using Direction = FftwPlan::Direction;

  // The smallest size of at least n.
  static std::size_t sizeAtLeast(std::size_t n);

  // Plans the transform of the `size` numbers at `data`, which are not
  // touched and may be filled meanwhile.
  SplitFft(std::complex<double>* data, std::size_t size, Direction direction);

  bool made() const { return parts_.made(); }
  void run() const;

  // Calls visit(place, bin) for every place of the forward transform, part
  // by part.
  template <typename Visit>
  void eachPlace(Visit&& visit) const {
    for (std::size_t s = 0; s < radix_; ++s) {
      for (std::size_t k = 0; k < part_; ++k) visit(s * part_ + k, radix_ * k + s);
    }
  }

 private:
  std::complex<double>* data_;
  std::size_t radix_, part_;
  Direction direction_;
  Twiddles turns_;  // w^j = e^(-2 pi i j / size) for j below part_
  FftwPlan parts_;
};

}  // namespace rovenda::table
