#include "table/split_fft.h"

#include <array>
#include <bit>

namespace rovenda::table {
namespace {

using Complex = std::complex<double>;

// a * b without the checks for infinities that std::complex makes: the
// numbers here are finite.
inline Complex times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// The radix of a size, r of r * 2^a.
std::size_t radixOf(std::size_t size) { return size >> std::countr_zero(size); }

// root^(q s) for q and s below R, root being e^(-2 pi i / R), or its
// conjugate backward.
template <std::size_t R>
std::array<std::array<Complex, R>, R> rootsOf(bool forward) {
  const Twiddles roots(R, R);
  std::array<std::array<Complex, R>, R> powers;
  for (std::size_t q = 0; q < R; ++q) {
    for (std::size_t s = 0; s < R; ++s) {
      const Complex power = roots[q * s % R];
      powers[q][s] = forward ? power : std::conj(power);
    }
  }
  return powers;
}

// out[s] = sum over q of in[q] root^(q s).
template <std::size_t R>
std::array<Complex, R> smallDft(const std::array<Complex, R>& in,
                                const std::array<std::array<Complex, R>, R>& roots) {
  std::array<Complex, R> out;
  for (std::size_t s = 0; s < R; ++s) {
    Complex sum = in[0];
    for (std::size_t q = 1; q < R; ++q) sum += times(in[q], roots[q][s]);
    out[s] = sum;
  }
  return out;
}

// The radix-R pass forward over the numbers j, j + part, ... of each j:
// their DFT, bin s turned by w^(j s).
template <std::size_t R>
void splitForward(Complex* data, std::size_t part, const Twiddles& turns) {
  const auto roots = rootsOf<R>(true);
  for (std::size_t j = 0; j < part; ++j) {
    std::array<Complex, R> in;
    for (std::size_t q = 0; q < R; ++q) in[q] = data[j + q * part];
    const std::array<Complex, R> out = smallDft<R>(in, roots);
    const Complex turn = turns[j];
    Complex turnS = 1.0;
    data[j] = out[0];
    for (std::size_t s = 1; s < R; ++s) {
      turnS = times(turnS, turn);
      data[j + s * part] = times(out[s], turnS);
    }
  }
}

// Its inverse, times R.
template <std::size_t R>
void joinBackward(Complex* data, std::size_t part, const Twiddles& turns) {
  const auto roots = rootsOf<R>(false);
  for (std::size_t j = 0; j < part; ++j) {
    const Complex turn = std::conj(turns[j]);
    Complex turnS = 1.0;
    std::array<Complex, R> in;
    in[0] = data[j];
    for (std::size_t s = 1; s < R; ++s) {
      turnS = times(turnS, turn);
      in[s] = times(data[j + s * part], turnS);
    }
    const std::array<Complex, R> out = smallDft<R>(in, roots);
    for (std::size_t q = 0; q < R; ++q) data[j + q * part] = out[q];
  }
}

template <std::size_t R>
void radixPass(Complex* data, std::size_t part, const Twiddles& turns, bool forward) {
  if (forward) {
    splitForward<R>(data, part, turns);
  } else {
    joinBackward<R>(data, part, turns);
  }
}

// The radix-r pass of either direction; none for a radix of 1.
void radixPass(std::size_t r, Complex* data, std::size_t part, const Twiddles& turns,
               FftwPlan::Direction direction) {
  const bool forward = direction == FftwPlan::Direction::Forward;
  switch (r) {
    case 3: return radixPass<3>(data, part, turns, forward);
    case 5: return radixPass<5>(data, part, turns, forward);
    case 7: return radixPass<7>(data, part, turns, forward);
    default: return;
  }
}

}  // namespace

std::size_t SplitFft::sizeAtLeast(std::size_t n) {
  std::size_t best = std::bit_ceil(n);
  for (const std::size_t r : {3u, 5u, 7u}) {
    const std::size_t size = r * std::bit_ceil((n + r - 1) / r);
    if (size < best) best = size;
  }
  return best;
}

SplitFft::SplitFft(std::complex<double>* data, std::size_t size, Direction direction)
    : data_(data),
      radix_(radixOf(size)),
      part_(size / radix_),
      direction_(direction),
      turns_(size, part_),
      parts_(FftwPlan::complex(data, part_, direction, radix_)) {}

void SplitFft::run() const {
  if (direction_ == Direction::Forward) {
    radixPass(radix_, data_, part_, turns_, direction_);
    parts_.run();
  } else {
    parts_.run();
    radixPass(radix_, data_, part_, turns_, direction_);
  }
}

}  // namespace rovenda::table
