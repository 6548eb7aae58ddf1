#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/token.h"

namespace rovenda {

// The built-in names, numbered in the order of the name table.
enum class Builtin : std::uint8_t {
  Cos = 1,
  Sin,
  Tg,
  Ctg,
  ArcCos,
  ArcSin,
  ArcTg,
  ArcCtg,
  Ch,
  Sh,
  Th,
  Cth,
  ArcCh,
  ArcSh,
  ArcTh,
  ArcCth,
  Lg,
  Ln,
  Exp,
  Sqr,
  Sqrt,
  Abs,
  Sign,
  Odd,
  Even,
  Frac,
  Trunc,
  Round,
  Floor,
  Ceil,
  Log,
  Atan,
  Min,
  Max,
  And,
  Or,
  Xor,
  Not,
  Div,
  Mod,
};

// How a built-in name takes its arguments.
enum class Arity : std::uint8_t {
  One,        // f(a)
  OneOrStep,  // f(a) or f(a, step)
  Two,        // f(a, s)
  TwoOrMore,  // f(a, s, ...)
  Reserved,   // a word operator: no operand
};

// Word keys of the constants, as the scanner packs names.
inline constexpr std::uint64_t kWordPi = wordKey("pi");
inline constexpr std::uint64_t kWordE = wordKey("e");

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kE = 2.718281828459045;

// The built-in function or word operator of a name's word key.
std::optional<Builtin> findBuiltin(std::uint64_t word);

constexpr Arity arityOf(Builtin f) {
  if (f <= Builtin::Even) return Arity::One;
  if (f <= Builtin::Ceil) return Arity::OneOrStep;
  if (f <= Builtin::Atan) return Arity::Two;
  if (f <= Builtin::Max) return Arity::TwoOrMore;
  return Arity::Reserved;
}

// Values of the functions, each computed in extended precision from its
// double arguments and rounded to double. The elementary functions of
// src/math meet the language here: what they give that is no finite double
// (an infinity, a NaN), and what overflows on the way, is a Calculation
// failure (FormulaError). `angleFactor` is 1 for radians, pi/180 for degrees.
double unaryFunction(Builtin f, double a, double angleFactor);             // cos to even
double steppedFunction(Builtin f, double a, double step);                  // frac to ceil
double binaryFunction(Builtin f, double a, double s, double angleFactor);  // log, atan
// unaryFunction of each value, in place; sines and cosines of radians go
// through all values at once.
void unaryFunctionInPlace(Builtin f, std::span<double> values, double angleFactor);

// "^": exponents whose rounding's low 32 bits are the exponent itself by
// repeated squaring in extended precision, the others through exp and ln,
// correctly rounded. Fails alike.
double power(double base, double exponent);

}  // namespace rovenda
