#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "schema/main_schema.h"
#include "support/recording_platform.h"
#include "support/virtual_clock.h"

namespace rovenda::test {

// How long the status line shows its texts before it wipes them: two
// seconds, as written here rather than taken from the code under test.
constexpr std::int64_t kWipeMs = 2000;

// The whole schema on a virtual clock, writing its table into a fresh
// temporary folder, with delivery on as in the running program.
class SchemaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        std::filesystem::temp_directory_path() / ("rovenda-" + std::to_string(::getpid()) + "-" +
                                                  test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    tablePath = (folder / "table.txt").string();
    schema = std::make_unique<MainSchema>(clock, shell, messageBox, tablePath);
    schema->startDelivery();
  }
  void TearDown() override {
    schema.reset();
    std::filesystem::remove_all(folder);
  }

  FormulaGroup& formula() { return schema->formula(); }
  SourceDataGroup& source() { return schema->sourceData(); }
  MarkupGroup& markup() { return schema->markup(); }
  PreviewGroup& preview() { return schema->preview(); }

  // A click on "Расчитать" and the 20 ms until the run has happened.
  void clickAndRun() {
    formula().calculateButton.click();
    clock.advance(FormulaGroup::StartDelayMs);
  }

  // A run of `formulaText` over `count` values with one code a line and no
  // prefix or separator, so the file holds just the code texts.
  std::string bareTable(const std::string& formulaText, const std::string& count) {
    formula().formulaEdit.setText(formulaText);
    source().countEdit.setText(count);
    markup().countEdit.setText("1");
    markup().prefixEdit.setText("");
    markup().separatorEdit.setText("");
    clickAndRun();
    return table();
  }

  std::string table() const {
    std::ifstream in(tablePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
  std::string tablePath;
  VirtualClock clock;
  RecordingShell shell;
  RecordingMessageBox messageBox;
  std::unique_ptr<MainSchema> schema;
};

}  // namespace rovenda::test
