/*
 * Evaluates a formula in a single pass by plugging a computing backend into the shared parser:
 * each parser callback returns the finished double at once, and each host query happens as soon as
 * the parser reaches it. Values taken from the host through previousResult, readArg, callArg and
 * resolveName go through finite, and a missing table fails as a calculation error. evaluate checks
 * the text, runs the parser and throws any failure again with the scanner's current place and the
 * start recorded by the backend.
 */
#include "support/evaluator.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/builtins.h"
#include "engine/formula_error.h"
#include "engine/numeric.h"
#include "engine/operations.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "engine/scanner.h"

namespace rovenda {
namespace {

using namespace operations;

// The parser's backend that computes every value as soon as its operands
// are known, asking the host at once.
class OnePass {
 public:
  using Value = double;
  using Table = FormulaHost::Table;
  using List = std::vector<double>;
  // This carries a chain of comparisons such as 1 < 2 < 1: left is the latest right operand, and
  // holds keeps the first link's result until a later link is false, when it becomes 0.
  struct Chain {
    double left;
    double holds;
  };

  // The angle factor is read from the host once here, so every trigonometric call in this
  // evaluation uses the same factor.
  OnePass(Scanner& scan, FormulaHost& host)
      : scan_(scan), host_(host), angleFactor_(host.angleFactor()) {}

  // The parser records here where each operation's text begins, and evaluate puts the last
  // recorded place into the FormulaError it throws.
  void startAt(int place) { start_ = place; }
  int start() const { return start_; }
  double constant(double v) const { return v; }
  double number(const Token& t) const { return literalValue(t); }
  double previousResult() const { return finite(host_.previousResult()); }
  double readArg(int n) { return finite(host_.readArg(n)); }

  Table findArray(int n) { return present(host_.findArray(n)); }
  double arrayItem(Table array, double i) { return host_.arrayItem(array, i); }
  Table findMatrix(int n) { return present(host_.findMatrix(n)); }
  double matrixItem(Table matrix, double i, double j) {
    // Each index is passed through roundToInt64 and then low32 so that it fits the host's int32
    // row and column parameters.
    return host_.matrixItem(matrix, low32(roundToInt64(i)), low32(roundToInt64(j)));
  }
  double checked(double v) const { return finite(v); }

  List list() const { return {}; }
  void append(List& values, double v) const { values.push_back(v); }
  double callArg(int n, const List& values) { return finite(host_.callArg(n, values)); }
  double resolveName(const Token& name, const List& values) {
    const std::optional<double> v = host_.resolveName(name.text, values);
    if (!v) {
      // Moving the scanner back to the name makes the failure's place the name itself rather than
      // the token after its arguments.
      scan_.restore(name);
      failSyntax();
    }
    return finite(*v);
  }

  double negate(double v) const { return -v; }
  double logicalNot(double v) const { return negated(v); }
  double complement(double v) const { return complemented(v); }

  // The level is chosen at compile time, so each level's call site compiles to a single direct
  // call.
  template <Level L>
  [[gnu::always_inline]] double combine(Op op, double a, double b) const {
    if constexpr (L == Level::Logic) return combined(op, a, b);
    if constexpr (L == Level::Sum) return added(op, a, b);
    if constexpr (L == Level::Term) return multiplied(op, a, b);
    if constexpr (L == Level::Power) return raised(op, a, b);
    if constexpr (L == Level::Bits) return bitwise(op, a, b);
  }
  double compare(Op relation, double a, double b) const { return combined(relation, a, b); }
  // For 1 < 2 < 1, beginChain gives {2, result of 1 < 2}; chainStep then finds 2 < 1 false and
  // sets holds to 0, which endChain returns. Later links are still compared, and their operands
  // are still evaluated.
  Chain beginChain(Op relation, double a, double b) const { return {b, combined(relation, a, b)}; }
  void chainStep(Chain& chain, Op relation, double b) const {
    if (combined(relation, chain.left, b) == 0.0) chain.holds = 0.0;
    chain.left = b;
  }
  double endChain(const Chain& chain) const { return chain.holds; }

  double unary(Builtin f, double a) const { return unaryFunction(f, a, angleFactor_); }
  double stepped(Builtin f, double a, double step) const { return steppedFunction(f, a, step); }
  double binaryFunction(Builtin f, double a, double s) const {
    return rovenda::binaryFunction(f, a, s, angleFactor_);
  }
  double extremum(Builtin f, double v, double s) const {
    return operations::extremum(f == Builtin::Min, v, s);
  }

 private:
  // A null table from the host means the array or matrix number is unknown, which is a calculation
  // failure, not a syntax failure.
  static Table present(Table table) {
    if (table == nullptr) failCalculation();
    return table;
  }

  Scanner& scan_;
  FormulaHost& host_;
  const double angleFactor_;
  int start_ = FormulaError::Unplaced;
};

}  // namespace

double evaluate(std::string_view formula, FormulaHost& host) {
  checkFormulaText(formula);
  Scanner scan(formula);
  OnePass backend(scan, host);
  Parser<OnePass> parser(scan, backend, host.argCount(), host.nameArg());
  try {
    return parser.run();
  } catch (const FormulaError& error) {
    // Only the kind of a FormulaError is kept; its place and start are replaced by the scanner's
    // place when the failure arose and the backend's recorded start.
    throw FormulaError(error.kind(), scan.place(), backend.start());
  } catch (const std::exception&) {
    // Any other exception from the host or the arithmetic becomes a Calculation failure at the
    // same place.
    throw FormulaError(ErrorKind::Calculation, scan.place(), backend.start());
  }
}

}  // namespace rovenda
