# Reference quantiles of the noncentral chi-square for NoncentralChiSquareTails_test.cpp,
# computed apart from the product: each tail is the Poisson mixture of central
# chi-square tails summed in logs (R's own pchisq with ncp stops at an absolute error
# of about 1E-12, so it cannot give a small tail to its last digits), and the quantile
# of p is the root in log x of log(tail) - log(p) (the upper tail and log(1 - p) above
# p = 0.5), by uniroot to 1E-14 and three Newton steps.
#   Rscript app/kernels/tests/distributions/noncentral_chisq_reference.R
options(digits = 17)

lse <- function(v) { m <- max(v); m + log(sum(exp(v - m))) }
js <- function(c) 0:max(200, ceiling(c + 60 * sqrt(c) + 200))
logTail <- function(x, df, ncp, upper) {
  if (ncp == 0) return(pchisq(x, df, lower.tail = !upper, log.p = TRUE))
  j <- js(ncp / 2)
  lse(dpois(j, ncp / 2, log = TRUE) + pchisq(x, df + 2 * j, lower.tail = !upper, log.p = TRUE))
}
logDensity <- function(x, df, ncp) {
  if (ncp == 0) return(dchisq(x, df, log = TRUE))
  j <- js(ncp / 2)
  lse(dpois(j, ncp / 2, log = TRUE) + dchisq(x, df + 2 * j, log = TRUE))
}
quantile <- function(p, df, ncp) {
  upper <- p > 0.5
  target <- if (upper) log1p(-p) else log(p)
  g <- function(u) logTail(exp(u), df, ncp, upper) - target
  m <- log(df + ncp)
  lo <- m - 1; hi <- m + 1
  while (g(lo) * g(hi) > 0) { lo <- lo - 2 * (hi - lo); hi <- hi + (hi - lo) }
  u <- uniroot(g, c(lo, hi), tol = 1e-14)$root
  for (k in 1:3) {
    x <- exp(u)
    # d log P / d log x = x f(x) / P(x); the upper tail's has the other sign.
    slope <- exp(log(x) + logDensity(x, df, ncp) - logTail(x, df, ncp, upper)) * (if (upper) -1 else 1)
    u <- u - g(u) / slope
  }
  exp(u)
}

ps <- c(1e-12, 1e-10, 1e-6, 0.025, 0.5, 0.975, 1 - 1e-6, 1 - 1e-10, 1 - 1e-12)
for (shape in list(c(1, 0), c(1, 2000), c(3, 60), c(4.59, 14.56), c(17, 0.5), c(100.06, 1138.58),
                   c(200, 0), c(200, 300), c(2, 2000), c(50, 5))) {
  q <- sapply(ps, quantile, df = shape[1], ncp = shape[2])
  cat(sprintf("    {%.17g, %.17g, {%s}},\n", shape[1], shape[2], paste(sprintf("%.17g", q), collapse = ", ")))
}
# The issue's points: lower tails of CHISQUARE 3 60.
for (x in c(0.00321158, 0.05, 0.3, 1)) cat(sprintf("%.17g %.17g\n", x, exp(logTail(x, 3, 60, FALSE))))
cat(sprintf("pchisq: %.17g\n", pchisq(c(0.00321158, 0.05, 0.3, 1), 3, 60)))
