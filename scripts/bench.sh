#!/usr/bin/env bash
# Builds everything with the benchmarks and runs every benchmark program under Wine; each prints its
# own timings and sizes. Extra arguments select benchmarks by name (e.g. compress).
# The worksheet benchmarks open worksheets on windows: they run on a private X display.
# plot_bench builds the point segments of a million-point plot through qvxdraw, and runs
# PLOT of a million rows through the command with a graph window; histogram_bench runs
# HISTOGRAM of 100,000 and 1,000,000 rows through the command with a graph window and
# paints the window; boxchart_bench
# runs BOXPLOT C1*C2 and CHART SUM(C1)*C2 of 10,000,000 rows in 10 categories; contourcmd_bench
# runs CONTOUR with AREA of a 101 x 101 grid and of scattered points, and SURFACE of the grid;
# lowess_bench runs PLOT with LOWESS and FITS of 20,000 points through the command with a
# graph window.
# Benchmarks that write their data to build/NAME.dat are compared with R on the same
# data in the same run when Rscript is installed; odbc_bench is compared with R's
# DBI::dbGetQuery through RSQLite on its SQLite file when those packages are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
ninja -C build benchmarks >/dev/null  # not part of the default build
. scripts/lib/display.sh
start_display

# The value after "label" on a line of the benchmark's output ($out).
field() { echo "$out" | tr -d '\r' | sed -n "s/^$1 *\([0-9.]*\).*/\1/p"; }

# The R side of each comparison: reads build/NAME.dat and prints its timings and
# ratios. n is the benchmark's row count.
r_sortcmd_bench() { # SORT against R's order()
  local n ours; n=$(field 'rows:'); ours=$(field 'SORT through the command:')
  Rscript -e "n <- $n; con <- file('build/sortcmd_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con)" \
    -e "best <- Inf; for (i in 1:3) { t <- system.time({ o <- order(x); sx <- x[o]; sy <- y[o] })[['elapsed']]; best <- min(best, t) }" \
    -e "cat(sprintf('R order(x); x[o]; y[o]: %9.1f ms   ratio SORT / R: %.2f\\n', 1000 * best, $ours / (1000 * best)))"
}
r_sortkeys_bench() { # SORT by two keys against R's order(k1, k2), at 1e5 and 1e6 rows
  local n small large; n=$(field 'rows:'); small=$(field 'SORT by two keys, 100000 rows:'); large=$(field "SORT by two keys, $n rows:")
  Rscript -e "n <- $n; con <- file('build/sortkeys_bench.dat', 'rb'); a <- readBin(con, 'double', n); b <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con)" \
    -e "tm <- function(m) { a <- a[1:m]; b <- b[1:m]; y <- y[1:m]; best <- Inf; for (i in 1:3) best <- min(best, system.time({ o <- order(a, b); sa <- a[o]; sb <- b[o]; sy <- y[o] })[['elapsed']]); 1000 * best }" \
    -e "s <- tm(1e5); l <- tm(n); cat(sprintf('R order(k1, k2) and three gathers: %9.1f ms at 1e5, %9.1f ms at %d   ratios SORT / R: %.2f, %.2f\\n', s, l, n, $small / s, $large / l))"
}
r_colcmd_bench() { # MEAN, STDE, MEDI and RANK against mean(), sd(), median() and rank()
  local n; n=$(field 'rows:')
  Rscript -e "n <- $n; con <- file('build/colcmd_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { b <- Inf; for (i in 1:5) b <- min(b, system.time(f())[['elapsed']]); 1000 * b }" \
    -e "cat(sprintf('R mean: %9.1f ms  sd: %9.1f ms  median: %9.1f ms  rank: %9.1f ms\n', best(function() mean(x)), best(function() sd(x)), best(function() median(x)), best(function() rank(x))))" \
    -e "cat(sprintf('R values: %.10g %.10g %.10g\n', mean(x), sd(x), median(x)))"
}
r_regress_bench() { # REGRESS against summary(lm())
  local n k ours; n=$(field 'rows:'); k=$(field 'predictors:'); ours=$(field 'REGRESS through the command:')
  Rscript -e "n <- $n; k <- $k; con <- file('build/regress_bench.dat', 'rb'); y <- readBin(con, 'double', n); x <- matrix(readBin(con, 'double', n * k), n, k); close(con); d <- data.frame(y = y, x)" \
    -e "best <- Inf; for (i in 1:3) { t <- system.time(s <- summary(lm(y ~ ., data = d)))[['elapsed']]; best <- min(best, t) }" \
    -e "cat(sprintf('R summary(lm(y ~ .)): %9.1f ms   ratio REGRESS / R: %.2f\\n', 1000 * best, $ours / (1000 * best)))"
}
r_multivar_bench() { # PCA against princomp and prcomp, FACT against eigen(cor(X)) and factanal, at 1e4, 1e5 and 1e6 rows
  echo "$out" | Rscript bench/multivar_bench.R
}
r_disc_bench() { # DISC against predict(lda()), with XVAL against lda(CV = TRUE), with QUAD against predict(qda())
  echo "$out" | Rscript bench/disc_bench.R
}
r_cluster_bench() { # CLUO against hclust(dist(X)), KMEA against kmeans from the same start
  echo "$out" | Rscript bench/cluster_bench.R
}
r_anova_bench() { # ONEWAY, TWOWAY and ANOV against aov()
  local n one two anov; n=$(field 'rows:'); one=$(field 'ONEWAY[^:]*:'); two=$(field 'TWOWAY[^:]*:'); anov=$(field 'ANOV,[^:]*:')
  Rscript -e "n <- $n; con <- file('build/anova_bench.dat', 'rb'); v <- readBin(con, 'double', 5 * n); close(con)" \
    -e "y1 <- v[1:n]; g <- factor(v[n + 1:n]); y2 <- v[2 * n + 1:n]; A <- factor(v[3 * n + 1:n]); B <- factor(v[4 * n + 1:n])" \
    -e "t1 <- Inf; t2 <- Inf; for (i in 1:3) { t1 <- min(t1, system.time(summary(aov(y1 ~ g)))[['elapsed']]); t2 <- min(t2, system.time(summary(aov(y2 ~ A * B)))[['elapsed']]) }" \
    -e "cat(sprintf('R aov(y ~ g):     %9.1f ms   ratio ONEWAY / R: %.2f\\n', 1000 * t1, $one / (1000 * t1)))" \
    -e "cat(sprintf('R aov(y ~ A * B): %9.1f ms   ratio TWOWAY / R: %.2f\\n', 1000 * t2, $two / (1000 * t2)))" \
    -e "cat(sprintf('R aov(y ~ A * B): %9.1f ms   ratio ANOV / R: %.2f\\n', 1000 * t2, $anov / (1000 * t2)))"
}

r_let_bench() { # LET's arithmetic, MEDI, SORT, MAX and elementary functions against R's vector operations
  local n arith med srt mx; n=$(field 'rows:'); arith=$(field 'ours ARITH:'); med=$(field 'ours MEDI:')
  srt=$(field 'ours SORT:'); mx=$(field 'ours MAX:')
  local lg ex sn; lg=$(field 'ours LOGE:'); ex=$(field 'ours EXPO:'); sn=$(field 'ours SIN:')
  Rscript -e "n <- $n; con <- file('build/let_bench.dat', 'rb'); a <- readBin(con, 'double', n); b <- readBin(con, 'double', n); x <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r <- c(best(function() a * b + sqrt(a)), best(function() median(x)), best(function() sort(x)), best(function() max(x)), best(function() log(a)), best(function() exp(b)), best(function() sin(a)))" \
    -e "ours <- c($arith, $med, $srt, $mx, $lg, $ex, $sn); names <- c('LET C3 = C1 * C2 + SQRT(C1)', 'LET K1 = MEDI(C5)', 'LET C4 = SORT(C5)', 'LET K1 = MAX(C5)', 'LET C4 = LOGE(C1)', 'LET C4 = EXPO(C2)', 'LET C4 = SIN(C1)')" \
    -e "for (i in 1:7) cat(sprintf('R %-30s %9.1f ms   ratio ours / R: %.2f\\n', names[i], r[i], ours[i] / r[i]))"
}
r_letexpr_bench() { # LET of an expression, LET's SORT and RANK and RANK against R's vector arithmetic, sort() and rank() (medians)
  local expr="" srt="" lrk="" rk="" k
  for k in 10000 100000 1000000; do expr="$expr,$(field "LET C2 = C1\\*2 + SQRT(ABSO(C1)), $k rows:")"; done
  for k in 100000 1000000 10000000; do
    srt="$srt,$(field "LET C3 = SORT(C1), $k rows:")"; lrk="$lrk,$(field "LET C4 = RANK(C1), $k rows:")"; rk="$rk,$(field "RANK C1 C5, $k rows:")"
  done
  Rscript -e "con <- file('build/letexpr_bench.dat', 'rb'); all <- readBin(con, 'double', $(field 'rows:')); close(con); all[all >= 1e30] <- NA" \
    -e "med <- function(f, reps, runs = 7) { t <- numeric(runs); for (i in 1:runs) t[i] <- system.time(for (r in 1:reps) f())[['elapsed']] / reps; 1000 * median(t) }" \
    -e "expr <- c(${expr#,}); srt <- c(${srt#,}); lrk <- c(${lrk#,}); rk <- c(${rk#,})" \
    -e "for (i in 1:3) { n <- 10^(i + 3); x <- all[1:n]; r <- med(function() x * 2 + sqrt(abs(x)), max(1, 1e6 / n))" \
    -e "  cat(sprintf('R x * 2 + sqrt(abs(x)), %8d rows: %9.3f ms   ratio LET / R: %.2f (goal at most 1)\\n', n, r, expr[i] / r)) }" \
    -e "for (i in 1:3) { n <- 10^(i + 4); x <- all[1:n]; reps <- max(1, 1e6 / n); s <- med(function() sort(x), reps); k <- med(function() rank(x, na.last = 'keep'), reps, if (n >= 1e7) 3 else 7)" \
    -e "  cat(sprintf('R sort(x), %8d rows: %9.3f ms   ratio LET SORT / R: %.2f (goal at most 0.8)\\n', n, s, srt[i] / s))" \
    -e "  cat(sprintf('R rank(x), %8d rows: %9.3f ms   ratios LET RANK / R: %.2f, RANK / R: %.2f (goal at most 0.8)\\n', n, k, lrk[i] / k, rk[i] / k)) }"
}

