#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "elements/tap.h"
#include "schema/main_schema.h"
#include "support/recording_platform.h"
#include "support/virtual_clock.h"

namespace rovenda::test {
namespace {

// The fields of one run as a user would fill them.
struct Fields {
  std::string formula, firstX, lastX, count, k, prefix, separator, perLine;
  bool isSigned = false, word = false, dec = false;
};

// Everything a run leaves behind that a user or a script can see.
struct Seen {
  std::string table;
  std::vector<std::uint64_t> values;  // bits of each formula value
  std::vector<std::int32_t> codes;
  std::string status, error, failurePlace, outcome;
  std::size_t opened = 0, boxes = 0;

  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "table «" << s.table << "» values";
  for (const auto v : s.values) out << " " << std::bit_cast<double>(v);
  out << " codes";
  for (const auto c : s.codes) out << " " << c;
  return out << " status «" << s.status << "» error «" << s.error << "» place " << s.failurePlace
             << " outcome «" << s.outcome << "» opened " << s.opened << " boxes " << s.boxes;
}

// A whole schema in a folder of its own, with taps on the formula values
// and the table codes. `elementsOnly` sends every point through the formula
// text, as when the run's formula cannot be compiled, and every value
// through the range panel and the piece formatter, as when the table coder
// cannot take the run.
class Bench {
 public:
  Bench(const std::string& name, bool elementsOnly)
      : folder_(std::filesystem::temp_directory_path() /
                ("rovenda-paths-" + std::to_string(::getpid()) + "-" + name)),
        path_((std::filesystem::create_directories(folder_), folder_ / "table.txt").string()),
        schema_(clock_, shell_, box_, path_),
        values_(schema_.formula().engine.computed),
        codes_(schema_.tableCodes()) {
    if (elementsOnly) goAroundTheFastPaths();
    values_.onValue = [this](const Value& v) { seen_.values.push_back(std::bit_cast<std::uint64_t>(v.real)); };
    codes_.onValue = [this](const Value& v) { seen_.codes.push_back(v.integer); };
    schema_.startDelivery();
  }
  ~Bench() { std::filesystem::remove_all(folder_); }

  Seen run(const Fields& f) {
    MarkupGroup& markup = schema_.markup();
    schema_.formula().formulaEdit.setText(f.formula);
    schema_.sourceData().firstXEdit.setText(f.firstX);
    schema_.sourceData().lastXEdit.setText(f.lastX);
    schema_.sourceData().countEdit.setText(f.count);
    schema_.sourceData().kEdit.setText(f.k);
    markup.prefixEdit.setText(f.prefix);
    markup.separatorEdit.setText(f.separator);
    markup.countEdit.userEdit(f.perLine, static_cast<int>(f.perLine.size()));
    markup.signCheck.setChecked(f.isSigned);
    (f.word ? markup.rangePanel.wordRadio : markup.rangePanel.byteRadio).select();
    (f.dec ? markup.radixPanel.decRadio : markup.radixPanel.hexRadio).select();
    seen_ = Seen{};
    schema_.formula().calculateButton.click();
    clock_.advance(FormulaGroup::StartDelayMs);
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    seen_.table = table.str();
    seen_.status = schema_.formula().statusLabel.text();
    seen_.error = schema_.formula().errorLabel.text();
    seen_.failurePlace = schema_.formula().engine.failurePlace();
    seen_.outcome = schema_.formula().runOutcome.data(0, emptyRequest).toText();
    seen_.opened = shell_.opened.size();
    seen_.boxes = box_.shown.size();
    return seen_;
  }

  // Links the loop's points straight to the formula text and the markup's
  // values straight to the range panel, as the elements alone would run.
  void goAroundTheFastPaths() {
    FormulaGroup& formula = schema_.formula();
    EventLink& points = formula.pointLoop.onIteration;
    points.connect(formula.xFormatter, 0, points.gate());
    MarkupGroup& markup = schema_.markup();
    EventLink& values = markup.ports().inputEvent(MarkupGroup::AddValue);
    values.connect(markup.rangeContainer, RangePanel::LimitValue, values.gate());
  }

  bool compiled() { return schema_.formula().engine.pointFormulaReady(); }
  bool coded() { return schema_.markup().tableCoder.ready(); }

