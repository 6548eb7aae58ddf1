#include "table/threaded_meter.h"

#include <stdexcept>
#include <system_error>

namespace rovenda::table {

ThreadedMeter::ThreadedMeter(const CodeShape& shape, std::size_t expected)
    : meter_(shape, expected) {
  // The blocks' room too is had before the run: take() allocates nothing
  // for the blocks of a run.
  for (Block& block : blocks_) {
    block.values.reserve(TableRunner::BlockSize);
    block.codes.reserve(TableRunner::BlockSize);
  }
  try {
    thread_ = std::thread(&ThreadedMeter::measure, this);
  } catch (const std::system_error&) {
    // No thread: take() measures at once.
  }
  // The meter's thread has its stack; the run, the planning thread and
  // FFTW share what the meter held for them.
  meter_.releaseSpectrumRoom();
  try {
    try {
      planned_ = std::async(std::launch::async, [this] { meter_.planSpectrum(); });
    } catch (const std::exception&) {
      // No thread to plan on (std::system_error, or std::bad_alloc for its
      // state): planned now, before the run.
      meter_.planSpectrum();
    }
  } catch (...) {
    stop();
    throw;
  }
}

ThreadedMeter::~ThreadedMeter() { stop(); }

void ThreadedMeter::take(std::span<const double> values, std::span<const std::uint32_t> codes) {
  if (values.empty()) return;
  if (values.size() > meter_.expected() - taken_) {
    throw std::logic_error("more values than the meter expects");
  }
  taken_ += values.size();
  if (!thread_.joinable()) {
    meter_.take(values, codes);
    return;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_ < Waiting || failure_; });
  if (failure_) return;  // report() throws it
  // The meter reads only the blocks waiting, so the free one is filled
  // without the lock.
  Block& block = blocks_[(first_ + waiting_) % Waiting];
  lock.unlock();
  block.values.assign(values.begin(), values.end());
  block.codes.assign(codes.begin(), codes.end());
  lock.lock();
  ++waiting_;
  changed_.notify_all();
}

void ThreadedMeter::measure() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ > 0 || ended_; });
    if (waiting_ == 0) return;
    Block& block = blocks_[first_];
    lock.unlock();
    std::exception_ptr failure;
    std::optional<QualityReport> report;
    try {
      meter_.take(block.values, block.codes);
      if (meter_.hasAllExpected()) report = reportOfMeter();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    first_ = (first_ + 1) % Waiting;
    --waiting_;
    if (report) report_ = std::move(report);
    changed_.notify_all();
    if (failure) {
      failure_ = failure;
      return;
    }
  }
}

void ThreadedMeter::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

QualityReport ThreadedMeter::report() {
  stop();
  if (failure_) std::rethrow_exception(failure_);
  if (report_) return *std::move(report_);
  return reportOfMeter();
}

QualityReport ThreadedMeter::reportOfMeter() {
  if (planned_.valid()) planned_.get();
  return meter_.report();
}

}  // namespace rovenda::table
