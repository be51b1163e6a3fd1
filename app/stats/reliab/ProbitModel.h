// The likelihood of the probit model of PROB: grouped yes/no responses whose
// probability is a natural response rate c plus (1 - c) F(x'b), F the link's
// distribution function. theta holds the design coefficients (constant first)
// and then c; symmetric matrices are packed upper triangles as in MLFIT.
#pragma once
#include <vector>

#include "qvxtypes.h"

// The rows of a fit: per row its design values (p of them, the constant first,
// the stress already transformed), its responders and its trials.
struct ProbitRows {
  INT4 link = 2;  // 1 logistic, 2 normal, 3 smallest extreme value
  INT4 p = 0;
  std::vector<double> x;  // rows x p, row after row
  std::vector<double> responders, trials;
  INT4 Rows() const { return static_cast<INT4>(trials.size()); }
};

// LINKCDF: F(eta) of the link; p is the missing value when |eta| is not below
// it. Another link is an internal error.
void LINKCDF(const INT4& link, const double& eta, double& p);
// The link's density and its derivative at eta.
double mProbitDensity(INT4 link, double eta);
double mProbitDensitySlope(INT4 link, double eta);

// PROBCATP: the clamped probability of response of row i (0-based) at theta.
double PROBCATP(const ProbitRows& d, INT4 i, const double* theta);
// PROBLLIK: the sum over rows of y ln P + (n - y) ln(1 - P).
double PROBLLIK(const ProbitRows& d, const double* theta);
// PROBDERIV: the score (p + 1) and the observed information (packed) at theta.
void PROBDERIV(const ProbitRows& d, const double* theta, double* score, double* info);
// PROBSIZES: m = n when c is estimated, n - 1 otherwise; mPacked = m(m + 1)/2.
void PROBSIZES(const INT4& n, const INT4& estimated, INT4& m, INT4& mPacked);
// UNITROW2: v(1) = v(k) = 1 (1-based), every other element 0.
void UNITROW2(const INT4& n, const INT4& k, std::vector<double>& v);
// SHRINKTO1: the step scaled so that the last parameter moves half way to 1.
void SHRINKTO1(INT4 n, std::vector<double>& thetaNew, const std::vector<double>& thetaPrev,
               std::vector<double>& step);
// PROBCGUARD: keeps an estimated natural response in [0, 1) (see the command's
// description); hitZero when the step would have taken it below 0, atZero when
// it already stood at 0.
void PROBCGUARD(INT4 estimated, INT4 m, std::vector<double>& thetaNew, const std::vector<double>& thetaPrev,
                std::vector<double>& step, INT4& hitZero, INT4& atZero);
