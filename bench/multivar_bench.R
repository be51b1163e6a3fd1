# R's side of multivar_bench (run by scripts/bench.sh with its output on standard
# input): PCA against princomp and prcomp of the correlation matrix, FACT's
# principal-component extraction against eigen(cor(X)) and the loadings (with
# three factors' score coefficients R^-1 L and the scores of the standardised
# data), FACT with ML against factanal.
source("bench/compare_with_r.R")
rows <- ours_value("rows"); k <- ours_value("columns")
data <- NULL
counterparts <- function(label, n) {
  if (is.null(data) || nrow(data) != n) {
    data <<- NULL; invisible(gc())
    data <<- read_columns("build/multivar_bench.dat", rows, 0, k, n)
  }
  X <- data
  pc_loadings <- function(m) {
    R <- cor(X)
    e <- eigen(R, symmetric = TRUE)
    list(R = R, L = e$vectors[, 1:m, drop = FALSE] %*% diag(sqrt(pmax(e$values[1:m], 0)), m))
  }
  switch(label,
    "PCA C1-C10" = list(
      "princomp(X, cor = TRUE, scores = FALSE)" = function() princomp(X, cor = TRUE, scores = FALSE),
      "prcomp(X, scale. = TRUE, retx = FALSE)" = function() prcomp(X, scale. = TRUE, retx = FALSE)),
    "PCA C1-C10; SCOR C11-C20" = list(
      "princomp(X, cor = TRUE)" = function() princomp(X, cor = TRUE),
      "prcomp(X, scale. = TRUE)" = function() prcomp(X, scale. = TRUE)),
    "FACT C1-C10" = list(
      "eigen(cor(X)); V sqrt(d)" = function() pc_loadings(k)),
    "FACT C1-C10; NFAC 3; SCOR C11-C13" = list(
      "eigen(cor(X)); scale(X) %*% solve(R, L)" = function() { f <- pc_loadings(3); scale(X) %*% solve(f$R, f$L) }),
    "FACT C1-C10; ML; NFAC 2" = list(
      "factanal(X, 2, rotation = 'none')" = function() factanal(X, factors = 2, rotation = "none")),
    list())
}
compare(counterparts)
