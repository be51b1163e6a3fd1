# A second implementation of the optimizer's steps, written apart from the product
# code: quadratic models in the common term order, desirabilities, the start (best
# design run against the diagonal grid), the regular simplex placed in the design
# space, and the search with its contraction points c + 0.5(c - x_W) and
# c + 0.5(c - r), scoring points outside the design space 0 and stopping when the
# best vertex has not improved for 5 (k + 1) iterations in a row or after more
# than the most shrinks. The expected values of MROptSearch_test.cpp and
# of the MROP transcripts come from running this script:
#   Rscript app/doe/optimize/tests/mropt_reference.R
options(digits = 17)

terms_of <- function(x) {
  k <- length(x)
  t <- c(1, x, x^2)
  if (k > 1) for (p in 1:(k - 1)) for (q in (p + 1):k) t <- c(t, x[p] * x[q])
  t
}

# Coefficients of one stored model (values of its column) over the common factors.
model_coef <- function(col, common) {
  f <- trunc(col[1]); b <- trunc(col[2]); bb <- max(b, 1); k <- length(common)
  fac <- col[4:(3 + f)]
  n <- 1 + 2 * k + k * (k - 1) / 2
  coef <- rep(0, n)
  coef[1] <- col[f + 4]
  pos <- match(fac, common) - 1
  row <- f + 4 + bb
  for (j in 1:f) { coef[2 + pos[j]] <- col[row]; row <- row + 1 }
  for (j in 1:f) { coef[2 + k + pos[j]] <- col[row]; row <- row + 1 }
  cross <- function(p, q) 2 * k + 1 + p * k - p * (p + 1) / 2 + (q - p - 1)
  if (f > 1) for (j in 1:(f - 1)) for (l in (j + 1):f) {
    a <- min(pos[j], pos[l]); c <- max(pos[j], pos[l])
    coef[1 + cross(a, c)] <- col[row]; row <- row + 1
  }
  coef
}

desir <- function(y, goal, L, T, U, w) {
  if (goal == 1) { if (y > U) return(0); if (T <= y) return(((U - y) / (U - T))^w); return(1) }
  if (goal == 2) {
    if (L <= y && y <= T) return(((y - L) / (T - L))^w)
    if (T < y && y <= U) return(((U - y) / (U - T))^w)
    return(0)
  }
  if (goal == 3) { if (y < L) return(0); if (y <= T) return(((y - L) / (T - L))^w); return(1) }
  0
}

evalD <- function(P, x) {
  t <- terms_of(x)
  y <- as.vector(P$coef %*% t)
  d <- mapply(desir, y, P$goal, P$L, P$T, P$U, P$w)
  if (P$arith) { D <- if (any(d == 0)) 0 else sum(P$imp * d) / sum(P$imp) }
  else D <- prod(d^P$imp)^(1 / sum(P$imp))
  list(y = y, d = d, D = D)
}

inside <- function(P, x) all(P$lo <= x & x <= P$hi)
score <- function(P, x) if (inside(P, x)) evalD(P, x)$D else 0

grid_best <- function(P) {
  k <- length(P$lo); best <- -1; bx <- NULL
  corners <- as.matrix(expand.grid(rep(list(c(-1, 1)), k)))
  # factor 0's sign changes slowest
  corners <- corners[do.call(order, as.data.frame(corners)), , drop = FALSE]
  for (ci in 1:nrow(corners)) {
    s <- corners[ci, ]
    t <- 0.1
    while (t < 0.91) {
      x <- (P$lo + P$hi) * (1 - t) / 2 + t * ifelse(s > 0, P$hi, P$lo)
      D <- evalD(P, x)$D
      if (D > best) { best <- D; bx <- x }
      t <- t + 0.1
    }
  }
  list(D = best, x = bx)
}

regular_simplex <- function(k) {
  P <- (sqrt(k + 1) + k - 1) / (k * sqrt(2)); Q <- (sqrt(k + 1) - 1) / (k * sqrt(2))
  X <- matrix(0, k, k + 1)
  for (v in 1:k) for (i in 1:k) X[i, v + 1] <- if (v == i) P else Q
  X
}

place <- function(P, s) {
  k <- length(s); X <- regular_simplex(k) * 0.2
  for (i in 1:k) {
    L <- P$lo[i]; U <- P$hi[i]
    c <- if (abs(U - L) >= 1e-12) 1 - 2 * (U - s[i]) / (U - L) else 1
    X[i, ] <- ((X[i, ] + c - 1) / 2) * (U - L) + U
    low <- any(X[i, ] <= L); high <- any(X[i, ] >= U)
    if (low) X[i, ] <- X[i, ] + (U - L) / 10
    if (high) X[i, ] <- X[i, ] - (U - L) / 10
  }
  X
}

