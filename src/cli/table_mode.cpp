#include "cli/table_mode.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>

#include "cli/failure_report.h"
#include "cli/formatted_output.h"
#include "cli/stream_message_box.h"
#include "cli/table_formats.h"
#include "cli/usage.h"
#include "elements/tap.h"
#include "elements/virtual_clock.h"
#include "schema/main_schema.h"

extern char** environ;

namespace rovenda::cli {

namespace {

struct TableOptions {
  std::map<std::string, std::string> texts;  // option name → text for a field
  bool isSigned = false, word = false, dec = false, open = false, trace = false;
  std::string output = "table.txt";
  std::vector<std::string> given;  // the options' names
  TableLayout layout;
};

bool isTextOption(const std::string& name) {
  static const char* const names[] = {"--formula", "--first-x", "--last-x", "--count",
                                      "--k",       "--prefix",  "--separator", "--per-line",
                                      "--output",  "--format",  "--name"};
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

std::optional<TableOptions> parse(const std::vector<std::string>& args, std::ostream& err) {
  TableOptions o;
  // --header is read from `given` only.
  const std::map<std::string, bool*> flags = {{"--signed", &o.isSigned}, {"--word", &o.word},
                                              {"--dec", &o.dec},         {"--open", &o.open},
                                              {"--trace", &o.trace},     {"--header", nullptr}};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (auto f = flags.find(a); f != flags.end()) {
      if (f->second) *f->second = true;
    } else if (isTextOption(a) && i + 1 < args.size()) {
      o.texts[a] = args[++i];
    } else {
      err << (isTextOption(a) ? "missing text after " : "unknown option: ") << a << "\n";
      return std::nullopt;
    }
    o.given.push_back(a);
  }
  if (auto it = o.texts.find("--output"); it != o.texts.end()) o.output = it->second;
  std::optional<TableLayout> layout = chooseLayout(o.texts, o.given, err);
  if (!layout) return std::nullopt;
  o.layout = *layout;
  return o;
}

// Asks the desktop to open a file, as the window does; the outcome is not
// looked at. The path goes to the opener as one argument, never through a
// shell command line.
class DesktopOpener : public Shell {
 public:
  void open(const std::string& target) override {
    const std::string path = std::filesystem::absolute(target).string();
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
    // The opener gets the usual SIGPIPE, which this program ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ) == 0) {
      waitpid(pid, nullptr, 0);
    }
    posix_spawnattr_destroy(&attributes);
  }
};

// Why writing to standard output failed first; empty while it has not.
class OutputCheck {
 public:
  explicit OutputCheck(std::ostream& out) : out_(out) { errno = 0; }
  // Called right after each write, so that errno still tells its failure.
  void note() {
    if (out_ || !reason_.empty()) return;
    reason_ = errno != 0 ? std::generic_category().message(errno) : "the stream refused it";
  }
  const std::string& reason() const { return reason_; }

 private:
  std::ostream& out_;
  std::string reason_;
};

// What a run came to: the exit code, and whether the table reached its file.
struct RunResult {
  int exitCode;
  bool tableWritten;
};

// Fills the fields as the user would type them; false when the per-line
// field refuses its text.
bool fillFields(MainSchema& schema, const TableOptions& o) {
  const std::map<std::string, Edit*> fields = {
      {"--formula", &schema.formula().formulaEdit},  {"--first-x", &schema.sourceData().firstXEdit},
      {"--last-x", &schema.sourceData().lastXEdit},  {"--count", &schema.sourceData().countEdit},
      {"--k", &schema.sourceData().kEdit},           {"--prefix", &schema.markup().prefixEdit},
      {"--separator", &schema.markup().separatorEdit}};
  for (const auto& [name, edit] : fields) {
    if (auto it = o.texts.find(name); it != o.texts.end()) edit->setText(it->second);
  }
  if (auto it = o.texts.find("--per-line"); it != o.texts.end()) {
    Edit& perLine = schema.markup().countEdit;
    perLine.userEdit(it->second, static_cast<int>(it->second.size()));
    if (perLine.text() != it->second) return false;
  }
  schema.markup().signCheck.setChecked(o.isSigned);
  if (o.word) schema.markup().rangePanel.wordRadio.select();
  if (o.dec) schema.markup().radixPanel.decRadio.select();
  return true;
}

void copyFile(const std::filesystem::path& path, std::ostream& out, OutputCheck& check) {
  std::ifstream in(path, std::ios::binary);
  out << in.rdbuf();
  check.note();
  out.flush();
  check.note();
}

std::string traceLine(double value, const Value& code) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g\t", value);
  return buf + code.toText() + "\n";
}

