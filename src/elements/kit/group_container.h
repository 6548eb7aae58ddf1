#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "elements/kit/group_base.h"
#include "elements/kit/group_ports.h"

namespace rovenda {

// The outside face of a group in its parent schema. Input point k reaches
// the group through the ports' `inputEvent(k)`; `event(k)` fires when the
// group fires its event k; data point k answers from the ports'
// `dataOutput(k)`; the group reads `dataInput(k)`. It owns its group, which
// is freed before the ports.
class GroupContainer : public Element {
 public:
  GroupContainer(int inputs, int events, int dataOutputs, int dataInputs)
      : ports_(inputs, events, dataOutputs, dataInputs) {}

  GroupPorts& ports() { return ports_; }
  EventLink& event(int k) { return ports_.outsideEvent(k); }
  DataLink& dataInput(int k) { return ports_.outsideDataInput(k); }

  // Builds the group, once: a G made from (ports(), args...).
  template <class G, class... A>
  G& build(A&&... args) {
    if (group_) throw std::logic_error("group container already holds a group");
    auto group = std::make_unique<G>(ports_, std::forward<A>(args)...);
    G& built = *group;
    group_ = std::move(group);
    return built;
  }

  void input(int point, const Value& value) override;
  void dataInto(int point, const Value& request, Value& out) override;

 private:
  GroupPorts ports_;
  std::unique_ptr<GroupBase> group_;  // after ports_, so it is freed first
};

}  // namespace rovenda
