#pragma once

#include <cstdint>

#include "engine/builtins.h"
#include "engine/formula_error.h"
#include "engine/numeric.h"
#include "engine/operations.h"
#include "engine/scanner.h"

namespace rovenda {

// Deepest nesting of brackets, indices and call arguments in one formula
// (256 brackets around a number are fine, 257 are not).
// Deeper formulas are Calculation failures, placed on the opening bracket
// that goes too deep; the limit keeps the recursive descent well inside a
// 1 MB stack.
constexpr int kMaxNesting = 256;

// The grammar level whose operators a fold combines.
enum class Level : std::uint8_t { Logic, Sum, Term, Power, Bits };

[[noreturn]] inline void failSyntax() { throw FormulaError(ErrorKind::Syntax); }

// The grammar of the formula language in one recursive-descent pass, one
// function per level. What becomes of the values is the backend's: the
// one-pass evaluator computes each as soon as its operands are known, the
// compiler writes the operation down. Either way the backend is called at
// the same moments, in the same order, with the same token current, which
// is where a failure it raises is placed. Before each call that can fail,
// startAt(place) tells the backend where the text of that operation begins,
// so that a failure can show the whole operation.
//
// A backend offers:
//   Value, Table, List, Chain                     the types it works with
//   constant(double), number(Token)               pi, e and literals
//   previousResult(), readArg(n)                  "%0" and "%n"
//   findArray(n), arrayItem(t, i)                 "%n[i]"
//   findMatrix(n), matrixItem(t, i, j)            "%n[i, j]"
//   checked(v)                                    an item, once the token behind "]" is current
//   list(), append(list, v)                       the values of a call
//   callArg(n, list), resolveName(name, list)     "%n(...)" and unknown names
//   negate, logicalNot, complement                leading "-", "not" and "~"
//   combine<Level>(op, a, b)                      the binary operators
//   compare(rel, a, b), beginChain(rel, a, b),
//   chainStep(chain, rel, b), endChain(chain)     comparisons
//   unary(f, a), stepped(f, a, step),
//   binaryFunction(f, a, s), extremum(f, v, s)    the built-in functions
//   startAt(place)                                the next operation's first token
template <class Backend>
class Parser {
 public:
  using Value = typename Backend::Value;

  Parser(Scanner& scan, Backend& backend, int argCount, int nameArg)
      : scan_(scan), b_(backend), argCount_(argCount), nameArg_(nameArg) {}

  // The whole formula, up to the end-of-text check.
  Value run() {
    const Value v = parseLogic();
    if (!scan_.atEnd()) failSyntax();
    return v;
  }

 private:
  // Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : depth_(++parser.depth_) {
      if (depth_ > kMaxNesting) {
        parser.b_.startAt(parser.place());
        failCalculation();
      }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  const Token& token() const { return scan_.token(); }
  void next() { scan_.next(); }
  int place() const { return scan_.place(); }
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
  static bool isRelation(Op op) { return within(op, Op::Equal, Op::GreaterEqual); }

  // level := operand { operator operand }, the operators from `first` to
  // `last`, folded from the left; the first operand negated for `negateFirst`.
  // The level's text begins at `start`, the first operand's or its sign's.
  template <Value (Parser::*Operand)(), Level L>
  [[gnu::always_inline]] inline Value foldLeft(Op first, Op last, int start,
                                               bool negateFirst = false) {
    Value v = (this->*Operand)();
    if (negateFirst) v = b_.negate(v);
    for (Op op = operatorIn(first, last); op != Op::None; op = operatorIn(first, last)) {
      next();
      const Value r = parseApart<Operand>();
      b_.startAt(start);
      v = b_.template combine<L>(op, v, r);
    }
    return v;
  }
  // An operand level called out of line: for the operands behind an
  // operator, so that each level is inlined for its first operand only.
  template <Value (Parser::*Operand)()>
  [[gnu::noinline]] Value parseApart() {
    return (this->*Operand)();
  }

