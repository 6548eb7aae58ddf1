#pragma once

#include "elements/kit/virtual_clock.h"

namespace rovenda::test {

using rovenda::VirtualClock;

}  // namespace rovenda::test
