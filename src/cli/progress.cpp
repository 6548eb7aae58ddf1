#include "cli/progress.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

namespace rovenda::cli {
namespace {

constexpr double QuietSeconds = 1.0;
constexpr double UpdateSeconds = 0.25;
// Blanks enough to cover any line update() writes.
constexpr const char* ClearedLine = "\r                              \r";

}  // namespace

Progress::Progress(std::ostream& terminal, std::function<double()> seconds, std::uint64_t total)
    : terminal_(terminal), seconds_(std::move(seconds)), total_(total), start_(seconds_()) {}

void Progress::update(std::uint64_t done) {
  const double now = seconds_();
  const double spent = now - start_;
  if (spent < QuietSeconds || (shown_ >= 0.0 && now - shown_ < UpdateSeconds)) return;
  if (done == 0 || done >= total_) return;
  shown_ = now;
  const double share = static_cast<double>(done) / static_cast<double>(total_);
  const double left = spent / share - spent;
  char line[64];
  std::snprintf(line, sizeof line, "\r%4d%%, about %.0f s left ",
                static_cast<int>(std::floor(share * 100.0)), std::ceil(left));
  terminal_ << line << std::flush;
}

void Progress::done() {
  if (shown_ >= 0.0) terminal_ << ClearedLine << std::flush;
  shown_ = -1.0;
}

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace rovenda::cli
