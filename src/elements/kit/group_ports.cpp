#include "elements/kit/group_ports.h"

#include <algorithm>

namespace rovenda {
namespace {

std::size_t count(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

}  // namespace

GroupPorts::GroupPorts(int inputs, int events, int dataOutputs, int dataInputs)
    : inputEvents_(count(inputs)),
      dataOutputs_(count(dataOutputs)),
      outsideEvents_(count(events)),
      outsideDataInputs_(count(dataInputs)) {}

void GroupPorts::input(int point, const Value& value) { fireAt(outsideEvents_, point, value); }

void GroupPorts::dataInto(int point, const Value& request, Value& out) {
  readAt(outsideDataInputs_, point, request, out);
}

}  // namespace rovenda
