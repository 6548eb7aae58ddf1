#!/usr/bin/env python3
"""The same table as peer_table.py, as a user who knows NumPy writes it: the
values as one vector, limited and rounded at once, each code's text taken
from a table of the ready texts of all codes, 16 a line, CR LF line ends.
Standard library and NumPy only."""
import argparse

import numpy as np


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count", type=int, default=256)
    parser.add_argument("--word", action="store_true")
    parser.add_argument("--output", default="table.txt")
    args = parser.parse_args()

    n = args.count
    top, digits = (65535, 4) if args.word else (255, 2)
    t = np.arange(n) / n
    v = 128 * np.sin((1 - t) * 0 + t * (2 * np.pi)) + 128
    codes = np.clip(np.rint(v), 0, top).astype(np.intp)

    # The text of every code as a row of bytes, "&00A0, " and the like.
    texts = np.array([b"&%0*X, " % (digits, c) for c in range(top + 1)])
    width = texts.itemsize
    pieces = texts.view(np.uint8).reshape(top + 1, width)[codes]
    full = n // 16
    lines = np.empty((full, 16 * width + 2), np.uint8)
    lines[:, :-2] = pieces[:full * 16].reshape(full, 16 * width)
    lines[:, -2:] = (13, 10)
    with open(args.output, "wb") as f:
        f.write(lines.tobytes())
        f.write(pieces[full * 16:].tobytes() + b"\r\n")


if __name__ == "__main__":
    main()
