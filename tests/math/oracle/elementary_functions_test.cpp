#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "math/arctangent.h"
#include "math/exponential.h"
#include "math/trigonometry.h"
#include "math/wide.h"
#include "wide_values.h"

// The elementary functions against MPFR: each value rounded to double must
// be the correctly rounded double, each extended one the
// correctly rounded extended value, at thousands of arguments per function:
// random ones across the whole range, huge ones, the hardest cases of the
// reduction by pi/2, and the edges of exp, ln and the powers.
namespace rovenda::math {
namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// A number of MPFR's with 320 bits: rounded once more to double or extended,
// its value is the correctly rounded one but for astronomically rare cases.
class Exact {
 public:
  Exact() { mpfr_init2(v_, 320); }
  explicit Exact(long double x) : Exact() { mpfr_set_ld(v_, x, MPFR_RNDN); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  ~Exact() { mpfr_clear(v_); }
  mpfr_ptr get() { return v_; }
  double toDouble() { return mpfr_get_d(v_, MPFR_RNDN); }
  long double toExtended() { return mpfr_get_ld(v_, MPFR_RNDN); }

 private:
  mpfr_t v_;
};

Exact& apply(MpfrFunction f, Exact& x) {
  f(x.get(), x.get(), MPFR_RNDN);
  return x;
}

double correctDouble(MpfrFunction f, long double x) {
  Exact e(x);
  return apply(f, e).toDouble();
}

long double correctExtended(MpfrFunction f, long double x) {
  Exact e(x);
  return apply(f, e).toExtended();
}

// Same bits, so that the sign of a zero counts too.
::testing::AssertionResult sameBits(double ours, double correct) {
  if (std::bit_cast<std::uint64_t>(ours) == std::bit_cast<std::uint64_t>(correct)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hexfloat << ours << " instead of " << correct;
}

std::mt19937_64& random() {
  static std::mt19937_64 r(20);
  return r;
}

// m × 2^e with m uniform in [1, 2) and e uniform in [low, high], either sign.
double anywhere(int low, int high, bool signed_ = true) {
  const double m = std::uniform_real_distribution<double>(1.0, 2.0)(random());
  const int e = std::uniform_int_distribution<int>(low, high)(random());
  const double x = std::ldexp(m, e);
  return signed_ && (random()() & 1) != 0 ? -x : x;
}

// The doubles next to x, x among them.
void addNeighbours(std::vector<double>& xs, double x, int each) {
  double below = x;
  double above = x;
  xs.push_back(x);
  for (int i = 0; i < each; ++i) {
    xs.push_back(below = std::nextafter(below, -INFINITY));
    xs.push_back(above = std::nextafter(above, INFINITY));
  }
}

// Trigonometric arguments: huge ones, the doubles nearest to multiples of
// pi/2 (the closest, 6381956970095103 × 2^797, among them), random ones.
std::vector<double> angleArguments() {
  std::vector<double> xs = {0.0,
                            -0.0,
                            0x1p-1074,
                            1e-300,
                            0.5,
                            1.0,
                            0x1p28,
                            0x1p28 + 1,
                            1e10,
                            0x1p40,
                            0x1p63,
                            1e22,
                            1e300,
                            0x1p1023,
                            1.7976931348623157e308,
                            6381956970095103.0 * 0x1p797,
                            -6381956970095103.0 * 0x1p797,
                            5.319372648326541e255};
  const long double halfPi = 1.5707963267948966192313216916397514L;
  for (const long double k :
       {1.0L, 2.0L, 3.0L, 7.0L, 100.0L, 12345.0L, 1e6L, 0x1p27L, 1e9L, 0x1p40L, 1e15L, 0x1p60L}) {
    addNeighbours(xs, static_cast<double>(k * halfPi), 2);
  }
  for (int i = 0; i < 1500; ++i) xs.push_back(anywhere(-30, 1023));
  for (int i = 0; i < 1500; ++i) xs.push_back(anywhere(-3, 35));
  return xs;
}

struct RoundedCase {
  const char* name;
  std::function<double(double)> ours;
  MpfrFunction mpfr;
};

TEST(ElementaryOracle, TrigonometricValuesAreCorrectlyRounded) {
  const RoundedCase cases[] = {
      {"sin", [](double a) { return sineRounded(a, 1.0); }, mpfr_sin},
      {"cos", [](double a) { return cosineRounded(a, 1.0); }, mpfr_cos},
      {"tg", [](double a) { return tangentRounded(a, 1.0); }, mpfr_tan},
      {"ctg", [](double a) { return cotangentRounded(a, 1.0); }, mpfr_cot},
  };
  for (const double a : angleArguments()) {
    for (const RoundedCase& c : cases) {
      if (a == 0.0 && c.mpfr == mpfr_cot) continue;  // a Calculation failure
      EXPECT_TRUE(sameBits(c.ours(a), correctDouble(c.mpfr, a))) << c.name << "(" << a << ")";
    }
  }
}

// In degrees the argument is a × pi/180 formed in extended precision.
TEST(ElementaryOracle, TrigonometricValuesInDegreesAreCorrectlyRounded) {
  const double degree = 0.017453292519943295;
  for (int i = 0; i < 3000; ++i) {
    const double a = i < 1000 ? 45.0 * (i - 500) : anywhere(-10, 60);
    const long double x = static_cast<long double>(a) * degree;
    EXPECT_TRUE(sameBits(sineRounded(a, degree), correctDouble(mpfr_sin, x))) << "sin " << a;
    EXPECT_TRUE(sameBits(cosineRounded(a, degree), correctDouble(mpfr_cos, x))) << "cos " << a;
    EXPECT_TRUE(sameBits(tangentRounded(a, degree), correctDouble(mpfr_tan, x))) << "tg " << a;
  }
}

// Extended arguments with all 64 bits of the significand in use, m × 2^e
// for e in [low, high], either sign.
long double extendedAnywhere(int low, int high) {
  const long double tail = std::uniform_real_distribution<double>(0.0, 0x1p-52)(random());
  const long double m = static_cast<long double>(anywhere(0, 0)) * (1.0L + tail);
  return std::ldexp(m, std::uniform_int_distribution<int>(low, high)(random()));
}

// The Wide values themselves, rounded to extended, where the doubles would
// hide most of their errors.
TEST(ElementaryOracle, ExtendedValuesAreCorrectlyRounded) {
  const struct {
    const char* name;
    long double (*ours)(long double);
    MpfrFunction mpfr;
    int low;
    int high;
  } cases[] = {
      {"sin", test::sineOf, mpfr_sin, -20, 16000},
      {"cos", test::cosineOf, mpfr_cos, -20, 16000},
      {"tan", test::tangentOf, mpfr_tan, -20, 16000},
      {"cot", test::cotangentOf, mpfr_cot, -20, 16000},
      {"exp",
       [](long double x) {
         return wideExponential(Wide{x, 0.0L}).hi;
       },
       mpfr_exp, -20, 9},
      {"atan", [](long double x) { return wideArctangent(x, 1.0L).hi; }, mpfr_atan, -60, 16000},
      {"ln", test::lnOf, mpfr_log, -16000, 16000},
      {"log2", test::log2Of, mpfr_log2, -16000, 16000},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3000; ++i) {
      long double x = extendedAnywhere(c.low, c.high);
      if (c.mpfr == mpfr_log || c.mpfr == mpfr_log2) x = std::fabs(x);
      if (c.mpfr == mpfr_exp && std::fabs(x) > 700.0L) x = std::fmod(x, 700.0L);
      const long double ours = c.ours(x);
      const long double correct = correctExtended(c.mpfr, x);
      EXPECT_EQ(ours, correct) << c.name << "(" << static_cast<double>(x) << ")";
    }
  }
  EXPECT_EQ(test::log2Of(0x1p-16000L), -16000.0L);
  EXPECT_EQ(test::lnOf(1.0L), 0.0L);
}

TEST(ElementaryOracle, ExpLnAndLgAreCorrectlyRounded) {
  std::vector<double> exponents = {0.0, -0.0, 1.0, -1.0, 709.78, -708.39, -744.44, -745.13, 1e-300};
  std::uniform_real_distribution<double> range(-745.2, 709.78);
  for (int i = 0; i < 3000; ++i) exponents.push_back(range(random()));
  for (int i = 0; i < 1000; ++i) exponents.push_back(anywhere(-60, 3));
  std::uniform_real_distribution<double> subnormal(-745.2, -708.4);  // results below 2^-1022
  for (int i = 0; i < 500; ++i) exponents.push_back(subnormal(random()));
  for (const double a : exponents) {
    EXPECT_TRUE(sameBits(exponentialRounded(a), correctDouble(mpfr_exp, a))) << "exp(" << a << ")";
  }
  std::vector<double> positives = {0x1p-1074, 1.7976931348623157e308, 1.0, 10.0, 1000.0, 1e22};
  for (int i = 0; i < 3000; ++i) positives.push_back(anywhere(-1074, 1023, false));
  for (int i = 0; i < 1000; ++i) positives.push_back(1.0 + anywhere(-52, -1));
  for (const double a : positives) {
    EXPECT_TRUE(sameBits(logarithmRounded(a), correctDouble(mpfr_log, a))) << "ln(" << a << ")";
    EXPECT_TRUE(sameBits(decimalLogarithmRounded(a), correctDouble(mpfr_log10, a)))
        << "lg(" << a << ")";
  }
}

// base^exponent for exponents that are not whole, results across the range.
TEST(ElementaryOracle, PowersAreCorrectlyRounded) {
  std::uniform_real_distribution<double> logarithm(-700.0, 700.0);
  for (int i = 0; i < 4000; ++i) {
    const double base = i % 2 == 0 ? anywhere(-60, 60, false)
                                   : std::uniform_real_distribution<double>(0.0, 1.0)(random());
    const double target = i % 8 == 0
                              ? -std::uniform_real_distribution<double>(708.4, 745.2)(random())
                              : logarithm(random());  // ln of the power, subnormal ones too
    double exponent = i % 4 < 2 ? target / std::log(base) : anywhere(-4, 3);
    if (exponent == std::round(exponent)) exponent += 0.5;
    Exact b(base);
    Exact e(exponent);
    Exact p;
    mpfr_pow(p.get(), b.get(), e.get(), MPFR_RNDN);
    const double correct = p.toDouble();
    if (!std::isfinite(correct)) continue;
    EXPECT_TRUE(sameBits(powerRounded(base, exponent), correct)) << base << "^" << exponent;
  }
}

// The hardest cases of pow that CORE-MATH publishes: bases next to 1, whose
// powers have 102 to 153 equal bits after the rounding bit.
TEST(ElementaryOracle, PowersAtTheHardestPublishedCasesAreCorrectlyRounded) {
  const struct {
    double base;
    double exponent;
  } cases[] = {
      {0x1.ffffffffffffcp-1, 0x1.fffffffffffffp-2},
      {0x1.ffffffffffffcp-1, -0x1.ffffffffffffdp-2},
      {0x1.ffffffffffffp-1, -0x1.ffffffffffff6p-3},
      {0x1.ffffffffffff8p-1, -0x1.ffffffffffffbp-3},
  };
  for (const auto& c : cases) {
    Exact b(c.base);
    Exact e(c.exponent);
    Exact p;
    mpfr_pow(p.get(), b.get(), e.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(powerRounded(c.base, c.exponent), p.toDouble()))
        << std::hexfloat << c.base << "^" << c.exponent;
  }
}

// Points from CORE-MATH's published list of the hardest cases of atan2,
// whose angles lie closer to the middle between two doubles than the Wide
// angle's 2^-118 can tell: the one place where a rounded value is known to
// miss, by one unit in the last place. Each sign of y, as the list gives it.
TEST(ElementaryOracle, AnglesOfTheHardestPublishedPointsAreWithinOneUnit) {
  const struct {
    double y;
    double x;
  } points[] = {
      {0x1.73bcfb3709bedp+75, 0x1.718163203151dp+53},
      {0x1.2bc2bb096de96p+74, 0x1.74b23e9e63341p+52},
      {0x1.b96224e9eac6cp+78, 0x1.13bd317ddbedap+51},
      {0x1.4d4738e791002p+55, 0x1.189713441b2c9p+52},
      {0x1.475c90851c764p+67, 0x1.7ac1498551ad5p+52},
      {0x1.f871863ea2343p+53, 0x1.b3a489e67fd3ap+53},
      {0x1.a0e9d4bc084f7p+74, 0x1.31a270a7e7afep+53},
  };
  for (const auto& p : points) {
    for (const double y : {p.y, -p.y}) {
      Exact a(y);
      Exact b(p.x);
      Exact angle;
      mpfr_atan2(angle.get(), a.get(), b.get(), MPFR_RNDN);
      const double correct = angle.toDouble();
      const double ours = arctangentRounded(y, p.x, 1.0);
      EXPECT_TRUE(ours == correct || ours == std::nextafter(correct, -INFINITY) ||
                  ours == std::nextafter(correct, INFINITY))
          << std::hexfloat << "atan(" << y << ", " << p.x << ") = " << ours << ", not " << correct;
    }
  }
}

TEST(ElementaryOracle, AnglesAndLogarithmsOfTwoArgumentsAreCorrectlyRounded) {
  for (int i = 0; i < 8000; ++i) {
    // Half of the points at angles of every size, not only near the axes.
    const int spread = i % 2 == 0 ? 80 : 2;
    const double y = i % 7 == 0 ? 0.0 : anywhere(-spread, spread);
    const double x = i % 11 == 0 ? -0.0 : anywhere(-spread, spread);
    Exact a(y);
    Exact s(x);
    Exact angle;
    mpfr_atan2(angle.get(), a.get(), s.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(arctangentRounded(y, x, 1.0), angle.toDouble()))
        << "atan(" << y << ", " << x << ")";

    const double base = std::fabs(anywhere(-300, 300));
    const double value = std::fabs(anywhere(-300, 300));
    Exact lnBase(base);
    Exact ratio(value);
    mpfr_log(lnBase.get(), lnBase.get(), MPFR_RNDN);
    mpfr_log(ratio.get(), ratio.get(), MPFR_RNDN);
    mpfr_div(ratio.get(), ratio.get(), lnBase.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(logarithmRatioRounded(value, base), ratio.toDouble()))
        << "log(" << base << ", " << value << ")";
  }
}

// Angles of points with an extended coordinate: those of (sqrt(1 - a^2), a)
// and (a, sqrt(1 - a^2)), the root taken in extended precision, are arcsin a
// and arccos a.
TEST(ElementaryOracle, AnglesOfExtendedRootsAreCorrectlyRounded) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 4000; ++i) {
    const double a = i % 4 == 0 ? anywhere(-40, -1) : unit(random());
    const long double root = std::sqrt(1.0L - static_cast<long double>(a) * a);
    Exact e(a);
    Exact r(root);
    Exact angle;
    mpfr_atan2(angle.get(), e.get(), r.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(arctangentRounded(a, root, 1.0), angle.toDouble())) << a;
    mpfr_atan2(angle.get(), r.get(), e.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(arctangentRounded(root, a, 1.0), angle.toDouble())) << a;
  }
}

