#include "engine/evaluator.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/builtins.h"
#include "engine/formula_error.h"
#include "engine/literal.h"
#include "engine/numeric.h"
#include "engine/scanner.h"

namespace rovenda {
namespace {

[[noreturn]] void failSyntax() { throw FormulaError(ErrorKind::Syntax); }

bool compare(Op relation, double a, double b) {
  switch (relation) {
    case Op::Equal: return a == b;
    case Op::NotEqual: return a != b;
    case Op::Less: return a < b;
    case Op::Greater: return a > b;
    case Op::LessEqual: return a <= b;
    default: return a >= b;
  }
}

// The binary operators of the levels, applied to their two operands; those
// of sums and terms, met most often, inlined where they are used.

double logical(Op op, double a, double b) {
  const bool left = a != 0.0;
  const bool right = b != 0.0;
  const bool result = op == Op::And ? left && right : op == Op::Or ? left || right : left != right;
  return result ? 1.0 : 0.0;
}

[[gnu::always_inline]] inline double added(Op op, double a, double b) {
  return finite(op == Op::Plus ? a + b : a - b);
}

[[gnu::always_inline]] inline double multiplied(Op op, double a, double b) {
  switch (op) {
    case Op::Times: return finite(a * b);
    case Op::Divide: return finite(a / b);
    case Op::IntDivide: return static_cast<double>(integerDivide(roundToInt64(a), roundToInt64(b)));
    default: return static_cast<double>(integerRemainder(roundToInt64(a), roundToInt64(b)));
  }
}

double raised(Op, double a, double b) { return power(a, b); }

double bitwise(Op op, double a, double b) {
  return static_cast<double>(combineBits(op, roundToInt64(a), roundToInt64(b)));
}

// Digits of an argument reference, held just above any argument count.
int argumentNumber(std::string_view digits) {
  constexpr int kHeld = 1'000'000'000;
  int n = 0;
  for (const char c : digits) n = n > kHeld / 10 ? kHeld : n * 10 + (c - '0');
  return n;
}

// A hexadecimal number wraps at 32 bits and is read as a signed integer.
double hexValue(std::string_view digits) {
  std::uint32_t v = 0;
  for (const char c : digits) {
    const unsigned d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    v = v * 16u + d;
  }
  return static_cast<std::int32_t>(v);
}

class Evaluator {
 public:
  Evaluator(std::string_view formula, FormulaHost& host)
      : scan_(formula),
        host_(host),
        argCount_(host.argCount()),
        nameArg_(host.nameArg()),
        angleFactor_(host.angleFactor()) {}

  double run();
  int place() const { return scan_.place(); }

 private:
  // Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(int& depth) : depth_(++depth) {
      if (depth_ > kMaxNesting) failCalculation();
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  const Token& token() const { return scan_.token(); }
  void next() { scan_.next(); }
  void expect(Op symbol) const {
    if (!token().is(symbol)) failSyntax();
  }
  // The current token's operator when it is one of the binary operators
  // from `first` to `last`, else Op::None. Testing first for any binary
  // operator lets a closing bracket, a comma or the end, which end every
  // level at once, be told apart once.
  Op operatorIn(Op first, Op last) const {
    const Op op = token().op;
    return isBinary(op) && within(op, first, last) ? op : Op::None;
  }

  // level := operand { operator operand }, the operators from `first` to
  // `last`, folded from the left by Combine; the first operand negated for
  // `negateFirst`.
  template <double (Evaluator::*Operand)(), double (*Combine)(Op, double, double)>
  [[gnu::always_inline]] inline double foldLeft(Op first, Op last, bool negateFirst = false);
  // An operand level called out of line: for the operands behind an
  // operator, so that each level is inlined for its first operand only.
  template <double (Evaluator::*Operand)()>
  [[gnu::noinline]] double parseApart();

  // The levels from a bracket's content down to the next bracket are
  // inlined into parseLogic, so that a bracket costs one call.
  double parseLogic();
  [[gnu::always_inline]] inline double parseRelation();
  double parseChain(double first);
  [[gnu::always_inline]] inline double parseSum();
  [[gnu::always_inline]] inline double parseTerm();
  [[gnu::always_inline]] inline double parsePower();
  [[gnu::always_inline]] inline double parseBits();
  [[gnu::always_inline]] inline double parseFactor();
  [[gnu::always_inline]] inline double parseOperand();
  [[gnu::always_inline]] inline double parseNumber();
  [[gnu::always_inline]] inline double parseBracket();
  double parseArgument();
  double parseIndexed(int n);
  double parseCalledArgument(int n);
  double parseName();
  double parseBuiltin(Builtin f);
  double parseExtremum(Builtin f, double first);
  double parseUnknownName();
  std::vector<double> parseValueList();

