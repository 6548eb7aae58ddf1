#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/table_mode.h"
#include "table/spectrum.h"
#include "window/save_formats.h"
#include "window_fixture.h"

namespace rovenda::test {
namespace {

using cli::Format;

class SaveAs : public WindowFixture {
 protected:
  // Saves the last run's table through the dialog as `path` in the listed
  // format `format` with the table name `name`.
  void save(const std::string& path, Format format = Format::C, const std::string& name = "table") {
    dialog.answer = SaveChoice{path, format, name};
    model->saveAs(dialog);
  }

  std::string read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // rovenda-table --check on the file: its exit status, and what it said.
  int check(const std::filesystem::path& path) {
    checkSaid.str("");
    return cli::runCheckMode({"--check", path.string()}, checkSaid);
  }

  std::vector<std::filesystem::path> filesInFolder() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry);
    return files;
  }

  ScriptedSaveDialog dialog;
  std::ostringstream checkSaid;
};

// Before a run, and after one that failed or made no values, there is no
// table: the dialog is not opened, the report is not shown, and the status
// line says so in red for the usual 2000 ms.
TEST_F(SaveAs, WithoutATableTheStatusLineSaysSo) {
  const std::string noTable = "! нет таблицы: сначала «Расчитать» !";
  const std::vector<std::pair<std::string, std::string>> runs = {
      {"", ""}, {"1/(X-X)", "256"}, {"K*sin(X) + K", "0"}};
  for (const auto& [formula, count] : runs) {
    SCOPED_TRACE("formula «" + formula + "», count «" + count + "»");
    if (!formula.empty()) {
      model->setFormula(formula);
      model->setCount(count);
      clickAndRun();
      clock.advance(kWipeMs);
    }
    EXPECT_FALSE(model->hasTable());
    EXPECT_FALSE(model->hasQualityReport());
    save((folder / "saved.c").string());
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_EQ(model->status().errorText(), noTable);
    EXPECT_EQ(model->status().statusText(), "");
    clock.advance(kWipeMs);
    EXPECT_EQ(model->status().errorText(), "");
    model->showQualityReport(messageBox);
    EXPECT_TRUE(messageBox.shown.empty());
    EXPECT_EQ(model->status().errorText(), noTable);
    clock.advance(kWipeMs);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "saved.c"));
}

