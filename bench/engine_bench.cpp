// The default run's formula evaluated at its 256 points by our engine and
// by muparser, in one run, two ways: one-shot, each point's text read and
// evaluated from scratch (muparser: SetExpr + Eval), and compiled once, then
// run per point (muparser: the point a variable, Eval per point). The closing
// table gives the time per evaluation and the ratio muparser / ours.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/cp1251.h"
#include "engine/formula_host.h"
#include "engine/point_formula.h"
#include "engine/program.h"
#include "engine/token.h"
#include "support/evaluator.h"
#include "support/reference/math_parse.h"
#include "table/substitution.h"

namespace {

using rovenda::Value;

constexpr int kPoints = 256;

// The default run's formula with X and K written in, the point's number
// written `point`.
std::string runText(const std::string& point) {
  return rovenda::table::pointText(rovenda::table::Fields{}, point);
}

// The texts of the 256 points, UTF-8.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> r;
    for (int i = 0; i < kPoints; ++i) r.push_back(runText(std::to_string(i)));
    return r;
  }();
  return t;
}

// A text as the engine takes it: Windows-1251 with the end marker.
std::string engineText(const std::string& text) {
  return rovenda::utf8ToCp1251(text) + rovenda::kEndMarker;
}

const std::vector<std::string>& engineTexts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> r;
    for (const std::string& s : texts()) r.push_back(engineText(s));
    return r;
  }();
  return t;
}

[[noreturn]] void giveUp(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::exit(1);
}

// The run's formula with the point's number as a slot, found as the formula
// group finds it: from the texts for the points 0 and 1.
const rovenda::PointFormula& pointFormula() {
  static const rovenda::PointFormula formula = [] {
    auto found =
        rovenda::PointFormula::fromSamples(engineText(runText("0")), engineText(runText("1")));
    if (!found) giveUp("the default run's formula has no point slots");
    return *found;
  }();
  return formula;
}

mu::Parser makeMuParser() {
  mu::Parser p;
  p.DefineConst("pi", 3.141592653589793);
  return p;
}

// Each way of evaluating the formula at point i is a class with at(i); none
// may be copied or moved once made (links and variables point into it).

class MuParserOneShot {
 public:
  double at(std::size_t i) {
    parser_.SetExpr(texts()[i]);
    return parser_.Eval();
  }

 private:
  mu::Parser parser_ = makeMuParser();
};

// muparser as it is meant to be used for many points: the run's text with
// the point a variable, set once; bytecode evaluated per point.
class MuParserBytecode {
 public:
  MuParserBytecode() {
    parser_.DefineVar("i", &point_);
    parser_.SetExpr(runText("i"));
  }
  MuParserBytecode(const MuParserBytecode&) = delete;
  double at(std::size_t i) {
    point_ = static_cast<double>(i);
    return parser_.Eval();
  }

 private:
  mu::Parser parser_ = makeMuParser();
  double point_ = 0.0;
};

class EngineOneShot {
 public:
  double at(std::size_t i) { return rovenda::evaluate(texts_[i], host_); }

 private:
  const std::vector<std::string>& texts_ = engineTexts();
  rovenda::StandaloneHost host_;
};

// The formula compiled once with the point as a slot, run per point.
class EngineProgram {
 public:
  double at(std::size_t i) { return rovenda::run(program_, host_, static_cast<double>(i)); }

 private:
  rovenda::StandaloneHost host_;
  rovenda::Program program_ =
      rovenda::compile(pointFormula().text(), host_, pointFormula().numberPlaces());
};

// The same program run as the formula element runs it: values worked out
// in blocks of points, the block of the point asked for kept.
class EnginePointProgram {
 public:
  double at(std::size_t i) { return program_.valueAt(host_, static_cast<std::int32_t>(i)); }

 private:
  rovenda::StandaloneHost host_;
  rovenda::PointProgram program_{pointFormula(), host_};
};

// The formula element, its value going out on Computed into `last`.
class FormulaElement : public rovenda::Element {
 public:
  FormulaElement() { element_.computed.connect(*this, 0); }
  FormulaElement(const FormulaElement&) = delete;
  void input(int, const Value& value) override { last_ = value.real; }

