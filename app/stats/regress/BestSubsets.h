// BREG, best subsets regression: the state its argument reader fills and the
// routines of its execution, in the order BREGEXEC runs them.
//
// For one response and up to 100 predictors (some forced into every model by
// INCL, the others free) the search visits every non-empty subset of the free
// predictors in reflected Gray-code order, one sweep of the cross-products matrix
// per step, and keeps for each number of free predictors the subsets with the
// smallest residual sums of squares; the table prints one line per kept subset.
//
// The cross-products matrix and the lists are held in the state as vectors (the
// command takes no storage column, so nothing moves them); matrices are stored
// row by row, element (i, j) (1-based) at (i - 1) * order + j - 1.
#pragma once
#include <cstdint>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

struct BestSubsetsState : CommandOptions {
  bool abandoned = false;      // ABORT, or the subcommand list ended abnormally
  // The command line.
  INT4 predictorCount = 0;     // k
  INT4 variableCount = 0;      // p = k + 1
  std::vector<INT4> variables;  // the k predictors in command-line order, then the response
  // The subcommands.
  std::vector<INT4> includeFlags;  // 1: predictor i is in every model
  INT4 includedCount = 0;          // m
  INT4 bestCount = 2;              // b
  INT4 minFree = 1, maxFree = 0;   // the sizes printed (maxFree k)
  INT4 hasConstant = 1;
  INT4 warnLarge = 1;
  // The data.
  INT4 rowCount = 0;   // N
  INT4 usedCount = 0;  // n
  std::vector<double> means;
  double totalSS = 0.0;
  // The work of the search.
  INT4 freeCount = 0;   // f = k - m
  INT4 order = 0;       // the current order of A
  std::vector<double> A;            // p x p; order x order once the forced ones are out
  std::vector<double> initialDiagonal;
  std::vector<INT4> signs;
  std::vector<INT4> freeList;       // the free predictors, then the response, in A's order
  std::vector<double> bestRSS;      // f x b: (s, r) at (s - 1) * b + r - 1; missing when empty
  std::vector<std::uint32_t> bestCode;
  std::vector<double> sweepColumn;  // scratch of the sweep
  double fullRSS = 0.0;
  INT4 fullCoefficients = 0;        // q_full = k + hasConstant
};

// The search serves at most this many free predictors (the subset code holds one
// bit per free predictor).
inline constexpr INT4 kBestSubsetsFreeLimit = 30;
// A subset's residual sum of squares at or below this share of the total sum of
// squares counts as an exact fit (0).
inline constexpr double kBestSubsetsExactFit = 1e-12;

// BREGWORK: the free-predictor checks and the work arrays; false when the command
// ends.
bool BREGWORK(BestSubsetsState& s);
// BREGSSCP: the corrected cross-products of the used rows and the collinearity
// check; false after an error.
bool BREGSSCP(BestSubsetsState& s, WorkArea& WORK);
// BREGSWP: sweeps A (upper triangle of the given order, with its signs) on pivot j;
// records error 24 and leaves A as it is when the pivot is below 1e-30.
void BREGSWP(INT4 j, INT4 order, double* A, INT4* signs, INT4 lda, double* scratch);
// BREGINCL: sweeps the forced predictors in and removes them from A.
void BREGINCL(BestSubsetsState& s);
// BREGSRCH: the Gray-code search; false after an error.
bool BREGSRCH(BestSubsetsState& s);
// BREGKEEP: the subset of size `size` with residual sum of squares rss joins the
// best list of its size when it beats a kept one (or ties it: the later first).
void BREGKEEP(INT4 size, std::uint32_t code, double rss, BestSubsetsState& s);
// BREGPRT: the table.
void BREGPRT(BestSubsetsState& s, WorkArea& WORK);
