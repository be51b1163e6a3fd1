# The worked example of mrop_worked.qvx and mrop_accepted.qvx (two factors, coded
# -1 to 1), and the two three-factor cases of mrop_target_ridge.qvx and mrop_start_on_edge.qvx,
# written apart from the optimizer: the responses of the central composite design
# (standard order, axial 2^(3/4), six centre runs) from the scripts' formulas and
# noise, their least-squares quadratics, the desirabilities at the points the
# transcripts print, and the best composite desirability of the whole design space
# (a grid of 61 points a side, then a grid of 21 points a side over a window about
# its best point that moves while that lies on the window's edge and narrows by half
# while it lies inside).
#   Rscript app/doe/optimize/tests/mropt_global.R
options(digits = 10)
a <- 2^(3 / 4)
X <- rbind(as.matrix(expand.grid(c(-1, 1), c(-1, 1), c(-1, 1))),
           rbind(c(-a, 0, 0), c(a, 0, 0), c(0, -a, 0), c(0, a, 0), c(0, 0, -a), c(0, 0, a)),
           matrix(0, 6, 3))
colnames(X) <- c("x1", "x2", "x3")
response <- function(noise, lin, sq, cross) {
  50 + noise + X %*% lin + (X^2) %*% sq +
    cross[1] * X[, 1] * X[, 2] + cross[2] * X[, 1] * X[, 3] + cross[3] * X[, 2] * X[, 3]
}
quadratic <- function(y) coef(lm(y ~ x1 + x2 + x3 + I(x1^2) + I(x2^2) + I(x3^2) + x1:x2 + x1:x3 + x2:x3,
                                 data = data.frame(X, y = as.vector(y))))
predict1 <- function(b, x) {
  cross <- c()
  for (p in 1:(length(x) - 1)) for (q in (p + 1):length(x)) cross <- c(cross, x[p] * x[q])
  sum(b * c(1, x, x^2, cross))
}
desirability <- function(y, goal, L, T, U, w) {
  if (goal == 1) return(if (y > U) 0 else if (y >= T) ((U - y) / (U - T))^w else 1)
  if (goal == 3) return(if (y < L) 0 else if (y <= T) ((y - L) / (T - L))^w else 1)
  if (y >= L && y <= T) ((y - L) / (T - L))^w else if (y > T && y <= U) ((U - y) / (U - T))^w else 0
}
composite <- function(case, x) {
  logD <- 0
  for (r in 1:2) {
    d <- desirability(predict1(case$b[[r]], x), case$goal[r], case$L[r], case$T[r], case$U[r], case$w[r])
    if (d == 0) return(0)
    logD <- logD + case$imp[r] * log(d)
  }
  exp(logD / sum(case$imp))
}
gridBest <- function(case, centre, width, points) {
  a <- case$half
  axes <- lapply(seq_along(centre), function(i) seq(max(-a, centre[i] - width), min(a, centre[i] + width), length.out = points))
  G <- as.matrix(expand.grid(axes))
  D <- apply(G, 1, function(x) composite(case, x))
  list(x = G[which.max(D), ], D = max(D))
}
globalBest <- function(case) {
  a <- case$half
  g <- gridBest(case, rep(0, case$k), a, 61)
  width <- 2 * a / 60
  while (width > 1e-7) {
    n <- gridBest(case, g$x, width, 21)
    onEdge <- any(abs(n$x) < a & abs(n$x - g$x) > 0.99 * width)
    if (n$D > g$D) g <- n
    if (!onEdge) width <- width / 2
  }
  g
}
report <- function(name, case, printed) {
  for (p in names(printed)) {
    x <- printed[[p]]
    cat(name, p, "x", x, "y", predict1(case$b[[1]], x), predict1(case$b[[2]], x), "D", composite(case, x), "\n")
  }
  g <- globalBest(case)
  cat(name, "best of the design space: D", g$D, "at", g$x, "\n")
}

