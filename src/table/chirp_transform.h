#pragma once

#include <complex>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>

#include "table/split_fft.h"
#include "table/twiddles.h"

namespace rovenda::table {

// Bluestein's method: the first `bins` bins of the DFT of `length` numbers
// as a convolution with a chirp, which an FFT of a 7-smooth size (SplitFft)
// works out, whatever the length's factors. With c[m] = e^(i pi m^2 /
// length), as jk = (j^2 + k^2 - (k - j)^2) / 2, and the numbers taken from
// j = shift on (j' = j - shift):
//   X[k] = c[shift] conj c[k + shift] * sum over j' of
//          (x[j' + shift] conj c[j']) c[k - j'].
// The shift centres k - j' on 0, so that the chirp the convolution reads is
// even, and so is its spectrum: half of it is kept. It keeps the
// convolution's buffer, 16 bytes a point, and the half spectrum, 8.
class ChirpTransform {
 public:
  // Whether the numbers are complex (two doubles each) or real ones.
  enum class Input { Complex, Real };

  // The size of the convolution for `bins` of `length` numbers.
  static std::size_t sizeFor(std::size_t length, std::size_t bins);
  // The complex numbers its two buffers hold.
  static std::size_t pointsFor(std::size_t length, std::size_t bins) {
    const std::size_t size = sizeFor(length, bins);
    return size + size / 2 + 1;
  }

  // Takes both buffers (std::bad_alloc when the process cannot have them);
  // nothing is touched yet.
  ChirpTransform(std::size_t length, std::size_t bins, Input input);

  // Plans the transforms, works out the chirp's spectrum and makes the
  // rest of the convolution zeros: the work that needs no numbers, and the
  // first touch of all the memory, while the numbers are made. Once,
  // before run().
  void plan();
  // Whether FFTW gave the plans.
  bool made() const { return forward_ && forward_->made() && backward_->made(); }
  // The bins of the numbers at `numbers`: X[k] is the complex number at
  // [2k], [2k + 1] of what it gives.
  const double* run(const double* numbers) const;

  // Memory from std::aligned_alloc.
  struct FreeBuffer {
    void operator()(double* buffer) const { std::free(buffer); }
  };
  using Buffer = std::unique_ptr<double[], FreeBuffer>;

 private:
  // The chirp's spectrum, bins 0 to size_ / 2 of its even DFT.
  void workOutChirpSpectrum();
  // The numbers times conj c[j'], into the convolution.
  void weigh(const double* numbers) const;
  // The convolution's spectrum times the chirp's.
  void multiply() const;

  std::complex<double>* convolution() const {
    return reinterpret_cast<std::complex<double>*>(convolution_.get());
  }
  std::complex<double>* chirpSpectrum() const {
    return reinterpret_cast<std::complex<double>*>(chirpSpectrum_.get());
  }

  std::size_t length_, bins_, shift_, size_;
  Input input_;
  Twiddles conjugateChirp_;  // conj c[m] is entry m^2 mod 2 length
  // Two doubles a point, not touched until plan().
  Buffer convolution_;
  Buffer chirpSpectrum_;  // size_ / 2 + 1 points
  std::optional<SplitFft> forward_, backward_;
};

}  // namespace rovenda::table
