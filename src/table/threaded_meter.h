#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "table/report.h"

namespace rovenda::table {

// A QualityMeter that measures on a thread of its own, so that a run's
// writing and its measuring go on side by side. Each block is copied for the
// meter; at most a few blocks wait, after which take() waits for the meter.
// A second thread plans the report's transform meanwhile; once the expected
// number of values has come, the meter's thread works the report out at
// once, while the run finishes its file. The report is the one the
// meter would give taking the blocks itself. Without a thread to be had it
// measures on the caller's, and plans before the run. All the memory it
// needs for a run's blocks and the report is taken when it is made.
class ThreadedMeter : public TableSink {
 public:
  // `expected`: how many values the run makes; more is an error (logic_error).
  // std::bad_alloc when the process cannot have the memory it needs.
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
  // The meter's report, once its transform is planned.
  QualityReport reportOfMeter();

  QualityMeter meter_;
  std::future<void> planned_;  // the transform planned, when a thread could be had
  std::size_t taken_ = 0;      // values given to take(), on the caller's thread
  std::array<Block, Waiting> blocks_;
  std::size_t first_ = 0;  // the oldest block waiting
  std::size_t waiting_ = 0;
  bool ended_ = false;
  std::optional<QualityReport> report_;  // made on the thread when all values came
  std::exception_ptr failure_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace rovenda::table