// factor × ln x, correctly rounded to double.
double correctLogarithm(long double x, double factor) {
  Exact v(x);
  mpfr_log(v.get(), v.get(), MPFR_RNDN);
  mpfr_mul_d(v.get(), v.get(), factor, MPFR_RNDN);
  return v.toDouble();
}

// Logarithms of extended arguments, those that the inverse hyperbolic
// functions take: arcsh a = ±ln(|a| + sqrt(a^2 + 1)), arcch a =
// ln(a + sqrt(a^2 - 1)), arcth a = ln((1 + a)/(1 - a))/2, arccth a =
// ln((a + 1)/(a - 1))/2.
TEST(ElementaryOracle, LogarithmsOfExtendedArgumentsAreCorrectlyRounded) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 3000; ++i) {
    const double a = anywhere(-40, 300);
    const long double m = std::fabs(static_cast<long double>(a));
    const long double sh = m + std::sqrt(m * m + 1.0L);
    EXPECT_TRUE(sameBits(logarithmRounded(sh), correctLogarithm(sh, 1.0))) << a;
    const long double cl = static_cast<double>(1.0L + m);
    const long double ch = cl + std::sqrt(cl * cl - 1.0L);
    EXPECT_TRUE(sameBits(logarithmRounded(ch), correctLogarithm(ch, 1.0)))
        << static_cast<double>(cl);
    const double t = unit(random());
    if (t == 0.0) continue;
    const long double x = t;
    const long double th = (1.0L + x) / (1.0L - x);
    EXPECT_TRUE(sameBits(logarithmRounded(th, 0.5L), correctLogarithm(th, 0.5))) << t;
    const long double y = static_cast<double>(1.0L / x);
    const long double cth = (y + 1.0L) / (y - 1.0L);
    EXPECT_TRUE(sameBits(logarithmRounded(cth, 0.5L), correctLogarithm(cth, 0.5)))
        << static_cast<double>(y);
  }
}

