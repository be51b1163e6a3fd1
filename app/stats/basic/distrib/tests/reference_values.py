#!/usr/bin/env python3
"""Independent values for the distribution transcripts, from the closed forms and
mpmath (Debian python3-mpmath), printed to the four decimals the tables show."""
from mpmath import mp, mpf, exp, log, findroot, sqrt, quad, ncdf, gamma, inf

mp.dps = 30


def laplace(x, m, s):
    z = (mpf(x) - m) / s
    cdf = exp(z) / 2 if z <= 0 else 1 - exp(-z) / 2
    return cdf, exp(-abs(z)) / (2 * s)


def laplace_q(p, m, s):
    p = mpf(p)
    return m + s * log(2 * p) if p < 0.5 else m - s * log(2 * (1 - p))


def extreme(x, m, s):  # largest extreme value (Gumbel)
    z = (mpf(x) - m) / s
    F = exp(-exp(-z))
    return F, exp(-z) * F / s


def extreme_q(p, m, s):
    return m - s * log(-log(mpf(p)))


def lambda_q(p, lam):
    p = mpf(p)
    return (p**lam - (1 - p)**lam) / lam


def lambda_(x, lam, m=0, s=1):
    z = (mpf(x) - m) / s
    p = findroot(lambda p: lambda_q(p, lam) - z, (mpf('1e-20'), 1 - mpf('1e-20')), solver='anderson')
    return p, 1 / ((p**(lam - 1) + (1 - p)**(lam - 1)) * s)


def nct_cdf(t, df, d):  # noncentral t by integration over the chi-square
    f = lambda u: ncdf(t * sqrt(u / df) - d) * u**(df / 2 - 1) * exp(-u / 2) / (2**(df / 2) * gamma(df / 2))
    return quad(f, [0, df, inf])


def show(label, values):
    print(label, ' '.join('%.4f' % v for v in values))


for x in (-1, 1, 4):
    show('LAPL 1 2  x=%g  cdf pdf' % x, laplace(x, 1, 2))
show('LAPL 1 2  q(0.1 0.5 0.9)', [laplace_q(p, 1, 2) for p in (0.1, 0.5, 0.9)])
for x in (-1, 0, 2):
    show('EXTR 1 2  x=%g  cdf pdf' % x, extreme(x, 1, 2))
show('EXTR 1 2  q(0.1 0.5 0.9)', [extreme_q(p, 1, 2) for p in (0.1, 0.5, 0.9)])
for lam, m, s in ((0.5, 0, 1), (-0.2, 0, 1), (0.14, 1, 2)):
    for x in (-1.5, 0, 0.8, 1.9):
        if lam > 0 and abs((x - m) / s) >= 1 / lam:
            show('LAMB %g %g %g  x=%g  cdf pdf' % (lam, m, s, x), (1 if x > m else 0, 0))
            continue
        show('LAMB %g %g %g  x=%g  cdf pdf' % (lam, m, s, x), lambda_(x, lam, m, s))
show('LAMB 0.14 1 2  q(0.1 0.5 0.9)', [1 + 2 * lambda_q(p, 0.14) for p in (0.1, 0.5, 0.9)])
show('LAMB 1 / LAMB 2 cdf(0.3): (z+1)/2, z+0.5', ((mpf('0.3') + 1) / 2, mpf('0.3') + mpf('0.5')))
show('T 4 -1  cdf(3) = pt(3, 4, -1)', [nct_cdf(3, 4, -1)])
show('POIS 50  pdf(50) = dpois(50, 50)', [exp(-50) * mpf(50)**50 / gamma(51)])
