#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "elements/kit/group_ports.h"

namespace rovenda {

// Base of the generated groups: reaches the group's inside face and owns the
// group's elements, which are freed in the reverse order of their making.
class GroupBase {
 public:
  explicit GroupBase(GroupPorts& ports) : ports_(ports) {}
  GroupBase(const GroupBase&) = delete;
  GroupBase& operator=(const GroupBase&) = delete;
  virtual ~GroupBase();

  GroupPorts& ports() { return ports_; }

  // Makes a T from `args` and keeps it for the group's life.
  template <class T, class... A>
  T& make(A&&... args) {
    auto held = std::make_unique<Held<T>>(std::forward<A>(args)...);
    T& object = held->object;
    owned_.push_back(std::move(held));
    return object;
  }

 private:
  struct Owned {
    virtual ~Owned() = default;
  };
  template <class T>
  struct Held : Owned {
    template <class... A>
    explicit Held(A&&... args) : object(std::forward<A>(args)...) {}
    T object;
  };

  GroupPorts& ports_;
  std::vector<std::unique_ptr<Owned>> owned_;
};

}  // namespace rovenda
