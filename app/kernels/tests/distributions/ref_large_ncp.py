# Reference values of the noncentral t for large noncentralities (Noncentral_test.cpp,
# LargeNoncentralities), with mpmath at 40 digits: P(T <= t) as the integral over u
# of Phi(t sqrt(u/df) - delta) times the chi-square(df) density, with breakpoints
# about the density's bulk and about the step of Phi at u = df (delta/t)^2.
# Prints the table's rows {t, df, delta, P}.
from decimal import Decimal
from mpmath import mp, mpf, sqrt, exp, gamma, ncdf, quad, inf
mp.dps = 40

def chi2pdf(u, nu):
    return u**(nu/2 - 1) * exp(-u/2) / (2**(nu/2) * gamma(nu/2))

def nct(t, nu, d):
    f = lambda u: ncdf(t*sqrt(u/nu) - d) * chi2pdf(u, nu)
    s = sqrt(2*nu)
    pts = {mpf(0)} | {p for p in [nu + k*s for k in (-8, -4, -2, -1, 0, 1, 2, 4, 8, 16, 40)] if p > 0}
    if d / t > 0:
        u0 = nu*(d/t)**2
        w = 2*sqrt(u0*nu)/abs(t)
        pts |= {p for p in [u0 + k*w for k in (-40, -10, -5, -3, -2, -1, -0.5, 0, 0.5, 1, 2, 3, 5, 10, 40)] if p > 0}
    return quad(f, sorted(pts) + [inf], maxdegree=10)

cases = [(c, '10', d) for d in ['1e5', '1e6', '1e7', '5e7', '1e8', '1.2e8', '1.3e8'] for c in ['0.9', '1', '1.05', '1.2']]
cases += [('1', '10', '39.9'), ('1', '10', '40.1'), ('0.95', '1', '41'), ('0.5', '3.5', '250'), ('2', '10', '3000'),
          ('0.98', '100', '2e4'), ('1.01', '1e4', '1e6'), ('1.3', '0.5', '1e3'), ('0.6', '10', '1e4'), ('0.3', '10', '1e7'),
          ('4', '2', '1e6'), ('-1', '10', '-1e6'), ('-0.8', '3', '-5e7'), ('1.005', '1e6', '1e5'), ('1', '10', '-1e6'),
          ('0.9', '10', '-1e7'), ('1.2', '2.5', '-3e5'), ('-1', '10', '1e6'), ('0.5', '10', '60'),
          ('1.0001', '1e8', '1e5'), ('0.9999', '1e9', '1e7'), ('1.0003', '1e7', '1e6')]
for c, nu, d in cases:
    t = Decimal(c) * Decimal(d)
    print('    {%s, %s, %s, %.17g},' % (format(t.normalize(), 'f'), nu, d, nct(mpf(str(t)), mpf(nu), mpf(d))))
