#include "elements/parts/failure_pointer.h"

#include "table/failure_place.h"

namespace rovenda {

using table::TypedField;

FailurePointer::FailurePointer(const TableRun& run, Edit& formula)
    : run_(run), edits_{&formula, nullptr, nullptr, nullptr, nullptr} {}

Edit*& FailurePointer::editOf(TypedField field) { return edits_[static_cast<std::size_t>(field)]; }

void FailurePointer::setInsertedFields(Edit& firstX, Edit& lastX, Edit& count, Edit& k) {
  editOf(TypedField::FirstX) = &firstX;
  editOf(TypedField::LastX) = &lastX;
  editOf(TypedField::Count) = &count;
  editOf(TypedField::K) = &k;
}

void FailurePointer::input(int, const Value&) {
  if (!run_.failure()) return;
  const table::FailurePlace place = table::placeOf(run_.fields(), *run_.failure());
  Edit* edit = editOf(place.field);
  if (edit != nullptr) edit->focusOn(place.start, place.length);
}

}  // namespace rovenda
