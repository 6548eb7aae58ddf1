#pragma once

#include <complex>
#include <cstddef>

struct fftw_plan_s;

namespace rovenda::table {

// One FFTW plan of a transform in place, made with an estimate (the data
// is not touched while planning, so it may be filled meanwhile). FFTW's
// planner serves one thread at a time: plans are made and ended under one
// lock, on any thread; they run on any.
class FftwPlan {
 public:
  enum class Direction { Forward, Backward };

  FftwPlan() = default;
  // The DFTs of `count` runs of n complex numbers, one after the other
  // from `data`.
  static FftwPlan complex(std::complex<double>* data, std::size_t n, Direction direction,
                          std::size_t count = 1);
  // The n/2 + 1 bins of the n real numbers at `data`, which has room for them.
  static FftwPlan real(double* data, std::size_t n);

  FftwPlan(FftwPlan&& other) noexcept;
  FftwPlan& operator=(FftwPlan&& other) noexcept;
  ~FftwPlan();

  bool made() const { return plan_ != nullptr; }
  // Transforms the data it was planned for.
  void run() const;

 private:
  explicit FftwPlan(fftw_plan_s* plan) : plan_(plan) {}

  fftw_plan_s* plan_ = nullptr;
};

}  // namespace rovenda::table