// The angles of (1, a) and (a, 1): arctg a and arcctg a.
TEST(ElementaryOracle, AnglesOfPointsOnTheUnitLinesAreCorrectlyRounded) {
  for (int i = 0; i < 3000; ++i) {
    const double a = i % 2 == 0 ? anywhere(-60, 1000) : anywhere(-3, 3);
    Exact e(a);
    Exact one(1.0L);
    Exact angle;
    mpfr_atan2(angle.get(), e.get(), one.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(arctangentRounded(a, 1.0L, 1.0), angle.toDouble())) << a;
    mpfr_atan2(angle.get(), one.get(), e.get(), MPFR_RNDN);
    EXPECT_TRUE(sameBits(arctangentRounded(1.0L, a, 1.0), angle.toDouble())) << a;
  }
}

// Whether v lies within 2^-60 (relative) of the middle between two doubles:
// where a quick value must be trusted least.
bool nearMiddle(Exact& v) {
  const double d = v.toDouble();
  Exact off;
  mpfr_sub_d(off.get(), v.get(), d, MPFR_RNDN);
  const double beyond = std::nextafter(d, mpfr_sgn(off.get()) > 0 ? INFINITY : -INFINITY);
  Exact distance;
  mpfr_abs(distance.get(), off.get(), MPFR_RNDN);
  mpfr_sub_d(distance.get(), distance.get(), std::fabs(beyond - d) / 2, MPFR_RNDN);
  return std::fabs(distance.toDouble()) < std::ldexp(std::fabs(d), -60);
}

