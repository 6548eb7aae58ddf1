#pragma once

// The window's run, made by its model over the table pipeline, beside the reference run of
// elements along links: both given the same fields, each telling what it
// left behind in the same terms, so that a test or a fuzzer compares them as
// a whole.

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/recording_platform.h"
#include "support/reference/reference_run.h"
#include "support/virtual_clock.h"
#include "table/failure_place.h"
#include "window/window_model.h"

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

// The window's model: its fields typed, "Расчитать" asked for, and what it
// shows.
class Window : private window::WindowObserver {
 public:
  Window() : model_(clock_, shell_, folder_.table().string()) { model_.setObserver(this); }

  Seen run(const table::Fields& f, const std::string& perLineTyped) {
    model_.setFormula(f.formula);
    model_.setFirstX(f.firstX);
    model_.setLastX(f.lastX);
    model_.setCount(f.count);
    model_.setK(f.k);
    model_.setPrefix(f.prefix);
    model_.setSeparator(f.separator);
    model_.perLine().edit(perLineTyped, static_cast<int>(perLineTyped.size()));
    model_.setSigned(f.isSigned);
    model_.setByte(f.byte);
    model_.setHex(f.hex);
    seen_ = Seen{};
    shell_.opened.clear();
    model_.requestRun();
    clock_.advance(window::WindowModel::StartDelayMs);
    seen_.table = fileText(folder_.table());
    seen_.status = model_.status().statusText();
    seen_.error = model_.status().errorText();
    if (const auto outcome = model_.outcome()) seen_.outcome = std::to_string(int(*outcome));
    if (const auto& failure = model_.failure()) {
      seen_.failure = std::to_string(failure->point) + "@" + std::to_string(failure->offset);
    }
    // The table file is named alike in both runs.
    for (const std::string& target : shell_.opened) {
      seen_.opened.push_back(target == folder_.table().string() ? "table" : target);
    }
    seen_.boxes = 0;                                  // the window's run shows no message box
    clock_.advance(window::StatusLine::WipeDelayMs);  // the texts are wiped before the next run
    return seen_;
  }

  // The numbers-per-line value the field gives for what was typed.
  std::int32_t perLine() const { return model_.perLine().value().value_or(0); }

 private:
  void focusRequested(table::TypedField, int, int) override {}
  void valuesMade(std::span<const double> values, std::span<const std::uint32_t> codes) override {
    for (const double v : values) seen_.values.push_back(std::bit_cast<std::uint64_t>(v));
    for (const std::uint32_t c : codes) seen_.codes.push_back(static_cast<std::int32_t>(c));
  }

  Folder folder_{"window"};
  VirtualClock clock_;
  RecordingShell shell_;
  window::WindowModel model_;
  Seen seen_;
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
    using Error = window::StatusLine::Error;
    const std::optional<Error> error = !o.written ? Error::Write
                                       : o.failedKind
                                           ? std::optional<Error>(static_cast<Error>(*o.failedKind))
                                           : std::nullopt;
    if (error) {
      seen.error = window::StatusLine::errorText(*error);
      seen.outcome = std::to_string(static_cast<int>(*error));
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
