#!/usr/bin/env python3
"""A second computation of the axis-scale search, written from the rules of the
nice scale (margins, fills, step ladder, first-tick ranks, score) with exact
decimal arithmetic, to give the expected values of the GSCALE transcript and of
the scale tests. Run: python3 gscale_reference.py MIN MAX [NMIN NMAX]."""
from decimal import Decimal as D, getcontext, ROUND_HALF_UP, ROUND_FLOOR, ROUND_CEILING
import sys

getcontext().prec = 40
MANT = [10, 12, 15, 20, 25, 30, 40, 50, 60, 80]
MRANK = {10: 1, 12: 7, 15: 6, 20: 3, 25: 4, 30: 6, 40: 5, 50: 2, 60: 5, 80: 5}
DRANK = {0: 1, 5: 2, 2: 3, 4: 3, 6: 3, 8: 3, 1: 4, 3: 4, 7: 4, 9: 4}
TOL = D("1e-12")


def exponent(x):
    x = abs(D(x))
    if x == 0:
        return 0
    return x.adjusted()  # 10^e <= x < 10^(e+1)


def ladder_between(lo, hi):
    """Ladder values v with lo <= v (rounded up) .. hi (rounded down)."""
    out = []
    e = exponent(lo) - 2
    while True:
        for m in MANT:
            v = D(m) * D(10) ** (e - 1)
            if v > hi + TOL * D(10) ** (e - 1):
                return out
            if v >= lo - TOL * D(10) ** (e - 1):
                out.append((v, MRANK[m]))
        e += 1


def six_digit_grid(x, g):
    """x rounded to 6 significant digits, then truncated toward zero to multiples of 10^g."""
    if x == 0:
        return D(0)
    q = D(10) ** (exponent(x) - 5)
    x6 = (x / q).to_integral_value(ROUND_HALF_UP) * q
    grid = D(10) ** g
    n = (abs(x6) / grid).to_integral_value(ROUND_FLOOR)
    return n * grid * (1 if x6 > 0 else -1)


def gscale(lo, hi, nmin=3, nmax=11, mnls=D("0.15"), mxls=D("0.02"), mnus=D("0.02"), mxus=D("0.15"),
           toll=D("0.99"), tolu=D("0.99")):
    lo, hi = D(lo), D(hi)
    caller_lo = lo
    M = max(hi, -lo)
    if (hi - lo) / (nmax - 1) <= 10 * TOL * M + D("1e-14"):
        q = (abs(hi) + abs(lo)) / 2
        if q < TOL:
            lo, hi = D("-0.5"), D("0.5")
        else:
            h = D("0.5") * D(10) ** (exponent(q) - 1)
            lo, hi = lo - h, hi + h
    mirror = abs(lo) > abs(hi)
    if mirror:
        lo, hi = -hi, -lo
    if nmax == 11 and nmin != 11:
        e = exponent(hi)
        c = e + 1 if e >= 0 else 2 - e
        if caller_lo < 0:
            c += 1
        c = min(c, 8)
        if c >= 4:
            nmax = 14 - c
    ref = lo
    if abs(hi) >= D("1.001e18") * abs(lo):
        ref, lo = hi, D(0)
    eR = exponent(ref)
    lo, hi = lo / D(10) ** eR, hi / D(10) ** eR
    r = hi - lo
    A1, A2, B1, B2 = lo - mnls * r, lo - mnus * r, hi + mxls * r, hi + mxus * r
    smallest = (B1 - A2) / (nmax - 1 + toll + tolu)
    largest = (B2 - A1) / (nmin - 1)
    steps = ladder_between(smallest, largest)[:100]
    best = None
    if steps:
        g = exponent(steps[0][0])
        grid = D(10) ** g
        first = six_digit_grid(A1, g)
        if first < A1 - TOL:
            first += grid
        upper = A2 + toll * largest
        last = six_digit_grid(upper, g)
        if last > upper + TOL:
            last -= grid
        starts = []
        v = first
        while v <= last and len(starts) < 100:
            digit = int((abs(v) / grid).to_integral_value()) % 10
            starts.append((v, DRANK[digit]))
            v += grid
        if starts:
            steps.sort(key=lambda s: s[1])
            if A2 <= starts[0][0]:
                pass
            elif A2 >= starts[-1][0]:
                starts.reverse()
            else:
                starts.sort(key=lambda s: abs(s[0] - A2))
            starts.sort(key=lambda s: s[1])
            best_score = D(100)
            for d, drank in steps:
                for S, srank in starts:
                    smin = min(S, A2)
                    if smin < A1 - TOL or S > smin + toll * d + TOL:
                        continue
                    for k in range(nmax, nmin - 1, -1):
                        L = S + (k - 1) * d
                        smax = max(L, B1)
                        if smax > B2 + TOL or L < smax - tolu * d - TOL:
                            continue
                        a = (A2 - smin) / r / (mnls if mnls > 0 else 1)
                        b = (smax - B1) / r / (mxus if mxus > 0 else 1)
                        c = abs(S - smin) / d / (toll if toll > 0 else 1)
                        dd = abs(L - smax) / d / (tolu if tolu > 0 else 1)
                        fr = D(0) if abs(S) <= TOL else D(srank) / 4
                        sr = D(drank - 1) / 6
                        zero = 1
                        if lo <= D("1e-12") and hi >= D("-1e-12"):
                            if any(abs(S + i * d) <= D("1e-12") for i in range(k)):
                                zero = 0
                        score = (2 * (sr + fr + zero) + a + dd + c + b) / 12
                        if score <= best_score:
                            best_score = score
                            best = [k, smin, smax, S, L, d]
    if best is None:
        best = [nmin, lo, hi, lo, hi, (hi - lo) / (nmin - 1)]
    k, smin, smax, S, L, d = best
    f = D(10) ** eR
    smin, smax, S, L, d = smin * f, smax * f, S * f, L * f, d * f
    if mirror:
        smin, smax, S, L = -smax, -smin, -L, -S
    return k, smin, smax, S, L, d


if __name__ == "__main__":
    a = sys.argv[1:]
    extra = [int(x) for x in a[2:4]]
    print(*[str(v.normalize()) if isinstance(v, D) else v for v in gscale(a[0], a[1], *extra)])
