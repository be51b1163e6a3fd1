// The unbiasing constants of the control charts: d2, d3 and d4 of the range of n
// normal values and c4, c5 of their standard deviation.
#pragma once
#include "qvxtypes.h"

// d2 (expected range of n standard normal values), d3 (its standard deviation) and
// d4 (median moving range to sigma) for n = 2 to 100, from the published tables
// widened from single precision (1.128 is 1.1280000209808350) and, beyond 25 (d2
// beyond 50), from their fitted polynomials. n below 2 records message 3, n above
// 100 message 204 (severity 4); the outputs are then left as they were.
void QCRANGECONST(const INT4& n, double& d2, double& d3, double& d4);

// c4(n) = E(s)/sigma for n normal values and c5(n) = sqrt(1 - c4(n)^2), n >= 2:
// c4(2) = sqrt(2/pi) held in single precision, then c4(m) = sqrt((m - 2)/(m - 1)) /
// c4(m - 1); from 250 on c4 comes from the gamma function so that it stays below 1
// and c5 above 0 for every n. n below 2 records message 4 with severity 3.
void QCC4C5(const INT4& n, double& c4, double& c5);