r_describe_bench() { # DESC against summary(), without and with 1% missing values
  local n full miss; n=$(field 'rows:'); full=$(field 'DESC of a column without missing values:')
  miss=$(field 'DESC of a column with 1% missing:')
  Rscript -e "n <- $n; con <- file('build/describe_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con); y[y >= 1e30] <- NA" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "a <- best(function() summary(x)); b <- best(function() summary(y))" \
    -e "cat(sprintf('R summary(x):            %9.1f ms   ratio DESC / R: %.2f\\n', a, $full / a))" \
    -e "cat(sprintf('R summary(y), 1%% NA:     %9.1f ms   ratio DESC / R: %.2f\\n', b, $miss / b))"
}

r_read_bench() { # READ of a text file against R's scan() at 1e6 and 1e7 lines, SET of 1:n against R's 1:n made real
  local n big one large set small; n=$(field 'rows:'); big=$(field 'large rows:'); one=$(field 'READ of one value a line:')
  large=$(field "READ of one value a line, $big lines:"); set=$(field 'SET C1 of 1:10000000:'); small=$(field 'SET C1 of 1:1000000:')
  local small_n; small_n=$(field 'small rows:')
  # The windowless (1) or the program's pump's (2) READ time of $1 lines.
  pumped() { echo "$out" | tr -d '\r' | sed -n "s/^READ of $1 lines, windowless: *\([0-9.]*\) ms *with the program's yield pump: *\([0-9.]*\) ms.*/\\$2/p"; }
  Rscript -e "scanned <- function(f, n, runs = 3) { best <- Inf; for (i in 1:runs) best <- min(best, system.time(x <- scan(f, quiet = TRUE))[['elapsed']]); stopifnot(length(x) == n); 1000 * best }" \
    -e "a <- scanned('build/read_bench.dat', $n); b <- scanned('build/read_bench7.dat', $big)" \
    -e "cat(sprintf('R scan() of %d lines: %9.1f ms   READ %9.1f ms   ratio READ / R: %.2f (goal at most 1)\\n', c($n, $big), c(a, b), c($one, $large), c($one, $large) / c(a, b)), sep = '')" \
    -e "c <- scanned('build/read_bench5.dat', $small_n, 15); r <- c(c, a, b); w <- c($(pumped "$small_n" 1), $(pumped "$n" 1), $(pumped "$big" 1)); p <- c($(pumped "$small_n" 2), $(pumped "$n" 2), $(pumped "$big" 2))" \
    -e "cat(sprintf('R scan() of %d lines: %9.2f ms   READ windowless %9.2f ms, with the program\\'s yield pump %9.2f ms   ratios to R: %.2f, %.2f (goal with the pump at most 0.8)\\n', c($small_n, $n, $big), r, w, p, w / r, p / r), sep = '')" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time({ y <- as.double(1:10000000); y[1] <- 1 })[['elapsed']])" \
    -e "cat(sprintf('R as.double(1:n): %9.1f ms   ratio SET / R: %.2f\\n', 1000 * best, $set / (1000 * best)))" \
    -e "best <- Inf; for (i in 1:20) best <- min(best, system.time(for (j in 1:10) y <- (1:1000000) + 0)[['elapsed']] / 10)" \
    -e "cat(sprintf('R (1:n) + 0 at n = 1e6: %9.3f ms   ratio SET / R: %.2f\\n', 1000 * best, $small / (1000 * best)))"
  rm -f build/read_bench7.dat build/read_bench5.dat
}

r_textfile_bench() { # the text reader and writer against read.delim and write.table of the same file
  local ours_read ours_write; ours_read=$(field 'read in two passes:'); ours_write=$(field 'write:')
  Rscript -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "d <- read.delim('build/textfile_bench.dat'); r <- best(function() read.delim('build/textfile_bench.dat'))" \
    -e "w <- best(function() write.table(d, 'build/textfile_bench_r.dat', sep = '\t', row.names = FALSE, quote = FALSE)); unlink('build/textfile_bench_r.dat')" \
    -e "cat(sprintf('R read.delim: %9.1f ms   ratio R / ours: %.2f\n', r, r / $ours_read))" \
    -e "cat(sprintf('R write.table: %9.1f ms   ratio R / ours: %.2f\n', w, w / $ours_write))"
  rm -f build/textfile_bench.dat
}

r_worksheetfile_bench() { # WOPEN and WSAVE of a text file against read.delim and write.table of it
  local opened saved; opened=$(field 'WOPEN of the file:'); saved=$(field 'WSAVE of the worksheet:')
  Rscript -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "d <- read.delim('build/worksheetfile_bench.dat'); r <- best(function() read.delim('build/worksheetfile_bench.dat'))" \
    -e "w <- best(function() write.table(d, 'build/worksheetfile_bench_r.dat', sep = '\t', row.names = FALSE, quote = FALSE)); unlink('build/worksheetfile_bench_r.dat')" \
    -e "cat(sprintf('R read.delim: %9.1f ms   ratio R / WOPEN: %.2f (goal at least 4)\n', r, r / $opened))" \
    -e "cat(sprintf('R write.table: %9.1f ms   ratio R / WSAVE: %.2f (goal at least 1)\n', w, w / $saved))"
  rm -f build/worksheetfile_bench.dat
}

r_excelfile_bench() { # WOPEN and WSAVE of Excel files against read.csv and write.csv of the same data (R has no xls support of its own)
  local opened saved; opened=$(field 'WOPEN of the BIFF8 workbook:'); saved=$(field 'WSAVE as Excel[^:]*:')
  echo "R has no Excel (.xls) reader or writer in base R: R's figures are read.csv and write.csv of the same 50,000 x 10 data as a CSV file"
  Rscript -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "d <- read.csv('build/excelfile_bench.csv'); r <- best(function() read.csv('build/excelfile_bench.csv')); f <- tempfile(fileext = '.csv')" \
    -e "w <- best(function() write.csv(d, f, row.names = FALSE)); w16 <- best(function() write.csv(d[1:16384, ], f, row.names = FALSE)); unlink(f)" \
    -e "cat(sprintf('R read.csv of the CSV:  %9.1f ms   ratio WOPEN (xls) / R: %.2f\\n', r, $opened / r))" \
    -e "cat(sprintf('R write.csv of 50000 rows: %9.1f ms   of the 16384 rows the xls holds: %9.1f ms   ratio WSAVE (xls) / R (16384 rows): %.2f\\n', w, w16, $saved / w16))"
  rm -f build/excelfile_bench.csv
}

r_inverse_bench() { # INVERSE against R's solve()
  local a b; a=$(field 'INVERSE of order 100:'); b=$(field 'INVERSE of order 300:')
  Rscript -e "con <- file('build/inverse_bench.dat', 'rb'); a <- matrix(readBin(con, 'double', 100^2), 100); b <- matrix(readBin(con, 'double', 300^2), 300); close(con)" \
    -e "best <- function(m) { t <- Inf; for (i in 1:5) t <- min(t, system.time(for (k in 1:10) solve(m))[['elapsed']] / 10); 1000 * t }" \
    -e "ra <- best(a); rb <- best(b)" \
    -e "cat(sprintf('R solve() of order 100: %9.2f ms   ratio INVERSE / R: %.2f\\n', ra, $a / ra))" \
    -e "cat(sprintf('R solve() of order 300: %9.2f ms   ratio INVERSE / R: %.2f\\n', rb, $b / rb))"
}

