// The maximum-likelihood fit of the logistic models: the link functions, the
// starting values of the constants of a cumulative-link model and the
// Newton-Raphson iteration (its convergence test, divergence watch and history
// lines are those of IterationControl.h, shared with the reliability commands).
#pragma once
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "compute/ScratchBlocks.h"
#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/glm/ModelReader.h"

// The cumulative link function F and its density f: 1 logit, 2 normit, 3 gompit.
double LinkCdf(INT4 link, double t);
double LinkDensity(INT4 link, double t);

// Starting constants of a binary or ordinal model: counts[i] is the total count of
// the i-th response value in the response order; constant i (i = 1 .. k - 1) is
// the link's inverse of the cumulative proportion of the first i values.
std::vector<double> CumulativeStartConstants(INT4 link, std::span<const double> counts);

// The data of a fit as covariate patterns: the slope part of each pattern's design
// row and its counts of the k response values, in the response order (the first
// value is the event of a binary model, the reference event of a nominal one),
// each kept pattern after pattern in one array; each pattern's trials are the
// sum of its counts (from 0, in the response order), taken when asked for.
struct LogisticCells {
  INT4 k = 2;
  size_t width = 0;  // the slope columns of a design row

  // A pattern's k counts. They are whole numbers whose total is at most
  // 2147483647 (the pattern builders check the running total), kept as 4-byte
  // integers and read as doubles.
  class Counts {
   public:
    class iterator {
     public:
      using iterator_category = std::input_iterator_tag;
      using value_type = double;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = double;
      explicit iterator(const INT4* at) : at_(at) {}
      double operator*() const { return static_cast<double>(*at_); }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++at_;
        return before;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }

     private:
      const INT4* at_;
    };
    Counts(const INT4* y, size_t k) : y_(y), k_(k) {}
    double operator[](size_t j) const { return static_cast<double>(y_[j]); }
    size_t size() const { return k_; }
    iterator begin() const { return iterator(y_); }
    iterator end() const { return iterator(y_ + k_); }
    const INT4* data() const { return y_; }

   private:
    const INT4* y_;
    size_t k_;
  };

  size_t patterns() const { return patterns_; }
  std::span<const double> row(size_t m) const { return {slopes.data() + m * width, width}; }
  Counts counts(size_t m) const { return {tallies.data() + m * static_cast<size_t>(k), static_cast<size_t>(k)}; }
  double trials(size_t m) const {
    const INT4* y = tallies.data() + m * static_cast<size_t>(k);
    double N = 0.0;
    for (INT4 j = 0; j < k; ++j) N += static_cast<double>(y[j]);
    return N;
  }

  // Appends a pattern: its design row's slope part (the first pattern sets the
  // width) and its k counts.
  void add(const std::vector<double>& x, const std::vector<double>& y);
  // The same from width values at x and k counts at y, once the width is set.
  void add(const double* x, const double* y);
  void reserve(size_t patterns, size_t rowWidth);

 private:
  // Megabytes over a million patterns: kept between commands, so that a repeated
  // fit fills memory already touched.
  ScratchVector<double> slopes;
  ScratchVector<INT4> tallies;
  size_t patterns_ = 0;
};

// Settings and results of one Newton-Raphson fit. The coefficients of a
// cumulative-link model are the k - 1 constants, then the slopes; those of a
// nominal model k - 1 blocks, each the constant and the slopes of one logit.
struct LogisticFitRun {
  INT4 link = 1;
  INT4 maxIterations = 20;
  double ctolLoglik = 1e-4, ctolParam = 1e-4;
  double tol[4] = {1e-18, 1e-16, 2e-21, 2e-20};
  bool startGiven = false;
  bool history = false;      // one iteration-history line per iteration (STEP)
  std::vector<double> coef;  // in: the starting values; out: the estimates
  std::vector<double> var;   // the diagonal of the inverse information before the last step
  std::vector<double> factor;  // that information's packed factor R (R'R = information)
  double loglik = 0.0;
  INT4 failedColumn = 0;     // the first column the screen failed, 0 when none
  INT4 iterations = 0;
  // What the caller already has at the starting coefficients, from passes over
  // the same cells and model: their log-likelihood (when startLoglikKnown) and
  // the packed factor and rotated right-hand side of their information (when
  // startFactor is not empty). The iteration starts from them instead of
  // passing over the cells again.
  bool startLoglikKnown = false;
  double startLoglik = 0.0;
  std::vector<double> startFactor, startRhs;
};

// The log-likelihood of the cells at the coefficients: the sum of count times the
// log of the clamped cell probability.
double CumulativeLoglik(const LogisticCells& cells, INT4 link, const std::vector<double>& coef);

// Runs the iteration from fit.coef; lref is the reference of the divergence test.
// False when the fit ended with an error (diverging, zero pivot).
bool CumulativeNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit);

// The same for the baseline-category logit model of a nominal response (link not
// used).
double NominalLoglik(const LogisticCells& cells, const std::vector<double>& coef);
bool NominalNewtonRaphson(const LogisticCells& cells, double lref, LogisticFitRun& fit);