  Scanner scan_;
  FormulaHost& host_;
  const int argCount_;
  const int nameArg_;
  const double angleFactor_;
  int depth_ = -1;  // the formula as a whole is level 0
};

double Evaluator::run() {
  const double v = parseLogic();
  if (!scan_.atEnd()) failSyntax();
  return v;
}

template <double (Evaluator::*Operand)(), double (*Combine)(Op, double, double)>
double Evaluator::foldLeft(Op first, Op last, bool negateFirst) {
  double v = (this->*Operand)();
  if (negateFirst) v = -v;
  for (Op op = operatorIn(first, last); op != Op::None; op = operatorIn(first, last)) {
    next();
    v = Combine(op, v, parseApart<Operand>());
  }
  return v;
}

template <double (Evaluator::*Operand)()>
double Evaluator::parseApart() {
  return (this->*Operand)();
}

// logic := relation { ("and" | "or" | "xor") relation }
double Evaluator::parseLogic() {
  const Nesting nesting(depth_);
  next();
  return foldLeft<&Evaluator::parseRelation, logical>(Op::And, Op::Xor);
}

// relation := ["not"] sum [chain]
double Evaluator::parseRelation() {
  const bool negate = token().is(Op::Not);
  if (negate) next();
  double v = parseSum();
  if (within(token().op, Op::Equal, Op::GreaterEqual)) v = parseChain(v);
  if (negate) return v == 0.0 ? 1.0 : 0.0;
  return v;
}

// chain := ("=" | "<>" | "<" | "<=" | ">" | ">=") sum { (...) sum }, behind
// its first sum: 1 when every comparison holds, else 0
double Evaluator::parseChain(double first) {
  double left = first;
  double v = 1.0;
  for (Op relation = token().op; within(relation, Op::Equal, Op::GreaterEqual); relation = token().op) {
    next();
    const double right = parseSum();
    if (!compare(relation, left, right)) v = 0.0;
    left = right;
  }
  return v;
}

// sum := ["-" | "+"] term { ("+" | "-") term }
double Evaluator::parseSum() {
  const Op sign = operatorIn(Op::Plus, Op::Minus);
  if (sign != Op::None) next();
  return foldLeft<&Evaluator::parseTerm, added>(Op::Plus, Op::Minus, sign == Op::Minus);
}

// term := power { ("*" | "/" | "div" | "mod") power }
double Evaluator::parseTerm() {
  return foldLeft<&Evaluator::parsePower, multiplied>(Op::Times, Op::Modulo);
}

// power := bits { "^" bits }
double Evaluator::parsePower() {
  return foldLeft<&Evaluator::parseBits, raised>(Op::Power, Op::Power);
}

// bits := factor { ("!" | "&" | "|" | "<<" | ">>") factor }
double Evaluator::parseBits() {
  return foldLeft<&Evaluator::parseFactor, bitwise>(Op::BitXor, Op::ShiftRight);
}

// factor := ["~"] operand
double Evaluator::parseFactor() {
  const bool complement = token().is(Op::Complement);
  if (complement) next();
  const double v = parseOperand();
  return complement ? static_cast<double>(~roundToInt64(v)) : v;
}

// operand := "(" logic ")" | number | name | argument
double Evaluator::parseOperand() {
  // Brackets are the most frequent operands; any other symbol, a relation,
  // a bitwise operator or no token fails in parseBracket.
  const TokenKind kind = token().kind;
  if (kind != TokenKind::Symbol) {
    if (kind == TokenKind::IntNumber || kind == TokenKind::RealNumber || kind == TokenKind::HexNumber) {
      return parseNumber();
    }
    if (kind == TokenKind::Name) return parseName();
    if (kind == TokenKind::ArgRef) return parseArgument();
  }
  return parseBracket();
}

// number := decimal | hexadecimal
double Evaluator::parseNumber() {
  const Token& t = token();
  double v = 0.0;
  switch (t.kind) {
    case TokenKind::IntNumber: v = finite(integerLiteralToReal(t.text, t.digits)); break;
    case TokenKind::RealNumber: v = finite(decimalLiteralToReal(t.text)); break;
    default: v = hexValue(t.text);
  }
  next();
  return v;
}

// bracket := "(" logic ")"; one that holds just an integer, as every text
// put into the X expression of a run is, is read without the descent
double Evaluator::parseBracket() {
  expect(Op::Open);
  double v = 0.0;
  if (depth_ >= kMaxNesting || !scan_.bracketedInteger(v)) v = parseLogic();
  expect(Op::Close);
  next();
  return v;
}

// argument := "%" digits [ "[" logic ["," logic] "]" | "(" list ]
double Evaluator::parseArgument() {
  const int n = argumentNumber(token().text);
  if (n == 0) {
    next();
    return finite(host_.previousResult());
  }
  if (n > argCount_ || n == nameArg_) failSyntax();
  next();
  if (token().is(Op::OpenIndex)) return parseIndexed(n);
  if (token().is(Op::Open)) return parseCalledArgument(n);
  return finite(host_.readArg(n));
}

// indexed := "[" logic "]" | "[" logic "," logic "]"
double Evaluator::parseIndexed(int n) {
  const double i = parseLogic();
  double v = 0.0;
  if (!token().is(Op::Comma)) {
    const FormulaHost::Table array = host_.findArray(n);
    if (array == nullptr) failCalculation();
    expect(Op::CloseIndex);
    v = host_.arrayItem(array, i);
  } else {
    const FormulaHost::Table matrix = host_.findMatrix(n);
    if (matrix == nullptr) failCalculation();
    const double j = parseLogic();
    expect(Op::CloseIndex);
    v = host_.matrixItem(matrix, low32(roundToInt64(i)), low32(roundToInt64(j)));
  }
  next();
  return finite(v);
}

// called := "(" list
double Evaluator::parseCalledArgument(int n) {
  const std::vector<double> values = parseValueList();
  const double v = finite(host_.callArg(n, values));
  next();
  return v;
}

// name := "pi" | "e" | builtin | unknown
double Evaluator::parseName() {
  const std::uint64_t word = token().word;
  if (word == kWordPi || word == kWordE) {
    next();
    return word == kWordPi ? kPi : kE;
  }
  if (const auto builtin = findBuiltin(word)) {
    const double v = parseBuiltin(*builtin);
    next();
    return v;
  }
  return parseUnknownName();
}

// builtin := name "(" logic ["," logic {"," logic}] ")", as many as it takes
double Evaluator::parseBuiltin(Builtin f) {
  const Arity arity = arityOf(f);
  if (arity == Arity::Reserved) failSyntax();
  next();
  expect(Op::Open);
  const double a = parseLogic();
  double v = 0.0;
  if (arity == Arity::One) {
    v = unaryFunction(f, a, angleFactor_);
  } else if (arity == Arity::OneOrStep) {
    const double step = token().is(Op::Comma) ? parseLogic() : 1.0;
    v = steppedFunction(f, a, step);
  } else if (arity == Arity::Two) {
    expect(Op::Comma);
    const double s = parseLogic();
    v = binaryFunction(f, a, s, angleFactor_);
  } else {
    v = parseExtremum(f, a);
  }
  expect(Op::Close);
  return v;
}

// extremum := "," logic {"," logic}, folded into the smallest or largest
double Evaluator::parseExtremum(Builtin f, double first) {
  expect(Op::Comma);
  double v = first;
  do {
    const double s = parseLogic();
    if (f == Builtin::Min ? v > s : v < s) v = s;
  } while (token().is(Op::Comma));
  return v;
}

// unknown := name ["(" list], resolved through the host
double Evaluator::parseUnknownName() {
  if (nameArg_ < 1 || nameArg_ > argCount_) failSyntax();
  const Token name = token();
  next();
  std::vector<double> values;
  if (token().is(Op::Open)) {
    values = parseValueList();
    next();
  }
  const std::optional<double> v = host_.resolveName(name.text, values);
  if (!v) {
    scan_.restore(name);
    failSyntax();
  }
  return finite(*v);
}

// list := logic {"," logic} ")"
std::vector<double> Evaluator::parseValueList() {
  std::vector<double> values{parseLogic()};
  while (token().is(Op::Comma)) values.push_back(parseLogic());
  expect(Op::Close);
  return values;
}

}  // namespace

double evaluate(std::string_view formula, FormulaHost& host) {
  if (formula.empty() || formula.back() != kEndMarker) {
    throw std::invalid_argument("formula text without its end marker");
  }
  if (formula.size() > static_cast<std::size_t>(kMaxFormulaLength) + 1) {
    throw FormulaError(ErrorKind::Syntax, 0);
  }
  Evaluator evaluator(formula, host);
  try {
    return evaluator.run();
  } catch (const FormulaError& error) {
    throw FormulaError(error.kind(), evaluator.place());
  } catch (const std::exception&) {
    throw FormulaError(ErrorKind::Calculation, evaluator.place());
  }
}

}  // namespace rovenda