r_matprod_bench() { # MULTIPLY M1 M1 M4 against R's %*% (the median of as many runs on each side)
  local a b; a=$(field 'MULTIPLY M1 M1 M4 of order 100:'); b=$(field 'MULTIPLY M1 M1 M4 of order 300:')
  Rscript -e "con <- file('build/matprod_bench.dat', 'rb'); a <- matrix(readBin(con, 'double', 100^2), 100); b <- matrix(readBin(con, 'double', 300^2), 300); close(con)" \
    -e "med <- function(m, reps) { t <- numeric(9); for (i in 1:9) t[i] <- system.time(for (k in 1:reps) p <- m %*% m)[['elapsed']] / reps; 1000 * median(t) }" \
    -e "ra <- med(a, 200); rb <- med(b, 20)" \
    -e "cat(sprintf('R a %%*%% a of order 100: %9.3f ms   ratio MULTIPLY / R: %.2f (goal at most 1)\\n', ra, $a / ra))" \
    -e "cat(sprintf('R a %%*%% a of order 300: %9.3f ms   ratio MULTIPLY / R: %.2f (goal at most 1)\\n', rb, $b / rb))"
}

r_tables_bench() { # TABL with CHIS against table() and chisq.test() of the codes as integers (R's fast case)
  local n ours; n=$(field 'rows:'); ours=$(field 'TABL C1 C2 with CHIS:')
  Rscript -e "n <- $n; con <- file('build/tables_bench.dat', 'rb'); x <- as.integer(readBin(con, 'double', n)); y <- as.integer(readBin(con, 'double', n)); close(con)" \
    -e "best <- Inf; for (i in 1:3) { t <- system.time({ tb <- table(x, y); ch <- suppressWarnings(chisq.test(tb, correct = FALSE)) })[['elapsed']]; best <- min(best, t) }" \
    -e "cat(sprintf('R table(x, y) + chisq.test: %9.1f ms   ratio TABL / R: %.2f   chi-square %.6f\\n', 1000 * best, $ours / (1000 * best), ch\$statistic))"
}

r_eda_bench() { # MPOL and RSMO against medpolish() and smooth()
  local n side mpol rsmo; n=$(field 'rows:'); side=$(field 'side:')
  mpol=$(field 'MPOL through the command:'); rsmo=$(field 'RSMO 4253H through the command:')
  Rscript -e "n <- $n; side <- $side; con <- file('build/eda_bench.dat', 'rb'); y <- readBin(con, 'double', n); x <- readBin(con, 'double', n); close(con); m <- matrix(y, side, side, byrow = TRUE)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r1 <- best(function() medpolish(m, eps = 0, maxiter = 2, trace.iter = FALSE)); r2 <- best(function() smooth(x, '3R'))" \
    -e "r3 <- best(function() smooth(x, '3RS3R', twiceit = TRUE))" \
    -e "cat(sprintf('R medpolish(maxiter = 2): %9.1f ms   ratio MPOL / R: %.2f\\n', r1, $mpol / r1))" \
    -e "cat(sprintf('R smooth(x, \"3R\"):        %9.1f ms   ratio RSMO / R: %.2f\\n', r2, $rsmo / r2))" \
    -e "cat(sprintf('R smooth(x, \"3RS3R\", twiceit = TRUE): %9.1f ms\\n', r3))"
}

r_simptest_bench() { # TTES, TWOS, RUNS, MSSD and CENT against t.test(), runs by rle(), diff() and scale()
  local n tt tw ru ms ce; n=$(field 'rows:'); tt=$(field 'TTES C1:'); tw=$(field 'TWOS C1 C2:')
  ru=$(field 'RUNS C1:'); ms=$(field 'MSSD C1:'); ce=$(field 'CENT C1 C3:')
  Rscript -e "n <- $n; con <- file('build/simptest_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "runs <- function() { b <- x <= mean(x); r <- length(rle(b)\$lengths); A <- sum(!b); B <- sum(b); N <- n; E <- 2 * A * B / N + 1; V <- 2 * A * B * (2 * A * B - A - B) / (N^2 * (N - 1)); 2 * pnorm(-abs((r - E) / sqrt(V))) }" \
    -e "r <- c(best(function() t.test(x)), best(function() t.test(x, y)), best(runs), best(function() sum(diff(x)^2) / (2 * (n - 1))), best(function() scale(x)))" \
    -e "ours <- c($tt, $tw, $ru, $ms, $ce); names <- c('t.test(x)', 't.test(x, y)', 'runs by rle()', 'sum(diff(x)^2) / (2 (n - 1))', 'scale(x)')" \
    -e "for (i in 1:5) cat(sprintf('R %-30s %9.1f ms   ratio ours / R: %.2f\\n', names[i], r[i], ours[i] / r[i]))"
}

r_save_bench() { # SAVE and RETRIEVE against saveRDS(compress = FALSE) and readRDS of a data frame of that shape
  local n k save retr; n=$(field 'rows:'); k=$(field 'columns:'); save=$(field 'SAVE:'); retr=$(field 'RETRIEVE:')
  local sn sk ssave sretr; sn=$(field 'small rows:'); sk=$(field 'small columns:')
  ssave=$(field "SAVE of $sk columns x $sn rows:"); sretr=$(field "RETRIEVE of $sk columns x $sn rows:")
  Rscript -e "n <- $n; k <- $k; con <- file('build/save_bench.dat', 'rb'); df <- as.data.frame(matrix(readBin(con, 'double', n * k), n, k)); close(con); f <- tempfile(fileext = '.rds')" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "a <- best(function() saveRDS(df, f, compress = FALSE)); b <- best(function() readRDS(f)); unlink(f)" \
    -e "cat(sprintf('R saveRDS(df, compress = FALSE): %9.1f ms   ratio SAVE / R: %.2f\\n', a, $save / a))" \
    -e "cat(sprintf('R readRDS:                       %9.1f ms   ratio RETRIEVE / R: %.2f\\n', b, $retr / b))" \
    -e "m <- $sn; j <- $sk; small <- df[1:m, 1:j]; sa <- Inf; sb <- Inf" \
    -e "for (i in 1:7) { sa <- min(sa, system.time(saveRDS(small, f, compress = FALSE))[['elapsed']]); sb <- min(sb, system.time(readRDS(f))[['elapsed']]) }; unlink(f)" \
    -e "cat(sprintf('R saveRDS of %d columns x %d rows: %7.2f ms   ratio SAVE (temporary file, flush, replace) / R: %.2f\\n', j, m, 1000 * sa, $ssave / (1000 * sa)))" \
    -e "cat(sprintf('R readRDS of %d columns x %d rows: %7.2f ms   ratio RETRIEVE / R: %.2f\\n', j, m, 1000 * sb, $sretr / (1000 * sb)))"
}

r_worksheet_formats_bench() { # portable and double SAVE and RETRIEVE against write.table and read.table of that shape
  local n k sp rp sd rd; n=$(field 'rows:'); k=$(field 'columns:'); sp=$(field 'SAVE PORTABLE:')
  rp=$(field 'RETRIEVE PORTABLE:'); sd=$(field 'SAVE DOUBLE:'); rd=$(field 'RETRIEVE DOUBLE:')
  Rscript -e "n <- $n; k <- $k; con <- file('build/worksheet_formats_bench.dat', 'rb'); df <- as.data.frame(matrix(readBin(con, 'double', n * k), n, k)); close(con); f <- tempfile(fileext = '.txt')" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "a <- best(function() write.table(df, f, sep = '\\t', row.names = FALSE)); b <- best(function() read.table(f, header = TRUE, sep = '\\t')); unlink(f)" \
    -e "cat(sprintf('R write.table: %9.1f ms   ratios SAVE PORTABLE / R: %.2f, SAVE DOUBLE / R: %.2f\\n', a, $sp / a, $sd / a))" \
    -e "cat(sprintf('R read.table:  %9.1f ms   ratios RETRIEVE PORTABLE / R: %.2f, RETRIEVE DOUBLE / R: %.2f\\n', b, $rp / b, $rd / b))"
}

r_correlation_bench() { # CORRELATION of ten columns against cor()
  local n k ours; n=$(field 'rows:'); k=$(field 'columns:'); ours=$(field 'CORRELATION C1-C10 M1:')
  Rscript -e "n <- $n; k <- $k; con <- file('build/correlation_bench.dat', 'rb'); x <- matrix(readBin(con, 'double', n * k), n, k); close(con)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time(r <- cor(x))[['elapsed']])" \
    -e "cat(sprintf('R cor(x): %9.1f ms   ratio CORRELATION / R: %.2f   r(C1, C2) = %.15f  r(C9, C10) = %.15f\\n', 1000 * best, $ours / (1000 * best), r[2, 1], r[10, 9]))"
}

r_random_bench() { # RAND of normals and of uniforms against rnorm() and runif()
  local n normal uniform; n=$(field 'rows:')
  normal=$(field 'NORMAL *RAND through the command'); uniform=$(field 'UNIFORM *RAND through the command')
  Rscript -e "n <- $n; best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "a <- best(function() rnorm(n)); b <- best(function() runif(n))" \
    -e "cat(sprintf('R rnorm(n): %9.1f ms   ratio RAND / R: %.2f\\n', a, $normal / a))" \
    -e "cat(sprintf('R runif(n): %9.1f ms   ratio RAND UNIFORM / R: %.2f\\n', b, $uniform / b))"
}

