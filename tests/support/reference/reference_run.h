#pragma once

// The executable model of the table run as the window was first wired: the
// point loop, the X and K substitution into the formula text for every point,
// the formula element, the range panel's limit formulas, the code texts, the
// piece formatter and the line chain writing the table file. Each step is an
// element and every value travels along links. The table pipeline is held to
// it value for value, byte for byte.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/reference/element.h"
#include "table/fields.h"
#include "window/services.h"

namespace rovenda::reference {

// What a run leaves behind.
struct Outcome {
  std::vector<double> values;
  std::vector<std::int32_t> codes;
  // The formula's failure: its kind (0 syntax, 1 calculation), the point
  // and the place in the text the formula element evaluated.
  std::optional<int> failedKind;
  std::int32_t failedPoint = 0;
  int failureOffset = -1;
  bool written = false;  // the table file was written whole
  std::string writeFailure;
};

// The elements of one schema, kept from run to run (the formula element
// keeps the last value for "%0"). Failures of the limit formulas go to
// `messageBox`, as their Failed events are not linked.
class ReferenceRun {
 public:
  ReferenceRun(MessageBox& messageBox, std::string tablePath);
  ~ReferenceRun();
  ReferenceRun(const ReferenceRun&) = delete;
  ReferenceRun& operator=(const ReferenceRun&) = delete;

  Outcome run(const table::Fields& fields);

 private:
  struct Elements;
  std::unique_ptr<Elements> elements_;
};

}  // namespace rovenda::reference
