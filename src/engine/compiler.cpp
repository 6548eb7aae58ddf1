#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/operations.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "engine/scanner.h"
#include "math/extended_precision.h"

namespace rovenda {
namespace {

using namespace operations;

// A step's operands besides its kind, place and stack effect.
struct Operands {
  Op op = Op::None;
  Builtin builtin{};
  ErrorKind kind = ErrorKind::Syntax;
  std::uint16_t count = 0;
  std::int32_t number = 0;
  double constant = 0.0;
};

// The parser's backend that writes a program instead of computing. A value
// whose operands are all known in the text (literals, pi, e) is computed
// right away, with the same functions the evaluator uses, and kept out of
// the program; a failure of such a computation ends the program there, as
// it would end the evaluation. Every other value lies on the program's
// stack, on top when it is made: the grammar uses its operands in the
// reverse order of their making.
class Emitter {
 public:
  struct Value {
    bool known = false;  // computed already; else on top of the stack
    double number = 0.0;
  };
  struct Table {};
  using List = std::uint16_t;  // how many values went onto the stack
  struct Chain {};

  Emitter(const Scanner& scan, const char* text, Program& program, std::span<const int> slotPlaces)
      : scan_(scan), text_(text), program_(program), numberPlaces_(slotPlaces) {}

  void startAt(int place) { start_ = static_cast<std::int16_t>(place); }
  Value constant(double v) const { return {true, v}; }
  Value number(const Token& t) {
    if (isSlot(t)) return emit(Step::Slot, 1);
    return {true, literalValue(t)};
  }
  Value previousResult() { return emit(Step::Previous, 1); }
  Value readArg(int n) { return emit(Step::ReadArg, 1, {.number = n}); }

  Table findArray(int n) { return findTable(Step::FindArray, n); }
  Table findMatrix(int n) { return findTable(Step::FindMatrix, n); }
  Value arrayItem(Table, Value i) {
    put(i);
    tables_ -= 1;
    return emit(Step::ArrayItem, 0);
  }
  Value matrixItem(Table, Value i, Value j) {
    putBoth(i, j);
    tables_ -= 1;
    return emit(Step::MatrixItem, -1);
  }
  Value checked(Value) { return emit(Step::Finite, 0); }

  List list() const { return 0; }
  void append(List& values, Value v) {
    put(v);
    ++values;
  }
  Value callArg(int n, List values) {
    return emit(Step::CallArg, 1 - values, {.count = values, .number = n});
  }
  Value resolveName(const Token& name, List values) {
    const auto index = static_cast<std::int32_t>(program_.names.size());
    program_.names.push_back({std::string(name.text), placeOf(name)});
    return emit(Step::ResolveName, 1 - values, {.count = values, .number = index});
  }

  Value negate(Value v) { return v.known ? Value{true, -v.number} : emit(Step::Negate, 0); }
  Value logicalNot(Value v) {
    return v.known ? Value{true, negated(v.number)} : emit(Step::Not, 0);
  }
  Value complement(Value v) {
    return v.known ? Value{true, complemented(v.number)} : emit(Step::Complement, 0);
  }

  template <Level>
  Value combine(Op op, Value a, Value b) {
    return binary(op, a, b);
  }
  Value compare(Op relation, Value a, Value b) { return binary(relation, a, b); }
  Chain beginChain(Op relation, Value a, Value b) {
    putBoth(a, b);
    emit(Step::ChainFirst, 0, {.op = relation});
    return {};
  }
  void chainStep(Chain&, Op relation, Value b) {
    put(b);
    emit(Step::ChainNext, -1, {.op = relation});
  }
  Value endChain(Chain&) { return emit(Step::ChainEnd, -1); }

  Value unary(Builtin f, Value a) {
    if (a.known) return {true, unaryFunction(f, a.number, program_.angleFactor)};
    return emit(Step::Unary, 0, {.builtin = f});
  }
  Value stepped(Builtin f, Value a, Value step) {
    if (a.known && step.known) return {true, steppedFunction(f, a.number, step.number)};
    putBoth(a, step);
    return emit(Step::Stepped, -1, {.builtin = f});
  }
  Value binaryFunction(Builtin f, Value a, Value s) {
    if (a.known && s.known)
      return {true, rovenda::binaryFunction(f, a.number, s.number, program_.angleFactor)};
    putBoth(a, s);
    return emit(Step::BinaryFunction, -1, {.builtin = f});
  }
  Value extremum(Builtin f, Value v, Value s) {
    if (v.known && s.known)
      return {true, operations::extremum(f == Builtin::Min, v.number, s.number)};
    putBoth(v, s);
    return emit(Step::Extremum, -1, {.builtin = f});
  }

  // The last steps: the value, or the failure at the current token.
  void end(Value v) {
    put(v);
    emit(Step::End, 0);
  }
  void fail(ErrorKind kind) { emit(Step::Fail, 0, {.kind = kind}); }

