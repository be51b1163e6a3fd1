// The median of three values, the partition pivot of the selections of the
// nonparametric and basic statistics.
#pragma once

// m = the middle one of a, b and c: with a and c ordered so that a <= c,
// m = min(max(a, b), c). Arguments by reference; the inputs are not changed.
void MED3(const double& a, const double& b, const double& c, double& m);
