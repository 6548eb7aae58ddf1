#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace rovenda {

// Buffers that an element reuses from one call to the next, so that once
// they have grown to size a call allocates nothing. A call that arrives
// while an earlier call of the same element is still running (a chain
// behind one of its events that leads back to it) is lent a set of its own,
// so whatever the earlier call has built and fired stays as it was.
template <class Set>
class Scratch {
 public:
  // The set of one call; given back when the lease ends.
  class Lease {
   public:
    explicit Lease(Scratch& scratch) : scratch_(scratch), set_(scratch.take()) {}
    ~Lease() { --scratch_.inUse_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Set& operator*() const { return set_; }
    Set* operator->() const { return &set_; }

   private:
    Scratch& scratch_;
    Set& set_;
  };

  Lease lease() { return Lease(*this); }

 private:
  Set& take() {
    const std::size_t depth = inUse_++;
    if (depth == 0) return first_;
    if (depth > nested_.size()) nested_.push_back(std::make_unique<Set>());
    return *nested_[depth - 1];
  }

  Set first_;  // the set of a call that runs alone, as nearly all do
  std::vector<std::unique_ptr<Set>> nested_;  // for calls inside it, by depth
  std::size_t inUse_ = 0;
};

}  // namespace rovenda
