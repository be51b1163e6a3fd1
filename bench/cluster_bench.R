# R's side of cluster_bench (run by scripts/bench.sh with its output on standard
# input): CLUO against hclust(dist(X)) with the same linkage (Ward's on the
# distances themselves, as hclust's "ward.D"), KMEA against kmeans from the same
# first ten rows, by MacQueen's method (KMEA's own) and by R's default.
source("bench/compare_with_r.R")
rows <- ours_value("rows"); k <- ours_value("columns"); clusters <- ours_value("clusters")
data <- NULL
counterparts <- function(label, n) {
  if (is.null(data) || nrow(data) != n) {
    data <<- NULL; invisible(gc())
    data <<- read_columns("build/cluster_bench.dat", rows, 0, k, n)
  }
  X <- data
  h <- function(method) function() hclust(dist(X), method)
  switch(label,
    "CLUO C1-C5; SING" = list("hclust(dist(X), 'single')" = h("single")),
    "CLUO C1-C5; AVER" = list("hclust(dist(X), 'average')" = h("average")),
    "CLUO C1-C5; COMP" = list("hclust(dist(X), 'complete')" = h("complete")),
    "CLUO C1-C5; WARD" = list("hclust(dist(X), 'ward.D')" = h("ward.D")),
    "KMEA C1-C5; NUMB 10" = list(
      "kmeans(X, X[1:10, ], algorithm = 'MacQueen')" =
        function() kmeans(X, X[1:clusters, ], algorithm = "MacQueen", iter.max = 10000),
      "kmeans(X, X[1:10, ]) (Hartigan-Wong)" = function() kmeans(X, X[1:clusters, ], iter.max = 10000)),
    list())
}
compare(counterparts)
