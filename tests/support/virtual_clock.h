#pragma once

#include "window/virtual_clock.h"

namespace rovenda::test {

using rovenda::VirtualClock;

}  // namespace rovenda::test