// The functions whose values are first taken from quick extended ones, at
// arguments drawn until 200 of each lie next to the middle between doubles.
TEST(ElementaryOracle, ValuesNextToTheMiddleBetweenDoublesAreCorrectlyRounded) {
  const struct {
    const char* name;
    std::function<double(double, double)> ours;
    std::function<void(Exact&, double, double)> exact;
    std::function<double()> first;
    std::function<double()> second;
  } cases[] = {
      {"atan", [](double y, double x) { return arctangentRounded(y, x, 1.0); },
       [](Exact& v, double y, double x) {
         Exact a(y);
         Exact b(x);
         mpfr_atan2(v.get(), a.get(), b.get(), MPFR_RNDN);
       },
       [] { return anywhere(-3, 3); }, [] { return anywhere(-3, 3); }},
      {"pow", [](double b, double e) { return powerRounded(b, e); },
       [](Exact& v, double b, double e) {
         Exact a(b);
         Exact c(e);
         mpfr_pow(v.get(), a.get(), c.get(), MPFR_RNDN);
       },
       [] { return std::fabs(anywhere(-10, 10)); }, [] { return anywhere(-3, 3); }},
      {"sin", [](double a, double) { return sineRounded(a, 1.0); },
       [](Exact& v, double a, double) { mpfr_sin(v.get(), Exact(a).get(), MPFR_RNDN); },
       [] { return anywhere(-5, 30); }, [] { return 0.0; }},
      {"tg", [](double a, double) { return tangentRounded(a, 1.0); },
       [](Exact& v, double a, double) { mpfr_tan(v.get(), Exact(a).get(), MPFR_RNDN); },
       [] { return anywhere(-5, 30); }, [] { return 0.0; }},
      {"exp", [](double a, double) { return exponentialRounded(a); },
       [](Exact& v, double a, double) { mpfr_exp(v.get(), Exact(a).get(), MPFR_RNDN); },
       [] { return anywhere(-8, 9); }, [] { return 0.0; }},
  };
  for (const auto& c : cases) {
    int found = 0;
    for (int tries = 0; found < 200 && tries < 200000; ++tries) {
      const double a = c.first();
      const double b = c.second();
      Exact v;
      c.exact(v, a, b);
      if (!mpfr_number_p(v.get()) || !nearMiddle(v)) continue;
      ++found;
      EXPECT_TRUE(sameBits(c.ours(a, b), v.toDouble())) << c.name << "(" << a << ", " << b << ")";
    }
    EXPECT_EQ(found, 200) << c.name;
  }
}

}  // namespace
}  // namespace rovenda::math