  // logic := relation { ("and" | "or" | "xor") relation }
  // The levels from a bracket's content down to the next bracket are
  // inlined here, so that a bracket costs one call.
  Value parseLogic() {
    const Nesting nesting(*this);
    next();
    return foldLeft<&Parser::parseRelation, Level::Logic>(Op::And, Op::Xor, place());
  }

  // relation := ["not"] sum [chain]
  [[gnu::always_inline]] inline Value parseRelation() {
    const bool negate = token().is(Op::Not);
    if (negate) next();
    const int start = place();
    Value v = parseSum();
    if (isRelation(token().op)) v = parseChain(v, start);
    return negate ? b_.logicalNot(v) : v;
  }

  // chain := ("=" | "<>" | "<" | "<=" | ">" | ">=") sum { (...) sum }, behind
  // its first sum: 1 when every comparison holds, else 0
  Value parseChain(Value first, int start) {
    Op relation = token().op;
    next();
    const Value second = parseSum();
    b_.startAt(start);
    if (!isRelation(token().op)) return b_.compare(relation, first, second);
    auto chain = b_.beginChain(relation, first, second);
    for (relation = token().op; isRelation(relation); relation = token().op) {
      next();
      const Value right = parseSum();
      b_.startAt(start);
      b_.chainStep(chain, relation, right);
    }
    return b_.endChain(chain);
  }

  // sum := ["-" | "+"] term { ("+" | "-") term }
  [[gnu::always_inline]] inline Value parseSum() {
    const int start = place();
    const Op sign = operatorIn(Op::Plus, Op::Minus);
    if (sign != Op::None) next();
    return foldLeft<&Parser::parseTerm, Level::Sum>(Op::Plus, Op::Minus, start, sign == Op::Minus);
  }

  // term := power { ("*" | "/" | "div" | "mod") power }
  [[gnu::always_inline]] inline Value parseTerm() {
    return foldLeft<&Parser::parsePower, Level::Term>(Op::Times, Op::Modulo, place());
  }

  // power := bits { "^" bits }
  [[gnu::always_inline]] inline Value parsePower() {
    return foldLeft<&Parser::parseBits, Level::Power>(Op::Power, Op::Power, place());
  }

  // bits := factor { ("!" | "&" | "|" | "<<" | ">>") factor }
  [[gnu::always_inline]] inline Value parseBits() {
    return foldLeft<&Parser::parseFactor, Level::Bits>(Op::BitXor, Op::ShiftRight, place());
  }

  // factor := ["~"] operand
  [[gnu::always_inline]] inline Value parseFactor() {
    const int start = place();
    const bool complement = token().is(Op::Complement);
    if (complement) next();
    const Value v = parseOperand();
    if (!complement) return v;
    b_.startAt(start);
    return b_.complement(v);
  }

  // operand := "(" logic ")" | number | name | argument
  [[gnu::always_inline]] inline Value parseOperand() {
    // Brackets are the most frequent operands; any other symbol, a relation,
    // a bitwise operator or no token fails in parseBracket.
    const TokenKind kind = token().kind;
    if (kind != TokenKind::Symbol) {
      if (kind == TokenKind::IntNumber || kind == TokenKind::RealNumber ||
          kind == TokenKind::HexNumber) {
        b_.startAt(place());
        const Value v = b_.number(token());
        next();
        return v;
      }
      if (kind == TokenKind::Name) return parseName();
      if (kind == TokenKind::ArgRef) return parseArgument();
    }
    return parseBracket();
  }

  // bracket := "(" logic ")"
  [[gnu::always_inline]] inline Value parseBracket() {
    expect(Op::Open);
    const Value v = parseLogic();
    expect(Op::Close);
    next();
    return v;
  }

