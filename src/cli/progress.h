#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

namespace rovenda::cli {

// How far a long run has come, on one line of a terminal that each update
// overwrites: "  42%, about 12 s left". Nothing is shown for the first
// second, then at most every quarter of a second; done() clears the line
// if anything was shown.
class Progress {
 public:
  // `seconds` tells the time since some fixed moment; `total` is the work
  // of the whole run in any unit.
  Progress(std::ostream& terminal, std::function<double()> seconds, std::uint64_t total);

  // `done` of the total is done.
  void update(std::uint64_t done);
  void done();

 private:
  std::ostream& terminal_;
  std::function<double()> seconds_;
  std::uint64_t total_;
  double start_;
  double shown_ = -1.0;  // when the line was last written; < 0 when never
};

// The time on the system's steady clock, in seconds.
double steadySeconds();

}  // namespace rovenda::cli