 protected:
  struct NoBox : rovenda::MessageBox {
    void show(const std::string&, const std::string&) override {}
  } box_;
  rovenda::MathParse element_{box_, rovenda::MathParse::Settings{}};
  double last_ = 0.0;
};

// As the formula element of the reference run drives it: each point's UTF-8
// text set, then one calculation.
class MathParseOneShot : public FormulaElement {
 public:
  MathParseOneShot() {
    for (const std::string& s : texts()) formulas_.push_back(Value::ofString(s));
  }
  double at(std::size_t i) {
    element_.setFormula(formulas_[i]);
    element_.calculate(none_);
    return last_;
  }

 private:
  std::vector<Value> formulas_;
  const Value none_;
};

template <class Way>
void atEveryPoint(benchmark::State& state) {
  Way way;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(way.at(i++ % kPoints));
  state.SetItemsProcessed(state.iterations());
}

template <class Way>
std::vector<double> valuesOf() {
  Way way;
  std::vector<double> values;
  for (int i = 0; i < kPoints; ++i) values.push_back(way.at(static_cast<std::size_t>(i)));
  return values;
}

struct Way {
  const char* name;
  void (*bench)(benchmark::State&);
  std::vector<double> (*values)();
};

template <class W>
Way way(const char* name) {
  return {name, atEveryPoint<W>, valuesOf<W>};
}

// muparser and ours, each used the same way.
struct Pairing {
  const char* title;
  Way peer;
  std::vector<Way> ours;
};

const std::vector<Pairing>& pairings() {
  static const std::vector<Pairing> p = {
      {"one-shot: each point's text",
       way<MuParserOneShot>("MuParserOneShot"),
       {way<EngineOneShot>("EngineOneShot"), way<MathParseOneShot>("MathParseOneShot")}},
      {"compiled once, run per point",
       way<MuParserBytecode>("MuParserBytecode"),
       {way<EngineProgram>("EngineProgram"), way<EnginePointProgram>("EnginePointProgram")}},
  };
  return p;
}

// Before the times mean anything: each of our ways gives the one-pass
// evaluator's value bit for bit, and muparser's within 1e-9, at every point.
// Prints the points where each differs; gives their total.
int countDisagreements() {
  const std::vector<double> reference = valuesOf<EngineOneShot>();
  int total = 0;
  std::printf("points of the default run: %d; points differing from muparser / from evaluate():\n",
              kPoints);
  for (const Pairing& pairing : pairings()) {
    const std::vector<double> peer = pairing.peer.values();
    for (const Way& w : pairing.ours) {
      const std::vector<double> ours = w.values();
      int fromPeer = 0;
      int fromReference = 0;
      for (int i = 0; i < kPoints; ++i) {
        fromPeer += std::fabs(ours[i] - peer[i]) > 1e-9 ? 1 : 0;
        fromReference += ours[i] != reference[i] ? 1 : 0;
      }
      std::printf("  %-24s %d / %d\n", w.name, fromPeer, fromReference);
      total += fromPeer + fromReference;
    }
  }
  return total;
}

// The console report, then a table of the time per evaluation and the ratio
// of muparser's time to each of ours, way by way.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps each benchmark's CPU time per evaluation; with repetitions, the median.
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
    std::printf("\n%-30s %16s %16s\n", "evaluation", "CPU ns per value", "muparser / this");
    for (const Pairing& pairing : pairings()) {
      std::printf("%s\n", pairing.title);
      const auto peer = nanoseconds_.find(pairing.peer.name);
      printLine(pairing.peer.name, nullptr);
      for (const Way& w : pairing.ours)
        printLine(w.name, peer == nanoseconds_.end() ? nullptr : &peer->second);
    }
  }

 private:
  void printLine(const char* name, const double* peer) const {
    const auto found = nanoseconds_.find(name);
    if (found == nanoseconds_.end()) return;
    std::printf("  %-28s %16.1f", name, found->second);
    if (peer != nullptr) std::printf(" %15.2fx", *peer / found->second);
    std::printf("\n");
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int disagreements = countDisagreements();
  for (const Pairing& pairing : pairings()) {
    benchmark::RegisterBenchmark(pairing.peer.name, pairing.peer.bench);
    for (const Way& w : pairing.ours) benchmark::RegisterBenchmark(w.name, w.bench);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return disagreements == 0 ? 0 : 1;
}
