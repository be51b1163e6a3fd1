// The model rows of the factorial analysis and its two fitting passes: every run
// gives one model row (the constant, the covariates, the block columns in effect
// coding, the terms, the centre-point column with FITC) that is rotated into a
// packed triangular factor, first the cube points (FITCUBE), then, after the
// confounding checks, the centre points (FITCENTER). XMATROWS writes the same rows
// into the design matrix.
//
// The runs' data come prepared by the execution routine: group numbers of the
// blocking column and of text factors, the level pairs, offsets and centres.
#pragma once
#include <utility>
#include <vector>

#include "doe/compute/FactorialTerms.h"
#include "qvxtypes.h"

struct FactorialRuns {
  INT4 runs = 0;
  // Per factor of the model's factor list: the runs' values (numeric factors) or
  // their group numbers 1 and 2 (text factors, `textFactor` set).
  std::vector<std::vector<double>> factorValues;
  std::vector<bool> textFactor;
  std::vector<std::vector<INT4>> factorGroups;
  std::vector<std::vector<double>> covariates;  // per covariate, per run
  INT4 blocks = 0;                               // b groups of the blocking column, 0 none
  std::vector<INT4> blockGroup;                  // per run, 1 to b
  std::vector<std::vector<double>> responses;    // per response, per run
  // Level pairs (low, high) per factor, for coding and for uncoded rows; a missing
  // low level: the column holds coded values already.
  std::vector<std::pair<double, double>> levels, uncodedLevels;
  std::vector<double> responseOffsets, covariateCentres;
  std::vector<double> status;  // per run: 0 cube point, -1 centre point, missing: not used
  bool fitc = false;
  const std::vector<FactorialTerm>* terms = nullptr;

  INT4 Columns() const {
    return 1 + static_cast<INT4>(covariates.size()) + (blocks > 1 ? blocks - 1 : 0) +
           static_cast<INT4>(terms->size()) + (fitc ? 1 : 0);
  }
};

// The packed factor of the fit (kernels/PackedFactor.h) with its response part.
struct FactorialFit {
  INT4 P = 0, NZ = 0;
  std::vector<double> R, Z, T, C, S;
  void Clear(INT4 p, INT4 nz);
  INT4 Mode() const { return NZ > 1 ? 2 : 1; }
};

// mode 1: the coded value of x; any other mode: the uncoded value of coded x. A
// missing low level leaves x as it is.
double CODEVAL(INT4 mode, const std::pair<double, double>& levels, double x);

// The coded values (-1 and +1 at the two levels) of every factor at run i
// (0-based), in the model's factor order; the second form fills `value`.
std::vector<double> FactorialCodedFactors(const FactorialRuns& d, INT4 i);
void FactorialCodedFactors(const FactorialRuns& d, INT4 i, std::vector<double>& value);

// The room the model rows of runs are built in, with each term's factors found
// once: a caller that builds many rows keeps one for all of them, so that no row
// allocates. It belongs to one FactorialRuns' terms.
struct FactorialRowWork {
  const std::vector<FactorialTerm>* terms = nullptr;  // the terms termFactors was made for
  std::vector<std::vector<size_t>> termFactors;       // per term, its factors (0-based), ascending
  std::vector<double> value, centreValue, fullRow, fullCentring, centring;
  std::vector<size_t> at;
};

// The centring row, model row and responses minus offsets of run i (0-based);
// units 0 coded, 1 uncoded.
void MODELROW(const FactorialRuns& d, INT4 units, bool centre, INT4 i, std::vector<double>& centring,
              std::vector<double>& row, std::vector<double>& y);
void MODELROW(const FactorialRuns& d, INT4 units, bool centre, INT4 i, std::vector<double>& centring,
              std::vector<double>& row, std::vector<double>& y, FactorialRowWork& work);

// Rows added to a fit: with one response and a factor narrow enough for rows side
// by side they are held and go to the factor in blocks, several rotated side by
// side, leaving exactly what one row at a time (CHUPDT) leaves; otherwise one at a
// time. Flush adds the rows held.
class FactorialRowBlock {
 public:
  explicit FactorialRowBlock(FactorialFit& fit);
  void Add(const double* row, const std::vector<double>& y);
  void Flush();

 private:
  static constexpr size_t kRows = 256;
  FactorialFit& fit_;
  bool single_;  // rows go one at a time
  std::vector<double> rows_, responses_;
  size_t held_ = 0;
};

// Clears the fit and adds every cube point (status 0).
void FITCUBE(const FactorialRuns& d, INT4 units, FactorialFit& fit);
// Adds every centre point (status -1), each row put in the factor's column order
// after the confounding checks: covariates behind the terms, then the columns of
// term status 1, 2, ... and last those of status -1 moved to the end.
void FITCENTER(const FactorialRuns& d, INT4 units, const std::vector<INT4>& termStatus, FactorialFit& fit);
// The design matrix: one row per run, one column per kept model column (the
// constant, covariates and centre-point column always; blocks and terms of status
// 0); a run of missing status has missing values.
std::vector<std::vector<double>> XMATROWS(const FactorialRuns& d, INT4 units, const std::vector<INT4>& termStatus);
