#include "engine/builtins.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/math_tables.h"
#include "engine/numeric.h"
#include "engine/sine_lanes.h"
#include "engine/trigonometry.h"
#include "engine/wide.h"
#include "engine/wide_arctangent.h"
#include "engine/wide_exponential.h"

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

// factor × ln x correctly rounded to double; 0 or a negative x fails.
double lnRounded(long double x, long double factor) {
  return logarithmRounded(logarithmArgument(x), Wide{factor, 0.0L});
}

// Inverse hyperbolic sine, taken on |a| and given the sign of a: the same
// formula, without the cancellation that a + sqrt(a^2 + 1) suffers for
// negative a (where it would even reach ln 0 below about -4e9).
double inverseHyperbolicSine(long double a) {
  const long double m = std::fabs(a);
  const double v = lnRounded(m + std::sqrt(m * m + 1.0L), 1.0L);
  return a < 0.0L ? -v : v;
}

double trigonometric(Builtin f, double a, double angleFactor) {
  switch (f) {
    case Builtin::Cos: return cosineRounded(a, angleFactor);
    case Builtin::Sin: return sineRounded(a, angleFactor);
    case Builtin::Tg: return finite(tangentRounded(a, angleFactor));
    default: return finite(cotangentRounded(a, angleFactor));
  }
}

// The angle in the formula's unit, rounded, of the point (x, y) whose angle
// each arc function is.
double inverseTrigonometric(Builtin f, long double a, double angleFactor) {
  switch (f) {
    case Builtin::ArcCos: return arctangentRounded(sqrtChecked(1.0L - a * a), a, angleFactor);
    case Builtin::ArcSin: return arctangentRounded(a, sqrtChecked(1.0L - a * a), angleFactor);
    case Builtin::ArcTg: return arctangentRounded(a, 1.0L, angleFactor);
    default: return arctangentRounded(1.0L, a, angleFactor);
  }
}

long double hyperbolic(Builtin f, long double a) {
  switch (f) {
    case Builtin::Ch: {
      const long double e = finite(exponentialRounded(a));
      return (e + divideChecked(1.0L, e)) / 2.0L;
    }
    case Builtin::Sh: {
      const long double e = finite(exponentialRounded(a));
      return (e - divideChecked(1.0L, e)) / 2.0L;
    }
    case Builtin::Th: {
      const long double d = finite(exponentialRounded(2.0L * a));
      return (d - 1.0L) / (d + 1.0L);
    }
    case Builtin::Cth: {
      const long double d = finite(exponentialRounded(2.0L * a));
      return divideChecked(d + 1.0L, d - 1.0L);
    }
    case Builtin::ArcCh: return lnRounded(a + sqrtChecked(a * a - 1.0L), 1.0L);
    case Builtin::ArcSh: return inverseHyperbolicSine(a);
    case Builtin::ArcTh: return lnRounded(divideChecked(1.0L + a, 1.0L - a), 0.5L);
    default: return lnRounded(divideChecked(a + 1.0L, a - 1.0L), 0.5L);
  }
}

// lg, ln and exp, correctly rounded to double.
double logarithmic(Builtin f, double a) {
  if (f == Builtin::Exp) return exponentialRounded(a);
  if (f == Builtin::Ln) return lnRounded(a, 1.0L);
  return logarithmRounded(logarithmArgument(a), math_tables::kLog10OfE);
}

long double elementary(Builtin f, double a) {
  const long double x = a;
  switch (f) {
    case Builtin::Lg:
    case Builtin::Ln:
    case Builtin::Exp: return logarithmic(f, a);
    case Builtin::Sqr: return x * x;
    case Builtin::Sqrt: return sqrtChecked(x);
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
    return roundSinesInPlace(values, f == Builtin::Cos);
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
  if (f == Builtin::Log)
    return finite(logarithmRatioRounded(logarithmArgument(s), logarithmArgument(a)));
  return finite(arctangentRounded(a, s, angleFactor));
}

}  // namespace rovenda
