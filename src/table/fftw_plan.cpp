/*
 * Wraps FFTW plans of in-place transforms behind one move-only owner. complex() and real()
 * describe each transform through FFTW's 64-bit guru interface, so sizes and strides wider than an
 * int still fit. Making and destroying a plan both take one process-wide lock, because FFTW's
 * planner serves one thread at a time. run() executes the plan without that lock.
 */
#include "table/fftw_plan.h"

#include <fftw3.h>

#include <cstddef>
#include <mutex>
#include <utility>

namespace rovenda::table {
namespace {

// A function-local static is built on its first call, thread-safely, so every plan made or
// destroyed shares this one lock.
std::mutex& plannerMutex() {
  static std::mutex mutex;
  return mutex;
}

// n points `step` apart: the 64-bit interface, as a chirp's transform of a
// long table may have more points than an int counts.
fftw_iodim64 dimensionOf(std::size_t n, std::size_t step = 1) {
  const auto apart = static_cast<std::ptrdiff_t>(step);
  // Input and output strides are equal because the transform is in place: with count 3 and n 8,
  // the runs start 0, 8 and 16 complex numbers from `data`.
  return {static_cast<std::ptrdiff_t>(n), apart, apart};
}

}  // namespace

FftwPlan FftwPlan::complex(std::complex<double>* data, std::size_t n, Direction direction,
                           std::size_t count) {
  const std::lock_guard lock(plannerMutex());
  auto* const points = reinterpret_cast<fftw_complex*>(data);
  const fftw_iodim64 dimension = dimensionOf(n);
  const fftw_iodim64 runs = dimensionOf(count, n);
  return FftwPlan(fftw_plan_guru64_dft(
      1, &dimension, 1, &runs, points, points,
      direction == Direction::Forward ? FFTW_FORWARD : FFTW_BACKWARD, FFTW_ESTIMATE));
}

FftwPlan FftwPlan::real(double* data, std::size_t n) {
  const std::lock_guard lock(plannerMutex());
  const fftw_iodim64 dimension = dimensionOf(n);
  // A howmany rank of 0 asks for a single transform. The output stride of 1 counts complex
  // numbers, so the n/2 + 1 bins overwrite the buffer.
  return FftwPlan(fftw_plan_guru64_dft_r2c(1, &dimension, 0, nullptr, data,
                                           reinterpret_cast<fftw_complex*>(data), FFTW_ESTIMATE));
}

FftwPlan::FftwPlan(FftwPlan&& other) noexcept : plan_(std::exchange(other.plan_, nullptr)) {}

FftwPlan& FftwPlan::operator=(FftwPlan&& other) noexcept {
  // Swapping hands this object's old plan to `other`, whose destructor then destroys it.
  std::swap(plan_, other.plan_);
  return *this;
}

FftwPlan::~FftwPlan() {
  // Default-made and moved-from objects hold null and skip the lock.
  if (plan_ == nullptr) return;
  const std::lock_guard lock(plannerMutex());
  fftw_destroy_plan(plan_);
}

void FftwPlan::run() const { fftw_execute(plan_); }

}  // namespace rovenda::table
