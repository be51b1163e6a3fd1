# Reference values for the distribution kernels' tests, computed with mpmath at 40 digits.
import sys
from mpmath import mp, mpf, log, log1p, gamma, loggamma, digamma, pi, erf, erfc, exp, expm1, sqrt, gammainc, betainc, ncdf, quad, inf, binomial
mp.dps = 40
F = lambda s: mpf(float(s))
def g(v): return '%.17g' % float(v)
def row(name, args, val): print('    {"%s", %s, %s},' % (name, ', '.join(args + ['0'] * (2 - len(args))), g(val)))
def delta(x): return loggamma(x) - ((x-mpf(1)/2)*log(x) - x + log(2*pi)/2)
which = sys.argv[1]
if which == 'support':
    for a in ['-0.375','-0.2','0.001','0.1','0.375','0.376','2','1e-10','-0.9']: row('LOG1P',[a],log1p(F(a)))
    for x in ['-0.39','-0.3','-0.18','-0.1','1e-6','0.18','0.3','0.57','0.6','-0.5','5']: row('XMINLOG1P',[x],F(x)-log1p(F(x)))
    for a in ['-0.5','-0.2','0.25','0.5','0.7','1.2','1.5']: row('GAMMA1M1',[a],1/gamma(F(a)+1)-1)
    for a in ['-0.2','0.3','0.6','0.9','1.25']: row('LGAMMA1P',[a],loggamma(1+F(a)))
    for a in ['1e-8','0.5','0.8','2.25','3.5','7.3','9.99','10','55.5','1e5']: row('LGAMMAPOS',[a],loggamma(F(a)))
    for a,b in [('1.2','1.9'),('1.5','1.5'),('2','2'),('1','1.1')]: row('LGAMMASUM',[a,b],loggamma(F(a)+F(b)))
    for a,b in [('8','8'),('10','300'),('50','20'),('1000','8')]: row('LBETACORR',[a,b],delta(F(a))+delta(F(b))-delta(F(a)+F(b)))
    for a,b in [('0.5','8'),('3','20'),('100','10'),('1e-3','1e4')]: row('LGAMMARATIO',[a,b],loggamma(F(b))-loggamma(F(a)+F(b)))
    for a,b in [('0.5','0.5'),('0.3','5'),('0.3','50'),('1.5','1.8'),('1.5','5'),('1.5','30'),('3.5','4'),('3.5','30'),('3','2000'),('7.9','1e5'),('8','8'),('20','3000'),('1e-5','1e-5'),('5','3.5')]:
        row('LOGBETA',[a,b],loggamma(F(a))+loggamma(F(b))-loggamma(F(a)+F(b)))
    for x in ['1','0.5','2.5','3','3.5','10','1e4','0.2','-0.5','-2.7','1e-10','-1e-10','-10.3']: row('DIGAMMA',[x],digamma(F(x)))
if which == 'errfn':
    for a in ['0.5','1','1.5','2','4.5','9.75','14.9','15','-0.5','-2.5','-14.5','20.5','100.3','150','-20.3','-33.7']: row('GAMMAFN',[a],gamma(F(a)))
    for x in ['1e-3','0.3','0.5','0.51','1','2.5','4','4.01','5','5.7','-0.3','-1','-4.5']: row('ERRFN',[x],erf(F(x)))
    for x in ['1e-3','0.3','0.5','0.51','1','2.5','4','4.01','5','10','26','-0.3','-1','-4.5','-5.5']: row('ERFC0',[x],erfc(F(x)))
    for x in ['0.3','0.5','1','2.5','4','5','10','30','1e3','-0.3','-2','-5.7']: row('ERFC1',[x],exp(F(x)**2)*erfc(F(x)))
    for x in ['1e-8','-1e-8','0.1','0.15','0.1501','-0.15','-0.1501','1','-1','-20','30']: row('EXPMINUS1',[x],expm1(F(x)))
    for x in ['0.1','0.6','0.61','0.7','0.82','0.9','0.999','1.001','1.18','1.3','1.57','1.6','50']: row('XM1MINLOG',[x],F(x)-1-log(F(x)))
if which == 'gamma':
    cases = [('0.5','0.1'),('0.5','0.2499'),('0.5','0.25'),('0.5','3'),('0.5','30'),('0.3','0.1'),('0.01','0.1'),
             ('0.9','0.5'),('0.1','0.9'),('0.7','1.1'),('0.2','50'),('1e-10','1e-3'),('0.999','1.0999'),
             ('1','0.5'),('3','5'),('4.5','10'),('3','40'),('2.7','1'),('5.5','2'),('2.7','15'),('15.3','33'),('19.9','19'),
             ('10','9.99'),('19.5','25'),('12','30.5'),
             ('100','100'),('100','100.002'),('100','100.05'),('100','110'),('100','70'),('100','50'),('100','150'),
             ('25','28'),('1e4','1.01e4'),('1e6','1e6'),('1e6','1.001e6'),('20','15'),('20','20.5'),('40','400')]
    for a,x in cases:
        A,X = F(a),F(x)
        P = gammainc(A,0,X,regularized=True); Q = gammainc(A,X,inf,regularized=True)
        print('    {%s, %s, %s, %s},' % (a, x, g(P), g(Q)))
def dyadic(s):
    # The argument rounded to 20 binary places, so that 1 - x is exact in double.
    return float(round(mpf(s) * 2**20) / mpf(2**20))
