#pragma once

#include "elements/virtual_clock.h"

namespace rovenda::test {

using rovenda::VirtualClock;

}  // namespace rovenda::test
