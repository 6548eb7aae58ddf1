#!/usr/bin/env python3
"""Writes src/math/tables.cpp: the bits of 2/pi and the constants that
the elementary functions of src/math start from, each a pair of long
doubles (hi, lo) with hi the nearest long double and lo the nearest to the
rest. Needs python3-mpmath; run it again only to change a table."""
import sys
from pathlib import Path

from mpmath import mp, mpf, pi, log, exp, sin, cos, atan, floor

WORK_PREC = 600
WORDS_OF_TWO_OVER_PI = 264  # bits 1 to 16896: enough for exponents up to 16383


def long_double(v):
    """The literal of v rounded to 64 significant bits."""
    with mp.workprec(64):
        r = +v
    sign, man, e, _ = r._mpf_
    if man == 0:
        return "0.0L"
    return f"{'-' if sign else ''}0x{man:x}p{e}L"


def wide(v):
    with mp.workprec(64):
        hi = +v
    lo = v - hi
    return f"{{{long_double(hi)}, {long_double(lo)}}}"


def rows(values, per_line=1):
    items = [f"    {v}," for v in values]
    return "\n".join(items)


def two_over_pi_words():
    x = 2 / pi
    words = []
    for _ in range(WORDS_OF_TWO_OVER_PI):
        x *= mpf(2) ** 64
        w = int(floor(x))
        words.append(w)
        x -= w
    return [f"0x{w:016x}u" for w in words]


def main():
    mp.prec = WORK_PREC
    with mp.workprec(WORDS_OF_TWO_OVER_PI * 64 + 128):
        bits = two_over_pi_words()
    ln2 = log(2)
    with mp.workprec(47):
        ln2_piece = +(ln2 / 64)  # 47 bits: its product with any |k| < 2^17 is exact
    out = f"""// Made by src/math/make_tables.py; do not edit.
#include "math/tables.h"

namespace rovenda::math::tables {{

const std::array<std::uint64_t, {WORDS_OF_TWO_OVER_PI}> kTwoOverPiBits = {{
{rows(bits)}
}};

const Wide kHalfPi = {wide(pi / 2)};
const Wide kPi = {wide(pi)};
const Wide kLn2 = {wide(ln2)};
const Wide kLog2OfE = {wide(1 / ln2)};
const Wide kLog10OfE = {wide(1 / log(10))};
const long double kLn2Over64Head = {long_double(ln2_piece)};
const Wide kLn2Over64Tail = {wide(ln2 / 64 - ln2_piece)};

const std::array<Wide, kInverseFactorialCount> kInverseFactorials = {{{{
{rows(wide(1 / mp.factorial(k)) for k in range(21))}
}}}};

const std::array<Wide, kInverseOddCount> kInverseOdds = {{{{
{rows(wide(mpf(1) / (2 * k + 1)) for k in range(12))}
}}}};

const std::array<SineCosine, kSineCosineSteps> kSinesCosines = {{{{
{rows("{" + wide(sin(mpf(j) / 64)) + ", " + wide(cos(mpf(j) / 64)) + "}" for j in range(53))}
}}}};

const std::array<Wide, kPowersOfTwoSteps> kPowersOfTwo = {{{{
{rows(wide(mpf(2) ** (mpf(j) / 64)) for j in range(64))}
}}}};

const std::array<Wide, kLogarithmSteps> kLogarithms = {{{{
{rows(wide(log(1 + mpf(j) / 64)) for j in range(-19, 28))}
}}}};

const std::array<Wide, kArctangentSteps> kArctangents = {{{{
{rows(wide(atan(mpf(j) / 64)) for j in range(65))}
}}}};

}}  // namespace rovenda::math::tables
"""
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent / "tables.cpp")
    target.write_text(out)


if __name__ == "__main__":
    main()