if which == 'beta':
    cases = [('2','1e-17','0.3'),('1e-17','2','0.3'),('0.5','0.5','0.3'),('0.1','0.9','0.2'),('0.1','0.9','0.45'),('0.05','0.9','0.1'),
             ('0.01','0.5','0.2'),('5','0.5','0.3'),('0.5','5','0.4'),('0.5','5','0.05'),('0.5','30','0.2'),('0.5','10','0.2'),('0.9','12','0.08'),
             ('30','0.5','0.8'),('0.5','5','0.3'),('0.5','5','0.2999'),('1e-10','1e-10','0.3'),('0.2','0.2','0.999'),
             ('5','3','0.1'),('5','30','0.1'),('15','5','0.72'),('30','5','0.8'),('5','7','0.1'),('5','7','0.0999'),('3','39','0.6'),
             ('50','60','0.4'),('40','40','0.5'),('40','40','0.3'),('100','100','0.5'),('100','100','0.55'),('200','200','0.5'),('200','300','0.41'),
             ('1000','1000','0.49'),('1000','1000','0.45'),('5000','5000','0.495'),('50','60','0.1'),('2000','30','0.9'),('1.5','2.5','0.99'),
             ('1e-3','1e3','1e-5'),('7.5','1e4','5e-4'),('1.5','1e6','3e-6')]
    for a,b,x in cases:
        X = dyadic(x); A,B = F(a),F(b)
        if A >= 1000 and B >= 1000 and A == int(A) and B == int(B):
            # Whole parameters: the binomial tail, I_x(a, b) = P(Bin(a + b - 1, x) >= a).
            from mpmath import fsum
            n = int(A + B - 1); XX = mpf(X)
            terms = [binomial(n, j) * XX**j * (1 - XX)**(n - j) for j in range(n + 1)]
            w = fsum(terms[int(A):]); w1 = fsum(terms[:int(A)])
        else:
            w = betainc(A,B,0,mpf(X),regularized=True); w1 = betainc(A,B,mpf(X),1,regularized=True)
        print('    {%s, %s, %s, %s, %s},' % (a, b, '%.17g' % X, g(w), g(w1)))
if which == 'normal':
    for x in ['0','0.5','1','1.28','1.2801','1.96','3','5','7','-1','-3','-7','-8.5','-12','-18','-20','8','18','19']:
        print('    {%s, %s},' % (x, g(ncdf(F(x)))))
def chi2pdf(u, nu):
    return u**(nu/2-1) * exp(-u/2) / (2**(nu/2) * gamma(nu/2))
def nct_cdf(t, nu, d):
    # P(T <= t) = integral over u of Phi(t sqrt(u/nu) - d) times the chi-square(nu) density.
    f = lambda u: ncdf(t*sqrt(u/nu) - d) * chi2pdf(u, nu)
    s = sqrt(2*nu)
    pts = [0] + [p for p in [nu - 8*s, nu - 4*s, nu - 2*s, nu - s, nu, nu + s, nu + 2*s, nu + 4*s, nu + 8*s, nu + 16*s] if p > 0] + [inf]
    return quad(f, sorted(set(pts)))
if which == 'nct':
    mp.dps = 30
    for t,nu,d in [('1','10','0'),('-1','10','0'),('2.5','5','1'),('-1.5','8','1'),('20','20','20'),('3','3.5','2.5'),('10','30','10'),
                   ('35','50','30'),('-2','15','-3'),('0.5','1','5'),('40','10','30'),('25','100','25'),('-1','12','-30'),('2','4','-2'),('30','25','29.5'),('0.01','6','0.3')]:
        T,NU,D = F(t),F(nu),F(d)
        print('    {%s, %s, %s, %s},' % (t, nu, d, g(nct_cdf(T,NU,D))))
def ncf_cdf(f, n1, n2, lam):
    from mpmath import fsum, factorial
    x = n1*f/(n1*f + n2); h = lam/2
    J = int(h + 60*sqrt(h) + 200)
    return fsum(exp(-h + j*log(h) - loggamma(j+1)) * betainc(n1/2 + j, n2/2, 0, x, regularized=True) for j in range(J)) if lam > 0 else betainc(n1/2, n2/2, 0, x, regularized=True)
if which == 'ncf':
    mp.dps = 30
    for f,n1,n2,lam in [('1','3','10','0'),('2','3','10','1.5'),('2.5','4','20','10'),('1.2','5','15','1e-10'),('161.4476','1','1','0'),('3','2.5','7.5','25'),
                        ('1.5','10','40','100'),('0.8','2','50','5'),('0.2','6','6','3'),('5','1','200','40'),('1','7','7','0'),('0.5','30','3','0.5')]:
        print('    {%s, %s, %s, %s, %s},' % (f, n1, n2, lam, g(ncf_cdf(F(f),F(n1),F(n2),F(lam)))))
def ncchi_cdf(x, df, lam):
    from mpmath import besseli
    dens = lambda u: exp(-(u + lam)/2) / 2 * (u/lam)**(df/4 - mpf(1)/2) * besseli(df/2 - 1, sqrt(lam*u))
    s = sqrt(2*df + 4*lam); m = df + lam
    lo = max(mpf(0), m - 40*s)
    pts = [lo] + [p for p in [m - 8*s, m - 4*s, m - 2*s, m - s, m, m + s, m + 2*s, m + 4*s] if lo < p < x] + [x]
    return quad(dens, pts)
if which == 'ncchi':
    mp.dps = 30
    for x,df,lam in [('3','2','1'),('10','4','5'),('50','10','30'),('200','5','150'),('0.5','3','0.7'),('2','1','1.5'),('30','2.5','12.25'),('1002000','2','1e6'),('999000','3','1e6'),('1e4','100','9e3')]:
        print('    {%s, %s, %s, %s},' % (x, df, lam, g(ncchi_cdf(F(x),F(df),F(lam)))))