r_lowess_bench() { # PLOT with LOWESS and FITS against R's lowess() with the same span, steps and delta
  local n ours alone; n=$(field 'rows:'); ours=$(field 'PLOT with LOWESS and FITS through the command:'); alone=$(field "LOWSMOOTH of $n points:")
  Rscript -e "n <- $n; con <- file('build/lowess_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); close(con)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time(r <- lowess(x, y, f = 0.5, iter = 2, delta = 0))[['elapsed']])" \
    -e "cat(sprintf('R lowess(f = 0.5, iter = 2, delta = 0): %9.1f ms   ratio PLOT with LOWESS / R: %.2f   ratio LOWSMOOTH / R: %.2f   fits at the smallest and largest x %.12g %.12g\\n', 1000 * best, $ours / (1000 * best), $alone / (1000 * best), r\$y[1], r\$y[n]))"
}

r_contour_bench() { # GRIDINTP against interp::interp (Akima's method) on the same points and mesh
  local n m ours; n=$(field 'rows:'); m=$(field 'mesh:'); ours=$(field "GRIDINTP of $n points onto $m x $m:")
  Rscript -e "if (!requireNamespace('interp', quietly = TRUE)) { cat('R interp::interp: package interp not installed\\n'); quit(save = 'no') }" \
    -e "n <- $n; m <- $m; con <- file('build/contour_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', n); z <- readBin(con, 'double', n); close(con); g <- seq(0, 1, length.out = m)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time(r <- interp::interp(x, y, z, xo = g, yo = g))[['elapsed']])" \
    -e "cat(sprintf('R interp::interp onto %d x %d: %9.1f ms   ratio GRIDINTP / R: %.2f   node (51, 51) %.9g\\n', m, m, 1000 * best, $ours / (1000 * best), r\$z[51, 51]))"
}

r_histogram_bench() { # HISTOGRAM drawn against R's hist(x) drawn into a PNG file by png(), at 1e5 and 1e6 rows of the same column
  local n small large; n=$(field 'rows:'); small=$(field 'HISTOGRAM C1 drawn, 100000 rows:'); large=$(field "HISTOGRAM C1 drawn, $n rows:")
  Rscript -e "n <- $n; con <- file('build/histogram_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con); f <- tempfile(fileext = '.png')" \
    -e "drawn <- function(v) { best <- Inf; for (i in 1:3) best <- min(best, system.time({ png(f); h <- hist(v); invisible(dev.off()) })[['elapsed']]); c(1000 * best, length(h\$counts)) }" \
    -e "a <- drawn(x[1:1e5]); b <- drawn(x); unlink(f)" \
    -e "cat(sprintf('R hist(x) drawn into a PNG, %d rows: %9.1f ms   %d intervals   ratio HISTOGRAM drawn / R: %.2f (goal at most 1)\\n', c(1e5, n), c(a[1], b[1]), c(a[2], b[2]), c($small, $large) / c(a[1], b[1])), sep = '')"
}

r_graph_process_bench() { # a HISTOGRAM with GSAVE in the whole program against R's png() + hist() + dev.off() of the same column, at 1e4, 1e5 and 1e6 rows
  local n a b c; n=$(field 'rows:'); a=$(field 'HISTOGRAM C1 with GSAVE, 10000 rows:')
  b=$(field 'HISTOGRAM C1 with GSAVE, 100000 rows:'); c=$(field "HISTOGRAM C1 with GSAVE, $n rows:")
  Rscript -e "n <- $n; con <- file('build/graph_process_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con); f <- tempfile(fileext = '.png')" \
    -e "drawn <- function(v) { t <- numeric(7); for (i in 1:7) t[i] <- system.time({ png(f); hist(v); invisible(dev.off()) })[['elapsed']]; 1000 * median(t) }" \
    -e "r <- c(drawn(x[1:1e4]), drawn(x[1:1e5]), drawn(x)); unlink(f); ours <- c($a, $b, $c)" \
    -e "cat(sprintf('R png() + hist() + dev.off(), %d rows: %9.1f ms   ours %9.1f ms a graph   ratio ours / R: %.2f (goal at most %s)\\n', c(1e4, 1e5, n), r, ours, ours / r, c('1.5', '1.5', '1')), sep = '')"
}

r_boxchart_bench() { # BOXPLOT and CHART SUM by 10 categories against boxplot(y ~ g, plot = FALSE) and tapply(y, g, sum)
  local n box chart; n=$(field 'rows:'); box=$(field 'BOXPLOT C1\*C2 through the command:'); chart=$(field 'CHART SUM(C1)\*C2 through the command:')
  Rscript -e "n <- $n; con <- file('build/boxchart_bench.dat', 'rb'); y <- readBin(con, 'double', n); g <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "b <- best(function() boxplot(y ~ g, plot = FALSE)); s <- best(function() tapply(y, g, sum))" \
    -e "cat(sprintf('R boxplot(y ~ g, plot = FALSE): %9.1f ms   ratio BOXPLOT / R: %.2f\\n', b, $box / b))" \
    -e "cat(sprintf('R tapply(y, g, sum): %9.1f ms   ratio CHART / R: %.2f\\n', s, $chart / s))"
}

r_design_bench() { # FDesign of 15 two-level factors in 8 replicates, randomized, against expand.grid + sample
  local ours; ours=$(field 'FDesign of 15 two-level factors, REPL 8, RAND, XMAT:')
  Rscript -e "best <- Inf; for (i in 1:3) best <- min(best, system.time({ g <- expand.grid(rep(list(c(-1, 1)), 15)); d <- g[rep(seq_len(nrow(g)), 8), ]; d <- data.frame(d[sample(nrow(d)), ], row.names = NULL) })[['elapsed']])" \
    -e "stopifnot(nrow(d) == 262144); cat(sprintf('R expand.grid + rep + sample + data.frame: %9.1f ms   ratio FDesign / R: %.2f\\n', 1000 * best, $ours / (1000 * best)))"
}

r_glm_bench() { # GLM of A, B, A*B and a covariate against lm(y ~ A * B + x) and drop1(fit, ~ ., test = "F") with sum contrasts
  local g4 g5 g6; g4=$(field 'GLM two factors, interaction, covariate, 10000 rows:')
  g5=$(field 'GLM two factors, interaction, covariate, 100000 rows:'); g6=$(field 'GLM two factors, interaction, covariate, 1000000 rows:')
  Rscript -e "N <- $(field 'rows:'); con <- file('build/glm_bench.dat', 'rb'); v <- readBin(con, 'double', 4 * N); close(con); options(contrasts = c('contr.sum', 'contr.poly'))" \
    -e "cat('R: lm(y ~ A * B + x) with sum contrasts, then drop1(fit, ~ ., test = \"F\"): each term left out of the full model, the adjusted (type III) sums that GLM prints\\n')" \
    -e "run <- function(n) { y <- v[1:n]; A <- factor(v[N + 1:n]); B <- factor(v[2 * N + 1:n]); x <- v[3 * N + 1:n]; fit <- lm(y ~ A * B + x); drop1(fit, ~ ., test = 'F') }" \
    -e "best <- function(n) { t <- Inf; for (i in 1:3) t <- min(t, system.time(d <<- run(n))[['elapsed']]); 1000 * t }" \
    -e "ours <- c($g4, $g5, $g6); ns <- c(1e4, 1e5, 1e6); for (i in 1:3) { r <- best(ns[i]); cat(sprintf('R lm + drop1, %7d rows: %9.1f ms   ratio GLM / R: %.2f\\n', ns[i], r, ours[i] / r)); if (i == 1) print(d) }"
  rm -f build/glm_bench.dat
}

r_fraction_bench() { # FFDesign 7 16 and FFactorial against expand.grid + generators, rep and lm(y ~ .^2) + summary + anova
  local designs d62 f4 f5 f6; designs=$(field 'FFDesign 7 16, XMAT, 1000 designs:'); d62=$(field 'FFDesign 7 16, REPL 62, XMAT[^:]*:')
  f4=$(field 'FFactorial of 7 main effects and 21 interactions, 10000 rows:')
  f5=$(field 'FFactorial of 7 main effects and 21 interactions, 100000 rows:')
  f6=$(field 'FFactorial of 7 main effects and 21 interactions, 1000000 rows:')
  Rscript -e "design <- function() { g <- expand.grid(A = c(-1, 1), B = c(-1, 1), C = c(-1, 1), D = c(-1, 1)); g\$E <- g\$A * g\$B * g\$C; g\$F <- g\$B * g\$C * g\$D; g\$G <- g\$A * g\$C * g\$D; g }" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r <- 1000 * system.time(for (i in 1:1000) g <- design())[['elapsed']]" \
    -e "cat(sprintf('R expand.grid + 3 generators, 1000 designs: %9.1f ms   ratio FFDesign / R: %.2f\\n', r, $designs / r))" \
    -e "r <- best(function() { d <- design(); d <- d[rep(seq_len(16), 62), ]; rownames(d) <- NULL; d })" \
    -e "cat(sprintf('R design + rep to 992 runs: %9.1f ms   ratio FFDesign REPL 62 / R: %.2f\\n', r, $d62 / r))" \
    -e "con <- file('build/fraction_bench.dat', 'rb'); ns <- c(1e4, 1e5, 1e6); fitted <- c($f4, $f5, $f6)" \
    -e "for (i in 1:3) { n <- ns[i]; y <- readBin(con, 'double', n); x <- matrix(readBin(con, 'double', 7 * n), n, 7); colnames(x) <- LETTERS[1:7]" \
    -e "  d <- data.frame(y = y, x); r2 <- best(function() { fit <- lm(y ~ .^2, data = d); s <- summary(fit); a <- anova(fit) })" \
    -e "  cat(sprintf('R lm(y ~ .^2) + summary + anova, %7d rows: %9.1f ms   ratio FFactorial / R: %.2f\\n', n, r2, fitted[i] / r2)) }" \
    -e "close(con)"
  rm -f build/fraction_bench.dat
}

