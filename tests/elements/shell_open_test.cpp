/*
 * Checks that the launcher opens the target it was built with on every input at point 0, whatever
 * the value, and does nothing on point 1.
 */
#include "elements/kit/shell_open.h"

#include <gtest/gtest.h>

#include "support/recording_platform.h"

namespace rovenda {
namespace {

TEST(ShellOpen, OpensItsOwnTargetWhateverTheValue) {
  test::RecordingShell shell;
  ShellOpen launcher(shell, "help.txt");
  launcher.input(0, Value::ofString("temp.txt"));
  launcher.input(0, Value{});
  launcher.input(1, Value{});  // no such point
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"help.txt", "help.txt"}));
}

}  // namespace
}  // namespace rovenda
