#!/usr/bin/env python3
"""Independent first values of RAND at a base, worked out in Python from the
generator's recipe (three multiplicative generators, the fractional part of the sum
of their fractions, in double precision) and from the published methods as the
program states them: the polar method, Cheng's BB and BC, Ahrens and Dieter's GS and
GO and the flat-and-exponential rejection. Prints each subcommand with its values."""
import math
import struct


def single(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Stream:
    def __init__(self, base):
        whole = int(abs(base)) % (31656 * 31726 * 32362)
        s1, r = divmod(whole, 31656 * 31726)
        s2, s3 = divmod(r, 31656)
        self.s = [s1 + 1, s2 + 1, s3 + 1]

    def u(self):
        s = self.s
        s[0] = 157 * s[0] % 32363
        s[1] = 146 * s[1] % 31727
        s[2] = 142 * s[2] % 31657
        x = s[1] * (1 / 31727) + s[2] * (1 / 31657)
        x = x + s[0] * (1 / 32363)
        return x - math.floor(x)


def polar(g):
    while True:
        g1 = 2 * g.u() - 1
        g2 = 2 * g.u() - 1
        s = g1 * g1 + g2 * g2
        if 0 < s < 1:
            f = math.sqrt(-2 * math.log(s) / s)
            return g1 * f, g2 * f


def normal(g, n, m=0.0, sd=1.0):
    out = []
    while len(out) < n:
        z1, z2 = polar(g)
        out += [m + sd * z1, m + sd * z2]
    return out[:n]


def cheng(g, a0, b0):
    alpha = a0 + b0
    if min(a0, b0) > 1:
        a, b = min(a0, b0), max(a0, b0)
        beta = math.sqrt((alpha - 2) / (2 * a * b - alpha))
        gam = a + 1 / beta
    else:
        a, b = max(a0, b0), min(a0, b0)
        beta = 1 / b
        delta = 1 + a - b
        k1 = delta * (single(0.0138889) + single(0.0416667) * b) / (a * beta - single(0.777778))
        k2 = 0.25 + (0.5 + 0.25 / delta) * b

    def w_of(u1):
        v = beta * math.log(u1 / (1 - u1))
        try:
            w = a * math.exp(v)
        except OverflowError:
            w = 1.7976931348623157e308
        return v, w

    while True:
        u1, u2 = g.u(), g.u()
        if min(a0, b0) > 1:
            v, w = w_of(u1)
            z = u1 * u1 * u2
            r = gam * v - math.log(4)
            s = a + r - w
            if s + 1 + math.log(5) >= 5 * z:
                break
            t = math.log(z)
            if s >= t:
                break
            if r + alpha * math.log(alpha / (b + w)) < t:
                continue
            break
        if u1 < 0.5:
            y = u1 * u2
            z = u1 * y
            if 0.25 * u2 + z - y >= k1:
                continue
        else:
            z = u1 * u1 * u2
            if z <= 0.25:
                v, w = w_of(u1)
                break
            if z >= k2:
                continue
        v, w = w_of(u1)
        if alpha * (math.log(alpha / (b + w)) + v) - math.log(4) < math.log(z):
            continue
        break
    first = abs(a - a0) < 1e-12
    x = w / (b + w) if first else b / (b + w)
    return x


def beta_family(g, n, kind, p1, p2=None):
    a0, b0 = {'BETA': (p1, p2), 'F': (p1 / 2, (p2 or 0) / 2), 'T': (0.5, p1 / 2)}[kind]
    out = []
    for _ in range(n):
        x = cheng(g, a0, b0)
        if kind == 'BETA':
            out.append(x)
            continue
        r = x / (1 - x)
        if kind == 'F':
            out.append(b0 / a0 * r)
        else:
            t = math.sqrt(b0 / a0 * r)
            out.append(-t if g.u() >= 0.5 else t)
    return out


def gamma(g, n, a, scale=1.0):
    out = []
    saved = [None]
    if abs(a - 1) < 1e-12:
        return [-scale * math.log(g.u()) for _ in range(n)]
    for _ in range(n):
        if a < 1:
            b = (math.e + a) / math.e
            while True:
                p = b * g.u()
                if p > 1:
                    x = -math.log((b - p) / a)
                    if g.u() <= x ** (a - 1):
                        break
                else:
                    x = p ** (1 / a)
                    if g.u() <= math.exp(-x):
                        break
        elif a < 4 + 1e-12:
            m = a - 1
            t = (math.sqrt(4 * m + 1) - 1) / (2 * m)
            c = (1 - t) ** m
            p = m * c + math.exp(-t * m) / t
            q = m * c / p
            while True:
                u1 = g.u()
                e2 = -math.log(g.u())
                if u1 <= q:
                    x = u1 * p / c
                    if m * math.log(2) - x > e2:
                        continue
                    if x + m * (math.log(m / x) - 1) <= e2:
                        break
                else:
                    x = -math.log((1 - u1) * p * t) / t
                    z = x * (1 - t)
                    if z + m * (math.log(m / z) - 1) <= e2:
                        break
        else:
            mu = a - 1
            s2 = a + math.sqrt(single(8 / 3)) * math.sqrt(a)
            sigma = math.sqrt(s2)
            w = s2 / mu
            d = math.sqrt(6) * sigma
            b = mu + d
            c = -math.log(math.sqrt(2 * math.pi) * 0.00966477855736988)
            while True:
                if g.u() <= single(0.009572265):
                    x = b * (1 + (-math.log(g.u())) / d)
                    if math.log(g.u()) <= mu * (2 + math.log(x / mu) - x / b) + c - b - math.log(sigma * d / b):
                        break
                    continue
                if saved[0] is not None:
                    s, saved[0] = saved[0], None
                else:
                    s, saved[0] = polar(g)
                x = mu + sigma * s
                if x < 0 or x > b:
                    continue
                u = g.u()
                S = s * s / 2
                sq = 1 - S * (w - 1) if s >= 0 else 1 - S * ((1 - 2 * s / math.sqrt(a)) * w - 1)
                if u <= sq or math.log(u) <= mu * (1 + math.log(x / mu)) - x + S:
                    break
        out.append(scale * x)
    return out


def poisson(g, n, mu):
    out = []
    for _ in range(n):
        prod, value = 1.0, 499
        for i in range(1, 501):
            prod *= g.u()
            if prod <= math.exp(-mu):
                value = i - 1
                break
        out.append(value)
    return out


CASES = [
    ('UNIF 2 5.', lambda g: [2 + 3 * g.u() for _ in range(3)]),
    ('EXPO 2.', lambda g: [2 * math.log(1 / (1 - g.u())) for _ in range(3)]),
    ('BETA 2 3.', lambda g: beta_family(g, 3, 'BETA', 2, 3)),
    ('BETA 0.5 0.5.', lambda g: beta_family(g, 3, 'BETA', 0.5, 0.5)),
    ('F 3 10.', lambda g: beta_family(g, 3, 'F', 3, 10)),
    ('T 5.', lambda g: beta_family(g, 6, 'T', 5)),
    ('GAMM 0.5 1.', lambda g: gamma(g, 3, 0.5)),
    ('GAMM 3 1.', lambda g: gamma(g, 3, 3)),
    ('CHIS 4.', lambda g: gamma(g, 3, 2, 2)),
    ('GAMM 10 1.', lambda g: gamma(g, 4, 10)),
    ('LOGN 1 0.5.', lambda g: [math.exp(0.5 * z + 1) for z in normal(g, 3)]),
    ('POIS 5.', lambda g: poisson(g, 4, 5)),
]

if __name__ == '__main__':
    for sub, gen in CASES:
        print(sub, ' '.join('%.15g' % v for v in gen(Stream(1))))
