# A fine grid search over the design space, written apart from the optimizer, for
# the surfaces of MROptKernels_test.cpp's ClimbReachesTheGridOptimum: the best
# composite desirability of the grid and where it lies. Models in the common term
# order 1, x1..xk, x1^2..xk^2, x1x2, x1x3, ..., x(k-1)xk.
#   Rscript app/doe/optimize/tests/mropt_grid.R
options(digits = 17)

desirability <- function(y, goal, L, T, U, w) {
  if (goal == 1) return(ifelse(y > U, 0, ifelse(y >= T, ((U - y) / (U - T))^w, 1)))
  if (goal == 3) return(ifelse(y < L, 0, ifelse(y <= T, ((y - L) / (T - L))^w, 1)))
  ifelse(y >= L & y <= T, ((y - L) / (T - L))^w, ifelse(y > T & y <= U, ((U - y) / (U - T))^w, 0))
}

grid <- function(name, coef, goal, L, T, U, w, imp, lo, hi, points) {
  k <- length(lo)
  G <- as.matrix(expand.grid(lapply(1:k, function(i) seq(lo[i], hi[i], length.out = points))))
  terms <- cbind(1, G, G^2)
  if (k > 1) for (p in 1:(k - 1)) for (q in (p + 1):k) terms <- cbind(terms, G[, p] * G[, q])
  logD <- 0
  for (r in seq_along(goal)) {
    d <- desirability(as.vector(terms %*% coef[r, ]), goal[r], L[r], T[r], U[r], w[r])
    logD <- logD + imp[r] * log(d)
  }
  D <- exp(logD / sum(imp))
  best <- which.max(D)
  cat(name, "step", (hi - lo) / (points - 1), "\n")
  cat(name, "D", D[best], "x", G[best, ], "\n")
}

a <- sqrt(2)
# The reproducer: y = 10 + 2 x1 + x2 - x1^2 - x2^2 on the two-factor central
# composite design, maximized toward 11.25 (its peak, at (1, 0.5)).
grid("peak", rbind(c(10, 2, 1, -1, -1, 0)), 3, 5, 11.25, 12, 1, 1, c(-a, -a), c(a, a), 2001)
# Three factors, two responses maximized with importances 1 and 2: a trade-off
# inside the design space of the three-factor central composite design.
b <- 2^(3 / 4)
grid("tradeoff", rbind(c(50, 3, -2, 1, -2, -1, -1.5, 0.5, 0, 0), c(30, -2, 1, 0.5, -1, -0.5, -1, 0, 0.3, 0)),
     c(3, 3), c(40, 20), c(60, 35), c(60, 35), c(1, 1), c(1, 2), rep(-b, 3), rep(b, 3), 201)
# Minimized toward 1 (acceptable to 9): y = 5.09 + 2 x1 - 0.6 x2 + x2^2 falls
# toward x1 = -1, the edge of the design space, where it is least at x2 = 0.3
# (y 3, D 0.75).
grid("edge", rbind(c(5.09, 2, -0.6, 0, 1, 0)), 1, 1, 1, 9, 1, 1, c(-1, -1), c(1, 1), 2001)
