#include "elements/kit/group_base.h"

namespace rovenda {

GroupBase::~GroupBase() {
  while (!owned_.empty()) owned_.pop_back();
}

}  // namespace rovenda
