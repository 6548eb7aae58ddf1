#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/recording_platform.h"
#include "support/virtual_clock.h"
#include "window/window_model.h"

namespace rovenda::test {

// How long the status line shows its texts before it wipes them: two
// seconds, as written here rather than taken from the code under test.
constexpr std::int64_t kWipeMs = 2000;

// The window's model on a virtual clock, writing its table into a fresh
// temporary folder.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder =
        std::filesystem::temp_directory_path() / ("rovenda-" + std::to_string(::getpid()) + "-" +
                                                  test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    tablePath = (folder / "table.txt").string();
    model = std::make_unique<window::WindowModel>(clock, shell, tablePath);
  }
  void TearDown() override {
    model.reset();
    std::filesystem::remove_all(folder);
  }

  // A click on "Расчитать" and the 20 ms until the run has happened.
  void clickAndRun() {
    model->requestRun();
    clock.advance(window::WindowModel::StartDelayMs);
  }

  // A run of `formulaText` over `count` values with one code a line and no
  // prefix or separator, so the file holds just the code texts.
  std::string bareTable(const std::string& formulaText, const std::string& count) {
    model->setFormula(formulaText);
    model->setCount(count);
    typePerLine("1");
    model->setPrefix("");
    model->setSeparator("");
    clickAndRun();
    return table();
  }

  // The numbers-per-line field given a whole new text.
  void typePerLine(const std::string& text) {
    model->perLine().edit(text, static_cast<int>(text.size()));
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
  std::unique_ptr<window::WindowModel> model;
};

}  // namespace rovenda::test
