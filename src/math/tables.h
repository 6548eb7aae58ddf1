#pragma once

#include <array>
#include <cstdint>

#include "math/wide.h"

// The constants the elementary functions start from, made to
// 128 bits and more by make_tables.py beside this file.
namespace rovenda::math::tables {

// The bits of 2/pi after the binary point, 64 to a word, the first word
// holding the first bits: enough for every extended argument.
extern const std::array<std::uint64_t, 264> kTwoOverPiBits;

extern const Wide kHalfPi;
extern const Wide kPi;
extern const Wide kLn2;
extern const Wide kLog2OfE;
extern const Wide kLog10OfE;
// ln 2 / 64 = head + tail; the head has 47 significant bits, so that its
// product with an integer below 2^17 is exact.
extern const long double kLn2Over64Head;
extern const Wide kLn2Over64Tail;

// 1/k! for k = 0 to 20, and 1/(2k + 1) for k = 0 to 11.
inline constexpr std::size_t kInverseFactorialCount = 21;
inline constexpr std::size_t kInverseOddCount = 12;
extern const std::array<Wide, kInverseFactorialCount> kInverseFactorials;
extern const std::array<Wide, kInverseOddCount> kInverseOdds;

// sin(j/64) and cos(j/64) for j = 0 to 52.
struct SineCosine {
  Wide sine;
  Wide cosine;
};
inline constexpr std::size_t kSineCosineSteps = 53;
extern const std::array<SineCosine, kSineCosineSteps> kSinesCosines;

// 2^(j/64) for j = 0 to 63.
inline constexpr std::size_t kPowersOfTwoSteps = 64;
extern const std::array<Wide, kPowersOfTwoSteps> kPowersOfTwo;

// ln(1 + j/64) for j = -19 to 27, from index 0: what a significand between
// sqrt(1/2) and sqrt(2) is divided by.
inline constexpr int kLogarithmFirstStep = -19;
inline constexpr std::size_t kLogarithmSteps = 47;
extern const std::array<Wide, kLogarithmSteps> kLogarithms;

// arctan(j/64) for j = 0 to 64.
inline constexpr std::size_t kArctangentSteps = 65;
extern const std::array<Wide, kArctangentSteps> kArctangents;

}  // namespace rovenda::math::tables
