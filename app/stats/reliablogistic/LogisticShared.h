// Small routines that the logistic regressions share with the reliability
// commands: the probability clamp of the fits, the check of the total count of
// observations, the lines on unused cases and the stored log-likelihood. The
// lines of failed fits are in FitMessages.h, the table decimals in LifeOutput.h.
#pragma once
#include "qvxtypes.h"

// The bound that keeps fitted probabilities off 0 and 1.
inline constexpr double kProbabilityClamp = 1e-12;

// A probability above 1 - 1e-12 becomes 1 - 1e-12; one at or below 1e-12 becomes
// 1e-12. Inline: the fits clamp every cell's probability in every pass.
inline void PCLAMP(double& p) {
  if (p > 1.0 - kProbabilityClamp)
    p = 1.0 - kProbabilityClamp;
  else if (p <= kProbabilityClamp)
    p = kProbabilityClamp;
}

// The running total of observations (frequencies added up) must fit a 4-byte
// count: above 2147483647 the error line "Total number of observations must be
// < = 2147483647." ends the command. True when the total fits.
bool NOBSCHK(const double& total);

// When not every row was used: "<n_u> cases were used", "<n - n_u> cases
// contained missing values" (with "      or was a case with zero frequency." when
// a frequency column was given) and an empty line. difference := n - n_u.
void CASESLINE(const INT4& used, const INT4& rows, const INT4& frequencyFlag, INT4& difference);

// Puts value into stored constant k when one was named (k > 0).
void STORELOGL(const INT4& k, const double& value);