  // argument := "%" digits [ "[" logic ["," logic] "]" | "(" list ]
  Value parseArgument() {
    const int start = place();
    const int n = operations::argumentNumber(token().text);
    if (n == 0) {
      next();
      b_.startAt(start);
      return b_.previousResult();
    }
    if (n > argCount_ || n == nameArg_) failSyntax();
    next();
    if (token().is(Op::OpenIndex)) return parseIndexed(n, start);
    if (token().is(Op::Open)) return parseCalledArgument(n, start);
    b_.startAt(start);
    return b_.readArg(n);
  }

  // indexed := "[" logic "]" | "[" logic "," logic "]"
  Value parseIndexed(int n, int start) {
    const Value i = parseLogic();
    Value v{};
    b_.startAt(start);
    if (!token().is(Op::Comma)) {
      const auto array = b_.findArray(n);
      expect(Op::CloseIndex);
      v = b_.arrayItem(array, i);
    } else {
      const auto matrix = b_.findMatrix(n);
      const Value j = parseLogic();
      expect(Op::CloseIndex);
      b_.startAt(start);
      v = b_.matrixItem(matrix, i, j);
    }
    next();
    return b_.checked(v);
  }

  // called := "(" list
  Value parseCalledArgument(int n, int start) {
    auto values = parseValueList();
    b_.startAt(start);
    const Value v = b_.callArg(n, values);
    next();
    return v;
  }

  // name := "pi" | "e" | builtin | unknown
  Value parseName() {
    const std::uint64_t word = token().word;
    if (word == kWordPi || word == kWordE) {
      next();
      return b_.constant(word == kWordPi ? kPi : kE);
    }
    if (const auto builtin = findBuiltin(word)) {
      const Value v = parseBuiltin(*builtin, place());
      next();
      return v;
    }
    return parseUnknownName();
  }

  // builtin := name "(" logic ["," logic {"," logic}] ")", as many as it takes
  // The call's text begins at `start`, its name.
  Value parseBuiltin(Builtin f, int start) {
    const Arity arity = arityOf(f);
    if (arity == Arity::Reserved) failSyntax();
    next();
    expect(Op::Open);
    const Value a = parseLogic();
    Value v{};
    if (arity == Arity::One) {
      b_.startAt(start);
      v = b_.unary(f, a);
    } else if (arity == Arity::OneOrStep) {
      const Value step = token().is(Op::Comma) ? parseLogic() : b_.constant(1.0);
      b_.startAt(start);
      v = b_.stepped(f, a, step);
    } else if (arity == Arity::Two) {
      expect(Op::Comma);
      const Value s = parseLogic();
      b_.startAt(start);
      v = b_.binaryFunction(f, a, s);
    } else {
      v = parseExtremum(f, a, start);
    }
    expect(Op::Close);
    return v;
  }

  // extremum := "," logic {"," logic}, folded into the smallest or largest
  Value parseExtremum(Builtin f, Value first, int start) {
    expect(Op::Comma);
    Value v = first;
    do {
      const Value s = parseLogic();
      b_.startAt(start);
      v = b_.extremum(f, v, s);
    } while (token().is(Op::Comma));
    return v;
  }

  // unknown := name ["(" list], resolved through the host
  Value parseUnknownName() {
    if (nameArg_ < 1 || nameArg_ > argCount_) failSyntax();
    const int start = place();
    const Token name = token();
    next();
    auto values = b_.list();
    if (token().is(Op::Open)) {
      values = parseValueList();
      next();
    }
    b_.startAt(start);
    return b_.resolveName(name, values);
  }

  // list := logic {"," logic} ")"
  auto parseValueList() {
    auto values = b_.list();
    b_.append(values, parseLogic());
    while (token().is(Op::Comma)) b_.append(values, parseLogic());
    expect(Op::Close);
    return values;
  }

  Scanner& scan_;
  Backend& b_;
  const int argCount_;
  const int nameArg_;
  int depth_ = -1;  // the formula as a whole is level 0
};

}  // namespace rovenda