r_doe_bench() { # FFactorial of all main effects and two-factor interactions against lm(y ~ .^2) + anova + hatvalues + rstudent
  local n k ours; n=$(field 'rows:'); k=$(field 'factors:'); ours=$(field 'FFactorial of 15 main effects and 105 interactions, FITS, RESI, HI, ALIAS:')
  Rscript -e "n <- $n; k <- $k; con <- file('build/doe_bench.dat', 'rb'); y <- readBin(con, 'double', n); x <- matrix(readBin(con, 'double', n * k), n, k); close(con)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time({ g <- expand.grid(rep(list(c(-1, 1)), k)); d <- data.frame(y = y, x); f <- lm(y ~ .^2, data = d); a <- anova(f); h <- hatvalues(f); r <- rstudent(f) })[['elapsed']])" \
    -e "cat(sprintf('R expand.grid + lm(y ~ .^2) + anova + hatvalues + rstudent: %9.1f ms   ratio FFactorial / R: %.2f   first leverage %.15g\\n', 1000 * best, $ours / (1000 * best), h[1]))"
}

r_cdf_bench() { # CDF of the standard normal against pnorm()
  local n ours; n=$(field 'rows:'); ours=$(field 'CDF C1 C2:')
  Rscript -e "n <- $n; con <- file('build/cdf_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time(p <- pnorm(x))[['elapsed']])" \
    -e "cat(sprintf('R pnorm(x): %9.1f ms   ratio CDF / R: %.2f   first P %.15g\\n', 1000 * best, $ours / (1000 * best), p[1]))"
}

r_noncentral_t_bench() { # CDF and INVCDF of the t with huge noncentralities against pt() and qt()
  Rscript -e "con <- file('build/noncentral_t_bench.dat', 'rb'); d <- readBin(con, 'double', 7); close(con)" \
    -e "best <- function(f) { b <- Inf; for (i in 1:3) b <- min(b, system.time(f())[['elapsed']]); 1000 * b }" \
    -e "for (x in d) { p <- pt(c(0.9, 1, 1.05, 1.2) * x, 10, x); q <- qt(0.5, 10, x); cat(sprintf('R ncp %-8g pt of 4 values: %8.3f ms  (%.8f %.8f %.8f %.8f)  qt 0.5: %8.3f ms  (median / ncp %.8f)\\n', x, best(function() pt(c(0.9, 1, 1.05, 1.2) * x, 10, x)), p[1], p[2], p[3], p[4], best(function() qt(0.5, 10, x)), q / x)) }" \
    -e "cat('(R approximates the noncentral t by a normal distribution past a noncentrality of 37.62)\\n')"
}

r_ranktests_bench() { # KRUS and FRIE against kruskal.test() and friedman.test()
  local n krus frie; n=$(field 'rows:'); krus=$(field 'KRUS C1 C2 (10 groups):'); frie=$(field 'FRIE C1 C2 C3 (100000 blocks):')
  Rscript -e "n <- $n; con <- file('build/ranktests_bench.dat', 'rb'); y <- readBin(con, 'double', n); g <- readBin(con, 'double', n); t <- readBin(con, 'double', n); b <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r1 <- best(function() kruskal.test(y, g))" \
    -e "cat(sprintf('R kruskal.test(y, g): %9.1f ms   ratio KRUS / R: %.3f   H (adjusted) %.6f\\n', r1, $krus / r1, kruskal.test(y, g)\$statistic))" \
    -e "r2 <- best(function() friedman.test(y, t, b))" \
    -e "cat(sprintf('R friedman.test(y, t, b): %9.1f ms   ratio FRIE / R: %.3f   S (adjusted) %.6f\\n', r2, $frie / r2, friedman.test(y, t, b)\$statistic))"
  local m mood; m=$(field 'mood rows:'); mood=$(field 'MOOD C5 C6 (10 levels):')
  Rscript -e "n <- $m; con <- file('build/ranktests_bench_mood.dat', 'rb'); y <- readBin(con, 'double', n); g <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r <- best(function() chisq.test(table(g, y <= median(y)), correct = FALSE))" \
    -e "cat(sprintf('R median() and chisq.test(table()): %9.1f ms   ratio MOOD / R: %.3f   X %.4f\\n', r, $mood / r, chisq.test(table(g, y <= median(y)), correct = FALSE)\$statistic))"
  rm -f build/ranktests_bench_mood.dat
}

r_tseries_bench() { # ARIMA 1 0 1 against arima() by least squares (CSS) and by likelihood (ML), ACF against acf(), at 1e4, 1e5 and 1e6 rows
  local n m k sizes="" arima="" acf50="" lags="" acfk=""
  n=$(field 'arima rows:'); m=$(field 'acf rows:')
  for k in 10000 100000 1000000; do
    local K; K=$(echo "$out" | tr -d '\r' | sed -n "s/^ACF of $k rows, its \([0-9]*\) lags:.*/\1/p")
    sizes="$sizes,$k"; lags="$lags,$K"; arima="$arima,$(field "ARIMA 1 0 1 of $k rows:")"
    acf50="$acf50,$(field "ACF 50 of $k rows:")"; acfk="$acfk,$(field "ACF of $k rows, its $K lags:")"
  done
  Rscript -e "n <- $n; m <- $m; con <- file('build/tseries_bench.dat', 'rb'); x <- readBin(con, 'double', n); y <- readBin(con, 'double', m); close(con)" \
    -e "sizes <- c(${sizes#,}); lags <- c(${lags#,}); arima <- c(${arima#,}); acf50 <- c(${acf50#,}); acfk <- c(${acfk#,})" \
    -e "best <- function(f, runs = 3, reps = 1) { t <- Inf; for (i in 1:runs) t <- min(t, system.time(for (r in 1:reps) f())[['elapsed']]); 1000 * t / reps }" \
    -e "for (i in seq_along(sizes)) { s <- sizes[i]; xs <- x[1:s]; ys <- y[1:s]; runs <- if (s >= 1e6) 1 else 3" \
    -e "  css <- best(function() arima(xs, c(1, 0, 1), method = 'CSS'), runs); ml <- best(function() arima(xs, c(1, 0, 1), method = 'ML'), runs)" \
    -e "  cat(sprintf('%7d rows: ARIMA %9.1f ms   R arima CSS %9.1f ms, ML %9.1f ms   ratios ARIMA / R: %.2f (CSS), %.2f (ML)\n', s, arima[i], css, ml, arima[i] / css, arima[i] / ml))" \
    -e "  reps <- 1e6 / s; a <- best(function() acf(ys, lag.max = 50, plot = FALSE), 3, reps); b <- best(function() acf(ys, lag.max = lags[i], plot = FALSE), 3, reps); d <- best(function() acf(ys, plot = FALSE), 3, reps)" \
    -e "  cat(sprintf('%7d rows: ACF 50 %9.1f ms   R acf(lag.max = 50) %9.1f ms   ratio ACF / R: %.2f\n', s, acf50[i], a, acf50[i] / a))" \
    -e "  cat(sprintf('%7d rows: ACF, %d lags %9.1f ms   R acf(lag.max = %d) %9.1f ms   ratio ACF / R: %.2f   (R acf() with its own %d lags: %9.1f ms)\n', s, lags[i], acfk[i], lags[i], b, acfk[i] / b, floor(10 * log10(s)), d)) }" \
    -e "r <- best(function() acf(y, lag.max = 50, plot = FALSE))" \
    -e "cat(sprintf('%d rows: R acf(y, lag.max = 50): %9.1f ms   ratio ACF / R: %.2f\n', m, r, $(field "ACF 50 of $m rows:") / r))"
}

