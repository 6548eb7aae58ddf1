#!/usr/bin/env python3
"""Writes formulas.txt: one formula a line, the elementary functions at
arguments where their values are hard to get right: random ones across the
whole double range, huge ones, neighbours of multiples of pi/2, and the
edges of exp, ln, the powers and the arc functions. Seeded, so that running
it again writes the same file."""
import math
import random
import struct
from pathlib import Path

rng = random.Random(20)


def lit(x):
    """A literal that reads back as the double x (a leading minus is the
    negation of the literal, which is exact)."""
    return repr(float(x))


def neighbours(x, n):
    """n doubles around x, x among them."""
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return [struct.unpack("<d", struct.pack("<q", bits + d))[0] for d in range(-(n // 2), n - n // 2)]


def anywhere(lo_exp, hi_exp, signed=True):
    x = rng.uniform(1, 2) * 2.0 ** rng.randint(lo_exp, hi_exp)
    return -x if signed and rng.random() < 0.5 else x


def trig_arguments():
    xs = [0.5, 1e22, 2.0 ** 63, 2.0 ** 1023, 1e300, 1.7976931348623157e308, 2.0 ** 28, 2.0 ** 40,
          5e-324, 1e-300, 6381956970095103 * 2.0 ** 797, 1e10, 2.0 ** 28 + 1]
    xs += [anywhere(-30, 1023) for _ in range(250)]
    xs += [anywhere(-3, 40) for _ in range(150)]
    for k in [1, 2, 3, 4, 5, 10, 100, 1000, 12345, 10 ** 6, 10 ** 9, 2 ** 40, 10 ** 15]:
        xs += neighbours(k * math.pi / 2, 3)
    return xs


def formulas():
    out = []
    for x in trig_arguments():
        for f in ("sin", "cos", "tg", "ctg"):
            out.append(f"{f}({lit(x)})")
    out.append("6381956970095103*2^797")
    for f in ("sin", "cos", "tg"):
        out.append(f"{f}(6381956970095103*2^797)")
        out.append(f"{f}(2^1023)")
    # exp across its range and at its edges.
    xs = [rng.uniform(-745.2, 709.8) for _ in range(300)] + [anywhere(-60, 3) for _ in range(100)]
    xs += [-745.13, -745.14, -744.44, -708.4, -708.39, 709.78, 709.79, 0.0, 1.0, -1.0]
    out += [f"exp({lit(x)})" for x in xs]
    # ln and lg across the whole range, near 1 and at powers of ten.
    xs = [anywhere(-1074, 1023, signed=False) for _ in range(300)]
    xs += [1 + rng.uniform(-1, 1) * 2.0 ** -rng.randint(1, 52) for _ in range(100)]
    xs += [10.0 ** k for k in range(-20, 23)] + [5e-324, 1.7976931348623157e308]
    out += [f"{f}({lit(x)})" for x in xs for f in ("ln", "lg")]
    # Powers with exponents that are not whole, results across the range.
    for _ in range(400):
        base = anywhere(-40, 40, signed=False)
        e = rng.uniform(-700, 700) / math.log(base) if base != 1 else 0.5
        if e == round(e):
            e += 0.5
        out.append(f"{lit(base)}^{lit(e)}")
    for _ in range(150):
        out.append(f"{lit(rng.uniform(0, 1))}^{lit(rng.choice([2.2, 1 / 2.2, 0.5, 1.5, 2.4]))}")
    out += [f"{lit(x / 255)}^2.2*255" for x in range(0, 256, 5)]
    # log with a base and atan of two arguments.
    for _ in range(150):
        out.append(f"log({lit(anywhere(-100, 100, signed=False))}, {lit(anywhere(-300, 300, signed=False))})")
    for _ in range(200):
        out.append(f"atan({lit(anywhere(-60, 60))}, {lit(anywhere(-60, 60))})")
    for a, s in [(0.0, 1.0), (0.0, -1.0), (-0.0, -1.0), (1.0, 0.0), (-1.0, -0.0), (0.0, 0.0), (1.0, 1.0)]:
        out.append(f"atan({lit(a)}, {lit(s)})")
    # The arc functions, near their edges too.
    xs = [rng.uniform(-1, 1) for _ in range(150)] + [anywhere(-60, -1) for _ in range(50)]
    xs += [1.0, -1.0, 0.5, -0.5] + neighbours(1.0, 4)[:2] + [-x for x in neighbours(1.0, 4)[:2]]
    out += [f"{f}({lit(x)})" for x in xs for f in ("arcsin", "arccos")]
    xs = [anywhere(-60, 1000) for _ in range(150)]
    out += [f"{f}({lit(x)})" for x in xs for f in ("arctg", "arcctg")]
    # The hyperbolic functions and their inverses.
    xs = [rng.uniform(-710, 710) for _ in range(100)] + [anywhere(-40, 3) for _ in range(50)]
    out += [f"{f}({lit(x)})" for x in xs for f in ("sh", "ch", "th", "cth")]
    xs = [anywhere(-40, 300) for _ in range(100)]
    out += [f"arcsh({lit(x)})" for x in xs]
    out += [f"arcch({lit(1 + abs(x))})" for x in xs]
    xs = [rng.uniform(-1, 1) for _ in range(100)]
    out += [f"arcth({lit(x)})" for x in xs]
    out += [f"arccth({lit(1 / x)})" for x in xs if x != 0]
    return out


if __name__ == "__main__":
    target = Path(__file__).resolve().parent / "formulas.txt"
    target.write_text("\n".join(formulas()) + "\n")
