/*
 * Answers the helpers on Windows: fifos, devices and root report false, the check runs in this
 * very process, and _putenv_s sets a variable or, given an empty value, removes it.
 */
#include <cstdlib>

#include "support/system_calls.h"

namespace rovenda::test {

bool isPosix() { return false; }

bool makeFifo(const std::string&) { return false; }

bool makeNullDevice(const std::string&) { return false; }

bool isSuperuser() { return false; }

bool passesUnprivileged(const std::function<bool()>& check) { return check(); }

void setEnvironment(const std::string& name, const std::optional<std::string>& value) {
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");
}

}  // namespace rovenda::test
