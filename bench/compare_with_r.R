# What the R sides of the benchmarks that run each case in a process of their own
# share (sourced by bench/NAME_bench.R, run by scripts/bench.sh with the benchmark's
# output on standard input). Our lines read
#   LABEL, n = N:   T ms   peak P MB above the data
# and for each of them the R counterparts of LABEL are timed on the same n rows (the
# least elapsed time of three runs) and their peak memory taken (R's own count of
# the largest memory in use during one more run, less what was in use before it),
# printed beside ours with the ratio of the times; then, for each label, how the
# times grow from one n to the next, ours and R's.

# The benchmark's output: every line, and the figure after "NAME:" on its own line.
local({
  con <- file("stdin")
  ours_output <<- readLines(con)
  close(con)
})
ours_value <- function(name) {
  line <- grep(paste0("^", name, ": *"), ours_output, value = TRUE)[1]
  as.numeric(sub(paste0("^", name, ": *([0-9.]+).*"), "\\1", line))
}

# Our cases: label, n, milliseconds, megabytes.
ours_cases <- function() {
  pattern <- "^(.*), n = ([0-9]+): +([0-9.]+) ms +peak +([0-9.]+) MB.*$"
  lines <- grep(pattern, ours_output, value = TRUE)
  data.frame(label = sub(pattern, "\\1", lines), n = as.numeric(sub(pattern, "\\2", lines)),
             ms = as.numeric(sub(pattern, "\\3", lines)), mb = as.numeric(sub(pattern, "\\4", lines)),
             stringsAsFactors = FALSE)
}

# Columns `from` .. `from` + k - 1 (from 0) of a file of doubles of `rows` values a
# column, one column after the other: the first n rows, as an n x k matrix.
read_columns <- function(file, rows, from, k, n) {
  con <- file(file, "rb")
  on.exit(close(con))
  X <- matrix(0, n, k)
  for (j in seq_len(k)) {
    seek(con, (from + j - 1) * rows * 8)
    X[, j] <- readBin(con, "double", n)
  }
  X
}

best_ms <- function(f, runs = 3) {
  t <- Inf
  for (i in seq_len(runs)) t <- min(t, system.time(f())[["elapsed"]])
  1000 * t
}

# The largest memory R had in use while f ran, above what it had before, in MB.
peak_mb <- function(f) {
  before <- sum(gc(reset = TRUE)[, 2])
  f()
  max(sum(gc()[, 6]) - before, 0)
}

# For every case of ours, its counterparts: counterparts(label, n) returns a named
# list of functions of no arguments (an empty list: no counterpart).
compare <- function(counterparts) {
  cases <- ours_cases()
  growth <- list()
  for (i in seq_len(nrow(cases))) {
    label <- cases$label[i]; n <- cases$n[i]
    cat(sprintf("%s, n = %d: ours %10.1f ms, peak %8.1f MB\n", label, n, cases$ms[i], cases$mb[i]))
    fs <- counterparts(label, n)
    best_r <- Inf
    for (name in names(fs)) {
      ms <- best_ms(fs[[name]]); mb <- peak_mb(fs[[name]])
      best_r <- min(best_r, ms)
      cat(sprintf("    R %-44s %10.1f ms, peak %8.1f MB   ratio ours / R: %6.2f\n", name, ms, mb,
                  cases$ms[i] / ms))
    }
    growth[[label]] <- rbind(growth[[label]], c(n = n, ours = cases$ms[i], r = best_r))
    invisible(gc())
  }
  cat("Growth of the time from one n to the next, ours and R's (beside what linear and n log n growth give):\n")
  for (label in names(growth)) {
    g <- growth[[label]]
    if (nrow(g) < 2) next
    steps <- vapply(2:nrow(g), function(j) {
      a <- g[j - 1, "n"]; b <- g[j, "n"]
      sprintf("%d->%d ours x%.1f, R x%.1f (linear x%.1f, n log n x%.1f)", a, b, g[j, "ours"] / g[j - 1, "ours"],
              g[j, "r"] / g[j - 1, "r"], b / a, b * log(b) / (a * log(a)))
    }, "")
    cat(sprintf("  %s: %s\n", label, paste(steps, collapse = "; ")))
  }
}