r_qcchart_bench() { # XBAR and RCHART of subgroups of 5 against the same statistics, sigma, limits and test 1 in base R, alone and drawn on pdf(NULL)
  local n k xbar="" rchart=""; n=$(field 'rows:')
  for k in 10000 100000 1000000; do xbar="$xbar,$(field "XBAR C1 5 of $k rows:")"; rchart="$rchart,$(field "RCHART C1 5 of $k rows:")"; done
  Rscript -e "n <- $n; con <- file('build/qcchart_bench.dat', 'rb'); x <- readBin(con, 'double', n); close(con)" \
    -e "sizes <- c(1e4, 1e5, 1e6); xbar <- c(${xbar#,}); rchart <- c(${rchart#,})" \
    -e "best <- function(f, reps) { t <- Inf; for (i in 1:3) t <- min(t, system.time(for (r in 1:reps) f())[['elapsed']]); 1000 * t / reps }" \
    -e "c4 <- function(N) sqrt(2 / (N - 1)) * exp(lgamma(N / 2) - lgamma((N - 1) / 2))" \
    -e "sigma <- function(m, means) { d <- length(m) - ncol(m); sqrt(sum((m - rep(means, each = 5))^2) / d) / c4(d + 1) }" \
    -e "xchart <- function(x, draw) { m <- matrix(x, 5); means <- colMeans(m); mu <- mean(means); s <- sigma(m, means); lim <- mu + c(-3, 3) * s / sqrt(5); out <- which(means < lim[1] | means > lim[2])" \
    -e "  if (draw) { plot(means, type = 'o', pch = 3, main = 'X-bar Chart', xlab = 'Sample Number', ylab = 'Sample Mean'); abline(h = c(lim, mu)); points(out, means[out], col = 2) } }" \
    -e "rchart_ <- function(x, draw) { m <- matrix(x, 5); means <- colMeans(m); s <- sigma(m, means); rows <- lapply(1:5, function(i) m[i, ]); ranges <- do.call(pmax, rows) - do.call(pmin, rows)" \
    -e "  lim <- c(max(0, (2.326 - 3 * 0.864) * s), (2.326 + 3 * 0.864) * s); out <- which(ranges < lim[1] | ranges > lim[2])" \
    -e "  if (draw) { plot(ranges, type = 'o', pch = 3, main = 'R Chart', xlab = 'Sample Number', ylab = 'Sample Range'); abline(h = c(lim, 2.326 * s)); points(out, ranges[out], col = 2) } }" \
    -e "pdf(NULL); xchart(x[1:1e4], TRUE); rchart_(x[1:1e4], TRUE)  # once untimed: the functions compiled" \
    -e "for (i in 1:3) { xs <- x[1:sizes[i]]; reps <- 1e6 / sizes[i]; a <- best(function() xchart(xs, FALSE), reps); b <- best(function() xchart(xs, TRUE), reps); c <- best(function() rchart_(xs, FALSE), reps); d <- best(function() rchart_(xs, TRUE), reps)" \
    -e "  cat(sprintf('%7d rows: XBAR %8.1f ms   R %8.1f ms computed, %8.1f ms drawn   ratios XBAR / R: %.2f, %.2f\\n', sizes[i], xbar[i], a, b, xbar[i] / a, xbar[i] / b))" \
    -e "  cat(sprintf('%7d rows: RCHART %8.1f ms   R %8.1f ms computed, %8.1f ms drawn   ratios RCHART / R: %.2f, %.2f\\n', sizes[i], rchart[i], c, d, rchart[i] / c, rchart[i] / d)) }" \
    -e "invisible(dev.off())"
}

r_logistic_bench() { # BLOGISTIC, OLOGISTIC and NLOGISTIC against glm(binomial), MASS::polr and nnet::multinom at 1e5 and 1e6 rows, with R's peak memory
  local n s; n=$(field 'rows:'); s=$(field 'smaller rows:')
  local b1 b2 o1 o2 m1 m2
  b1=$(field "BLOGISTIC, $s rows:"); b2=$(field "BLOGISTIC, $n rows:")
  o1=$(field "OLOGISTIC, $s rows:"); o2=$(field "OLOGISTIC, $n rows:")
  m1=$(field "NLOGISTIC, $s rows:"); m2=$(field "NLOGISTIC, $n rows:")
  Rscript -e "ours <- list(glm = c($b1, $b2), polr = c($o1, $o2), multinom = c($m1, $m2)); sizes <- c($s, $n)" \
    -e "have <- requireNamespace('MASS', quietly = TRUE) && requireNamespace('nnet', quietly = TRUE)" \
    -e "n <- $n; con <- file('build/logistic_bench.dat', 'rb'); y <- readBin(con, 'double', n); x1 <- readBin(con, 'double', n); x2 <- readBin(con, 'double', n); x3 <- readBin(con, 'double', n); z <- readBin(con, 'double', n); close(con)" \
    -e "best <- function(f, runs) { t <- Inf; for (i in 1:runs) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "fits <- list(glm = function(d) { f <- glm(y ~ x1 + x2 + x3, family = binomial, data = d); summary(f); coef(f) }," \
    -e "  polr = function(d) { f <- MASS::polr(z ~ x1 + x2 + x3, data = d, Hess = TRUE); summary(f); c(f\$zeta, -coef(f)) }," \
    -e "  multinom = function(d) { f <- nnet::multinom(z ~ x1 + x2 + x3, data = d, Hess = TRUE, trace = FALSE); summary(f); c(t(coef(f)[c('2', '1'), ])) })" \
    -e "for (i in 1:2) { m <- sizes[i]; d <- data.frame(y = y[1:m], x1 = x1[1:m], x2 = x2[1:m], x3 = x3[1:m], z = factor(z[1:m], levels = 1:3))" \
    -e "  data <- as.numeric(object.size(d[, 1:4])) / 2^20" \
    -e "  for (what in names(fits)) { if (what != 'glm' && !have) next; g <- fits[[what]]; dd <- d; if (what == 'multinom') dd\$z <- relevel(dd\$z, ref = '3')" \
    -e "    t <- best(function() g(dd), if (m <= 1e5) 2 else 1); gc(reset = TRUE); used <- sum(gc()[, 2])" \
    -e "    t <- min(t, 1000 * system.time(co <- g(dd))[['elapsed']]); mem <- sum(gc()[, 6]) - used" \
    -e "    cat(sprintf('R %s, %d rows: %9.1f ms   peak memory above the data %6.1f MB (%.2f x the %5.1f MB of data)   ratio ours / R: %.2f\\n', what, m, t, mem, mem / data, data, ours[[what]][i] / t))" \
    -e "    cat('  coefficients', sprintf('%.10g', co), '\\n') } }" \
    -e "if (!have) cat('(R packages MASS and nnet not installed: no comparison with polr and multinom)\\n')"
}

r_life_bench() { # LTES against survreg(), KM against survfit(), the comparison against survdiff(), TURN against survfit(type = "interval2")
  local n m ours km cmp tb; n=$(field 'rows:'); m=$(field 'intervals:'); ours=$(field 'LTES through the execution:')
  km=$(field 'LTES KM with SURV and STIM:'); cmp=$(field 'LTES KM of two halves with their comparison:'); tb=$(field 'LTAB TURN:')
  Rscript -e "if (!requireNamespace('survival', quietly = TRUE)) { cat('(R package survival not installed: no comparison with survreg)\\n'); quit() }" \
    -e "suppressMessages(library(survival)); n <- $n; m <- $m; con <- file('build/life_bench.dat', 'rb'); y <- readBin(con, 'double', n); d <- readBin(con, 'double', n); L <- readBin(con, 'double', m); R <- readBin(con, 'double', m); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r1 <- best(function() f <<- survreg(Surv(y, d) ~ 1, dist = 'weibull'))" \
    -e "cat(sprintf('R survreg(weibull): %9.1f ms   ratio LTES / R: %.3f   shape %.10g scale %.10g\\n', r1, $ours / r1, 1 / f\$scale, exp(coef(f))))" \
    -e "for (k in c(1e4, 1e5)) { yk <- y[1:k]; dk <- d[1:k]; rk <- best(function() f <<- survreg(Surv(yk, dk) ~ 1, dist = 'weibull')); cat(sprintf('R survreg(weibull) of %d rows: %9.1f ms   ratio LTES / R: %.3f   shape %.10g scale %.10g\\n', k, rk, c($(field 'LTES of 10000 rows:'), $(field 'LTES of 100000 rows:'))[k == c(1e4, 1e5)] / rk, 1 / f\$scale, exp(coef(f)))) }" \
    -e "r2 <- best(function() survfit(Surv(y, d) ~ 1))" \
    -e "cat(sprintf('R survfit: %9.1f ms   ratio KM / R: %.3f\\n', r2, $km / r2))" \
    -e "g <- rep(1:2, each = n / 2); r3 <- best(function() survdiff(Surv(y, d) ~ g))" \
    -e "cat(sprintf('R survdiff of the two halves: %9.1f ms   ratio comparison / R: %.3f\\n', r3, $cmp / r3))" \
    -e "r4 <- tryCatch({ setTimeLimit(elapsed = 300, transient = TRUE); 1000 * system.time(survfit(Surv(L, R, type = 'interval2') ~ 1))[['elapsed']] }, error = function(e) NA); setTimeLimit()" \
    -e "if (is.na(r4)) cat(sprintf('R survfit(interval2) of %d units: stopped after 300 s\\n', m)) else cat(sprintf('R survfit(interval2) of %d units: %9.1f ms   ratio TURN / R: %.3f\\n', m, r4, $tb / r4))"
  local k lreg; k=$(field 'regression rows:'); lreg=$(field 'LREG through the execution:')
  Rscript -e "if (!requireNamespace('survival', quietly = TRUE)) quit()" \
    -e "suppressMessages(library(survival)); n <- $k; con <- file('build/life_reg_bench.dat', 'rb'); y <- readBin(con, 'double', n); d <- readBin(con, 'double', n); x <- readBin(con, 'double', n); g <- factor(readBin(con, 'double', n)); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r5 <- best(function() f <<- survreg(Surv(y, d) ~ x + g, dist = 'weibull'))" \
    -e "cat(sprintf('R survreg(weibull) with a covariate and a factor: %9.1f ms   ratio LREG / R: %.3f   coefficients %.10g %.10g %.10g scale %.10g\\n', r5, $lreg / r5, coef(f)[1], coef(f)[2], coef(f)[3], f\$scale))"
  local pn prob; pn=$(field 'probit rows:'); prob=$(field 'PROB through the execution:')
  Rscript -e "n <- $pn; con <- file('build/life_probit_bench.dat', 'rb'); y <- readBin(con, 'double', n); m <- readBin(con, 'double', n); x <- readBin(con, 'double', n); g <- factor(readBin(con, 'double', n)); close(con)" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "r6 <- best(function() f <<- glm(cbind(y, m - y) ~ x + g, family = binomial(link = 'probit')))" \
    -e "cat(sprintf('R glm(binomial(probit)) with a ten-level factor: %9.1f ms   ratio PROB / R: %.3f   coefficients %.10g %.10g\\n', r6, $prob / r6, coef(f)[1], coef(f)[11]))"
  rm -f build/life_probit_bench.dat build/life_reg_bench.dat
}

