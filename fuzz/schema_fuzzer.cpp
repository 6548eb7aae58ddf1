// libFuzzer target: whole runs of the headless schema, as the window makes
// them. The input holds the field texts, one a line (formula, first X, last X,
// number of values, K, prefix, separator, numbers per line), then a line of
// switches (a byte: bit 0 signed, bit 1 Word, bit 2 DEC, bit 3 table series).
// Missing lines keep the window's start values. The table goes into a
// temporary folder. After the run it checks that the status, the values and
// codes of the run and the bytes of the file agree with each other, and that
// the table was opened; the sanitizers catch the rest.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "elements/tap.h"
#include "elements/virtual_clock.h"
#include "schema/main_schema.h"
#include "support/recording_platform.h"

namespace {

using namespace rovenda;
using test::RecordingShell;

// Runs longer than this are skipped: each point evaluates the whole formula
// text, and a run must stay short.
constexpr std::int32_t MostPoints = 256;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "schema_fuzzer: %s\n", what);
  std::abort();
}

class FailingMessageBox : public MessageBox {
 public:
  void show(const std::string&, const std::string&) override {
    fail("a message box was shown during a run");
  }
};

struct RunInput {
  std::vector<std::optional<std::string>> texts;  // by the order of the lines
  unsigned switches = 0;
};

RunInput parse(std::string_view data) {
  RunInput input;
  std::size_t start = 0;
  while (start <= data.size() && input.texts.size() < 8) {
    const std::size_t end = std::min(data.find('\n', start), data.size());
    input.texts.emplace_back(std::string(data.substr(start, end - start)));
    start = end + 1;
  }
  if (start < data.size()) input.switches = static_cast<unsigned char>(data[start]);
  return input;
}

// The code the range panel makes of a value: limited on the unrounded value,
// then rounded to nearest with ties to even, negative codes as their two's
// complement.
std::int32_t expectedCode(double v, bool isSigned, bool word) {
  const double top = word ? 65535 : 255;
  if (!isSigned) return v > top ? static_cast<std::int32_t>(top) : v > 0 ? static_cast<std::int32_t>(std::nearbyint(v)) : 0;
  const double high = word ? 32767 : 127, low = -high - 1;
  const double limited = v > high ? high : v < low ? low : std::nearbyint(v);
  const auto n = static_cast<std::int32_t>(limited);
  return n < 0 ? n + static_cast<std::int32_t>(top) + 1 : n;
}

std::string codeText(std::int32_t code, bool word, bool dec) {
  char text[16];
  if (dec) {
    std::snprintf(text, sizeof text, word ? "%05d" : "%03d", code);
  } else {
    std::snprintf(text, sizeof text, word ? "%04X" : "%02X", static_cast<unsigned>(code));
  }
  return text;
}

