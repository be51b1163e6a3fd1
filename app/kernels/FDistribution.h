// The central and noncentral F distribution functions P(F <= f), from the
// incomplete beta ratio. Both return the lower tail alone; neither tests for the
// missing value. Degrees of freedom need not be whole; they must be positive.
// Every argument is passed by reference.
#pragma once

namespace cdflib {

// P(F <= f) of the central F(dfn, dfd); 0 for f <= 0.
double FCDF(const double& f, const double& dfn, const double& dfd);

// P(F <= f) of the noncentral F(dfn, dfd, pnonc): the Poisson mixture of
// incomplete beta ratios summed outward from the central Poisson term until the
// weighted terms fall below 1.0E-15 of the sum. 0 for f <= 0; FCDF for
// pnonc < 1.0E-10. dfd <= 0 fails the log-gamma function's internal check. An
// infinite f gives 1, an infinite pnonc 0; any other argument that is not finite,
// not a number.
double NCFCDF(const double& f, const double& dfn, const double& dfd, const double& pnonc);

}  // namespace cdflib
