#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/builtins.h"
#include "engine/formula_error.h"
#include "engine/formula_host.h"
#include "engine/token.h"

namespace rovenda {

// What one step of a program does. Steps work on a stack of doubles; each
// names the text place where the one-pass evaluator would have had its
// current token when it did the same, and where its operation's text begins.
enum class Step : std::uint8_t {
  Push,       // the constant
  PushUnder,  // the constant, below the top value
  Slot,       // the slot value
  // The steps that ask the host, Previous to ResolveName:
  Previous,     // "%0"
  ReadArg,      // "%n"
  FindArray,    // the array of "%n[", onto the table stack
  FindMatrix,   // the matrix of "%n[ ,", onto the table stack
  ArrayItem,    // index -> item of the table on top (unchecked)
  MatrixItem,   // row, column -> item of the table on top (unchecked)
  CallArg,      // `count` values -> "%n(...)"
  ResolveName,  // `count` values -> the value of name `number`
  Finite,       // fails unless the top value is finite
  Negate,       // leading "-"
  Not,          // "not"
  Complement,   // "~"
  Add,
  Subtract,
  Multiply,
  Divide,  // both operands on the stack
  AddConstant,
  SubtractConstant,
  MultiplyConstant,
  DivideConstant,  // constant right operand
  SubtractFrom,
  DivideInto,      // constant left operand: c - top, c / top
  Binary,          // any other operator `op`, both operands on the stack
  BinaryConstant,  // the same with a constant right operand
  ChainFirst,      // a, b -> (a op b), b
  ChainNext,       // holds, a, b -> holds and (a op b), b
  ChainEnd,        // holds, b -> holds
  Unary,           // function `builtin` of the top value
  Stepped,         // a, step -> function `builtin`
  BinaryFunction,  // a, s -> function `builtin`
  Extremum,        // v, s -> min or max
  Fail,            // the failure `kind`
  End,             // the top value is the result
};

struct Instruction {
  Step step = Step::End;
  Op op = Op::None;
  Builtin builtin{};
  ErrorKind kind = ErrorKind::Syntax;
  std::uint16_t count = 0;
  std::int16_t start = 0;   // the operation's first token: places fit 16 bits
  std::int32_t number = 0;  // argument number, or index into Program::names
  std::int32_t place = 0;
  double constant = 0.0;
};

// A formula compiled for one kind of host: a straight sequence of steps
// that does, in the same order, every calculation and every host call that
// the one-pass evaluator does, and ends in its value or in its failure,
// with the same kind and place. The formula language has no branches (both
// operands of "and" and "or" are always evaluated), so the order of the
// steps is the order of the text; a syntax failure becomes a last Fail step
// where the evaluator would have met it.
struct Program {
  struct Name {
    std::string text;  // as written
    std::int32_t place;
  };
  std::vector<Instruction> steps;
  std::vector<Name> names;
  // The host settings the program was made for.
  int argCount = 0;
  int nameArg = 0;
  double angleFactor = 1.0;
  std::size_t stackDepth = 0;  // the most values on the stack at one time
  std::size_t tableDepth = 0;  // the most arrays and matrices awaiting their item
};

// The checks made before a text is scanned: std::invalid_argument without
// the end marker, a Syntax failure at index 0 beyond kMaxFormulaLength.
void checkFormulaText(std::string_view formula);

// Compiles `formula` (Windows-1251 with kEndMarker behind it, as evaluate()
// takes it) for hosts with the argument count, name argument and angle
// factor of `host`; the host is asked for nothing else. Each index in
// `slots` (ascending) must be the place of a decimal integer token: the
// program takes the slot value there instead of the integer. Sets the x87
// precision the engine needs on the calling thread (math::useExtendedPrecision):
// a program runs on the thread that compiled it.
Program compile(std::string_view formula, const FormulaHost& host,
                std::span<const int> slotPlaces = {});

// Runs a program with a host of the settings it was made for: the value,
// or FormulaError with its kind, the place in the compiled text and the
// start of the failing operation there. Any
// other exception a host call raises becomes a Calculation failure there.
double run(const Program& program, FormulaHost& host, double slot = 0.0);

// How many slot values runInLanes() takes at once.
inline constexpr std::size_t kLanes = 8;

// Whether a program asks its host for nothing and has no syntax failure:
// then its value depends on the slot alone, and runInLanes() takes it.
bool standsAlone(const Program& program);

// Runs a program that stands alone at kLanes slot values at once: the
// steps are the same, lane by lane, so each value is the one run() gives
// for its slot. False, with `values` unspecified, when the run fails at any
// of them; which one and how, run() tells.
bool runInLanes(const Program& program, std::span<const double, kLanes> slots,
                std::span<double, kLanes> values);

}  // namespace rovenda