// Every "%k" not directly followed by a digit becomes `by`, from left to
// right, the search going on behind each inserted text.
std::string replacePlaceholder(const std::string& text, char k, const std::string& by) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] == k &&
                             !(i + 2 < text.size() && text[i + 2] >= '0' && text[i + 2] <= '9');
    if (placeholder) {
      result += by;
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// The piece of one code: the pattern "%1%2%3" filled in three passes.
std::string piece(const std::string& prefix, const std::string& code, const std::string& separator) {
  std::string text = replacePlaceholder("%1%2%3", '1', prefix);
  text = replacePlaceholder(text, '2', code);
  return replacePlaceholder(text, '3', separator);
}

// The file the pieces make with `perLine` as the line count: a counter
// from 1, compared after each piece, wrapping from 100 to 1; a line ends
// when the counter is not below the count, and the last line at the end.
std::string expectedFile(const std::vector<std::string>& pieces, std::int32_t perLine) {
  std::string file, line;
  int counter = 1;
  for (const std::string& p : pieces) {
    line += p;
    if (counter < perLine) {
      counter = counter == 100 ? 1 : counter + 1;
    } else {
      file += line + "\r\n";
      line.clear();
      counter = 1;
    }
  }
  return file + line + "\r\n";
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "rovenda-schema-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) fail("cannot make a temporary folder");
    path = name;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void fill(MainSchema& schema, const RunInput& input) {
  Edit* const fields[] = {&schema.formula().formulaEdit, &schema.sourceData().firstXEdit,
                          &schema.sourceData().lastXEdit,  &schema.sourceData().countEdit,
                          &schema.sourceData().kEdit,      &schema.markup().prefixEdit,
                          &schema.markup().separatorEdit};
  for (std::size_t i = 0; i < std::size(fields) && i < input.texts.size(); ++i) {
    fields[i]->setText(*input.texts[i]);
  }
  if (input.texts.size() > 7) {
    const std::string& perLine = *input.texts[7];
    schema.markup().countEdit.userEdit(perLine, static_cast<int>(perLine.size()));
  }
  schema.markup().signCheck.setChecked(input.switches & 1);
  if (input.switches & 2) schema.markup().rangePanel.wordRadio.select();
  if (input.switches & 4) schema.markup().radixPanel.decRadio.select();
  if (input.switches & 8) schema.preview().tableSeriesRadio.select();
}

void checkRun(MainSchema& schema, const RunInput& input, const std::vector<double>& values,
              const std::vector<std::int32_t>& codes, const std::string& table,
              const RecordingShell& shell, const std::string& tablePath) {
  const bool isSigned = input.switches & 1, word = input.switches & 2, dec = input.switches & 4;
  const std::int32_t points = std::max(0, Value::ofString(schema.sourceData().countEdit.text()).toInteger());
  const std::string error = schema.formula().errorLabel.text();
  if (error.empty()) {
    if (static_cast<std::int32_t>(values.size()) != points) fail("a run without error missed points");
    if (schema.formula().statusLabel.text() != "готово!") fail("a run without error is not done");
  } else {
    if (error != "! синтаксическая ошибка !" && error != "! ошибка вычислений !") fail("unexpected error text");
    if (static_cast<std::int32_t>(values.size()) >= points) fail("a failed run delivered every point");
    if (!schema.formula().statusLabel.text().empty()) fail("a green text beside an error");
  }
  if (codes.size() != values.size()) fail("not one code per value");

  std::vector<std::string> pieces;
  const std::string& prefix = schema.markup().prefixEdit.text();
  const std::string& separator = schema.markup().separatorEdit.text();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) fail("a value is not finite");
    if (codes[i] != expectedCode(values[i], isSigned, word)) fail("a code does not match its value");
    pieces.push_back(piece(prefix, codeText(codes[i], word, dec), separator));
  }
  const std::int32_t perLine = schema.markup().countEdit.data(0, emptyRequest).toInteger();
  if (table != expectedFile(pieces, perLine)) fail("the file does not hold the run's codes");
  if (shell.opened != std::vector<std::string>{tablePath}) fail("the table was not opened once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunInput input = parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (input.texts.size() > 3 && Value::ofString(*input.texts[3]).toInteger() > MostPoints) return -1;

  TempFolder folder;
  const std::string tablePath = (folder.path / "table.txt").string();
  VirtualClock clock;
  RecordingShell shell;
  FailingMessageBox messageBox;
  std::vector<double> values;
  std::vector<std::int32_t> codes;
  {
    MainSchema schema(clock, shell, messageBox, tablePath);
    fill(schema, input);
    Tap valueTap(schema.formula().engine.computed);
    valueTap.onValue = [&](const Value& v) { values.push_back(v.real); };
    Tap codeTap(schema.tableCodes());
    codeTap.onValue = [&](const Value& v) { codes.push_back(v.integer); };
    schema.startDelivery();
    schema.formula().calculateButton.click();
    clock.advance(FormulaGroup::StartDelayMs);
    checkRun(schema, input, values, codes, contents(tablePath), shell, tablePath);
    clock.runUntilIdle();  // the wipes, as the window would see them
    if (!schema.formula().errorLabel.text().empty() || !schema.formula().statusLabel.text().empty()) {
      fail("a status text outlived its wipe");
    }
  }
  return 0;
}
