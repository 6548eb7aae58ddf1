#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "schema/main_schema.h"
#include "support/recording_platform.h"
#include "support/reference/reference_run.h"
#include "support/virtual_clock.h"
#include "table/failure_place.h"

namespace rovenda::test {
namespace {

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

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "table «" << s.table << "» values";
  for (const auto v : s.values) out << " " << std::bit_cast<double>(v);
  out << " codes";
  for (const auto c : s.codes) out << " " << c;
  return out << " status «" << s.status << "» error «" << s.error << "» outcome «" << s.outcome
             << "» failure " << s.failure << " opened " << s.opened.size() << " boxes " << s.boxes;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own for a run's table file.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("rovenda-paths-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::create_directories(path_);
  }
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
  // Calls a function with every value that reaches it.
  class Collector : public Element {
   public:
    explicit Collector(std::function<void(const Value&)> take) : take_(std::move(take)) {}
    void input(int, const Value& value) override { take_(value); }

   private:
    std::function<void(const Value&)> take_;
  };

  Folder folder_{"window"};
  VirtualClock clock_;
  RecordingShell shell_;
  RecordingMessageBox box_;
  MainSchema schema_;
  Seen seen_;
  Collector values_{[this](const Value& v) { seen_.values.push_back(std::bit_cast<std::uint64_t>(v.real)); }};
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
    const std::optional<int> errorLine = !o.written ? std::optional<int>(FormulaGroup::WriteErrorLine)
                                                    : o.failedKind;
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

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Field texts ordinary and nasty: failures mid-run, syntax errors, "%0",
// placeholders and brackets inside the X fields, odd counts, K as typed,
// placeholders in the prefix and separator, long lines.
struct Typed {
  table::Fields fields;
  std::string perLine;
};

Typed randomFields(std::mt19937& random) {
  static const char* const formulas[] = {
      "K*sin(X) + K", "X", "EXP(X)", "exp(X)*K", "x*2", "%0+1", "%0*X+1", "1/(X-1)", "ln(3-X)*100",
      "K*X", "MAX(X, 1)", "X XOR K", "sqrt(X)*K", "1+", "(X", "%1", "X*X-K\r\n+X", "", "round(X*K, 3)",
      "(X>1)*(X-1)", "2^X", "K/X", "X + %0", "KX", "X)", "ch(X*50)", "min(X, K, -X)", "X*40000-20000"};
  static const char* const xs[] = {"0", "-1", "(0)", "K/64", "%2", "%4", "1)", "2*pi", "(1", "X",
                                   "%3", "1e3", "%1", "-K", "0.5", "(2)", "%5", "", "%40",
                                   "1%4", "%4.5", "2*%4", "%4e1"};
  static const char* const counts[] = {"256", "5", "2*128", "25.9", " 7", "0", "-3", "abc", "",
                                       "17", "1", "100", "12K", "$10", "300", "(5)"};
  static const char* const ks[] = {"128", "1+1", "(2)", "%4", "X", "K", "-5", "", "%3", "1e308", "0"};
  static const char* const prefixes[] = {"&", "", "0x", "%1", "$", "%3", "5%", "ё", "%2", "%2%3"};
  static const char* const separators[] = {", ", ";", "%2", "", "%3%1", "%"};
  static const char* const perLines[] = {"16", "1", "0", "7", "100", "101", "150", "+", "$20", "-4"};
  std::bernoulli_distribution coin;
  Typed t;
  t.fields.formula = pick(random, formulas);
  t.fields.firstX = pick(random, xs);
  t.fields.lastX = pick(random, xs);
  t.fields.count = pick(random, counts);
  t.fields.k = pick(random, ks);
  t.fields.prefix = pick(random, prefixes);
  t.fields.separator = pick(random, separators);
  t.perLine = pick(random, perLines);
  t.fields.isSigned = coin(random);
  t.fields.byte = coin(random);
  t.fields.hex = coin(random);
  return t;
}

// Every run of the window, made by the table pipeline, leaves the same file,
// values, codes, texts, outcome, failure place and shell calls as the
// elements wired along links; so does the run after it, which reads "%0"
// from the first. The random sets can be many more: ROVENDA_RUN_PATHS=N.
TEST(RunPaths, ThePipelineLeavesWhatTheElementsLeave) {
  Window window;
  Reference reference;
  std::mt19937 random(161226);
  const char* const wanted = std::getenv("ROVENDA_RUN_PATHS");
  const int sets = wanted != nullptr ? std::atoi(wanted) : 400;
  int failures = 0;
  for (int n = 0; n < sets; ++n) {
    Typed t = randomFields(random);
    for (int again = 0; again < 2; ++again) {
      const Seen seen = window.run(t.fields, t.perLine);
      t.fields.perLine = window.perLine();
      ASSERT_EQ(seen, reference.run(t.fields))
          << "formula «" << t.fields.formula << "» first X «" << t.fields.firstX << "» last X «"
          << t.fields.lastX << "» count «" << t.fields.count << "» K «" << t.fields.k
          << "» prefix «" << t.fields.prefix << "» separator «" << t.fields.separator
          << "» per line «" << t.perLine << "» run " << again + 1;
      failures += seen.failure.empty() ? 0 : 1;
    }
  }
  EXPECT_GT(failures, sets / 4) << "many runs fail, some mid-run";
}

}  // namespace
}  // namespace rovenda::test
