// The steps of the factor-analysis run (FACTRUN, FactorOptions.h), in the order it
// runs them, with the arrays they share.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/multivar/steps/FactorOptions.h"

// Arrays by columns: element (i, k) of a p-row array at (i - 1) + (k - 1) * p.
struct FactorWork {
  INT4 p = 0, m = 0;
  INT4 n = 0;                    // rows of the data columns; 1 for a matrix or loadings as input
  std::vector<INT4> dataIndex;   // the work-area index of each data column's first value
  std::vector<double> prior;     // the prior communalities (PRIO), when given
  std::vector<double> R;         // p x p: the analysed correlation or covariance matrix
  std::vector<double> V;         // p x p: eigenvectors (ascending eigenvalues)
  std::vector<double> W;         // p x p work matrix
  std::vector<double> means, s;  // data means and standard deviations
  std::vector<double> d;         // eigenvalues, then the factor variances from the largest down
  std::vector<double> h;         // communalities
  std::vector<double> L;         // p x m unrotated loadings
  std::vector<double> Lr, vr, T; // rotated loadings, their variances, the rotation matrix (m x m)
  std::vector<double> C;         // p x m score coefficients
  std::vector<INT4> order;       // the sorted order of the variables (from 1)
  double total = 0.0;            // the total variance the "% Var" row divides by
  bool eigenAnalysis = false;    // V and d hold an eigen analysis of R (principal components)

  double& at(std::vector<double>& a, INT4 i, INT4 k) { return a[static_cast<size_t>(i - 1) + static_cast<size_t>(k - 1) * p]; }
  double at(const std::vector<double>& a, INT4 i, INT4 k) const {
    return a[static_cast<size_t>(i - 1) + static_cast<size_t>(k - 1) * p];
  }
};

// True when the loadings were given with INLO and there is neither a matrix nor data.
inline bool mLoadingsOnly(const FactorOptions& o, const FactorWork& w) { return o.inputMatrix == 0 && w.n == 1; }

// The input checks: p, m, n and the data-index list; false after an error.
bool FACTCHK(FactorOptions& o, FactorWork& w, WorkArea& WORK);

// The input: R from the data or the input matrix, the collinearity screen, the
// standard deviations; false after an error.
bool mFactorInput(FactorOptions& o, FactorWork& w, WorkArea& WORK);
// The collinearity screen of R; false after an error.
bool FACTSCRN(const FactorOptions& o, FactorWork& w, WorkArea& WORK);
// The loadings given with INLO, ordered by variance; false after an error.
bool FACTINLD(const FactorOptions& o, FactorWork& w, WorkArea& WORK);
// The principal-component extraction (eigen analysis, then FACTPCL); false after
// an error.
bool mFactorPrincipal(FactorWork& w);
void FACTPCL(FactorWork& w);

// Maximum likelihood; false after an error.
bool FACTML(const FactorOptions& o, FactorWork& w);

// The tables: mode 1 unrotated, 2 sorted unrotated, 4 rotated, 5 sorted rotated.
void FACTLTAB(const FactorOptions& o, const FactorWork& w, INT4 mode, WorkArea& WORK);
void FACTCTAB(const FactorOptions& o, const FactorWork& w, WorkArea& WORK);

// The score coefficients and the sorted order.
void FACTCOEF(const FactorOptions& o, FactorWork& w);
// The sorted order of the variables by the loadings L (p x m) shown.
void mFactorSortedOrder(const std::vector<double>& L, INT4 p, INT4 m, double threshold, std::vector<INT4>& order);

// The storage and plot steps; false after an error.
bool mFactorStore(const FactorOptions& o, FactorWork& w, WorkArea& WORK);