r_dataedit_clip_bench() { # Copy as text and Paste of that text against write.table and read.delim of the same data
  local copy paste; copy=$(field 'Copy as text:'); paste=$(field 'Paste of the text:')
  Rscript -e "df <- read.delim('build/dataedit_clip_bench.dat', header = FALSE); f <- tempfile(fileext = '.txt')" \
    -e "best <- function(f) { t <- Inf; for (i in 1:3) t <- min(t, system.time(f())[['elapsed']]); 1000 * t }" \
    -e "a <- best(function() write.table(df, f, sep = '\\t', row.names = FALSE, col.names = FALSE)); b <- best(function() read.delim('build/dataedit_clip_bench.dat', header = FALSE)); unlink(f)" \
    -e "cat(sprintf('R write.table: %9.1f ms   ratio Copy / R: %.2f\\n', a, $copy / a))" \
    -e "cat(sprintf('R read.delim:  %9.1f ms   ratio Paste / R: %.2f\\n', b, $paste / b))"
}

r_startup_bench() { # start-up against Rscript -e 'invisible(0)', and the processor time and peak memory of each process as Linux counts them, beside two programs that do nothing
  local ours; ours=$(field 'start-up of qvxsession.exe on an empty script:')
  : > build/startup_bench_empty.qvx
  # The median of ten runs of "elapsed user+system maxRSS" lines from GNU time.
  median() { sort -n | sed -n 5p; }
  # GNU time writes to a file: a Wine server started by the run would hold a pipe open.
  measure() {
    local i log; log=$(mktemp)
    "$@" >/dev/null 2>&1  # once untimed: a Wine server started here serves the timed runs
    for i in $(seq 10); do /usr/bin/time -a -o "$log" -f '%e %U %S %M' "$@" >/dev/null 2>&1; done
    cat "$log"; rm -f "$log"
  }
  # "elapsed ms, CPU ms, peak MB" of a measure's lines (medians), and the three figures alone.
  summary() { echo "$(echo "$1" | awk '{print $1 * 1000}' | median) ms elapsed, $(echo "$1" | awk '{print ($2 + $3) * 1000}' | median) ms CPU, $(echo "$1" | awk '{print $4 / 1024}' | median) MB peak resident"; }
  cpu() { echo "$1" | awk '{print ($2 + $3) * 1000}' | median; }
  local r q n w
  r=$(measure Rscript -e 'invisible(0)')
  n=$(measure tools/wine-run build/bin/startup_bench.exe --nothing)
  w=$(measure tools/wine-run build/bin/startup_bench.exe --nothing-windowing)
  q=$(measure tools/wine-run build/bin/qvxsession.exe build/startup_bench_empty.qvx)
  rm -f build/startup_bench_empty.qvx
  echo "R Rscript -e 'invisible(0)': $(summary "$r") (medians of 10)"
  echo "a program that does nothing, through tools/wine-run: $(summary "$n")"
  echo "a program that loads the window libraries and does nothing: $(summary "$w")"
  echo "qvxsession.exe through tools/wine-run, as Linux counts it: $(summary "$q") (the Wine loader's process)"
  echo "qvxsession.exe's processor time beyond a program that does nothing: $(( $(cpu "$q") - $(cpu "$n") )) ms; beyond one that loads the window libraries: $(( $(cpu "$q") - $(cpu "$w") )) ms"
  awk -v o="$ours" -v r="$(echo "$r" | awk '{print $1 * 1000}' | median)" 'BEGIN { printf "ratio start-up (median as the Windows parent sees it) / R: %.2f\n", o / r }'
}

r_odbc_bench() { # the ODBC import against R's DBI::dbGetQuery through RSQLite on the same database file
  local ours; ours=$(field 'ODBC import:')
  Rscript -e "if (!requireNamespace('DBI', quietly = TRUE) || !requireNamespace('RSQLite', quietly = TRUE)) { cat('(R packages DBI and RSQLite not installed: no comparison with dbGetQuery)\\n'); quit() }" \
    -e "con <- DBI::dbConnect(RSQLite::SQLite(), 'build/odbc/bench.db')" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time(d <- DBI::dbGetQuery(con, 'SELECT n, x, s, d FROM big'))[['elapsed']]); DBI::dbDisconnect(con)" \
    -e "cat(sprintf('R DBI::dbGetQuery (RSQLite): %9.1f ms   ratio import / R: %.2f   %d rows, %d NULLs\\n', 1000 * best, $ours / (1000 * best), nrow(d), sum(is.na(d\$x))))"
}
r_dde_bench() { # the DDE server's rendering of a range against R's write.table of the same data to a text connection
  local n k ours; n=$(field 'rows:'); k=$(field 'columns:'); ours=$(field "serving R1C1:R${n}C${k}:")
  Rscript -e "n <- $n; k <- $k; con <- file('build/dde_bench.dat', 'rb'); df <- as.data.frame(matrix(readBin(con, 'double', n * k), n, k)); close(con)" \
    -e "best <- Inf; for (i in 1:3) best <- min(best, system.time({ tc <- textConnection(NULL, 'w'); write.table(df, tc, sep = '\\t', row.names = FALSE, col.names = FALSE, eol = '\\r\\n'); close(tc) })[['elapsed']])" \
    -e "cat(sprintf('R write.table to a text connection: %9.1f ms   ratio serving / R: %.2f (at most 2 wanted)\\n', 1000 * best, $ours / (1000 * best)))"
}

