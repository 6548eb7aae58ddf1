#pragma once

// The window's run, made by the table pipeline, beside the reference run of
// elements along links: both given the same fields, each telling what it
// left behind in the same terms, so that a test or a fuzzer compares them as
// a whole.

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "schema/main_schema.h"
#include "support/recording_platform.h"
#include "support/reference/collector.h"
#include "support/reference/reference_run.h"
#include "support/virtual_clock.h"
#include "table/failure_place.h"

namespace rovenda::test {

// The fields as the user types them: the numbers-per-line text as typed
// too, since the field turns it into its value.
struct Typed {
  table::Fields fields;
  std::string perLine;
};

// Everything a run leaves behind that a user or a script can see.
struct Seen {
  std::string table;
  std::vector<std::uint64_t> values;  // bits of each formula value
  std::vector<std::int32_t> codes;
  std::string status, error, outcome;
  std::string failure;  // the value's number and the place in the engine's text
  std::vector<std::string> opened;
  std::size_t boxes = 0;

  bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "table «" << s.table << "» values";
  for (const auto v : s.values) out << " " << std::bit_cast<double>(v);
  out << " codes";
  for (const auto c : s.codes) out << " " << c;
  return out << " status «" << s.status << "» error «" << s.error << "» outcome «" << s.outcome
             << "» failure " << s.failure << " opened " << s.opened.size() << " boxes " << s.boxes;
}

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own for a run's table file.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(platform::makePrivateFolder("rovenda-paths-" + name + "-")) {}
  ~Folder() { std::filesystem::remove_all(path_); }
  std::filesystem::path table() const { return path_ / "table.txt"; }

 private:
  std::filesystem::path path_;
};

// The window: its fields typed, "Расчитать" clicked, and what it shows.
class Window {
 public:
  Window() : schema_(clock_, shell_, box_, folder_.table().string()) {
    FormulaGroup& formula = schema_.formula();
    formula.tableRun.onValue.connect(values_, 0);
    formula.tableRun.onCode.connect(codes_, 0);
    schema_.startDelivery();
  }

  Seen run(const table::Fields& f, const std::string& perLineTyped) {
    MarkupGroup& markup = schema_.markup();
    schema_.formula().formulaEdit.setText(f.formula);
    schema_.sourceData().firstXEdit.setText(f.firstX);
    schema_.sourceData().lastXEdit.setText(f.lastX);
    schema_.sourceData().countEdit.setText(f.count);
    schema_.sourceData().kEdit.setText(f.k);
    markup.prefixEdit.setText(f.prefix);
    markup.separatorEdit.setText(f.separator);
    markup.countEdit.userEdit(perLineTyped, static_cast<int>(perLineTyped.size()));
    markup.signCheck.setChecked(f.isSigned);
    (f.byte ? markup.rangePanel.byteRadio : markup.rangePanel.wordRadio).select();
    (f.hex ? markup.radixPanel.hexRadio : markup.radixPanel.decRadio).select();
    seen_ = Seen{};
    shell_.opened.clear();
    schema_.formula().calculateButton.click();
    clock_.advance(FormulaGroup::StartDelayMs);
    FormulaGroup& formula = schema_.formula();
    seen_.table = fileText(folder_.table());
    seen_.status = formula.statusLabel.text();
    seen_.error = formula.errorLabel.text();
    seen_.outcome = formula.runOutcome.data(0, emptyRequest).toText();
    if (const auto& failure = formula.tableRun.failure()) {
      seen_.failure = std::to_string(failure->point) + "@" + std::to_string(failure->offset);
    }
    // The table file is named alike in both runs.
    for (const std::string& target : shell_.opened) {
      seen_.opened.push_back(target == folder_.table().string() ? "table" : target);
    }
    seen_.boxes = box_.shown.size();
    clock_.advance(FormulaGroup::WipeDelayMs);  // the texts are wiped before the next run
    return seen_;
  }

  // The numbers-per-line value the field gives for what was typed.
  std::int32_t perLine() { return schema_.markup().countEdit.data(0, emptyRequest).toInteger(); }

 private:
  using Collector = reference::Collector;

  Folder folder_{"window"};
  VirtualClock clock_;
  RecordingShell shell_;
  RecordingMessageBox box_;
  MainSchema schema_;
  Seen seen_;
  Collector values_{
      [this](const Value& v) { seen_.values.push_back(std::bit_cast<std::uint64_t>(v.real)); }};
  Collector codes_{[this](const Value& v) { seen_.codes.push_back(v.integer); }};
};

// The reference run, and what the window shows of its outcome by the rules
// of the status line: the error text while the formula failed or the table
// was not written, else "готово!".
class Reference {
 public:
  Seen run(const table::Fields& f) {
    const reference::Outcome o = run_.run(f);
    Seen seen;
    seen.table = fileText(folder_.table());
    for (const double v : o.values) seen.values.push_back(std::bit_cast<std::uint64_t>(v));
    seen.codes = o.codes;
    if (o.failedKind) {
      seen.failure = std::to_string(o.failedPoint) + "@" + std::to_string(o.failureOffset);
    }
    const std::optional<int> errorLine =
        !o.written ? std::optional<int>(FormulaGroup::WriteErrorLine) : o.failedKind;
    if (errorLine) {
      const char* const texts[] = {table::failureText(ErrorKind::Syntax),
                                   table::failureText(ErrorKind::Calculation),
                                   "! ошибка записи файла !"};
      seen.error = texts[*errorLine];
      seen.outcome = std::to_string(*errorLine);
    } else {
      seen.status = "готово!";
    }
    if (o.written) seen.opened.push_back("table");
    seen.boxes = box_.shown.size();
    return seen;
  }

 private:
  Folder folder_{"reference"};
  RecordingMessageBox box_;
  reference::ReferenceRun run_{box_, folder_.table().string()};
};

}  // namespace rovenda::test