 private:
  Value emit(Step step, int stackEffect, const Operands& o = {}) {
    program_.steps.push_back(Instruction{step, o.op, o.builtin, o.kind, o.count, start_, o.number,
                                         scan_.place(), o.constant});
    depth_ += stackEffect;
    program_.stackDepth = std::max(program_.stackDepth, static_cast<std::size_t>(depth_));
    return {};
  }

  // A known value goes onto the stack, as the top one.
  void put(Value v) {
    if (v.known) emit(Step::Push, 1, {.constant = v.number});
  }
  // Two operands onto the stack in their order: `b`, made last, may be on
  // top already while `a` is still known.
  void putBoth(Value a, Value b) {
    if (a.known && !b.known) {
      emit(Step::PushUnder, 1, {.constant = a.number});
      return;
    }
    put(a);
    put(b);
  }

  Value binary(Op op, Value a, Value b) {
    if (a.known && b.known) return {true, combined(op, a.number, b.number)};
    if (!a.known && !b.known) return emit(stackStep(op), -1, {.op = op});
    if (b.known) return emit(rightConstantStep(op), 0, {.op = op, .constant = b.number});
    // a known, b on the stack: the sum and the product do not depend on
    // the order of their operands, bit for bit.
    switch (op) {
      case Op::Plus: return emit(Step::AddConstant, 0, {.op = op, .constant = a.number});
      case Op::Times: return emit(Step::MultiplyConstant, 0, {.op = op, .constant = a.number});
      case Op::Minus: return emit(Step::SubtractFrom, 0, {.op = op, .constant = a.number});
      case Op::Divide: return emit(Step::DivideInto, 0, {.op = op, .constant = a.number});
      default: putBoth(a, b); return emit(Step::Binary, -1, {.op = op});
    }
  }
  static Step stackStep(Op op) {
    switch (op) {
      case Op::Plus: return Step::Add;
      case Op::Minus: return Step::Subtract;
      case Op::Times: return Step::Multiply;
      case Op::Divide: return Step::Divide;
      default: return Step::Binary;
    }
  }
  static Step rightConstantStep(Op op) {
    switch (op) {
      case Op::Plus: return Step::AddConstant;
      case Op::Minus: return Step::SubtractConstant;
      case Op::Times: return Step::MultiplyConstant;
      case Op::Divide: return Step::DivideConstant;
      default: return Step::BinaryConstant;
    }
  }

  Table findTable(Step step, int n) {
    emit(step, 0, {.number = n});
    program_.tableDepth = std::max(program_.tableDepth, static_cast<std::size_t>(++tables_));
    return {};
  }

  std::int32_t placeOf(const Token& t) const { return static_cast<std::int32_t>(t.at - text_); }

  // Whether the token stands on the next slot. Tokens come in the order of
  // the text, so the slots are passed over once.
  bool isSlot(const Token& t) {
    const int place = placeOf(t);
    while (nextSlot_ < numberPlaces_.size() && numberPlaces_[nextSlot_] < place) ++nextSlot_;
    if (nextSlot_ == numberPlaces_.size() || numberPlaces_[nextSlot_] != place) return false;
    ++nextSlot_;
    return t.kind == TokenKind::IntNumber;
  }

  const Scanner& scan_;
  const char* text_;
  Program& program_;
  std::span<const int> numberPlaces_;
  std::size_t nextSlot_ = 0;
  int depth_ = 0;
  int tables_ = 0;
  std::int16_t start_ = FormulaError::Unplaced;
};

}  // namespace

void checkFormulaText(std::string_view formula) {
  if (formula.empty() || formula.back() != kEndMarker) {
    throw std::invalid_argument("formula text without its end marker");
  }
  if (formula.size() > static_cast<std::size_t>(kMaxFormulaLength) + 1) {
    throw FormulaError(ErrorKind::Syntax, 0);
  }
}

Program compile(std::string_view formula, const FormulaHost& host,
                std::span<const int> slotPlaces) {
  math::useExtendedPrecision();
  Program program;
  program.argCount = host.argCount();
  program.nameArg = host.nameArg();
  program.angleFactor = host.angleFactor();
  try {
    checkFormulaText(formula);
  } catch (const FormulaError& tooLong) {
    program.steps.push_back(Instruction{.step = Step::Fail,
                                        .kind = tooLong.kind(),
                                        .start = static_cast<std::int16_t>(tooLong.start()),
                                        .place = tooLong.offset()});
    return program;
  }
  Scanner scan(formula);
  Emitter emitter(scan, formula.data(), program, slotPlaces);
  Parser<Emitter> parser(scan, emitter, program.argCount, program.nameArg);
  try {
    emitter.end(parser.run());
  } catch (const FormulaError& error) {
    emitter.fail(error.kind());
  }
  return program;
}

}  // namespace rovenda
