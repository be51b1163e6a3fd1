// The one-sample Wilcoxon confidence interval (WINT) and signed-rank test (WTES)
// of a median, both resting on the Walsh averages of a column's usable values.
// The commands share WILCPARSE and WILCEXEC; nothing is stored in the worksheet.
#pragma once
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> WILCPARSE(WorkArea& WORK);
void WILCEXEC(WorkArea& WORK, CommandOptions& options);

// The interval of the n >= 5 ascending values at the wanted confidence: its ends
// (the (K+1)-th and (m-K)-th smallest Walsh averages), the median of the Walsh
// averages and the achieved confidence (fraction, normal approximation). false
// after an internal check.
struct WalshInterval {
  double lower = 0.0;
  double upper = 0.0;
  double estimate = 0.0;
  double achieved = 0.0;
};
bool WALSHCI(const double* x, INT4 n, double confidence, double eps, WalshInterval& result);

// The signed-rank test of the n ascending values against median0: the number of
// values not within eps of median0, W, the P-value and the median of the Walsh
// averages of all n values. false after an internal check.
struct WalshTest {
  INT4 nForTest = 0;
  double w = 0.0;
  double p = 1.0;
  double estimate = 0.0;
};
bool WALSHTEST(const double* x, INT4 n, double median0, INT4 alternative, double eps, WalshTest& result);

// The tolerance within which values and Walsh averages count as equal.
double mWalshTolerance(const double* x, INT4 n, double median0);