// After a run without failure: writes the codes in the chosen format and
// opens the file if asked. The table file itself is written already.
int finishFormat(const TableOptions& o, const std::vector<std::uint16_t>& codes, MainSchema& schema,
                 Shell& desktop, std::ostream& out, std::ostream& err) {
  if (o.layout.format == TableFormat::Text) return 0;
  TableLayout layout = o.layout;
  layout.perLine = schema.markup().countEdit.data(0, Value{}).toInteger();
  const int status = writeFormattedTable(codes, layout, o.output, out, err);
  if (status == 0 && o.open && o.output != "-") desktop.open(o.output);
  return status;
}

RunResult runTable(const TableOptions& o, const std::string& tablePath, std::ostream& out,
                   std::ostream& err, OutputCheck& check) {
  VirtualClock clock;
  DesktopOpener desktop;
  NoShell noShell;
  StreamMessageBox box(err);
  const bool text = o.layout.format == TableFormat::Text;
  const bool open = o.open && o.output != "-";
  MainSchema schema(clock, open && text ? static_cast<Shell&>(desktop) : noShell, box, tablePath);
  if (!fillFields(schema, o)) {
    err << "--per-line: the count field does not take \"" << o.texts.at("--per-line") << "\"\n";
    printUsage(err);
    return {2, false};
  }
  // Only a trace or a format puts taps into the links; otherwise values go
  // straight on.
  std::optional<Tap> values;
  std::optional<Tap> codes;
  std::vector<std::uint16_t> codesSeen;
  if (o.trace) values.emplace(schema.formula().engine.computed);
  if (o.trace || !text) {
    codes.emplace(schema.tableCodes());
    codes->onValue = [&](const Value& code) {
      if (o.trace) {
        out << traceLine(values->last.real, code);
        check.note();
      }
      if (!text) codesSeen.push_back(static_cast<std::uint16_t>(code.integer));
    };
  }
  Tap writeFailure(schema.markup().tableFile.onFailed);
  schema.startDelivery();
  schema.formula().calculateButton.click();
  clock.advance(FormulaGroup::StartDelayMs);

  const Value outcome = schema.formula().runOutcome.data(0, emptyRequest);
  if (outcome.isEmpty()) return {finishFormat(o, codesSeen, schema, desktop, out, err), true};
  if (outcome.integer == FormulaGroup::WriteErrorLine) {
    err << "cannot write " << tablePath << ": " << writeFailure.last.string << "\n";
    return {1, false};
  }
  err << schema.formula().errorLabel.text() << "\n" << failureReport(schema) << "\n";
  return {1, true};
}

// A run's exit code, or 1 when standard output lost some of what it was given.
int withOutputChecked(int exitCode, std::ostream& out, std::ostream& err, OutputCheck& check) {
  out.flush();
  check.note();
  if (check.reason().empty()) return exitCode;
  err << "cannot write standard output: " << check.reason() << "\n";
  return 1;
}

}  // namespace

int runTableMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<TableOptions> options = parse(args, err);
  if (!options) {
    printUsage(err);
    return 2;
  }
  const bool text = options->layout.format == TableFormat::Text;
  OutputCheck check(out);
  if (text && options->output != "-") {
    const int code = runTable(*options, options->output, out, err, check).exitCode;
    return withOutputChecked(code, out, err, check);
  }

  // The table goes to standard output through a file of our own, in a
  // private folder inside the temporary folder that TMPDIR names; in the
  // other formats it is not wanted at all.
  std::error_code tempError;
  std::string folderTemplate =
      (std::filesystem::temp_directory_path(tempError) / "rovenda-table-XXXXXX").string();
  if (tempError || mkdtemp(folderTemplate.data()) == nullptr) {
    err << "cannot make a temporary folder\n";
    return 1;
  }
  const std::filesystem::path folder = folderTemplate;
  const RunResult result = runTable(*options, (folder / "table.txt").string(), out, err, check);
  if (text && result.tableWritten) copyFile(folder / "table.txt", out, check);
  const int code = withOutputChecked(result.exitCode, out, err, check);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return code;
}

}  // namespace rovenda::cli
