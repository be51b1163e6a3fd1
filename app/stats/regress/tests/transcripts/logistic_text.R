# The numbers of logistic_text.out, from R fits of the same twelve rows.
#   Rscript app/stats/regress/tests/transcripts/logistic_text.R
suppressMessages({ library(MASS); library(nnet) })
x <- c(4.1, 5.3, 2.2, 7.8, 6.1, 3.3, 8.4, 5.5, 4.7, 6.9, 7.2, 3.8)
g <- c("a", "a", "b", "a", "b", "c", "c", "b", "a", "c", "c", "b")
yn <- c("no", "yes", "no", "yes", "yes", "no", "yes", "no", "no", "yes", "yes", "no")
n <- length(x)
# Coefficient, standard error, Z, P, odds ratio and its 95% limits.
tab <- function(est, se) {
  z <- est / se
  cbind(coef = est, se = se, z = z, p = 2 * pnorm(-abs(z)), or = exp(est),
        lo = exp(est - qnorm(0.975) * se), hi = exp(est + qnorm(0.975) * se))
}
# Pearson and deviance goodness of fit; the twelve x values are distinct, so
# every row is its own covariate pattern.
gof <- function(obs, fit, params) {
  pearson <- sum((obs - fit)^2 / fit)
  deviance <- 2 * sum(ifelse(obs > 0, obs * log(obs / fit), 0))
  df <- nrow(obs) * (ncol(obs) - 1) - params
  c(pearson = pearson, df = df, p = 1 - pchisq(pearson, df), deviance = deviance, p = 1 - pchisq(deviance, df))
}
null_loglik <- function(y) { k <- table(y); sum(k * log(k / sum(k))) }
slopes_test <- function(loglik, y, df) {
  G <- 2 * (loglik - null_loglik(y))
  c(loglik = loglik, G = G, df = df, p = 1 - pchisq(G, df))
}
# Pairs of rows with different responses: concordant when the higher response
# has the higher score.
association <- function(y, score) {
  C <- D <- Ti <- 0
  for (i in 1:(n - 1)) for (j in (i + 1):n) if (y[i] != y[j]) {
    s <- sign((y[i] - y[j]) * (score[i] - score[j]))
    if (s > 0) C <- C + 1 else if (s < 0) D <- D + 1 else Ti <- Ti + 1
  }
  N <- C + D + Ti
  c(concordant = C, discordant = D, ties = Ti, total = N, pct_c = 100 * C / N, pct_d = 100 * D / N,
    somers_d = (C - D) / N, gamma = (C - D) / (C + D), tau_a = (C - D) / (n * (n - 1) / 2))
}

cat("== OLOGISTIC C7 = C1 and OLOGISTIC C5 = C1; ORDER a b c\n")
# logit P(Y <= j) = Const(j) + b x: polr's zeta and -beta.
y <- factor(g, levels = c("a", "b", "c"))
po <- polr(y ~ x, Hess = TRUE)
est <- c(po$zeta, -coef(po))
# The standard errors are those of the expected information at the estimates
# (Fisher scoring); polr's Hessian is the observed information, which differs
# for a cumulative logit (1.650, 1.744, 0.3013).
info <- matrix(0, 3, 3)
for (i in 1:n) {
  F <- plogis(est[1:2] + est[3] * x[i]); f <- F * (1 - F)
  dF1 <- c(f[1], 0, f[1] * x[i]); dF2 <- c(0, f[2], f[2] * x[i])
  P <- c(F[1], F[2] - F[1], 1 - F[2]); d <- rbind(dF1, dF2 - dF1, -dF2)
  for (j in 1:3) info <- info + outer(d[j, ], d[j, ]) / P[j]
}
print(tab(est, sqrt(diag(solve(info)))), digits = 5)
print(slopes_test(as.numeric(logLik(po)), y, 1), digits = 6)
print(gof(model.matrix(~ y - 1), fitted(po), 3), digits = 6)
print(association(as.integer(y), -est[3] * x), digits = 4)

cat("== NLOGISTIC C5 = C1: reference c, logit 1 (b/c), logit 2 (a/c)\n")
mn <- multinom(relevel(factor(g), ref = "c") ~ x, trace = FALSE, reltol = 1e-14)
se <- summary(mn)$standard.errors
for (v in c("b", "a")) print(tab(coef(mn)[v, ], se[v, ]), digits = 5)
print(slopes_test(as.numeric(logLik(mn)), g, 2), digits = 6)
print(gof(model.matrix(~ factor(g) - 1), fitted(mn)[, c("a", "b", "c")], 4), digits = 6)

cat("== NLOGISTIC C5 = C1; REFERENCE C5 a: logit 1 (c/a), logit 2 (b/a)\n")
mr <- multinom(relevel(factor(g), ref = "a") ~ x, trace = FALSE, reltol = 1e-14)
se <- summary(mr)$standard.errors
for (v in c("c", "b")) print(tab(coef(mr)[v, ], se[v, ]), digits = 5)

cat("== BLOGISTIC C6 = C1; REFERENCE C6 yes: the event yes\n")
# The rows are nearly separated, so the standard errors settle slowly over the
# iterations: R's fully converged upper limit for C1 is 19812, the program's
# 19799.49 comes from the information of its last step (R's eighth iteration
# gives 19810); every other number agrees to the digits shown.
b <- glm(I(yn == "yes") ~ x, family = binomial, control = glm.control(epsilon = 1e-12, maxit = 100))
print(tab(coef(b), sqrt(diag(vcov(b)))), digits = 5)
print(slopes_test(as.numeric(logLik(b)), yn, 1), digits = 6)
