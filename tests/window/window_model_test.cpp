#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/recording_platform.h"
#include "support/virtual_clock.h"
#include "window/window_model.h"

namespace rovenda::window {
namespace {

using table::TypedField;

// What the model tells its face: the values of each run.
class RecordingFace : public WindowObserver {
 public:
  void focusRequested(TypedField, int, int) override {}
  void valuesMade(std::span<const double> made, std::span<const std::uint32_t>) override {
    values.insert(values.end(), made.begin(), made.end());
  }
  std::vector<double> values;
};

// The model on a virtual clock, its table in a folder of its own.
class WindowModelTest : public ::testing::Test {
 protected:
  WindowModelTest() { model.setObserver(&face); }
  ~WindowModelTest() override { std::filesystem::remove_all(folder); }

  // A click on "Расчитать" and the start delay.
  void run() {
    model.requestRun();
    clock.advance(WindowModel::StartDelayMs);
  }
  std::string table() const {
    std::ifstream in(tablePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder = platform::makePrivateFolder("rovenda-window-model-");
  std::string tablePath = (folder / "table.txt").string();
  test::VirtualClock clock;
  test::RecordingShell shell;
  RecordingFace face;
  WindowModel model{clock, shell, tablePath};
};

TEST_F(WindowModelTest, TheRunReadsTheFieldsAsTyped) {
  model.setFormula("X*K/32");
  model.setFirstX("1");
  model.setLastX("K/32");  // K put in: the last X is 2
  model.setCount("4");
  model.setK("64");
  model.setPrefix("0x");
  model.setSeparator(";");
  model.setSigned(true);
  model.setHex(false);
  EXPECT_FALSE(model.perLine().edit("2a", 2));
  ASSERT_TRUE(model.perLine().edit("3", 1));
  run();
  EXPECT_EQ(face.values, (std::vector<double>{2, 2.5, 3, 3.5}));
  EXPECT_EQ(table(), "0x002;0x002;0x003;\r\n0x004;\r\n");
}

struct IntegerEdit {
  const char* typed;
  int caret;
  bool kept;
  const char* text;
  int textCaret;
  std::optional<std::int32_t> value;
};

// The numbers-per-line field after "16": what a change leaves.
TEST(IntegerField, KeepsWholeNumbersAndTheirBeginnings) {
  const IntegerEdit edits[] = {
      {"32", 2, true, "32", 2, 32},
      {"-5", 2, true, "-5", 2, -5},
      {"$1F", 3, true, "$1F", 3, 31},
      {"0x1f", 4, true, "0x1f", 4, 31},
      {"+", 1, true, "+", 1, std::nullopt},
      {"0x", 2, true, "0x", 2, std::nullopt},
      {"12a", 3, false, "16", 2, 16},
      {"abc", 3, false, "16", 2, 16},
      {"", 0, false, "0", 1, 0},
      {"1\xD0\x96", 2, false, "16", 2, 16},
  };
  for (const IntegerEdit& e : edits) {
    SCOPED_TRACE(e.typed);
    IntegerField field("16");
    EXPECT_EQ(field.edit(e.typed, e.caret), e.kept);
    EXPECT_EQ(field.text(), e.text);
    EXPECT_EQ(field.caret(), e.textCaret);
    EXPECT_EQ(field.value(), e.value);
  }
}

TEST(IntegerField, ARefusedChangeGoesBackToTheLastValidTextNotAnUnfinishedOne) {
  IntegerField field("16");
  ASSERT_TRUE(field.edit("7", 1));
  ASSERT_TRUE(field.edit("-", 1));
  EXPECT_FALSE(field.edit("-x", 2));
  EXPECT_EQ(field.text(), "7");
  EXPECT_EQ(field.caret(), 1);
}

}  // namespace
}  // namespace rovenda::window
