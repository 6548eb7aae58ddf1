#include "cli/eval_mode.h"

#include <charconv>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/stream_message_box.h"
#include "cli/usage.h"
#include "elements/parts/math_parse.h"
#include "engine/cp1251.h"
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

// Keeps the last value an event brought.
class Capture : public Element {
 public:
  void input(int, const Value& value) override { last = value; }
  Value last;
};

// One formula element with its events captured, and the argument list.
// Failures go out on Failed; should a box be shown anyway, it goes to `err`.
class Session {
 public:
  Session(const EvalOptions& options, std::ostream& err)
      : box_(err), engine_(box_, settings(options)) {
    engine_.computed.connect(value_, 0);
    engine_.failed.connect(failure_, 0);
    std::vector<Value> items;
    for (const std::string& a : options.args) items.push_back(Value::ofString(a));
    arguments_ = Value::list(std::move(items));
  }

  // Evaluates `text`; gives the line to print and whether it succeeded.
  bool evaluate(const std::string& text, std::string& line) {
    engine_.setFormula(Value::ofString(text));
    engine_.calculate(arguments_);
    if (engine_.errorKind() >= 0) {
      const bool syntax = engine_.errorKind() == static_cast<int>(ErrorKind::Syntax);
      line = std::string(syntax ? "syntax" : "calculation") + " error at " + engine_.failurePlace();
      const std::string limit = table::languageLimit(
          utf8ToCp1251(text), static_cast<ErrorKind>(engine_.errorKind()), engine_.failureOffset(), "");
      if (!limit.empty()) line += ": " + limit;
      return false;
    }
    line = format(value_.last);
    return true;
  }

 private:
  static MathParse::Settings settings(const EvalOptions& options) {
    MathParse::Settings s;
    s.argCount = options.argCount.value_or(static_cast<int>(options.args.size()));
    s.resultKind = options.integer ? MathParse::ResultKind::Integer : MathParse::ResultKind::Real;
    s.angleUnit = options.degrees ? MathParse::AngleUnit::Degrees : MathParse::AngleUnit::Radians;
    return s;
  }

  static std::string format(const Value& v) {
    if (v.type == ValueType::Integer) return std::to_string(v.integer);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v.real);
    return buffer;
  }

  StreamMessageBox box_;
  MathParse engine_;
  Capture value_;
  Capture failure_;
  Value arguments_;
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
  Session session(*options, err);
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
