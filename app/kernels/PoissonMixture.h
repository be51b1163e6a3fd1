// Poisson mixtures of distribution functions, the form of the noncentral chi-square
// and F: P = sum_j w_j R_j with the Poisson weights w_j = e^-c c^j / j! and a family
// of ratios R_j (the central lower tails of the shape raised by j), which fall as j
// grows; its upper tail is sum_j w_j (1 - R_j). Consecutive ratios differ by a term
// known in closed form, t_j = R_j - R_(j+1) > 0, so each tail is summed in the
// direction in which its own ratios grow, by additions alone: the lower tail
// downward from above the weights' mode, the upper tail upward from below it.
// Beyond the start the terms of that tail fall at least as fast as the weights; on
// the other side they rise to a single peak (far below the mode in the far lower
// tail, far above it in the far upper tail) and the sweep goes on until they have
// fallen below 1.0E-17 of the sum, or until what the later weights can add is below
// that share of the sum. A tail far below 1 keeps its relative accuracy.
#pragma once

namespace cdflib {

// The ratios of one mixture. j is a whole number >= 0.
class MixtureRatios {
 public:
  virtual ~MixtureRatios() = default;
  // R_j and 1 - R_j, each computed directly; below the doubles' range either may be
  // 0, which moves every later sum by less than that.
  virtual double Lower(double j) const = 0;
  virtual double Upper(double j) const = 0;
  // t_j = R_j - R_(j+1); 0 below the long double range.
  virtual long double Term(double j) const = 0;
  // t_(j-1) / t_j and t_j / t_(j-1), for j >= 1.
  virtual double Down(double j) const = 0;
  virtual double Up(double j) const = 0;
};

// ln(e^-m m^s / Gamma(s + 1)) for s >= 0 and m > 0, formed without the cancellation
// of s ln m against ln Gamma(s + 1) when both are large (Loader, 2000).
double LnPoissonTerm(double s, double m);

// The lower tail sum_j w_j R_j, or the upper tail, with weights of mean c > 0,
// into `sum`. false (and `sum` not set) when a sweep would take more than 1.0E7
// terms: a mean above about 1.0E12, or a far tail of a mean above about 1.0E6
// whose sum is below the long double range.
bool MixtureLowerTail(const MixtureRatios& ratios, double c, long double& sum);
bool MixtureUpperTail(const MixtureRatios& ratios, double c, long double& sum);

// A tail sum as a probability in [0, 1].
double MixtureProbability(long double sum);

}  // namespace cdflib