 private:
  std::filesystem::path folder_;
  std::string path_;
  VirtualClock clock_;
  RecordingShell shell_;
  RecordingMessageBox box_;
  MainSchema schema_;
  Tap values_;
  Tap codes_;
  Seen seen_;
};

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Field texts ordinary and nasty: failures mid-run, syntax errors, "%0",
// placeholders and brackets inside the X fields, odd counts, K as typed.
Fields randomFields(std::mt19937& random) {
  static const char* const formulas[] = {
      "K*sin(X) + K", "X", "EXP(X)", "exp(X)*K", "x*2", "%0+1", "%0*X+1", "1/(X-1)", "ln(3-X)*100",
      "K*X", "MAX(X, 1)", "X XOR K", "sqrt(X)*K", "1+", "(X", "%1", "X*X-K\r\n+X", "", "round(X*K, 3)",
      "(X>1)*(X-1)", "2^X", "K/X", "X + %0", "KX", "X)", "ch(X*50)", "min(X, K, -X)"};
  static const char* const xs[] = {"0", "-1", "(0)", "K/64", "%2", "%4", "1)", "2*pi", "(1", "X",
                                   "%3", "1e3", "%1", "-K", "0.5", "(2)", "%5", "", "%40",
                                   "1%4", "%4.5", "2*%4", "%4e1"};
  static const char* const counts[] = {"256", "5", "2*128", "25.9", " 7", "0", "-3", "abc", "",
                                       "17", "1", "100", "12K", "$10", "300"};
  static const char* const ks[] = {"128", "1+1", "(2)", "%4", "X", "K", "-5", "", "%3", "1e308", "0"};
  static const char* const prefixes[] = {"&", "", "0x", "%1", "$", "%3", "5%", "ё"};
  static const char* const separators[] = {", ", ";", "%2", "", "%3%1", "%"};
  static const char* const perLines[] = {"16", "1", "0", "7", "100"};
  std::bernoulli_distribution coin;
  return Fields{pick(random, formulas), pick(random, xs),         pick(random, xs),
                pick(random, counts),   pick(random, ks),         pick(random, prefixes),
                pick(random, separators), pick(random, perLines), coin(random),
                coin(random),           coin(random)};
}

// Every run, through the compiled formula and the table coder and through
// the formula text and the markup's elements, leaves the same file, values,
// codes, texts and outcome; so does the run after it, which reads "%0" from
// the first.
TEST(RunPaths, TheFastRunAndTheElementRunLeaveTheSameBehind) {
  Bench fast("fast", false);
  Bench text("text", true);
  std::mt19937 random(161226);
  int compiledRuns = 0;
  int codedRuns = 0;
  for (int n = 0; n < 400; ++n) {
    const Fields f = randomFields(random);
    for (int again = 0; again < 2; ++again) {
      const Seen reference = text.run(f);
      ASSERT_EQ(fast.run(f), reference)
          << "formula «" << f.formula << "» first X «" << f.firstX << "» last X «" << f.lastX
          << "» count «" << f.count << "» K «" << f.k << "» run " << again + 1;
      compiledRuns += fast.compiled() ? 1 : 0;
      codedRuns += fast.coded() ? 1 : 0;
    }
  }
  EXPECT_GT(compiledRuns, 200) << "most runs take the compiled formula";
  EXPECT_GT(codedRuns, 400) << "most runs take the table coder";
  EXPECT_LT(codedRuns, 800) << "a prefix with a placeholder keeps a run on the elements";
}

TEST(RunPaths, TheDefaultRunIsFastAndAFieldThatIsNotStaysOnTheElements) {
  Bench fast("default", false);
  Fields f{"K*sin(X) + K", "0", "2*pi", "256", "128", "&", ", ", "16"};
  EXPECT_EQ(fast.run(f).table.size(), 1314u);
  EXPECT_TRUE(fast.compiled());
  EXPECT_TRUE(fast.coded());
  f.firstX = "%4*0";  // the point's number outside its brackets
  EXPECT_EQ(fast.run(f).table.size(), 1314u);
  EXPECT_FALSE(fast.compiled());
  f.prefix = "%3";  // a placeholder for the formatter, unless a digit follows
  EXPECT_EQ(fast.run(f).table.substr(0, 12), "%380, %383, ");
  EXPECT_FALSE(fast.coded());
}

}  // namespace
}  // namespace rovenda::test
