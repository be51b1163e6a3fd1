#!/usr/bin/env python3
"""Expected values of the panel scale tests, computed apart from the program: the
nice scale of gscale_reference.py with the panel margins (single-precision 0.15,
0.03 and fill 0.99), the window of an axis over its data region (single-precision
0.2 and 0.8 with inner margins 0.01), and the date/time variant's whole-unit steps
and ends. Run: python3 panel_scale_reference.py."""
import struct
from decimal import Decimal as D, ROUND_DOWN, ROUND_HALF_UP

from gscale_reference import gscale


def single(x):
    """The single-precision value x as the exact decimal of its double."""
    return D(struct.unpack("f", struct.pack("f", x))[0])


M15, M03, FILL = single(0.15), single(0.03), single(0.99)
R02, R08, R01 = single(0.2), single(0.8), single(0.01)


def panel_scale(lo, hi, nmin=3, nmax=11):
    return gscale(lo, hi, nmin, nmax, M15, M03, M03, M15, FILL, FILL)


def window(smin, smax):
    start, end = R02 + R01, R08 - R01
    s = (smax - smin) / (end - start)
    return smin - R01 * s, smax + R01 * s


def trunc(x):
    return x.to_integral_value(ROUND_DOWN)


def date_time_scale(lo, hi, nmin=3, nmax=11):
    k, smin, smax, S, L, d = panel_scale(lo, hi, nmin, nmax)
    d = d.to_integral_value(ROUND_HALF_UP) if d > 1 else D(1)
    smin = trunc(smin - D("0.5")) if smin - 1 >= 0 else trunc(smin - D("1.5"))
    if k > D(hi) + 1:
        d = D(1)
    last = (k - 1) * d
    if last < D(hi):
        d += 1
        last = (k - 1) * d
    smax = (trunc(smax + D("1.5")) if smax + 1 >= 0 else trunc(smax + D("0.5"))) if last <= smax else last + 1
    return k, smin, smax, D(lo), last, d


if __name__ == "__main__":
    print("log axis 1..2 linear:", *panel_scale(1, 2))
    x, y = panel_scale(0, 10), panel_scale(3, 100)
    wx, wy = window(x[1], x[2]), window(y[1], y[2])
    print("xysame x", *x, "window", *wx)
    print("xysame y", *y, "window", *wy)
    print("xysame union", min(wx[0], wy[0]), max(wx[1], wy[1]))
    print("days 0..9:", *panel_scale(0, 9))
    print("days 0..19:", *panel_scale(0, 19))
    for lo, hi, nmin, nmax in [(0, 9, 3, 11), (0, 30, 3, 11), (0, 2, 3, 11), (0, 2, 5, 11), (0, 45, 3, 11),
                               (0, 1000, 3, 11)]:
        print("date/time", lo, hi, nmin, nmax, ":", *date_time_scale(lo, hi, nmin, nmax))
