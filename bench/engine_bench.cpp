// One-shot evaluation of the formula texts of the default run, by our
// engine and by muparser (SetExpr + Eval for every text), in one run; the
// closing table gives the time per evaluation and how many times faster we are.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "elements/math_parse.h"
#include "engine/cp1251.h"
#include "engine/evaluator.h"
#include "engine/formula_host.h"
#include "engine/token.h"

namespace {

using rovenda::Value;

constexpr int kPoints = 256;
constexpr const char* kMuParser = "MuParserOneShot";

// «K*sin(X) + K» with X and K replaced as the formula group replaces them for
// point i of the default run (first X 0, last X 2*pi, 256 values, K 128).
std::vector<std::string> defaultRunTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < kPoints; ++i) {
    const std::string n = std::to_string(i);
    const std::string x = "((1-(" + n + ")/(256))*(0)+((" + n + ")/(256))*(2*pi))";
    texts.push_back("128*sin(" + x + ") + 128");
  }
  return texts;
}

const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = defaultRunTexts();
  return t;
}

// The texts as the engine takes them: Windows-1251 with the end marker.
const std::vector<std::string>& engineTexts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> r;
    for (const std::string& s : texts()) r.push_back(rovenda::utf8ToCp1251(s) + rovenda::kEndMarker);
    return r;
  }();
  return t;
}

mu::Parser makeMuParser() {
  mu::Parser p;
  p.DefineConst("pi", 3.141592653589793);
  return p;
}

void MuParserOneShot(benchmark::State& state) {
  mu::Parser parser = makeMuParser();
  std::size_t i = 0;
  for (auto _ : state) {
    parser.SetExpr(texts()[i++ % kPoints]);
    benchmark::DoNotOptimize(parser.Eval());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MuParserOneShot);

void EngineOneShot(benchmark::State& state) {
  rovenda::StandaloneHost host;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rovenda::evaluate(engineTexts()[i++ % kPoints], host));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EngineOneShot);

// Through the formula element as the formula group drives it: the UTF-8
// text set, then one calculation whose value goes out on Computed.
class Keep : public rovenda::Element {
 public:
  void input(int, const Value& value) override { last = value.real; }
  double last = 0.0;
};

void MathParseOneShot(benchmark::State& state) {
  struct NoBox : rovenda::MessageBox {
    void show(const std::string&, const std::string&) override {}
  } box;
  rovenda::MathParse element(box, rovenda::MathParse::Settings{});
  Keep keep;
  element.computed.connect(keep, 0);
  std::vector<Value> formulas;
  for (const std::string& s : texts()) formulas.push_back(Value::ofString(s));
  const Value none;
  std::size_t i = 0;
  for (auto _ : state) {
    element.setFormula(formulas[i++ % kPoints]);
    element.calculate(none);
    benchmark::DoNotOptimize(keep.last);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MathParseOneShot);

// Both engines must agree on every text before their times mean anything.
int countDisagreements() {
  mu::Parser parser = makeMuParser();
  rovenda::StandaloneHost host;
  int disagreements = 0;
  for (int i = 0; i < kPoints; ++i) {
    parser.SetExpr(texts()[i]);
    const double theirs = parser.Eval();
    const double ours = rovenda::evaluate(engineTexts()[i], host);
    if (std::fabs(theirs - ours) > 1e-9) ++disagreements;
  }
  return disagreements;
}

// The console report, then a table of the time per evaluation and the ratio
// of muparser's time to each of ours.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each benchmark's CPU time per text; with repetitions, the median.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto peer = nanoseconds_.find(kMuParser);
    std::printf("\n%-20s %14s %16s\n", "one-shot evaluation", "CPU ns per text", "muparser / this");
    for (const auto& [name, ns] : nanoseconds_) {
      if (peer == nanoseconds_.end()) {
        std::printf("%-20s %14.1f %16s\n", name.c_str(), ns, "-");
      } else {
        std::printf("%-20s %14.1f %15.1fx\n", name.c_str(), ns, peer->second / ns);
      }
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int disagreements = countDisagreements();
  std::printf("texts of the default run: %d, values differing from muparser's: %d\n", kPoints,
              disagreements);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return disagreements == 0 ? 0 : 1;
}
