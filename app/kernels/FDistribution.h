// The central and noncentral F distribution functions P(F <= f), and the
// noncentral upper tail P(F > f), from the incomplete beta ratio. None tests for
// the missing value. Degrees of freedom need not be whole; they must be positive.
// Every argument is passed by reference.
#pragma once

namespace cdflib {

// P(F <= f) of the central F(dfn, dfd); 0 for f <= 0.
double FCDF(const double& f, const double& dfn, const double& dfd);

// P(F <= f) of the noncentral F(dfn, dfd, pnonc): the Poisson mixture of
// incomplete beta ratios, summed by additions alone from beyond the Poisson
// weights' mode towards the side where the tail's terms grow, through their peak
// (which lies far from the mode in a far tail), until they fall below 1.0E-17 of
// the sum; so a lower tail far below 1 keeps its relative accuracy. 0 for
// f <= 0; FCDF for pnonc < 1.0E-10. dfd <= 0 fails the log-gamma function's
// internal check; dfn <= 0 gives 0. An infinite f gives 1, an infinite pnonc 0;
// any other argument that is not finite, not a number, and so is a noncentrality
// whose sum would take more than 1.0E7 terms (above about 2.0E12).
double NCFCDF(const double& f, const double& dfn, const double& dfd, const double& pnonc);

// P(F > f) of the same distribution, summed directly in the same way (so that an
// upper tail far below 1 is not the difference of NCFCDF from 1). 1 for f <= 0;
// the central upper tail for pnonc < 1.0E-10; the limits and failures mirror
// NCFCDF's.
double NCFUPPER(const double& f, const double& dfn, const double& dfd, const double& pnonc);

}  // namespace cdflib