// Every format with a recipe, by the name's suffix or by the list when the
// name has none, over the window's switches: the file is what its recipe
// makes, byte for byte, as rovenda-table --check holds it.
TEST_F(SaveAs, EverySavedFormatPassesTheCommandLinesCheck) {
  struct Case {
    std::string file;
    Format listed;
    std::string name;
    bool isSigned, byte, hex;
    std::string perLine;
  };
  const std::vector<Case> cases = {
      {"table.c", Format::Mem, "table", false, true, true, "16"},
      {"sine.h", Format::C, "sine", true, false, false, "5"},
      {"codes.mem", Format::C, "unused", true, false, false, "16"},
      {"rom.vhd", Format::C, "rom_data", true, true, false, "7"},
      {"rom.VHDL", Format::C, "rom", false, false, true, "$10"},
      {"memory.mif", Format::C, "", false, false, false, "16"},
      {"memory.coe", Format::C, "", true, true, true, "16"},
      {"no-suffix", Format::Vhdl, "table", false, true, false, "3"},
      {"C-like.Coe.c", Format::Mif, "t2", true, false, true, "-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    model->setFormula("K*sin(X) + K*cos(3*X)/2");
    model->setFirstX("-pi/2");
    model->setCount("100");
    model->setK(c.isSigned ? "( 100 )" : "127");
    model->setSigned(c.isSigned);
    model->setByte(c.byte);
    model->setHex(c.hex);
    typePerLine(c.perLine);
    clickAndRun();
    save((folder / c.file).string(), c.listed, c.name);
    EXPECT_EQ(model->status().statusText(), "готово!");
    EXPECT_EQ(model->status().errorText(), "");
    EXPECT_EQ(check(folder / c.file), 0) << checkSaid.str() << read(folder / c.file);
  }
}

// The table of the last run, with the switches it was made with: a switch
// changed after it waits for the next run, in the saved file as in the
// preview. Its codes are those of table.txt.
TEST_F(SaveAs, TheLastRunsTableWithItsSwitches) {
  clickAndRun();
  model->setByte(false);
  model->setSigned(true);
  model->setFormula("syntax error(");
  save((folder / "sine.c").string());
  const std::string c = read(folder / "sine.c");
  EXPECT_NE(c.find("static const uint8_t table[256] = {\n"
                   "    0x80, 0x83, 0x86, 0x89, 0x8D, 0x90, 0x93, 0x96,"),
            std::string::npos)
      << c;
  EXPECT_EQ(check(folder / "sine.c"), 0) << checkSaid.str();

  save((folder / "sine.bin").string());
  const std::string bin = read(folder / "sine.bin");
  ASSERT_EQ(bin.size(), 256u);
  EXPECT_EQ(bin.substr(0, 4), "\x80\x83\x86\x89");
  EXPECT_EQ(bin.substr(252), "\x73\x77\x7A\x7D");

  save((folder / "again.txt").string(), Format::C);
  EXPECT_EQ(read(folder / "again.txt"), table());
}

// Where "%0" carries on from the run before, the saved table is still the
// last run's, as table.txt holds it; no command starts there, so it goes
// without a recipe. The first run's has one.
TEST_F(SaveAs, ATableCarriedOnFromTheRunBeforeGoesWithoutARecipe) {
  model->setFormula("%0+1");
  model->setCount("4");
  clickAndRun();
  save((folder / "first.c").string());
  EXPECT_EQ(check(folder / "first.c"), 0) << checkSaid.str();
  clickAndRun();
  save((folder / "second.c").string());
  const std::string c = read(folder / "second.c");
  EXPECT_TRUE(c.starts_with("static const uint8_t table[4] = {\n    0x05, 0x06, 0x07, 0x08")) << c;
  EXPECT_EQ(check(folder / "second.c"), 2);
  save((folder / "second.txt").string());
  EXPECT_EQ(read(folder / "second.txt"), table());
}

// A recipe longer than --check reads back is left out: the table is saved
// without it, as a toolchain reads it.
TEST_F(SaveAs, ARecipeTooLongToCheckIsLeftOut) {
  model->setFormula("X");
  model->setK(std::string(std::size_t{1} << 20, '1'));
  clickAndRun();
  save((folder / "long.c").string());
  EXPECT_EQ(model->status().statusText(), "готово!");
  const std::string c = read(folder / "long.c");
  EXPECT_TRUE(c.starts_with("static const uint8_t table[256] = {\n    0x00,")) << c.substr(0, 80);
  EXPECT_EQ(check(folder / "long.c"), 2);
}

// A name the format cannot take saves nothing and says so; the formats
// that name nothing take any.
TEST_F(SaveAs, ANameTheFormatCannotTakeSavesNothing) {
  clickAndRun();
  struct Case {
    std::string file, name;
    bool saved;
  };
  const std::vector<Case> cases = {{"a.c", "int", false},      {"b.h", "2table", false},
                                   {"c.vhd", "signal", false}, {"d.vhdl", "a__b", false},
                                   {"e.c", "", false},         {"f.mem", "int", true},
                                   {"g.mif", "", true},        {"h.txt", "signal", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " named «" + c.name + "»");
    clock.advance(kWipeMs);
    save((folder / c.file).string(), Format::C, c.name);
    EXPECT_EQ(std::filesystem::exists(folder / c.file), c.saved);
    EXPECT_EQ(model->status().errorText(), c.saved ? "" : "! имя таблицы не подходит формату !");
  }
}

// A file that cannot be written (a missing folder, a folder in its place,
// a full disk) is the window's write error, and leaves nothing behind: an
// old file stays as it was.
TEST_F(SaveAs, AFileThatCannotBeWrittenIsTheWriteErrorAndLeavesNothing) {
  clickAndRun();
  std::filesystem::create_directories(folder / "taken.c");
  std::vector<std::string> targets = {(folder / "missing" / "table.c").string(),
                                      (folder / "taken.c").string()};
  if (std::filesystem::exists("/dev/full")) targets.push_back("/dev/full");
  const auto before = filesInFolder();
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    clock.advance(kWipeMs);
    save(target);
    EXPECT_EQ(model->status().errorText(), "! ошибка записи файла !");
    EXPECT_EQ(model->status().statusText(), "");
    EXPECT_EQ(filesInFolder(), before);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.c"));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "taken.c"));
}

// Cancelling writes nothing and says nothing; the dialog opens again with
// the last choice made.
TEST_F(SaveAs, TheDialogStartsFromTheLastChoice) {
  clickAndRun();
  clock.advance(kWipeMs);
  model->saveAs(dialog);
  ASSERT_EQ(dialog.asked.size(), 1u);
  EXPECT_EQ(dialog.asked[0].path, "table.c");
  EXPECT_EQ(dialog.asked[0].format, Format::C);
  EXPECT_EQ(dialog.asked[0].name, "table");
  EXPECT_EQ(model->status().statusText(), "");
  EXPECT_EQ(model->status().errorText(), "");

  const std::string path = (folder / "rom.vhd").string();
  save(path, Format::Vhdl, "rom");
  dialog.answer.reset();
  model->saveAs(dialog);
  ASSERT_EQ(dialog.asked.size(), 3u);
  EXPECT_EQ(dialog.asked[2].path, path);
  EXPECT_EQ(dialog.asked[2].format, Format::Vhdl);
  EXPECT_EQ(dialog.asked[2].name, "rom");
}

// The whole report of the last run, as rovenda-table --report text writes
// it for the same fields.
TEST_F(SaveAs, TheQualityReportIsTheCommandLines) {
  if (!table::spectrumAvailable()) GTEST_SKIP() << "this build has no spectrum (no FFTW)";
  model->setFormula("100*sin(X)");
  model->setCount("1000");
  model->setSigned(true);
  clickAndRun();
  ASSERT_TRUE(model->hasQualityReport());
  model->showQualityReport(messageBox);
  ASSERT_EQ(messageBox.shown.size(), 1u);
  EXPECT_EQ(messageBox.shown[0].caption, "Качество таблицы");

  std::ostringstream out, said;
  const std::string file = (folder / "report.txt").string();
  ASSERT_EQ(cli::runTableMode({"--formula", "100*sin(X)", "--count", "1000", "--signed", "--output",
                               file, "--report", "text"},
                              out, said),
            0);
  EXPECT_EQ(messageBox.shown[0].text, said.str());
  EXPECT_NE(said.str().find("clipped: 0\n"), std::string::npos) << said.str();
}

TEST(SaveFormats, SuffixesChooseTheFormatListedOtherwise) {
  struct Case {
    std::string path;
    Format listed, expected;
    bool header;
  };
  const std::vector<Case> cases = {
      {"a.c", Format::Bin, Format::C, false},     {"a.H", Format::Bin, Format::C, true},
      {"a.mem", Format::C, Format::Mem, false},   {"a.vhd", Format::C, Format::Vhdl, false},
      {"a.vhdl", Format::C, Format::Vhdl, false}, {"a.mif", Format::C, Format::Mif, false},
      {"a.coe", Format::C, Format::Coe, false},   {"a.bin", Format::C, Format::Bin, false},
      {"a.txt", Format::C, Format::Text, false},  {"a", Format::Mif, Format::Mif, false},
      {"a.hex", Format::Coe, Format::Coe, false}, {"dir.c/a", Format::Mem, Format::Mem, false},
      {"a.mem.c", Format::Bin, Format::C, false}, {"a.xc", Format::Mem, Format::Mem, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const window::SaveKind kind = window::saveKindOf(c.path, c.listed);
    EXPECT_EQ(kind.format, c.expected);
    EXPECT_EQ(kind.header, c.header);
  }
  EXPECT_EQ(window::filterOf(window::saveFormatOf(Format::Vhdl)), "VHDL (*.vhd *.vhdl)");
  EXPECT_EQ(window::filterOf(window::saveFormatOf(Format::Mem)), "$readmemh (*.mem)");
}

}  // namespace
}  // namespace rovenda::test
