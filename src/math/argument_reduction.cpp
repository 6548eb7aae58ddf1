#include "math/argument_reduction.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "math/tables.h"

namespace rovenda::math {
namespace {

using tables::kTwoOverPiBits;

// Bits of x × 2/pi are taken from a window of this many words of 2/pi:
// 64 of them are lost to the bits left out below the window, the rest keep
// the remainder exact to 2^-254, which leaves 128 bits after the 126 or so
// zeros that even the closest extended argument to a multiple of pi/2 has.
constexpr std::size_t kWindowWords = 5;
using Words = std::array<std::uint64_t, kWindowWords + 1>;
__extension__ using DoubleWord = unsigned __int128;

// The 64 bits of 2/pi from bit `first` on (bit 1 is the first after the
// binary point; bits at 0 and before are zeros).
std::uint64_t bitsFrom(long long first) {
  auto word = [](long long index) -> std::uint64_t {
    return index >= 0 && index < static_cast<long long>(kTwoOverPiBits.size())
               ? kTwoOverPiBits[static_cast<std::size_t>(index)]
               : 0;
  };
  const long long offset = first - 1;  // bits before the first one of the table
  const long long index = offset >= 0 ? offset / 64 : -((-offset + 63) / 64);
  const int shift = static_cast<int>(offset - index * 64);
  if (shift == 0) return word(index);
  return (word(index) << shift) | (word(index + 1) >> (64 - shift));
}

// m × (the window from bit `first`), the top word first.
Words productWithWindow(std::uint64_t m, long long first) {
  Words p{};
  DoubleWord carry = 0;
  for (std::size_t i = kWindowWords; i-- > 0;) {
    const DoubleWord t =
        static_cast<DoubleWord>(m) * bitsFrom(first + 64 * static_cast<long long>(i)) + carry;
    p[i + 1] = static_cast<std::uint64_t>(t);
    carry = t >> 64;
  }
  p[0] = static_cast<std::uint64_t>(carry);
  return p;
}

// The fraction f (|f| <= 1/2) whose words follow the binary point, as a Wide.
Wide wideFraction(const std::array<std::uint64_t, 4>& f, bool negative) {
  std::size_t lead = 0;
  while (lead < f.size() && f[lead] == 0) ++lead;
  if (lead == f.size()) return {0.0L, 0.0L};
  const int zeros = __builtin_clzll(f[lead]);
  auto word = [&](std::size_t i) -> std::uint64_t { return i < f.size() ? f[i] : 0; };
  auto shifted = [&](std::size_t i) {
    return zeros == 0 ? word(i) : (word(i) << zeros) | (word(i + 1) >> (64 - zeros));
  };
  const int scale = -64 * static_cast<int>(lead + 1) - zeros;
  const Wide w =
      orderedExactSum(static_cast<long double>(shifted(lead)) * powerOfTwo(scale),
                      static_cast<long double>(shifted(lead + 1)) * powerOfTwo(scale - 64));
  return negative ? -w : w;
}

}  // namespace

WideReduced reduceByBits(long double x) {
  const long double a = std::fabs(x);
  if (!(a > 0x1.921fb54442d18469p-1L)) return {{x, 0.0L}, 0};  // within pi/4
  const Binary b = binaryOf(a);
  const std::uint64_t m = b.significand;
  // a = m 2^e; bits of 2/pi before bit e - 1 make multiples of 4 of a × 2/pi.
  const int e = b.exponent - 63;
  const Words p = productWithWindow(m, e - 1);
  // p × 2^-318 is a × 2/pi mod 4 (the window's low bit weighs 2^(e - 1 - 320)).
  unsigned quarter = static_cast<unsigned>(p[1] >> 62);
  std::array<std::uint64_t, 4> f{};
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = (p[i + 1] << 2) | (p[i + 2] >> 62);
  const bool overHalf = (f[0] >> 63) != 0;
  if (overHalf) {  // the nearer multiple is the next one: f - 1, by its magnitude
    quarter = (quarter + 1) & 3u;
    bool borrow = true;
    for (std::size_t i = f.size(); i-- > 0;) {
      f[i] = ~f[i] + (borrow ? 1 : 0);
      borrow = borrow && f[i] == 0;
    }
  }
  Wide r = wideFraction(f, overHalf) * tables::kHalfPi;
  if (x < 0.0L) {
    r = -r;
    quarter = (4u - quarter) & 3u;
  }
  return {r, quarter};
}

}  // namespace rovenda::math