climb <- function(P, X, maxShrinks = 50) {
  k <- nrow(X)
  D <- sapply(1:(k + 1), function(v) evalD(P, X[, v])$D)
  seen <- -1; seenX <- NULL
  see <- function(x, d) if (inside(P, x) && d > seen) { seen <<- d; seenX <<- x }
  for (v in 1:(k + 1)) see(X[, v], D[v])
  trial <- function(x) { d <- score(P, x); see(x, d); d }
  acc <- 0; shr <- 0; it <- 0; stalled <- 0; best <- max(D)
  repeat {
    it <- it + 1
    B <- which.max(D)  # first of equal values
    W <- which.min(D)
    c <- rowSums(X[, -W, drop = FALSE]) / k
    r <- c + (c - X[, W]); Dr <- trial(r)
    if (Dr > D[B]) {
      e <- c + 2 * (r - c); De <- trial(e)
      if (De > Dr) { X[, W] <- e; D[W] <- De } else { X[, W] <- r; D[W] <- Dr }
      acc <- acc + 1
    } else {
      others <- setdiff(1:(k + 1), W); S <- others[which.min(D[others])]
      if (!(D[S] > Dr)) { X[, W] <- r; D[W] <- Dr; acc <- acc + 1 }
      else {
        if (D[W] >= Dr) { t <- c + 0.5 * (c - X[, W]); ref <- D[W] } else { t <- c + 0.5 * (c - r); ref <- Dr }
        Dc <- trial(t)
        if (Dc >= ref) { X[, W] <- t; D[W] <- Dc; acc <- acc + 1 }
        else {
          for (v in 1:(k + 1)) X[, v] <- X[, v] + 0.5 * (X[, B] - X[, v])
          D <- sapply(1:(k + 1), function(v) evalD(P, X[, v])$D)
          for (v in 1:(k + 1)) see(X[, v], D[v])
          shr <- shr + 1
        }
      }
    }
    # The best D must rise within 5 (k + 1) iterations; more than maxShrinks shrinks end it too.
    if (max(D) > best) { best <- max(D); stalled <- 0 } else stalled <- stalled + 1
    if (shr > maxShrinks || stalled >= 5 * (k + 1)) break
  }
  B <- which.max(D)
  # The best point scored on the way replaces the best vertex when it is better.
  if (seen > D[B]) { X[, B] <- seenX; D[B] <- seen }
  list(X = X, D = D, B = B, it = it, acc = acc, shr = shr)
}

show <- function(label, v) cat(label, paste(sprintf("%.17g", v), collapse = " "), "\n")

# ---------------------------------------------------------------- worked example
C1 <- c(-1, 0, 1, -1, 0, 1, -1, 0, 1); C2 <- c(-1, -1, -1, 0, 0, 0, 1, 1, 1)
C5 <- c(2, 0, 0, 1, 2, 70, 5, 8, -6, -4, 2)
C6 <- c(2, 0, 0, 1, 2, 10, 1.5, -1, 0.5, 0.3, -0.8)
common <- c(1, 2)
P <- list(coef = rbind(model_coef(C5, common), model_coef(C6, common)),
          goal = c(3, 2), L = c(50, 8), T = c(80, 10), U = c(80, 12), w = c(1, 1), imp = c(1, 1),
          arith = FALSE, lo = c(-1, -1), hi = c(1, 1))
runD <- sapply(1:9, function(r) evalD(P, c(C1[r], C2[r]))$D)
show("DSTORE", runD)
g <- grid_best(P)
show("grid D", g$D); show("grid x", g$x)
start <- if (g$D <= max(runD)) c(C1[which.max(runD)], C2[which.max(runD)]) else g$x
show("start", start)
X0 <- place(P, start)
show("simplex", X0)
res <- climb(P, X0)
cat("iterations", res$it, "accepted", res$acc, "shrinks", res$shr, "best", res$B - 1, "\n")
show("vertices", res$X); show("D", res$D)
e <- evalD(P, res$X[, res$B])
show("optimum", res$X[, res$B]); show("y", e$y); show("d", e$d)

# ------------------------------------- one factor climbing into the design's edge
# y = x, maximize with L = 0, T = 10, U = 10 (d = x / 10), design space 0 to 1,
# start 0.5: every reflection past 1 scores 0.
E <- list(coef = rbind(c(0, 1, 0)), goal = 3, L = 0, T = 10, U = 10, w = 1, imp = 1, arith = FALSE,
          lo = 0, hi = 1)
XE <- place(E, 0.5)
show("edge simplex", XE)
re <- climb(E, XE)
cat("edge iterations", re$it, "accepted", re$acc, "shrinks", re$shr, "best", re$B - 1, "\n")
show("edge vertices", re$X); show("edge D", re$D)

# --------------------------------------------- every vertex scores 0 at the start
Z <- P; Z$L <- c(500, 8); Z$T <- c(800, 10); Z$U <- c(800, 12)
rz <- climb(Z, X0)
cat("zero iterations", rz$it, "accepted", rz$acc, "shrinks", rz$shr, "best", rz$B - 1, "\n")
show("zero D", rz$D)

# ----------------------------------------------------- arithmetic composite
A <- P; A$arith <- TRUE
ra <- climb(A, X0)
cat("arith iterations", ra$it, "accepted", ra$acc, "shrinks", ra$shr, "best", ra$B - 1, "\n")
show("arith vertices", ra$X); show("arith D", ra$D)

# ----------------- accepted equalities: goal 1 with L = T, weights 0.1 and 10, START
S <- P; S$goal <- c(3, 1); S$L <- c(50, 10); S$T <- c(80, 10); S$U <- c(80, 12); S$w <- c(0.1, 10)
show("start DSTORE", sapply(1:9, function(r) evalD(S, c(C1[r], C2[r]))$D))
rs <- climb(S, place(S, c(0.5, 0.5)))
cat("start iterations", rs$it, "accepted", rs$acc, "shrinks", rs$shr, "best", rs$B - 1, "\n")
es <- evalD(S, rs$X[, rs$B])
show("start optimum", rs$X[, rs$B]); show("start y", es$y); show("start d", es$d); show("start D", es$D)

# ------------------ a low shrink limit ends the search before the best D settles
for (most in c(3, 50)) {
  rm <- climb(P, X0, most)
  cat("most", most, "iterations", rm$it, "accepted", rm$acc, "shrinks", rm$shr, "best", rm$B - 1, "\n")
  show("most vertices", rm$X); show("most D", rm$D)
}
