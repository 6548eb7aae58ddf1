#!/usr/bin/env python3
"""What a user would write instead of the tool: the default table (K*sin(X)+K,
X from 0 to 2*pi, K = 128), limited to an unsigned Byte or Word, as upper-case
hex with "&" before and ", " after each number, 16 a line, CR LF line ends.
Standard library only."""
import argparse
import math


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=256)
    parser.add_argument("--word", action="store_true")
    parser.add_argument("--output", default="table.txt")
    args = parser.parse_args()

    n = args.count
    top, digits = (65535, 4) if args.word else (255, 2)
    piece = "&%0" + str(digits) + "X, "
    lines, line = [], []
    for i in range(n):
        x = (1 - i / n) * 0 + (i / n) * (2 * math.pi)
        v = 128 * math.sin(x) + 128
        code = top if v > top else (round(v) if v > 0 else 0)
        line.append(piece % code)
        if len(line) == 16:
            lines.append("".join(line))
            line = []
    lines.append("".join(line))
    with open(args.output, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
