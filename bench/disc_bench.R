# R's side of disc_bench (run by scripts/bench.sh with its output on standard
# input): DISC against predict(lda()), with XVAL against lda(CV = TRUE), with QUAD
# against predict(qda()); equal priors, as DISC's own.
suppressMessages(library(MASS))
source("bench/compare_with_r.R")
rows <- ours_value("rows"); k <- ours_value("predictors"); groups <- ours_value("groups")
data <- NULL
counterparts <- function(label, n) {
  if (is.null(data) || nrow(data) != n) {
    data <<- NULL; invisible(gc())
    data <<- read_columns("build/disc_bench.dat", rows, 0, k + 1, n)
  }
  g <- factor(data[, 1]); X <- data[, -1]
  prior <- rep(1 / groups, groups)
  switch(label,
    "DISC C1 C2-C11" = list("predict(lda(X, g))" = function() predict(lda(X, g, prior = prior))),
    "DISC C1 C2-C11; XVAL" = list(
      "predict(lda(X, g)); lda(X, g, CV = TRUE)" = function() {
        predict(lda(X, g, prior = prior)); lda(X, g, prior = prior, CV = TRUE) }),
    "DISC C1 C2-C11; QUAD" = list("predict(qda(X, g))" = function() predict(qda(X, g, prior = prior))),
    list())
}
compare(counterparts)
