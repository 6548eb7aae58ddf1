#include "cli/eval_mode.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/usage.h"
#include "engine/cp1251.h"
#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/literal.h"
#include "engine/numeric.h"
#include "engine/program.h"
#include "engine/text_place.h"
#include "engine/token.h"
#include "table/failure_place.h"

namespace rovenda::cli {
namespace {

constexpr int kMaxArgCount = 1000;

struct EvalOptions {
  std::optional<std::string> text;
  bool degrees = false;
  bool integer = false;
  bool help = false;
  std::vector<std::string> args;
  std::optional<int> argCount;
};

// The number of arguments that an argument count's text gives, or none.
std::optional<int> argCountOf(const std::string& text) {
  int count = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec != std::errc{} || end != text.data() + text.size() || count < 0 || count > kMaxArgCount) {
    return std::nullopt;
  }
  return count;
}

// What is wrong with the options as read, in one line; empty when nothing.
// Each argument count read is looked at where it stands, before what
// stopped the reading.
std::string problemOf(const OptionsRead& read) {
  for (const OptionValues::Given& given : read.values.given) {
    if (given.option == &optionSetting(&OptionValues::argCount) && !argCountOf(given.value)) {
      return withNames("{arg-count} needs a whole number from 0 to ") +
             std::to_string(kMaxArgCount);
    }
  }
  switch (read.problem) {
    case OptionsRead::Problem::Unknown: return "unknown option " + read.option;
    case OptionsRead::Problem::NoValue: return read.option + " needs a value";
    case OptionsRead::Problem::GivenTwice: return read.option + " given twice";
    case OptionsRead::Problem::None: break;
  }
  if (!read.values.eval && !read.values.help) return withNames("{eval} needs a value");
  return {};
}

// Reads the options; on a bad one, sets `problem` and gives nothing.
std::optional<EvalOptions> parseOptions(const std::vector<std::string>& args,
                                        std::string& problem) {
  const OptionsRead read = readOptions(args, Mode::Eval);
  problem = problemOf(read);
  if (!problem.empty()) return std::nullopt;
  const OptionValues& values = read.values;
  EvalOptions options;
  options.text = values.eval;
  options.degrees = values.degrees;
  options.integer = values.integer;
  options.help = values.help;
  options.args = values.args;
  if (values.argCount) options.argCount = argCountOf(*values.argCount);
  return options;
}

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The formula's host: "%1".."%n" are the --arg texts read as numbers, given
// out in the order the formula first reads its arguments (each argument is
// read once a calculation), 0 once they run out; "%0" is the last value, 0
// after a failure. Nothing can be called or looked up by name.
class EvalHost : public FormulaHost {
 public:
  explicit EvalHost(const EvalOptions& options)
      : args_(options.args),
        argCount_(options.argCount.value_or(static_cast<int>(options.args.size()))),
        angleFactor_(options.degrees ? kRadiansPerDegree : 1.0) {}

  // A calculation begins: every argument unread, the texts from the first.
  void begin() {
    read_.assign(static_cast<std::size_t>(argCount_), std::nullopt);
    nextArg_ = 0;
  }
  void setPrevious(double value) { previous_ = value; }

  int argCount() const override { return argCount_; }
  int nameArg() const override { return 0; }
  double angleFactor() const override { return angleFactor_; }
  double previousResult() const override { return previous_; }
  double readArg(int n) override {
    std::optional<double>& value = read_[static_cast<std::size_t>(n - 1)];
    if (!value) value = nextArg_ < args_.size() ? argumentTextToReal(args_[nextArg_++]) : 0.0;
    return *value;
  }
  Table findArray(int) override { return nullptr; }
  double arrayItem(Table, double) override { failCalculation(); }
  Table findMatrix(int) override { return nullptr; }
  double matrixItem(Table, std::int32_t, std::int32_t) override { failCalculation(); }
  double callArg(int, std::span<const double>) override { failCalculation(); }
  std::optional<double> resolveName(std::string_view, std::span<const double>) override {
    return std::nullopt;
  }

 private:
  std::vector<std::string> args_;
  int argCount_;
  double angleFactor_;
  double previous_ = 0.0;
  std::vector<std::optional<double>> read_;
  std::size_t nextArg_ = 0;
};

// One formula text after another, evaluated by the engine with the options'
// arguments, angle unit and result kind; "%0" carries from one to the next.
class Session {
 public:
  explicit Session(const EvalOptions& options) : host_(options), integer_(options.integer) {}

  // Evaluates `text`; gives the line to print and whether it succeeded.
  bool evaluate(const std::string& text, std::string& line) {
    std::string formula = utf8ToCp1251(text);
    formula += kEndMarker;
    host_.begin();
    try {
      const double value = run(compile(formula, host_), host_);
      // An integer result needs a 64-bit value, else it fails at the end.
      if (integer_ && !fitsInt64(value)) {
        throw FormulaError(ErrorKind::Calculation, static_cast<int>(formula.size()) - 1);
      }
      host_.setPrevious(value);
      line = integer_ ? std::to_string(low32(roundToInt64(value))) : realText(value);
      return true;
    } catch (const FormulaError& error) {
      host_.setPrevious(0.0);
      line = std::string(error.kind() == ErrorKind::Syntax ? "syntax" : "calculation") +
             " error at " + lineColumnOf(formula, error.offset());
      const std::string limit =
          table::languageLimit(utf8ToCp1251(text), error.kind(), error.offset(), "");
      if (!limit.empty()) line += ": " + limit;
      return false;
    }
  }

 private:
  static std::string realText(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
  }

  EvalHost host_;
  bool integer_;
};

// One value or failure a line of `in`, until it ends or standard output is
// lost.
int evaluateLines(Session& session, std::istream& in, table::StreamOutput& out) {
  // Standard input is read without flushing standard output first, so that
  // a failed write is seen where it is made.
  in.tie(nullptr);
  bool anyFailed = false;
  std::string text;
  std::string line;
  while (!out.lost() && std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    anyFailed = !session.evaluate(text, line) || anyFailed;
    out.write(line + '\n');
  }
  return anyFailed ? 1 : 0;
}

}  // namespace

int runEvalMode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  std::string problem;
  const std::optional<EvalOptions> options = parseOptions(args, problem);
  if (!options) return usageError(err, problem);
  table::StreamOutput standardOutput(out);
  if (options->help) {
    std::ostringstream usage;
    printUsage(usage);
    standardOutput.write(usage.str());
    return withStandardOutput(0, standardOutput, err);
  }
  Session session(*options);
  if (*options->text == "-") {
    return withStandardOutput(evaluateLines(session, in, standardOutput), standardOutput, err);
  }
  std::string line;
  const bool done = session.evaluate(*options->text, line);
  if (!done) {
    err << line << '\n';
    return withStandardOutput(1, standardOutput, err);
  }
  standardOutput.write(line + '\n');
  return withStandardOutput(0, standardOutput, err);
}

}  // namespace rovenda::cli
