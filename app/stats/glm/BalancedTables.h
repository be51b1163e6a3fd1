// The tables of the balanced commands ANOV and ANCO: the factor table, the
// analysis-of-variance (covariance) table of a response, the expected mean
// squares with variance components and error terms, the synthesized error terms,
// the user-specified F-tests and the tables of means. Terms print in the order
// the user wrote them (their `number`), while the computations keep them sorted
// by order; every reference to a row uses its printed position.
#pragma once
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/BalancedEms.h"
#include "stats/glm/BalancedFit.h"

// What the tables of one command share: kind 1 ANOV, 2 ANCO; the random mark of
// every term (empty: none); the covariance adjustment (empty without covariates).
struct BalancedTableContext {
  const AnovFit* fit = nullptr;
  const GlmData* data = nullptr;
  INT4 kind = 1;
  std::vector<bool> random;
  const AnovEms* ems = nullptr;  // synthesized degrees of freedom when given
  std::vector<std::vector<double>> coefficients;  // ANCO: [response][covariate]
};

// The stored term indices in printed order.
std::vector<INT4> mPrintOrder(const ModelTerms& model);

void AOVFACTAB(const BalancedTableContext& c);
// The table of response r; W and decimals for the later tables of the response;
// zeroDenominator: 2 when a term's F ratio is missing, else 0.
void AOVTABLE(const BalancedTableContext& c, INT4 r, INT4& W, INT4& decimals, INT4& zeroDenominator);
void AOVEMSTAB(const BalancedTableContext& c, INT4 r, INT4 W, bool restricted);
void AOVSYNERR(const BalancedTableContext& c, INT4 r, INT4 W, INT4 decimals);
void AOVFTEST(const BalancedTableContext& c, const AnovUserTest& test, INT4 r, INT4 W);
// The tables of means of the MEAN terms (written positions).
void AOVMEANS(const BalancedTableContext& c, const std::vector<INT4>& means);