ridge <- list(
  b = list(quadratic(response(c(0.037, -0.151, 0.199, -0.255, 0.172, -0.105, -0.09, 0.005, -0.058, -0.159, -0.015,
                                   -0.092, 0.071, -0.091, 0.039, 0.059, -0.091, -0.064, 0.25, 0.096),
                                 c(0.3, 1.71, 0.54), c(1.43, 2.18, -0.39), c(0.61, 0.29, 2.61))),
           quadratic(response(c(-0.102, 0.149, 0.179, -0.222, -0.081, -0.104, -0.071, 0.125, -0.029, -0.049, 0.149,
                                   -0.133, -0.183, 0.261, 0.16, 0.256, -0.446, -0.138, -0.254, -0.303),
                                 c(2.57, -2.08, 0.68), c(0.71, -1.89, -0.95), c(1.64, -0.13, -1.14)))),
  k = 3, half = a, goal = c(2, 1), L = c(49.42, 36.16), T = c(54.55, 42.16), U = c(59.04, 50.59), w = c(1, 1), imp = c(2, 1))
report("ridge", ridge, list(solution = c(-0.2114, 1.5308, -0.6313)))

edge <- list(
  b = list(quadratic(response(c(-0.014, -0.168, -0.331, 0.028, 0.029, -0.218, 0.179, -0.192, 0.108, -0.228, -0.032,
                                   0.031, 0.158, -0.025, 0.255, 0.096, -0.149, 0.014, 0.003, 0.036),
                                 c(1.88, -0.84, 0.54), c(-1.91, -1.63, 1.58), c(-2.87, 0.11, -1.97))),
           quadratic(response(c(0.005, -0.059, -0.379, 0.061, 0.209, -0.486, 0.109, 0.129, 0.112, 0.221, -0.279,
                                   0.303, -0.111, -0.115, -0.215, 0.057, -0.097, 0.086, 0.01, 0.194),
                                 c(0.12, -1.24, 0.11), c(2.6, -2.13, -2.03), c(0.04, 2.44, -1.55)))),
  k = 3, half = a, goal = c(1, 2), L = c(36.44, 43.16), T = c(39.44, 48.36), U = c(51.01, 57.15), w = c(0.3, 1), imp = c(1, 1))
report("edge", edge, list(fromSTART = c(-1.68179, 1.49051, 0.30149), withoutSTART = c(1.34589, 1.54625, -0.07010)))

# The worked example: C5 = 70 + 5 x1 + 8 x2 - 6 x1^2 - 4 x2^2 + 2 x1 x2 maximized
# (50 to 80), C6 = 10 + 1.5 x1 - x2 + 0.5 x1^2 + 0.3 x2^2 - 0.8 x1 x2 on target 10
# (8 to 12).
worked <- list(b = list(c(70, 5, 8, -6, -4, 2), c(10, 1.5, -1, 0.5, 0.3, -0.8)), k = 2, half = 1,
               goal = c(3, 2), L = c(50, 8), T = c(80, 10), U = c(80, 12), w = c(1, 1), imp = c(1, 1))
report("worked", worked, list(solution = c(0.6748, 1)))

# The optimizer dialogs' case (app/doe/dialogs/tests/transcripts/optimize.qvx): the
# same two responses as exact quadratics over the two-factor central composite
# design, coded -sqrt(2) to sqrt(2).
dialogs <- worked
dialogs$half <- sqrt(2)
report("dialogs", dialogs, list(solution = c(0.7124, 1.0550)))
# Its optimum lies on the curve where C9 is exactly 10 (a grid misses it): along
# that curve B solves 0.3 B^2 - (1 + 0.8 A) B + 1.5 A + 0.5 A^2 = 0 and D is the
# square root of (C8 - 50) / 30; its largest value is D 0.9310922 at (0.71238, 1.05497).
ridgeB <- function(A) {
  r <- Re(polyroot(c(1.5 * A + 0.5 * A^2, -1 - 0.8 * A, 0.3)))
  r[abs(r) <= sqrt(2)]
}
ridgeD <- function(A) {
  B <- ridgeB(A)
  if (length(B) == 0) return(0)
  max(sqrt((70 + 5 * A + 8 * B - 6 * A^2 - 4 * B^2 + 2 * A * B - 50) / 30))
}
top <- optimize(ridgeD, c(0, sqrt(2)), maximum = TRUE, tol = 1e-10)
cat("dialogs on C9 = 10: D", top$objective, "at", top$maximum, ridgeB(top$maximum), "\n")