r_macro_turn_bench() { # macro loop turns against R's byte-compiled loops: x[k] <- k * 2 growing a vector, k <- k + 1, in for and while loops
  local g1 g5 beyond middle k1 w1; g1=$(field 'grow C90 to 10000 rows:'); g5=$(field 'grow C90 to 100000 rows:')
  beyond=$(field 'entry beyond the end of a 1000000-row column:'); middle=$(field 'entry in the middle of a 1000000-row column:')
  local zeros two1 two4; zeros=$(field 'entry in the middle of a 1000000-row column of zeros:')
  two1=$(field 'grow C90 and C91 in turn to 10000 rows:'); two4=$(field 'grow C90 and C91 in turn to 40000 rows:')
  local two5; two5=$(field 'grow C90 and C91 in turn to 100000 rows:')
  local lo1 lo4 lo5 ex1 ex4 ex5 tx1 tx4 tx5
  lo1=$(field 'grow two argument columns in turn in a local macro to 10000 rows:')
  lo4=$(field 'grow two argument columns in turn in a local macro to 40000 rows:')
  lo5=$(field 'grow two argument columns in turn in a local macro to 100000 rows:')
  ex1=$(field 'grow C90 and C91 in turn through EXEC to 10000 rows:'); ex4=$(field 'grow C90 and C91 in turn through EXEC to 40000 rows:')
  ex5=$(field 'grow C90 and C91 in turn through EXEC to 100000 rows:')
  tx1=$(field 'grow text column C90 to 10000 rows:'); tx4=$(field 'grow text column C90 to 40000 rows:')
  tx5=$(field 'grow text column C90 to 100000 rows:')
  local tt1 tt4 tt5 tn1 tn4 tn5 tmid ce cm
  tt1=$(field 'grow text columns C90 and C91 in turn to 10000 rows:'); tt4=$(field 'grow text columns C90 and C91 in turn to 40000 rows:')
  tt5=$(field 'grow text columns C90 and C91 in turn to 100000 rows:')
  tn1=$(field 'grow text column C90 and numeric C91 in turn to 10000 rows:')
  tn4=$(field 'grow text column C90 and numeric C91 in turn to 40000 rows:')
  tn5=$(field 'grow text column C90 and numeric C91 in turn to 100000 rows:')
  tmid=$(field 'text entry in the middle of a 100000-row text column:')
  ce=$(field 'CALL of a local subroutine turn of a DO loop, empty worksheet:')
  cm=$(field 'CALL of a local subroutine turn of a DO loop, 990 columns of 3 rows:')
  local hce hcm; hce=$(field 'CALL of a local subroutine turn through the Session host, empty worksheet:')
  hcm=$(field 'CALL of a local subroutine turn through the Session host, 990 columns of 3 rows:')
  k1=$(field 'LET K1 = K1 + 1 turn of a DO loop:'); w1=$(field 'LET K1 = K1 + 1 turn of a WHILE loop:')
  local fe fl fm; fe=$(field 'LET K1 = K1 + 1 turn of a DO loop, empty worksheet:')
  fl=$(field 'LET K1 = K1 + 1 turn of a DO loop, 10 columns of 1000000 rows:')
  fm=$(field 'LET K1 = K1 + 1 turn of a DO loop, 1000 columns of 3 rows:')
  local we wl wm; we=$(field 'K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, empty worksheet:')
  wl=$(field 'K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, 10 columns of 1000000 rows:')
  wm=$(field 'K1 < 100000 and LET K1 = K1 + 1 turn of a WHILE loop, 999 columns of 3 rows:')
  local le ll lm; le=$(field "LET I = I + 1 turn of a local macro's DO loop, empty worksheet:")
  ll=$(field "LET I = I + 1 turn of a local macro's DO loop, 10 columns of 1000000 rows:")
  lm=$(field "LET I = I + 1 turn of a local macro's DO loop, 990 columns of 3 rows:")
  Rscript -e "med <- function(f) { t <- numeric(5); for (i in 1:5) t[i] <- system.time(f())[['elapsed']]; 1000 * median(t) }" \
    -e "grow <- function(n) { x <- numeric(0); k <- 1; while (k <= n) { x[k] <- k * 2; k <- k + 1 }; x }" \
    -e "r <- sapply(c(1e4, 2e4, 4e4, 8e4, 1e5), function(n) med(function() grow(n)))" \
    -e "for (i in 1:5) cat(sprintf('R grow x to %d by x[k] <- k * 2: %9.1f ms\\n', c(1e4, 2e4, 4e4, 8e4, 1e5)[i], r[i]))" \
    -e "cat(sprintf('ratio ours / R at 1e4 turns: %.1f, at 1e5 turns: %.1f\\n', $g1 / r[1], $g5 / r[5]))" \
    -e "at <- function(first, m) { x <- as.double(1:1e6); k <- first; while (k < first + m) { x[k] <- k * 2; k <- k + 1 }; x }" \
    -e "turn <- function(first) 1000 * (med(function() at(first, 60000)) - med(function() at(first, 20000))) / 40000" \
    -e "b <- turn(1e6 + 1); m <- turn(5e5 + 1)" \
    -e "cat(sprintf('R x[k] <- k * 2 beyond the end of 1e6: %6.3f us a turn   ratio ours / R: %.0f\\n', b, $beyond / b))" \
    -e "cat(sprintf('R x[k] <- k * 2 in the middle of 1e6:  %6.3f us a turn   ratio ours / R: %.0f\\n', m, $middle / m))" \
    -e "atz <- function(first, m) { x <- numeric(1e6); k <- first; while (k < first + m) { x[k] <- k * 2; k <- k + 1 }; x }" \
    -e "z <- 1000 * (med(function() atz(5e5 + 1, 60000)) - med(function() atz(5e5 + 1, 20000))) / 40000" \
    -e "cat(sprintf('R x[k] <- k * 2 in the middle of 1e6 zeros: %6.3f us a turn   ratio ours / R: %.0f\\n', z, $zeros / z))" \
    -e "grow2 <- function(n) { x <- numeric(0); y <- numeric(0); k <- 1; while (k <= n) { x[k] <- k * 2; y[k] <- k * 3; k <- k + 1 }; list(x, y) }" \
    -e "g2 <- c(med(function() grow2(1e4)), med(function() grow2(4e4)), med(function() grow2(1e5)))" \
    -e "cat(sprintf('R grow x and y in turn to %d: %9.1f ms   ratio ours / R: %.1f\\n', c(1e4, 4e4, 1e5), g2, c($two1, $two4, $two5) / g2), sep = '')" \
    -e "cat(sprintf('ratio ours / R growing two columns in turn to %d: local macro %.1f, through EXEC %.1f\\n', c(1e4, 4e4, 1e5), c($lo1, $lo4, $lo5) / g2, c($ex1, $ex4, $ex5) / g2), sep = '')" \
    -e "growt <- function(n) { x <- character(0); k <- 1; while (k <= n) { x[k] <- 'ab'; k <- k + 1 }; x }" \
    -e "gt <- c(med(function() growt(1e4)), med(function() growt(4e4)), med(function() growt(1e5)))" \
    -e "cat(sprintf('R grow a character vector by x[k] <- \"ab\" to %d: %9.1f ms   ratio ours / R: %.1f\\n', c(1e4, 4e4, 1e5), gt, c($tx1, $tx4, $tx5) / gt), sep = '')" \
    -e "growtt <- function(n) { x <- character(0); y <- character(0); k <- 1; while (k <= n) { x[k] <- 'abc'; y[k] <- 'xyz'; k <- k + 1 }; list(x, y) }" \
    -e "gtt <- c(med(function() growtt(1e4)), med(function() growtt(4e4)), med(function() growtt(1e5)))" \
    -e "cat(sprintf('R grow two character vectors in turn to %d: %9.1f ms   ratio ours / R: %.1f\\n', c(1e4, 4e4, 1e5), gtt, c($tt1, $tt4, $tt5) / gtt), sep = '')" \
    -e "growtn <- function(n) { x <- character(0); y <- numeric(0); k <- 1; while (k <= n) { x[k] <- 'abc'; y[k] <- k * 2; k <- k + 1 }; list(x, y) }" \
    -e "gtn <- c(med(function() growtn(1e4)), med(function() growtn(4e4)), med(function() growtn(1e5)))" \
    -e "cat(sprintf('R grow a character and a numeric vector in turn to %d: %9.1f ms   ratio ours / R: %.1f\\n', c(1e4, 4e4, 1e5), gtn, c($tn1, $tn4, $tn5) / gtn), sep = '')" \
    -e "mid <- function(m) { x <- rep('7', 1e5); k <- 50001; while (k < 50001 + m) { x[k] <- '8'; k <- k + 1 }; x }" \
    -e "tm <- 1000 * (med(function() mid(40000)) - med(function() mid(10000))) / 30000" \
    -e "cat(sprintf('R x[k] <- \"8\" in the middle of 1e5 texts: %6.3f us a turn   ratio ours / R: %.0f\\n', tm, $tmid / tm))" \
    -e "bump <- function(v) v + 1; calls <- function() { x <- 0; for (i in 1:1e6) x <- bump(x); x }" \
    -e "cl <- med(calls) / 1000; cat(sprintf('R call of a function adding 1, in a for loop: %6.3f us a turn   ratio ours / R with the worksheet empty: %.0f, with 990 columns: %.0f\\n', cl, $ce / cl, $cm / cl))" \
    -e "cat(sprintf('ratio ours through the Session host / R call: with the worksheet empty %.0f, with 990 columns %.0f\\n', $hce / cl, $hcm / cl))" \
    -e "count <- function() { k <- 0; for (i in 1:1e6) k <- k + 1; k }" \
    -e "c1 <- med(count) / 1000; cat(sprintf('R k <- k + 1 turn of a for loop: %6.3f us   ratio ours / R: %.1f\\n', c1, $k1 / c1))" \
    -e "cat(sprintf('ratio ours / R with the worksheet empty: %.1f, with 10 columns of 1e6 rows: %.1f, with 1000 columns: %.1f\\n', $fe / c1, $fl / c1, $fm / c1))" \
    -e "counting <- function() { k <- 0; while (k < 1e6) k <- k + 1; k }" \
    -e "w <- med(counting) / 1000; cat(sprintf('R k <- k + 1 turn of a while loop: %6.3f us   ratio ours / R: %.1f\\n', w, $w1 / w))" \
    -e "cat(sprintf('WHILE turn ratio ours / R with the worksheet empty: %.1f, with 10 columns of 1e6 rows: %.1f, with 999 columns: %.1f\\n', $we / w, $wl / w, $wm / w))" \
    -e "cat(sprintf('local macro turn ratio ours / R for loop turn with the worksheet empty: %.1f, with 10 columns of 1e6 rows: %.1f, with 990 columns: %.1f\\n', $le / c1, $ll / c1, $lm / c1))"
}

for exe in build/bin/*_bench.exe; do
  name=$(basename "$exe" .exe)
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "${name%_bench}"; then continue; fi
  echo "== $name"
  if ! declare -F "r_$name" >/dev/null; then
    tools/wine-run "$exe"
    continue
  fi
  out=$(cd build && ../tools/wine-run "bin/$name.exe")
  echo "$out"
  if command -v Rscript >/dev/null; then
    "r_$name"
  else
    echo "(Rscript not installed: no comparison with R)"
  fi
  rm -f "build/$name.dat"
done
