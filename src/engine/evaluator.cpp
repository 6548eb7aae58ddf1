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

bool compare(char relation, double a, double b) {
  switch (relation) {
    case '=': return a == b;
    case '#': return a != b;
    case '<': return a < b;
    case '>': return a > b;
    case '{': return a <= b;
    default: return a >= b;
  }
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
  int place() const { return token().start; }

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
  void expect(char symbol) const {
    if (!token().isSymbol(symbol)) failSyntax();
  }
  std::uint64_t logicWord() const;
  char termOperator() const;

  double parseLogic();
  double parseRelation();
  double parseSum();
  double parseTerm();
  double parsePower();
  double parseBits();
  double parseFactor();
  double parseOperand();
  double parseNumber();
  double parseBracket();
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

std::uint64_t Evaluator::logicWord() const {
  const Token& t = token();
  const bool logic = t.isWord(kWordAnd) || t.isWord(kWordOr) || t.isWord(kWordXor);
  return logic ? t.word : 0;
}

char Evaluator::termOperator() const {
  const Token& t = token();
  if (t.isSymbol('*') || t.isSymbol('/')) return t.op;
  if (t.isWord(kWordDiv)) return 'd';
  if (t.isWord(kWordMod)) return 'm';
  return 0;
}

// logic := relation { ("and" | "or" | "xor") relation }
double Evaluator::parseLogic() {
  const Nesting nesting(depth_);
  double v = parseRelation();
  for (std::uint64_t op = logicWord(); op != 0; op = logicWord()) {
    const bool left = v != 0.0;
    const bool right = parseRelation() != 0.0;
    const bool result = op == kWordAnd ? left && right : op == kWordOr ? left || right : left != right;
    v = result ? 1.0 : 0.0;
  }
  return v;
}

// relation := ["not"] sum { ("=" | "<>" | "<" | "<=" | ">" | ">=") sum }
double Evaluator::parseRelation() {
  next();
  const bool negate = token().isWord(kWordNot);
  if (negate) next();
  double v = parseSum();
  if (token().kind == TokenKind::Relation) {
    double left = v;
    v = 1.0;
    while (token().kind == TokenKind::Relation) {
      const char relation = token().op;
      next();
      const double right = parseSum();
      if (!compare(relation, left, right)) v = 0.0;
      left = right;
    }
  }
  if (negate) return v == 0.0 ? 1.0 : 0.0;
  return v;
}

// sum := ["-" | "+"] term { ("+" | "-") term }
double Evaluator::parseSum() {
  const bool negative = token().isSymbol('-');
  if (negative || token().isSymbol('+')) next();
  double v = parseTerm();
  if (negative) v = -v;
  while (token().isSymbol('+') || token().isSymbol('-')) {
    const bool add = token().op == '+';
    next();
    const double right = parseTerm();
    v = finite(add ? v + right : v - right);
  }
  return v;
}

// term := power { ("*" | "/" | "div" | "mod") power }
double Evaluator::parseTerm() {
  double v = parsePower();
  for (char op = termOperator(); op != 0; op = termOperator()) {
    next();
    const double right = parsePower();
    switch (op) {
      case '*': v = finite(v * right); break;
      case '/': v = finite(v / right); break;
      case 'd': v = static_cast<double>(integerDivide(roundToInt64(v), roundToInt64(right))); break;
      default: v = static_cast<double>(integerRemainder(roundToInt64(v), roundToInt64(right)));
    }
  }
  return v;
}

// power := bits { "^" bits }
double Evaluator::parsePower() {
  double v = parseBits();
  while (token().isSymbol('^')) {
    next();
    v = power(v, parseBits());
  }
  return v;
}

// bits := factor { ("!" | "&" | "|" | "<<" | ">>") factor }
double Evaluator::parseBits() {
  double v = parseFactor();
  while (token().kind == TokenKind::BitOp) {
    const char op = token().op;
    next();
    const double right = parseFactor();
    v = static_cast<double>(combineBits(op, roundToInt64(v), roundToInt64(right)));
  }
  return v;
}

// factor := ["~"] operand
double Evaluator::parseFactor() {
  const bool complement = token().isSymbol('~');
  if (complement) next();
  const double v = parseOperand();
  return complement ? static_cast<double>(~roundToInt64(v)) : v;
}

// operand := argument | "(" logic ")" | name | number
double Evaluator::parseOperand() {
  switch (token().kind) {
    case TokenKind::ArgRef: return parseArgument();
    case TokenKind::Name: return parseName();
    case TokenKind::IntNumber:
    case TokenKind::RealNumber:
    case TokenKind::HexNumber: return parseNumber();
    default: return parseBracket();
  }
}

// number := decimal | hexadecimal
double Evaluator::parseNumber() {
  const Token& t = token();
  const double v = t.kind == TokenKind::HexNumber ? hexValue(t.text)
                                                  : finite(decimalLiteralToReal(t.text));
  next();
  return v;
}

// bracket := "(" logic ")"
double Evaluator::parseBracket() {
  expect('(');
  const double v = parseLogic();
  expect(')');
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
  if (token().isSymbol('[')) return parseIndexed(n);
  if (token().isSymbol('(')) return parseCalledArgument(n);
  return finite(host_.readArg(n));
}

// indexed := "[" logic "]" | "[" logic "," logic "]"
double Evaluator::parseIndexed(int n) {
  const double i = parseLogic();
  double v = 0.0;
  if (!token().isSymbol(',')) {
    const FormulaHost::Table array = host_.findArray(n);
    if (array == nullptr) failCalculation();
    expect(']');
    v = host_.arrayItem(array, i);
  } else {
    const FormulaHost::Table matrix = host_.findMatrix(n);
    if (matrix == nullptr) failCalculation();
    const double j = parseLogic();
    expect(']');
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
  expect('(');
  const double a = parseLogic();
  double v = 0.0;
  if (arity == Arity::One) {
    v = unaryFunction(f, a, angleFactor_);
  } else if (arity == Arity::OneOrStep) {
    const double step = token().isSymbol(',') ? parseLogic() : 1.0;
    v = steppedFunction(f, a, step);
  } else if (arity == Arity::Two) {
    expect(',');
    const double s = parseLogic();
    v = binaryFunction(f, a, s, angleFactor_);
  } else {
    v = parseExtremum(f, a);
  }
  expect(')');
  return v;
}

// extremum := "," logic {"," logic}, folded into the smallest or largest
double Evaluator::parseExtremum(Builtin f, double first) {
  expect(',');
  double v = first;
  do {
    const double s = parseLogic();
    if (f == Builtin::Min ? v > s : v < s) v = s;
  } while (token().isSymbol(','));
  return v;
}

// unknown := name ["(" list], resolved through the host
double Evaluator::parseUnknownName() {
  if (nameArg_ < 1 || nameArg_ > argCount_) failSyntax();
  const Token name = token();
  next();
  std::vector<double> values;
  if (token().isSymbol('(')) {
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
  while (token().isSymbol(',')) values.push_back(parseLogic());
  expect(')');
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
