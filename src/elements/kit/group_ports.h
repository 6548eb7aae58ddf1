#pragma once

#include <vector>

#include "elements/kit/element.h"

namespace rovenda {

// The inside face of a group. Outside input k arrives at the group as
// `inputEvent(k)`; the group's own event k is input point k here; outside
// data output k is answered by `dataOutput(k)`; the group reads outside data
// input k at data point k here. The outward ends (`outsideEvent`,
// `outsideDataInput`) are what the group's container shows outside.
class GroupPorts : public Element {
 public:
  GroupPorts(int inputs, int events, int dataOutputs, int dataInputs);

  EventLink& inputEvent(int k) { return inputEvents_.at(index(k)); }
  DataLink& dataOutput(int k) { return dataOutputs_.at(index(k)); }
  EventLink& outsideEvent(int k) { return outsideEvents_.at(index(k)); }
  DataLink& outsideDataInput(int k) { return outsideDataInputs_.at(index(k)); }

  // Outside input k reaches the group; a k beyond the inputs does nothing.
  void passInput(int k, const Value& value) const { fireAt(inputEvents_, k, value); }
  // Outside data output k is read; a k beyond them answers the no-value marker.
  void answerDataOutput(int k, const Value& request, Value& out) const {
    readAt(dataOutputs_, k, request, out);
  }

  // The group fires its event k.
  void input(int point, const Value& value) override;
  // The group reads its data input k.
  void dataInto(int point, const Value& request, Value& out) override;

 private:
  static std::size_t index(int k) { return static_cast<std::size_t>(k); }
  // A negative k, made unsigned, is beyond any count too.
  static const EventLink* at(const std::vector<EventLink>& events, int k) {
    return index(k) < events.size() ? &events[index(k)] : nullptr;
  }
  static void fireAt(const std::vector<EventLink>& events, int k, const Value& value) {
    if (const EventLink* event = at(events, k)) event->fire(value);
  }
  static void readAt(const std::vector<DataLink>& readers, int k, const Value& request,
                     Value& out) {
    if (index(k) < readers.size()) {
      readers[index(k)].readInto(out, request);
    } else {
      out.resetToNoValue();
    }
  }

  std::vector<EventLink> inputEvents_;
  std::vector<DataLink> dataOutputs_;
  std::vector<EventLink> outsideEvents_;
  std::vector<DataLink> outsideDataInputs_;
};

}  // namespace rovenda
