#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "table/report.h"

namespace rovenda::table {

// A QualityMeter that measures on a thread of its own, so that a run's
// writing and its measuring go on side by side. Each block is copied for the
// meter; at most a few blocks wait, after which take() waits for the meter.
// The report is the one the meter would give taking the blocks itself.
// Without a thread to be had it measures on the caller's.
class ThreadedMeter : public TableSink {
 public:
  ThreadedMeter(const CodeShape& shape, std::size_t expected);
  ~ThreadedMeter() override;
  ThreadedMeter(const ThreadedMeter&) = delete;
  ThreadedMeter& operator=(const ThreadedMeter&) = delete;

  void take(std::span<const double> values, std::span<const std::uint32_t> codes) override;
  // The report of every value taken so far, once the meter has them all;
  // once. A failure of the meter's thread is thrown here.
  QualityReport report();

 private:
  struct Block {
    std::vector<double> values;
    std::vector<std::uint32_t> codes;
  };
  static constexpr std::size_t Waiting = 16;

  void measure();
  void stop();

  QualityMeter meter_;
  std::array<Block, Waiting> blocks_;
  std::size_t first_ = 0;   // the oldest block waiting
  std::size_t waiting_ = 0;
  bool ended_ = false;
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace rovenda::table
