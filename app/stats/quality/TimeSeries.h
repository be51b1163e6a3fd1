// The time-series commands on one column taken as a series in row order: the
// autocorrelations and partial autocorrelations (ACF, PACF), the cross correlations
// of two columns (CCF), each printed as a character graph, and the lagged and
// differenced columns (LAG, DIFF). A series is one run of consecutive rows: the
// current row subset must be a single run.
//
// The correlation kernels and the graph also serve ARIMA's residual correlations.
#pragma once
#include <span>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// ACF and PACF (told apart by the command word): ACF C, ACF K C, ACF C C, ACF K C C.
void ACFCMD(WorkArea& WORK);
// CCF C C, CCF K C C: cross correlations at lags -K .. K.
void CCFCMD(WorkArea& WORK);
// LAG C C, LAG K C C, LAG C C C ...: lagged copies of a column.
void LAGCMD(WorkArea& WORK);
// DIFF C C, DIFF K C C: differences at lag K; with three columns or more than three
// arguments the pairwise-differences command.
void DIFFCMD(WorkArea& WORK);

// The number of lags: when the column was the first argument (position 1) K is
// chosen from n (n/4 rounded, halves down, at least 1, for n up to 240; else
// whole part of sqrt(n) + 45); in every case K is then limited to n - 1.
void ACFNLAGS(const INT4& n, const INT4& position, INT4& K);

// r(k) = sum over t = 1 .. n - k of (x(t + k) - mean)(x(t) - mean) / SS, k = 1 .. K.
void ACFCOMP(std::span<const double> x, double mean, double SS, std::span<double> r);

// Partial autocorrelations p(1 .. K) from r(1 .. K) by the Durbin-Levinson
// recursion. When 1 - den is 0 at some lag the recursion cannot go on: that lag and
// every later one get the missing value.
void PACFCOMP(std::span<const double> r, std::span<double> p);

// Kinds of the correlation graph.
constexpr INT4 kGraphAcf = 1;   // any positive kind
constexpr INT4 kGraphPacf = 0;
constexpr INT4 kGraphCcf = -1;  // any negative kind: lags -K .. K, two column names

// The character graph of N correlations: title line, scale from -1.0 to 1.0, the
// rule, one line per value with its lag, the value and a bar of X from column 38.
void CORRGRAPH(std::span<const double> c, INT4 kind, INT4 firstColumn, INT4 secondColumn, WorkArea& WORK);