// A sub-model: the coefficients listed in `active` (1-based positions among the
// full model's fullP, ascending) are fitted and the others held at 0; an empty
// list is the full model. fit.coef then holds the active coefficients only.
struct LogisticSubModel {
  INT4 fullP = 0;
  std::vector<INT4> active;
};
double SubModelLoglik(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub,
                      const std::vector<double>& coef);
bool SubModelNewtonRaphson(const LogisticCells& cells, INT4 commandKind, const LogisticSubModel& sub, double lref,
                           LogisticFitRun& fit);

// The cells evaluated at the coefficients of a (sub-)model, one pattern at a
// time: the coefficients of a sub-model are put at their places among the full
// model's once, and each pattern's linear predictors and link values are
// computed once for all its cells.
class LogisticCellPass {
 public:
  // commandKind 3 evaluates the nominal model, others the cumulative model of
  // `link`; coef holds the active coefficients of `sub`.
  LogisticCellPass(const LogisticCells& cells, INT4 commandKind, INT4 link, const LogisticSubModel& sub,
                   const std::vector<double>& coef);

  const LogisticCells& cells() const { return cells_; }
  // The coefficients fitted: the active ones of a sub-model.
  size_t parameters() const { return active_.empty() ? full_ : active_.size(); }

  // Evaluates pattern m: the clamped probability of each of its cells.
  void probabilities(size_t m);
  // LOGCELL for every cell of pattern m: the probabilities and each cell's
  // weighted row r = s dP/db over the active coefficients, s = sqrt(N / P) and N
  // the pattern's trials; the rows of a pattern's cells add up to its part of the
  // expected information. A cell whose N / P or s is 0 is not usable.
  void weightedRows(size_t m);

  // Of the pattern evaluated last, cell j (1-based, in the response order): its
  // clamped probability; after weightedRows its row (parameters() values, the
  // caller may overwrite them), s and whether it is usable.
  double probability(INT4 j) const { return P_[static_cast<size_t>(j - 1)]; }
  double* row(INT4 j) { return rows_.data() + static_cast<size_t>(j - 1) * parameters(); }
  double scale(INT4 j) const { return s_[static_cast<size_t>(j - 1)]; }
  bool usable(INT4 j) const { return usable_[static_cast<size_t>(j - 1)] != 0; }

 private:
  void evaluate(size_t m, bool derivatives);

  const LogisticCells& cells_;
  INT4 commandKind_, link_;
  std::vector<INT4> active_;  // a sub-model's coefficients among the full model's (1-based)
  size_t full_;
  std::vector<double> all_;         // the full model's coefficients, those left out 0
  std::vector<double> derivative_;  // per cell of the pattern: dP/db over the full model
  std::vector<double> linkValues_, densities_;  // per cut point, or per logit and value
  std::vector<double> P_, rows_, s_;
  std::vector<char> usable_;
};

// Stores the coefficients into coefColumn and, unless noVariance, the square roots
// of their variances into seColumn (0: not requested), each prepared for the p
// values first.
void LOGSTCOEF(INT4 coefColumn, INT4 seColumn, const std::vector<double>& coef, INT4 noVariance,
               const std::vector<double>& var, WorkArea& WORK);

// LOGSTART: the starting values of a fit of p coefficients over the cells: 0 for
// every slope; the constants of a binary or ordinal model are the link's inverse
// of the cumulative proportions of the response values, those of a nominal model
// (k - 1 blocks of p / (k - 1) values, the constant first) ln(n(l + 1) / n(1)).
std::vector<double> LOGSTART(INT4 commandKind, INT4 link, const LogisticCells& cells, INT4 p);

// The starting values of STAR: the column must hold exactly p values, else
// "Specify a starting value for each paramater." ends the command (false).
bool LOGSTARVALS(INT4 column, INT4 p, std::vector<double>& coef, WorkArea& WORK);

// LOGRANKD: the screen at the starting values failed at column `failed` (1-based,
// in coefficient order): the term holding it is named, and the command ends
// (error 0, severity 4). columnsPerTerm: the design's columns of each term, in
// term order; the term names come from `model`.
void LOGRANKD(INT4 failed, const std::vector<INT4>& columnsPerTerm, INT4 commandKind, INT4 k,
              const ModelTerms& model);

// The screen of the information at the starting values, the first column exempt:
// the first column that fails (1-based), 0 when none. commandKind 3 screens the
// nominal model, others the cumulative model of `link`.
INT4 LOGSCREEN(const LogisticCells& cells, INT4 commandKind, INT4 link, const std::vector<double>& coef,
               const double (&tol)[4]);
// The same, giving back the packed factor of the information at coef and the
// rotated right-hand side (a fit from coef starts from them) and, when loglik is
// given, the log-likelihood at coef (CumulativeLoglik's or NominalLoglik's value,
// from the same pass).
INT4 LOGSCREEN(const LogisticCells& cells, INT4 commandKind, INT4 link, const std::vector<double>& coef,
               const double (&tol)[4], std::vector<double>& factor, std::vector<double>& rhs,
               double* loglik = nullptr);
