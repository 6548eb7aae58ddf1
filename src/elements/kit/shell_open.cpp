#include "elements/kit/shell_open.h"

namespace rovenda {

void ShellOpen::input(int point, const Value&) {
  if (point == 0) shell_.open(target_);
}

}  // namespace rovenda
