#pragma once

#include <array>

#include "elements/controls/edit.h"
#include "elements/kit/element.h"
#include "elements/parts/table_run.h"
#include "table/traced_text.h"

namespace rovenda {

// Points the user at the place where the last run's formula failed: the
// field that holds the failing token takes the focus with the token
// selected, in the formula or in a text put in for X or K.
//
// Input 0: after a failed run. Does nothing after a run that went well.
class FailurePointer : public Element {
 public:
  FailurePointer(const TableRun& run, Edit& formula);

  // The fields the texts put in for X and K are typed in. Until they are
  // given, a failure in those texts is not pointed at.
  void setInsertedFields(Edit& firstX, Edit& lastX, Edit& count, Edit& k);

  void input(int point, const Value& value) override;

 private:
  Edit*& editOf(table::TypedField field);

  const TableRun& run_;
  // By table::TypedField.
  std::array<Edit*, 5> edits_;
};

}  // namespace rovenda
