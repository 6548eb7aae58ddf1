#include "math/sine_lanes.h"

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "math/trigonometry.h"
#include "math/trigonometry_series.h"

// sin a and cos a for doubles a, four at a time, as double-doubles (an
// unevaluated sum hi + lo) within 2^-62.5 of the true value:
//   a = k pi/2 + r, |r| <= 0.8, with pi/2 in three pieces (k P1 and k P2
//   exact for |k| < 2^21, k P3 within 2^-94), kept to |r| >= 2^-30 unless
//   k = 0, so that r is within 2^-64 of the true remainder (relative);
//   sin r = r + r z w(z), cos r = 1 + z w(z), z = r^2, w = c1 + z (c2 + z R(z))
//   with c1, c2 and every product above in double-double and R, whose terms
//   are below 2^-11 of the value, in double.
// Where every value within 2^-59 of hi + lo rounds to the same double, so
// does the true value, and that double is the correctly rounded one that the
// one-at-a-time path gives too; the other values, about one in 40, go the
// one-at-a-time way.

namespace rovenda::math {
namespace {

using namespace trigonometry_series;

using Four = double __attribute__((vector_size(32)));

struct Pair {
  Four hi;
  Four lo;
};

constexpr std::size_t kWidth = 4;

// pi/2 = P1 + P2 + P3 + (below 2^-117).
constexpr double kP1 = static_cast<double>(kHalfPi1);
constexpr double kP2 = static_cast<double>(kHalfPi2);
constexpr double kP3 = static_cast<double>(kHalfPi3 + kHalfPi4);
constexpr double kLargestArgument = 0x1p20;
constexpr double kSmallestReduced = 0x1p-30;

// A coefficient split into a double and the double nearest the rest.
struct Coefficient {
  double hi;
  double lo;
};
constexpr Coefficient coefficient(int n) {
  const long double c = seriesCoefficient(n);
  return {static_cast<double>(c), static_cast<double>(c - static_cast<double>(c))};
}

// The coefficients of w and R for the sine (from 1/3!) and the cosine (from
// 1/2!); R runs from its highest term down.
struct Series {
  Coefficient c1;
  Coefficient c2;
  std::array<double, 7> r;
};
constexpr Series series(int first) {
  Series s{coefficient(first), coefficient(first + 2), {}};
  for (std::size_t i = 0; i < s.r.size(); ++i) {
    s.r[i] = coefficient(first + 16 - 2 * static_cast<int>(i)).hi;
  }
  return s;
}
constexpr Series kSine = series(3);
constexpr Series kCosine = series(2);

[[gnu::target("avx2,fma")]] Four all(double d) { return Four{d, d, d, d}; }

[[gnu::target("avx2,fma")]] Four fma(Four a, Four b, Four c) { return _mm256_fmadd_pd(a, b, c); }

[[gnu::target("avx2,fma")]] Four either(Four mask, Four yes, Four no) {
  return _mm256_blendv_pd(no, yes, mask);
}

[[gnu::target("avx2,fma")]] Four magnitude(Four a) { return _mm256_andnot_pd(all(-0.0), a); }

// Error-free sums and products: hi + lo is exactly the result.
[[gnu::target("avx2,fma")]] Pair twoSum(Four a, Four b) {
  const Four s = a + b;
  const Four bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

[[gnu::target("avx2,fma")]] Pair twoProduct(Four a, Four b) {
  const Four p = a * b;
  return {p, fma(a, b, -p)};
}

// Double-double product and sum, leaving out terms below 2^-104 of them.
[[gnu::target("avx2,fma")]] Pair times(Pair a, Pair b) {
  Pair p = twoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return p;
}

[[gnu::target("avx2,fma")]] Pair plus(Pair a, Pair b) {
  Pair s = twoSum(a.hi, b.hi);
  s.lo += a.lo + b.lo;
  return s;
}

[[gnu::target("avx2,fma")]] Pair pick(Four mask, Coefficient yes, Coefficient no) {
  return {either(mask, all(yes.hi), all(no.hi)), either(mask, all(yes.lo), all(no.lo))};
}

// sin or cos of four arguments, where `decided` says for which lanes the
// returned value is the one-at-a-time path's.
struct Outcome {
  Four value;
  Four decided;
};

[[gnu::target("avx2,fma")]] Outcome sinesOfFour(Four x, bool cosine) {
  const Four k = _mm256_round_pd(x * kTwoOverPi, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  const Pair first = twoSum(x, -(k * kP1));
  const Pair second = twoSum(first.hi, -(k * kP2));
  const Pair r = twoSum(second.hi, (first.lo + second.lo) - k * kP3);

  // sin(r + q pi/2) is sin r, cos r, -sin r, -cos r for q = 0 to 3.
  Four q = k - 4.0 * _mm256_floor_pd(k * 0.25);
  if (cosine) q = either(_mm256_cmp_pd(q, all(3.0), _CMP_EQ_OQ), all(0.0), q + 1.0);
  const Four useCosine =
      _mm256_or_pd(_mm256_cmp_pd(q, all(1.0), _CMP_EQ_OQ), _mm256_cmp_pd(q, all(3.0), _CMP_EQ_OQ));

  Pair z = twoProduct(r.hi, r.hi);
  z.lo += 2.0 * r.hi * r.lo;
  Four tail = either(useCosine, all(kCosine.r[0]), all(kSine.r[0]));
  for (std::size_t i = 1; i < kSine.r.size(); ++i) {
    tail = fma(tail, z.hi, either(useCosine, all(kCosine.r[i]), all(kSine.r[i])));
  }
  Pair w = plus(pick(useCosine, kCosine.c2, kSine.c2), Pair{z.hi * tail, all(0.0)});
  w = plus(pick(useCosine, kCosine.c1, kSine.c1), times(z, w));
  const Pair one{all(1.0), all(0.0)};
  const Pair base{either(useCosine, one.hi, r.hi), either(useCosine, one.lo, r.lo)};
  const Pair factor = times(base, z);
  Pair v = plus(base, times(factor, w));
  const Four negative = _mm256_cmp_pd(q, all(2.0), _CMP_GE_OQ);
  v.hi = either(negative, -v.hi, v.hi);
  v.lo = either(negative, -v.lo, v.lo);

  const Four slack = magnitude(v.hi) * static_cast<double>(kRoundingSlack);
  const Four below = v.hi + (v.lo - slack);
  const Four above = v.hi + (v.lo + slack);
  const Four size = magnitude(r.hi);
  Four decided = _mm256_cmp_pd(below, above, _CMP_EQ_OQ);
  decided = _mm256_and_pd(decided, _mm256_cmp_pd(magnitude(x), all(kLargestArgument), _CMP_LE_OQ));
  decided = _mm256_and_pd(decided,
                          _mm256_cmp_pd(size, all(static_cast<double>(kSeriesUpTo)), _CMP_LE_OQ));
  decided = _mm256_and_pd(decided, _mm256_cmp_pd(size, all(0.0), _CMP_GT_OQ));
  const Four farFromTurn = _mm256_or_pd(_mm256_cmp_pd(size, all(kSmallestReduced), _CMP_GE_OQ),
                                        _mm256_cmp_pd(k, all(0.0), _CMP_EQ_OQ));
  return {above, _mm256_and_pd(decided, farFromTurn)};
}

double oneAtATime(double a, bool cosine) {
  return cosine ? cosineRounded(a, 1.0) : sineRounded(a, 1.0);
}

[[gnu::target("avx2,fma")]] void roundFours(std::span<double> values, bool cosine) {
  std::size_t i = 0;
  for (; i + kWidth <= values.size(); i += kWidth) {
    Four x;
    std::memcpy(&x, &values[i], sizeof x);
    const Outcome o = sinesOfFour(x, cosine);
    const int decided = _mm256_movemask_pd(o.decided);
    for (std::size_t l = 0; l < kWidth; ++l) {
      values[i + l] = (decided >> l & 1) != 0 ? o.value[l] : oneAtATime(values[i + l], cosine);
    }
  }
  for (; i < values.size(); ++i) values[i] = oneAtATime(values[i], cosine);
}

}  // namespace

// Asked while static objects are made, so the processor's features are read
// first (they may not be yet).
const bool kHasFourWide = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}();

bool sinesGoFourWide() { return kHasFourWide; }

void roundSinesInPlace(std::span<double> values, bool cosine) {
  if (kHasFourWide) {
    roundFours(values, cosine);
  } else {
    for (double& a : values) a = oneAtATime(a, cosine);
  }
}

}  // namespace rovenda::math
