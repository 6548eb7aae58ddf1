#include "engine/builtins.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/numeric.h"
#include "math/arctangent.h"
#include "math/exponential.h"
#include "math/sine_lanes.h"
#include "math/trigonometry.h"

namespace rovenda {
namespace {

// The name table; a name's position (from 1) is its Builtin.
constexpr std::array<std::string_view, 40> kNames = {
    "cos",  "sin",  "tg",    "ctg",   "arccos", "arcsin", "arctg", "arcctg", "ch",    "sh",
    "th",   "cth",  "arcch", "arcsh", "arcth",  "arccth", "lg",    "ln",     "exp",   "sqr",
    "sqrt", "abs",  "sign",  "odd",   "even",   "frac",   "trunc", "round",  "floor", "ceil",
    "log",  "atan", "min",   "max",   "and",    "or",     "xor",   "not",    "div",   "mod",
};

// The name table as a hash table: the top kSlotBits bits of a name's word key
// times kHashFactor give its slot. The factor is one under which no two names
// share a slot; making the table checks that.
constexpr std::uint64_t kHashFactor = 0xb54146ec889351cd;
constexpr int kSlotBits = 7;

constexpr std::size_t slotOf(std::uint64_t word) {
  return (word * kHashFactor) >> (64 - kSlotBits);
}

struct Entry {
  std::uint64_t word = 0;  // 0: an empty slot (no name has the key 0)
  Builtin builtin{};
};

constexpr auto kSlots = [] {
  std::array<Entry, std::size_t{1} << kSlotBits> slots{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    Entry& slot = slots[slotOf(wordKey(kNames[i]))];
    if (slot.word != 0) throw "two built-in names share a slot";
    slot = Entry{wordKey(kNames[i]), static_cast<Builtin>(i + 1)};
  }
  return slots;
}();

// Inverse hyperbolic sine, taken on |a| and given the sign of a: the same
// formula, without the cancellation that a + sqrt(a^2 + 1) suffers for
// negative a (where it would even reach ln 0 below about -4e9).
double inverseHyperbolicSine(long double a) {
  const long double m = std::fabs(a);
  const double v = math::logarithmRounded(m + std::sqrt(m * m + 1.0L));
  return a < 0.0L ? -v : v;
}

double trigonometric(Builtin f, double a, double angleFactor) {
  switch (f) {
    case Builtin::Cos: return math::cosineRounded(a, angleFactor);
    case Builtin::Sin: return math::sineRounded(a, angleFactor);
    case Builtin::Tg: return finite(math::tangentRounded(a, angleFactor));
    default: return finite(math::cotangentRounded(a, angleFactor));
  }
}

// The angle in the formula's unit, rounded, of the point (x, y) whose angle
// each arc function is. Beyond -1 to 1 the root of arccos and arcsin is NaN,
// and so is the angle.
double inverseTrigonometric(Builtin f, long double a, double angleFactor) {
  switch (f) {
    case Builtin::ArcCos: return math::arctangentRounded(std::sqrt(1.0L - a * a), a, angleFactor);
    case Builtin::ArcSin: return math::arctangentRounded(a, std::sqrt(1.0L - a * a), angleFactor);
    case Builtin::ArcTg: return math::arctangentRounded(a, 1.0L, angleFactor);
    default: return math::arctangentRounded(1.0L, a, angleFactor);
  }
}

// The formulas of the table in extended steps, the exponentials rounded to
// double first; a division by 0 or an infinite exponential leaves an
// infinity or a NaN, the root or the logarithm of a negative a NaN.
long double hyperbolic(Builtin f, long double a) {
  switch (f) {
    case Builtin::Ch: {
      const long double e = math::exponentialRounded(a);
      return (e + 1.0L / e) / 2.0L;
    }
    case Builtin::Sh: {
      const long double e = math::exponentialRounded(a);
      return (e - 1.0L / e) / 2.0L;
    }
    case Builtin::Th: {
      const long double d = math::exponentialRounded(2.0L * a);
      return (d - 1.0L) / (d + 1.0L);
    }
    case Builtin::Cth: {
      const long double d = math::exponentialRounded(2.0L * a);
      return (d + 1.0L) / (d - 1.0L);
    }
    case Builtin::ArcCh: return math::logarithmRounded(a + std::sqrt(a * a - 1.0L));
    case Builtin::ArcSh: return inverseHyperbolicSine(a);
    case Builtin::ArcTh: return math::logarithmRounded((1.0L + a) / (1.0L - a), 0.5L);
    default: return math::logarithmRounded((a + 1.0L) / (a - 1.0L), 0.5L);
  }
}

// lg, ln and exp, correctly rounded to double.
double logarithmic(Builtin f, double a) {
  if (f == Builtin::Exp) return math::exponentialRounded(a);
  if (f == Builtin::Ln) return math::logarithmRounded(a);
  return math::decimalLogarithmRounded(a);
}

long double elementary(Builtin f, double a) {
  const long double x = a;
  switch (f) {
    case Builtin::Lg:
    case Builtin::Ln:
    case Builtin::Exp: return logarithmic(f, a);
    case Builtin::Sqr: return x * x;
    case Builtin::Sqrt: return std::sqrt(x);  // NaN below 0
    case Builtin::Abs: return a >= 0.0 ? a : -a;
    case Builtin::Sign: return a < 0.0 ? -1.0 : a > 0.0 ? 1.0 : a;
    case Builtin::Odd: return (roundToInt64(a) & 1) != 0 ? 1.0 : 0.0;
    default: return (roundToInt64(a) & 1) == 0 ? 1.0 : 0.0;
  }
}

// The whole number that trunc, round, floor and ceil make of q.
std::int64_t wholePart(Builtin f, double q) {
  if (f == Builtin::Round) return roundToInt64(q);
  const std::int64_t t = truncToInt64(q);
  const long double rest = q - static_cast<long double>(t);
  if (f == Builtin::Floor && rest < 0.0L) return t - 1;
  if (f == Builtin::Ceil && rest > 0.0L) return t + 1;
  return t;
}

// x^k for k >= 0 by repeated squaring, in extended precision.
long double integralPower(long double x, std::uint64_t k) {
  long double result = 1.0L;
  while (k != 0) {
    if ((k & 1) != 0) result *= x;
    k >>= 1;
    if (k != 0) x *= x;
  }
  return result;
}

}  // namespace

std::optional<Builtin> findBuiltin(std::uint64_t word) {
  const Entry& slot = kSlots[slotOf(word)];
  if (slot.word != word || word == 0) return std::nullopt;
  return slot.builtin;
}

double unaryFunction(Builtin f, double a, double angleFactor) {
  if (f <= Builtin::Ctg) return trigonometric(f, a, angleFactor);
  if (f <= Builtin::ArcCtg) return finite(inverseTrigonometric(f, a, angleFactor));
  if (f <= Builtin::ArcCth) return finite(hyperbolic(f, a));
  return finite(elementary(f, a));
}

void unaryFunctionInPlace(Builtin f, std::span<double> values, double angleFactor) {
  if (angleFactor == 1.0 && (f == Builtin::Sin || f == Builtin::Cos)) {
    return math::roundSinesInPlace(values, f == Builtin::Cos);
  }
  for (double& a : values) a = unaryFunction(f, a, angleFactor);
}

double steppedFunction(Builtin f, double a, double step) {
  if (step == 0.0) return f == Builtin::Frac ? 0.0 : a;
  const double q = finite(static_cast<long double>(a) / step);
  if (f == Builtin::Frac) return finite((q - std::trunc(static_cast<long double>(q))) * step);
  return finite(static_cast<long double>(wholePart(f, q)) * step);
}

double binaryFunction(Builtin f, double a, double s, double angleFactor) {
  if (f == Builtin::Log) return finite(math::logarithmRatioRounded(s, a));
  return finite(math::arctangentRounded(a, s, angleFactor));
}

double power(double base, double exponent) {
  // The exponent counts as integral when it equals the low 32 bits of its rounding.
  const std::int32_t k = low32(roundToInt64(exponent));
  if (exponent == k) {
    if (k > 0) return finite(integralPower(base, static_cast<std::uint64_t>(k)));
    if (base == 0.0) failCalculation();
    // Negated in 64 bits, so that k = -2^31 stays positive.
    return finite(integralPower(1.0L / base, static_cast<std::uint64_t>(-std::int64_t{k})));
  }
  return finite(math::powerRounded(base, exponent));
}

}  // namespace rovenda
