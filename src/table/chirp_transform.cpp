#include "table/chirp_transform.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/platform.h"

namespace rovenda::table {
namespace {

// (m + 1)^2 mod `period` (twice the length) from r = m^2 mod period, with
// 2m < period: where the chirp is, in whole steps.
std::size_t nextSquare(std::size_t r, std::size_t m, std::size_t period) {
  const std::size_t next = r + 2 * m + 1;
  return next >= period ? next - period : next;
}

// Two doubles for each of `points`, not touched, large pages asked for,
// on a cache line: FFTW's vector code needs 32 or 64 bytes where malloc
// gives 16.
ChirpTransform::Buffer pointsBuffer(std::size_t points) {
  constexpr std::size_t Alignment = 64;
  const std::size_t bytes = (2 * points * sizeof(double) + Alignment - 1) / Alignment * Alignment;
  ChirpTransform::Buffer buffer(static_cast<double*>(std::aligned_alloc(Alignment, bytes)));
  if (!buffer) throw std::bad_alloc();
  platform::adviseLargePages(buffer.get(), bytes);
  return buffer;
}

// The shift that centres k - j' for k below `bins` and j' from -shift to
// length - shift - 1.
std::size_t centringShift(std::size_t length, std::size_t bins) { return (length - bins) / 2; }

// How far k - j' reaches either side of 0.
std::size_t reachOf(std::size_t length, std::size_t bins) {
  const std::size_t shift = centringShift(length, bins);
  return std::max(length - 1 - shift, bins - 1 + shift);
}

}  // namespace

std::size_t ChirpTransform::sizeFor(std::size_t length, std::size_t bins) {
  return SplitFft::sizeAtLeast(2 * reachOf(length, bins) + 1);
}

ChirpTransform::ChirpTransform(std::size_t length, std::size_t bins, Input input)
    : length_(length),
      bins_(bins),
      shift_(centringShift(length, bins)),
      size_(sizeFor(length, bins)),
      input_(input),
      conjugateChirp_(2 * length, 2 * length),
      convolution_(pointsBuffer(size_)),
      chirpSpectrum_(pointsBuffer(size_ / 2 + 1)) {}

void ChirpTransform::plan() {
  forward_.emplace(convolution(), size_, SplitFft::Direction::Forward);
  backward_.emplace(convolution(), size_, SplitFft::Direction::Backward);
  if (!made()) return;
  workOutChirpSpectrum();
  // Where the numbers do not come: j' from length - shift to size - shift - 1.
  std::fill(convolution() + length_ - shift_, convolution() + size_ - shift_,
            std::complex<double>());
}

void ChirpTransform::workOutChirpSpectrum() {
  // c[m] for m from -reach to reach, the negative ones wrapped to the end
  // of the cyclic convolution, nothing between; transformed where the
  // convolution will be.
  std::complex<double>* const points = convolution();
  const std::size_t reach = reachOf(length_, bins_);
  std::fill(points + reach + 1, points + size_ - reach, std::complex<double>());
  const std::size_t period = 2 * length_;
  std::size_t r = 0;
  for (std::size_t m = 0; m <= reach; r = nextSquare(r, m, period), ++m) {
    points[m] = std::conj(conjugateChirp_[r]);
    points[(size_ - m) % size_] = points[m];
  }
  forward_->run();
  std::complex<double>* const spectrum = chirpSpectrum();
  forward_->eachPlace([&](std::size_t place, std::size_t bin) {
    if (2 * bin <= size_) spectrum[bin] = points[place];
  });
}

void ChirpTransform::weigh(const double* numbers) const {
  std::complex<double>* const points = convolution();
  const auto* const complexNumbers = reinterpret_cast<const std::complex<double>*>(numbers);
  const auto number = [&](std::size_t j) {
    return input_ == Input::Real ? std::complex<double>(numbers[j]) : complexNumbers[j];
  };
  const std::size_t period = 2 * length_;
  // j' from 0 up, at the start; from -1 down, at the end.
  std::size_t r = 0;
  for (std::size_t m = 0; m < length_ - shift_; r = nextSquare(r, m, period), ++m) {
    points[m] = number(shift_ + m) * conjugateChirp_[r];
  }
  r = 1;
  for (std::size_t m = 1; m <= shift_; r = nextSquare(r, m, period), ++m) {
    points[size_ - m] = number(shift_ - m) * conjugateChirp_[r];
  }
}

void ChirpTransform::multiply() const {
  std::complex<double>* const points = convolution();
  const std::complex<double>* const spectrum = chirpSpectrum();
  forward_->eachPlace([&](std::size_t place, std::size_t bin) {
    points[place] *= spectrum[2 * bin <= size_ ? bin : size_ - bin];
  });
}

const double* ChirpTransform::run(const double* numbers) const {
  weigh(numbers);
  forward_->run();
  multiply();
  backward_->run();
  // c[shift] conj c[k + shift], and the backward transform's factor of the
  // size, on the bins alone.
  const std::size_t period = 2 * length_;
  std::size_t r = 0;
  for (std::size_t m = 0; m < shift_; ++m) r = nextSquare(r, m, period);
  const std::complex<double> factor = std::conj(conjugateChirp_[r]) / static_cast<double>(size_);
  std::complex<double>* const points = convolution();
  for (std::size_t k = 0; k < bins_; r = nextSquare(r, k + shift_, period), ++k) {
    points[k] *= factor * conjugateChirp_[r];
  }
  return convolution_.get();
}

}  // namespace rovenda::table
