#!/usr/bin/env bash
# Builds everything and runs every benchmark program under Wine; each prints its
# own timings and sizes. Extra arguments select benchmarks by name (e.g. compress).
# The worksheet benchmarks open worksheets on windows: they run on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
. scripts/lib/display.sh
start_display
for exe in build/bin/*_bench.exe; do
  name=$(basename "$exe" .exe)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "${name%_bench}"; then continue; fi
  echo "== $name"
  if [ "$name" = sortcmd_bench ]; then
    # SORT against R's order() on the data the benchmark wrote, in the same run.
    out=$(cd build && ../tools/wine-run "bin/$name.exe")
    echo "$out"
    if command -v Rscript >/dev/null; then
      rows=$(echo "$out" | sed -n 's/^rows: //p')
      ours=$(echo "$out" | sed -n 's/^SORT through the command: *\([0-9.]*\) ms.*/\1/p')
      Rscript -e "n <- $rows; con <- file('build/sortcmd_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con)" \
        -e "best <- Inf; for (i in 1:3) { t <- system.time({ o <- order(x); sx <- x[o]; sy <- y[o] })[['elapsed']]; best <- min(best, t) }" \
        -e "cat(sprintf('R order(x); x[o]; y[o]: %9.1f ms   ratio SORT / R: %.2f\\n', 1000 * best, $ours / (1000 * best)))"
    else
      echo "(Rscript not installed: no comparison with R)"
    fi
    rm -f build/sortcmd_bench.dat
    continue
  fi
  if [ "$name" = colcmd_bench ]; then
    # MEAN, STDE, MEDI and RANK against R's mean(), sd(), median() and rank().
    out=$(cd build && ../tools/wine-run "bin/$name.exe")
    echo "$out"
    if command -v Rscript >/dev/null; then
      rows=$(echo "$out" | tr -d '\r' | sed -n 's/^rows: //p')
      Rscript -e "n <- $rows; con <- file('build/colcmd_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con)" \
        -e "best <- function(f) { b <- Inf; for (i in 1:5) b <- min(b, system.time(f())[['elapsed']]); 1000 * b }" \
        -e "cat(sprintf('R mean: %9.1f ms  sd: %9.1f ms  median: %9.1f ms  rank: %9.1f ms\n', best(function() mean(x)), best(function() sd(x)), best(function() median(x)), best(function() rank(x))))" \
        -e "cat(sprintf('R values: %.10g %.10g %.10g\n', mean(x), sd(x), median(x)))"
    else
      echo "(Rscript not installed: no comparison with R)"
    fi
    rm -f build/colcmd_bench.dat
    continue
  fi
  if [ "$name" = regress_bench ]; then
    # REGRESS against R's lm() with its summary on the data the benchmark wrote.
    out=$(cd build && ../tools/wine-run "bin/$name.exe")
    echo "$out"
    if command -v Rscript >/dev/null; then
      rows=$(echo "$out" | sed -n 's/^rows: //p')
      k=$(echo "$out" | sed -n 's/^predictors: //p')
      ours=$(echo "$out" | sed -n 's/^REGRESS through the command: *\([0-9.]*\) ms.*/\1/p')
      Rscript -e "n <- $rows; k <- $k; con <- file('build/regress_bench.dat', 'rb'); y <- readBin(con, 'double', n); x <- matrix(readBin(con, 'double', n * k), n, k); close(con); d <- data.frame(y = y, x)" \
        -e "best <- Inf; for (i in 1:3) { t <- system.time(s <- summary(lm(y ~ ., data = d)))[['elapsed']]; best <- min(best, t) }" \
        -e "cat(sprintf('R summary(lm(y ~ .)): %9.1f ms   ratio REGRESS / R: %.2f\\n', 1000 * best, $ours / (1000 * best)))"
    else
      echo "(Rscript not installed: no comparison with R)"
    fi
    rm -f build/regress_bench.dat
    continue
  fi
  if [ "$name" = anova_bench ]; then
    # ONEWAY and TWOWAY against R's aov() on the data the benchmark wrote.
    out=$(cd build && ../tools/wine-run "bin/$name.exe")
    echo "$out"
    if command -v Rscript >/dev/null; then
      rows=$(echo "$out" | sed -n 's/^rows: //p')
      one=$(echo "$out" | sed -n 's/^ONEWAY[^:]*: *\([0-9.]*\) ms.*/\1/p')
      two=$(echo "$out" | sed -n 's/^TWOWAY[^:]*: *\([0-9.]*\) ms.*/\1/p')
      Rscript -e "n <- $rows; con <- file('build/anova_bench.dat', 'rb'); v <- readBin(con, 'double', 5 * n); close(con)" \
        -e "y1 <- v[1:n]; g <- factor(v[n + 1:n]); y2 <- v[2 * n + 1:n]; A <- factor(v[3 * n + 1:n]); B <- factor(v[4 * n + 1:n])" \
        -e "t1 <- Inf; t2 <- Inf; for (i in 1:3) { t1 <- min(t1, system.time(summary(aov(y1 ~ g)))[['elapsed']]); t2 <- min(t2, system.time(summary(aov(y2 ~ A * B)))[['elapsed']]) }" \
        -e "cat(sprintf('R aov(y ~ g):     %9.1f ms   ratio ONEWAY / R: %.2f\\n', 1000 * t1, $one / (1000 * t1)))" \
        -e "cat(sprintf('R aov(y ~ A * B): %9.1f ms   ratio TWOWAY / R: %.2f\\n', 1000 * t2, $two / (1000 * t2)))"
    else
      echo "(Rscript not installed: no comparison with R)"
    fi
    rm -f build/anova_bench.dat
    continue
  fi
  tools/wine-run "$exe"
done
